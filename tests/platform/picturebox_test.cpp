// The picture box: its drawing state, its shapes, text and pictures, and
// that nothing it draws on the key colour mixes colours.

#include "platform/picturebox.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <set>

using vlm::Color;
using vlm::PictureBox;
using vlm::rgb;

namespace {

// Differs from black by one green step, so any pixel blended between an ink and this background
// shows up as a colour outside the allowed set.
constexpr Color Key = rgb(0, 1, 0);

// Reads every pixel through pixel(), so the set holds each distinct colour once; this costs width
// × height reads.
std::set<Color> coloursOf(const PictureBox &box)
{
    std::set<Color> colours;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            colours.insert(box.pixel(x, y));
    return colours;
}

// Sets the back colour before resizing, because resizing clears to the back colour, as
// SizeBackColourAndPicture expects, so the box starts filled with it.
PictureBox boxOf(int w, int h, Color back)
{
    PictureBox box;
    box.setBackColor(back);
    box.resize(w, h);
    return box;
}

// Bounding rectangle of the pixels that are not the colour.
QRect extentOtherThan(const PictureBox &box, Color background)
{
    // Starts as a null QRect and unites it with each odd pixel; united with a null rectangle gives
    // the other one, so the result stays null when every pixel is the background.
    QRect r;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (box.pixel(x, y) != background)
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

} // namespace

// Covers every pen style at three widths, every fill style on boxes and circles, a polyline, text
// in three sizes and a stretched picture, all on the key colour.
TEST(PictureBox, DrawsOnTheKeyWithoutMixingColours)
{
    const Color pen = rgb(200, 30, 90), fill = rgb(20, 140, 250), text = rgb(250, 250, 10);
    PictureBox box = boxOf(400, 300, Key);
    box.setForeColor(pen);
    box.setFillColor(fill);
    for (int width : {1, 3, 7}) {
        box.setDrawWidth(width);
        for (int style = 0; style <= 4; ++style) {
            box.setDrawStyle(style);
            // Each style gets its own 40-pixel column and each width its own vertical offset, so
            // no lines cross. For example, style 2 at width 3 runs from (85,15) to (117,75).
            box.line(5 + 40 * style, 5 * width, 37 + 40 * style, 60 + 5 * width);
        }
    }
    box.setDrawWidth(2);
    box.setDrawStyle(0);
    for (int fillStyle = 0; fillStyle <= 7; ++fillStyle) {
        box.setFillStyle(fillStyle);
        box.box(5 + 45 * fillStyle, 110, 40 + 45 * fillStyle, 150);
        // One circle squashed by an aspect below 1 and one stretched by an aspect above 1, so
        // ellipses in both directions are checked.
        box.circle(22 + 45 * fillStyle, 180, 18, 0.6);
        box.circle(22 + 45 * fillStyle, 220, 15, 1.7);
    }
    box.polyline({QPoint(10, 250), QPoint(60, 290), QPoint(110, 255), QPoint(160, 299)});
    box.setForeColor(text);
    for (double size : {8.0, 12.0, 20.0}) {
        box.setFontSize(size);
        box.setFontItalic(size > 10);
        box.setFontBold(size > 15);
        // Puts the three lines at y 246, 254 and 270.
        box.setCurrentPosition(180, 230 + size * 2);
        box.print(QStringLiteral("Quick gyp 0123 %&"));
    }
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(vlm::toQRgb(pen));
    picture.setPixel(1, 1, vlm::toQRgb(fill));
    // Stretches the 2 × 2 picture to 61 × 47; only pen and fill can appear if the scaling takes
    // whole source pixels.
    box.paintPicture(picture, 330, 10, 61, 47, 0, 0, 2, 2);

    const std::set<Color> allowed = {Key, pen, fill, text};
    const std::set<Color> found = coloursOf(box);
    for (Color c : found)
        EXPECT_TRUE(allowed.count(c)) << std::hex << c;
    EXPECT_EQ(found, allowed); // everything was drawn
}

TEST(PictureBox, LinesAndBoxesIncludeBothEnds)
{
    PictureBox box = boxOf(20, 20, vlm::White);
    box.line(2, 3, 9, 3);
    // The extent (2,3)–(9,3) spans 8 pixels, so both end points are inked. The current X then
    // moves to the end point.
    EXPECT_EQ(extentOtherThan(box, vlm::White), QRect(QPoint(2, 3), QPoint(9, 3)));
    EXPECT_EQ(box.currentX(), 9);

    box.clear();
    // Expected to normalise the corners, giving the same extent as (4,6)–(12,15).
    box.box(12, 15, 4, 6); // corners in any order
    EXPECT_EQ(extentOtherThan(box, vlm::White), QRect(QPoint(4, 6), QPoint(12, 15)));
    EXPECT_EQ(box.pixel(8, 10), vlm::White); // transparent fill by default

    box.clear();
    // The corners are inclusive here too: (3,3)–(5,4) covers 3 × 2 pixels.
    box.filledBox(3, 3, 5, 4, rgb(1, 2, 3));
    EXPECT_EQ(extentOtherThan(box, vlm::White), QRect(QPoint(3, 3), QPoint(5, 4)));
    EXPECT_EQ(box.pixel(4, 4), rgb(1, 2, 3));
}

TEST(PictureBox, DashedStylesAreSolidWhenWide)
{
    struct Case {
        int width, style;
        bool gaps;
    };
    // Width 1 with styles 1 to 4 must leave gaps; width 3 with a dashed style, style 0, and style
    // 6 must draw solid.
    const Case cases[] = {{1, 0, false}, {1, 1, true},  {1, 2, true},  {1, 3, true},
                          {1, 4, true},  {3, 1, false}, {3, 2, false}, {1, 6, false}};
    for (const Case &c : cases) {
        PictureBox box = boxOf(120, 9, vlm::White);
        box.setDrawWidth(c.width);
        box.setDrawStyle(c.style);
        box.line(5, 4, 114, 4);
        // Counts only Black pixels, so the test relies on a new box drawing in black by default.
        int drawn = 0;
        for (int x = 5; x <= 114; ++x)
            drawn += box.pixel(x, 4) == vlm::Black;
        // The line covers x 5 to 114, which is 110 pixels, so fewer than 110 black pixels means a
        // gap.
        EXPECT_EQ(drawn < 110, c.gaps) << c.width << " " << c.style << " drew " << drawn;
        // Rules out a dashed style that draws almost nothing.
        EXPECT_GT(drawn, 20);
    }
    PictureBox hidden = boxOf(20, 20, vlm::White);
    // Style 5 is expected to leave every pixel untouched, for a line and for a box outline alike.
    hidden.setDrawStyle(5);
    hidden.line(0, 0, 19, 19);
    hidden.box(2, 2, 10, 10);
    EXPECT_TRUE(extentOtherThan(hidden, vlm::White).isNull());
}

// A box of a wide pen drawn again is put down from the outline kept of its
// first drawing: it sets the very pixels that stroking it sets, wherever it
// stands, over the edges too, and leaves every other pixel as it was.
TEST(PictureBox, WidePenBoxesDrawnAgainSetThePixelsThatStrokingSets)
{
    struct Case {
        int penWidth, style, drawMode, w, h;
    };
    // Pen widths 2 to 10, styles 0, 1 and 6, and sizes from 0 × 0 to 40 × 40 in mode 13. The mode
    // 7 case and the 120 × 90 case check the ordinary stroking path against the same result.
    const Case cases[] = {{2, 0, 13, 8, 8},   {3, 0, 13, 0, 0},  {4, 0, 13, 8, 8},    {4, 1, 13, 13, 5},
                          {5, 6, 13, 1, 20},  {7, 0, 13, 30, 2}, {10, 0, 13, 40, 40}, {4, 0, 7, 8, 8},
                          {4, 0, 13, 120, 90}}; // the last two are stroked every time
    // (20,20) comes twice, so the same box is drawn again. (-3,-2) and (150,110) hang past the 160
    // × 120 edges.
    const QPoint places[] = {{20, 20}, {21, 37}, {-3, -2}, {150, 110}, {67, 5}, {20, 20}};
    for (const Case &c : cases) {
        PictureBox box = boxOf(160, 120, vlm::White);
        {
            // Sixteen stripes whose colour changes every 10 pixels. Any box that puts down pixels
            // other than its own stroke differs from the stroked copy.
            auto p = box.painter();
            for (int x = 0; x < 160; x += 10)
                p->fillRect(QRect(x, 0, 10, 120), QColor(x, 255 - x, 90));
        }
        box.setDrawWidth(c.penWidth);
        box.setDrawStyle(c.style);
        box.setDrawMode(c.drawMode);
        box.setForeColor(rgb(200, 30, 90));
        // The copy carries the same stripes and pen settings. stroked.painter() is expected to
        // come set up with them, so drawRect strokes with the same pen.
        PictureBox stroked = box;
        for (const QPoint &at : places) {
            box.box(at.x(), at.y(), at.x() + c.w, at.y() + c.h);
            auto p = stroked.painter();
            p->setBrush(Qt::NoBrush);
            // box() takes inclusive corners at and at + (w,h); it is expected to match the painter
            // stroking a QRect of size w × h at the same place.
            p->drawRect(QRect(at, QSize(c.w, c.h)));
        }
        EXPECT_EQ(box.image(), stroked.image()) << c.penWidth << " " << c.w << "x" << c.h;
    }
}

TEST(PictureBox, FillStylesDrawTheirHatches)
{
    // Named in the order of fill styles 0 to 7.
    enum Pattern { Everything, Nothing, Rows, Columns, Rising, Falling, Grid, DiagonalGrid };
    const Color fill = rgb(0, 0, 200);
    for (int style = 0; style <= 7; ++style) {
        PictureBox box = boxOf(40, 40, vlm::White);
        box.setFillColor(fill);
        box.setFillStyle(style);
        box.setDrawStyle(5); // no outline: only the inside shows
        box.box(0, 0, 39, 39);
        auto on = [&](int x, int y) { return box.pixel(x, y) == fill; };
        int count = 0;
        bool rows = true, columns = true, rising = true, falling = true;
        // Scans only x and y from 1 to 38, so each neighbour at x+1 and y±1 stays inside the 40 ×
        // 40 box.
        for (int y = 1; y < 39; ++y)
            for (int x = 1; x < 39; ++x) {
                count += on(x, y);
                // Each flag stays true only while every pixel equals its neighbour in that
                // direction. For example, rows holds when each row is all filled or all empty.
                rows = rows && on(x, y) == on(x + 1, y);
                columns = columns && on(x, y) == on(x, y + 1);
                rising = rising && on(x, y) == on(x + 1, y - 1);   // "/"
                falling = falling && on(x, y) == on(x + 1, y + 1); // "\"
            }
        const int total = 38 * 38;
        switch (Pattern(style)) {
        case Everything: EXPECT_EQ(count, total); break;
        case Nothing: EXPECT_EQ(count, 0); break;
        case Rows: EXPECT_TRUE(rows && !columns && count > 0); break;
        case Columns: EXPECT_TRUE(columns && !rows && count > 0); break;
        case Rising: EXPECT_TRUE(rising && !falling && count > 0) << "upward diagonal"; break;
        case Falling: EXPECT_TRUE(falling && !rising && count > 0) << "downward diagonal"; break;
        // A grid breaks both row and column uniformity while filling fewer than half of the 1444
        // inner pixels.
        case Grid: EXPECT_TRUE(!rows && !columns && count > 0 && count < total / 2); break;
        case DiagonalGrid: EXPECT_TRUE(!rising && !falling && !rows && count > 0 && count < total / 2); break;
        }
        // Style 0 fills everything and style 1 fills nothing, so each leaves one colour; every
        // hatch leaves two.
        EXPECT_EQ(coloursOf(box).size(), style == 0 ? 1u : style == 1 ? 1u : 2u) << style;
    }
}

TEST(PictureBox, CircleAspectTakesTheLongerHalfAxis)
{
    struct Case {
        double aspect;
        int width, height;
    };
    // A radius of 20 spans 41 pixels on the longer axis. Aspect 0.5 halves the height to about 21,
    // and aspect 2 makes the height the 41-pixel axis and the width about 21.
    for (const Case &c : {Case{1.0, 41, 41}, Case{0.5, 41, 21}, Case{2.0, 21, 41}}) {
        PictureBox box = boxOf(100, 100, vlm::White);
        box.circle(50, 50, 20, c.aspect);
        const QRect r = extentOtherThan(box, vlm::White);
        EXPECT_NEAR(r.width(), c.width, 1) << c.aspect;
        EXPECT_NEAR(r.height(), c.height, 1) << c.aspect;
        EXPECT_NEAR(r.center().x(), 50, 1);
        EXPECT_NEAR(r.center().y(), 50, 1);
    }
}

TEST(PictureBox, SizeBackColourAndPicture)
{
    PictureBox box;
    EXPECT_EQ(box.width(), 0);
    // A negative size is refused with false.
    EXPECT_FALSE(box.resize(-1, 5));
    EXPECT_TRUE(box.resize(6, 4));
    box.filledBox(0, 0, 5, 3, rgb(9, 9, 9));
    box.setBackColor(rgb(10, 20, 30)); // setting it clears
    EXPECT_EQ(coloursOf(box), std::set<Color>{rgb(10, 20, 30)});
    box.filledBox(0, 0, 5, 3, rgb(9, 9, 9));
    // Resizes to 8 × 5 after drawing a grey rectangle; the coloursOf check that follows sees only
    // the back colour.
    EXPECT_TRUE(box.resize(8, 5)); // resizing clears to the back colour
    EXPECT_EQ(coloursOf(box), std::set<Color>{rgb(10, 20, 30)});

    // A picture with a transparent pixel: the box sizes itself to it and
    // shows the back colour there; clearing shows the picture again.
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 0, 0, 255));
    picture.setPixel(1, 1, qRgba(0, 0, 255, 0));
    // With auto-size on, setPicture takes the picture's 3 × 2 size.
    box.setAutoSize(true);
    box.setPicture(picture);
    EXPECT_EQ(box.width(), 3);
    EXPECT_EQ(box.height(), 2);
    EXPECT_EQ(box.pixel(1, 1), rgb(10, 20, 30));
    EXPECT_EQ(box.pixel(0, 0), rgb(200, 0, 0));
    box.filledBox(0, 0, 2, 1, rgb(1, 1, 1));
    // Clearing puts the picture back over the drawn rectangle; clearPicture then drops the picture
    // and leaves only the back colour.
    box.clear();
    EXPECT_EQ(box.pixel(2, 0), rgb(200, 0, 0));
    box.clearPicture();
    EXPECT_EQ(coloursOf(box), std::set<Color>{rgb(10, 20, 30)});
    EXPECT_TRUE(box.picture().isNull());
}

