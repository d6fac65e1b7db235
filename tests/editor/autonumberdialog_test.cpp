// The "Auto Number" dialog: the boxes keeping each other in bounds as they
// are typed into, the preview, the checks of OK, and the dialog as the
// auto-number's property editor.

#include "datamerge/clsAutoNumber.h"
#include "document/clsDocument.h"
#include "editor/frmAutoNumber.h"
#include "platform/richedit.h"
#include "tests/support/modaldialog.h"
#include "tests/support/registereddialogs.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedmessages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Looks the edit up by object name and returns null when there is none. type asserts on that, but
// text uses the result directly.
QLineEdit *box(QWidget &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
}

// Types the text over the box's whole text, as a user would; an empty text
// deletes it.
void type(QWidget &dialog, const char *name, const QString &text)
{
    QLineEdit *edit = box(dialog, name);
    ASSERT_TRUE(edit) << name;
    // Selecting everything first makes the typed text replace the old value. Each keystroke
    // reaches the dialog's handlers one at a time, so bounds checks run after every character.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

QString text(QWidget &dialog, const char *name)
{
    return box(dialog, name)->text();
}

void clickOk(QWidget &dialog)
{
    // OK is found by its object name and clicked like a user would, so the dialog's own checks
    // run.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
}

// Sets digits as the fixed length, and the start as the minimum, on a fresh auto-number's serial
// settings.
clsAutoNumber numberOf(int32_t digits, int32_t start, int32_t increment)
{
    clsAutoNumber number;
    number.getSerialDataProperties().setFixedLength(digits);
    number.getSerialDataProperties().setMin(start);
    number.getSerialDataProperties().setIncrement(increment);
    return number;
}

class AutoNumberDialog : public ::testing::Test {
protected:
    // The message record is shared, so it is emptied first to count only this test's messages.
    void SetUp() override { vlm::test::messages().clear(); }
    const std::vector<vlm::MessageRequest> &shown() const { return vlm::test::messages().shown(); }
};

TEST_F(AutoNumberDialog, HasItsTabsAndNoDigitsBecomeOne)
{
    // A digit count of 0 shows as 1 in the box, and OK stores that 1.
    const clsAutoNumber number = numberOf(0, 1, 1);
    frmAutoNumber dialog;
    dialog.setObject(&number);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Auto Number"));
    auto *tabs = dialog.findChild<QTabWidget *>(QStringLiteral("sstAutoNumber"));
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Settings"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Font"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Example"));
    EXPECT_EQ(dialog.findChild<QPushButton *>(QStringLiteral("cmdOk"))->text(), QStringLiteral("&OK"));
    EXPECT_EQ(text(dialog, "txtFixedLength"), QStringLiteral("1"));
    clickOk(dialog);
    EXPECT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.getObject().getSerialDataProperties().getFixedLength(), 1);
}

