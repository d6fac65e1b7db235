/*
 * Draws a document window's canvas picture with drag outlines, rubber bands, hover highlights and
 * selection handles composed over it, and passes mouse events to the window's handlers. Each
 * handle is a shared Handle record in handles_. The model drives it through a HandleControl, whose
 * changes mark the shown list stale and schedule a single repaint. The accessibility wrappers read
 * the same records through weak pointers. Painting copies only the requested part of the picture
 * into composed_ before drawing overlays there, and unloaded records are dropped in bulk.
 */
#include "editor/documentcanvas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vlm {

// What the model holds of a handle: it places, pictures and shows the
// canvas's record of it.
class DocumentCanvas::HandleControl final : public SelectionHandle {
public:
    HandleControl(DocumentCanvas *canvas, std::shared_ptr<Handle> handle)
        : canvas_(canvas)
        , handle_(std::move(handle))
    {
    }
    // Destroying the control unloads its handle, so the canvas stops drawing it and counts it
    // toward the bulk drop.
    ~HandleControl() override { unload(); }

    int width() const override { return DocumentCanvas::HandleSize; }
    int height() const override { return DocumentCanvas::HandleSize; }
    void setPicture(const QImage &picture) override
    {
        handle_->picture = picture;
        changed();
    }
    void setCursorShape(Qt::CursorShape shape) override { handle_->cursor = shape; }
    void move(int left, int top) override
    {
        // An unchanged position returns early, so no repaint is scheduled.
        if (handle_->geometry.topLeft() == QPoint(left, top))
            return;
        handle_->geometry.moveTo(left, top);
        changed();
    }
    void setVisible(bool visible) override
    {
        // An unloaded handle, or one already in the requested state, leaves shown_ untouched,
        // which keeps shown_ equal to the number of visible loaded records.
        if (!handle_->loaded || handle_->visible == visible)
            return;
        handle_->visible = visible;
        // The record is updated even after the canvas is destroyed; only the count and the repaint
        // need the canvas.
        if (canvas_) {
            canvas_->shown_ += visible ? 1 : -1;
            canvas_->handleChanged();
        }
    }
    void setNumber(int32_t number) override { handle_->number = number; }
    void unload() override
    {
        if (!handle_->loaded)
            return;
        // Hiding comes first, while the record still counts as loaded; once loaded is false,
        // setVisible no longer adjusts shown_.
        setVisible(false);
        handle_->loaded = false;
        if (canvas_)
            canvas_->handleUnloaded(*handle_);
    }

private:
    void changed()
    {
        // A hidden handle's picture or position does not change the screen, so no repaint is
        // requested.
        if (canvas_ && handle_->visible)
            canvas_->handleChanged();
    }

    // Becomes null once the canvas is destroyed; after that, a control still held by the model
    // touches only its record.
    QPointer<DocumentCanvas> canvas_;
    // Shared with handles_ and shownList_, so the record outlives its removal from handles_ for as
    // long as this control exists.
    std::shared_ptr<Handle> handle_;
};

// A shown handle as an accessible child of the canvas.
class DocumentCanvas::HandleAccessible final : public QAccessibleInterface {
public:
    HandleAccessible(DocumentCanvas *canvas, std::weak_ptr<Handle> handle)
        : canvas_(canvas)
        , handle_(std::move(handle))
    {
    }

    // Invalid once the canvas is destroyed or every shared owner of the record has released it.
    bool isValid() const override { return canvas_ && !handle_.expired(); }
    // No QObject backs a handle, so the window is taken from the canvas instead.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(canvas_); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        const std::shared_ptr<Handle> handle = handle_.lock();
        if (!handle)
            return {};
        switch (t) {
        case QAccessible::Name: return QString::fromLatin1(HandleName);
        case QAccessible::Description: return QStringLiteral("Selection handle %1").arg(handle->number);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const std::shared_ptr<Handle> handle = handle_.lock();
        if (!canvas_ || !handle)
            return {};
        // The geometry is in canvas pixels; its top-left corner is mapped to the screen and its
        // size is kept.
        return QRect(canvas_->mapToGlobal(handle->geometry.topLeft()), handle->geometry.size());
    }
    QAccessible::Role role() const override { return QAccessible::Grip; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const std::shared_ptr<Handle> handle = handle_.lock();
        // An expired record counts as invisible.
        state.invisible = !handle || !handle->visible;
        return state;
    }

private:
    QPointer<DocumentCanvas> canvas_;
    std::weak_ptr<Handle> handle_;
};

// The canvas, whose children are its shown handles.
class DocumentCanvas::Accessible final : public QAccessibleWidget {
public:
    explicit Accessible(DocumentCanvas *canvas)
        : QAccessibleWidget(canvas, QAccessible::Canvas)
    {
    }

