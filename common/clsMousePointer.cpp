/*
 * Swaps the screen pointer for the hourglass and back, recording in the guard the pointer it
 * replaced and the one it set. The destructor restores the pointer only while those two differ.
 */
#include "common/clsMousePointer.h"

#include "platform/screenpointer.h"

clsMousePointer::~clsMousePointer()
{
    // After restorePreviousState both fields are equal, so the pointer is not set a second time.
    if (currentPointer_ != previousPointer_)
        restorePreviousState();
}

void clsMousePointer::assignObject(const clsMousePointer &mousePointer)
{
    previousPointer_ = mousePointer.previousPointer_;
    currentPointer_ = mousePointer.currentPointer_;
}

void clsMousePointer::initializeObject()
{
    previousPointer_ = 0;
    currentPointer_ = 0;
}

void clsMousePointer::showWaitingState()
{
    previousPointer_ = vlm::ScreenPointer::current();
    vlm::ScreenPointer::set(vlm::PointerCode::Hourglass);
    currentPointer_ = vlm::PointerCode::Hourglass;
}

void clsMousePointer::restorePreviousState()
{
    vlm::ScreenPointer::set(previousPointer_);
    currentPointer_ = previousPointer_;
}
