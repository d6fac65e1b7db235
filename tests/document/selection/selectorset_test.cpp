/*
 * Tests the selector handles that a SelectorSet makes through a fake host. A box gets eight
 * handles and a line two, each with a cursor chosen by its place and by whether resizing is
 * allowed, and a 5×5 picture with a one-pixel border in the outer colour around the inner colour.
 * show centres each handle on its anchor as scaled by the zoom, hides handles without moving them,
 * and fails with a reported error for a zero ratio. unload removes handles last first and may be
 * repeated. A second load replaces the handles, and a failed load keeps what it made and reports
 * it. Copies hold no handles, and destroying a set unloads them.
 */
#include "document/geometry/clsBoundingBox.h"
#include "document/selection/selectorset.h"
#include "tests/document/fakeselectors.h"
#include "tests/support/scriptedmessages.h"

#include <gtest/gtest.h>

using vlm::SelectorSet;
using vlm::test::FakeSelectorHost;
using vlm::test::messages;

namespace {

// Border colour of each handle picture; inner fills the 3×3 middle.
constexpr vlm::Color outer = vlm::rgb(255, 255, 255);
constexpr vlm::Color inner = vlm::rgb(0, 0, 128);

} // namespace

TEST(Selectors, BoxHandlesWithTheirCursorsAndPicture)
{
    FakeSelectorHost host;
    SelectorSet set(SelectorSet::Shape::Box);
    ASSERT_TRUE(set.load(host, outer, inner, true));
    ASSERT_EQ(host.made.size(), 8u);
    EXPECT_EQ(set.getNumberOfHandles(), 8);
    // Handles run clockwise from top left, in the order boxAnchors gives. The corners get diagonal
    // cursors, the top and bottom middles vertical cursors, and the side middles horizontal
    // cursors.
    const Qt::CursorShape cursors[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeBDiagCursor,
                                       Qt::SizeHorCursor,   Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                       Qt::SizeBDiagCursor, Qt::SizeHorCursor};
    for (int i = 0; i < 8; ++i) {
        const auto &h = host.made[size_t(i)];
        EXPECT_EQ(h->cursor, cursors[i]) << i + 1;
        EXPECT_EQ(h->numberInSet, i + 1);
        // Handle numbers start at 1, both in numberInSet and for getHandle, so handle i+1 is
        // host.made[i].
        EXPECT_EQ(set.getHandle(i + 1), h);
        ASSERT_EQ(h->picture.size(), QSize(5, 5));
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                // With a 5-pixel picture, the border is the pixels at coordinate 0 or 4 on either
                // axis.
                const bool edge = x == 0 || y == 0 || x == 4 || y == 4;
                EXPECT_EQ(vlm::fromQRgb(h->picture.pixel(x, y)), edge ? outer : inner) << x << "," << y;
            }
        EXPECT_FALSE(h->visible);
    }
}

