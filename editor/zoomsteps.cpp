/*
 * Turns Qt key and mouse events into zoom key codes and shift bits, then steps a zoom-list index.
 * A key step or a click moves the index by at most one entry and never beyond the last entry; a
 * step back happens only from index 1 or higher. The key rule needs Ctrl alone, and the click rule
 * needs no modifier keys at all.
 */
#include "editor/zoomsteps.h"

#include <QKeyEvent>

namespace vlm {

int zoomKeyCode(const QKeyEvent &event)
{
    // KeypadModifier marks a key of the numeric keypad, so the same Qt key gets the keypad code
    // there.
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
    case Qt::Key_PageUp: return ZoomKey::PageUp;
    case Qt::Key_PageDown: return ZoomKey::PageDown;
    case Qt::Key_Plus: return keypad ? ZoomKey::KeypadPlus : ZoomKey::Plus;
    // "=" counts as plus: it is the unshifted key on layouts where "+" needs Shift.
    case Qt::Key_Equal: return ZoomKey::Plus;
    case Qt::Key_Minus:
    // Underscore is read as minus, but only the plus keys may carry Shift in zoomIndexForKey, so
    // Ctrl+Shift+minus keeps the index.
    case Qt::Key_Underscore: return keypad ? ZoomKey::KeypadMinus : ZoomKey::Minus;
    default: return 0;
    }
}

int shiftState(const QKeyEvent &event)
{
    return shiftState(event.modifiers());
}

int shiftState(Qt::KeyboardModifiers mods)
{
    return (mods.testFlag(Qt::ShiftModifier) ? ShiftMask : 0)
           | (mods.testFlag(Qt::ControlModifier) ? CtrlMask : 0)
           | (mods.testFlag(Qt::AltModifier) ? AltMask : 0);
}

int zoomIndexForKey(const ZoomListState &list, int keyCode, int shiftState)
{
    // The plus of many keyboards is a shifted key (Shift and "=" on a US
    // one): Ctrl with whatever types "+" zooms in.
    const bool plus = keyCode == ZoomKey::Plus || keyCode == ZoomKey::KeypadPlus;
    // For the plus keys the Shift bit is cleared before the comparison. Ctrl+Shift+= gives 3 & ~1
    // = 2, which is CtrlMask, so it zooms in. Ctrl+Alt+plus gives 6, not 2, and keeps the index.
    if ((plus ? shiftState & ~ShiftMask : shiftState) != CtrlMask)
        return list.index;
    switch (keyCode) {
    case ZoomKey::KeypadPlus:
    case ZoomKey::Plus:
    // Steps forward only while a next entry exists: with count 5, index 4 stays 4. With count
    // above 0, an index of −1 moves to 0.
    case ZoomKey::PageDown: return list.index + 1 < list.count ? list.index + 1 : list.index;
    case ZoomKey::KeypadMinus:
    case ZoomKey::Minus:
    // Index 0 or −1 stays where it is.
    case ZoomKey::PageUp: return list.index >= 1 ? list.index - 1 : list.index;
    default: return list.index;
    }
}

ZoomClick zoomIndexForClick(const ZoomListState &list, Qt::MouseButton button, int shiftState)
{
    ZoomClick click{list.index, {}};
    // Any Shift, Ctrl or Alt bit keeps the index and names no pointer.
    if (shiftState != 0)
        return click;
    if (button == Qt::LeftButton) {
        // At the last entry the index stays and only "ZOOM" is named. A button other than left or
        // right falls through with no pointer.
        if (list.index + 1 < list.count) {
            click.index = list.index + 1;
            click.pointer = QStringLiteral("ZOOMP");
        } else {
            click.pointer = QStringLiteral("ZOOM");
        }
    } else if (button == Qt::RightButton) {
        if (list.index <= 0) {
            click.pointer = QStringLiteral("ZOOM");
        } else {
            click.index = list.index - 1;
            click.pointer = QStringLiteral("ZOOMM");
        }
    }
    return click;
}

} // namespace vlm
