/*
 * Draws and drives the swatch: a click asks modColor's dialog for a colour starting from the
 * current one, stores the answer and announces it, and painting fills the widget with the colour,
 * outlines it and adds a focus frame while focused.
 */
#include "common/colorswatch.h"

#include "common/modColor.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace vlm {

ColorSwatch::ColorSwatch(const QString &name, const QString &toolTip, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setFocusPolicy(Qt::StrongFocus);
    // setColor runs before the signal, so a slot that reads color() already sees the new colour.
    connect(this, &QAbstractButton::clicked, this, [this] {
        setColor(modColor::showColorDialog(window(), color_));
        emit colorChosen(color_);
    });
}

void ColorSwatch::setColor(Color color)
{
    color_ = color;
    update();
}

QSize ColorSwatch::sizeHint() const
{
    return {36, 20};
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The box is one pixel short at the right and bottom so the outline stays inside the widget.
    const QRect box = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(box, toQColor(color_));
    painter.setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::Mid));
    painter.drawRect(box);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace vlm
