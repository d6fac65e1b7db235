#pragma once
// What the property dialogs of the drawing objects and the picture chooser
// share: the modal dialog edits its own copy of the object, OK ("&Ok", the
// default button) reads the controls into the copy and sets the exit
// status, Cancel ("&Cancel") and Escape end it with the exit status False,
// and Help ("&Help") opens the help at the dialog's context. The caller
// reads getExitStatus and then the dialog's result, and drops the dialog.

#include <QDialog>

#include <cstdint>

class QBoxLayout;
class QPushButton;

namespace vlm {

class PropertyDialog : public QDialog {
    Q_OBJECT
public:
    // True only after OK.
    bool getExitStatus() const { return exitStatus_; }

protected:
    PropertyDialog(const QString &name, const QString &title, int32_t helpContext, QWidget *parent);

    // Reads the controls into the dialog's copy; false keeps the dialog
    // open (a message has told the user why). A failure is reported as
    // "cmdOk_Click" and keeps the dialog open too.
    virtual bool readControls() = 0;
    // The Ok, Cancel and Help buttons, for the dialog's layout.
    QBoxLayout *buttonRow() const { return buttons_; }
    QPushButton *okButton() const { return cmdOk_; }

private:
    void ok();

    QBoxLayout *buttons_;
    QPushButton *cmdOk_;
    bool exitStatus_ = false;
};

} // namespace vlm
