/*
 * Paints the logo banner onto its picture box. The colour setters keep a new colour and repaint
 * only when a target is set. draw fills the box with a vertical gradient, writes the caption in a
 * rotated frame and then asks the widget to repaint.
 */
#include "shell/clsLogo.h"

#include "document/drawing/modGradient.h"
#include "editor/pictureboxwidget.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

clsLogo::clsLogo()
    : startColor_(vlm::Black)
    , endColor_(vlm::fromQRgb(QApplication::palette().color(QPalette::Button).rgb()))
{
}

void clsLogo::setStartColor(vlm::Color color)
{
    if (color == startColor_)
        return;
    startColor_ = color;
    if (target_)
        draw();
}

void clsLogo::setEndColor(vlm::Color color)
{
    if (color == endColor_)
        return;
    endColor_ = color;
    if (target_)
        draw();
}

void clsLogo::draw()
{
    if (!target_)
        return;
    try {
        vlm::PictureBox &box = target_->box();
        const int h = box.height() + 2;
        const int w = box.width() + 2;
        modGradient::paintGradient(box, w, h, endColor_, startColor_, GradientType::Vertical);
        if (auto painter = box.painter()) {
            painter->setPen(vlm::toQColor(box.foreColor()));
            painter->translate(4, h - 10);
            // Qt's y axis points down, so rotating by minus the angle turns the text
            // counter-clockwise: the default 900 gives -90 degrees, and the caption reads upward
            // from near the bottom-left corner.
            painter->rotate(-fontAngle_ / 10.0);
            painter->drawText(QPointF(0, painter->fontMetrics().ascent()), caption_);
        }
        target_->update();
    } catch (...) {
        // The banner is decoration: a failure leaves it as it is.
    }
}
