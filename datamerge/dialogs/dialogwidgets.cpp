#include "datamerge/dialogs/dialogwidgets.h"

#include "common/dialogbutton.h"
#include "platform/help.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace vlm::dbwidgets {

QPushButton *helpButton(QWidget *parent, int32_t context)
{
    QPushButton *b = dialogButton(parent, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    QObject::connect(b, &QPushButton::clicked, b, [context] { showHelpContext(context); });
    return b;
}

QLineEdit *textBox(QWidget *parent, const QString &name, const QString &accessibleName)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    return box;
}

QLabel *label(QWidget *parent, const QString &caption, QWidget *buddy)
{
    auto *l = new QLabel(caption, parent);
    l->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

void makeFixedDialog(QDialog &dialog, const QString &name, const QString &title)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.setAccessibleName(title);
    dialog.setModal(true);
    dialog.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    if (dialog.layout())
        dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace vlm::dbwidgets
