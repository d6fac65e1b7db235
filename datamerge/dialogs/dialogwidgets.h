#pragma once
// The pieces that the database dialogs are built of: buttons and boxes
// named as the dialogs name their controls, each with the accessible name
// that a screen reader reads (its caption without "&", or its tooltip).

#include <QString>

#include <cstdint>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vlm::dbwidgets {

QPushButton *button(QWidget *parent, const QString &name, const QString &caption,
                    const QString &tooltip = {});
// A button that opens the help at the context.
QPushButton *helpButton(QWidget *parent, int32_t context);
QLineEdit *textBox(QWidget *parent, const QString &name, const QString &accessibleName);
QLabel *label(QWidget *parent, const QString &caption, QWidget *buddy = nullptr);
// A modal dialog with a fixed border, no minimise or maximise buttons, kept
// at the size of its layout.
void makeFixedDialog(QDialog &dialog, const QString &name, const QString &title);

} // namespace vlm::dbwidgets
