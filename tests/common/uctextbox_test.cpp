/*
 * Checks ucTextbox, a number box made of a whole part and a fraction part in two line edits, a
 * separator label and up and down buttons, and also the ucUpDownButton it spins with. The fixture
 * shows the box and finds its parts by object name. activate and the focus helpers send each key
 * to whatever has the focus, so focus moves the box makes itself are followed, such as a separator
 * typed in the whole part moving on to the fraction. The cases cover locale display, reading text,
 * valueChanged, digit filtering, moving between parts, spinning and tabbing.
 */
#include "common/ucTextbox.h"
#include "common/ucUpDownButton.h"
#include "tests/support/withlocale.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using vlm::test::WithLocale;

namespace {

struct TextboxFixture : ::testing::Test {
    ucTextbox box;
    QLineEdit *integerPart = box.findChild<QLineEdit *>(QStringLiteral("txt_integer_part"));
    QLineEdit *fractionPart = box.findChild<QLineEdit *>(QStringLiteral("txt_fraction_part"));
    QLabel *dot = box.findChild<QLabel *>(QStringLiteral("lblDot"));
    QToolButton *up = box.findChild<QToolButton *>(QStringLiteral("cmdUp"));
    QToolButton *down = box.findChild<QToolButton *>(QStringLiteral("cmdDown"));

    void SetUp() override
    {
        // The box is shown so that focus and visibility behave as on screen.
        ASSERT_TRUE(integerPart && fractionPart && dot && up && down);
        box.show();
    }

