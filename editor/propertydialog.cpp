#include "editor/propertydialog.h"

#include "common/dialogbutton.h"
#include "common/failures.h"
#include "platform/help.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vlm {

PropertyDialog::PropertyDialog(const QString &name, const QString &title, int32_t helpContext,
                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);
    cmdOk_ = vlm::dialogButton(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdOk_->setDefault(true);
    QPushButton *cancel = vlm::dialogButton(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    QPushButton *help = vlm::dialogButton(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    buttons_->addWidget(cmdOk_);
    buttons_->addWidget(cancel);
    buttons_->addWidget(help);
    connect(cmdOk_, &QPushButton::clicked, this, &PropertyDialog::ok);
    connect(cancel, &QPushButton::clicked, this, [this] {
        exitStatus_ = false;
        reject();
    });
    connect(help, &QPushButton::clicked, this, [helpContext] { showHelpContext(helpContext); });
}

void PropertyDialog::ok()
{
    bool read = false;
    // ok stands for "cmdOk_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdOk_Click"), [&] { read = readControls(); });
    if (!read)
        return;
    exitStatus_ = true;
    accept();
}

} // namespace vlm
