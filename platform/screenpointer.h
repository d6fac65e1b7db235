#pragma once
// The screen's mouse pointer as one value, as the program sets it while it
// is busy: 0 the default pointer, 11 the hourglass. Qt's override cursor is
// a stack; this keeps one value and holds at most one override for it.

namespace vlm {

namespace PointerCode {
constexpr int Default = 0;
constexpr int Hourglass = 11;
} // namespace PointerCode

class ScreenPointer {
public:
    // The code last set (0 at start).
    static int current();

    // 0 drops the override cursor; 11 shows the wait cursor; any other code
    // is kept as the value and shows the arrow.
    static void set(int code);
};

} // namespace vlm
