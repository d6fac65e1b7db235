/*
 * Keeps one picture box's mouse pointer, mouse grab and clip rectangle. The pointer number on show
 * is stored on the widget itself as a dynamic property, so showNewPointer reads back whatever was
 * last shown there and restoreToNormal can put it back. The clip is only recorded here; confine
 * applies it to a screen point the caller passes in. Every method that needs the picture box does
 * nothing while it is null.
 */
#include "editor/clsCursorControl.h"

#include <QCursor>

#include <algorithm>

namespace {

// The picture box's own cursor (pointer 99) and the pointer it shows.
const char *const CustomCursorProperty = "vlmCustomCursor";
const char *const PointerProperty = "vlmPointer";

// Any pointer number not listed, 1 and 4 among them, shows the arrow; 5 and 15 give the same
// shape.
Qt::CursorShape shapeOf(int32_t pointer)
{
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    case 15: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

clsCursorControl::~clsCursorControl()
{
    restoreToNormal();
    pictureBox_ = nullptr;
}

void clsCursorControl::assignObject(const clsCursorControl &cursorControl)
{
    // The clip rectangle is not copied and keeps its current value.
    previousPointer_ = cursorControl.previousPointer_;
    currentPointer_ = cursorControl.currentPointer_;
    pictureBox_ = cursorControl.pictureBox_;
}

void clsCursorControl::initializeObject()
{
    previousPointer_ = 0;
    currentPointer_ = 0;
    pictureBox_ = nullptr;
    clip_ = QRect();
}

void clsCursorControl::captureCursorEvents()
{
    if (!pictureBox_)
        return;
    // Qt lets only one widget grab the mouse at a time, so the current grabber is released before
    // the picture box takes the grab.
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    pictureBox_->grabMouse();
}

void clsCursorControl::releaseCursorCapture()
{
    if (QWidget *grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

void clsCursorControl::restrictCursorMovement(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!pictureBox_)
        return;
    // Normalized so the corners may come in either order: (10, 20, 5, 8) gives left 5, top 8,
    // right 10 and bottom 20, with both corners inside the rectangle.
    clip_ = QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
}

void clsCursorControl::restrictCursorToPicBox()
{
    if (!pictureBox_)
        return;
    clip_ = QRect(pictureBox_->mapToGlobal(QPoint(0, 0)), pictureBox_->size());
}

void clsCursorControl::showNewPointer(int32_t newPointer)
{
    if (!pictureBox_)
        return;
    // Read from the widget rather than from currentPointer_, so a pointer shown through
    // showPointer or setCustomPointer also counts as the previous one.
    previousPointer_ = pointerOf(*pictureBox_);
    showPointer(*pictureBox_, newPointer);
    currentPointer_ = newPointer;
}

void clsCursorControl::restoreToNormal()
{
    if (!pictureBox_)
        return;
    if (previousPointer_ != currentPointer_)
        showPointer(*pictureBox_, previousPointer_);
    // Only the picture box's own grab is released here, whereas releaseCursorCapture releases any
    // widget's grab.
    if (QWidget::mouseGrabber() == pictureBox_)
        pictureBox_->releaseMouse();
    clip_ = QRect();
}

void clsCursorControl::restorePreviousPointer()
{
    if (!pictureBox_)
        return;
    showPointer(*pictureBox_, previousPointer_);
    currentPointer_ = previousPointer_;
}

QPoint clsCursorControl::confine(QPoint screenPoint) const
{
    if (clip_.isEmpty())
        return screenPoint;
    // Each coordinate is clamped separately: a clip from (0, 0) to (99, 49) moves (120, -5) to
    // (99, 0).
    return QPoint(std::clamp(screenPoint.x(), clip_.left(), clip_.right()),
                  std::clamp(screenPoint.y(), clip_.top(), clip_.bottom()));
}

int32_t clsCursorControl::pointerOf(const QWidget &widget)
{
    // A property never set converts to 0, the number under which showPointer unsets the widget's
    // cursor.
    return widget.property(PointerProperty).toInt();
}

void clsCursorControl::showPointer(QWidget &widget, int32_t pointer)
{
    widget.setProperty(PointerProperty, pointer);
    if (pointer == 99) {
        const QVariant custom = widget.property(CustomCursorProperty);
        // With no custom cursor stored on the widget, pointer 99 falls back to the arrow.
        widget.setCursor(custom.isValid() ? custom.value<QCursor>() : QCursor(Qt::ArrowCursor));
    } else if (pointer == 0) {
        widget.unsetCursor();
    } else {
        widget.setCursor(shapeOf(pointer));
    }
}

void clsCursorControl::setCustomPointer(QWidget &widget, const QCursor &cursor)
{
    widget.setProperty(CustomCursorProperty, QVariant::fromValue(cursor));
    showPointer(widget, 99);
}
