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
    box_.resize(width(), height());
    if (resized_)
        resized_();
    update();
}

} // namespace vlm
