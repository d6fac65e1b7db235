/*
 * Checks the numeric-entry helpers: which key codes a numeric field accepts, how Qt key events
 * translate to those codes, a line edit limited to digits, the memory-size text for a picture of a
 * given size and resolution, and fitting and centring a preview label in a frame. A failure inside
 * SetHghtWdth is reported through the scripted message list.
 */
#include "common/modNumericHandler.h"
#include "tests/support/scriptedmessages.h"

#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>

using namespace modNumericHandler;

TEST(NumericKey, AcceptsExactlyTheNumericFieldKeys)
{
    // Per the event table below: backspace 8, left 37, right 39, delete 46, keypad point 110,
    // comma 188, period 190, plus 48 to 57 for the digit row and 96 to 105 for keypad digits.
    std::set<int> accepted = {8, 37, 39, 46, 110, 188, 190};
    for (int k = 48; k <= 57; ++k)
        accepted.insert(k);
    for (int k = 96; k <= 105; ++k)
        accepted.insert(k);
    // Every code from -5 to 300 is tried, so any code accepted outside the set fails the test.
    for (int code = -5; code <= 300; ++code)
        EXPECT_EQ(isNumericKey(QString(), code), accepted.count(code) == 1) << code;
    // The text plays no part.
    EXPECT_TRUE(isNumericKey(QStringLiteral("abc"), 50));
    EXPECT_FALSE(isNumericKey(QStringLiteral("123"), 65));
}

TEST(NumericKey, KeyEventsMapToWindowsCodes)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
        bool numeric;
    };
    const Case cases[] = {
        {Qt::Key_0, Qt::NoModifier, 48, true},
        {Qt::Key_9, Qt::NoModifier, 57, true},
        {Qt::Key_0, Qt::KeypadModifier, 96, true},
        {Qt::Key_7, Qt::KeypadModifier, 103, true},
        {Qt::Key_Period, Qt::KeypadModifier, 110, true},
        {Qt::Key_Comma, Qt::NoModifier, 188, true},
        {Qt::Key_Period, Qt::NoModifier, 190, true},
        {Qt::Key_Left, Qt::NoModifier, 37, true},
        {Qt::Key_Right, Qt::NoModifier, 39, true},
        {Qt::Key_Up, Qt::NoModifier, 38, false},
        {Qt::Key_Down, Qt::NoModifier, 40, false},
        {Qt::Key_Backspace, Qt::NoModifier, 8, true},
        {Qt::Key_Delete, Qt::NoModifier, 46, true},
        {Qt::Key_A, Qt::NoModifier, 65, false},
        {Qt::Key_A, Qt::ShiftModifier, 65, false},
        {Qt::Key_Minus, Qt::NoModifier, 189, false},
        {Qt::Key_Minus, Qt::KeypadModifier, 109, false},
        {Qt::Key_Shift, Qt::ShiftModifier, 16, false},
        {Qt::Key_Control, Qt::ControlModifier, 17, false},
        {Qt::Key_Escape, Qt::NoModifier, 27, false},
        {Qt::Key_Return, Qt::NoModifier, 13, false},
        {Qt::Key_Menu, Qt::NoModifier, 93, false},
        {Qt::Key_F1, Qt::NoModifier, 112, false},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0, false},
    };
    for (const Case &c : cases) {
        // The keypad modifier moves digits and the period to the keypad codes; a shifted key with
        // no code of its own, such as !, maps to 0.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(windowsKeyCode(event), c.code) << c.key;
        EXPECT_EQ(isNumericKey(QString(), windowsKeyCode(event)), c.numeric) << c.key;
    }
}

TEST(NumericOnly, RefusesNonDigits)
{
    QLineEdit box;
    setNumericOnly(&box);
    // Typed letters, minus signs and points are dropped one by one, but an inserted string with
    // any non-digit is refused as a whole.
    QTest::keyClicks(&box, QStringLiteral("1a2-3.x"));
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    box.insert(QStringLiteral("4b"));
    EXPECT_EQ(box.text(), QStringLiteral("123"));
    box.insert(QStringLiteral("45"));
    EXPECT_EQ(box.text(), QStringLiteral("12345"));
}

