/*
 * A dialog whose buttons each record their answer code and close it. showButtonDialog runs it
 * modally and reads that code back. The code stays Cancel when the dialog is closed without a
 * button.
 */
#include "datamerge/dialogs/buttondialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vlm {

ButtonDialog::ButtonDialog(QWidget *parent)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    texts_ = new QVBoxLayout;
    layout->addLayout(texts_);
    buttons_ = new QHBoxLayout;
    // The stretch is the row's first item and pushes the buttons to the right.
    buttons_->addStretch(1);
    layout->addLayout(buttons_);
}

void ButtonDialog::addButton(const QString &name, const QString &caption, SaveChoiceCode code)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    // The ampersand that marks the shortcut letter is dropped from the accessible name.
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    // count() includes the stretch, so a count of 1 means this is the first button: it becomes the
    // default and takes the focus.
    if (buttons_->count() == 1) {
        button->setDefault(true);
        button->setFocus();
    }
    buttons_->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, code] {
        clicked_ = code;
        accept();
    });
}

SaveChoiceCode showButtonDialog(ButtonDialog &form)
{
    form.exec();
    return form.getButtonClicked();
}

} // namespace vlm
