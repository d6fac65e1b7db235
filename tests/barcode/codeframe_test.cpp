// A symbology's fixed-input frame as the user types into it: the keys each
// box takes, the limit over all boxes, the focus moving on from a full box,
// the UPC-A zero fill and the check display.

#include "barcode/barcodetype.h"
#include "barcode/codeframe.h"
#include "barcode/modBarcode.h"
#include "tests/support/scriptedmessages.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace BarcodeType;

class FrameTyping : public ::testing::Test {
protected:
    void SetUp() override { modBarcode::initializeBarcodeTables(); }

    // Each call replaces the fixture's frame, destroying the previous one. It shows the new frame
    // and makes it the active window so that focus changes and hasFocus work, then focuses the
    // first box.
    vlm::CodeFrame &frameOf(int type)
    {
        frame = std::make_unique<vlm::CodeFrame>(*vlm::codeFrameSpec(type));
        frame->show();
        QApplication::setActiveWindow(frame.get());
        frame->box(0)->setFocus();
        return *frame;
    }
    // Sends a focus-out event straight to the box without moving the real focus, which triggers
    // the frame's handling of leaving a box, such as the UPC-A zero fill.
    static void loseFocus(QLineEdit *box)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    // The message requests the frame has made, as recorded by the test's scripted messages.
    static const std::vector<vlm::MessageRequest> &boxes() { return vlm::test::messages().shown(); }

    // Held by the fixture so that the reference frameOf returns stays valid until the next frameOf
    // call or the end of the test.
    std::unique_ptr<vlm::CodeFrame> frame;
};

// Letters are ignored, each box stops at its maximum length, and filling a box moves the focus to
// the next one. In the last box the extra digit is dropped. code() is the boxes joined without
// hyphens.
TEST_F(FrameTyping, DigitBoxesTakeDigitsAndAFullBoxHandsTheFocusOn)
{
    vlm::CodeFrame &f = frameOf(UpcA);
    QTest::keyClicks(f.box(0), "a1");
    EXPECT_EQ(f.box(0)->text(), "1");
    EXPECT_TRUE(f.box(1)->hasFocus()) << "the one-digit box is full";
    QTest::keyClicks(f.box(1), "36x000");
    EXPECT_EQ(f.box(1)->text(), "36000");
    EXPECT_TRUE(f.box(2)->hasFocus());
    QTest::keyClicks(f.box(2), "291456");
    EXPECT_EQ(f.box(2)->text(), "29145");
    EXPECT_TRUE(f.box(2)->hasFocus()) << "the last box keeps the focus";
    EXPECT_EQ(f.code(), "13600029145");
    EXPECT_EQ(f.checkText(), vlm::checkDisplay(UpcA, "13600029145"));
    EXPECT_TRUE(boxes().empty());
}

// The limit counts all boxes together, 12 digits for EAN-13 and 9 for ISBN. A key typed into a box
// that still has room is refused when the total is already at the limit: the box is unchanged and
// one information message is shown. Replacing a selected digit leaves the total unchanged, so it
// passes without a second message. An empty box has nothing to select, so that step is skipped.
TEST_F(FrameTyping, ADigitBeyondTheLimitOverAllBoxesIsRefusedWithAnInformationBox)
{
    struct Case {
        int type;
        QStringList filled; // what the boxes hold
        int typedInto;
        QString message;
    } cases[] = {
        {Ean13,
         {"400", "638133393"},
         1,
         "Combine number of digits for [Country Code] & [Product Specific Code] should not be greater than "
         "12 "
         "digits."},
        {Isbn,
         {"12345", "6789", ""},
         2,
         "Combine number of digits for [Group], [Publisher] & [Title] should not be greater than 9 digits."},
        {Isbn,
         {"1", "2345678", "9"},
         2,
         "Combine number of digits for [Group], [Publisher] & [Title] should not be greater than 9 digits."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        vlm::test::messages().clear();
        vlm::CodeFrame &f = frameOf(c.type);
        f.load(c.filled);
        const QString before = f.box(c.typedInto)->text();
        QTest::keyClick(f.box(c.typedInto), Qt::Key_5);
        EXPECT_EQ(f.box(c.typedInto)->text(), before);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].icon, vlm::MessageIcon::Information);
        EXPECT_EQ(boxes()[0].text, c.message);
        // With a digit selected, typing replaces it.
        f.box(c.typedInto)->selectAll();
        if (!before.isEmpty()) {
            QTest::keyClick(f.box(c.typedInto), Qt::Key_5);
            EXPECT_EQ(f.box(c.typedInto)->text(), "5");
            EXPECT_EQ(boxes().size(), 1u);
        }
    }
}

