#pragma once
// Minimum and maximum, check-box and Boolean values, selecting list and
// combo entries, placing a popup window and reading a line-style toolbar.

#include <QPoint>
#include <QString>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QListWidget;
class QWidget;

namespace modUtilities {

int32_t getMaxLong(int32_t a, int32_t b);
int32_t getMinLong(int32_t a, int32_t b);
double getMinDouble(double a, double b);
bool invertBoolean(bool value);

// The check-box value of a Boolean: Qt::Checked for true, Qt::Unchecked
// otherwise.
Qt::CheckState booleanToCheckBoxValue(bool value);
// True only when the box is checked (a greyed box gives false).
bool checkBoxValueToBoolean(const QCheckBox *checkBox);

// Select the first entry from index 0 whose text equals the text
// (case-sensitive); no change when none does.
void selectComboItemByText(QComboBox *comboBox, const QString &text);
void selectListItemByText(QListWidget *listBox, const QString &text);
// Selects the first entry whose item data equals the numeric value of the
// text (an entry without data counts as 0); no change when none does.
void selectComboItemByData(QComboBox *comboBox, const QString &text);

// Moves the window's top-left corner to the screen point, keeping its size
// and shifting it back inside the screen, and keeps it on top without
// activating it.
void placePopupWindow(QWidget *window, QPoint screenPoint);

// The line-style code of the first pressed of the toolbar's first six
// buttons (checkable actions whose objectName is the key): "Solid" 0,
// "Dash" 1, "Dot" 2, "DashDot" 3, "DashDotDot" 4, "Transparent" 5, any
// other key 0. No pressed button gives 0.
int getLineStyleFromToolbar(const QWidget *toolbar);

} // namespace modUtilities