TEST(PictureBox, PrintAdvancesAndMeasures)
{
    PictureBox box = boxOf(200, 40, vlm::White);
    box.setFontName(QStringLiteral("DejaVu Sans"));
    box.setFontSize(12);
    const int w = box.textWidth(QStringLiteral("Hello"));
    EXPECT_GT(w, 20);
    EXPECT_GT(box.textHeight(), 10);
    box.setCurrentPosition(10, 5);
    box.print(QStringLiteral("Hello"));
    // print advances the current X by exactly textWidth and leaves the current Y where it was.
    EXPECT_EQ(box.currentX(), 10 + w);
    EXPECT_EQ(box.currentY(), 5);
    const QRect inked = extentOtherThan(box, vlm::White);
    EXPECT_GE(inked.left(), 10);
    EXPECT_LE(inked.right(), 10 + w);
    EXPECT_GE(inked.top(), 5);
    // All ink lies within the cell measured by textWidth and textHeight from the start position.
    EXPECT_LE(inked.bottom(), 5 + box.textHeight());

    // Opaque text stands on a box of the back colour.
    PictureBox opaque = boxOf(100, 40, rgb(0, 0, 255));
    opaque.filledBox(0, 0, 99, 39, rgb(0, 255, 0));
    opaque.setFontTransparent(false);
    opaque.setCurrentPosition(2, 2);
    opaque.print(QStringLiteral("ii"));
    // The text cell's top-left corner shows the blue back colour, not the green fill beneath it.
    EXPECT_EQ(opaque.pixel(2, 2), rgb(0, 0, 255));
    // One pixel past the text's width is still green, so the opaque background covers only the
    // text's width.
    EXPECT_EQ(opaque.pixel(2 + opaque.textWidth(QStringLiteral("ii")) + 1, 2), rgb(0, 255, 0));
}

