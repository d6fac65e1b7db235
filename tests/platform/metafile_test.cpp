/*
 * Tests the placeable metafile player. Metafiles are built record by record with WmfWriter, played
 * through playMetafile into an image of a given size and background, and the place each colour
 * landed is measured with coverage(). The cases cover coordinate mapping, pens, brushes, shapes,
 * text, bitmaps, object tables, saved states and clipping. They also cover header reading and
 * natural size, the refusal of damaged or cut files with the right failure kind, and playing time
 * that grows with the record count up to a work limit. Most drawings use unitMetafile(), where one
 * unit is one pixel, so the expected pixels can be read straight from the record coordinates.
 */
#include "platform/metafile.h"

#include "tests/platform/wmfwriter.h"
#include "tests/support/growth.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using vlm::MetafileFailure;
using vlm::playMetafile;
using vlm::test::WmfWriter;

namespace {

// Pen and brush style numbers handed to WmfWriter. The tests use only these values.
constexpr int PenSolid = 0, PenNull = 5;
constexpr int BrushSolid = 0, BrushNull = 1, BrushHatched = 2;
// The colours carry full alpha, matching what QImage::pixel() reports for the RGB32 images the
// player makes.
constexpr QRgb White = 0xFFFFFFFF, Black = 0xFF000000, Red = 0xFFFF0000, Green = 0xFF00FF00,
               Blue = 0xFF0000FF, Yellow = 0xFFFFFF00;

// The smallest rectangle holding every pixel of one colour, and how many such pixels there are. A
// colour that is absent leaves bounds as a null QRect and count as 0.
struct Coverage {
    QRect bounds;
    int count = 0;
};

// Scans every pixel and unites a 1 by 1 rectangle for each match. With a 100 by 100 filled square,
// bounds comes out as that square and count as 10000.
Coverage coverage(const QImage &image, QRgb color)
{
    Coverage c;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == color) {
                c.bounds |= QRect(x, y, 1, 1);
                ++c.count;
            }
    return c;
}

// A refused metafile fails the calling test through the EXPECT, and yields a null image, so the
// checks that follow fail rather than crash.
QImage played(const QByteArray &bytes, QSize size)
{
    MetafileFailure why = MetafileFailure::None;
    const std::optional<QImage> image = playMetafile(bytes, size, vlm::White, &why);
    EXPECT_TRUE(image.has_value()) << "refused: " << int(why);
    return image.value_or(QImage());
}

// A 100 x 100 unit metafile played at 100 x 100 pixels: one unit, one pixel.
WmfWriter unitMetafile()
{
    // The last argument is the units per inch, as the natural-size cases show.
    return WmfWriter(0, 0, 100, 100, 100);
}

// Red fill, no outline.
void redFill(WmfWriter &w)
{
    // The pen goes into object place 0 and the brush into place 1. Each is selected, so shapes
    // drawn after this are filled red with no outline.
    w.pen(PenNull, 0, Qt::black).select(0).brush(BrushSolid, Qt::red).select(1);
}

} // namespace

// Every case draws the rectangle (200, 300)–(600, 700) on a 1000-unit box. At 100 by 100 pixels,
// one unit is a tenth of a pixel, so by default the red area is (20, 30), 40 by 40.
TEST(Metafile, FilledRectangleLandsWhereTheMappingPutsIt)
{
    struct Case {
        const char *name;
        QRect header; // left, top, right, bottom as x, y, right(), bottom() of a QRect-like box
        std::function<void(WmfWriter &)> setup;
        QSize size;
        QRect expected;
    };
    // The expected rectangles follow from the mapping. At 50 by 200 pixels, x scales by 0.05,
    // giving 10 to 30, and y by 0.2, giving 60 to 140. A box from −300 adds 300 units, so x 200
    // becomes pixel 50. With the y axis flipped about 1000, y 300 maps to 700 and 700 to 300,
    // which covers the same rows. A window origin at 100 shifts the rectangle 10 pixels up and
    // left. Halving the window extent doubles the scale: 200 becomes 40, and 600 becomes 120,
    // clipped at 100.
    const Case cases[] = {
        {"bounding box scaled",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &) {},
         {100, 100},
         QRect(20, 30, 40, 40)},
        {"unequal scales",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &) {},
         {50, 200},
         QRect(10, 60, 20, 80)},
        {"bounding box off the origin",
         QRect(QPoint(-300, -200), QPoint(700, 800)),
         [](WmfWriter &) {},
         {100, 100},
         QRect(50, 50, 40, 40)},
        {"window with the y axis up",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &w) { w.setWindowOrg(0, 1000).setWindowExt(1000, -1000); },
         {100, 100},
         QRect(20, 30, 40, 40)},
        {"window origin moved",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &w) { w.setWindowOrg(100, 100); },
         {100, 100},
         QRect(10, 20, 40, 40)},
        {"viewport origin moved",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &w) { w.setViewportOrg(5, 7); },
         {100, 100},
         QRect(25, 37, 40, 40)},
        {"window extent halved",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &w) { w.setWindowExt(500, 500); },
         {100, 100},
         QRect(40, 60, 60, 40)},
        {"window origin offset",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &w) {
             // The extra record moves the origin by another 50, 50. The result matches "window
             // origin moved" to 100, 100.
             w.setWindowOrg(50, 50).raw(0x020F, {50, 50});
         },
         {100, 100},
         QRect(10, 20, 40, 40)},
        {"window extent scaled",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &w) {
             // Per its case name, this record scales the window extent. The expected area equals
             // the one for a halved extent.
             w.raw(0x0410, {2, 1, 2, 1});
         },
         {100, 100},
         QRect(40, 60, 60, 40)},
        {"viewport extent doubled",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &w) { w.setViewportExt(200, 200); },
         {100, 100},
         QRect(40, 60, 60, 40)},
        {"records that change nothing drawn",
         QRect(QPoint(0, 0), QPoint(1000, 1000)),
         [](WmfWriter &w) {
             // None of these records may move or recolour the rectangle, so the expected area
             // stays at the default.
             w.raw(0x0103, {8}).raw(0x0104, {13}).raw(0x0107, {3}).raw(0x0626, {15, 4, 0x4241, 0x4443});
             w.raw(0x0234, {0}).raw(0x0035, {}).raw(0x0231, {0, 0});
         },
         {100, 100},
         QRect(20, 30, 40, 40)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QRect &h = c.header;
        // The writer takes left, top, right and bottom, which is why the QRect is built from two
        // corner points rather than from a size.
        WmfWriter w(h.left(), h.top(), h.right(), h.bottom(), 1000);
        c.setup(w);
        redFill(w);
        w.rectangle(200, 300, 600, 700);
        const QImage image = played(w.bytes(), c.size);
        const Coverage red = coverage(image, Red);
        EXPECT_EQ(red.bounds, c.expected);
        // An exact count, not just matching bounds, proves the area is solid red with no gaps or
        // blended edges.
        EXPECT_EQ(red.count, c.expected.width() * c.expected.height());
        // Every pixel that is not red must still be the white background.
        EXPECT_EQ(coverage(image, White).count, c.size.width() * c.size.height() - red.count);
    }
}

