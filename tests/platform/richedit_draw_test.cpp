// Drawing the box's text into a picture on the key colour.

#include "platform/richedit.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

using namespace vlm;

namespace {

constexpr Color kKey = rgb(0, 1, 0);

// Builds a picture exactly the size drawnSize reports for this resolution and scale, plus any
// extra margin. It fills the picture with the key and then paints the text at the origin. Any
// pixel that still has the key colour afterwards was not painted.
QImage drawn(const RichEdit &e, int dpi, double scale, QSize extra = {})
{
    const QSize size = e.drawnSize(dpi, scale);
    QImage img(size + extra, QImage::Format_RGB32);
    img.fill(toQColor(kKey));
    QPainter p(&img);
    e.draw(p, QPoint(0, 0), dpi, scale);
    return img;
}

// Walks every pixel and collects the distinct colours through fromQRgb. The tests can then compare
// whole sets, not count pixels.
std::set<Color> coloursOf(const QImage &img)
{
    std::set<Color> out;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.insert(fromQRgb(img.pixel(x, y)));
    return out;
}

// The columns that hold any pixel other than the key, within rows [top, bottom).
std::pair<int, int> inkColumns(const QImage &img, int top, int bottom)
{
    // first starts past the right edge and last before the left. A band with no ink therefore
    // returns {width, -1}, so first > last marks an empty band.
    int first = img.width(), last = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (fromQRgb(img.pixel(x, y)) != kKey) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

} // namespace

// With the back colour set to the key, the only colours that can appear are the key and the text's
// own colours. Any blended edge pixel would fall outside the allowed set.
TEST(RichEditDraw, EveryPixelIsTheKeyOrAColourOfTheText)
{
    const Color red = rgb(220, 20, 20), blue = rgb(20, 20, 220);
    RichEdit e;
    e.setDefaultFont("DejaVu Sans", 10);
    e.setBackColor(kKey);
    // Position trace: "Red italic" is 0..9, ", " is 10..11, "blue underlined" is 12..26 (15
    // characters), the break is 27..28, and "and automatic bold" starts at 29.
    e.setText("Red italic, blue underlined\r\nand automatic bold");
    e.setSelStart(0);
    e.setSelLength(10);
    e.setSelColor(red);
    e.setSelItalic(true);
    e.setSelStart(12);
    e.setSelLength(15);
    e.setSelColor(blue);
    e.setSelUnderline(true);
    e.setSelStart(29);
    e.setSelLength(e.textLength() - 29);
    e.setSelBold(true);

    for (int dpi : {96, 300}) {
        const QImage img = drawn(e, dpi, 1.0);
        const std::set<Color> colours = coloursOf(img);
        // Black is allowed because text with no colour of its own, such as ", " and the bold last
        // line, is drawn black.
        const std::set<Color> allowed = {kKey, red, blue, Black};
        for (Color c : colours)
            EXPECT_TRUE(allowed.count(c)) << "dpi " << dpi << ": colour " << std::hex << c;
        // Equality as well as inclusion proves that each colour is actually painted somewhere, at
        // both 96 and 300 dpi.
        EXPECT_EQ(colours, allowed) << "dpi " << dpi << ": every colour of the text is drawn";
    }
}

TEST(RichEditDraw, SizeFollowsResolutionAndScale)
{
    RichEdit e;
    e.setDefaultFont("DejaVu Sans", 10);
    e.setText("Measure me\r\nand me");
    const QSize base = e.drawnSize(96, 1.0);
    ASSERT_GT(base.width(), 0);
    ASSERT_GT(base.height(), 0);
    struct Case {
        int dpi;
        double scale;
        double factor;
    };
    // The expected factor is dpi / 96 times scale. For example, 300 dpi at scale 1 gives 3.125,
    // and 96 dpi at scale 3 gives 3. Each size may be off by 10%.
    const Case cases[] = {{192, 1.0, 2.0}, {96, 3.0, 3.0}, {300, 1.0, 300.0 / 96}, {96, 4.0, 4.0}};
    for (const Case &c : cases) {
        const QSize s = e.drawnSize(c.dpi, c.scale);
        EXPECT_NEAR(s.height(), base.height() * c.factor, base.height() * c.factor * 0.1)
            << c.dpi << " " << c.scale;
        EXPECT_NEAR(s.width(), base.width() * c.factor, base.width() * c.factor * 0.1)
            << c.dpi << " " << c.scale;
    }
    // One more line adds about one line's height.
    RichEdit three;
    three.setDefaultFont("DejaVu Sans", 10);
    three.setText("Measure me\r\nand me\r\nand me");
    // Two lines measure base; three lines should be about 1.5 times base. Height therefore grows
    // with the line count and has little fixed margin.
    EXPECT_NEAR(three.drawnSize(96, 1.0).height(), base.height() * 1.5, base.height() * 0.1);
}

TEST(RichEditDraw, LinesAreAlignedWithinTheWidestAndBulletsAreNotDrawn)
{
    RichEdit e;
    e.setDefaultFont("DejaVu Sans", 12);
    e.setBackColor(kKey);
    // The first line is characters 0..23 and its break is 24..25. The first "short" is 26..30, the
    // next break is 31..32, and the last "short" starts at 33. Each setSelStart leaves an empty
    // selection, so the alignment goes to the paragraph holding the caret.
    e.setText("a much longer first line\r\nshort\r\nshort");
    e.setSelStart(26);
    e.setSelAlignment(Alignment::Right);
    e.setSelStart(33);
    e.setSelAlignment(Alignment::Center);

    const QImage img = drawn(e, 96, 1.0);
    // Splitting the height in thirds assumes the three lines are the same height, which holds
    // because they share one font.
    const int line = img.height() / 3;
    const auto [firstL, firstR] = inkColumns(img, 0, line);
    const auto [rightL, rightR] = inkColumns(img, line, 2 * line);
    const auto [centreL, centreR] = inkColumns(img, 2 * line, img.height());
    EXPECT_LE(firstL, 2);
    // The picture is as wide as the widest line, so right-aligned ink must end within 3 pixels of
    // the right edge. It must also start past the middle.
    EXPECT_GE(rightR, img.width() - 3);
    EXPECT_GT(rightL, img.width() / 2);
    EXPECT_NEAR((centreL + centreR) / 2.0, img.width() / 2.0, 3.0);

    RichEdit bulleted;
    bulleted.setDefaultFont("DejaVu Sans", 12);
    bulleted.setBackColor(kKey);
    // The copy is made through RTF so it keeps the alignments. Turning bullets on must then leave
    // the picture identical pixel for pixel: no bullet mark and no indent.
    bulleted.setTextRTF(e.textRTF());
    bulleted.setSelStart(0);
    bulleted.setSelLength(bulleted.textLength());
    bulleted.setSelBullet(true);
    ASSERT_EQ(bulleted.selBullet(), true);
    EXPECT_EQ(drawn(bulleted, 96, 1.0), img);
}

TEST(RichEditDraw, DrawsAtTheGivenPlaceOnTheBackColour)
{
    RichEdit e;
    e.setDefaultFont("DejaVu Sans", 10);
    e.setBackColor(rgb(255, 255, 255));
    e.setText("x");
    const QSize s = e.drawnSize(96, 1.0);
    // A 10-pixel border on every side shows that drawing stays inside the rectangle at the given
    // point.
    QImage img(s + QSize(20, 20), QImage::Format_RGB32);
    img.fill(toQColor(kKey));
    {
        QPainter p(&img);
        e.draw(p, QPoint(10, 10), 96, 1.0);
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const bool inside = x >= 10 && y >= 10 && x < 10 + s.width() && y < 10 + s.height();
            if (!inside) {
                ASSERT_EQ(fromQRgb(img.pixel(x, y)), kKey) << x << "," << y;
            }
        }
    // The rectangle's corner is background, not ink, so it shows the back colour.
    EXPECT_EQ(fromQRgb(img.pixel(10, 10)), rgb(255, 255, 255));
    // Exactly three colours: the untouched key, the white back colour and the black text.
    EXPECT_EQ(coloursOf(img), (std::set<Color>{kKey, rgb(255, 255, 255), Black}));
}
