/*
 * Builds the shared modal dialog frame and handles OK: the controls are read under failure
 * reporting, and only a successful read sets the exit status and accepts.
 */
#include "editor/propertydialog.h"

#include "common/dialogbutton.h"
#include "common/failures.h"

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
    const ClosingButtons closing =
        closingButtons(*this, {QStringLiteral("cmdOk"), QStringLiteral("&Ok")},
                       {QStringLiteral("cmdCancel"), QStringLiteral("&Cancel")}, helpContext);
    cmdOk_ = closing.ok;
    buttons_ = closingRow(closing);
    connect(cmdOk_, &QPushButton::clicked, this, &PropertyDialog::ok);
    // Any rejection of the dialog sets the exit status back to false.
    connect(this, &QDialog::rejected, this, [this] { exitStatus_ = false; });
}

void PropertyDialog::ok()
{
    bool read = false;
    // ok stands for "cmdOk_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdOk_Click"), [&] { read = readControls(); });
    // A false answer or a reported failure both leave read false, so the dialog stays open and the
    // status is unchanged.
    if (!read)
        return;
    exitStatus_ = true;
    accept();
}

} // namespace vlm
