/*
 * Checks the line, rectangle and ellipse objects and the pen and fill properties they own. Pen and
 * fill fields are read from tagged records: each field takes its leading number, and a missing
 * field reads as zero, or one for the width. A number outside 32 bits stops the pen's reading with
 * a message, but is skipped quietly in a fill. Shapes come from the fixture helpers and are then
 * moved, resized, hit-tested, given handles through FakeSelectorHost and drawn as ghosts into a
 * GhostOverlay, with zoom applied to both handles and ghosts. Records go out and back through
 * clsObject, older layouts included, and copies are deep and refused between classes.
 */
#include "common/clsPreferences.h"
#include "platform/error.h"
#include "common/modColor.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/selection/clsControlPoints.h"
#include "document/objects/clsLineProperties.h"
#include "document/objects/clsShapeProperties.h"
#include "document/drawing/ghostoverlay.h"
#include "tests/document/fakeselectors.h"
#include "tests/document/shapefixture.h"

#include <gtest/gtest.h>

#include <limits>

using vlm::GhostOverlay;
using vlm::test::FakeSelectorHost;
using vlm::test::messages;

namespace {

// Tests that build shapes with the line, rectangle and ellipse helpers run under this fixture.
class Shapes : public vlm::test::DocumentObjects {};

// The preferences that new pens and fills start from, restored after a test.
class ToolPreferences {
public:
    // Reads width, line style and fill style at construction; the destructor writes all three back
    // however the test leaves them.
    ToolPreferences()
        : width_(getApplicationPreferences().getLineWidth())
        , style_(getApplicationPreferences().getLineStyle())
        , fill_(getApplicationPreferences().getFillStyle())
    {
    }
    ~ToolPreferences()
    {
        getApplicationPreferences().setLineWidth(width_);
        getApplicationPreferences().setLineStyle(style_);
        getApplicationPreferences().setFillStyle(fill_);
    }

private:
    int width_, style_, fill_;
};

// Builds a pen record in the order style, colour, width, each field closed by \r\n; a null
// argument leaves that field out, so a case can drop fields one at a time.
QByteArray penRecord(const char *style, const char *color, const char *width)
{
    QByteArray r;
    if (style)
        r += QByteArray("<#LStyle#>") + style + "<##LStyle##>\r\n";
    if (color)
        r += QByteArray("<#LColor#>") + color + "<##LColor##>\r\n";
    if (width)
        r += QByteArray("<#LWidth#>") + width + "<##LWidth##>\r\n";
    return r;
}

// Copies the control points out in order; their indexes run from 1 to getNumberOfPoints inclusive.
std::vector<clsPoint> pointsOf(const clsControlPoints &points)
{
    std::vector<clsPoint> out;
    for (int32_t i = 1; i <= points.getNumberOfPoints(); ++i)
        out.push_back(*points.getPoint(i));
    return out;
}

} // namespace

// Any width below one is stored as one: 0 and -3 both read back 1, and larger values are kept.
TEST(LineProperties, WidthIsAtLeastOne)
{
    const struct {
        int32_t set, stored;
    } cases[] = {{0, 1}, {-3, 1}, {1, 1}, {2, 2}, {10, 10}};
    for (const auto &c : cases) {
        clsLineProperties pen;
        pen.setLineWidth(c.set);
        EXPECT_EQ(pen.getLineWidth(), c.stored) << c.set;
    }
}

// A new clsShapeProperties and a new clsLine take width, line style and fill style from the
// application preferences at construction, while both colours start as the non-transparent form of
// black.
TEST(LineProperties, NewPensAndFillsStartFromThePreferences)
{
    const ToolPreferences restore;
    const struct {
        int width, style, fill;
    } cases[] = {{6, 3, 5}, {1, 0, 7}};
    for (const auto &c : cases) {
        getApplicationPreferences().setLineWidth(c.width);
        getApplicationPreferences().setLineStyle(c.style);
        getApplicationPreferences().setFillStyle(c.fill);
        const clsShapeProperties shape;
        EXPECT_EQ(shape.getLineProperties().getLineWidth(), c.width);
        EXPECT_EQ(shape.getLineProperties().getLineStyle(), c.style);
        EXPECT_EQ(shape.getLineProperties().getLineColor(), modColor::getNonTransparentColor(vlm::Black));
        EXPECT_EQ(shape.getFillStyle(), c.fill);
        EXPECT_EQ(shape.getFillColor(), modColor::getNonTransparentColor(vlm::Black));
        EXPECT_EQ(clsLine().getLineProperties().getLineWidth(), c.width);
    }
}