TEST(PictureBox, PaintPictureStretchesByNearestNeighbourWithARasterOperation)
{
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 255, 0));
    picture.setPixel(0, 1, qRgb(0, 0, 255));
    picture.setPixel(1, 1, qRgba(0, 0, 0, 0)); // transparent: left out

    PictureBox box = boxOf(8, 8, rgb(7, 7, 7));
    // Stretching 2 × 2 to 4 × 4 gives each source pixel a 2 × 2 block. The transparent pixel's
    // block keeps rgb(7,7,7).
    EXPECT_TRUE(box.paintPicture(picture, 2, 2, 4, 4, 0, 0, 2, 2));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Color expected = (x < 2 && y < 2) ? rgb(255, 0, 0)
                                   : (y < 2)        ? rgb(0, 255, 0)
                                   : (x < 2)        ? rgb(0, 0, 255)
                                                    : rgb(7, 7, 7);
            EXPECT_EQ(box.pixel(2 + x, 2 + y), expected) << x << "," << y;
        }
    // The pixel just outside the destination stays untouched.
    EXPECT_EQ(box.pixel(1, 1), rgb(7, 7, 7));
    // One to one, the transparent pixel is left out too.
    PictureBox unscaled = boxOf(4, 4, rgb(7, 7, 7));
    // This overload paints at the picture's own size.
    EXPECT_TRUE(unscaled.paintPicture(picture, 1, 1));
    EXPECT_EQ(unscaled.pixel(1, 1), rgb(255, 0, 0));
    EXPECT_EQ(unscaled.pixel(2, 1), rgb(0, 255, 0));
    EXPECT_EQ(unscaled.pixel(1, 2), rgb(0, 0, 255));
    EXPECT_EQ(unscaled.pixel(2, 2), rgb(7, 7, 7));
    // A row longer than a few pixels: alpha 128 and above is drawn, opaque.
    const int alphas[] = {255, 0, 127, 128, 200, 10, 255, 64, 129};
    QImage row(9, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 9; ++x)
        row.setPixel(x, 0, qRgba(10 * x, 20, 30, alphas[x]));
    PictureBox wide = boxOf(11, 1, rgb(7, 7, 7));
    EXPECT_TRUE(wide.paintPicture(row, 1, 0));
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(wide.pixel(1 + x, 0), alphas[x] >= 128 ? rgb(10 * x, 20, 30) : rgb(7, 7, 7)) << x;
    EXPECT_EQ(wide.pixel(0, 0), rgb(7, 7, 7));
    EXPECT_EQ(wide.pixel(10, 0), rgb(7, 7, 7));

    struct Case {
        uint32_t op;
        Color expected;
    };
    // Each operation combines the source 0xF0,0x0F,0x33 with the destination 0x3C per channel. For
    // example, SrcAnd gives 0x30,0x0C,0x30.
    const Case ops[] = {{vlm::RasterOp::SrcCopy, rgb(0xF0, 0x0F, 0x33)},
                        {vlm::RasterOp::SrcAnd, rgb(0xF0 & 0x3C, 0x0F & 0x3C, 0x33 & 0x3C)},
                        {vlm::RasterOp::SrcPaint, rgb(0xF0 | 0x3C, 0x0F | 0x3C, 0x33 | 0x3C)},
                        {vlm::RasterOp::SrcInvert, rgb(0xF0 ^ 0x3C, 0x0F ^ 0x3C, 0x33 ^ 0x3C)}};
    for (const Case &c : ops) {
        PictureBox target = boxOf(3, 3, rgb(0x3C, 0x3C, 0x3C));
        QImage one(1, 1, QImage::Format_RGB32);
        one.fill(vlm::toQRgb(rgb(0xF0, 0x0F, 0x33)));
        EXPECT_TRUE(target.paintPicture(one, 0, 0, 3, 3, 0, 0, 1, 1, c.op));
        EXPECT_EQ(coloursOf(target), std::set<Color>{c.expected}) << std::hex << c.op;
        PictureBox unscaled = boxOf(3, 3, rgb(0x3C, 0x3C, 0x3C));
        // The one-to-one overload is expected to apply the same operation.
        EXPECT_TRUE(unscaled.paintPicture(one, 1, 1, c.op));
        EXPECT_EQ(unscaled.pixel(1, 1), c.expected) << std::hex << c.op;
        EXPECT_EQ(unscaled.pixel(0, 0), rgb(0x3C, 0x3C, 0x3C));
    }
    // This operation code is expected to be refused with false.
    EXPECT_FALSE(box.paintPicture(picture, 0, 0, 2, 2, 0, 0, 2, 2, 0x00330008));
}