TEST(MemorySize, Estimates)
{
    struct Case {
        int mode;
        double width, height;
        int dpi;
        const char *text;
    };
    // Mode 0 is pixels, 1 inches and 2 centimetres at the dpi, with 3 bytes a pixel: 1024 by 1024
    // is exactly 3 MB, and 3.5 by 2 inches at 300 dpi is 1050 by 600, 1890000 bytes, about 1.8 MB.
    const Case cases[] = {
        {0, 1024, 1024, 300, "3 MB"},
        {0, 100, 100, 300, "29 KB"},
        {1, 3.5, 2, 300, "1.8 MB"},
        {0, 512, 1024, 72, "1.5 MB"},
        {0, 1024, 1024.0 / 3, 300, "1024 KB"},     // exactly 1024 KB stays in KB
        {0, 1024, 1024.0 / 3 + 0.01, 300, "1 MB"}, // just above
        {0, 512, 1, 300, "2 KB"},                  // 1.5 KB, half to even
        {0, 1536, 1, 300, "4 KB"},                 // 4.5 KB, half to even
        {2, 2.54, 2.54, 100, "29 KB"},             // 100 x 100 px
        {7, 1000, 1000, 300, "0 KB"},              // unknown unit converts to 0
    };
    for (const Case &c : cases)
        EXPECT_EQ(getMemorySizeText(c.mode, c.width, c.height, c.dpi), QString(c.text)) << c.text;
}

TEST(MemorySize, UsesTheUsersDecimalSeparator)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(getMemorySizeText(1, 3.5, 2, 300), QStringLiteral("1,8 MB"));
    // 2000 by 2000 by 3 is 12000000 bytes, 11.44 MB, written with the German comma.
    EXPECT_EQ(getMemorySizeText(0, 2000, 2000, 300), QStringLiteral("11,44 MB"));
    QLocale::setDefault(saved);
}

TEST(PreviewFitting, SizesWithinTheMaximumAndCentres)
{
    struct Case {
        // Note the order: the maximum height comes before the maximum width.
        int w, h, maxH, maxW;
        int width, height;
    };
    // The picture scales by the tighter of maxW / w and maxH / h and is never enlarged: 150 by 60
    // within height 10 scales by 1/6 to 25 by 10, and 80 by 60 stays as it is.
    const Case cases[] = {
        {200, 100, 100, 100, 100, 50},
        {50, 200, 100, 100, 25, 100},
        {80, 60, 100, 100, 80, 60},
        {100, 100, 100, 100, 100, 100},
        {300, 300, 100, 100, 100, 100},
        // A frame much wider than high: the height decides, so both fit.
        {150, 60, 10, 100, 25, 10},
        {120, 90, 100, 100, 100, 75},
    };
    QWidget parent;
    QWidget frame(&parent);
    frame.setGeometry(10, 20, 200, 100);
    for (const Case &c : cases) {
        QLabel image(&parent);
        QImage picture(c.w, c.h, QImage::Format_RGB32);
        picture.fill(Qt::red);
        SetHghtWdth(&image, &frame, picture, c.maxH, c.maxW);
        EXPECT_EQ(image.width(), c.width) << c.w << "x" << c.h;
        EXPECT_EQ(image.height(), c.height) << c.w << "x" << c.h;
        // Centred: left = 10 + 200 / 2 - width / 2, top = 20 + 100 / 2 - height / 2.
        EXPECT_NEAR(image.x(), 110 - c.width / 2.0, 0.5) << c.w << "x" << c.h;
        EXPECT_NEAR(image.y(), 70 - c.height / 2.0, 0.5) << c.w << "x" << c.h;
        // The label stretches its pixmap to the fitted size.
        EXPECT_TRUE(image.hasScaledContents());
        EXPECT_FALSE(image.pixmap().isNull());
    }
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

TEST(PreviewFitting, NullPictureLeavesTheImageAndMissingControlsAreReported)
{
    QWidget parent;
    QWidget frame(&parent);
    QLabel image(&parent);
    image.setGeometry(1, 2, 30, 40);
    // A null picture changes nothing and reports nothing.
    SetHghtWdth(&image, &frame, QImage(), 100, 100);
    EXPECT_EQ(image.geometry(), QRect(1, 2, 30, 40));
    EXPECT_TRUE(vlm::test::messages().shown().empty());

    // A missing image label is reported once, in a message naming SetHghtWdth.
    SetHghtWdth(nullptr, &frame, QImage(4, 4, QImage::Format_RGB32), 100, 100);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(
        vlm::test::messages().shown()[0].text.startsWith(QStringLiteral("Error in : SetHghtWdth\r\n")));
}
