/*
 * Keeps the last code set in a file-level variable and maps it onto Qt's override-cursor stack.
 * overrideHeld records whether this code has pushed an override, so later calls change that one
 * instead of stacking more, and returning to Default pops it.
 */
#include "platform/screenpointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace vlm {
namespace {

int currentCode = PointerCode::Default;
bool overrideHeld = false;

Qt::CursorShape shapeOf(int code)
{
    return code == PointerCode::Hourglass ? Qt::WaitCursor : Qt::ArrowCursor;
}

} // namespace

int ScreenPointer::current()
{
    return currentCode;
}

void ScreenPointer::set(int code)
{
    currentCode = code;
    if (code == PointerCode::Default) {
        if (overrideHeld)
            QGuiApplication::restoreOverrideCursor();
        overrideHeld = false;
    } else if (overrideHeld) {
        QGuiApplication::changeOverrideCursor(QCursor(shapeOf(code)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(code)));
        overrideHeld = true;
    }
}

} // namespace vlm