    int childCount() const override { return int(canvas()->shownHandles().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const auto &shown = canvas()->shownHandles();
        if (index < 0 || size_t(index) >= shown.size())
            return nullptr;
        Handle &handle = *shown[size_t(index)];
        // The interface is registered on first request and its id is stored in the record, so
        // repeated queries return the same interface; handleUnloaded and unloadHandles delete it.
        if (handle.accessibleId == 0)
            handle.accessibleId = int(QAccessible::registerAccessibleInterface(
                new HandleAccessible(canvas(), shown[size_t(index)])));
        return QAccessible::accessibleInterface(QAccessible::Id(handle.accessibleId));
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Only handles whose interface has already been created can match.
        const auto &shown = canvas()->shownHandles();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i]->accessibleId != 0
                && QAccessible::accessibleInterface(QAccessible::Id(shown[i]->accessibleId)) == child)
                return int(i);
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // x and y are screen coordinates; the topmost shown handle at that point is located, and
        // its index in the shown list becomes the child.
        const Handle *handle = canvas()->handleAt(canvas()->mapFromGlobal(QPoint(x, y)));
        if (!handle)
            return nullptr;
        const auto &shown = canvas()->shownHandles();
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i].get() == handle)
                return child(int(i));
        return nullptr;
    }

private:
    DocumentCanvas *canvas() const { return static_cast<DocumentCanvas *>(widget()); }
};

QAccessibleInterface *DocumentCanvas::accessibleOf(const QString &className, QObject *object)
{
    // Answers only for a widget object reported under the canvas's class name; nullptr leaves the
    // object to the other accessibility factories.
    if (className == QLatin1String(staticMetaObject.className()) && object && object->isWidgetType())
        return new Accessible(static_cast<DocumentCanvas *>(object));
    return nullptr;
}

namespace {

// Drawn in normal composition for the hover highlights, unlike the inverted outlines.
const QColor HighlightBlue(0, 0, 255);

QRect boxOf(const QPoint &a, const QPoint &b)
{
    // Normalized so that a drag toward the top left gives the same box as one toward the bottom
    // right; for example, (10,10) and (4,6) give left 4, top 6.
    return QRect(a, b).normalized();
}

// The event at a point of the canvas.
CanvasMouse canvasMouse(const QMouseEvent &event, QPointF position)
{
    return {event.button(), event.buttons(), event.modifiers(), position, event.globalPosition().toPoint()};
}

void send(const std::function<void(const CanvasMouse &)> &handler, const CanvasMouse &mouse)
{
    // An unset handler is skipped.
    if (handler)
        handler(mouse);
}

// The point of the pixel under a mouse position.
QPoint pixelAt(QPointF position)
{
    // Uses floor rather than truncation, so (3.7, -0.2) gives (3, -1), the pixel actually under
    // the pointer.
    return QPoint(int(std::floor(position.x())), int(std::floor(position.y())));
}

} // namespace

DocumentCanvas::DocumentCanvas(QWidget *parent)
    : QWidget(parent)
{
    // The function-local static is initialized once, so the accessibility factory is installed
    // only when the first canvas is built.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    // paintEvent fills its whole area itself, so Qt does not need to clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves with no button held then reach mouseMoveEvent, which follows the handle cursors.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Right-button presses and releases reach the mouse handlers, and no context menu event is
    // produced.
    setContextMenuPolicy(Qt::PreventContextMenu);
    box_.setBackColor(White);
}

DocumentCanvas::~DocumentCanvas()
{
    unloadHandles();
}

void DocumentCanvas::refresh()
{
    // The widget's size follows the picture's, and it is resized only when the two differ.
    if (size() != QSize(box_.width(), box_.height()))
        resize(box_.width(), box_.height());
    update();
}

QImage DocumentCanvas::composedImage() const
{
    // With no overlays the picture itself is returned without a copy; otherwise a copy takes the
    // overlays, so the picture is never drawn into.
    if (!hasOverlays())
        return box_.image();
    QImage image = box_.image().copy();
    paintOverlays(image, image.rect());
    return image;
}

const QImage &DocumentCanvas::composedPart(const QRect &part)
{
    // The overlays are drawn in the whole picture's place, clipped to the
    // part, so that a part shows the very pixels the whole shows there; the
    // picture kept for it is only copied where the part lies.
    const QImage &picture = box_.image();
    // Reallocated only when the picture's size or format changes; otherwise composed_ keeps its
    // stale content outside the part.
    if (composed_.size() != picture.size() || composed_.format() != picture.format())
        composed_ = QImage(picture.size(), picture.format());
    {
        QPainter copy(&composed_);
        // Source mode replaces pixels, alpha included, instead of blending the picture over the
        // stale copy.
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(part.topLeft(), picture, part);
    }
    paintOverlays(composed_, part);
    return composed_;
}

