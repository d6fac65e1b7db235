#pragma once
// What a screen reader is told about two kinds of control, where Qt's own
// accessible interfaces tell it wrongly on this desktop:
// - a combo box: Qt names it by its current text; here its name is its
//   accessible name or its label (the QLabel whose buddy it is), and its
//   current text is its value;
// - the items of a list view and the tabs of a tab bar: Qt reports the
//   current item of every list and the current tab of every tab bar as
//   focused, shown or not, so that a list on a hidden tab claims the focus
//   that a button has; here only the current item of the list, or the
//   current tab of the bar, that has the focus is focused.
// The program and the tests install them once, after the QApplication.

namespace vlm {

void installAccessibleInterfaces();

} // namespace vlm
