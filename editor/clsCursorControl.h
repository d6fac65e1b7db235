#pragma once
// The mouse capture, cursor clipping and pointer swap of one picture box
// during a drag. Dropping the control puts everything back: the pointer it
// replaced, no capture, no clipping.
//
// Pointers are the picture box's pointer codes: 0 default, 1 arrow,
// 2 cross, 3 I-beam, 5 size, 6 size NE-SW, 7 size N-S, 8 size NW-SE,
// 9 size W-E, 10 up arrow, 11 hourglass, 12 no drop, 13 arrow and
// hourglass, 14 arrow and question mark, 15 size all, 99 custom (the
// box's own cursor).

#include <QCursor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>

class clsCursorControl {
public:
    clsCursorControl() { initializeObject(); }
    ~clsCursorControl();
    clsCursorControl(const clsCursorControl &) = delete;
    clsCursorControl &operator=(const clsCursorControl &) = delete;

    // Both pointer codes and the picture box of the other control.
    void assignObject(const clsCursorControl &cursorControl);
    // Both pointers 0, no picture box.
    void initializeObject();

    int32_t getPreviousPointer() const { return previousPointer_; }
    int32_t getCurrentPointer() const { return currentPointer_; }
    QWidget *getPictureBox() const { return pictureBox_; }
    void setPictureBox(QWidget *picBox) { pictureBox_ = picBox; }

    // With a picture box: any capture is released, then the box captures
    // the mouse.
    void captureCursorEvents();
    void releaseCursorCapture();
    // With a picture box: the cursor is kept inside the rectangle (screen
    // coordinates), or inside the box on the screen.
    void restrictCursorMovement(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void restrictCursorToPicBox();
    // With a picture box: the box's present pointer becomes the previous
    // one and the new one is shown.
    void showNewPointer(int32_t newPointer);
    // With a picture box: the previous pointer back when it differs from
    // the current one, no capture, no clipping.
    void restoreToNormal();
    // With a picture box: the previous pointer shown again.
    void restorePreviousPointer();

    // The clipping rectangle in screen coordinates; empty when none.
    QRect clipRectangle() const { return clip_; }
    // A screen point moved inside the clipping rectangle, when there is one.
    QPoint confine(QPoint screenPoint) const;

    // The pointer code a widget shows.
    static int32_t pointerOf(const QWidget &widget);
    static void showPointer(QWidget &widget, int32_t pointer);
    // Makes the cursor the widget's own and shows it (pointer 99).
    static void setCustomPointer(QWidget &widget, const QCursor &cursor);

private:
    int32_t previousPointer_ = 0;
    int32_t currentPointer_ = 0;
    QPointer<QWidget> pictureBox_;
    QRect clip_;
};
