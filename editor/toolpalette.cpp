/*
 * Holds the program-wide palette state in one ToolPalette and announces its changes. Each setter
 * stores its value through change and emits changed only when the value actually differs, so
 * setting the same value twice raises one signal.
 */
#include "editor/toolpalette.h"

namespace vlm {
namespace {

// Answers whether the field took a new value; an equal value leaves the field alone and answers
// false.
template <typename T> bool change(T &field, T value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

void ToolPalette::setCurrentTool(int32_t tool)
{
    if (change(currentTool_, tool))
        emit changed();
}

void ToolPalette::setMode(int32_t mode)
{
    if (change(mode_, mode))
        emit changed();
}

void ToolPalette::setObjectSelectionShown(bool shown)
{
    if (change(objectSelectionShown_, shown))
        emit changed();
}

void ToolPalette::setStyleButtons(StyleButtons buttons)
{
    if (change(styleButtons_, buttons))
        emit changed();
}

void ToolPalette::reset()
{
    // Bitwise | instead of || makes every change call run; || would stop at the first true and
    // leave the later fields unreset. One signal covers all four fields.
    const bool changedAny = change(currentTool_, ToolNumber::ObjectSelection)
                            | change(mode_, LayerDrawMode::Object) | change(objectSelectionShown_, true)
                            | change(styleButtons_, StyleButtons::All);
    if (changedAny)
        emit changed();
}

ToolPalette &toolPalette()
{
    // A function-local static, made at the first call and shared by every caller.
    static ToolPalette palette;
    return palette;
}

} // namespace vlm
