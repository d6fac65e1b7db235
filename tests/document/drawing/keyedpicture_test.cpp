#include "common/modColor.h"
#include "document/drawing/keyedpicture.h"
#include "document/geometry/clsBoundingBox.h"
#include "platform/picturebox.h"

#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <climits>

namespace {

// The smallest rectangle around every pixel that is not the key colour.
QRect painted(const vlm::PictureBox &box)
{
    QRect r;
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            if (box.pixel(x, y) != modColor::transparentKeyColor())
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace

TEST(KeyedPicture, BoxesLeftOfOrAboveThePictureAreCutOffThere)
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 40));
    struct Case {
        int32_t x, y;
        QRect expected; // what is painted on a 20 x 10 picture box
    };
    const Case cases[] = {
        {2, 3, QRect(2, 3, 4, 4)},   {-2, -1, QRect(0, 0, 2, 3)},
        {18, 8, QRect(18, 8, 2, 2)}, {-4, 0, QRect()},
        {INT_MIN, 0, QRect()},       {0, INT_MIN, QRect()},
        {INT_MIN, INT_MIN, QRect()}, {INT_MIN + 1, 2, QRect()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        vlm::PictureBox target;
        ASSERT_TRUE(target.resize(20, 10));
        target.setBackColor(modColor::transparentKeyColor());
        vlm::drawKeyedPicture(target, picture, clsBoundingBox(c.x, c.y, 4, 4));
        EXPECT_EQ(painted(target), c.expected);
    }
}
