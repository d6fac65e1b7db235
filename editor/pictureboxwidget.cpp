/*
 * Paints the box's image at the widget's top left, keeps the box at the widget's size, and calls
 * the owner's handler after each resize, once the box matches.
 */
#include "editor/pictureboxwidget.h"

#include <QPainter>

namespace vlm {

PictureBoxWidget::PictureBoxWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBoxWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, box_.image());
}

void PictureBoxWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The sizes are compared first, so a size already given by setPictureSize is not resized
    // again, which would clear what was drawn on it.
    if (box_.width() != width() || box_.height() != height())
        box_.resize(width(), height());
    if (resized_)
        resized_();
    update();
}

void PictureBoxWidget::setPictureSize(int width, int height)
{
    resize(width, height);
    if (box_.width() != width || box_.height() != height)
        box_.resize(width, height);
}

} // namespace vlm