// An absent field resets to zero, or one for the width, so the preset 9s never survive. Tag names
// match in any case. The leading number is taken: 2abc gives 2, spaces around 65280 are skipped
// and 3.5 rounds to 4, while 2.5 and 4.5 round half to even, to 2 and 4. Text with no number reads
// zero, and when a field appears twice the first one counts.
TEST(LineProperties, ReadsEveryFieldByItsLeadingNumber)
{
    struct Case {
        const char *name;
        QByteArray record;
        int32_t style, width;
        vlm::Color color;
    };
    const Case cases[] = {
        {"complete", penRecord("3", "255", "7"), 3, 7, 255},
        {"no width", penRecord("3", "255", nullptr), 3, 1, 255},
        {"no colour", penRecord("3", nullptr, "7"), 3, 7, 0},
        {"no style", penRecord(nullptr, "255", "7"), 0, 7, 255},
        {"empty record", QByteArray(), 0, 1, 0},
        {"tags in any case", "<#lstyle#>2<##LSTYLE##><#lcolor#>16711680<##lcolor##><#LWIDTH#>4<##lwidth##>",
         2, 4, 0xFF0000},
        {"leading numbers", penRecord("2abc", " 65280 ", "3.5"), 2, 4, 0x00FF00},
        {"halves to even", penRecord("2.5", "0", "4.5"), 2, 4, 0},
        {"no number at all", penRecord("solid", "red", "wide"), 0, 1, 0},
        {"first occurrence wins", penRecord("1", "2", "3") + penRecord("4", "5", "6"), 1, 3, 2},
    };
    for (const Case &c : cases) {
        clsLineProperties pen;
        pen.setLineStyle(9), pen.setLineWidth(9), pen.setLineColor(9);
        pen.readObject(c.record);
        EXPECT_EQ(pen.getLineStyle(), c.style) << c.name;
        EXPECT_EQ(pen.getLineWidth(), c.width) << c.name;
        EXPECT_EQ(pen.getLineColor(), c.color) << c.name;
    }
    // None of these records, however odd, shows a message.
    EXPECT_TRUE(messages().shown().empty());
}

// A number outside the signed 32-bit range, 2147483648 included even for the colour, ends the
// reading at that field with one readObject message. Fields are read style, colour, width, so
// earlier fields keep their new values while that field and later ones keep the old 9: a bad width
// leaves style 3 and colour 255 read.
TEST(LineProperties, ANumberBeyond32BitsStopsTheReading)
{
    struct Case {
        QByteArray record;
        int32_t style, width;
        vlm::Color color;
    };
    // Before reading: style 9, width 9, colour 9.
    const Case cases[] = {
        {penRecord("99999999999", "255", "7"), 9, 9, 9},
        {penRecord("3", "255", "-99999999999"), 3, 9, 255},
        {penRecord("3", "2147483648", "7"), 3, 9, 9},
    };
    for (const Case &c : cases) {
        // Each case counts only its own message.
        messages().clear();
        clsLineProperties pen;
        pen.setLineStyle(9), pen.setLineWidth(9), pen.setLineColor(9);
        pen.readObject(c.record);
        EXPECT_EQ(pen.getLineStyle(), c.style) << c.record.constData();
        EXPECT_EQ(pen.getLineWidth(), c.width) << c.record.constData();
        EXPECT_EQ(pen.getLineColor(), c.color) << c.record.constData();
        ASSERT_EQ(messages().shown().size(), 1u);
        EXPECT_TRUE(messages().shown()[0].text.startsWith("Error in : readObject\r\n"));
    }
}

// The colour is written as a decimal number with red in the low byte: rgb(1, 2, 3) is 1 + 2 * 256
// + 3 * 65536 = 197121.
TEST(LineProperties, WritesItsRecordAndReadsItBack)
{
    clsLineProperties pen;
    pen.setLineStyle(2), pen.setLineColor(vlm::rgb(1, 2, 3)), pen.setLineWidth(5);
    const QByteArray record = pen.writeObject();
    EXPECT_EQ(record,
              "<#LStyle#>2<##LStyle##>\r\n<#LColor#>197121<##LColor##>\r\n<#LWidth#>5<##LWidth##>\r\n");
    clsLineProperties back;
    back.readObject(record);
    EXPECT_EQ(back.writeObject(), record);
}

// assignObject also copies the pen inside the fill properties, so later changes to the source
// reach neither part of the copy. The record is the pen record followed by fill colour and then
// fill style, and rgb(200, 100, 50) is 200 + 100 * 256 + 50 * 65536 = 3302600.
TEST(ShapeProperties, CopiesAreDeepAndTheRecordRoundTrips)
{
    clsShapeProperties source;
    source.getLineProperties().setLineWidth(3);
    source.getLineProperties().setLineColor(vlm::rgb(9, 8, 7));
    source.getLineProperties().setLineStyle(4);
    source.setFillStyle(6);
    source.setFillColor(vlm::rgb(200, 100, 50));

    clsShapeProperties copy;
    copy.assignObject(source);
    source.getLineProperties().setLineWidth(8);
    source.setFillStyle(1);
    EXPECT_EQ(copy.getLineProperties().getLineWidth(), 3);
    EXPECT_EQ(copy.getFillStyle(), 6);

    const QByteArray record = copy.writeObject();
    EXPECT_EQ(record, copy.getLineProperties().writeObject()
                          + "<#FillColor#>3302600<##FillColor##>\r\n<#FillStyle#>6<##FillStyle##>\r\n");
    clsShapeProperties back;
    back.readObject(record);
    EXPECT_EQ(back.writeObject(), record);
}