TEST_F(AutoNumberDialog, StartAndIncrementFitTheDigits)
{
    struct Case {
        const char *name;
        int32_t digits;
        int32_t start;
        int32_t increment;
        const char *typedInto;
        const char *typed;
        const char *start_shown;
        const char *increment_shown;
    };
    // The dialog keeps start plus increment within the largest number the digits hold. With 2
    // digits and start 95, typing increment 10 gives 105, over 99, so the start drops to 89. With
    // 3 digits, a start of 990 leaves 999 − 990 = 9 for the increment, and an increment of 20
    // lowers the start to 979. With 1 digit, a start of 9 plus increment 1 makes 10, so the start
    // becomes 8.
    const Case cases[] = {
        {"increment 10 lowers the start", 2, 95, 1, "txtIncrement", "10", "89", "10"},
        {"start 990 lowers the increment", 3, 1, 20, "txtMinimumValue", "990", "990", "9"},
        {"increment 20 lowers the start", 3, 990, 1, "txtIncrement", "20", "979", "20"},
        {"a start at the limit goes one below it", 1, 1, 1, "txtMinimumValue", "9", "8", "1"},
        {"numbers that fit stay", 3, 1, 1, "txtIncrement", "500", "1", "500"},
        {"an increment of 0 reads 1", 3, 5, 2, "txtIncrement", "0", "5", "1"},
        {"an empty start reads 0", 3, 5, 2, "txtMinimumValue", "", "0", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const clsAutoNumber number = numberOf(c.digits, c.start, c.increment);
        frmAutoNumber dialog;
        dialog.setObject(&number);
        // Typing builds the value one digit at a time, so the limits are applied to each prefix as
        // well as to the final text.
        type(dialog, c.typedInto, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(dialog, "txtMinimumValue"), QString::fromLatin1(c.start_shown));
        EXPECT_EQ(text(dialog, "txtIncrement"), QString::fromLatin1(c.increment_shown));
    }
}

TEST_F(AutoNumberDialog, DigitsStayWithinOneTo128AndCutNoNumber)
{
    const clsAutoNumber number = numberOf(5, 12345, 1);
    frmAutoNumber dialog;
    dialog.setObject(&number);
    // The digit count is clamped, so 500 shows as the upper bound 128.
    type(dialog, "txtFixedLength", QStringLiteral("500"));
    EXPECT_EQ(text(dialog, "txtFixedLength"), QStringLiteral("128"));
    // Typing 3 over 128, or 10 through its first digit, leaves the start
    // whole (and the sum rule alone, as the start does not fit 3 digits).
    type(dialog, "txtFixedLength", QStringLiteral("3"));
    EXPECT_EQ(text(dialog, "txtMinimumValue"), QStringLiteral("12345"));
    EXPECT_EQ(text(dialog, "txtIncrement"), QStringLiteral("1"));
    type(dialog, "txtFixedLength", QStringLiteral("10"));
    EXPECT_EQ(text(dialog, "txtMinimumValue"), QStringLiteral("12345"));
    // A non-digit followed by 0 ends at the lower bound, 1.
    type(dialog, "txtFixedLength", QStringLiteral("x0"));
    EXPECT_EQ(text(dialog, "txtFixedLength"), QStringLiteral("1"));
}

TEST_F(AutoNumberDialog, ANumberLongerThanItsDigitsIsNamedAtOkAndKeptWhole)
{
    struct Case {
        int32_t digits;
        const char *box;
        const char *typed;
        QString message;
        const char *enough; // digits that hold it
    };
    // For each case, OK is refused while the number has more digits than allowed. The message
    // names the number's length and the digit count that would hold it.
    const Case cases[] = {
        {5, "txtMinimumValue", "123456",
         QStringLiteral("Start value 123456 has 6 digits, more than digits (5). Raise digits to 6 or shorten "
                        "the start."),
         "6"},
        {3, "txtIncrement", "1000",
         QStringLiteral(
             "Increment value 1000 has 4 digits, more than digits (3). Raise digits to 4 or shorten "
             "the increment."),
         "4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        vlm::test::messages().clear();
        const clsAutoNumber number = numberOf(c.digits, 1, 1);
        frmAutoNumber dialog;
        dialog.setObject(&number);
        dialog.show();
        type(dialog, c.box, QString::fromLatin1(c.typed));
        // Typing does not cut the value to fit the digits; the dialog only complains at OK.
        EXPECT_EQ(text(dialog, c.box), QString::fromLatin1(c.typed)) << "the last digit is kept";
        clickOk(dialog);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, c.message);
        EXPECT_FALSE(dialog.getExitStatus());
        // A refused OK leaves the dialog open with a false exit status.
        EXPECT_TRUE(dialog.isVisible());

        // Raising digits to the number's own length lets the second OK pass with no new message
        // and stores the typed value unchanged.
        type(dialog, "txtFixedLength", QString::fromLatin1(c.enough));
        clickOk(dialog);
        EXPECT_EQ(shown().size(), 1u);
        ASSERT_TRUE(dialog.getExitStatus());
        const clsSerializedData &settings = dialog.getObject().getSerialDataProperties();
        EXPECT_EQ(QString::number(settings.getFixedLength()), QString::fromLatin1(c.enough));
        EXPECT_EQ(QString::number(QLatin1String(c.box) == QLatin1String("txtMinimumValue")
                                      ? settings.getMin()
                                      : settings.getIncrement()),
                  QString::fromLatin1(c.typed));
    }
}

TEST_F(AutoNumberDialog, ThePreviewShowsTheFirstNumberAsItPrints)
{
    clsAutoNumber number = numberOf(4, 7, 1);
    number.getSerialDataProperties().setPrefix(QStringLiteral("A-"));
    number.getSerialDataProperties().setSuffix(QStringLiteral("/X"));
    frmAutoNumber dialog;
    dialog.setObject(&number);
    auto *preview = dialog.findChild<QLabel *>(QStringLiteral("lblPreview"));
    EXPECT_EQ(preview->text(), QStringLiteral("A-0007/X"));
    QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("optPrependSpaces")), Qt::LeftButton);
    // With spaces chosen, the 4-digit field pads 7 with three spaces instead of zeros.
    EXPECT_EQ(preview->text(), QStringLiteral("A-   7/X"));
    QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("optCompact")), Qt::LeftButton);
    EXPECT_EQ(preview->text(), QStringLiteral("A-7/X"));
    type(dialog, "txtMinimumValue", QStringLiteral("0042"));
    // In compact form, leading zeros typed into the start are dropped from the preview as well.
    EXPECT_EQ(preview->text(), QStringLiteral("A-42/X"));
}

