// A picture box that holds only a part of a larger page: in the page's
// coordinates it draws, on the pixels of its part, what a box of the whole
// page draws there.

#include "platform/picturebox.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using vlm::Color;
using vlm::PictureBox;
using vlm::rgb;

namespace {

constexpr Color Key = rgb(0, 1, 0);
const QSize Page(160, 100);

struct Drawing {
    const char *name;
    std::function<void(PictureBox &)> draw;
};

// A picture of stripes with transparent holes, to stretch or to show.
QImage stripes(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgba(x * 20, y * 30, 200, (x + 2 * y) % 5 == 0 ? 0 : 255));
    return picture;
}

const std::vector<Drawing> &drawings()
{
    static const std::vector<Drawing> all = {
        // Within the parts that are not the page: the pattern starts
        // again where a part's edge cuts a line.
        {"dashed and dotted lines",
         [](PictureBox &b) {
             b.setForeColor(rgb(200, 0, 0));
             b.setDrawStyle(1);
             b.line(65, 40, 105, 64);
             b.setDrawStyle(4);
             b.line(104, 38, 62, 66);
         }},
        {"a wide line",
         [](PictureBox &b) {
             b.setDrawWidth(7);
             b.setForeColor(rgb(0, 0, 200));
             b.line(20, 90, 121, 23);
         }},
        {"boxes in every hatch",
         [](PictureBox &b) {
             b.setFillColor(rgb(0, 150, 0));
             for (int style = 0; style <= 7; ++style) {
                 b.setFillStyle(style);
                 b.setDrawWidth(style % 3 + 1);
                 b.box(3 + 19 * style, 5 + 3 * style, 21 + 19 * style, 95 - 2 * style);
             }
         }},
        {"filled boxes",
         [](PictureBox &b) {
             b.filledBox(10, 10, 70, 40, rgb(90, 90, 0));
             b.filledBox(155, 95, 40, 30, rgb(0, 90, 90));
         }},
        {"hatched ellipses",
         [](PictureBox &b) {
             b.setFillStyle(6);
             b.setFillColor(rgb(120, 0, 120));
             b.setDrawWidth(3);
             b.circle(70.5, 45, 31, 0.6);
             b.setFillStyle(5);
             b.circle(130, 70.5, 25, 1.7);
         }},
        {"a polyline",
         [](PictureBox &b) {
             b.setDrawWidth(2);
             b.polyline({QPoint(5, 5), QPoint(80, 70), QPoint(150, 12), QPoint(100, 98)});
         }},
        {"pixels in draw modes",
         [](PictureBox &b) {
             b.filledBox(20, 20, 60, 60, rgb(10, 200, 30));
             for (int mode : {13, 7, 6, 15})
                 for (int i = 0; i < 40; ++i)
                     b.setPixel(20 + i + mode, 15 + i, rgb(250, 5, 100));
         }},
        {"stretched pictures",
         [](PictureBox &b) {
             b.paintPicture(stripes(10, 7), 11, 9, 57, 33, 0, 0, 10, 7);
             b.paintPicture(stripes(9, 9), 90, 40, 63, 50, 1, 2, 7, 6, vlm::RasterOp::SrcInvert);
         }},
        {"a picture under the drawing", [](PictureBox &b) { b.setPicture(stripes(150, 90)); }},
        {"text",
         [](PictureBox &b) {
             b.setFontSize(14);
             b.setCurrentPosition(17.5, 31);
             b.print(QStringLiteral("Vellumo"));
             b.setFontTransparent(false);
             b.setCurrentPosition(60, 70);
             b.print(QStringLiteral("Part"));
         }},
        {"a painter with a hatched brush",
         [](PictureBox &b) {
             b.setFillStyle(7);
             b.setFillColor(rgb(0, 0, 250));
             if (auto p = b.painter()) {
                 p->drawRect(QRect(7, 9, 120, 70));
                 p->drawEllipse(QRect(90, 30, 60, 60));
             }
         }},
    };
    return all;
}

PictureBox wholePage()
{
    PictureBox box;
    box.setBackColor(Key);
    box.resize(Page.width(), Page.height());
    return box;
}

std::string firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return {};
}

} // namespace

