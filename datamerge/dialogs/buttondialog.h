#pragma once
// A question answered by one of its buttons, each standing for a
// SaveChoiceCode. The close box and Escape answer Cancel.

#include <QDialog>

#include <cstdint>

class QBoxLayout;

// The answers of the save questions.
enum class SaveChoiceCode : int32_t {
    Save = 0,
    RemindLater = 1,
    DiscardChanges = 2,
    Cancel = 3,
};

namespace vlm {

class ButtonDialog : public QDialog {
    Q_OBJECT
public:
    explicit ButtonDialog(QWidget *parent = nullptr);

    // The button pressed; Cancel until one is.
    SaveChoiceCode getButtonClicked() const { return clicked_; }

protected:
    // A button named and captioned so, answering the code; the first one
    // added is the default.
    void addButton(const QString &name, const QString &caption, SaveChoiceCode code);
    // Where the dialog's texts go, above the buttons.
    QBoxLayout &textArea() { return *texts_; }

private:
    SaveChoiceCode clicked_ = SaveChoiceCode::Cancel;
    QBoxLayout *texts_;
    QBoxLayout *buttons_;
};

// Shows the dialog modally and answers the button pressed.
SaveChoiceCode showButtonDialog(ButtonDialog &form);

} // namespace vlm