TEST_F(AutoNumberDialog, OkRefusesWhatCannotPrint)
{
    struct Case {
        const char *name;
        const char *box;
        QString typed;
        QString message; // "" when OK takes it
    };
    // 40000 is refused and 32767 is accepted. The prefix check matches only the upper-case token,
    // and the suffix is not checked.
    const Case cases[] = {
        {"increment 40000", "txtIncrement", QStringLiteral("40000"),
         QStringLiteral("Increment value should be less than 32767")},
        {"increment 32767", "txtIncrement", QStringLiteral("32767"), QString()},
        {"the token as prefix", "txtPrefix", QStringLiteral("#AUTONUMBER#"),
         QStringLiteral("Prefix should not be #AUTONUMBER#")},
        {"the token in another case", "txtPrefix", QStringLiteral("#autonumber#"), QString()},
        {"the token as suffix", "txtSuffix", QStringLiteral("#AUTONUMBER#"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vlm::test::messages().clear();
        const clsAutoNumber number = numberOf(5, 1, 1);
        frmAutoNumber dialog;
        dialog.setObject(&number);
        dialog.show();
        type(dialog, c.box, c.typed);
        clickOk(dialog);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown().empty());
            EXPECT_TRUE(dialog.getExitStatus());
        } else {
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(shown()[0].text, c.message);
            EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Error);
            EXPECT_FALSE(dialog.getExitStatus());
            EXPECT_TRUE(dialog.isVisible());
        }
    }
}

TEST_F(AutoNumberDialog, AStartBeyondAWholeNumberIsRefusedNotDropped)
{
    // Twelve digits hold the typed start, so only the whole-number range check can refuse it, and
    // the stored start stays 5.
    const clsAutoNumber number = numberOf(12, 5, 1);
    frmAutoNumber dialog;
    dialog.setObject(&number);
    dialog.show();
    type(dialog, "txtMinimumValue", QStringLiteral("99999999990"));
    clickOk(dialog);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Start value should be between 0 and 2147483647"));
    EXPECT_FALSE(dialog.getExitStatus());
    EXPECT_EQ(dialog.getObject().getSerialDataProperties().getMin(), 5);
}

TEST_F(AutoNumberDialog, AsThePropertyEditorOkTakesTheCopyAndCancelLeavesIt)
{
    vlm::test::RegisteredPropertyDialogs dialogs;
    clsDocument document;
    clsAutoNumber number = numberOf(3, 1, 1);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // The first lambda drives the modal dialog that the second lambda opens. The result is
        // what showPropertyEditor returned.
        const bool confirmed = vlm::test::onModalDialog(
            [ok](QDialog &dialog) {
                type(dialog, "txtMinimumValue", QStringLiteral("250"));
                type(dialog, "txtPrefix", QStringLiteral("T"));
                QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("optCompact")),
                                  Qt::LeftButton);
                // The font size box sits on the Font tab, and the change lands in the
                // auto-number's rich text.
                auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("cboFontSizes")); // tab "Font"
                sizes->setCurrentIndex(sizes->findText(QStringLiteral("20")));
                if (ok)
                    clickOk(dialog);
                else
                    QTest::keyClick(&dialog, Qt::Key_Escape);
            },
            [&] { return number.showPropertyEditor(document); });
        EXPECT_EQ(confirmed, ok);
        const clsSerializedData &settings = number.getSerialDataProperties();
        // Cancel leaves every setting as numberOf made it. OK copies the start, the prefix, the
        // compact option (read back as Dropped) and the font size.
        EXPECT_EQ(settings.getMin(), ok ? 250 : 1);
        EXPECT_EQ(settings.getPrefix(), ok ? QStringLiteral("T") : QString());
        EXPECT_EQ(settings.getPrependOption(), ok ? PrependOption::Dropped : PrependOption::Zeros);
        vlm::RichEdit text;
        text.setTextRTF(number.getTextProperties().getTextRTF());
        // Selecting the whole text makes selFontSize report the size that applies across all of
        // it.
        text.setSelLength(text.textLength());
        EXPECT_EQ(text.selFontSize() == 20.0, ok);
    }
    // In both runs the text stays the auto-number token; only its formatting changes.
    EXPECT_EQ(number.getTextProperties().getTextStr(), QStringLiteral("#AUTONUMBER#"));
}

} // namespace