TEST(Metafile, ThinPenDrawsTheOutermostPixelsOfARectangle)
{
    WmfWriter w = unitMetafile();
    // With a null brush, only the one-pixel pen outline is drawn.
    w.pen(PenSolid, 1, Qt::black).select(0).brush(BrushNull, Qt::red).select(1).rectangle(10, 10, 50, 40);
    const QImage image = played(w.bytes(), {100, 100});
    const Coverage black = coverage(image, Black);
    // Right and bottom are exclusive: the outline covers columns 10 to 49 and rows 10 to 39.
    EXPECT_EQ(black.bounds, QRect(10, 10, 40, 30));
    // The ring of a 40 by 30 box has 2 × (40 + 30) − 4 = 136 pixels, since each corner is counted
    // once.
    EXPECT_EQ(black.count, 2 * (40 + 30) - 4);
    EXPECT_EQ(image.pixel(30, 25), White); // a null brush leaves the inside alone
}

TEST(Metafile, PolylineAndLinesLeaveOutTheirEndPoint)
{
    struct Case {
        const char *name;
        std::function<void(WmfWriter &)> draw;
    };
    const Case cases[] = {
        {"polyline",
         [](WmfWriter &w) {
             // Both drawings trace the same two segments, so they must give the same pixels.
             w.polyline({{10, 10}, {90, 10}, {90, 90}});
         }},
        {"move and lines", [](WmfWriter &w) { w.moveTo(10, 10).lineTo(90, 10).lineTo(90, 90); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WmfWriter w = unitMetafile();
        w.pen(PenSolid, 0, Qt::black).select(0);
        c.draw(w);
        const QImage image = played(w.bytes(), {100, 100});
        for (int x = 10; x < 90; ++x)
            EXPECT_EQ(image.pixel(x, 10), Black) << x;
        for (int y = 10; y < 90; ++y)
            EXPECT_EQ(image.pixel(90, y), Black) << y;
        // The top edge covers x 10 to 89, 80 pixels, and the right edge covers y 10 to 89, another
        // 80. Together that makes 160, and the final point (90, 90) is not drawn.
        EXPECT_EQ(coverage(image, Black).count, 160);
        EXPECT_EQ(image.pixel(90, 90), White);
    }
}

TEST(Metafile, WidePenCoversItsWidth)
{
    // Ten units of pen at two pixels a unit: 20 pixels across.
    WmfWriter w(0, 0, 100, 100, 100);
    // A line at y 50 lands on row 100 at two pixels a unit. Half of 20 pixels on each side covers
    // rows 90 to 110, so row 80 stays white.
    w.pen(PenSolid, 10, Qt::blue).select(0).moveTo(10, 50).lineTo(90, 50);
    const QImage image = played(w.bytes(), {200, 200});
    const Coverage blue = coverage(image, Blue);
    EXPECT_NEAR(blue.bounds.height(), 20, 1);
    EXPECT_EQ(image.pixel(100, 100), Blue);
    EXPECT_EQ(image.pixel(100, 80), White);

    // A pen wider than a painter takes is drawn at the widest it takes,
    // never as a hairline.
    WmfWriter wide(0, 0, 100, 100, 100);
    // 30000 units is far wider than the painter accepts. Pixels 5 and 195 still being blue show a
    // wide clamped pen and not a hairline.
    wide.pen(PenSolid, 30000, Qt::blue).select(0).moveTo(10, 50).lineTo(90, 50);
    const QImage covered = played(wide.bytes(), {200, 200});
    EXPECT_EQ(covered.pixel(100, 5), Blue);
    EXPECT_EQ(covered.pixel(100, 195), Blue);
}

TEST(Metafile, PolyPolygonFillsByTheFillMode)
{
    struct Case {
        int mode;
        QRgb hole;
    };
    // Both squares run in the same direction. Under mode 1 the inner square is a hole left white,
    // and under mode 2 it is filled red.
    for (const Case c : {Case{1, White}, Case{2, Red}}) {
        SCOPED_TRACE(c.mode);
        WmfWriter w = unitMetafile();
        redFill(w);
        w.setPolyFillMode(c.mode).polyPolygon(
            {{{10, 10}, {90, 10}, {90, 90}, {10, 90}}, {{30, 30}, {70, 30}, {70, 70}, {30, 70}}});
        const QImage image = played(w.bytes(), {100, 100});
        EXPECT_EQ(image.pixel(20, 20), Red);
        EXPECT_EQ(image.pixel(50, 50), c.hole);
        EXPECT_EQ(image.pixel(95, 95), White);
        // The outer square runs from 10 to 90, right exclusive, which gives the 80 by 80 bounds.
        EXPECT_EQ(coverage(image, Red).bounds, QRect(10, 10, 80, 80));
    }
}

TEST(Metafile, PolygonIsFilledAndOutlined)
{
    WmfWriter w = unitMetafile();
    w.pen(PenSolid, 0, Qt::black)
        .select(0)
        .brush(BrushSolid, Qt::red)
        .select(1)
        .polygon({{10, 90}, {50, 10}, {90, 90}});
    const QImage image = played(w.bytes(), {100, 100});
    // The probes are a point inside the triangle, a point outside it, and the apex, which lies on
    // the outline.
    EXPECT_EQ(image.pixel(50, 70), Red);
    EXPECT_EQ(image.pixel(20, 20), White);
    EXPECT_EQ(image.pixel(50, 10), Black);
    EXPECT_GT(coverage(image, Black).count, 150);
}

TEST(Metafile, EllipsesRoundRectanglesAndPies)
{
    struct Probe {
        QPoint at;
        QRgb color;
    };
    struct Case {
        const char *name;
        std::function<void(WmfWriter &)> draw;
        std::vector<Probe> probes;
    };
    // The ellipse's box is right-exclusive, so (89, 50) is filled and (90, 50) is not. (12, 12)
    // lies in the box's corner, outside the curve. A round rectangle with 40-unit corners leaves
    // (11, 11) and (88, 88) empty. The pie runs from the point (90, 50) to (50, 10), so only the
    // upper-right quarter holds red.
    const Case cases[] = {
        {"ellipse",
         [](WmfWriter &w) { w.ellipse(10, 10, 90, 90); },
         {{{50, 50}, Red},
          {{50, 10}, Red},
          {{10, 50}, Red},
          {{89, 50}, Red},
          {{90, 50}, White},
          {{12, 12}, White}}},
        {"round rectangle",
         [](WmfWriter &w) { w.roundRect(10, 10, 90, 90, 40, 40); },
         {{{50, 50}, Red}, {{50, 10}, Red}, {{10, 50}, Red}, {{11, 11}, White}, {{88, 88}, White}}},
        {"pie of the upper right quarter",
         [](WmfWriter &w) { w.pie(10, 10, 90, 90, 90, 50, 50, 10); },
         {{{70, 30}, Red}, {{60, 40}, Red}, {{30, 30}, White}, {{30, 70}, White}, {{70, 70}, White}}},
        {"chord of the upper right quarter",
         [](WmfWriter &w) {
             // These are the pie's parameters in reverse word order. Per its name, the chord fills
             // only beyond the straight line from (90, 50) to (50, 10): (75, 25) is red, while
             // (60, 40), which lies inside the triangle with the centre, stays white.
             w.raw(0x0830, {10, 50, 50, 90, 90, 90, 10, 10});
         },
         {{{75, 25}, Red}, {{60, 40}, White}, {{30, 30}, White}, {{70, 70}, White}}},
        {"single pixel",
         [](WmfWriter &w) {
             // The probes show x 7, y 5 set and its right neighbour left alone, so the coordinates
             // come last in the record, y before x.
             w.raw(0x041F, {0x00FF, 0, 5, 7});
         },
         {{{7, 5}, Red}, {{8, 5}, White}}},
        {"pattern copy with the brush",
         [](WmfWriter &w) {
             // The probes bound the brush-filled area to x 5 to 34 and y 10 to 29, a 30 by 20 area
             // at (5, 10). The later words run height, width, y and x.
             w.raw(0x061D, {0x0021, 0x00F0, 20, 30, 10, 5});
         },
         {{{5, 10}, Red}, {{34, 29}, Red}, {{35, 29}, White}, {{34, 30}, White}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WmfWriter w = unitMetafile();
        redFill(w);
        c.draw(w);
        const QImage image = played(w.bytes(), {100, 100});
        for (const Probe &p : c.probes)
            EXPECT_EQ(image.pixel(p.at), p.color) << p.at.x() << "," << p.at.y();
    }
}

TEST(Metafile, ArcDrawsOnlyItsQuarter)
{
    WmfWriter w = unitMetafile();
    // Same parameters as the chord. Only the curve is drawn, with no fill and no chord line.
    w.pen(PenSolid, 0, Qt::black).select(0).raw(0x0817, {10, 50, 50, 90, 90, 90, 10, 10});
    const QImage image = played(w.bytes(), {100, 100});
    const Coverage black = coverage(image, Black);
    EXPECT_GT(black.count, 50);
    // Every black pixel sits right of the centre column and above the centre row, which is the
    // upper-right quarter, while the inside at (70, 30) stays white.
    EXPECT_GE(black.bounds.left(), 49);
    EXPECT_LE(black.bounds.bottom(), 51);
    EXPECT_EQ(image.pixel(70, 30), White);
}

TEST(Metafile, DibPatternBrushTilesFromTheOrigin)
{
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, Red);
    tile.setPixel(1, 0, Green);
    tile.setPixel(0, 1, Blue);
    tile.setPixel(1, 1, Yellow);
    QByteArray params;
    vlm::test::put16(params, 6); // a pattern from a packed bitmap
    vlm::test::put16(params, 0);
    params.append(WmfWriter::dib24(tile));
    WmfWriter w = unitMetafile();
    // The pattern brush is the second object, so it takes place 1. With the pen at 0 and a null
    // pen style, only the brush pattern is drawn.
    w.pen(PenNull, 0, Qt::black).select(0).rawBytes(0x0142, params).select(1).rectangle(0, 0, 100, 100);
    const QImage image = played(w.bytes(), {100, 100});
    // Steps of 17 and 13 are odd, so the probes hit both columns and both rows of the 2 by 2 tile.
    for (int y = 0; y < 100; y += 17)
        for (int x = 0; x < 100; x += 13)
            EXPECT_EQ(image.pixel(x, y), tile.pixel(x % 2, y % 2)) << x << "," << y;
}

TEST(Metafile, HatchedBrushHonoursTheBackgroundMode)
{
    struct Case {
        int mode;
        bool gapsGreen;
    };
    // Mode 1 leaves the gaps between hatch lines as they were, which is white. Mode 2 fills them
    // with the background colour, green.
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.mode);
        WmfWriter w = unitMetafile();
        w.pen(PenNull, 0, Qt::black).select(0).brush(BrushHatched, Qt::blue, 0).select(1);
        w.setBkColor(Qt::green).setBkMode(c.mode).rectangle(0, 0, 100, 100);
        const QImage image = played(w.bytes(), {100, 100});
        const int blue = coverage(image, Blue).count;
        EXPECT_GT(blue, 0);
        EXPECT_EQ(blue % 100, 0); // whole rows: the hatch is horizontal
        for (int y = 0; y < 100; ++y)
            EXPECT_EQ(image.pixel(0, y) == Blue, image.pixel(99, y) == Blue) << y;
        EXPECT_EQ(coverage(image, Green).count, c.gapsGreen ? 10000 - blue : 0);
        EXPECT_EQ(coverage(image, White).count, c.gapsGreen ? 0 : 10000 - blue);
    }
}

TEST(Metafile, TextDrawsInItsColourAtItsAlignment)
{
    struct Case {
        const char *name;
        int align;
        QPoint at;
        std::function<bool(const QRect &)> placed;
    };
    // Alignment 0 places the text's top left at the point. Alignment 24 puts the baseline there,
    // alignment 2 the right edge, and alignment 6 the centre. Each lambda checks the red bounds
    // against that.
    const Case cases[] = {
        {"top left",
         0,
         {20, 20},
         [](const QRect &r) { return r.left() >= 20 && r.top() >= 20 && r.bottom() < 70; }},
        {"baseline", 24, {20, 60}, [](const QRect &r) { return r.bottom() < 61 && r.top() >= 15; }},
        {"right", 2, {180, 20}, [](const QRect &r) { return r.right() < 180 && r.left() > 80; }},
        {"centre", 6, {100, 20}, [](const QRect &r) { return r.left() < 100 && r.right() > 100; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WmfWriter w(0, 0, 200, 100, 100);
        w.font(-40, "DejaVu Sans").select(0).setTextColor(Qt::red).setBkMode(1).setTextAlign(c.align);
        w.textOut(c.at.x(), c.at.y(), "Hi");
        const QImage image = played(w.bytes(), {200, 100});
        const Coverage red = coverage(image, Red);
        EXPECT_GT(red.count, 50);
        EXPECT_TRUE(c.placed(red.bounds)) << red.bounds.x() << "," << red.bounds.y() << " "
                                          << red.bounds.width() << "x" << red.bounds.height();
        // Only the text colour and the background: no smoothed edges.
        EXPECT_EQ(red.count + coverage(image, White).count, 200 * 100);
    }
}

TEST(Metafile, FontHeightEscapementAndCurrentPosition)
{
    const auto redText = [](std::function<void(WmfWriter &)> draw) {
        WmfWriter w(0, 0, 200, 200, 100);
        w.setTextColor(Qt::red).setBkMode(1);
        draw(w);
        return coverage(played(w.bytes(), {200, 200}), Red);
    };
    // A negative height is the character height, a positive one the cell
    // height, which holds the character and its leading.
    const Coverage em =
        redText([](WmfWriter &w) { w.font(-60, "DejaVu Sans").select(0).textOut(10, 10, "H"); });
    const Coverage cell =
        redText([](WmfWriter &w) { w.font(60, "DejaVu Sans").select(0).textOut(10, 10, "H"); });
    // A negative height of 60 sets the letter itself, while a positive 60 includes the leading, so
    // the first H comes out taller.
    EXPECT_GT(em.bounds.height(), cell.bounds.height());

    // Turned a quarter to the left, the text runs upwards.
    const Coverage flat =
        redText([](WmfWriter &w) { w.font(-30, "DejaVu Sans").select(0).textOut(100, 150, "HHHH"); });
    const Coverage up = redText(
        [](WmfWriter &w) { w.font(-30, "DejaVu Sans", 400, 900).select(0).textOut(100, 150, "HHHH"); });
    EXPECT_GT(flat.bounds.width(), flat.bounds.height());
    EXPECT_GT(up.bounds.height(), up.bounds.width());
    // The text starts at y 150 and runs up, so it ends no lower than that.
    EXPECT_LT(up.bounds.bottom(), 152);

    // With the current position, the second text goes on where the first ended.
    WmfWriter w(0, 0, 200, 200, 100);
    // Alignment 1 makes textOut draw at the current position set by moveTo and move it along. The
    // 150, 150 given to textOut is ignored.
    w.font(-30, "DejaVu Sans").select(0).setBkMode(1).setTextAlign(1).moveTo(10, 10);
    w.setTextColor(Qt::red).textOut(150, 150, "HH").setTextColor(Qt::blue).textOut(150, 150, "HH");
    const QImage image = played(w.bytes(), {200, 200});
    const Coverage first = coverage(image, Red), second = coverage(image, Blue);
    // The first text starts at (10, 10), not at (150, 150), so it ends near the top.
    EXPECT_LT(first.bounds.bottom(), 60);
    EXPECT_GT(second.bounds.left(), first.bounds.right());
    // The blue text starts right after the red, within 10 pixels, on the same line.
    EXPECT_LT(second.bounds.left(), first.bounds.right() + 10);
    EXPECT_EQ(second.bounds.top(), first.bounds.top());
}

TEST(Metafile, OpaqueTextRectangleTakesTheBackgroundColour)
{
    WmfWriter w(0, 0, 200, 100, 100);
    w.font(-30, "DejaVu Sans").select(0).setTextColor(Qt::black).setBkColor(Qt::green);
    w.extTextOutOpaque(20, 20, "Ab", 10, 10, 110, 60);
    const QImage image = played(w.bytes(), {200, 100});
    const Coverage green = coverage(image, Green);
    const Coverage black = coverage(image, Black);
    // The opaque rectangle (10, 10)–(110, 60) is filled green as a 100 by 50 area, right and
    // bottom exclusive.
    EXPECT_EQ(green.bounds, QRect(10, 10, 100, 50));
    EXPECT_GT(black.count, 30);
    // Green and black together fill exactly the rectangle, so the text draws only inside it and
    // nothing outside changes.
    EXPECT_EQ(green.count + black.count, 100 * 50);
}

TEST(Metafile, StretchedBitmapsKeepTheirRowOrder)
{
    QImage quad(2, 2, QImage::Format_RGB32);
    quad.setPixel(0, 0, Red);
    quad.setPixel(1, 0, Green);
    quad.setPixel(0, 1, Blue);
    quad.setPixel(1, 1, Yellow);
    const QByteArray dib = WmfWriter::dib24(quad);
    struct Case {
        const char *name;
        std::function<void(WmfWriter &)> draw;
        bool mirrored;
    };
    const Case cases[] = {
        {"StretchDIB", [&](WmfWriter &w) { w.stretchDib(0, 0, 100, 100, dib, 2, 2); }, false},
        {"DIBStretchBlt", [&](WmfWriter &w) { w.dibStretchBlt(0, 0, 100, 100, dib, 2, 2); }, false},
        {"StretchDIB mirrored", [&](WmfWriter &w) { w.stretchDib(100, 0, -100, 100, dib, 2, 2); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WmfWriter w = unitMetafile();
        c.draw(w);
        const QImage image = played(w.bytes(), {100, 100});
        const QRgb left = c.mirrored ? Green : Red, right = c.mirrored ? Red : Green;
        EXPECT_EQ(coverage(image, left).bounds, QRect(0, 0, 50, 50));
        EXPECT_EQ(coverage(image, right).bounds, QRect(50, 0, 50, 50));
        EXPECT_EQ(coverage(image, c.mirrored ? Yellow : Blue).bounds, QRect(0, 50, 50, 50));
        EXPECT_EQ(coverage(image, c.mirrored ? Blue : Yellow).bounds, QRect(50, 50, 50, 50));
        for (QRgb color : {Red, Green, Blue, Yellow})
            EXPECT_EQ(coverage(image, color).count, 2500);
    }
}

TEST(Metafile, SourceRectanglesCountFromTheBitmapsOwnOrigin)
{
    // A bitmap stored bottom up: StretchDIB counts its source rows from the
    // bottom, DIBStretchBlt from the top.
    QImage quad(2, 2, QImage::Format_RGB32);
    quad.setPixel(0, 0, Red);
    quad.setPixel(1, 0, Green);
    quad.setPixel(0, 1, Blue);
    quad.setPixel(1, 1, Yellow);
    const QByteArray dib = WmfWriter::dib24(quad);
    struct Case {
        uint16_t function;
        QRgb color;
    };
    for (const Case c : {Case{0x0F43, Blue}, Case{0x0B41, Red}}) {
        QByteArray params;
        // This 32-bit value opens every record's parameters here, and the stretchDib call in the
        // mask test passes a different one in the same position.
        vlm::test::put32(params, 0x00CC0020u);
        // Only 0x0F43 carries this extra word before the rectangles.
        if (c.function == 0x0F43)
            vlm::test::put16(params, 0);
        for (int v : {1, 1, 0, 0, 100, 100, 0, 0}) // one source pixel at (0, 0) over the whole picture
            vlm::test::put16(params, uint16_t(v));
        params.append(dib);
        WmfWriter w = unitMetafile();
        w.rawBytes(c.function, params);
        // Blue is the quad's lower row, which is the first row stored bottom up, so 0x0F43 counts
        // source rows from the bottom and 0x0B41 from the top. Either way the chosen pixel fills
        // all 10000 pixels.
        EXPECT_EQ(coverage(played(w.bytes(), {100, 100}), c.color).count, 10000) << c.function;
    }
}

TEST(Metafile, BitmapAndOperationMasksWhatIsBelow)
{
    QImage mask(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, Black);
    mask.setPixel(1, 0, White);
    WmfWriter w = unitMetafile();
    redFill(w);
    // The 2 by 1 mask is stretched to two halves 50 pixels wide. Under the given raster value, the
    // black half blacks out the red below, and the white half leaves it red.
    w.rectangle(0, 0, 100, 100).stretchDib(0, 0, 100, 100, WmfWriter::dib24(mask), 2, 1, 0x008800C6u);
    const QImage image = played(w.bytes(), {100, 100});
    EXPECT_EQ(coverage(image, Black).bounds, QRect(0, 0, 50, 100));
    EXPECT_EQ(coverage(image, Red).bounds, QRect(50, 0, 50, 100));
}

TEST(Metafile, ObjectsStatesAndClipping)
{
    struct Case {
        const char *name;
        std::function<void(WmfWriter &)> draw;
        QRgb color;
        QRect bounds;
    };
    // A deleted place is reused before a new one is added: once brush 0 is deleted, the blue brush
    // takes place 0. restoreDc(-1) returns to the last saved state, while restoreDc(1) returns to
    // the first of two saved states. The palette record takes place 0, so the pen and brush land
    // at places 1 and 2. A restore also removes a clip set after the save.
    const Case cases[] = {
        {"restore brings back the saved brush",
         [](WmfWriter &w) {
             w.pen(PenNull, 0, Qt::black).select(0).brush(BrushSolid, Qt::red).brush(BrushSolid, Qt::blue);
             w.select(1).saveDc().select(2).restoreDc(-1).rectangle(0, 0, 100, 100);
         },
         Red, QRect(0, 0, 100, 100)},
        {"a new object takes the lowest free place",
         [](WmfWriter &w) {
             w.brush(BrushSolid, Qt::red).pen(PenNull, 0, Qt::black).select(1).deleteObject(0);
             w.brush(BrushSolid, Qt::blue).select(0).rectangle(0, 0, 100, 100);
         },
         Blue, QRect(0, 0, 100, 100)},
        {"clip rectangle",
         [](WmfWriter &w) {
             redFill(w);
             w.intersectClip(20, 20, 50, 50).rectangle(0, 0, 100, 100);
         },
         Red, QRect(20, 20, 30, 30)},
        {"restore to a numbered state",
         [](WmfWriter &w) {
             w.pen(PenNull, 0, Qt::black).select(0).brush(BrushSolid, Qt::red).brush(BrushSolid, Qt::blue);
             w.select(1).saveDc().select(2).saveDc().restoreDc(1).rectangle(0, 0, 100, 100);
         },
         Red, QRect(0, 0, 100, 100)},
        {"palettes and regions take a place in the table",
         [](WmfWriter &w) {
             w.raw(0x00F7, {0x0300, 1, 0x00FF, 0}).pen(PenNull, 0, Qt::black).brush(BrushSolid, Qt::red);
             w.select(1).select(2).rectangle(0, 0, 100, 100);
         },
         Red, QRect(0, 0, 100, 100)},
        {"restore lifts a clip",
         [](WmfWriter &w) {
             redFill(w);
             w.saveDc().intersectClip(20, 20, 50, 50).restoreDc(-1).rectangle(0, 0, 100, 100);
         },
         Red, QRect(0, 0, 100, 100)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WmfWriter w = unitMetafile();
        c.draw(w);
        const Coverage got = coverage(played(w.bytes(), {100, 100}), c.color);
        EXPECT_EQ(got.bounds, c.bounds);
        EXPECT_EQ(got.count, c.bounds.width() * c.bounds.height());
    }
}

TEST(Metafile, ExcludedClipRectangleStaysUntouched)
{
    WmfWriter w = unitMetafile();
    redFill(w);
    // The parameters come in reverse order, (20, 20)–(50, 50). That leaves a 30 by 30 hole, 900
    // pixels, out of the red fill.
    w.raw(0x0415, {50, 50, 20, 20}).rectangle(0, 0, 100, 100);
    const QImage image = played(w.bytes(), {100, 100});
    EXPECT_EQ(coverage(image, Red).count, 10000 - 900);
    EXPECT_EQ(coverage(image, White).bounds, QRect(20, 20, 30, 30));
}

TEST(Metafile, ExtremeScalesStayWithinThePicture)
{
    WmfWriter w = unitMetafile();
    // With a one-unit window, each unit becomes 100 pixels, so coordinates near ±32768 reach far
    // past the image. The drawing must still clip into it and leave no pixel white.
    w.setWindowExt(1, 1);
    redFill(w);
    w.rectangle(-32768, -32768, 32767, 32767);
    w.pen(PenSolid, 32767, Qt::blue).select(0).moveTo(-30000, 0).lineTo(30000, 0);
    const QImage image = played(w.bytes(), {64, 64});
    EXPECT_EQ(coverage(image, Red).count + coverage(image, Blue).count, 64 * 64);
}

TEST(Metafile, NaturalSizeAtNinetySixPixelsAnInch)
{
    struct Case {
        int left, top, right, bottom, inch;
        QSize size;
    };
    // Sizes are units over units per inch, times 96. 1440 by 720 at 1440 gives 96 by 48. 2440 by
    // 1220 at 2540 gives 92.2 by 46.1, which rounds down to 92 by 46. A 1-unit box still gives at
    // least 1 pixel, and swapped top and bottom give the same size.
    const Case cases[] = {
        {0, 0, 1440, 720, 1440, {96, 48}},
        {0, 720, 1440, 0, 1440, {96, 48}},
        {-500, -250, 500, 250, 1000, {96, 48}},
        {100, 100, 2540, 1320, 2540, {92, 46}},
        {0, 0, 1, 1, 1440, {1, 1}},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = WmfWriter(c.left, c.top, c.right, c.bottom, c.inch).bytes();
        EXPECT_EQ(vlm::metafileNaturalSize(bytes), std::optional<QSize>(c.size))
            << c.right << "x" << c.bottom;
        const std::optional<vlm::MetafileHeader> header = vlm::readMetafileHeader(bytes);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->right, c.right);
        EXPECT_EQ(header->unitsPerInch, c.inch);
    }
    // A zero-width box and zero units per inch each leave no natural size.
    EXPECT_FALSE(vlm::metafileNaturalSize(WmfWriter(0, 0, 0, 100, 1440).bytes()));
    EXPECT_FALSE(vlm::metafileNaturalSize(WmfWriter(0, 0, 100, 100, 0).bytes()));
}

TEST(Metafile, RecognisesPlaceableMetafiles)
{
    const QByteArray wmf = unitMetafile().bytes();
    EXPECT_TRUE(vlm::isPlaceableMetafile(wmf));
    // Dropping the first byte breaks the key, "BM" starts some other file type, and three bytes
    // are too short to hold the key.
    EXPECT_FALSE(vlm::isPlaceableMetafile(wmf.mid(1)));
    EXPECT_FALSE(vlm::isPlaceableMetafile("BM6\0\0\0"));
    EXPECT_FALSE(vlm::isPlaceableMetafile(wmf.left(3)));

    QTemporaryDir dir;
    const QString path = dir.filePath("art.wmf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wmf);
    file.close();
    EXPECT_TRUE(vlm::isPlaceableMetafileFile(path));
    EXPECT_FALSE(vlm::isPlaceableMetafileFile(dir.filePath("missing.wmf")));
}

namespace {

// A metafile with one record of each kind that the damage cases touch.
QByteArray sampleMetafile()
{
    WmfWriter w = unitMetafile();
    redFill(w);
    // The font takes place 2, after the pen and brush of redFill().
    w.font(-20, "DejaVu Sans").select(2).polygon({{10, 10}, {90, 10}, {50, 90}}).textOut(10, 10, "Ok");
    w.rectangle(5, 5, 20, 20);
    return w.bytes();
}

void setU16(QByteArray &b, int at, uint16_t v)
{
    qToLittleEndian(v, b.data() + at);
}
void setU32(QByteArray &b, int at, uint32_t v)
{
    qToLittleEndian(v, b.data() + at);
}

// The size field of the metafile header, in words, made to match the bytes.
void fitHeaderSize(QByteArray &b)
{
    // The standard header starts after the 22-byte placeable header. Its size field sits 6 bytes
    // in, counts 16-bit words, and covers everything from offset 22 on.
    setU32(b, 22 + 6, uint32_t((b.size() - 22) / 2));
}

// The standard header is 18 bytes long, so the first record starts at byte 40, and its first 4
// bytes hold that record's size.
constexpr int FirstRecord = 22 + 18;

} // namespace

TEST(Metafile, DamagedMetafilesAreRefused)
{
    struct Case {
        const char *name;
        std::function<QByteArray()> bytes;
        MetafileFailure why;
    };
    const auto withRecords = [](std::function<void(WmfWriter &)> add) {
        WmfWriter w = unitMetafile();
        add(w);
        return w.bytes();
    };
    // Fewer than 22 bytes, or a broken key, fail as NotPlaceable. Bad header fields fail as
    // BadHeader. Lengths past the end of the file fail as Truncated. Counts inside a record that
    // exceed what the record holds, or a record size of zero, fail as BadRecord. A record kind the
    // player does not draw, or a bitmap that cannot be read, fails as UnsupportedRecord.
    const Case cases[] = {
        {"wrong key",
         [] {
             QByteArray b = sampleMetafile();
             b[0] = 0;
             return b;
         },
         MetafileFailure::NotPlaceable},
        {"a few bytes", [] { return sampleMetafile().left(10); }, MetafileFailure::NotPlaceable},
        {"empty bounding box", [] { return WmfWriter(10, 0, 10, 100).bytes(); }, MetafileFailure::BadHeader},
        {"no units per inch", [] { return WmfWriter(0, 0, 100, 100, 0).bytes(); },
         MetafileFailure::BadHeader},
        {"header of another size",
         [] {
             QByteArray b = sampleMetafile();
             // Offset 24 is the second word of the standard header, which per the case name is the
             // header's own size.
             setU16(b, 24, 12);
             return b;
         },
         MetafileFailure::BadHeader},
        {"unknown version",
         [] {
             QByteArray b = sampleMetafile();
             setU16(b, 26, 0x0200);
             return b;
         },
         MetafileFailure::BadHeader},
        {"header claims more than the file",
         [] {
             QByteArray b = sampleMetafile();
             setU32(b, 28, 100000);
             return b;
         },
         MetafileFailure::Truncated},
        {"no end record",
         [] {
             QByteArray b = sampleMetafile();
             // Chopping 6 bytes cuts off the end record, and fitHeaderSize() makes the header
             // agree, so the missing end record is the only flaw.
             b.chop(6);
             fitHeaderSize(b);
             return b;
         },
         MetafileFailure::Truncated},
        {"record longer than the file",
         [] {
             QByteArray b = sampleMetafile();
             setU32(b, FirstRecord, 0x7FFFFFFF);
             return b;
         },
         MetafileFailure::Truncated},
        {"record of size zero",
         [] {
             QByteArray b = sampleMetafile();
             // A record size of zero would never move playback forward, so it is refused as a bad
             // record rather than looped over.
             setU32(b, FirstRecord, 0);
             return b;
         },
         MetafileFailure::BadRecord},
        {"polygon counting more points than it holds",
         [&] { return withRecords([](WmfWriter &w) {
                   w.raw(0x0324, {32767, 1, 2, 3, 4});
               }); },
         MetafileFailure::BadRecord},
        {"poly-polygon counting more points than it holds",
         [&] { return withRecords([](WmfWriter &w) {
                   // Two polygons are declared, each claiming 65535 points, yet the record holds
                   // only two point words.
                   w.raw(0x0538, {2, 65535, 65535, 1, 1});
               }); },
         MetafileFailure::BadRecord},
        {"poly-polygon counting more polygons than it holds",
         [&] { return withRecords([](WmfWriter &w) {
                   w.raw(0x0538, {65535, 3});
               }); },
         MetafileFailure::BadRecord},
        {"text longer than its record",
         [&] { return withRecords([](WmfWriter &w) {
                   w.raw(0x0521, {200, 0x4141, 5, 5});
               }); },
         MetafileFailure::BadRecord},
        {"text of negative length",
         [&] { return withRecords([](WmfWriter &w) {
                   w.raw(0x0521, {-2, 0x4141, 5, 5});
               }); },
         MetafileFailure::BadRecord},
        {"rectangle without its corners",
         [&] { return withRecords([](WmfWriter &w) {
                   w.raw(0x041B, {10, 10});
               }); },
         MetafileFailure::BadRecord},
        {"object number outside the table", [&] { return withRecords([](WmfWriter &w) { w.select(16); }); },
         MetafileFailure::BadRecord},
        {"palette counting more entries than it holds",
         [&] { return withRecords([](WmfWriter &w) {
                   w.raw(0x00F7, {0x0300, 65535, 0, 0});
               }); },
         MetafileFailure::BadRecord},
        {"font of the lowest height",
         [&] { return withRecords([](WmfWriter &w) { w.font(-32768, "Arial"); }); },
         MetafileFailure::BadRecord},
        {"more objects than the table holds",
         [] {
             // The sixth argument sets an object table of one place, so the second brush has
             // nowhere to go.
             WmfWriter w(0, 0, 100, 100, 100, 1);
             w.brush(BrushSolid, Qt::red).brush(BrushSolid, Qt::blue);
             return w.bytes();
         },
         MetafileFailure::BadRecord},
        {"unknown drawing record",
         [&] { return withRecords([](WmfWriter &w) {
                   w.raw(0x0419, {0, 0, 5, 5});
               }); },
         MetafileFailure::UnsupportedRecord},
        {"bitmap with a damaged header",
         [&] {
             return withRecords(
                 [](WmfWriter &w) { w.stretchDib(0, 0, 10, 10, QByteArray(40, '\x7F'), 2, 2); });
         },
         MetafileFailure::UnsupportedRecord},
        {"bitmap shorter than its rows",
         [&] {
             QImage p(20, 20, QImage::Format_RGB32);
             p.fill(Qt::red);
             // Twenty rows of 60 bytes each cannot fit in 200 bytes.
             const QByteArray dib = WmfWriter::dib24(p).left(200);
             return withRecords([&](WmfWriter &w) { w.stretchDib(0, 0, 10, 10, dib, 20, 20); });
         },
         MetafileFailure::UnsupportedRecord},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MetafileFailure why = MetafileFailure::None;
        EXPECT_FALSE(playMetafile(c.bytes(), {50, 50}, vlm::White, &why).has_value());
        EXPECT_EQ(why, c.why);
    }
}

TEST(Metafile, EveryCutOfAMetafileIsRefused)
{
    const QByteArray full = sampleMetafile();
    ASSERT_TRUE(playMetafile(full, {50, 50}));
    // The loop tries every proper prefix. Cuts under 22 bytes break the placeable header, and
    // every longer cut is truncated.
    for (int cut = 0; cut < full.size(); ++cut) {
        for (bool fitted : {false, true}) {
            QByteArray b = full.left(cut);
            // Refitting the header size makes a cut file agree with itself, so the missing
            // records, and not the size field, must be what causes the refusal.
            if (fitted && cut >= FirstRecord)
                fitHeaderSize(b);
            MetafileFailure why = MetafileFailure::None;
            EXPECT_FALSE(playMetafile(b, {50, 50}, vlm::White, &why).has_value()) << cut;
            EXPECT_EQ(why, cut < 22 ? MetafileFailure::NotPlaceable : MetafileFailure::Truncated) << cut;
        }
    }
}

TEST(Metafile, RefusesPictureSizesItCannotMake)
{
    // Zero and negative sides are refused, and so are a side of 40000 and an area of 30000 ×
    // 30000.
    for (QSize size : {QSize(0, 10), QSize(10, -1), QSize(40000, 10), QSize(30000, 30000)}) {
        MetafileFailure why = MetafileFailure::None;
        EXPECT_FALSE(playMetafile(sampleMetafile(), size, vlm::White, &why).has_value());
        EXPECT_EQ(why, MetafileFailure::BadSize) << size.width() << "x" << size.height();
    }
}

TEST(Metafile, PlaysOnTheBackgroundColourGiven)
{
    WmfWriter w = unitMetafile();
    redFill(w);
    w.rectangle(0, 0, 50, 100);
    // An off-black background that no drawn colour matches shows exactly which pixels were left
    // undrawn.
    const std::optional<QImage> image = playMetafile(w.bytes(), {100, 100}, vlm::rgb(0, 1, 0));
    ASSERT_TRUE(image);
    EXPECT_EQ(coverage(*image, qRgb(0, 1, 0)).bounds, QRect(50, 0, 50, 100));
    EXPECT_EQ(image->format(), QImage::Format_RGB32);
}

// Metafiles of n records played at two counts four times apart: the time
// grows about fourfold, and drawing that would touch far more pixels than
// the picture holds is refused at the limit, not drawn to the end (a
// million ellipses over the picture once took half a minute).
TEST(Metafile, PlayingFollowsTheRecordsAndStopsAtTheWorkLimit)
{
    const struct {
        const char *name;
        void (*add)(WmfWriter &, int i);
        MetafileFailure outcome; // of the larger count
    } cases[] = {
        {"n small ellipses",
         [](WmfWriter &w, int i) {
             // The ellipses are 4 by 4 on a 120 by 120 grid, 14400 places, so the larger count
             // wraps and draws over earlier ones without covering more of the picture.
             const int x = 4 * (i % 120), y = 4 * ((i / 120) % 120);
             w.ellipse(x, y, x + 4, y + 4);
         },
         MetafileFailure::None},
        {"n ellipses over the picture", [](WmfWriter &w, int) { w.ellipse(0, 0, 500, 500); },
         MetafileFailure::TooMuchWork},
        {"n lines across the picture",
         [](WmfWriter &w, int i) { i % 2 ? w.lineTo(499, 499) : w.lineTo(0, 0); },
         MetafileFailure::TooMuchWork},
        {"n clip holes of a pixel",
         [](WmfWriter &w, int i) {
             // The holes are single pixels on a 250 by 250 grid two pixels apart, so each one adds
             // a separate piece to the clip.
             const int x = 2 * (i % 250), y = 2 * ((i / 250) % 250);
             w.excludeClip(x, y, x + 1, y + 1);
         },
         MetafileFailure::TooMuchWork},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto metafile = [&](int n) {
            WmfWriter w(0, 0, 500, 500, 96);
            w.pen(PenSolid, 3, Qt::black).select(0).brush(BrushSolid, Qt::red).select(1);
            for (int i = 0; i < n; ++i)
                c.add(w, i);
            return w.bytes();
        };
        // Both files are built before any timing, so only playback is measured.
        const std::map<int, QByteArray> files{{5000, metafile(5000)}, {20000, metafile(20000)}};
        MetafileFailure why = MetafileFailure::None;
        const auto work = [&](int n) { playMetafile(files.at(n), {500, 500}, vlm::White, &why); };
        const vlm::test::Growth growth = vlm::test::growthOf(work, 5000, 20000, 3);
        EXPECT_LT(growth.ratio(), 10.0);
        // why holds the failure kind from the last play.
        EXPECT_EQ(why, c.outcome);
        std::printf("%-45s %.4f s, x%.1f for 4 times as many\n", c.name, growth.smallSeconds, growth.ratio());
    }
}
