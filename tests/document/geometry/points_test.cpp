/*
 * Checks point scaling and assignment, and the control-point list: its 1-based positions and
 * insertion rules. It also checks that add keeps the caller's shared point while assignObject
 * makes deep copies, the near-line hit test on the open polyline, and that drawing connects the
 * points without a closing side.
 */
#include "document/selection/clsControlPoints.h"
#include "document/geometry/clsPoint.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(Point, ScalingAndAssigning)
{
    struct Case {
        int32_t x, y, method, ratio, sx, sy;
    };
    // Integer scaling truncates toward zero: 7/2 = 3, -7/2 = -3 and 1/5 = 0. Methods 0 and 9 leave
    // the point unchanged.
    const Case cases[] = {
        {7, -7, 1, 2, 3, -3}, {7, -7, 2, 3, 21, -21}, {7, -7, 0, 3, 7, -7},
        {7, -7, 9, 3, 7, -7}, {1, 2, 1, 5, 0, 0},
    };
    for (const Case &c : cases) {
        clsPoint p(c.x, c.y);
        p.scalePoint(vlm::Zoom{ScaleMethod(c.method), c.ratio});
        EXPECT_EQ(p, clsPoint(c.sx, c.sy)) << c.method << " by " << c.ratio;
    }
    clsPoint p(4, 5);
    const clsPoint q(-1, 8);
    p.assignObject(&q);
    EXPECT_EQ(p, q);
    // Assigning from null resets the point to the origin.
    p.assignObject(nullptr);
    EXPECT_EQ(p, clsPoint(0, 0));
}

TEST(ControlPoints, PlacementFollowsTheListRules)
{
    clsControlPoints points;
    // On an empty list addPointAfter appends whatever the position. The list then grows as [1],
    // [1, 3], [1, 2, 3] and [1, 2, 3, 4]. addPointBefore past the end appends, but position 0
    // before, or a position after past the count, is refused.
    EXPECT_TRUE(points.addPointAfter(9, 1, 1)); // empty: appends
    EXPECT_TRUE(points.addPoint(3, 3));
    EXPECT_TRUE(points.addPointBefore(2, 2, 2));
    EXPECT_TRUE(points.addPointBefore(7, 4, 4)); // past the end: appends
    EXPECT_FALSE(points.addPointBefore(0, 9, 9));
    EXPECT_FALSE(points.addPointAfter(5, 9, 9));
    ASSERT_EQ(points.getNumberOfPoints(), 4);
    for (int32_t i = 1; i <= 4; ++i)
        EXPECT_EQ(*points.getPoint(i), clsPoint(i, i));
    // Positions outside 1 to count give null rather than failing.
    EXPECT_EQ(points.getPoint(0), nullptr);
    EXPECT_EQ(points.getPoint(5), nullptr);
    EXPECT_FALSE(points.remove(5));
    // Removing position 1 moves every later point down one place.
    EXPECT_TRUE(points.remove(1));
    EXPECT_EQ(*points.getPoint(1), clsPoint(2, 2));
}

TEST(ControlPoints, AddKeepsTheCallersPointAndAssignCopies)
{
    auto shared = std::make_shared<clsPoint>(1, 1);
    clsControlPoints source;
    source.add(shared);
    source.addPoint(5, 6);
    shared->setX(10);
    // add stores the caller's pointer itself, so a later change to that point shows up in the
    // list.
    EXPECT_EQ(source.getPoint(1)->getX(), 10);

    clsControlPoints copy;
    copy.addPoint(99, 99);
    // assignObject replaces the existing (99, 99) and copies each point, so the later change to
    // shared at 559 is not seen by the copy.
    copy.assignObject(&source);
    ASSERT_EQ(copy.getNumberOfPoints(), 2);
    EXPECT_EQ(*copy.getPoint(1), clsPoint(10, 1));
    EXPECT_EQ(*copy.getPoint(2), clsPoint(5, 6));
    shared->setX(20);
    EXPECT_EQ(copy.getPoint(1)->getX(), 10);

    // Self-assignment keeps the points instead of clearing them first, and null empties the list.
    copy.assignObject(&copy); // onto itself: unchanged
    EXPECT_EQ(copy.getNumberOfPoints(), 2);
    copy.assignObject(nullptr);
    EXPECT_EQ(copy.getNumberOfPoints(), 0);
}

TEST(ControlPoints, HitTestOnThePolyline)
{
    clsControlPoints segment;
    segment.addPoint(0, 0);
    segment.addPoint(10, 0);
    struct Case {
        int32_t x, y;
        bool hit;
    };
    // A point hits a segment when its whole-unit distances to the two ends add up to at most the
    // length plus 2. For (5, 4) that is 6 + 6 = 12 against 10 + 2, a hit; for (-2, 0) it is 2 + 12
    // = 14, a miss.
    const Case cases[] = {
        {5, 1, true},   // 5 + 5 against 10 + 2
        {5, 4, true},   // 6 + 6 = 12
        {11, 0, true},  // 11 + 1 = 12
        {5, 5, false},  // 7 + 7 = 14
        {12, 0, false}, // 12 + 2 = 14
        {0, 0, true},   {-1, 0, true}, {5, -4, true}, {-2, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(segment.isPointOnControlLines(c.x, c.y), c.hit) << c.x << "," << c.y;

    // The second segment of a polyline counts; the closing side does not.
    clsControlPoints corner;
    corner.addPoint(0, 0);
    corner.addPoint(10, 0);
    corner.addPoint(10, 10);
    // (11, 5) is within the band of the second segment from (10, 0) to (10, 10). (5, 5) lies on
    // the closing diagonal, yet measures 7 + 7 = 14 against the first segment and misses.
    EXPECT_TRUE(corner.isPointOnControlLines(11, 5));
    EXPECT_FALSE(corner.isPointOnControlLines(5, 5));

    clsControlPoints single;
    single.addPoint(3, 3);
    // With fewer than two points there is no segment, so nothing is hit.
    EXPECT_FALSE(single.isPointOnControlLines(3, 3));
    EXPECT_FALSE(clsControlPoints().isPointOnControlLines(0, 0));
}

TEST(ControlPoints, DrawsTheOpenPolyline)
{
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    clsControlPoints points;
    points.addPoint(2, 2);
    {
        QPainter painter(&picture);
        // The painter is scoped so that painting ends before the pixels are read.
        points.drawLines(painter); // one point: nothing
    }
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));

    points.addPoint(15, 2);
    points.addPoint(15, 15);
    {
        QPainter painter(&picture);
        // With antialiasing off and a 1-pixel black pen, the line pixels are exactly black.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1));
        points.drawLines(painter);
    }
    for (QPoint on : {QPoint(2, 2), QPoint(8, 2), QPoint(15, 2), QPoint(15, 9), QPoint(15, 15)})
        EXPECT_EQ(picture.pixel(on), qRgb(0, 0, 0)) << on.x() << "," << on.y();
    // (8, 8) would lie on the closing diagonal, and (2, 15) on the closing corner, so these points
    // stay white.
    for (QPoint off : {QPoint(8, 8), QPoint(2, 15), QPoint(8, 10)}) // no closing side
        EXPECT_EQ(picture.pixel(off), qRgb(255, 255, 255)) << off.x() << "," << off.y();
}
