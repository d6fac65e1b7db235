/*
 * Builds the "+" and "-" tool buttons at fixed places in the fixed-size pair and turns mouse and
 * key events caught by an event filter on them into SpinUp and SpinDown. A left press or double
 * click raises the signal at once, without waiting for a click. Keys act differently on the two
 * buttons: "+" spins on a key release that is not an auto-repeat, and "-" spins on every key
 * press, repeats included.
 */
#include "common/ucUpDownButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

namespace {

QToolButton *spinButton(QWidget *parent, const QString &name, const QString &caption, int top, int height)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setAccessibleName(caption);
    QFont font = button->font();
    font.setPointSizeF(6);
    button->setFont(font);
    // Tab focus only: a mouse press leaves the focus in the text box, so the part it records as
    // focused stays the same.
    button->setFocusPolicy(Qt::TabFocus);
    button->setGeometry(0, top, ucUpDownButton::FixedWidth, height);
    return button;
}

// Tab and Shift+Tab move the focus: releasing them, or their modifier, on
// the button that the focus just reached is no press of it.
bool movesFocus(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta: return true;
    default: return false;
    }
}

} // namespace

ucUpDownButton::ucUpDownButton(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ucUpDownButton"));
    setFixedSize(FixedWidth, FixedHeight);
    // 21 / 2 = 10: "+" gets rows 0 to 9 and "-" the 11 rows from 10.
    const int upper = FixedHeight / 2;
    cmdUp_ = spinButton(this, QStringLiteral("cmdUp"), QStringLiteral("+"), 0, upper);
    cmdDown_ = spinButton(this, QStringLiteral("cmdDown"), QStringLiteral("-"), upper, FixedHeight - upper);
    cmdUp_->installEventFilter(this);
    cmdDown_->installEventFilter(this);
}

void ucUpDownButton::nameAfter(const QString &label)
{
    cmdUp_->setAccessibleName(label + QStringLiteral(" up"));
    cmdDown_->setAccessibleName(label + QStringLiteral(" down"));
}

bool ucUpDownButton::eventFilter(QObject *watched, QEvent *event)
{
    const bool up = watched == cmdUp_;
    if (!isEnabled())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            if (up)
                emit SpinUp();
            else
                emit SpinDown();
        }
        break;
    case QEvent::KeyRelease:
        if (up && !movesFocus(static_cast<QKeyEvent *>(event))
            && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            emit SpinUp();
        break;
    case QEvent::KeyPress:
        if (!up && !movesFocus(static_cast<QKeyEvent *>(event)))
            emit SpinDown();
        break;
    default: break;
    }
    // No event is swallowed, so the tool button still handles the press or key itself.
    return QWidget::eventFilter(watched, event);
}
