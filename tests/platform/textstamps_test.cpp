// Printed texts stamped from their second print on: every print gives the
// pixels a painter draws with the picture box's settings, at whole and
// quarter pixels, cut off at the box's edges, in several fonts and
// colours; a drawing that mixes colours or reaches its margin gets no
// stamp.

#include "platform/picturebox.h"
#include "platform/textstamps.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct StampCase {
    const char *name;
    const char *family;
    double points;
    bool bold, italic, underline, strikeOut;
    vlm::Color color;
};

void PrintTo(const StampCase &c, std::ostream *os)
{
    *os << c.name;
}

class PrintedAgain : public testing::TestWithParam<StampCase> {};

// What print must give: the box's picture with the text drawn by a painter
// set up as the box draws.
QImage drawnByAPainter(const vlm::PictureBox &box, const QString &text, QPointF at)
{
    QImage picture = box.image().copy();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(box.font());
    p.setPen(vlm::toQColor(box.foreColor()));
    p.drawText(QPointF(at.x(), at.y() + QFontMetrics(box.font(), &picture).ascent()), text);
    return picture;
}

} // namespace

TEST_P(PrintedAgain, GivesThePixelsAPainterDraws)
{
    const StampCase &c = GetParam();
    vlm::PictureBox box;
    box.setBackColor(vlm::rgb(0, 1, 0));
    box.resize(90, 70);
    box.setFontName(QString::fromLatin1(c.family));
    box.setFontSize(c.points);
    box.setFontBold(c.bold);
    box.setFontItalic(c.italic);
    box.setFontUnderline(c.underline);
    box.setFontStrikethrough(c.strikeOut);
    box.setForeColor(c.color);
    const QPointF places[] = {{4, 3},      {2.25, 7.75}, {31.5, 0.5}, // inside
                              {-6, -9},    {-3.75, 20},               // cut off on the left and top
                              {70, 52.25}, {85, 60}};                 // and on the right and bottom
    for (const char *text : {"g", "W", "\xc3\x84", "fj", "Main Street"}) {
        const QString t = QString::fromUtf8(text);
        for (const QPointF at : places) {
            // The first print draws (unless the text was printed at the
            // same fraction of a pixel before), the later ones stamp: each
            // the same.
            for (int round = 0; round < 3; ++round) {
                box.clear();
                box.filledBox(10, 10, 40, 30, vlm::rgb(250, 250, 10));
                const QImage expected = drawnByAPainter(box, t, at);
                box.setCurrentPosition(at.x(), at.y());
                const int64_t stampedBefore = vlm::TextStamp::stampedPrints();
                box.print(t);
                ASSERT_EQ(box.image(), expected)
                    << text << " at " << at.x() << ", " << at.y() << " round " << round;
                EXPECT_EQ(box.currentX(), at.x() + box.textWidth(t));
                if (round > 0) {
                    EXPECT_EQ(vlm::TextStamp::stampedPrints(), stampedBefore + 1)
                        << text << " at " << at.x() << ", " << at.y() << " was drawn, not stamped";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Platform, PrintedAgain,
    testing::Values(
        StampCase{"BoldAtFourTimes", "DejaVu Sans", 36, true, false, false, false, vlm::Black},
        StampCase{"ItalicUnderlinedRed", "DejaVu Serif", 20, false, true, true, false, vlm::rgb(200, 0, 0)},
        StampCase{"StruckOutSmall", "Liberation Sans", 7, false, false, false, true, vlm::rgb(0, 0, 255)},
        StampCase{"HalfPointsBoldItalic", "Liberation Serif", 10.5, true, true, false, false, vlm::Black}),
    [](const testing::TestParamInfo<StampCase> &info) { return std::string(info.param.name); });

TEST(TextStamp, IsRefusedWhereTheDrawingMixesColoursOrReachesItsMargin)
{
    QImage like(1, 1, QImage::Format_RGB32);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(30);
    const auto painted = [&](bool antialiased) {
        return [&font, antialiased](QImage &picture, QPointF topLeft) {
            QPainter p(&picture);
            p.setRenderHint(QPainter::TextAntialiasing, antialiased);
            QFont f = font;
            f.setStyleStrategy(antialiased ? QFont::PreferAntialias : QFont::NoAntialias);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(topLeft + QPointF(0, QFontMetrics(f).ascent()), QStringLiteral("o"));
        };
    };
    const QSize extent(20, 35);
    const auto stampOf = [&](const QString &text, const vlm::TextStamp::Drawing &draw, QPointF at = {0, 0}) {
        vlm::TextStamp::of(font, text, vlm::Black, at, extent, like, draw); // the first print
        return vlm::TextStamp::of(font, text, vlm::Black, at, extent, like, draw);
    };
    EXPECT_NE(stampOf(QStringLiteral("plain"), painted(false)), nullptr);
    EXPECT_EQ(stampOf(QStringLiteral("antialiased"), painted(true)), nullptr);
    // A line across the whole picture may have been cut off.
    EXPECT_EQ(stampOf(QStringLiteral("edge"),
                      [](QImage &picture, QPointF) {
                          QPainter(&picture).fillRect(0, 10, picture.width(), 2, Qt::black);
                      }),
              nullptr);
    // A position that is no whole number of 64ths of a pixel is drawn.
    EXPECT_EQ(stampOf(QStringLiteral("plain"), painted(false), {0.1, 0}), nullptr);
    EXPECT_NE(stampOf(QStringLiteral("plain"), painted(false), {0.25, 0}), nullptr);
}
