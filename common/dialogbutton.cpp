/*
 * Builds the dialogs' push buttons: dialogButton makes one named, captioned button, closingButtons
 * makes the three closing ones and wires cancel to reject and help to the context's help while
 * leaving ok to the caller, and closingRow lays them out after any leading buttons.
 */
#include "common/dialogbutton.h"

#include "platform/help.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace vlm {

QPushButton *dialogButton(QWidget *parent, const QString &name, const QString &caption,
                          const QString &tooltip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // With autoDefault on, a button that takes the focus would take Enter from the dialog's
    // default button.
    button->setAutoDefault(false);
    if (!tooltip.isEmpty())
        button->setToolTip(tooltip);
    // A caption such as "&Save" is read by a screen reader as "Save".
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return button;
}

ClosingButtons closingButtons(QDialog &dialog, const ButtonName &ok, const ButtonName &cancel,
                              int32_t helpContext, QWidget *parent)
{
    QWidget *owner = parent ? parent : &dialog;
    const ClosingButtons buttons{dialogButton(owner, ok.name, ok.caption),
                                 dialogButton(owner, cancel.name, cancel.caption),
                                 dialogButton(owner, QStringLiteral("cmdHelp"), QStringLiteral("&Help"))};
    buttons.ok->setDefault(true);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The context is captured by value, so the lambda keeps it after this call returns.
    QObject::connect(buttons.help, &QPushButton::clicked, &dialog,
                     [helpContext] { showHelpContext(helpContext); });
    return buttons;
}

QHBoxLayout *closingRow(const ClosingButtons &buttons, std::initializer_list<QWidget *> leading)
{
    auto *row = new QHBoxLayout;
    for (QWidget *button : leading)
        row->addWidget(button);
    row->addStretch();
    for (QWidget *button : {buttons.ok, buttons.cancel, buttons.help})
        row->addWidget(button);
    return row;
}

} // namespace vlm
