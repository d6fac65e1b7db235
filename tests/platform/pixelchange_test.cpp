// What an edit changed in a picture: writing an area gives the source's
// pixels there and nothing else; undo and redo give the pictures before and
// after exactly; the bounds hold every changed pixel and no more; plain
// regions keep a few bytes a row.

#include "platform/pixelchange.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>

namespace {

// The width leaves room for changes close together and far apart in one row, as in the x = 200
// column of the dotted case.
constexpr int Width = 300;
constexpr int Height = 120;

// Each pixel is an opaque hash of x, y and seed. Different seeds give pictures that differ almost
// everywhere, and equal seeds give identical ones.
QImage noise(uint32_t seed)
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            picture.setPixel(
                x, y, 0xFF000000u | ((uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u ^ seed) & 0xFFFFFFu));
    return picture;
}

QImage plain(QRgb color)
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// The smallest rectangle of the pixels where the two pictures differ.
QRect differing(const QImage &a, const QImage &b)
{
    // A default QRect is null and |= grows it from the first differing pixel. Identical pictures
    // give a null rect, which bounds() must then equal.
    QRect box;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Each case holds a starting picture, a source to copy from, the area to write and a byte limit.
struct Case {
    const char *name;
    std::function<QImage()> before;
    std::function<QImage()> source;
    QRect area;
    // At most this many bytes kept (0: no bound).
    size_t atMost;
};

TEST(PixelChange, WritesTheAreaAndUndoesAndRedoesItExactly)
{
    // Two crossing 4-pixel lines change pixels only along the diagonals, leaving most of each row
    // untouched.
    const auto strokes = [] {
        QImage picture = plain(qRgb(255, 255, 255));
        QPainter painter(&picture);
        painter.setPen(QPen(QColor(10, 20, 30), 4));
        painter.drawLine(5, 5, 290, 110);
        painter.drawLine(5, 110, 290, 5);
        return picture;
    };
    const auto dotted = [] {
        // Changes a few pixels apart and far apart in every row.
        QImage picture = plain(qRgb(0, 0, 0));
        for (int y = 0; y < Height; ++y)
            for (const int x : {10, 13, 20, 29, 200})
                picture.setPixel(x, y, qRgb(1, 2, 3));
        return picture;
    };
    const Case cases[] = {
        {"a plain region filled", [] { return plain(qRgb(255, 255, 255)); },
         [] { return plain(qRgb(255, 0, 0)); }, QRect(0, 0, Width, Height), 64 * Height},
        {"strokes on an empty painting", [] { return plain(qRgb(255, 255, 255)); }, strokes,
         QRect(0, 0, Width, Height), 0},
        {"noise over noise, a part", [] { return noise(1); }, [] { return noise(2); }, QRect(17, 9, 201, 77),
         0},
        {"sparse changes", [] { return plain(qRgb(0, 0, 0)); }, dotted, QRect(0, 0, Width, Height), 0},
        {"the same pixels", [] { return noise(3); }, [] { return noise(3); }, QRect(0, 0, Width, Height), 64},
        {"one pixel", [] { return plain(qRgb(0, 0, 0)); },
         [] {
             QImage p = plain(qRgb(0, 0, 0));
             p.setPixel(Width - 1, Height - 1, qRgb(9, 9, 9));
             return p;
         },
         QRect(0, 0, Width, Height), 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = c.before();
        const QImage source = c.source();
        // The expected picture is built pixel by pixel as an independent reference: the area comes
        // from the source and the rest stays as before.
        QImage expected = before.copy();
        for (int y = c.area.top(); y <= c.area.bottom(); ++y)
            for (int x = c.area.left(); x <= c.area.right(); ++x)
                expected.setPixel(x, y, source.pixel(x, y));

        // write changes the target in place, so it gets its own copy and before stays intact for
        // comparison.
        QImage target = before.copy();
        ASSERT_TRUE(vlm::PixelChange::fits(target, source, c.area));
        const vlm::PixelChange change = vlm::PixelChange::write(target, source, c.area);
        EXPECT_EQ(target, expected);
        // The bounds are the tight box of pixels that really changed, not the written area. For
        // "the same pixels" they are null.
        EXPECT_EQ(change.bounds(), differing(before, expected));
        EXPECT_EQ(change.isEmpty(), before == expected);
        if (c.atMost) {
            EXPECT_LE(change.bytesKept(), c.atMost);
        }

        // Undo then redo on the same target must restore before and expected exactly, in that
        // order.
        change.undo(target);
        EXPECT_EQ(target, before);
        change.redo(target);
        EXPECT_EQ(target, expected);
    }
}

// Rows longer than the largest block of kept pixels.
TEST(PixelChange, KeepsRowsOfAnyLength)
{
    // Each row is 1,100,000 pixels long. RGB32 rows are 4 * width bytes with no padding, so the
    // loop over width * 2 entries covers both rows as one run.
    QImage before(1'100'000, 2, QImage::Format_RGB32), after(before.size(), before.format());
    auto *b = reinterpret_cast<uint32_t *>(before.bits());
    auto *a = reinterpret_cast<uint32_t *>(after.bits());
    // The two different hashes make nearly every pixel differ, so each full row must be kept.
    for (qsizetype i = 0; i < before.width() * 2; ++i) {
        b[i] = 0xFF000000u | uint32_t(i * 2654435761u);
        a[i] = 0xFF000000u | uint32_t(i * 40503u + 7);
    }
    QImage target = before.copy();
    // The whole rectangle is written, so bounds must be the full picture.
    const vlm::PixelChange change = vlm::PixelChange::write(target, after, after.rect());
    EXPECT_EQ(target, after);
    EXPECT_EQ(change.bounds(), after.rect());
    change.undo(target);
    EXPECT_EQ(target, before);
    change.redo(target);
    EXPECT_EQ(target, after);
}

// The cases cover an area starting off the picture, one reaching past the right edge (296 + 5 >
// 300) and a source smaller than the area. They also cover mismatched formats, and matching 16-bit
// RGB pictures, which are refused as well, so equal formats alone are not enough.
TEST(PixelChange, FitsOnlyAnAreaOnBothPicturesOfOneFormat)
{
    const QImage picture = plain(qRgb(1, 2, 3));
    EXPECT_TRUE(vlm::PixelChange::fits(picture, picture, picture.rect()));
    EXPECT_FALSE(vlm::PixelChange::fits(picture, picture, QRect(-1, 0, 5, 5)));
    EXPECT_FALSE(vlm::PixelChange::fits(picture, picture, QRect(Width - 4, 0, 5, 5)));
    EXPECT_FALSE(vlm::PixelChange::fits(picture, picture.copy(0, 0, 10, 10), QRect(5, 5, 10, 10)));
    EXPECT_FALSE(
        vlm::PixelChange::fits(picture, picture.convertToFormat(QImage::Format_ARGB32), QRect(0, 0, 5, 5)));
    EXPECT_FALSE(vlm::PixelChange::fits(picture.convertToFormat(QImage::Format_RGB16),
                                        picture.convertToFormat(QImage::Format_RGB16), QRect(0, 0, 5, 5)));
}

} // namespace