// Parts at the page's corner, at places that are no multiple of the
// hatches' period, at the far corner, and of one pixel.
TEST(PicturePart, DrawsThePixelsOfThePage)
{
    const std::vector<QRect> parts = {QRect(QPoint(), Page), QRect(13, 7, 97, 61), QRect(61, 37, 99, 63),
                                      QRect(70, 45, 1, 1)};
    for (const Drawing &drawing : drawings()) {
        PictureBox whole = wholePage();
        drawing.draw(whole);
        const QImage page = whole.image();
        ASSERT_NE(page.copy(parts[1]), wholePage().image().copy(parts[1])) << drawing.name << " draws there";
        for (const QRect &part : parts) {
            PictureBox box;
            box.setBackColor(Key);
            ASSERT_TRUE(box.resizeToPart(Page, part));
            EXPECT_EQ(box.width(), Page.width());
            EXPECT_EQ(box.height(), Page.height());
            EXPECT_EQ(box.origin(), part.topLeft());
            drawing.draw(box);
            EXPECT_EQ(firstDifference(box.image(), page.copy(part)), "")
                << drawing.name << " on the part at (" << part.x() << ", " << part.y() << ")";
        }
    }
}

// Pixels are read and set at their page points; outside the part there is
// none.
TEST(PicturePart, PixelsLieAtTheirPagePoints)
{
    PictureBox box;
    box.setBackColor(Key);
    ASSERT_TRUE(box.resizeToPart(Page, QRect(40, 30, 20, 10)));
    box.setPixel(45, 33, rgb(1, 2, 3));
    EXPECT_EQ(box.image().pixel(5, 3) & 0xFFFFFFu, vlm::toQRgb(rgb(1, 2, 3)) & 0xFFFFFFu);
    EXPECT_EQ(box.pixel(45, 33), rgb(1, 2, 3));
    EXPECT_EQ(box.pixel(40, 30), Key);
    EXPECT_EQ(box.pixel(59, 39), Key);
    for (const QPoint p : {QPoint(39, 30), QPoint(40, 29), QPoint(60, 39), QPoint(59, 40), QPoint(5, 3)})
        EXPECT_EQ(box.pixel(p.x(), p.y()), vlm::NoColor) << p.x() << ", " << p.y();
    box.setPixel(5, 3, rgb(9, 9, 9)); // on the page, off the part
    EXPECT_EQ(box.pixel(45, 33), rgb(1, 2, 3));

    // A fill from a page point inside an outline on the part.
    box.box(42, 31, 50, 38);
    box.floodFill(44, 35, rgb(0, 0, 255));
    EXPECT_EQ(box.pixel(49, 37), rgb(0, 0, 255));
    EXPECT_EQ(box.pixel(45, 33), rgb(1, 2, 3));
    EXPECT_EQ(box.pixel(51, 35), Key);
}

// A part must lie within its page; a refused one changes nothing, and
// resize() makes the box whole again.
TEST(PicturePart, APartLiesWithinItsPage)
{
    PictureBox box;
    box.setBackColor(Key);
    ASSERT_TRUE(box.resizeToPart(Page, QRect(10, 20, 30, 40)));
    for (const QRect &outside : {QRect(-1, 0, 5, 5), QRect(0, -1, 5, 5), QRect(156, 0, 5, 5),
                                 QRect(0, 96, 5, 5), QRect(0, 0, 161, 1), QRect(0, 0, 1, 101)}) {
        EXPECT_FALSE(box.resizeToPart(Page, outside)) << outside.x() << ", " << outside.y();
        EXPECT_EQ(box.origin(), QPoint(10, 20));
        EXPECT_EQ(box.image().size(), QSize(30, 40));
        EXPECT_EQ(box.width(), Page.width());
    }
    EXPECT_FALSE(box.resizeToPart(QSize(-1, 10), QRect(0, 0, 0, 0)));
    ASSERT_TRUE(box.resize(30, 40));
    EXPECT_EQ(box.origin(), QPoint());
    EXPECT_EQ(box.width(), 30);
    EXPECT_EQ(box.height(), 40);
    box.setPixel(0, 0, rgb(5, 5, 5));
    EXPECT_EQ(box.image().pixel(0, 0) & 0xFFFFFFu, vlm::toQRgb(rgb(5, 5, 5)) & 0xFFFFFFu);
}
