#pragma once
// The wait-cursor guard of long operations: showWaitingState saves the
// screen's pointer and shows the hourglass, restorePreviousState puts the
// saved pointer back. A guard dropped while its current pointer differs from
// the saved one restores it, so the hourglass never outlives the operation.
// Each guard is meant for one wait: a second showWaitingState saves the
// hourglass itself.

#include <cstdint>

class clsMousePointer {
public:
    clsMousePointer() { initializeObject(); }
    ~clsMousePointer();
    clsMousePointer(const clsMousePointer &) = delete;
    clsMousePointer &operator=(const clsMousePointer &) = delete;

    // Copies both fields from another guard.
    void assignObject(const clsMousePointer &mousePointer);
    // Both fields 0.
    void initializeObject();

    int32_t getPreviousPointer() const { return previousPointer_; }
    int32_t getCurrentPointer() const { return currentPointer_; }

    void showWaitingState();
    void restorePreviousState();

private:
    int32_t previousPointer_ = 0;
    int32_t currentPointer_ = 0;
};
