// Drawing an object's cached picture on the key colour onto a layer: every
// pixel that is not the key colour copied, the rest of the layer kept, the
// parts of the box off the layer cut off; a picture already of the box's
// size blended as it stands gives the very pixels that stretching it first
// gives.

#include "document/drawing/keyedpicture.h"

#include "common/modColor.h"
#include "document/geometry/clsBoundingBox.h"
#include "platform/picturebox.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

constexpr QRgb Layer = 0xFF204060;

// A picture of 30 x 20 dots: the key colour in a checked pattern, a colour
// of its own in every other dot.
QImage keyedPicture(QImage::Format format)
{
    const QRgb key = vlm::toQRgb(modColor::transparentKeyColor()) | 0xFF000000;
    QImage picture(30, 20, format);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 3 + y / 2) % 2 ? key : qRgb(x * 8, y * 12, 200));
    return picture;
}

QImage drawnOnLayer(const QImage &picture, const clsBoundingBox &box)
{
    vlm::PictureBox layer;
    layer.setBackColor(vlm::fromQRgb(Layer));
    layer.resize(50, 40);
    vlm::drawKeyedPicture(layer, picture, box);
    return layer.image();
}

struct BoxCase {
    const char *name;
    int x, y;
};

void PrintTo(const BoxCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeyedPicture : public testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override { modColor::initializeTransparentColors(); }
};

} // namespace

TEST_P(KeyedPicture, APictureOfTheBoxSizeIsBlendedAsStretchingItGivesAndKeyDotsKeepTheLayer)
{
    const BoxCase &c = GetParam();
    const clsBoundingBox box(c.x, c.y, 30, 20);
    const QImage picture = keyedPicture(QImage::Format_RGB32);
    const QImage direct = drawnOnLayer(picture, box);
    // The same dots in another format are stretched into a scratch picture
    // first.
    const QImage stretched = drawnOnLayer(keyedPicture(QImage::Format_ARGB32), box);
    EXPECT_EQ(direct, stretched);

    const QRgb key = vlm::toQRgb(modColor::transparentKeyColor()) | 0xFF000000;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x) {
            const int px = x - c.x, py = y - c.y;
            const bool inside = px >= 0 && py >= 0 && px < 30 && py < 20;
            const QRgb expected = inside && picture.pixel(px, py) != key ? picture.pixel(px, py) : Layer;
            ASSERT_EQ(direct.pixel(x, y), expected) << "at " << x << ", " << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Drawing, KeyedPicture,
                         testing::Values(BoxCase{"Inside", 5, 7}, BoxCase{"OffTheLeftAndTop", -4, -6},
                                         BoxCase{"OffTheRightAndBottom", 35, 30}),
                         [](const testing::TestParamInfo<BoxCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(KeyedPictureSize, APictureOfAnotherSizeIsStretchedOverTheBox)
{
    modColor::initializeTransparentColors();
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    const QImage drawn = drawnOnLayer(picture, clsBoundingBox(10, 10, 8, 4));
    EXPECT_EQ(drawn.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(drawn.pixel(13, 13), qRgb(255, 0, 0));
    EXPECT_EQ(drawn.pixel(14, 10), qRgb(0, 0, 255));
    EXPECT_EQ(drawn.pixel(17, 13), qRgb(0, 0, 255));
    EXPECT_EQ(drawn.pixel(18, 10), Layer);
}

TEST(KeyedPictureFarOff, BoxesAsFarLeftOrUpAsA32BitNumberGoesDrawNothing)
{
    modColor::initializeTransparentColors();
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(200, 30, 40));
    struct Case {
        int32_t x, y;
        bool drawn;
    };
    for (const Case c :
         {Case{-2, -1, true}, Case{-4, 0, false}, Case{INT_MIN, 0, false}, Case{0, INT_MIN, false},
          Case{INT_MIN, INT_MIN, false}, Case{INT_MIN + 1, 2, false}}) {
        // Once of the box's size, blended as it stands; once stretched first.
        for (const QSize size : {QSize(4, 4), QSize(2, 2)}) {
            const QImage drawn = drawnOnLayer(picture.scaled(size), clsBoundingBox(c.x, c.y, 4, 4));
            EXPECT_EQ(drawn.pixel(0, 0) != Layer, c.drawn) << c.x << "," << c.y << " from " << size.width();
            bool any = false;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    any = any || drawn.pixel(x, y) != Layer;
            EXPECT_EQ(any, c.drawn) << c.x << "," << c.y << " from " << size.width();
        }
    }
}
