#pragma once
// The push button of the program's dialogs: named as the dialog names the
// control (objectName), captioned with "&" before its access key, read by a
// screen reader as its caption without the "&", and never the default
// button merely by having the focus, so that Enter presses the dialog's
// default button wherever the focus is.

#include <QString>

class QPushButton;
class QWidget;

namespace vlm {

QPushButton *dialogButton(QWidget *parent, const QString &name, const QString &caption,
                          const QString &tooltip = {});

} // namespace vlm