// Unlike the pen, an overflowing fill field is skipped alone and silently: the other fill field is
// still read and the damaged one keeps its old value, 77 or 3. Absent fill fields still read zero,
// and the pen before them is read in full.
TEST(ShapeProperties, ADamagedFillFieldIsSkippedQuietly)
{
    struct Case {
        QByteArray fields;
        int32_t style;
        vlm::Color color;
    };
    // Before reading: fill style 3, fill colour 77.
    const Case cases[] = {
        {"", 0, 0},
        {"<#FillColor#>99999999999<##FillColor##><#FillStyle#>5<##FillStyle##>", 5, 77},
        {"<#FillColor#>12<##FillColor##><#FillStyle#>-99999999999<##FillStyle##>", 3, 12},
    };
    for (const Case &c : cases) {
        clsShapeProperties shape;
        shape.setFillStyle(3), shape.setFillColor(77);
        shape.readObject(penRecord("1", "2", "3") + c.fields);
        EXPECT_EQ(shape.getFillStyle(), c.style) << c.fields.constData();
        EXPECT_EQ(shape.getFillColor(), c.color) << c.fields.constData();
        EXPECT_EQ(shape.getLineProperties().getLineWidth(), 3);
    }
    EXPECT_TRUE(messages().shown().empty());
}

TEST_F(Shapes, EachClassAnswersAsItsType)
{
    const struct {
        int32_t type;
        const char *identifier;
        int handles;
    } cases[] = {{ObjectType::Line, "line", 2},
                 {ObjectType::Rectangle, "rectangle", 8},
                 {ObjectType::Ellipse, "ellipse", 8}};
    for (const auto &c : cases) {
        clsObject o;
        o.readObject(QByteArray("\r\n<#OBTYP#>") + QByteArray::number(c.type) + "<##OBTYP##>\r\n");
        ASSERT_EQ(o.getObjectType(), c.type);
        EXPECT_EQ(o.getObjectIdentifier(), QLatin1String(c.identifier));
        EXPECT_TRUE(o.isResizable());
        EXPECT_FALSE(o.isAutoGenerated());
        EXPECT_TRUE(o.getObjectPicture().isNull());
        FakeSelectorHost host;
        ASSERT_TRUE(o.loadSelectors(host, true, true));
        EXPECT_EQ(int(host.made.size()), c.handles) << c.identifier;
    }
}

// The box spans both ends inclusively, so (10, 10) and (4, 2) give x 4, y 2, width 7, height 9.
// The update area moves each edge out by half the line width and rounds that coordinate half to
// even: for width 3, 10 - 1.5 = 8.5 becomes 8 and 20 + 1.5 = 21.5 becomes 22. The control points
// are the two ends, first end first.
TEST_F(Shapes, LineBoxesAndUpdateAreas)
{
    struct Case {
        int32_t x1, y1, x2, y2, width;
        clsBoundingBox box;
        int32_t left, top, right, bottom; // of the update area
    };
    const Case cases[] = {
        {10, 10, 4, 2, 1, clsBoundingBox(4, 2, 7, 9), 4, 2, 10, 10}, // 0.5 each side rounds to even
        {10, 10, 20, 10, 3, clsBoundingBox(10, 10, 11, 1), 8, 8, 22, 12},
        {0, 0, 0, 0, 4, clsBoundingBox(0, 0, 1, 1), -2, -2, 2, 2},
        {-5, 7, 10, 20, 5, clsBoundingBox(-5, 7, 16, 14), -8, 4, 12, 22}, // 2.5: -7.5 to -8, 22.5 to 22
    };
    for (const Case &c : cases) {
        const auto o = line(c.x1, c.y1, c.x2, c.y2);
        lineOf(*o).getLineProperties().setLineWidth(c.width);
        EXPECT_EQ(*o->getBoundingBox(), c.box) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        const auto area = o->getUpdateArea();
        EXPECT_EQ(area->getXMin(), c.left) << c.x1;
        EXPECT_EQ(area->getYMin(), c.top) << c.x1;
        EXPECT_EQ(area->getXMax(), c.right) << c.x1;
        EXPECT_EQ(area->getYMax(), c.bottom) << c.x1;
        EXPECT_EQ(pointsOf(*o->getControlPoints()), (std::vector<clsPoint>{{c.x1, c.y1}, {c.x2, c.y2}}));
    }
}