bool DocumentCanvas::hasOverlays() const
{
    return !ghosts_.isEmpty() || shpDoc.visible || linDoc.visible || shpBrush.visible || shpHighlight.visible
           || lineHighlight.visible || shown_ > 0;
}

void DocumentCanvas::paintOverlays(QImage &image, const QRect &part) const
{
    QPainter p(&image);
    // The clip is set only for a part smaller than the image.
    if (part != image.rect())
        p.setClipRect(part);
    // With antialiasing off, each pixel under the pen is inverted whole rather than blended.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);

    // NotDestination inverts the pixels under the pen whatever the pen's colour, so outlines show
    // on any background; the pen supplies only the width.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::white, GhostOverlay::PenWidth));
    for (const GhostOverlay::Outline &outline : ghosts_.outlines()) {
        const QPolygon &pts = outline.points;
        switch (outline.shape) {
        case GhostOverlay::Shape::Rectangle:
            // Rectangle, ellipse and line outlines are drawn only with exactly two points;
            // polygons take any count.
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
        // A line shape draws its line; otherwise its box is drawn as an oval or a rectangle.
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

    // Back to normal drawing, because the highlights are plain blue rather than inverted.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(QPen(HighlightBlue, 1));
    drawShape(shpHighlight);
    drawShape(lineHighlight);

    // Handles are drawn last and in load order, so the one loaded last lies on top, matching
    // handleAt's reverse search; handles outside the part are skipped.
    if (shown_ > 0)
        for (const std::shared_ptr<Handle> &handle : handles_)
            if (handle->visible && handle->geometry.intersects(part))
                p.drawImage(handle->geometry.topLeft(), handle->picture);
}

void DocumentCanvas::paintEvent(QPaintEvent *event)
{
    // Only the part asked for; the picture is copied only to draw overlays
    // over it.
    updatePending_ = false;
    QPainter painter(this);
    const QRect area = event->rect();
    // Area outside the picture shows white; the fill also covers the background that
    // WA_OpaquePaintEvent leaves unpainted.
    painter.fillRect(area, Qt::white);
    const QRect part = area.intersected(box_.image().rect());
    if (part.isEmpty())
        return;
    if (hasOverlays()) {
        painter.drawImage(part.topLeft(), composedPart(part), part);
    } else {
        // The composition buffer is freed while no overlay shows, and composedPart reallocates it
        // at the picture's size the next time one does.
        composed_ = QImage();
        painter.drawImage(part.topLeft(), box_.image(), part);
    }
}

CanvasMouse DocumentCanvas::mouseOf(const QMouseEvent &event) const
{
    CanvasMouse mouse = canvasMouse(event, event.position());
    // The test uses the pixel under the pointer, as press handling does, so overHandle agrees with
    // handleAt.
    mouse.overHandle = handleAt(pixelAt(event.position())) != nullptr;
    return mouse;
}

void DocumentCanvas::mousePressEvent(QMouseEvent *event)
{
    const CanvasMouse mouse = mouseOf(*event);
    if (const Handle *handle = handleAt(pixelAt(event->position()))) {
        // A press on a handle goes only to handlePressed and never also to pressed; without that
        // handler the press is dropped.
        if (mouse_.handlePressed)
            mouse_.handlePressed(handle->number, mouse);
        return;
    }
    send(mouse_.pressed, mouse);
}

void DocumentCanvas::mouseMoveEvent(QMouseEvent *event)
{
    // The cursor follows handles only with no button held, so during a drag it stays whatever the
    // window set.
    if (event->buttons() == Qt::NoButton)
        followHandleCursor(handleAt(pixelAt(event->position())));
    send(mouse_.moved, mouseOf(*event));
}

void DocumentCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    send(mouse_.released, mouseOf(*event));
}

void DocumentCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    send(mouse_.doubleClicked, mouseOf(*event));
}

void DocumentCanvas::leaveEvent(QEvent *event)
{
    // The canvas's own cursor is restored before the window is told that the pointer left.
    followHandleCursor(nullptr);
    if (mouse_.left)
        mouse_.left();
    QWidget::leaveEvent(event);
}

