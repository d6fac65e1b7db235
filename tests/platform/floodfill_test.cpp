// The flood fill by rows against a fill that looks at one pixel at a time,
// on small pictures drawn as text: shapes whose regions turn back on
// themselves (so that a run must be searched back the way it came), a
// region reached only across a corner, and fills that fill nothing.

#include "platform/floodfill.h"

#include <QImage>

#include <cctype>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Both fills compare only a pixel's low 24 bits, so Wall, Empty and the fill colour must differ
// there.
constexpr QRgb Wall = 0xFF0000FFu;
constexpr QRgb Empty = 0xFF000100u;
const vlm::Color Fill = vlm::rgb(255, 0, 0);

// '#' a wall pixel, '.' an empty one.
QImage pictureOf(const std::vector<const char *> &rows)
{
    // Every row must be as long as the first, and Format_RGB32 makes pixel() read each pixel back
    // opaque.
    QImage picture(int(std::strlen(rows[0])), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, rows[size_t(y)][x] == '#' ? Wall : Empty);
    return picture;
}

// Pops points from a stack, skips those off the picture or of another colour, paints the rest and
// pushes their four side neighbours unchecked; diagonals are never followed.
QImage filledOneByOne(QImage picture, QPoint seed)
{
    const QRgb from = picture.pixel(seed) & 0xFFFFFF;
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!picture.rect().contains(p) || (picture.pixel(p) & 0xFFFFFF) != from)
            continue;
        // Forced opaque so the painted value matches what an RGB32 pixel reads back as.
        picture.setPixel(p, 0xFF000000u | vlm::toQRgb(Fill));
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            pending.push_back(p + step);
    }
    return picture;
}

// A null QRect joined with another gives the other: pixels changed at (2,1) and (4,3) give
// QRect(2,1,3,3), and no change gives an empty rectangle.
QRect changedArea(const QImage &before, const QImage &after)
{
    QRect area;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

struct Case {
    const char *name;
    std::vector<const char *> rows;
    QPoint seed;
};

// Seeds are (x, y); in the combs the fill must run along the open row and back into every other
// gap.
const Case Cases[] = {
    {"an empty picture", {"......", "......", "......"}, {2, 1}},
    {"a comb open at the bottom", {".#.#.#.", ".#.#.#.", ".#.#.#.", "......."}, {0, 0}},
    {"a comb open at the top", {".......", ".#.#.#.", ".#.#.#.", ".#.#.#."}, {6, 3}},
    {"a spiral",
     {"#########", "#.......#", "#.#####.#", "#.#...#.#", "#.#.#.#.#", "#.#.#...#", "#.#.#####", "#.#......",
      "#########"},
     {4, 3}},
    {"a ring beside a region it touches only across a corner",
     {"......", ".####.", ".#..#.", ".#..##", ".####.", "......"},
     {2, 2}},
    {"a seed on a wall", {"..#..", "..#..", "#####"}, {2, 0}},
    {"a one-pixel picture", {"."}, {0, 0}},
};

class FloodFill : public ::testing::TestWithParam<Case> {};

TEST_P(FloodFill, FillsWhatAFillOfOnePixelAtATimeFillsAndAnswersItsBox)
{
    const Case &c = GetParam();
    const QImage before = pictureOf(c.rows);
    QImage picture = before.copy();
    // The surface points at picture's own rows and stride, so floodFill paints it in place while
    // before stays as drawn.
    const vlm_surface surface{VLM_FORMAT_XRGB32, picture.width(), picture.height(),
                              int(picture.bytesPerLine()), picture.bits()};
    const QRect answered = vlm::floodFill(surface, c.seed.x(), c.seed.y(), Fill);
    const QImage expected = filledOneByOne(before, c.seed);
    EXPECT_EQ(picture, expected);
    EXPECT_EQ(answered, changedArea(before, expected));
}

// Only letters and digits are kept, so a one-pixel picture is named aonepixelpicture.
INSTANTIATE_TEST_SUITE_P(Shapes, FloodFill, ::testing::ValuesIn(Cases), [](const auto &info) {
    std::string name;
    for (const char *c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
});

TEST(FloodFillNothing, OffThePictureOrOnTheFillColourNothingChanges)
{
    QImage picture = pictureOf({"...", "..."});
    const vlm_surface surface{VLM_FORMAT_XRGB32, picture.width(), picture.height(),
                              int(picture.bytesPerLine()), picture.bits()};
    const QImage before = picture.copy();
    // One past each edge: an x of 3 equals the width, a y of 2 the height.
    for (const QPoint seed : {QPoint(-1, 0), QPoint(0, -1), QPoint(3, 0), QPoint(0, 2)})
        EXPECT_TRUE(vlm::floodFill(surface, seed.x(), seed.y(), Fill).isEmpty()) << seed.x() << seed.y();
    EXPECT_EQ(picture, before);
    // A fill colour equal to the seed's own colour changes nothing.
    EXPECT_TRUE(vlm::floodFill(surface, 1, 1, vlm::fromQRgb(Empty)).isEmpty());
    EXPECT_EQ(picture, before);
}

} // namespace