// For rectangles and ellipses the update area grows by the whole width on every side, so width 4
// turns (10, 20, 30, 40) into (6, 16, 38, 48), while the box itself stays the same.
TEST_F(Shapes, BoxUpdateAreaGrowsByTheWholeLineWidth)
{
    for (const int32_t width : {1, 4, 9}) {
        for (const auto &o : {rectangle(10, 20, 30, 40), ellipse(10, 20, 30, 40)}) {
            shapeOf(*o).getShapeProperties().getLineProperties().setLineWidth(width);
            EXPECT_EQ(*o->getUpdateArea(),
                      clsBoundingBox(10 - width, 20 - width, 30 + 2 * width, 40 + 2 * width));
            EXPECT_EQ(*o->getBoundingBox(), clsBoundingBox(10, 20, 30, 40));
        }
    }
    // A width as large as a file can hold still covers the whole shape.
    for (const auto &o : {rectangle(10, 20, 30, 40), ellipse(10, 20, 30, 40), line(10, 20, 39, 59)}) {
        // Lines and boxes keep their pen in different places, hence the identifier check.
        if (o->getObjectIdentifier() == QStringLiteral("line"))
            lineOf(*o).getLineProperties().setLineWidth(std::numeric_limits<int32_t>::max());
        else
            shapeOf(*o).getShapeProperties().getLineProperties().setLineWidth(
                std::numeric_limits<int32_t>::max());
        const auto area = o->getUpdateArea();
        EXPECT_LE(area->getXMin(), 10);
        EXPECT_LE(area->getYMin(), 20);
        EXPECT_GE(area->getXMax(), 39);
        EXPECT_GE(area->getYMax(), 59);
    }
    // A box's four control points run clockwise from the top-left, on the inclusive corners.
    const auto o = rectangle(10, 20, 30, 40);
    EXPECT_EQ(pointsOf(*o->getControlPoints()),
              (std::vector<clsPoint>{{10, 20}, {39, 20}, {39, 59}, {10, 59}}));
    o->getBoundingBox()->setX(500); // a copy
    EXPECT_EQ(o->getBoundingBox()->getX(), 10);
}

