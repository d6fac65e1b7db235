#pragma once
// The push buttons of the program's dialogs: each named as the dialog names
// the control (objectName), captioned with "&" before its access key, read
// by a screen reader as its caption without the "&", and never the default
// button merely by having the focus, so that Enter presses the dialog's
// default button wherever the focus is. The closing buttons of a dialog
// (the default button, the one that cancels and Help) are made together and
// stand in one row at the dialog's right.

#include <QString>

#include <cstdint>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace vlm {

QPushButton *dialogButton(QWidget *parent, const QString &name, const QString &caption,
                          const QString &tooltip = {});

// A button's objectName and caption.
struct ButtonName {
    QString name;
    QString caption;
};

struct ClosingButtons {
    QPushButton *ok;     // the default button: the caller connects it
    QPushButton *cancel; // rejects the dialog, as Escape does
    QPushButton *help;   // "&Help" (cmdHelp): the help at the dialog's context
};

// The closing buttons of the dialog, children of the parent (the dialog
// when none), made in the order ok, cancel, help, which is the order Tab
// reaches them in.
ClosingButtons closingButtons(QDialog &dialog, const ButtonName &ok, const ButtonName &cancel,
                              int32_t helpContext, QWidget *parent = nullptr);
// Their row: the leading buttons at the left, a stretch, then ok, cancel
// and help.
QHBoxLayout *closingRow(const ClosingButtons &buttons, std::initializer_list<QWidget *> leading = {});

} // namespace vlm