TEST(PictureBox, PaintPictureClipsToTheBoxAndToTheSource)
{
    // A 4 x 4 picture whose pixel (x, y) is rgb(x, y, 9), stretched to 8 x 8
    // or painted one to one (4 x 4).
    QImage picture(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.setPixel(x, y, qRgb(x, y, 9));
    const Color back = rgb(200, 200, 200);
    struct Case {
        const char *name;
        int dx, dy, sx, sy, size;
    };
    const Case cases[] = {{"hanging over the left and top", -3, -5, 0, 0, 8},
                          {"hanging over the right and bottom", 3, 4, 0, 0, 8},
                          {"source rectangle partly outside the picture", 0, 0, 2, -2, 8},
                          {"one to one, hanging over the left and top", -1, -2, 0, 0, 4},
                          {"one to one, hanging over the right and bottom", 3, 4, 0, 0, 4},
                          {"one to one, source partly outside on the right and top", 1, 0, 2, -2, 4},
                          {"one to one, source partly outside on the left and bottom", 0, 1, -1, 2, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureBox box = boxOf(6, 6, back);
        EXPECT_TRUE(box.paintPicture(picture, c.dx, c.dy, c.size, c.size, c.sx, c.sy, 4, 4));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                // Maps each box pixel back to a source pixel by the same integer division. For
                // example, in the first case at x = 0, i = 3 and xs = 0 + 12/8 = 1.
                const int i = x - c.dx, j = y - c.dy;
                const int xs = c.sx + i * 4 / c.size, ys = c.sy + j * 4 / c.size;
                // A pixel is covered only when it lies inside the destination and its source pixel
                // lies inside the picture; every other pixel must keep the back colour.
                const bool covered =
                    i >= 0 && i < c.size && j >= 0 && j < c.size && xs >= 0 && xs < 4 && ys >= 0 && ys < 4;
                EXPECT_EQ(box.pixel(x, y), covered ? rgb(xs, ys, 9) : back) << x << "," << y;
            }
    }
}

TEST(PictureBox, PixelsAndDrawModes)
{
    PictureBox box = boxOf(4, 4, rgb(0x10, 0x20, 0x30));
    // Coordinates outside the box give NoColor.
    EXPECT_EQ(box.pixel(-1, 0), vlm::NoColor);
    EXPECT_EQ(box.pixel(4, 0), vlm::NoColor);
    box.setPixel(1, 2, rgb(1, 2, 3));
    EXPECT_EQ(box.pixel(1, 2), rgb(1, 2, 3));
    // setPixel moves the current position to the pixel it set.
    EXPECT_EQ(box.currentX(), 1);

    box.setDrawMode(7); // xor pen: twice gives the pixel back
    box.setPixel(0, 0, rgb(0xFF, 0, 0xFF));
    // XOR per channel: 0x10^0xFF = 0xEF, 0x20^0 = 0x20 and 0x30^0xFF = 0xCF.
    EXPECT_EQ(box.pixel(0, 0), rgb(0xEF, 0x20, 0xCF));
    box.setPixel(0, 0, rgb(0xFF, 0, 0xFF));
    EXPECT_EQ(box.pixel(0, 0), rgb(0x10, 0x20, 0x30));

    PictureBox lines = boxOf(10, 3, rgb(0x0F, 0xF0, 0x00));
    lines.setForeColor(rgb(0xFF, 0xFF, 0xFF));
    lines.setDrawMode(6); // invert
    lines.line(0, 1, 9, 1);
    // Invert ignores the fore colour and flips the background: 0x0F becomes 0xF0, 0xF0 becomes
    // 0x0F and 0x00 becomes 0xFF.
    EXPECT_EQ(lines.pixel(5, 1), rgb(0xF0, 0x0F, 0xFF));
    EXPECT_EQ(lines.pixel(5, 0), rgb(0x0F, 0xF0, 0x00));
    lines.setDrawMode(11); // nop
    lines.box(0, 0, 9, 2);
    // Nop leaves even the box outline's corner pixel as it was.
    EXPECT_EQ(lines.pixel(0, 0), rgb(0x0F, 0xF0, 0x00));
}

// Boxes filled in each kind of draw mode, on a whole box and on a part of
// a page, against a painter filling the same rectangles in the same mode
// (the bars of a barcode are such boxes).
TEST(PictureBox, FilledBoxesSetThePixelsAPainterSets)
{
    struct Case {
        const char *name;
        int drawMode;
        QPainter::CompositionMode painted; // the painter's mode for it
        QPoint origin;                     // of the part; (0, 0) for a whole box
    };
    const Case cases[] = {
        {"copy pen", 13, QPainter::CompositionMode_SourceOver, {}},
        {"copy pen on a part", 13, QPainter::CompositionMode_SourceOver, {30, 20}},
        {"xor pen", 7, QPainter::RasterOp_SourceXorDestination, {}},
        {"invert", 6, QPainter::RasterOp_NotDestination, {30, 20}},
    };
    // Inside, across each edge and off the picture; then also one given
    // corner to corner the wrong way round.
    const std::vector<QRect> valid = {QRect(QPoint(3, 2), QPoint(5, 30)), QRect(QPoint(-4, 5), QPoint(2, 7)),
                                      QRect(QPoint(35, 38), QPoint(60, 44)),
                                      QRect(QPoint(80, 80), QPoint(90, 90))};
    std::vector<QRect> withReversed = valid;
    withReversed.push_back(QRect(QPoint(20, 10), QPoint(12, 8)));
    const Color ink = rgb(0x40, 0x80, 0xC0);
    for (const std::vector<QRect> &boxes : {valid, withReversed})
        for (const Case &c : cases) {
            PictureBox box;
            box.setBackColor(rgb(0x12, 0x34, 0x56));
            ASSERT_TRUE(c.origin.isNull() ? box.resize(40, 45)
                                          : box.resizeToPart({200, 100}, QRect(c.origin, QSize(40, 45))));
            // Stripes every third column, so XOR and invert give results that differ from a plain
            // fill.
            for (int x = 0; x < 40; x += 3)
                box.filledBox(c.origin.x() + x, c.origin.y(), c.origin.x() + x, c.origin.y() + 44,
                              rgb(0xF0, 0x0F, 0x77));
            // A snapshot taken before the fills; the painter then builds the expected result on it
            // in the box's own coordinates.
            QImage expected = box.image();
            box.setDrawMode(c.drawMode);
            std::vector<QRect> onPage;
            for (const QRect &b : boxes)
                onPage.push_back(b.translated(c.origin));
            box.setCurrentPosition(7, 9);
            box.fillBoxes(onPage, ink);
            // fillBoxes is expected not to move the current position.
            EXPECT_EQ(box.currentX(), 7) << c.name;
            {
                QPainter painter(&expected);
                painter.setCompositionMode(c.painted);
                for (const QRect &b : boxes)
                    painter.fillRect(b, vlm::toQColor(ink));
            }
            EXPECT_EQ(box.image(), expected) << c.name;
            // (4,10) lies inside the first box, which spans x 3 to 5 and y 2 to 30, so at least
            // one fill reached the image.
            EXPECT_NE(box.pixel(c.origin.x() + 4, c.origin.y() + 10), rgb(0x12, 0x34, 0x56)) << c.name;
        }
    PictureBox unchanged = boxOf(10, 10, rgb(1, 2, 3));
    unchanged.setDrawMode(11); // nop
    unchanged.fillBoxes({QRect(0, 0, 10, 10)}, ink);
    EXPECT_EQ(coloursOf(unchanged), std::set<Color>{rgb(1, 2, 3)});
}

TEST(PictureBox, SurfaceViewsTheImage)
{
    PictureBox box = boxOf(5, 3, rgb(1, 2, 3));
    box.setPixel(4, 2, rgb(9, 8, 7));
    const vlm_surface s = box.surface();
    EXPECT_EQ(s.format, VLM_FORMAT_XRGB32);
    EXPECT_EQ(s.width, 5);
    EXPECT_EQ(s.height, 3);
    // Each row needs at least 5 pixels × 4 bytes.
    EXPECT_GE(s.stride, 20);
    // Pixel (4,2) sits two strides into the bits, at the fifth 32-bit word; only the low 24 bits,
    // which hold the RGB, are compared.
    const auto *last = reinterpret_cast<const uint32_t *>(s.bits + 2 * s.stride) + 4;
    EXPECT_EQ(*last & 0xFFFFFFu, 0x090807u);

    // A copy of the image taken earlier keeps its pixels when the box is
    // drawn into through its surface.
    const QImage before = box.image();
    vlm_surface writable = box.surface();
    // Writing through the surface changes the box but must leave the copy taken before unchanged.
    reinterpret_cast<uint32_t *>(writable.bits)[0] = 0xFFFFFFFFu;
    EXPECT_EQ(vlm::fromQRgb(before.pixel(0, 0)), rgb(1, 2, 3));
    EXPECT_EQ(box.pixel(0, 0), vlm::White);

    PictureBox empty;
    EXPECT_EQ(empty.surface().width, 0);
    // A box with no size gives a surface with zero width and null bits.
    EXPECT_EQ(empty.surface().bits, nullptr);
}

TEST(PictureBox, PainterIsSetUpWithoutAntialiasing)
{
    PictureBox box = boxOf(50, 50, Key);
    box.setForeColor(rgb(255, 0, 0));
    {
        auto p = box.painter();
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->testRenderHint(QPainter::Antialiasing));
        // Fractional end points and a fractional ellipse. Without antialiasing, only the red pen
        // and the key colour may appear.
        p->drawLine(QPointF(1.3, 2.7), QPointF(47.1, 31.9));
        p->drawEllipse(QRectF(10.5, 10.5, 20.2, 13.7));
    }
    EXPECT_EQ(coloursOf(box), (std::set<Color>{Key, rgb(255, 0, 0)}));
}
