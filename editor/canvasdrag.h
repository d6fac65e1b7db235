#pragma once
// The drag on a document window's canvas: the corners of the rubber band,
// where a drag of the selection started and where it is now, the handle
// that resizes, the range a drag point may move in, and the imaginary
// pointer of the keyboard's moves. Each window keeps one (frmVLDoc::drag);
// the object selection (editor/modDrag), the band and the paint tools read
// and write it. Points are canvas pixels.

#include <QPoint>

#include <cstdint>

namespace vlm {
// The range in which a drag point may move, in canvas pixels, edges
// included.
struct MotionLimits {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool contains(QPoint point) const
    {
        return point.x() >= left && point.x() <= right && point.y() >= top && point.y() <= bottom;
    }
    bool operator==(const MotionLimits &) const = default;
};
} // namespace vlm

namespace DragState {
constexpr int32_t None = 0;
constexpr int32_t Moving = 1;
constexpr int32_t Resizing = 2;
} // namespace DragState

namespace vlm {

class CanvasDrag {
public:
    // Also sets the drag state to none.
    void setKeyPressed(bool isKeyPressed)
    {
        keyPressed_ = isKeyPressed;
        setDragState(DragState::None);
    }
    bool isKeyPressed() const { return keyPressed_; }
    int32_t getDragState() const { return dragState_; }
    // None also puts both cursor points at (0, 0).
    void setDragState(int32_t dragState)
    {
        dragState_ = dragState;
        if (dragState == DragState::None)
            cursorStart_ = cursorEnd_ = QPoint(0, 0);
    }
    int16_t getDragHandle() const { return dragHandle_; }
    void setDragHandle(int16_t dragHandleIndex) { dragHandle_ = dragHandleIndex; }
    int32_t getAreaStartX() const { return areaStart_.x(); }
    int32_t getAreaStartY() const { return areaStart_.y(); }
    void setAreaStartPoint(int32_t x, int32_t y) { areaStart_ = QPoint(x, y); }
    int32_t getCursorStartX() const { return cursorStart_.x(); }
    int32_t getCursorStartY() const { return cursorStart_.y(); }
    int32_t getCursorEndX() const { return cursorEnd_.x(); }
    int32_t getCursorEndY() const { return cursorEnd_.y(); }
    void setCursorStartPoint(int32_t x, int32_t y) { cursorStart_ = QPoint(x, y); }
    void setCursorEndPoint(int32_t x, int32_t y) { cursorEnd_ = QPoint(x, y); }
    // Computed when a move starts, kept until the next one starts.
    const MotionLimits &getMotionLimits() const { return motionLimits_; }
    void setMotionLimits(const MotionLimits &motionLimits) { motionLimits_ = motionLimits; }
    // The imaginary pointer that the arrow keys move.
    QPoint getKeyCursor() const { return keyCursor_; }
    void setKeyCursor(QPoint keyCursor) { keyCursor_ = keyCursor; }

private:
    bool keyPressed_ = false;
    int32_t dragState_ = DragState::None;
    int16_t dragHandle_ = 0;
    QPoint areaStart_, cursorStart_, cursorEnd_;
    MotionLimits motionLimits_;
    QPoint keyCursor_;
};

} // namespace vlm