// A line is hit within one unit of its path and one unit past an end, so (5, 1) and (11, 0) hit
// while (12, 0) misses. A rectangle of width 10 is hit from 0 to 9.
TEST_F(Shapes, HitTests)
{
    struct Case {
        std::shared_ptr<clsObject> object;
        int32_t x, y;
        bool hit;
    };
    const Case cases[] = {
        {line(0, 0, 10, 0), 5, 1, true},
        {line(0, 0, 10, 0), 11, 0, true},
        {line(0, 0, 10, 0), 5, 5, false},
        {line(0, 0, 10, 0), 12, 0, false},
        {rectangle(0, 0, 10, 10), 0, 0, true},
        {rectangle(0, 0, 10, 10), 9, 9, true},
        {rectangle(0, 0, 10, 10), 10, 5, false},
        // An ellipse is hit anywhere in its box, its corners too.
        {ellipse(0, 0, 10, 10), 0, 0, true},
        {ellipse(0, 0, 10, 10), 9, 0, true},
        {ellipse(0, 0, 10, 10), -1, 0, false},
        // One dot wide: nothing drawn, still hit inside the box.
        {ellipse(5, 5, 1, 20), 5, 24, true},
        {ellipse(5, 5, 1, 20), 6, 10, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.object->isPointOnObject(c.x, c.y), c.hit)
            << c.object->getObjectIdentifier().toStdString() << " at " << c.x << "," << c.y;
}

TEST_F(Shapes, LineEdits)
{
    struct Case {
        const char *edit;
        std::function<void(clsLine &)> apply;
        int32_t x1, y1, x2, y2; // after, starting from (100, 10) - (20, 10) or (10, 20) - (40, 60)
    };
    // From (100, 10) - (20, 10), modify adds its four values to x1, y1, x2 and y2, and reshape
    // puts the first end at the point given and the second at that point plus width and height.
    // resize sets whichever end lies right of or level with the other to that other end plus (dx,
    // dy): resize(50, 0) gives x1 = 20 + 50 = 70, and once x1 is left of x2 the second end moves
    // instead.
    const Case cases[] = {
        {"move", [](clsLine &l) { l.moveObject(-5, 7); }, 95, 17, 15, 17},
        {"modify", [](clsLine &l) { l.modifyObject(1, 2, 3, 4); }, 101, 12, 23, 14},
        {"reshape", [](clsLine &l) { l.reshapeObject(3, 4, 50, 60); }, 3, 4, 53, 64},
        {"resize, first end right of the second", [](clsLine &l) { l.resizeObject(50, 0); }, 70, 10, 20, 10},
        {"resize, equal x", [](clsLine &l) { l.setX2(100), l.resizeObject(5, 6); }, 105, 16, 100, 10},
        {"resize, first end left", [](clsLine &l) { l.setX2(200), l.resizeObject(-30, 40); }, 100, 10, 70,
         50},
    };
    for (const Case &c : cases) {
        clsLine l;
        l.setX1(100), l.setY1(10), l.setX2(20), l.setY2(10);
        c.apply(l);
        EXPECT_EQ((std::array{l.getX1(), l.getY1(), l.getX2(), l.getY2()}),
                  (std::array{c.x1, c.y1, c.x2, c.y2}))
            << c.edit;
    }
}

TEST_F(Shapes, BoxEditsFlipWhenAnEdgeCrossesTheOther)
{
    struct Case {
        int32_t dxmin, dymin, dxmax, dymax;
        clsBoundingBox result; // from (0, 0, 10, 10)
    };
    // modifyObject adds to the inclusive edges and swaps them once one passes the other: the right
    // edge starts at 9, so moving the left by 15 stores left 9 and width 15 - 9 + 1 = 7.
    const Case cases[] = {
        {15, 0, 0, 0, clsBoundingBox(9, 0, 7, 10)},   // left edge past the right: left 9, right 15
        {0, 0, -12, 0, clsBoundingBox(-3, 0, 4, 10)}, // right edge past the left
        {0, 11, 0, 0, clsBoundingBox(0, 9, 10, 3)},
        {0, 0, 0, -20, clsBoundingBox(0, -11, 10, 12)},
        {-2, -3, 4, 5, clsBoundingBox(-2, -3, 16, 18)},
        {9, 0, 0, 0, clsBoundingBox(9, 0, 1, 10)},  // edges meet: one dot wide
        {5, 5, -5, -5, clsBoundingBox(4, 4, 2, 2)}, // both cross: 5..4 becomes 4..5
    };
    for (const Case &c : cases) {
        for (const auto &o : {rectangle(0, 0, 10, 10), ellipse(0, 0, 10, 10)}) {
            o->modifyObject(c.dxmin, c.dymin, c.dxmax, c.dymax);
            EXPECT_EQ(*o->getBoundingBox(), c.result)
                << c.dxmin << " " << c.dymin << " " << c.dxmax << " " << c.dymax;
        }
    }
    // moveObject shifts the box, resizeObject replaces width and height keeping the corner, and
    // reshapeObject replaces all four values.
    const auto o = rectangle(10, 20, 30, 40);
    o->moveObject(-15, 5);
    EXPECT_EQ(*o->getBoundingBox(), clsBoundingBox(-5, 25, 30, 40));
    o->resizeObject(7, 8);
    EXPECT_EQ(*o->getBoundingBox(), clsBoundingBox(-5, 25, 7, 8));
    o->reshapeObject(1, 2, 3, 4);
    EXPECT_EQ(*o->getBoundingBox(), clsBoundingBox(1, 2, 3, 4));
}

// A line writes x1|x2|y1|y2, so line(10, 20, -5, 7) gives 10|-5|20|7, while a box writes
// height|width|left|top, so (5, 6, 30, 40) gives 40|30|5|6.
TEST_F(Shapes, RecordsHoldTheCoordinatesInTheirOwnOrder)
{
    const auto l = line(10, 20, -5, 7);
    EXPECT_TRUE(
        l->getObjectData()->writeObject().startsWith("<#COORDI#>10|-5|20|7<##COORDI##>\r\n<#LStyle#>"));
    const auto r = rectangle(5, 6, 30, 40);
    EXPECT_TRUE(
        r->getObjectData()->writeObject().startsWith("<#COORDI#>40|30|5|6<##COORDI##>\r\n<#LStyle#>"));
    // The rest: the pen, then (for boxes) the fill.
    EXPECT_EQ(l->getObjectData()->writeObject(),
              "<#COORDI#>10|-5|20|7<##COORDI##>\r\n" + lineOf(*l).getLineProperties().writeObject());
    EXPECT_EQ(r->getObjectData()->writeObject(),
              "<#COORDI#>40|30|5|6<##COORDI##>\r\n" + shapeOf(*r).getShapeProperties().writeObject());
}

// Lines, rectangles and ellipses with non-default pens and fills each keep type, bytes and box
// through a clsObject write and read, with no message shown.
TEST_F(Shapes, EveryRecordReadsBackUnchanged)
{
    auto l = line(10, 20, -5, 7);
    lineOf(*l).getLineProperties().setLineStyle(3);
    lineOf(*l).getLineProperties().setLineColor(vlm::rgb(10, 20, 30));
    lineOf(*l).getLineProperties().setLineWidth(6);
    auto r = rectangle(5, 6, 30, 40);
    shapeOf(*r).getShapeProperties().setFillStyle(4);
    shapeOf(*r).getShapeProperties().setFillColor(vlm::rgb(1, 2, 3));
    shapeOf(*r).getShapeProperties().getLineProperties().setLineStyle(5);
    auto e = ellipse(-100, -200, 1, 2);
    shapeOf(*e).getShapeProperties().setFillStyle(1);
    shapeOf(*e).getShapeProperties().getLineProperties().setLineWidth(9);

    for (const auto &o : {l, r, e}) {
        const QByteArray record = o->writeObject();
        clsObject back;
        back.readObject("\r\n" + record);
        EXPECT_EQ(back.getObjectType(), o->getObjectType());
        EXPECT_EQ(back.writeObject(), record) << record.constData();
        EXPECT_EQ(*back.getBoundingBox(), *o->getBoundingBox());
    }
    EXPECT_TRUE(messages().shown().empty());
}

// Coordinates are read by position in the written orders, each taking its leading number with
// halves to even, so 2.5 gives 2, 3.5 gives 4, and both -0.5 and x give 0. A missing position or
// an empty field leaves the old value, an overflowing one keeps only its own old value, extra
// values are ignored and the tag matches in any case.
TEST_F(Shapes, DamagedCoordinatesLeaveTheirValues)
{
    struct Case {
        QByteArray field;
        std::array<int32_t, 4> line; // x1, x2, y1, y2 from 1, 2, 3, 4
        clsBoundingBox box;          // from (30, 40, 10, 20): height, width, left, top
    };
    const Case cases[] = {
        {"", {1, 2, 3, 4}, clsBoundingBox(30, 40, 10, 20)},
        {"<#COORDI#><##COORDI##>", {1, 2, 3, 4}, clsBoundingBox(30, 40, 10, 20)},
        {"<#COORDI#>7|8<##COORDI##>", {7, 8, 3, 4}, clsBoundingBox(30, 40, 8, 7)},
        {"<#COORDI#> 7 | 8 |9|10<##COORDI##>", {7, 8, 9, 10}, clsBoundingBox(9, 10, 8, 7)},
        {"<#COORDI#>2.5|3.5|x|-0.5<##COORDI##>", {2, 4, 0, 0}, clsBoundingBox(0, 0, 4, 2)},
        {"<#COORDI#>99999999999|8|9|10<##COORDI##>", {1, 8, 9, 10}, clsBoundingBox(9, 10, 8, 20)},
        {"<#coordi#>1|2|3|4|5<##COORDI##>", {1, 2, 3, 4}, clsBoundingBox(3, 4, 2, 1)},
    };
    for (const Case &c : cases) {
        clsLine l;
        l.setX1(1), l.setX2(2), l.setY1(3), l.setY2(4);
        l.readObject(c.field);
        EXPECT_EQ((std::array{l.getX1(), l.getX2(), l.getY1(), l.getY2()}), c.line) << c.field.constData();
        clsRectangle r;
        r.reshapeObject(30, 40, 10, 20);
        r.readObject(c.field);
        EXPECT_EQ(r.getBoundingBox(), c.box) << c.field.constData();
    }
}

// Reading replaces pen and fill even when their fields are missing, so fill 5, colour 99 and width
// 7 give way to zero, zero and the minimum width of one.
TEST_F(Shapes, AMissingPenOrFillFieldReadsZeroNotTheDefault)
{
    clsRectangle r;
    r.getShapeProperties().setFillStyle(5);
    r.getShapeProperties().setFillColor(99);
    r.getShapeProperties().getLineProperties().setLineWidth(7);
    r.readObject("<#COORDI#>1|2|3|4<##COORDI##>\r\n");
    EXPECT_EQ(r.getShapeProperties().getFillStyle(), 0);
    EXPECT_EQ(r.getShapeProperties().getFillColor(), 0u);
    EXPECT_EQ(r.getShapeProperties().getLineProperties().getLineWidth(), 1);
    EXPECT_EQ(r.getShapeProperties().getLineProperties().getLineStyle(), 0);
}

// In the older layout the OBJTYPE value has no closing tag and names shape or Line in any case.
// For a shape, Sstyle picks the class, 2 giving an ellipse and 0 a rectangle, and the coordinates
// keep the usual orders.
TEST_F(Shapes, OlderRecordsNameTheirShapeByType)
{
    struct Case {
        QByteArray record;
        int32_t type;
        clsBoundingBox box;
    };
    const Case cases[] = {
        {"\r\n<#OBJTYPE#>shape\r\n<#Sstyle#>2<##Sstyle##>\r\n<#COORDI#>40|30|5|6<##COORDI##>\r\n"
         "<#FillStyle#>3<##FillStyle##>\r\n",
         ObjectType::Ellipse, clsBoundingBox(5, 6, 30, 40)},
        {"\r\n<#OBJTYPE#>SHAPE\r\n<#sstyle#>0<##SSTYLE##>\r\n<#coordi#>4|3|2|1<##coordi##>\r\n",
         ObjectType::Rectangle, clsBoundingBox(2, 1, 3, 4)},
        {"\r\n<#OBJTYPE#>Line\r\n<#COORDI#>1|9|2|5<##COORDI##>\r\n", ObjectType::Line,
         clsBoundingBox(1, 2, 9, 4)},
    };
    for (const Case &c : cases) {
        clsObject o;
        o.readObject(c.record);
        EXPECT_EQ(o.getObjectType(), c.type) << c.record.constData();
        EXPECT_EQ(*o.getBoundingBox(), c.box) << c.record.constData();
    }
}

// clsObject::assignObject copies the wrapped shape with its properties and box, so later edits to
// the source leave the copy as it was.
TEST_F(Shapes, CopiesAreDeepAndOfTheSameClassOnly)
{
    const auto source = rectangle(1, 2, 3, 4);
    shapeOf(*source).getShapeProperties().setFillColor(vlm::rgb(5, 5, 5));
    clsObject copy;
    copy.assignObject(*source);
    shapeOf(*source).getShapeProperties().setFillColor(0);
    shapeOf(*source).getShapeProperties().getLineProperties().setLineWidth(9);
    source->moveObject(10, 10);
    EXPECT_EQ(shapeOf(copy).getShapeProperties().getFillColor(), vlm::rgb(5, 5, 5));
    EXPECT_NE(shapeOf(copy).getShapeProperties().getLineProperties().getLineWidth(), 9);
    EXPECT_EQ(*copy.getBoundingBox(), clsBoundingBox(1, 2, 3, 4));

    clsRectangle rectangleData;
    clsEllipse ellipseData;
    clsLine lineData;
    const struct {
        vlm::DrawingObject *to;
        const vlm::DrawingObject *from;
    } mismatches[] = {{&rectangleData, &ellipseData},
                      {&ellipseData, &rectangleData},
                      {&lineData, &rectangleData},
                      {&rectangleData, &lineData}};
    // Assigning between two different shape classes, in either direction tried here, throws
    // vlm::Error with TypeMismatch instead of copying.
    for (const auto &m : mismatches) {
        try {
            m.to->assignObject(*m.from);
            ADD_FAILURE() << "copied " << m.from->getObjectIdentifier().toStdString() << " into "
                          << m.to->getObjectIdentifier().toStdString();
        } catch (const vlm::Error &e) {
            EXPECT_EQ(e.number(), vlm::ErrorNumber::TypeMismatch);
        }
    }
}

// setLineProperties and setShapeProperties copy from the object given, which stays the caller's;
// the getters return the owned copy, and a null pointer resets it to a default-built one.
TEST_F(Shapes, PropertiesAreOwnedAndCopiedIn)
{
    clsLine l;
    clsLineProperties pen;
    pen.setLineWidth(7);
    l.setLineProperties(&pen);
    pen.setLineWidth(2);
    EXPECT_EQ(l.getLineProperties().getLineWidth(), 7);
    l.getLineProperties().setLineWidth(3); // the owned pen itself
    EXPECT_EQ(l.getLineProperties().getLineWidth(), 3);
    l.setLineProperties(nullptr);
    EXPECT_EQ(l.getLineProperties().getLineWidth(), clsLineProperties().getLineWidth());

    clsEllipse e;
    clsShapeProperties fill;
    fill.setFillStyle(6);
    e.setShapeProperties(&fill);
    fill.setFillStyle(2);
    EXPECT_EQ(e.getShapeProperties().getFillStyle(), 6);
    e.getShapeProperties().setFillStyle(4);
    EXPECT_EQ(e.getShapeProperties().getFillStyle(), 4);
    e.setShapeProperties(nullptr);
    EXPECT_EQ(e.getShapeProperties().getFillStyle(), clsShapeProperties().getFillStyle());
}

// Handles are centred on the zoomed anchors. Method 0 leaves coordinates alone, method 2
// multiplies by the ratio so that (10, 20) at 3 becomes (30, 60), and method 1 divides, with 21 /
// 2 giving 10. Box anchors run clockwise from the top-left through the edge midpoints on the
// inclusive edges: (0, 0, 11, 21) ends at x 10 and y 20, with midpoints 5 and 10.
TEST_F(Shapes, HandlesSitOnTheZoomedAnchors)
{
    struct Case {
        std::shared_ptr<clsObject> object;
        int32_t method, ratio;
        std::vector<QPoint> centres;
        Qt::CursorShape firstCursor;
    };
    const Case cases[] = {
        {line(10, 20, 40, 60), 0, 1, {{10, 20}, {40, 60}}, Qt::SizeAllCursor},
        {line(10, 20, 40, 60), 2, 3, {{30, 60}, {120, 180}}, Qt::SizeAllCursor},
        {line(10, 21, 40, 61), 1, 2, {{5, 10}, {20, 30}}, Qt::SizeAllCursor},
        {rectangle(0, 0, 11, 21),
         0,
         1,
         {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {10, 20}, {5, 20}, {0, 20}, {0, 10}},
         Qt::SizeFDiagCursor},
        {ellipse(10, 10, 11, 11),
         2,
         2,
         {{20, 20}, {30, 20}, {40, 20}, {40, 30}, {40, 40}, {30, 40}, {20, 40}, {20, 30}},
         Qt::SizeFDiagCursor},
    };
    for (const Case &c : cases) {
        FakeSelectorHost host;
        EXPECT_FALSE(c.object->showSelectors(true, vlm::Zoom{ScaleMethod(c.method), c.ratio})); // none loaded
        ASSERT_TRUE(c.object->loadSelectors(host, false, true));
        ASSERT_TRUE(c.object->showSelectors(true, vlm::Zoom{ScaleMethod(c.method), c.ratio}));
        ASSERT_EQ(host.made.size(), c.centres.size());
        for (size_t i = 0; i < c.centres.size(); ++i) {
            EXPECT_EQ(host.made[i]->pos, c.centres[i] - QPoint(2, 2)) << i; // 5 x 5 handles
            EXPECT_TRUE(host.made[i]->visible);
        }
        EXPECT_EQ(host.made[0]->cursor, c.firstCursor);
        ASSERT_TRUE(c.object->showSelectors(false, vlm::Zoom{ScaleMethod(c.method), c.ratio}));
        EXPECT_FALSE(host.made[0]->visible);
        // A second unload also reports success and leaves no live handle.
        EXPECT_TRUE(c.object->unloadSelectors());
        EXPECT_TRUE(c.object->unloadSelectors());
        EXPECT_EQ(host.live(), 0);
    }
}

// A second load first unloads the two handles made before, last first, then makes two more: four
// made, two live. With the last flag false, the new handle checked takes the arrow cursor.
TEST_F(Shapes, LoadingHandlesAgainReplacesThem)
{
    FakeSelectorHost host;
    const auto o = line(0, 0, 5, 5);
    ASSERT_TRUE(o->loadSelectors(host, true, false));
    ASSERT_TRUE(o->loadSelectors(host, true, false));
    EXPECT_EQ(host.made.size(), 4u);
    EXPECT_EQ(host.live(), 2);
    EXPECT_EQ(host.made[2]->cursor, Qt::ArrowCursor);
    EXPECT_EQ(host.unloadOrder, (std::vector<int>{2, 1})); // last first
}

// Line ghosts offset the first end by (a, b) and the second by (c, d), then zoom each point;
// reducing truncates, so -10 / 4 gives -2 and 30 / 4 gives 7. Box ghosts offset the inclusive
// edges without swapping them and then zoom the box: the ellipse becomes x 9, width 12, then x 27,
// width 36, far edge 27 + 36 - 1 = 62.
TEST_F(Shapes, GhostOutlines)
{
    using Outline = GhostOverlay::Outline;
    struct Case {
        std::shared_ptr<clsObject> object;
        int32_t a, b, c, d, method, ratio;
        Outline outline;
    };
    const Case cases[] = {
        {line(10, 20, 30, 40), 1, 2, 3, 4, 0, 1, {GhostOverlay::Shape::Line, QPolygon({{11, 22}, {33, 44}})}},
        {line(10, 20, 30, 40), 0, 0, 5, 5, 2, 2, {GhostOverlay::Shape::Line, QPolygon({{20, 40}, {70, 90}})}},
        {line(-10, 20, 30, 41), 0, 0, 0, 0, 1, 4, {GhostOverlay::Shape::Line, QPolygon({{-2, 5}, {7, 10}})}},
        {rectangle(0, 0, 10, 10),
         15,
         0,
         0,
         0,
         0,
         1,
         {GhostOverlay::Shape::Rectangle, QPolygon({{15, 0}, {9, 9}})}}, // no flipping
        {ellipse(10, 10, 10, 10),
         -1,
         -1,
         1,
         1,
         2,
         3,
         {GhostOverlay::Shape::Ellipse, QPolygon({{27, 27}, {62, 62}})}},
    };
    for (const Case &c : cases) {
        GhostOverlay overlay;
        c.object->showGhostImage(overlay, c.a, c.b, c.c, c.d, vlm::Zoom{ScaleMethod(c.method), c.ratio});
        ASSERT_EQ(overlay.outlines().size(), 1u) << c.object->getObjectIdentifier().toStdString();
        EXPECT_EQ(overlay.outlines()[0], c.outline) << c.object->getObjectIdentifier().toStdString();
        // Drawing the same ghost again removes it, leaving the overlay empty.
        c.object->showGhostImage(overlay, c.a, c.b, c.c, c.d, vlm::Zoom{ScaleMethod(c.method), c.ratio});
        EXPECT_TRUE(overlay.isEmpty());
    }
}

// A reducing zoom with ratio 0 draws no ghost and shows one message naming showGhostImage, for a
// line and a box alike.
TEST_F(Shapes, AGhostThatCannotBeZoomedIsReported)
{
    for (const auto &o : {line(0, 0, 5, 5), rectangle(0, 0, 5, 5)}) {
        messages().clear();
        GhostOverlay overlay;
        o->showGhostImage(overlay, 0, 0, 0, 0, vlm::Zoom{ScaleMethod::Reduce, 0});
        EXPECT_TRUE(overlay.isEmpty());
        ASSERT_EQ(messages().shown().size(), 1u);
        EXPECT_TRUE(messages().shown()[0].text.startsWith("Error in : showGhostImage\r\n"));
    }
}
