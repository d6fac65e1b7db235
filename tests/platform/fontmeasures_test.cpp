// The picture boxes' remembered font measures: what a fresh measure at the
// measuring resolution gives, for each font a box is set to and back, and
// forgotten when the fonts on the system change.

#include "platform/fontmeasures.h"
#include "platform/picturebox.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Text is measured at 96 dots per inch.
QImage measuringDevice()
{
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    return device;
}

struct FontCase {
    const char *name;
    const char *family;
    double points;
    bool bold, italic, underline;
};

void PrintTo(const FontCase &c, std::ostream *os)
{
    *os << c.name;
}

class FontMeasure : public testing::TestWithParam<FontCase> {};

} // namespace

TEST_P(FontMeasure, EveryWidthAndHeightIsWhatAFreshMeasureGivesAskedOnceOrAgain)
{
    const FontCase &c = GetParam();
    vlm::PictureBox box;
    const auto setFont = [&box](const FontCase &f) {
        box.setFontName(QString::fromLatin1(f.family));
        box.setFontSize(f.points);
        box.setFontBold(f.bold);
        box.setFontItalic(f.italic);
        box.setFontUnderline(f.underline);
    };
    const QImage device = measuringDevice();
    // Another font first, then this one, then the other and this one again:
    // each time the measures are this font's own.
    const FontCase other{"other", "DejaVu Sans", 31, true, true, false};
    for (int round = 0; round < 2; ++round) {
        setFont(other);
        EXPECT_EQ(box.textWidth("Wg"), QFontMetrics(box.font(), &device).horizontalAdvance("Wg"));
        setFont(c);
        const QFontMetrics fresh(box.font(), &device);
        for (const char *text : {"W", "i", "Ada Lovelace", "", "\xc3\xa9"}) {
            const QString t = QString::fromUtf8(text);
            EXPECT_EQ(box.textWidth(t), fresh.horizontalAdvance(t)) << text << " round " << round;
            EXPECT_EQ(box.textWidth(t), fresh.horizontalAdvance(t)) << text << " asked again";
        }
        EXPECT_EQ(box.textHeight(), fresh.height());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platform, FontMeasure,
    testing::Values(FontCase{"Plain", "DejaVu Sans", 9, false, false, false},
                    FontCase{"BoldAtFourTimes", "DejaVu Sans", 36, true, false, false},
                    FontCase{"ItalicUnderlined", "DejaVu Sans", 12, false, true, true},
                    FontCase{"HalfPoints", "Liberation Serif", 10.5, false, false, false}),
    [](const testing::TestParamInfo<FontCase> &info) { return std::string(info.param.name); });

TEST(FontMeasures, AreForgottenWhenTheFontsOnTheSystemChange)
{
    const QImage device = measuringDevice();
    QFont font("DejaVu Sans");
    font.setPointSizeF(11);
    vlm::FontMeasures &before = vlm::FontMeasures::of(font, device);
    EXPECT_EQ(&vlm::FontMeasures::of(font, device), &before);
    const uint64_t generation = vlm::FontMeasures::generation();

    const int added =
        QFontDatabase::addApplicationFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ASSERT_GE(added, 0) << "fonts-dejavu-core is not installed";
    QFontDatabase::removeApplicationFont(added);
    EXPECT_GT(vlm::FontMeasures::generation(), generation);
    vlm::FontMeasures &after = vlm::FontMeasures::of(font, device);
    EXPECT_EQ(after.width("Springfield"), QFontMetrics(font, &device).horizontalAdvance("Springfield"));
    EXPECT_EQ(after.height(), QFontMetrics(font, &device).height());
}
