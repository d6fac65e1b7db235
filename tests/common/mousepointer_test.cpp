/*
 * Checks clsMousePointer, a guard that shows the hourglass pointer (code 11) over the current one
 * and brings back the earlier pointer on restore, or when destroyed while still waiting. The cases
 * cover nested guards, a second wait on one guard, a guard dropped after restoring, and copying
 * one guard's two fields into another.
 */
#include "common/clsMousePointer.h"
#include "platform/screenpointer.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Every case starts and ends with the default pointer and no override.
class MousePointer : public ::testing::Test {
protected:
    void SetUp() override { vlm::ScreenPointer::set(vlm::PointerCode::Default); }
    void TearDown() override { vlm::ScreenPointer::set(vlm::PointerCode::Default); }

    // The shape of Qt's override cursor, or BitmapCursor as a marker when no override is set.
    static Qt::CursorShape shownShape()
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? cursor->shape() : Qt::BitmapCursor;
    }
};

} // namespace

TEST_F(MousePointer, WaitAndRestore)
{
    clsMousePointer guard;
    EXPECT_EQ(guard.getPreviousPointer(), 0);
    EXPECT_EQ(guard.getCurrentPointer(), 0);
    guard.showWaitingState();
    EXPECT_EQ(vlm::ScreenPointer::current(), 11);
    EXPECT_EQ(shownShape(), Qt::WaitCursor);
    EXPECT_EQ(guard.getPreviousPointer(), 0);
    EXPECT_EQ(guard.getCurrentPointer(), 11);
    // Restoring to the default 0 also removes the override cursor entirely.
    guard.restorePreviousState();
    EXPECT_EQ(vlm::ScreenPointer::current(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(guard.getCurrentPointer(), 0);
}

TEST_F(MousePointer, DroppedWhileWaitingRestoresTheEarlierPointer)
{
    vlm::ScreenPointer::set(2);
    {
        clsMousePointer guard;
        guard.showWaitingState();
        EXPECT_EQ(shownShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(vlm::ScreenPointer::current(), 2);
    // Pointer code 2 shows as an arrow override, so leaving the wait must apply it again rather
    // than clear the override.
    EXPECT_EQ(shownShape(), Qt::ArrowCursor);
}

TEST_F(MousePointer, DroppedAfterRestoringLeavesThePointerAlone)
{
    {
        clsMousePointer guard;
        guard.showWaitingState();
        guard.restorePreviousState();
        vlm::ScreenPointer::set(vlm::PointerCode::Hourglass); // someone else's wait
    }
    // Having restored already, the guard leaves the pointer alone when destroyed, so the later
    // hourglass stays.
    EXPECT_EQ(vlm::ScreenPointer::current(), 11);
}

TEST_F(MousePointer, NestedGuardsUnwindInOrder)
{
    {
        clsMousePointer outer;
        outer.showWaitingState();
        {
            clsMousePointer inner;
            inner.showWaitingState();
            // The inner guard records the outer guard's hourglass as its previous pointer.
            EXPECT_EQ(inner.getPreviousPointer(), 11);
        }
        // The inner guard saw no difference between its two pointers.
        EXPECT_EQ(vlm::ScreenPointer::current(), 11);
    }
    EXPECT_EQ(vlm::ScreenPointer::current(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(MousePointer, SecondWaitOnOneGuardKeepsTheHourglass)
{
    {
        clsMousePointer guard;
        guard.showWaitingState();
        guard.showWaitingState();
        // The second wait overwrites the previous pointer with 11, so restoring and then
        // destroying the guard both keep the hourglass.
        EXPECT_EQ(guard.getPreviousPointer(), 11);
        guard.restorePreviousState();
        EXPECT_EQ(vlm::ScreenPointer::current(), 11);
    }
    EXPECT_EQ(vlm::ScreenPointer::current(), 11);
}

TEST_F(MousePointer, AssignCopiesBothFields)
{
    clsMousePointer source;
    source.showWaitingState();
    clsMousePointer copy;
    copy.assignObject(source);
    EXPECT_EQ(copy.getPreviousPointer(), 0);
    EXPECT_EQ(copy.getCurrentPointer(), 11);
    // initializeObject resets the guard's current pointer to 0.
    copy.initializeObject();
    EXPECT_EQ(copy.getCurrentPointer(), 0);
}
