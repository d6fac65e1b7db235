// The text object's rendering: sizes at the document's resolution, line
// layout, italic overhang, turning, the key colour, drawing, a pool that
// runs dry and texts too big to draw.

#include "tests/document/textfixture.h"

#include "common/modPictureBox.h"
#include "document/geometry/modObjectCalculations.h"
#include "document/drawing/modRichTextBox.h"
#include "platform/rounding.h"
#include "tests/support/growth.h"
#include "tests/support/scriptedmessages.h"

#include <set>
#include <vector>

namespace texttest {
namespace {

using vlm::test::messages;

class TextRendering : public TextTest {};

TEST_F(TextRendering, FontSizesFollowTheDocumentResolution)
{
    // A 12-point character: the factor is dpi / 72 rounded half to even, and
    // at least 1 (below 36 dpi the rounding gives 0).
    const QByteArray twelvePoint = rtf(QStringLiteral("W"), [](vlm::RichEdit &box) {
        select(box, 0, 1);
        box.setSelFontSize(12);
    });
    struct Case {
        int dpi;
        double points;
    };
    // Traced: 300 / 72 = 4.17 gives 4 and 48 points; 108 / 72 = 1.5 rounds to even 2 and 24
    // points; 36 / 72 = 0.5 rounds to 0 and is raised to 1, as 20 dpi is too.
    for (const Case c : {Case{300, 48}, Case{150, 24}, Case{96, 12}, Case{108, 24}, Case{72, 12},
                         Case{36, 12}, Case{20, 12}, Case{600, 96}}) {
        const clsText text = rendered(twelvePoint, c.dpi);
        // metrics gives a picture box in the given font size. The rendered width and height must
        // equal its measures of the same text, and the picture must be exactly that size.
        const vlm::PictureBox m = metrics(c.points);
        EXPECT_EQ(text.getWidth(), m.textWidth(QStringLiteral("W"))) << c.dpi << " dpi";
        EXPECT_EQ(text.getHeight(), m.textHeight()) << c.dpi << " dpi";
        EXPECT_EQ(text.getObjectPicture().size(), QSize(text.getWidth(), text.getHeight()))
            << c.dpi << " dpi";
    }
}

TEST_F(TextRendering, LinesArePaintedAtTheirAlignmentWithinTheWidestLine)
{
    // The second text line starts at character 5 and the third at 13, each after a two-character
    // break; the selections below use these positions.
    const QString lines = QStringLiteral("iii\r\nWWWWWW\r\nii");
    const clsText left = rendered(rtf(lines));
    const clsText aligned = rendered(rtf(lines, [](vlm::RichEdit &box) {
        select(box, 0, 3);
        box.setSelAlignment(vlm::Alignment::Center);
        select(box, 13, 2);
        box.setSelAlignment(vlm::Alignment::Right);
    }));

    // 40 points is the unformatted 10-point text at the factor 4 the default rendering uses; the
    // 20-point characters elsewhere in this file measure with 80.
    const vlm::PictureBox m = metrics(40);
    const int h = m.textHeight();
    const int widest = 6 * m.textWidth(QStringLiteral("W"));
    const int i = m.textWidth(QStringLiteral("i"));
    ASSERT_EQ(aligned.getWidth(), widest);
    ASSERT_EQ(aligned.getHeight(), 3 * h);
    ASSERT_EQ(left.getWidth(), widest);

    // The centre shift rounds halves to even, the widest line stays at 0, and the right-aligned
    // line moves by the whole spare width; each line's ink is compared within its own band of
    // height h.
    const int shifts[3] = {vlm::roundHalfEven((widest - 3 * i) / 2.0), 0, widest - 2 * i};
    for (int line = 0; line < 3; ++line) {
        const QRect from = ink(left.getObjectPicture(), line * h, h);
        const QRect to = ink(aligned.getObjectPicture(), line * h, h);
        ASSERT_FALSE(from.isEmpty()) << line;
        EXPECT_EQ(to, from.translated(shifts[line], 0)) << "line " << line;
    }
}

TEST_F(TextRendering, EmptyLinesTakeTheHeightOfAAndAFinalBreakAddsNone)
{
    struct Case {
        const char *name;
        QString text;
        std::function<void(vlm::RichEdit &)> style;
        int height;
        int width;
    };
    const vlm::PictureBox big = metrics(80), small = metrics(40);
    const int x = small.textWidth(QStringLiteral("X"));
    // The pool's picture box starts in the default font, unscaled.
    const int unscaledDefault = metrics(10).textHeight();
    // The empty middle line takes its height from the 20-point X before it. One final break adds
    // no line, but two add one empty line. An empty first line has no character before it and
    // takes the pool box's default height.
    const std::vector<Case> cases = {
        {"empty middle line in the font before it", QStringLiteral("X\r\n\r\nY"),
         [](vlm::RichEdit &box) {
             select(box, 0, 1);
             box.setSelFontSize(20);
         },
         2 * big.textHeight() + small.textHeight(), big.textWidth(QStringLiteral("X"))},
        {"final line break", QStringLiteral("X\r\n"), {}, small.textHeight(), x},
        {"no line break", QStringLiteral("X"), {}, small.textHeight(), x},
        {"empty first line", QStringLiteral("\r\nX"), {}, unscaledDefault + small.textHeight(), x},
        {"two final line breaks", QStringLiteral("X\r\n\r\n"), {}, 2 * small.textHeight(), x},
    };
    for (const Case &c : cases) {
        const clsText text = rendered(rtf(c.text, c.style));
        EXPECT_EQ(text.getHeight(), c.height) << c.name;
        EXPECT_EQ(text.getWidth(), c.width) << c.name;
    }
}

TEST_F(TextRendering, SmallerCharactersStandThreeQuartersOfTheirShortfallLower)
{
    // "Xx" with a 20-point X: the 10-point x is lowered by three quarters of
    // the difference of the two text heights.
    const clsText mixed = rendered(rtf(QStringLiteral("Xx"), [](vlm::RichEdit &box) {
        select(box, 0, 1);
        box.setSelFontSize(20);
    }));
    const clsText alone = rendered(rtf(QStringLiteral("x")));
    const vlm::PictureBox big = metrics(80), small = metrics(40);
    ASSERT_EQ(mixed.getHeight(), big.textHeight());
    const int xStart = big.textWidth(QStringLiteral("X"));
    // The x starts right after the X's width, so only that part of the picture is compared with an
    // x rendered alone.
    QImage smallPart = mixed.getObjectPicture().copy(xStart, 0, mixed.getWidth() - xStart, mixed.getHeight());
    const double lowered = (big.textHeight() - small.textHeight()) * 0.75;
    // One pixel is allowed, since three quarters of the height difference need not be a whole
    // number.
    EXPECT_NEAR(ink(smallPart).top(), ink(alone.getObjectPicture()).top() + lowered, 1.0);
    EXPECT_EQ(ink(smallPart).height(), ink(alone.getObjectPicture()).height());
}

TEST_F(TextRendering, AnItalicFirstCharacterIsShiftedAndWidensItsLineBuffer)
{
    // Line 1 is "Wx" with an italic W; line 2, wider, sets the picture's width.
    const vlm::PictureBox upright = metrics(40);
    vlm::PictureBox italic = metrics(40, false, true);
    const int wItalic = italic.textWidth(QStringLiteral("W"));
    const int lineWidth = wItalic + upright.textWidth(QStringLiteral("x"));
    // The line is laid out in a buffer one italic W wider than its characters; the alignment
    // offsets below are measured against this buffer, not against the line's own width.
    const int buffer = lineWidth + wItalic;
    const int widest = 12 * upright.textWidth(QStringLiteral("x"));
    // The second line must be wider than the buffer so that it, not the first line, sets the
    // picture's width.
    ASSERT_GT(widest, buffer);

    // Where the italic W's ink starts when printed at x = 0.
    italic.setBackColor(modColor::transparentKeyColor());
    italic.resize(2 * wItalic, italic.textHeight());
    italic.print(QStringLiteral("W"));
    const int inkStart = ink(italic.image()).left();
    // The W is printed a quarter of its width into the buffer, rounded half to even; the expected
    // ink start adds this shift to the W's own ink start.
    const int shift = vlm::roundHalfEven(wItalic / 4.0);

    struct Case {
        vlm::Alignment alignment;
        int offset;
    };
    // Left places the buffer at 0, centre at half the spare width rounded half to even, and right
    // at the whole spare width.
    for (const Case c : {Case{vlm::Alignment::Left, 0},
                         Case{vlm::Alignment::Center, vlm::roundHalfEven((widest - buffer) / 2.0)},
                         Case{vlm::Alignment::Right, widest - buffer}}) {
        const clsText text = rendered(rtf(QStringLiteral("Wx\r\nxxxxxxxxxxxx"), [&](vlm::RichEdit &box) {
            select(box, 0, 1);
            box.setSelItalic(true);
            select(box, 0, 2);
            box.setSelAlignment(c.alignment);
        }));
        ASSERT_EQ(text.getWidth(), widest);
        EXPECT_EQ(ink(text.getObjectPicture(), 0, upright.textHeight()).left(), c.offset + shift + inkStart)
            << int(c.alignment);
    }

    // Alone, the line is as wide as its characters plus half the italic one.
    const clsText alone = rendered(rtf(QStringLiteral("Wx"), [](vlm::RichEdit &box) {
        select(box, 0, 1);
        box.setSelItalic(true);
    }));
    EXPECT_EQ(alone.getWidth(), lineWidth + vlm::roundHalfEven(wItalic / 2.0));
}

TEST_F(TextRendering, TurnedTextsReadTheWayTheirAngleSays)
{
    const vlm::Color red = vlm::rgb(200, 0, 0), blue = vlm::rgb(0, 0, 200);
    const QByteArray text = rtf(QStringLiteral("Abbb"), [&](vlm::RichEdit &box) {
        select(box, 0, 1);
        box.setSelColor(red);
        select(box, 1, 3);
        box.setSelColor(blue);
    });
    const clsText flat = rendered(text);
    const modObjectCalculations::Rect unturned{0, 0, flat.getWidth(), flat.getHeight()};

    // The direction from the red first letter to the blue rest, on the screen
    // (y grows downwards); 0 for "no preference".
    struct Case {
        int16_t angle;
        int dx;
        int dy;
    };
    // Each angle comes with the signs of the step from the red A to the blue b's in picture
    // coordinates; at 90 the text reads upwards, so dy is -1.
    for (const Case c : {Case{0, 1, 0}, Case{90, 0, -1}, Case{-90, 0, 1}, Case{180, -1, 0}, Case{30, 1, -1},
                         Case{-150, -1, 1}}) {
        const clsText turned = rendered(text, 300, c.angle);
        if (c.angle == 0) {
            EXPECT_EQ(QSize(turned.getWidth(), turned.getHeight()), QSize(unturned.right, unturned.bottom));
        } else {
            // A turned picture is as large as the turned extents of the unturned rectangle, cut to
            // whole pixels by the int conversion.
            EXPECT_EQ(turned.getWidth(),
                      int(modObjectCalculations::getRotatedExtent(unturned, c.angle, true)))
                << c.angle;
            EXPECT_EQ(turned.getHeight(),
                      int(modObjectCalculations::getRotatedExtent(unturned, c.angle, false)))
                << c.angle;
        }
        const QImage picture = turned.getObjectPicture();
        ASSERT_EQ(picture.size(), QSize(turned.getWidth(), turned.getHeight())) << c.angle;
        const QPointF d = centreOf(picture, blue) - centreOf(picture, red);
        const double along = std::max(std::abs(d.x()), std::abs(d.y()));
        // The two colour centres must lie more than 10 pixels apart, so the signs below are not
        // read from noise.
        ASSERT_GT(along, 10) << c.angle;
        // A component under a quarter of the larger one counts as 0. At 30 degrees the step is
        // about (0.87, -0.5) times its length, so both components count, giving 1 and -1.
        auto sign = [&](double v) { return std::abs(v) < along / 4 ? 0 : (v > 0 ? 1 : -1); };
        EXPECT_EQ(sign(d.x()), c.dx) << c.angle;
        EXPECT_EQ(sign(d.y()), c.dy) << c.angle;
    }
}

TEST_F(TextRendering, AnEmptyTextTurnedOrNotDrawsNothing)
{
    // A merge field whose value is empty leaves such a text on its card.
    for (const int16_t angle : {int16_t(0), int16_t(30), int16_t(-90)}) {
        SCOPED_TRACE(angle);
        const clsText empty = rendered(rtf(QString()), 300, angle);
        EXPECT_EQ(QSize(empty.getWidth(), empty.getHeight()), QSize(0, 0));
        EXPECT_TRUE(empty.getObjectPicture().isNull());
    }
}

TEST_F(TextRendering, DrawnTextLeavesOnlyTheKeyAndTheTextsColours)
{
    const vlm::Color red = vlm::rgb(200, 0, 0), blue = vlm::rgb(0, 0, 200);
    const QByteArray text = rtf(QStringLiteral("RRBBKKaa\r\nRBKa"), [&](vlm::RichEdit &box) {
        select(box, 0, 2);
        box.setSelColor(red);
        select(box, 2, 2);
        box.setSelColor(blue);
        select(box, 4, 2);
        box.setSelColor(vlm::rgb(0, 1, 0)); // the 24-bit key itself
        select(box, 10, 1);
        box.setSelColor(red);
        box.setSelItalic(true);
        select(box, 11, 1);
        box.setSelColor(blue);
        box.setSelUnderline(true);
        select(box, 12, 1);
        box.setSelColor(vlm::rgb(0, 1, 0));
        box.setSelBold(true);
    });
    struct Case {
        int bits;
        int16_t angle;
    };
    // For each depth the key colours are set up again after the display depth changes, so the key
    // and its substitutes are worked out for that depth.
    for (const Case c : {Case{24, 0}, Case{24, 30}, Case{24, -45}, Case{16, 0}, Case{16, 120}}) {
        vlm::Display::setBitsPerPixel(c.bits);
        modColor::initializeTransparentColors();
        const vlm::Color key = modColor::transparentKeyColor();
        // Characters in the key colour and the unformatted a's in black are expected in the
        // colours getNonTransparentColor gives for them; red and blue stay as set.
        const std::set<vlm::Color> textColours = {red, blue,
                                                  modColor::getNonTransparentColor(vlm::rgb(0, 1, 0)),
                                                  modColor::getNonTransparentColor(vlm::Black)};
        clsText object = rendered(text, 300, c.angle);
        object.setLeft(7);
        object.setTop(3);

        vlm::PictureBox layer;
        layer.setBackColor(key);
        layer.resize(object.getWidth() + 20, object.getHeight() + 10);
        object.draw(layer);
        // The object's own picture and the layer after drawing must each hold the key and exactly
        // these colours, so no edge is blended and no text pixel turns transparent.
        for (const QImage &picture : {object.getObjectPicture(), layer.image()}) {
            std::set<vlm::Color> seen;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    seen.insert(vlm::fromQRgb(picture.pixel(x, y)));
            EXPECT_TRUE(seen.count(key)) << c.bits << " bits, " << c.angle;
            seen.erase(key);
            EXPECT_EQ(seen, textColours) << c.bits << " bits, " << c.angle;
        }
    }
}

TEST_F(TextRendering, DrawingCutsThePartsOffThePageAndStretchesOverTheBox)
{
    clsText text = rendered(rtf(QStringLiteral("Cut")));
    const QImage picture = text.getObjectPicture();
    const int w = text.getWidth(), h = text.getHeight();
    const vlm::Color key = modColor::transparentKeyColor();

    struct Case {
        int left, top;
        int stretch;
    };
    // The cases place the text inside, off the left, off the top, and off the left while stretched
    // to twice its width.
    for (const Case c : {Case{30, 40, 1}, Case{-20, 5, 1}, Case{6, -7, 1}, Case{-3, 2, 2}}) {
        // The box is w * stretch wide while the picture stays w wide, which makes draw stretch the
        // picture over the box.
        text.reshapeObject(c.left, c.top, w * c.stretch, h);
        vlm::PictureBox layer;
        layer.setBackColor(key);
        layer.resize(w * c.stretch + 60, h + 60);
        text.draw(layer);
        int mismatches = 0, inked = 0;
        for (int y = 0; y < layer.height(); ++y)
            for (int x = 0; x < layer.width(); ++x) {
                // Each picture column covers stretch layer columns: at stretch 2, layer columns
                // left and left + 1 both take column 0.
                const int px = (x - c.left) / c.stretch, py = y - c.top;
                // The sign is tested before dividing, because integer division truncates toward
                // zero and would map x - left = -1 to column 0.
                const bool inside = x - c.left >= 0 && px < w && py >= 0 && py < h;
                const vlm::Color expected = inside ? vlm::fromQRgb(picture.pixel(px, py)) : key;
                mismatches += layer.pixel(x, y) != expected;
                inked += layer.pixel(x, y) != key;
            }
        EXPECT_EQ(mismatches, 0) << c.left << "," << c.top << " x" << c.stretch;
        EXPECT_GT(inked, 0) << c.left << "," << c.top;
    }

    // A new rendering gives the text its own size again.
    clsPageSettings settings = page(300);
    // Rendering again brings the width back to the text's own w but keeps the left of -3 set by
    // the last reshape.
    text.recreatePicture(settings, false, 0, nullptr);
    EXPECT_EQ(text.getWidth(), w);
    EXPECT_EQ(text.getLeft(), -3);
}

TEST_F(TextRendering, APoolThatRunsDryLeavesTheTextWithoutSizeOrPicture)
{
    const QByteArray text = rtf(QStringLiteral("Dry"));
    struct Case {
        const char *name;
        int pictures;
        int richTexts;
        size_t boxes;
        bool rendered;
    };
    // Holding every rich-text box, or every picture box, leaves recreatePicture without its
    // scratch box; only the shortage of picture boxes shows a message.
    for (const Case c :
         {Case{"rich-text boxes", 0, frmScratchPicBoxes::RichTextBoxCount, 0, false},
          Case{"rich-text boxes, rendered before", 0, frmScratchPicBoxes::RichTextBoxCount, 0, true},
          Case{"picture boxes", frmScratchPicBoxes::PictureBoxCount, 0, 1, false},
          Case{"picture boxes, rendered before", frmScratchPicBoxes::PictureBoxCount, 0, 1, true}}) {
        clsText object;
        object.setTextRTF(text);
        // Assigning a rendered copy gives the object a picture before the pool runs dry.
        if (c.rendered)
            object = rendered(text);
        object.moveObject(10, 10);
        const QImage before = object.getObjectPicture();
        ASSERT_EQ(before.isNull(), !c.rendered) << c.name;
        {
            std::vector<vlm::PictureBoxLease> pictures;
            std::vector<vlm::RichTextBoxLease> richTexts;
            for (int i = 0; i < c.pictures; ++i)
                pictures.push_back(
                    modPictureBox::allocateScratchPictureBox(1, 1, modPictureBox::UseKeyColor));
            for (int i = 0; i < c.richTexts; ++i)
                richTexts.push_back(modRichTextBox::allocateRichTextBox(modRichTextBox::UseKeyColor));
            ASSERT_TRUE(messages().shown().empty());
            clsPageSettings settings = page(300);
            object.recreatePicture(settings, false, 0, nullptr);
        }
        // A failed rendering sets the size to 0 but keeps any earlier picture, and the object then
        // covers no point.
        EXPECT_EQ(object.getWidth(), 0) << c.name;
        EXPECT_EQ(object.getHeight(), 0) << c.name;
        EXPECT_EQ(object.getObjectPicture(), before) << c.name; // kept, never cleared
        EXPECT_FALSE(object.isPointOnObject(object.getLeft(), object.getTop())) << c.name;
        ASSERT_EQ(messages().shown().size(), c.boxes) << c.name;
        if (c.boxes) {
            EXPECT_TRUE(messages().shown()[0].text.startsWith(QStringLiteral("Error Code: VO80"))) << c.name;
        }
        messages().clear();

        vlm::PictureBox layer;
        layer.setBackColor(modColor::transparentKeyColor());
        layer.resize(80, 40);
        const QImage blank = layer.image();
        // With a size of 0, drawing leaves the layer untouched even when an old picture is kept.
        object.draw(layer);
        EXPECT_EQ(layer.image(), blank) << c.name;

        // With the boxes back, the same object renders again.
        clsPageSettings settings = page(300);
        object.recreatePicture(settings, false, 0, nullptr);
        EXPECT_GT(object.getWidth(), 0) << c.name;
        // Every tag reading FREE shows that each box leased during the renders went back to the
        // pool.
        for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount; ++i)
            EXPECT_EQ(scratchPicBoxes().pictureBoxTag(i), QStringLiteral("FREE")) << c.name;
        for (int i = 0; i < frmScratchPicBoxes::RichTextBoxCount; ++i)
            EXPECT_EQ(scratchPicBoxes().richTextBoxTag(i), QStringLiteral("FREE")) << c.name;
    }
}

TEST_F(TextRendering, TextsTooBigToDrawShowTheMessageUnturned)
{
    // The message in the preferences' font at no more than 300 dpi, as any
    // text shows it.
    vlm::RichEdit message;
    // The message is set up in the preferences' font at 8 points, so rendering it gives the
    // picture that any text too big to draw must show.
    message.setDefaultFont(Font, 8);
    message.setText(clsText::TooBigMessage);

    struct Case {
        const char *name;
        QString text;
        int dpi;
        int16_t angle;
    };
    // 800 W's at 300 dpi run past 32767 pixels on one line; 32768 dots pass the character limit
    // even at 72 dpi; the turned case at 600 dpi must still show the message flat and at 300 dpi.
    const std::vector<Case> cases = {
        {"a line beyond 32767 pixels", QString(800, QLatin1Char('W')), 300, 0},
        {"a text of more than 32767 characters", QString(32768, QLatin1Char('.')), 72, 0},
        {"turned, at a higher resolution", QString(800, QLatin1Char('W')), 600, 45},
    };
    for (const Case &c : cases) {
        const clsText expected = rendered(message.textRTF(), std::min(c.dpi, 300));
        ASSERT_GT(expected.getWidth(), 0) << c.name;
        const clsText text = rendered(rtf(c.text), c.dpi, c.angle);
        EXPECT_EQ(text.getWidth(), expected.getWidth()) << c.name;
        EXPECT_EQ(text.getHeight(), expected.getHeight()) << c.name;
        EXPECT_EQ(text.getObjectPicture(), expected.getObjectPicture()) << c.name;
        // Only the picture is replaced; the text keeps its own string.
        EXPECT_EQ(text.getTextStr(), c.text) << c.name;
    }
    for (int i = 0; i < frmScratchPicBoxes::PictureBoxCount; ++i)
        EXPECT_EQ(scratchPicBoxes().pictureBoxTag(i), QStringLiteral("FREE"));
    EXPECT_TRUE(messages().shown().empty());
}

// A text of n fonts, forty a line, drawn at two counts four times apart:
// the time grows about fourfold (a format of each font was once compared
// with every format before it). Beyond 256 fonts the text is too big to
// draw, and says so at once.
TEST_F(TextRendering, ATextOfManyFontsTakesTimeThatFollowsTheirCountUpToItsLimit)
{
    const auto fonts = [](int n) {
        // n entries go into the font table, then one x in each font with a paragraph break after
        // every fortieth, so n = 64 gives two lines.
        QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
        for (int i = 0; i < n; ++i)
            rtf += "{\\f" + QByteArray::number(i) + " Font " + QByteArray::number(i) + ";}";
        rtf += "}\\fs16 ";
        for (int i = 0; i < n; ++i)
            rtf += "\\f" + QByteArray::number(i) + (i % 40 == 39 ? " x\\par " : " x");
        return rtf + "}";
    };
    // The height must exceed n / 40, so each timed run really lays out its lines.
    const auto work = [&](int n) { EXPECT_GT(rendered(fonts(n), 72).getHeight(), n / 40); };
    const vlm::test::Growth growth = vlm::test::growthOf(work, 64, 256, 3);
    // With the counts four times apart, time that grows with the count gives a ratio near 4 and
    // time that grows with its square near 16; the bound of 10 lies between them.
    EXPECT_LT(growth.ratio(), 10.0);
    std::printf("%.4f s, x%.1f for 4 times as many fonts\n", growth.smallSeconds, growth.ratio());

    vlm::RichEdit message;
    message.setDefaultFont(Font, 8);
    message.setText(clsText::TooBigMessage);
    const clsText expected = rendered(message.textRTF(), 72);
    // 257 is one past the 256-font limit, and 10000 checks that a far larger count also gives just
    // the message.
    for (const int n : {257, 10000}) {
        const clsText text = rendered(fonts(n), 72);
        EXPECT_EQ(text.getObjectPicture(), expected.getObjectPicture()) << n << " fonts";
    }
}

} // namespace
} // namespace texttest
