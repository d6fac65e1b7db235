// Copies of parts of pictures: the same pixels, size, format and
// resolution as QImage::copy, whether the copy is large enough for memory
// of its own or not, and a copy that can be drawn into without changing
// the picture.

#include "platform/largeimage.h"

#include <gtest/gtest.h>

namespace {

QImage patterned(int width, int height, QImage::Format format)
{
    QImage picture(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, 0xFF000000u | uint32_t(x * 7919 + y * 104729));
    picture.setDotsPerMeterX(11811);
    picture.setDotsPerMeterY(23622);
    return picture;
}

TEST(CopyOfArea, IsWhatQImageCopyMakes)
{
    struct Case {
        QSize size;
        QRect area;
        QImage::Format format;
    };
    const Case cases[] = {
        {{1500, 1000}, {0, 0, 1500, 1000}, QImage::Format_RGB32},  // large, the whole
        {{1500, 1000}, {13, 7, 1400, 990}, QImage::Format_ARGB32}, // large, a part
        {{300, 200}, {5, 5, 40, 30}, QImage::Format_RGB32},        // small
        {{300, 200}, {250, 150, 100, 100}, QImage::Format_RGB32},  // past the edge
        {{1500, 1000}, {0, 0, 1500, 1000}, QImage::Format_RGB16},  // not 32 bits
    };
    for (const Case &c : cases) {
        const QImage picture = patterned(c.size.width(), c.size.height(), c.format);
        const QImage copy = vlm::copyOfArea(picture, c.area);
        const QImage expected = picture.copy(c.area);
        EXPECT_EQ(copy, expected) << c.area.x() << ", " << c.area.width();
        EXPECT_EQ(copy.format(), expected.format());
        EXPECT_EQ(copy.dotsPerMeterX(), 11811);
        EXPECT_EQ(copy.dotsPerMeterY(), 23622);
    }
}

TEST(CopyOfArea, ALargeCopyIsItsOwn)
{
    const QImage picture = patterned(1500, 1000, QImage::Format_RGB32);
    const QImage before = picture.copy();
    QImage copy = vlm::copyOfArea(picture, picture.rect());
    copy.fill(Qt::black);
    EXPECT_EQ(picture, before);
    EXPECT_EQ(copy.pixel(700, 500), 0xFF000000u);
}

} // namespace
