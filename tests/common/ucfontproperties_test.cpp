/*
 * Checks the font editor. Its name list comes from the screen font service, which the fixture
 * fakes with two families, and its size list runs from 2 to 72. setTextObject loads a rich text
 * object's font, size, colour and angle into the controls, and getTextObject writes the controls
 * back into that same object. Texts are built with RichEdit and read back through it, and the
 * controls are found by their object names.
 */
#include "common/colorswatch.h"
#include "common/screenfonts.h"
#include "common/services.h"
#include "common/ucFontProperties.h"
#include "common/ucUpDownButton.h"
#include "platform/richedit.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scripteddialogs.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The families the faked font provider lists, in this order.
const QString Sans = QStringLiteral("DejaVu Sans");
const QString Serif = QStringLiteral("DejaVu Serif");

// A text object as the font editor sees one.
using Text = vlm::RichTextObject;

// "Hello" in the font and size, its second word bold.
Text textIn(const QString &font, double size, int16_t angle)
{
    // The whole text is set first. Start 7 then skips Hello and the \r\n to select the five
    // letters of World.
    vlm::RichEdit rich;
    rich.setText(QStringLiteral("Hello\r\nWorld"));
    rich.setSelStart(0);
    rich.setSelLength(rich.textLength());
    rich.setSelFontName(font);
    rich.setSelFontSize(size);
    rich.setSelColor(vlm::rgb(10, 20, 30));
    rich.setSelStart(7);
    rich.setSelLength(5);
    rich.setSelBold(true);
    Text text;
    // Both the RTF and the plain string are set; a later test checks that the plain string
    // survives a change of font.
    text.setTextRTF(rich.textRTF());
    text.setTextStr(rich.text());
    text.setAngle(angle);
    return text;
}

struct FontFixture : ::testing::Test {
    void SetUp() override
    {
        fakes.install(vlm::services::screenFontProvider, [] { return QStringList{Sans, Serif}; });
    }
    vlm::test::FakeServices fakes;
};

// Built after the fixture installs its fake, so the editor lists the faked fonts. Any member is
// null when no child of that name exists.
struct FontEditor {
    ucFontProperties editor;
    QComboBox *names = editor.findChild<QComboBox *>(QStringLiteral("cboFontNames"));
    QComboBox *sizes = editor.findChild<QComboBox *>(QStringLiteral("cboFontSizes"));
    QLineEdit *angle = editor.findChild<QLineEdit *>(QStringLiteral("txtAngle"));
    QRadioButton *clockwise = editor.findChild<QRadioButton *>(QStringLiteral("optClockWise"));
    QRadioButton *antiClockwise = editor.findChild<QRadioButton *>(QStringLiteral("optAntiClockWise"));
    vlm::ColorSwatch *colour = editor.findChild<vlm::ColorSwatch *>(QStringLiteral("picFontColor"));
    QLabel *preview = editor.findChild<QLabel *>(QStringLiteral("lblfontPreview"));
};

} // namespace

TEST_F(FontFixture, StartsWithTheScreenFontsAndTheSizes)
{
    FontEditor f;
    ASSERT_TRUE(f.names && f.sizes && f.angle && f.clockwise && f.antiClockwise && f.colour && f.preview);
    EXPECT_EQ(f.names->count(), 2);
    EXPECT_EQ(f.names->itemText(1), Serif);
    // Sizes 2 through 72 in steps of 1 make 71 entries.
    ASSERT_EQ(f.sizes->count(), 71);
    EXPECT_EQ(f.sizes->itemText(0), "2");
    EXPECT_EQ(f.sizes->itemText(70), "72");
    EXPECT_EQ(f.preview->text(), "ABC123");
    EXPECT_EQ(f.angle->text(), "0");
    EXPECT_TRUE(f.antiClockwise->isChecked()) << "the empty text's angle 0";
}

TEST_F(FontFixture, ShowsTheAngleBySizeAndTurn)
{
    FontEditor f;
    // A negative angle shows as its size with the clockwise turn: -30 becomes 30, clockwise.
    Text text = textIn(Serif, 12, -30);
    f.editor.setTextObject(&text);
    EXPECT_EQ(f.angle->text(), "30");
    EXPECT_TRUE(f.clockwise->isChecked());
    EXPECT_EQ(f.editor.getTextObject(), &text);
    EXPECT_EQ(text.getAngle(), -30) << "applied unchanged";
    f.antiClockwise->setChecked(true);
    f.editor.getTextObject();
    // Choosing the other turn flips the sign on the next getTextObject.
    EXPECT_EQ(text.getAngle(), 30);

    // The spin buttons step by 15 without bounds.
    f.angle->setText(QStringLiteral("345"));
    auto *up = f.editor.findChild<QToolButton *>(QStringLiteral("cmdUp"));
    auto *down = f.editor.findChild<QToolButton *>(QStringLiteral("cmdDown"));
    // 345 + 2 × 15 = 375, with no wrap at 360.
    for (int i = 0; i < 2; ++i)
        QTest::mousePress(up, Qt::LeftButton);
    EXPECT_EQ(f.angle->text(), "375");
    f.angle->setText(QStringLiteral("0"));
    QTest::mousePress(down, Qt::LeftButton);
    EXPECT_EQ(f.angle->text(), "-15");
}

