/*
 * Small helpers used by forms: minimum and maximum, check-box and Boolean values, selecting a
 * combo or list entry by its text or by a number read from text, placing a popup at a screen
 * point, and reading the line style from a toolbar's checked button. Each function taking a widget
 * pointer accepts null and then does nothing or returns 0 or false.
 */
#include "common/modUtilities.h"

#include "common/numbertext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace modUtilities {

int32_t getMaxLong(int32_t a, int32_t b)
{
    return std::max(a, b);
}
int32_t getMinLong(int32_t a, int32_t b)
{
    return std::min(a, b);
}
double getMinDouble(double a, double b)
{
    // Returns b whenever a < b fails, including when either value is NaN.
    return a < b ? a : b;
}
bool invertBoolean(bool value)
{
    return !value;
}

Qt::CheckState booleanToCheckBoxValue(bool value)
{
    return value ? Qt::Checked : Qt::Unchecked;
}

bool checkBoxValueToBoolean(const QCheckBox *checkBox)
{
    // A null box and a partly checked box both give false.
    return checkBox && checkBox->checkState() == Qt::Checked;
}

void selectComboItemByText(QComboBox *comboBox, const QString &text)
{
    if (!comboBox)
        return;
    for (int i = 0; i < comboBox->count(); ++i) {
        if (comboBox->itemText(i) == text) {
            comboBox->setCurrentIndex(i);
            return;
        }
    }
}

void selectListItemByText(QListWidget *listBox, const QString &text)
{
    if (!listBox)
        return;
    for (int i = 0; i < listBox->count(); ++i) {
        if (listBox->item(i)->text() == text) {
            listBox->setCurrentRow(i);
            return;
        }
    }
}

void selectComboItemByData(QComboBox *comboBox, const QString &text)
{
    if (!comboBox)
        return;
    // The number is read from the front of the text, so "12 px" selects data 12, and a text with
    // no number selects the first entry whose data converts to 0.
    const double value = vlm::leadingNumber(text);
    for (int i = 0; i < comboBox->count(); ++i) {
        if (static_cast<double>(comboBox->itemData(i).toLongLong()) == value) {
            comboBox->setCurrentIndex(i);
            return;
        }
    }
}

void placePopupWindow(QWidget *window, QPoint screenPoint)
{
    if (!window)
        return;
    const QSize size = window->frameGeometry().size();
    int left = screenPoint.x();
    int top = screenPoint.y();
    // Only the primary screen's size is used, as if it began at 0,0; an overhang is pulled back by
    // its own amount: on a 1920-wide screen a 300-wide window at x 1800 moves to 1620. Without a
    // primary screen the point is used as given.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize screenSize = screen->geometry().size();
        if (left + size.width() > screenSize.width())
            left -= left + size.width() - screenSize.width();
        if (top + size.height() > screenSize.height())
            top -= top + size.height() - screenSize.height();
    }
    const bool wasVisible = window->isVisible();
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->move(left, top);
    if (wasVisible)
        window->show(); // changing the window flags hid it
}

int getLineStyleFromToolbar(const QWidget *toolbar)
{
    if (!toolbar)
        return 0;
    int button = 0;
    for (const QAction *action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        // Separators are not counted; after the sixth button the search stops, so a checked
        // seventh one is ignored.
        if (++button > 6)
            break;
        // The first checked button decides, even when its name is no known style.
        if (!action->isChecked())
            continue;
        const QString key = action->objectName();
        if (key == QLatin1String("Solid"))
            return 0;
        if (key == QLatin1String("Dash"))
            return 1;
        if (key == QLatin1String("Dot"))
            return 2;
        if (key == QLatin1String("DashDot"))
            return 3;
        if (key == QLatin1String("DashDotDot"))
            return 4;
        if (key == QLatin1String("Transparent"))
            return 5;
        return 0;
    }
    return 0;
}

} // namespace modUtilities
