#pragma once
// What a screen reader is told about two kinds of control, where Qt's own
// accessible interfaces tell it wrongly on this desktop:
// - a combo box: Qt names it by its current text; here its name is its
//   accessible name or its label (the QLabel whose buddy it is), and its
//   current text is its value and the text it reads (the text interface),
//   and in its drop-down list the item of its choice is the selected one;
// - the fraction part of a number box, which holds twelve digits: a reader
//   reads them without their trailing zeros;
// - the items of a list view and the tabs of a tab bar: Qt reports the
//   current item of every list and the current tab of every tab bar as
//   focused, shown or not, so that a list on a hidden tab claims the focus
//   that a button has; here only the current item of the list, or the
//   current tab of the bar, that has the focus is focused.
// - a check box that only shows a setting (markDisplayOnly): a read-only
//   check box that nothing presses;
// - a label that shows a value (markValueLabel): named by what it shows
//   with the value it shows now.
// And a tab bar that gets the focus other than by the mouse (the first
// focus stop of a tabbed dialog as it opens) shows its focus mark at once.
// The program and the tests install them once, after the QApplication.

class QCheckBox;
class QLabel;
class QLineEdit;
class QString;

namespace vlm {

void installAccessibleInterfaces();

// Marks the edit as the fraction part of a number box: a reader is told
// its digits without the zeros that fill it ("5" for "500000000000").
void markFractionDigits(QLineEdit &edit);

// Marks the check box as one that shows a setting and takes no press: the
// mouse and the keyboard pass it by, and a reader hears it read-only.
void markDisplayOnly(QCheckBox &box);

// Marks the label as one that shows a value, for a reader to hear
// "name: value" whatever it shows.
void markValueLabel(QLabel &label, const QString &name);

} // namespace vlm