TEST(Selectors, CursorsWithoutResizingAndForALine)
{
    struct Case {
        SelectorSet::Shape shape;
        bool resizing;
        size_t count;
        Qt::CursorShape cursor;
    };
    // Without resizing, every handle shows the arrow cursor. A resizable line's two handles show
    // the move-all cursor instead of sizing arrows.
    const Case cases[] = {
        {SelectorSet::Shape::Box, false, 8, Qt::ArrowCursor},
        {SelectorSet::Shape::Line, true, 2, Qt::SizeAllCursor},
        {SelectorSet::Shape::Line, false, 2, Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        FakeSelectorHost host;
        SelectorSet set(c.shape);
        ASSERT_TRUE(set.load(host, outer, inner, c.resizing));
        ASSERT_EQ(host.made.size(), c.count);
        for (const auto &h : host.made) {
            EXPECT_EQ(h->cursor, c.cursor) << c.count << " " << c.resizing;
            EXPECT_EQ(h->numberInSet, h->number);
        }
    }
}

TEST(Selectors, ShowPlacesHandleCentresOnTheZoomedAnchors)
{
    FakeSelectorHost host;
    SelectorSet set(SelectorSet::Shape::Box);
    // show on a set with nothing loaded reports failure and touches no host.
    EXPECT_FALSE(set.show(true, {}, vlm::Zoom{})); // nothing loaded
    set.load(host, outer, inner, true);
    // Width 20 from x 10 ends at 29 and height 21 from y 20 ends at 40. The middles 19 and 30 lie
    // halfway between the edges, rounded down.
    const clsBoundingBox box(10, 20, 20, 21); // x 10..29, y 20..40
    const auto anchors = SelectorSet::boxAnchors(box);
    const clsPoint expectedAnchors[] = {{10, 20}, {19, 20}, {29, 20}, {29, 30},
                                        {29, 40}, {19, 40}, {10, 40}, {10, 30}};
    ASSERT_EQ(anchors.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(anchors[size_t(i)], expectedAnchors[i]) << i + 1;

    struct Case {
        int32_t method, ratio;
        int scale;
        bool enlarge;
    };
    // The expected positions encode how each case scales: method 0 with ratio 1 leaves anchors as
    // they are, method 2 multiplies by the ratio, and method 1 divides by it with integer
    // division.
    for (const Case &c : {Case{0, 1, 1, false}, Case{2, 2, 2, true}, Case{1, 2, 2, false}}) {
        ASSERT_TRUE(set.show(true, anchors, vlm::Zoom{ScaleMethod(c.method), c.ratio}));
        for (int i = 0; i < 8; ++i) {
            const clsPoint a = expectedAnchors[i];
            const int x = c.enlarge ? a.getX() * c.scale : a.getX() / c.scale;
            const int y = c.enlarge ? a.getY() * c.scale : a.getY() / c.scale;
            // Each handle sits 2 pixels up and left of its anchor, which puts the middle of its
            // 5-pixel picture on the anchor. For example, anchor (29, 40) doubled gives (58, 80),
            // so the position is (56, 78).
            EXPECT_EQ(host.made[size_t(i)]->pos, QPoint(x - 2, y - 2)) << c.method << " handle " << i + 1;
            EXPECT_TRUE(host.made[size_t(i)]->visible);
        }
    }
    // Hiding leaves the handles where they are.
    const QPoint before = host.made[3]->pos;
    // The far-off anchors passed while hiding are ignored, so handle 4 stays put.
    ASSERT_TRUE(set.show(false, SelectorSet::boxAnchors(clsBoundingBox(500, 500, 5, 5)), vlm::Zoom{}));
    EXPECT_EQ(host.made[3]->pos, before);
    for (const auto &h : host.made)
        EXPECT_FALSE(h->visible);

    // A zero ratio makes show fail and puts up one error message naming showSelectors.
    EXPECT_FALSE(set.show(true, anchors, vlm::Zoom{ScaleMethod::Reduce, 0}));
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_TRUE(messages().shown()[0].text.startsWith("Error in : showSelectors\r\nNumber : 11"));
}

TEST(Selectors, UnloadLastFirstAndTwice)
{
    FakeSelectorHost host;
    SelectorSet set(SelectorSet::Shape::Box);
    // Unloading a set that holds nothing still succeeds.
    EXPECT_TRUE(set.unload()); // none loaded
    set.load(host, outer, inner, false);
    set.show(true, SelectorSet::boxAnchors(clsBoundingBox()), vlm::Zoom{});
    EXPECT_TRUE(set.unload());
    // The host records removals from handle 8 down to handle 1.
    EXPECT_EQ(host.unloadOrder, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(host.live(), 0);
    EXPECT_FALSE(set.isLoaded());
    // A second unload also succeeds, and show then fails because nothing is loaded.
    EXPECT_TRUE(set.unload());
    EXPECT_FALSE(set.show(true, {}, vlm::Zoom{}));
}

TEST(Selectors, LoadingAgainReplacesTheHandles)
{
    FakeSelectorHost host;
    SelectorSet set(SelectorSet::Shape::Line);
    set.load(host, outer, inner, true);
    set.load(host, outer, inner, true);
    EXPECT_EQ(host.made.size(), 4u);
    // The second load first unloads the line's two handles, 2 then 1, and then makes two more.
    // That gives four made and two live.
    EXPECT_EQ(host.live(), 2);
    EXPECT_EQ(host.unloadOrder, (std::vector<int>{2, 1}));
}

TEST(Selectors, AFailingLoadStopsAndIsReported)
{
    FakeSelectorHost host;
    // The host refuses to make the third handle.
    host.failAt = 3;
    SelectorSet set(SelectorSet::Shape::Box);
    EXPECT_FALSE(set.load(host, outer, inner, true));
    // The two handles made before the failure stay in the set until unload removes them.
    EXPECT_EQ(set.getNumberOfHandles(), 2);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_TRUE(messages().shown()[0].text.startsWith("Error in : loadSelectors\r\n"));
    EXPECT_TRUE(set.unload());
    EXPECT_EQ(host.live(), 0);
}

TEST(Selectors, CopiesStartEmptyAndDroppedSetsUnload)
{
    FakeSelectorHost host;
    auto set = std::make_unique<SelectorSet>(SelectorSet::Shape::Box);
    set->load(host, outer, inner, true);
    // Copy construction and copy assignment both give a set with no handles, so only the original
    // owns the eight. Dropping it unloads all of them.
    SelectorSet copy(*set);
    EXPECT_FALSE(copy.isLoaded());
    copy = *set;
    EXPECT_FALSE(copy.isLoaded());
    EXPECT_EQ(host.live(), 8);
    set.reset();
    EXPECT_EQ(host.live(), 0);
}
