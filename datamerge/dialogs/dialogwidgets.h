#pragma once
// The pieces that the database dialogs are built of besides their buttons
// (common/dialogbutton.h): the help button and boxes named as the dialogs
// name their controls, each with the accessible name that a screen reader
// reads.

#include <QString>

#include <cstdint>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vlm::dbwidgets {

// A button that opens the help at the context.
QPushButton *helpButton(QWidget *parent, int32_t context);
QLineEdit *textBox(QWidget *parent, const QString &name, const QString &accessibleName);
QLabel *label(QWidget *parent, const QString &caption, QWidget *buddy = nullptr);
// A box that cannot be typed into and looks it: the window's colour in
// place of a field's, an arrow for a pointer.
void showAsReadOnly(QLineEdit &box);
// A read-only box whose value comes from the chooser button beside it: a
// click on the box, Space, F4 or Alt+Down presses the button, as the
// button's tooltip says. A null chooser makes it a box that takes typing.
void setChooser(QLineEdit &box, QPushButton *chooser);
// A modal dialog with a fixed border, no minimise or maximise buttons, kept
// at the size of its layout.
void makeFixedDialog(QDialog &dialog, const QString &name, const QString &title);

} // namespace vlm::dbwidgets
