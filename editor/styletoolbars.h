#pragma once
// The keyed style toolbars of the property dialogs: one button pressed at a
// time, each a checkable action whose objectName is its key, and a stop of
// the Tab key. Pressing a button by code does not count as the user's press
// (no triggered signal).

#include <QStringList>

#include <cstdint>

class QAction;
class QComboBox;
class QToolBar;
class QWidget;

namespace vlm {

// The six line-style buttons in the order "Transparent", "Solid", "Dash",
// "Dot", "DashDot", "DashDotDot", each named by its tooltip and the word of
// what it styles ("Solid Border").
QToolBar *lineStyleToolbar(QWidget *parent, const QString &name, const QString &styled);
// Presses the button of a line-style code: the first for 5 (transparent),
// button code + 2 for 0 to 4; another code presses none.
void pressLineStyle(QToolBar *toolbar, int32_t style);

// Empties the width list and fills it with "1" to "10" (item data 0 to 9),
// none selected.
void fillWidthList(QComboBox *widths);
// Dashed, dotted and transparent lines are one dot wide: choosing a width
// other than "1" presses "Solid" (not while *loading, when a flag is given), and the user's press
// of another style while the width is not "1" selects "1".
void coupleWidthAndStyle(QComboBox *widths, QToolBar *styles, const bool *loading);

// The eight fill-style buttons, in the order of the fill-style codes 0 to 7:
// "Solid", "Transparent", "Horizontal", "Vertical", "UpwardDiagonal",
// "DownwardDiagonal", "Cross", "DiagonalCross", named "Solid Fill" and so on.
QToolBar *fillStyleToolbar(QWidget *parent, const QString &name);
extern const QStringList FillStyleKeys;

// The two gradient buttons, "GRADIENT HORIZONTAL" and "GRADIENT VERTICAL".
QToolBar *gradientStyleToolbar(QWidget *parent, const QString &name);

// The two grid-style buttons, "DOTTED_GRID" and "LINE_GRID", in the order
// of the grid styles 1 and 2.
QToolBar *gridStyleToolbar(QWidget *parent, const QString &name);

// The button of a key, or nullptr.
QAction *toolbarButton(const QToolBar *toolbar, const QString &key);
// Presses the button of the key and releases the others; an unknown key
// releases all of them.
void pressToolbarButton(QToolBar *toolbar, const QString &key);

} // namespace vlm