void DocumentCanvas::followHandleCursor(const Handle *under)
{
    if (under) {
        // The first handle reached, or the window set a pointer of its own
        // since: that is the canvas's own cursor.
        if (!ownCursor_ || cursor().shape() != handleCursor_)
            ownCursor_ = OwnCursor{testAttribute(Qt::WA_SetCursor), cursor()};
        // Remembers the shape set here, so a later call can tell whether the window has replaced
        // it.
        handleCursor_ = under->cursor;
        setCursor(under->cursor);
        return;
    }
    if (!ownCursor_)
        return;
    // A pointer that the window set meanwhile (a drag begun on a handle)
    // stays.
    if (cursor().shape() == handleCursor_) {
        // set records whether the cursor had been set on the canvas itself (WA_SetCursor); if not,
        // unsetCursor falls back to the parent's cursor.
        if (ownCursor_->set)
            setCursor(ownCursor_->cursor);
        else
            unsetCursor();
    }
    // Cleared, so the next handle reached records the canvas's cursor afresh.
    ownCursor_.reset();
}

std::shared_ptr<SelectionHandle> DocumentCanvas::loadHandle()
{
    auto handle = std::make_shared<Handle>();
    // A new record starts loaded and hidden at the origin with the template size; its visibility
    // changes only through its control.
    handle->geometry = QRect(0, 0, HandleSize, HandleSize);
    // Appended, so each later handle lies over the earlier ones.
    handles_.push_back(handle);
    return std::make_shared<HandleControl>(this, std::move(handle));
}

Color DocumentCanvas::highlightColor() const
{
    // Taken from the application palette at each call, so it follows palette changes.
    return fromQRgb(QApplication::palette().color(QPalette::Highlight).rgb());
}

Color DocumentCanvas::highlightTextColor() const
{
    return fromQRgb(QApplication::palette().color(QPalette::HighlightedText).rgb());
}

std::vector<DocumentCanvas::Handle> DocumentCanvas::loadedHandles() const
{
    // Copies of the records: a snapshot that later changes to the handles do not alter.
    std::vector<Handle> loaded;
    for (const std::shared_ptr<Handle> &handle : handles_)
        if (handle->loaded)
            loaded.push_back(*handle);
    return loaded;
}

const std::vector<std::shared_ptr<DocumentCanvas::Handle>> &DocumentCanvas::shownHandles() const
{
    // Rebuilt only after handleChanged has marked it stale; the mutable cache lets this const
    // accessor refill it.
    if (!shownListValid_) {
        shownList_.clear();
        for (const std::shared_ptr<Handle> &handle : handles_)
            if (handle->visible)
                shownList_.push_back(handle);
        shownListValid_ = true;
    }
    return shownList_;
}

const DocumentCanvas::Handle *DocumentCanvas::handleAt(QPoint point) const
{
    // Returns at once while nothing shows, without scanning hidden records.
    if (shown_ == 0)
        return nullptr;
    // Searched from the back, so where handles overlap, the one loaded last (drawn on top) wins.
    for (auto handle = handles_.rbegin(); handle != handles_.rend(); ++handle)
        if ((*handle)->visible && (*handle)->geometry.contains(point))
            return handle->get();
    return nullptr;
}

void DocumentCanvas::handleChanged()
{
    // Any change to where or whether a handle shows makes the cached shown list stale.
    shownListValid_ = false;
    // Once until the next paint: thousands of handles change at a time.
    if (!updatePending_) {
        updatePending_ = true;
        update();
    }
}

void DocumentCanvas::handleUnloaded(Handle &handle)
{
    if (handle.accessibleId != 0) {
        // Deleted so that accessibility clients can no longer reach a handle that is gone.
        QAccessible::deleteAccessibleInterface(QAccessible::Id(handle.accessibleId));
        handle.accessibleId = 0;
    }
    // Dropped in bulk once half are gone, so that unloading thousands one
    // by one stays linear.
    if (++unloaded_ * 2 > handles_.size()) {
        // For example, with 10 records the sixth unload makes 12 > 10, so the 6 unloaded records
        // are dropped and 4 remain.
        std::erase_if(handles_, [](const std::shared_ptr<Handle> &h) { return !h->loaded; });
        unloaded_ = 0;
    }
}

void DocumentCanvas::unloadHandles()
{
    for (const std::shared_ptr<Handle> &handle : handles_) {
        if (!handle->loaded)
            continue;
        // Records are marked here directly instead of through their controls, so shown_ and the
        // accessible ids are settled here; controls still held elsewhere then find loaded false
        // and do nothing.
        handle->loaded = false;
        if (handle->visible) {
            handle->visible = false;
            --shown_;
        }
        if (handle->accessibleId != 0) {
            QAccessible::deleteAccessibleInterface(QAccessible::Id(handle->accessibleId));
            handle->accessibleId = 0;
        }
    }
    // Only the canvas's references go; records stay alive for any control or accessibility wrapper
    // still holding them.
    handles_.clear();
    unloaded_ = 0;
    // A single stale mark and repaint cover the whole batch.
    handleChanged();
}

} // namespace vlm
