#pragma once
// Stepping through a document's zoom list: the zoom keys of a document
// window and the zoom tool's click. Each answers the list index to select
// (or the index unchanged) and, for the tool, the pointer to show.

#include <QString>
#include <Qt>

#include <cstdint>

class QKeyEvent;

namespace vlm {

// The list's entries and the selected one (-1 for none).
struct ZoomListState {
    int count = 0;
    int index = -1;
};

// The key codes of the zoom keys, as the keyboard reports them to a window.
namespace ZoomKey {
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int KeypadPlus = 107;
constexpr int KeypadMinus = 109;
constexpr int Plus = 187;  // the equals-and-plus key of the main keyboard
constexpr int Minus = 189; // the minus key of the main keyboard
} // namespace ZoomKey

// Shift state bits: 1 Shift, 2 Ctrl, 4 Alt.
constexpr int ShiftMask = 1;
constexpr int CtrlMask = 2;
constexpr int AltMask = 4;

// A Qt key event as a key code and a shift state; the keypad's own keys
// get their keypad codes. Keys that are no zoom key give code 0.
int zoomKeyCode(const QKeyEvent &event);
int shiftState(const QKeyEvent &event);
// The same for the keys held during a mouse event.
int shiftState(Qt::KeyboardModifiers modifiers);

// With Ctrl alone: keypad plus, plus or Page Down select the next entry
// when there is one; keypad minus, minus or Page Up the previous one when
// the index is 1 or more. Shift may be held with the plus keys, as it is
// where "+" is a shifted key. The index to select, or the same index.
int zoomIndexForKey(const ZoomListState &list, int keyCode, int shiftState);

// The zoom tool's mouse-down. Left button without shift keys: the next
// entry with "ZOOMP", or only "ZOOM" at the last entry. Right button
// without shift keys: "ZOOM" at index 0 or before, otherwise the previous
// entry with "ZOOMM". Any other button or a shift key changes nothing and
// names no pointer.
struct ZoomClick {
    int index = -1;
    QString pointer; // the named pointer to show; empty for none
};
ZoomClick zoomIndexForClick(const ZoomListState &list, Qt::MouseButton button, int shiftState);

} // namespace vlm