// The ten pasted digits fit box 1's own length of 10, but they bring the total to 13, over
// EAN-13's 12. The whole paste is therefore undone rather than cut.
TEST_F(FrameTyping, APasteBeyondTheLimitIsTakenBack)
{
    vlm::CodeFrame &f = frameOf(Ean13);
    f.load({"400", ""});
    QApplication::clipboard()->setText("6381333931");
    f.box(1)->paste();
    EXPECT_EQ(f.box(1)->text(), "");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].icon, vlm::MessageIcon::Information);
}

// Lower case is taken as capitals, and the underscore and asterisk are dropped.
TEST_F(FrameTyping, TheCode39BoxTakesItsCharactersInCapitals)
{
    vlm::CodeFrame &f = frameOf(Code39);
    QTest::keyClicks(f.box(0), "ab_c-1. $/+%*");
    EXPECT_EQ(f.box(0)->text(), "ABC-1. $/+%");
    EXPECT_EQ(f.code(), "ABC-1. $/+%");
    EXPECT_EQ(f.checkText(), vlm::checkDisplay(Code39, "ABC-1. $/+%"));
}

// On focus out, a UPC-A box shorter than its five digits is padded with zeros on the right, and
// the code and check are recomputed from the padded text.
TEST_F(FrameTyping, AShortUpcABoxIsFilledWithZerosWhenItLosesTheFocus)
{
    vlm::CodeFrame &f = frameOf(UpcA);
    f.load({"0", "", "29146"});
    QTest::keyClicks(f.box(1), "12"); // three zeros move the digits after them
    const QString shorter = f.checkText();
    loseFocus(f.box(1));
    EXPECT_EQ(f.box(1)->text(), "12000");
    EXPECT_EQ(f.code(), "01200029146");
    EXPECT_EQ(f.checkText(), vlm::checkDisplay(UpcA, "01200029146")) << "the check follows the filled code";
    EXPECT_NE(f.checkText(), shorter);

    f.box(1)->clear();
    QTest::keyClicks(f.box(1), "123");
    loseFocus(f.box(1));
    EXPECT_EQ(f.box(1)->text(), "12300");

    // A full box and another symbology's box stay as they are.
    loseFocus(f.box(2));
    EXPECT_EQ(f.box(2)->text(), "29146");
    vlm::CodeFrame &ean = frameOf(Ean13);
    QTest::keyClicks(ean.box(0), "40");
    loseFocus(ean.box(0));
    EXPECT_EQ(ean.box(0)->text(), "40");
}

// load fills the boxes directly. The ISBN check shown is computed with the 978 prefix, which
// appears in its own box.
TEST_F(FrameTyping, LoadingFillsTheBoxesAndShowsTheCheck)
{
    vlm::CodeFrame &f = frameOf(Isbn);
    f.load({"0", "306", "40615"});
    EXPECT_EQ(f.boxTexts(), (QStringList{"0", "306", "40615"}));
    EXPECT_EQ(f.code(), "030640615");
    EXPECT_EQ(frame->findChild<QLineEdit *>("txtISBNCheck")->text(), "7");
    EXPECT_EQ(frame->findChild<QLineEdit *>("txtISBNPrefix")->text(), "978");
}

} // namespace