    // Focus moves as the keys move it: an active window, and each key to
    // the widget that has the focus then.
    void activate()
    {
        box.activateWindow();
        // Keyboard focus moves only in the active window; without one, focusWidget could be null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    }
    static void typeAtFocus(const char *keys)
    {
        // The focus widget is asked again for each key, so after the box moves the focus, later
        // keys follow it.
        for (const char *key = keys; *key; ++key)
            QTest::keyClick(QApplication::focusWidget(), *key);
    }
    static void pressAtFocus(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

} // namespace

TEST(UpDownButton, SpinsOnMousePressAndOnItsKeys)
{
    ucUpDownButton spin;
    spin.show();
    auto *plus = spin.findChild<QToolButton *>(QStringLiteral("cmdUp"));
    auto *minus = spin.findChild<QToolButton *>(QStringLiteral("cmdDown"));
    ASSERT_TRUE(plus && minus);
    EXPECT_EQ(plus->text(), "+");
    EXPECT_EQ(minus->text(), "-");
    QSignalSpy ups(&spin, &ucUpDownButton::SpinUp);
    QSignalSpy downs(&spin, &ucUpDownButton::SpinDown);

    // A press alone spins; the release that would complete a click adds nothing.
    QTest::mousePress(plus, Qt::LeftButton);
    EXPECT_EQ(ups.count(), 1) << "the press spins, not the click";
    QTest::mouseRelease(plus, Qt::LeftButton);
    QTest::mousePress(minus, Qt::LeftButton);
    QTest::mouseRelease(minus, Qt::LeftButton);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(downs.count(), 1);

    // "+" spins when a key is released on it, "-" when one is pressed.
    QTest::keyPress(plus, Qt::Key_Space);
    EXPECT_EQ(ups.count(), 1);
    QTest::keyRelease(plus, Qt::Key_Space);
    // For the + button only the release spins.
    EXPECT_EQ(ups.count(), 2);
    QTest::keyPress(minus, Qt::Key_Space);
    // For the - button it is the press that spins.
    EXPECT_EQ(downs.count(), 2);
    QTest::keyRelease(minus, Qt::Key_Space);
    EXPECT_EQ(downs.count(), 2);
    // Tabbing onto a button does not press it.
    QTest::keyRelease(plus, Qt::Key_Tab);
    QTest::keyPress(minus, Qt::Key_Backtab);
    EXPECT_EQ(ups.count(), 2);
    EXPECT_EQ(downs.count(), 2);

    // Disabling the control disables both buttons, and a press on a disabled button spins nothing.
    spin.setEnabled(false);
    EXPECT_FALSE(plus->isEnabled());
    EXPECT_FALSE(minus->isEnabled());
    QTest::mousePress(plus, Qt::LeftButton);
    EXPECT_EQ(ups.count(), 2);

    spin.resize(100, 100);
    // The control keeps a fixed 13 × 21 size whatever it is asked to take.
    EXPECT_EQ(spin.size(), QSize(13, 21));
}

TEST_F(TextboxFixture, ShowsAValueInTheUsersFormat)
{
    struct Case {
        QLocale::Language language;
        QLocale::Country country;
        const char *separator;
    };
    const Case cases[] = {{QLocale::English, QLocale::UnitedStates, "."},
                          {QLocale::German, QLocale::Germany, ","}};
    for (const Case &c : cases) {
        // WithLocale sets the locale for this pass only.
        WithLocale locale(c.language, c.country);
        box.setTextValue(12.5);
        EXPECT_EQ(integerPart->text(), "12");
        // The fraction shows twelve digits, so 12.5 gives 500000000000, with the cursor at the
        // start.
        EXPECT_EQ(fractionPart->text(), "500000000000");
        EXPECT_EQ(fractionPart->cursorPosition(), 0) << "the first digits show";
        EXPECT_EQ(dot->text(), c.separator);
        // The value as a string uses a point in both locales tried.
        EXPECT_EQ(box.getValueAsString(), "12.500000000000");
        EXPECT_DOUBLE_EQ(box.getValue(), 12.5);
        box.setTextValue(QStringLiteral("7,25"));
        EXPECT_DOUBLE_EQ(box.getValue(), 7.25) << "either separator is read";
    }
    // A text is cut at its first blank, so that a number with its unit is taken.
    box.setTextValue(QStringLiteral("3.5 in"));
    EXPECT_DOUBLE_EQ(box.getValue(), 3.5);
    box.setTextValue(QStringLiteral("wide"));
    // A text with no number reads as 0.
    EXPECT_DOUBLE_EQ(box.getValue(), 0);
    // A value is shown whole even beyond what can be typed.
    box.setTextValue(123456.5);
    // Six whole digits show, though typing stops at four.
    EXPECT_EQ(integerPart->text(), "123456");
}

TEST_F(TextboxFixture, RaisesValueChangedForEverySetAndThenForTyping)
{
    QSignalSpy changes(&box, &ucTextbox::valueChanged);
    QTest::keyClicks(integerPart, "7");
    EXPECT_EQ(changes.count(), 0) << "no change events before the host fills the box";
    // The first set enables change events; from then on each key typed raises one.
    box.setTextValue(2);
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClicks(integerPart, "5");
    EXPECT_EQ(changes.count(), 2);
    box.setTextValue(2);
    EXPECT_EQ(changes.count(), 3) << "a set raises the change even for the same value";
}

TEST_F(TextboxFixture, TakesDigitsOnlyAndRestoresEmptiedParts)
{
    box.setTextValue(4.25);
    // A separator in the whole part moves on (below); there only the sign
    // and letters are tried.
    for (QLineEdit *part : {integerPart, fractionPart}) {
        const QString before = part->text();
        part->setCursorPosition(1);
        // The fraction part refuses separators, the sign and letters. The whole part is tried with
        // the sign and a letter only.
        QTest::keyClicks(part, part == fractionPart ? ".-a," : "-a");
        EXPECT_EQ(part->text(), before) << part->objectName().toStdString();
    }
    integerPart->selectAll();
    QTest::keyClicks(integerPart, "98765");
    EXPECT_EQ(integerPart->text(), "9876") << "four digits are typed at most";

    integerPart->selectAll();
    QTest::keyClick(integerPart, Qt::Key_Backspace);
    // An emptied whole part is restored to 0 and an emptied fraction part to 00, so the value
    // reads 0.
    EXPECT_EQ(integerPart->text(), "0");
    fractionPart->selectAll();
    QTest::keyClick(fractionPart, Qt::Key_Delete);
    EXPECT_EQ(fractionPart->text(), "00");
    EXPECT_DOUBLE_EQ(box.getValue(), 0);
}

TEST_F(TextboxFixture, ArrowsAndBackspaceMoveBetweenTheParts)
{
    box.setTextValue(1.5);
    QTest::mouseClick(integerPart, Qt::LeftButton);
    EXPECT_TRUE(box.isIntegerPartFocused());
    // Right moves into the fraction part, and Left moves back out of it.
    QTest::keyClick(integerPart, Qt::Key_Right);
    EXPECT_FALSE(box.isIntegerPartFocused());
    QTest::keyClick(fractionPart, Qt::Key_Left);
    EXPECT_TRUE(box.isIntegerPartFocused());
    QTest::mouseClick(fractionPart, Qt::LeftButton);
    fractionPart->setCursorPosition(0);
    // Backspace at the start of the fraction moves to the whole part instead of deleting, as the
    // unchanged value shows.
    QTest::keyClick(fractionPart, Qt::Key_Backspace);
    EXPECT_TRUE(box.isIntegerPartFocused());
    EXPECT_DOUBLE_EQ(box.getValue(), 1.5) << "moving deletes nothing";

    box.disableFractionTextBox();
    QTest::keyClick(integerPart, Qt::Key_Right);
    EXPECT_TRUE(box.isIntegerPartFocused()) << "a disabled fraction part is not entered";
    box.enableFractionTextBox();
    EXPECT_TRUE(fractionPart->isEnabled());
}

TEST_F(TextboxFixture, SpinsByTheFocusedPart)
{
    struct Case {
        double start;
        bool integerFocused;
        bool up;
        double value;
        bool integerFocusedAfter;
    };
    const Case cases[] = {
        {3.95, false, true, 4, true}, // the tenth step carries into the next whole number
        {3.84, false, true, 3.9, false},
        {2.346, true, true, 3.35, true},   // whole steps act on the value rounded to two decimals
        {0.04, false, false, 0.04, false}, // never below 0
        {0.5, true, false, 0.5, false},    // a whole part of 0 moves the focus to the fraction
        {1.5, true, false, 0.5, true},
    };
    // A focused fraction steps by tenths: 3.84 goes up to 3.9, and 3.95 goes to 4.0, moving the
    // focus to the whole part. A focused whole part steps by one on the value rounded to two
    // decimals, so 2.346 becomes 2.35 + 1 = 3.35. Going down never passes 0, and a whole part of 0
    // hands the focus to the fraction instead.
    for (const Case &c : cases) {
        box.setTextValue(c.start);
        // A click on a part focuses it; the ASSERT makes sure the case starts from the intended
        // part.
        QTest::mouseClick(c.integerFocused ? integerPart : fractionPart, Qt::LeftButton);
        ASSERT_EQ(box.isIntegerPartFocused(), c.integerFocused);
        QTest::mousePress(c.up ? up : down, Qt::LeftButton);
        QTest::mouseRelease(c.up ? up : down, Qt::LeftButton);
        EXPECT_NEAR(box.getValue(), c.value, 1e-9) << c.start << (c.up ? " up" : " down");
        EXPECT_EQ(box.isIntegerPartFocused(), c.integerFocusedAfter) << c.start;
    }
}

TEST_F(TextboxFixture, TabbingThroughShowsTheFirstFractionDigits)
{
    activate();
    box.setTextValue(3.5);
    // Grabbed while the fraction shows its first digits, as set.
    const QImage shown = fractionPart->grab().toImage();
    integerPart->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fractionPart);
    EXPECT_EQ(fractionPart->selectedText(), fractionPart->text()) << "typing replaces the fraction";
    EXPECT_EQ(fractionPart->cursorPosition(), 0);
    // A focus loss for a popup, as a context menu causes, is sent by hand.
    QFocusEvent toContextMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(fractionPart, &toContextMenu);
    EXPECT_EQ(fractionPart->selectedText(), fractionPart->text()) << "a context menu keeps the selection";
    fractionPart->setFocus();
    pressAtFocus(Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), fractionPart);
    EXPECT_EQ(fractionPart->cursorPosition(), 0);
    EXPECT_EQ(fractionPart->grab().toImage(), shown) << "\"50\", not the last digits \"00\"";
    EXPECT_DOUBLE_EQ(box.getValue(), 3.5);
}

TEST_F(TextboxFixture, ASeparatorTypedInTheWholePartMovesToTheFraction)
{
    activate();
    struct Case {
        const char *typed;
        double value;
    };
    const Case cases[] = {
        {"0.45", 0.45}, {"2,5", 2.5}, {"7.3.9", 7.39}, {"12.", 12.5}}; // the fraction kept until typed over
    // Each separator moves the focus to the fraction part, so 2,5 reads as 2.5. In 7.3.9 the
    // fraction part refuses the second point, giving 7.39. In 12. the fraction 5 of 3.5 stays
    // until typed over, giving 12.5.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        box.setTextValue(3.5);
        integerPart->setFocus();
        integerPart->selectAll(); // as Tab into the box leaves it
        typeAtFocus(c.typed);
        EXPECT_NEAR(box.getValue(), c.value, 1e-12);
        EXPECT_FALSE(box.isIntegerPartFocused());
    }

    // With the fraction part off (a whole-number field) the separator is
    // swallowed and the focus stays.
    box.disableFractionTextBox();
    box.setTextValue(4);
    integerPart->setFocus();
    integerPart->selectAll();
    // The point is dropped, so 1 and 5 both land in the whole part, making 15.
    typeAtFocus("1.5");
    EXPECT_EQ(QApplication::focusWidget(), integerPart);
    EXPECT_DOUBLE_EQ(box.getValue(), 15);
}