TEST_F(FontFixture, SelectsTheTextsFontAndSize)
{
    struct Case {
        double size;
        const char *entry;
    };
    // A size between list entries picks a neighbour: 10.5 picks 10 and 11.5 picks 12, the even one
    // in both cases.
    const Case cases[] = {{10.5, "10"}, {11.5, "12"}, {12, "12"}, {72, "72"}};
    for (const Case &c : cases) {
        FontEditor f;
        Text text = textIn(Serif, c.size, 0);
        f.editor.setTextObject(&text);
        EXPECT_EQ(f.sizes->currentText(), c.entry) << c.size;
        EXPECT_EQ(f.names->currentText(), Serif);
        EXPECT_EQ(f.colour->color(), vlm::rgb(10, 20, 30));
    }
    // A font that the list lacks, drawn in a family it lacks too, leaves the
    // list as it is.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Arial"))) << "this machine has Arial";
    FontEditor f;
    f.names->setCurrentIndex(1);
    Text text = textIn(QStringLiteral("Arial"), 9, 0);
    f.editor.setTextObject(&text);
    EXPECT_EQ(f.names->currentIndex(), 1);
}

TEST_F(FontFixture, AFontThatIsNotInstalledShowsAsTheFamilyDrawnAndIsKeptUntilAnotherIsChosen)
{
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Arial"))) << "this machine has Arial";
    fakes.install(vlm::services::screenFontProvider, [] {
        return QStringList{Sans, QStringLiteral("Liberation Sans"), Serif};
    });
    const auto fontOf = [](const Text &text) {
        vlm::RichEdit back;
        back.setTextRTF(text.getTextRTF());
        back.setSelStart(0);
        back.setSelLength(back.textLength());
        return back.selFontName();
    };
    FontEditor f;
    Text text = textIn(QStringLiteral("Arial"), 12, 0);
    f.editor.setTextObject(&text);
    // Arial is not installed, so the list shows Liberation Sans, the family drawn in its place,
    // which the fake now lists.
    EXPECT_EQ(f.names->currentText(), "Liberation Sans");
    f.editor.getTextObject();
    // Without another choice, writing back keeps Arial rather than the family shown.
    EXPECT_EQ(fontOf(text), QStringLiteral("Arial"));

    f.names->setCurrentIndex(2);
    f.editor.getTextObject();
    EXPECT_EQ(fontOf(text), Serif);
}

TEST_F(FontFixture, AppliesFontSizeAndColourToTheWholeText)
{
    FontEditor f;
    Text text = textIn(Serif, 12, 0);
    const QString plain = text.getTextStr();
    f.editor.setTextObject(&text);
    f.names->setCurrentIndex(0);
    f.sizes->setCurrentIndex(f.sizes->findText(QStringLiteral("20")));
    // The chooser's answer is queued before the click opens it, and the chooser is offered the
    // text's current colour.
    vlm::test::colorChooser().answer(vlm::rgb(200, 0, 0));
    QTest::mouseClick(f.colour, Qt::LeftButton);
    EXPECT_EQ(vlm::test::colorChooser().shown(), std::vector<vlm::Color>({vlm::rgb(10, 20, 30)}));
    EXPECT_EQ(f.preview->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    f.editor.getTextObject();

    EXPECT_EQ(text.getTextStr(), plain);
    vlm::RichEdit back;
    back.setTextRTF(text.getTextRTF());
    back.setSelStart(0);
    back.setSelLength(back.textLength());
    EXPECT_EQ(back.text(), plain);
    EXPECT_EQ(back.selFontName(), Sans);
    EXPECT_EQ(back.selFontSize(), 20.0);
    EXPECT_EQ(back.selColor(), vlm::rgb(200, 0, 0));
    EXPECT_EQ(back.selBold(), std::nullopt) << "the bold word stays bold";
}

TEST_F(FontFixture, ThePreviewTakesTheChosenFontAndSize)
{
    FontEditor f;
    const QFont before = f.preview->font();
    // activated() is emitted directly; index 0 is the first entry of each list.
    f.names->activated(0);
    f.sizes->activated(0);
    EXPECT_EQ(f.preview->font(), before) << "the first entries leave the preview as it is";
    f.names->setCurrentIndex(1);
    f.names->activated(1);
    // Index 10 in the size list is 12, counting up from 2.
    f.sizes->setCurrentIndex(10);
    f.sizes->activated(10);
    EXPECT_EQ(f.preview->font().family(), Serif);
    EXPECT_EQ(f.preview->font().pointSizeF(), 12);
}
