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

int32_t getMaxLong(int32_t a, int32_t b) { return std::max(a, b); }
int32_t getMinLong(int32_t a, int32_t b) { return std::min(a, b); }
double getMinDouble(double a, double b) { return a < b ? a : b; }
bool invertBoolean(bool value) { return !value; }

Qt::CheckState booleanToCheckBoxValue(bool value)
{
    return value ? Qt::Checked : Qt::Unchecked;
}

bool checkBoxValueToBoolean(const QCheckBox *check_box)
{
    return check_box && check_box->checkState() == Qt::Checked;
}

void selectComboItemByText(QComboBox *combo_box, const QString &text)
{
    if (!combo_box)
        return;
    for (int i = 0; i < combo_box->count(); ++i) {
        if (combo_box->itemText(i) == text) {
            combo_box->setCurrentIndex(i);
            return;
        }
    }
}

void selectListItemByText(QListWidget *list_box, const QString &text)
{
    if (!list_box)
        return;
    for (int i = 0; i < list_box->count(); ++i) {
        if (list_box->item(i)->text() == text) {
            list_box->setCurrentRow(i);
            return;
        }
    }
}

void selectComboItemByData(QComboBox *combo_box, const QString &text)
{
    if (!combo_box)
        return;
    const double value = vlm::leadingNumber(text);
    for (int i = 0; i < combo_box->count(); ++i) {
        if (static_cast<double>(combo_box->itemData(i).toLongLong()) == value) {
            combo_box->setCurrentIndex(i);
            return;
        }
    }
}

void placePopupWindow(QWidget *window, QPoint screen_point)
{
    if (!window)
        return;
    const QSize size = window->frameGeometry().size();
    int left = screen_point.x();
    int top = screen_point.y();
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
        if (++button > 6)
            break;
        if (!action->isChecked())
            continue;
        const QString key = action->objectName();
        if (key == QLatin1String("Solid")) return 0;
        if (key == QLatin1String("Dash")) return 1;
        if (key == QLatin1String("Dot")) return 2;
        if (key == QLatin1String("DashDot")) return 3;
        if (key == QLatin1String("DashDotDot")) return 4;
        if (key == QLatin1String("Transparent")) return 5;
        return 0;
    }
    return 0;
}

} // namespace modUtilities
