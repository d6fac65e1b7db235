// Stepping through the zoom list with the keys and the zoom tool.

#include "editor/zoomsteps.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

using namespace vlm;

// zoomIndexForKey takes the list's count and current index and returns the new index. PageDown and
// both pluses step in, PageUp and both minuses step out, and each needs Ctrl alone. The exception
// is the plus keys, which still step with Shift added, since "+" is often a shifted key. Alt
// blocks every step. Steps stop at both ends. With nothing selected, a step in picks the first
// entry and a step out keeps -1.
TEST(ZoomKeys, CtrlAloneStepsWithinTheList)
{
    struct Case {
        int key, shift, count, index, expected;
    };
    const Case cases[] = {
        {ZoomKey::PageDown, CtrlMask, 6, 2, 3},
        {ZoomKey::KeypadPlus, CtrlMask, 6, 2, 3},
        {ZoomKey::Plus, CtrlMask, 6, 0, 1},
        {ZoomKey::PageDown, CtrlMask, 6, 5, 5},             // at the last entry
        {ZoomKey::PageDown, CtrlMask | ShiftMask, 6, 2, 2}, // not Ctrl alone
        {ZoomKey::Plus, CtrlMask | ShiftMask, 6, 2, 3},     // "+" as a shifted key
        {ZoomKey::KeypadPlus, CtrlMask | ShiftMask, 6, 2, 3},
        {ZoomKey::Plus, ShiftMask, 6, 2, 2},
        {ZoomKey::Plus, CtrlMask | ShiftMask | AltMask, 6, 2, 2},
        {ZoomKey::Minus, CtrlMask | ShiftMask, 6, 2, 2},
        {ZoomKey::PageDown, 0, 6, 2, 2},
        {ZoomKey::PageDown, CtrlMask | AltMask, 6, 2, 2},
        {ZoomKey::PageUp, CtrlMask, 6, 2, 1},
        {ZoomKey::KeypadMinus, CtrlMask, 6, 1, 0},
        {ZoomKey::Minus, CtrlMask, 6, 0, 0},   // at the first entry
        {ZoomKey::Minus, CtrlMask, 6, -1, -1}, // nothing selected
        {ZoomKey::PageDown, CtrlMask, 6, -1, 0},
        {40, CtrlMask, 6, 2, 2}, // not a zoom key
    };
    for (const Case &c : cases)
        EXPECT_EQ(zoomIndexForKey({c.count, c.index}, c.key, c.shift), c.expected)
            << "key " << c.key << " shift " << c.shift << " at " << c.index;
}

// zoomKeyCode tells keypad plus and minus apart from the main keys by the keypad modifier. It
// counts "=" as Plus and gives 0 for any key that does not zoom.
TEST(ZoomKeys, QtKeysBecomeTheirCodesWithTheKeypadApart)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int code, shift;
    };
    const Case cases[] = {
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, ZoomKey::KeypadPlus, CtrlMask},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, ZoomKey::Plus, CtrlMask | ShiftMask},
        {Qt::Key_Equal, Qt::ControlModifier, ZoomKey::Plus, CtrlMask},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, ZoomKey::KeypadMinus, CtrlMask},
        {Qt::Key_Minus, Qt::ControlModifier, ZoomKey::Minus, CtrlMask},
        {Qt::Key_PageDown, Qt::ControlModifier, ZoomKey::PageDown, CtrlMask},
        {Qt::Key_PageUp, Qt::AltModifier, ZoomKey::PageUp, AltMask},
        {Qt::Key_A, Qt::ControlModifier, 0, CtrlMask},
    };
    for (const Case &c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(zoomKeyCode(event), c.code) << c.key;
        // shiftState turns Qt's modifiers into the masks and leaves out the keypad modifier.
        EXPECT_EQ(shiftState(event), c.shift) << c.key;
    }
}

TEST(ZoomTool, LeftZoomsInRightZoomsOutAndTheEndsOnlyChangeThePointer)
{
    struct Case {
        Qt::MouseButton button;
        int shift, index, expected;
        const char *pointer;
    };
    const Case cases[] = {
        {Qt::LeftButton, 0, 2, 3, "ZOOMP"},    {Qt::LeftButton, 0, 5, 5, "ZOOM"},
        {Qt::LeftButton, 0, -1, 0, "ZOOMP"},   {Qt::RightButton, 0, 2, 1, "ZOOMM"},
        {Qt::RightButton, 0, 0, 0, "ZOOM"},    {Qt::RightButton, 0, -1, -1, "ZOOM"},
        {Qt::LeftButton, ShiftMask, 2, 2, ""}, {Qt::RightButton, CtrlMask, 2, 2, ""},
        {Qt::MiddleButton, 0, 2, 2, ""},
    };
    for (const Case &c : cases) {
        // The list has 6 entries. A plain left click steps in and a plain right click steps out,
        // with the ZOOMP and ZOOMM pointers. At an end where no step is possible the pointer is
        // ZOOM and the index stays; a left click with nothing selected picks the first entry. Any
        // modifier or the middle button gives no step and an empty pointer.
        const ZoomClick click = zoomIndexForClick({6, c.index}, c.button, c.shift);
        EXPECT_EQ(click.index, c.expected) << c.button << " at " << c.index;
        EXPECT_EQ(click.pointer, QLatin1String(c.pointer)) << c.button << " at " << c.index;
    }
}

} // namespace
