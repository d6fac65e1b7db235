#include "editor/documentcanvas.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>

namespace vlm {
namespace {

const char *const HandleNumberProperty = "vlmHandleNumber";

// One handle control on the canvas.
class CanvasHandle final : public SelectionHandle {
public:
    explicit CanvasHandle(QLabel *widget)
        : widget_(widget)
    {
    }
    ~CanvasHandle() override { unload(); }

    int width() const override { return DocumentCanvas::HandleSize; }
    int height() const override { return DocumentCanvas::HandleSize; }
    void setPicture(const QImage &picture) override
    {
        if (widget_)
            widget_->setPixmap(QPixmap::fromImage(picture));
    }
    void setCursorShape(Qt::CursorShape shape) override
    {
        if (widget_)
            widget_->setCursor(shape);
    }
    void move(int left, int top) override
    {
        if (widget_)
            widget_->move(left, top);
    }
    void setVisible(bool visible) override
    {
        if (widget_)
            widget_->setVisible(visible);
    }
    void setNumber(int32_t number) override
    {
        if (widget_)
            widget_->setProperty(HandleNumberProperty, number);
    }
    void unload() override { delete widget_.data(); }

    QLabel *widget() const { return widget_; }

private:
    QPointer<QLabel> widget_;
};

const QColor HighlightBlue(0, 0, 255);

QRect boxOf(const QPoint &a, const QPoint &b)
{
    return QRect(a, b).normalized();
}

// The event at a point of the canvas.
CanvasMouse canvasMouse(const QMouseEvent &event, QPointF position)
{
    return {event.button(), event.buttons(), event.modifiers(), position, event.globalPosition().toPoint()};
}

void send(const std::function<void(const CanvasMouse &)> &handler, const CanvasMouse &mouse)
{
    if (handler)
        handler(mouse);
}

} // namespace

DocumentCanvas::DocumentCanvas(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    box_.setBackColor(White);
}

DocumentCanvas::~DocumentCanvas()
{
    unloadHandles();
}

void DocumentCanvas::refresh()
{
    if (size() != QSize(box_.width(), box_.height()))
        resize(box_.width(), box_.height());
    update();
}

QImage DocumentCanvas::composedImage() const
{
    if (!hasOverlays())
        return box_.image();
    QImage image = box_.image().copy();
    paintOverlays(image);
    return image;
}

bool DocumentCanvas::hasOverlays() const
{
    return !ghosts_.isEmpty() || shpDoc.visible || linDoc.visible || shpBrush.visible || shpHighlight.visible
           || lineHighlight.visible;
}

void DocumentCanvas::paintOverlays(QImage &image) const
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);

    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::white, GhostOverlay::PenWidth));
    for (const GhostOverlay::Outline &outline : ghosts_.outlines()) {
        const QPolygon &pts = outline.points;
        switch (outline.shape) {
        case GhostOverlay::Shape::Rectangle:
            if (pts.size() == 2)
                p.drawRect(boxOf(pts[0], pts[1]));
            break;
        case GhostOverlay::Shape::Ellipse:
            if (pts.size() == 2)
                p.drawEllipse(boxOf(pts[0], pts[1]));
            break;
        case GhostOverlay::Shape::Line:
            if (pts.size() == 2)
                p.drawLine(pts[0], pts[1]);
            break;
        case GhostOverlay::Shape::Polygon: p.drawPolygon(pts); break;
        }
    }
    auto drawShape = [&p](const OverlayShape &shape) {
        if (!shape.visible)
            return;
        if (shape.isLine)
            p.drawLine(shape.line);
        else if (shape.isOval)
            p.drawEllipse(shape.box.normalized());
        else
            p.drawRect(shape.box.normalized());
    };
    p.setPen(QPen(Qt::white, 1, Qt::DotLine));
    drawShape(shpDoc);
    drawShape(linDoc);
    p.setPen(QPen(Qt::white, 1));
    drawShape(shpBrush);

    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(HighlightBlue, 1));
    drawShape(shpHighlight);
    drawShape(lineHighlight);
}

void DocumentCanvas::paintEvent(QPaintEvent *event)
{
    // Only the part asked for; the picture is copied only to draw overlays
    // over it.
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, Qt::white);
    const QImage shown = composedImage();
    const QRect part = area.intersected(shown.rect());
    if (!part.isEmpty())
        painter.drawImage(part.topLeft(), shown, part);
}

void DocumentCanvas::mousePressEvent(QMouseEvent *event)
{
    send(mouse_.pressed, canvasMouse(*event, event->position()));
}

void DocumentCanvas::mouseMoveEvent(QMouseEvent *event)
{
    send(mouse_.moved, canvasMouse(*event, event->position()));
}

void DocumentCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    send(mouse_.released, canvasMouse(*event, event->position()));
}

void DocumentCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    send(mouse_.doubleClicked, canvasMouse(*event, event->position()));
}

void DocumentCanvas::leaveEvent(QEvent *event)
{
    if (mouse_.left)
        mouse_.left();
    QWidget::leaveEvent(event);
}

bool DocumentCanvas::eventFilter(QObject *watched, QEvent *event)
{
    auto *handle = qobject_cast<QWidget *>(watched);
    if (!handle)
        return QWidget::eventFilter(watched, event);
    auto mouse = [&] {
        const auto &mouseEvent = *static_cast<QMouseEvent *>(event);
        CanvasMouse canvas = canvasMouse(mouseEvent, handle->mapToParent(mouseEvent.position()));
        canvas.overHandle = true;
        return canvas;
    };
    // Nothing is passed on to the canvas a second time.
    switch (event->type()) {
    case QEvent::MouseMove: send(mouse_.moved, mouse()); return true;
    case QEvent::MouseButtonDblClick: send(mouse_.doubleClicked, mouse()); return true;
    case QEvent::MouseButtonRelease: send(mouse_.released, mouse()); return true;
    case QEvent::MouseButtonPress:
        if (mouse_.handlePressed)
            mouse_.handlePressed(handle->property(HandleNumberProperty).toInt(), mouse());
        return true;
    default: return QWidget::eventFilter(watched, event);
    }
}

std::shared_ptr<SelectionHandle> DocumentCanvas::loadHandle()
{
    auto *widget = new QLabel(this);
    widget->setObjectName(QStringLiteral("imgSelector"));
    widget->setFixedSize(HandleSize, HandleSize);
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    widget->hide();
    auto handle = std::make_shared<CanvasHandle>(widget);
    handles_.push_back(handle);
    return handle;
}

Color DocumentCanvas::highlightColor() const
{
    return fromQRgb(QApplication::palette().color(QPalette::Highlight).rgb());
}

Color DocumentCanvas::highlightTextColor() const
{
    return fromQRgb(QApplication::palette().color(QPalette::HighlightedText).rgb());
}

std::vector<QWidget *> DocumentCanvas::handleWidgets() const
{
    std::vector<QWidget *> widgets;
    for (const auto &weak : handles_)
        if (auto handle = std::static_pointer_cast<CanvasHandle>(weak.lock()); handle && handle->widget())
            widgets.push_back(handle->widget());
    return widgets;
}

void DocumentCanvas::unloadHandles()
{
    for (const auto &weak : handles_)
        if (auto handle = weak.lock())
            handle->unload();
    handles_.clear();
}

} // namespace vlm
