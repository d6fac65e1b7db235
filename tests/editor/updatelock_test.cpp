// The window-update lock: it holds a widget's updates while it lives and
// ends only its own hold.

#include "editor/updatelock.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The inner lock finds updates already held by the outer one, so ending it leaves them off; only
// the end of the outermost lock turns updates back on.
TEST(UpdateLock, HoldsWhileItLivesAndNestedLocksEndWithTheOutermost)
{
    QWidget widget;
    {
        vlm::UpdateLock outer(&widget);
        EXPECT_FALSE(widget.updatesEnabled());
        {
            vlm::UpdateLock inner(&widget);
            EXPECT_FALSE(widget.updatesEnabled());
        }
        EXPECT_FALSE(widget.updatesEnabled());
    }
    EXPECT_TRUE(widget.updatesEnabled());
}

TEST(UpdateLock, AWidgetLockedWhileItsParentIsLockedUpdatesAgainWithItsParent)
{
    // Either lock may end first.
    for (const bool parentFirst : {true, false}) {
        SCOPED_TRACE(parentFirst);
        QWidget parent;
        auto *child = new QWidget(&parent);
        std::optional<vlm::UpdateLock> parentLock(std::in_place, &parent);
        std::optional<vlm::UpdateLock> childLock(std::in_place, child);
        // With parentFirst the parent's lock ends before the child's; otherwise the child's ends
        // first. Either order must leave both widgets updating, so neither lock may keep the
        // other's widget held.
        if (parentFirst)
            parentLock.reset();
        childLock.reset();
        parentLock.reset();
        EXPECT_TRUE(parent.updatesEnabled());
        EXPECT_TRUE(child->updatesEnabled());
    }
}

TEST(UpdateLock, ReleasingEarlyEndsTheHoldOnce)
{
    QWidget widget;
    vlm::UpdateLock lock(&widget);
    // An early release ends the hold at once. The second release below must not end a hold that
    // other code set after the first release.
    lock.release();
    EXPECT_TRUE(widget.updatesEnabled());
    widget.setUpdatesEnabled(false); // someone else's hold
    lock.release();
    EXPECT_FALSE(widget.updatesEnabled());
}

} // namespace
