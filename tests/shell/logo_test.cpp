#include "shell/clsLogo.h"
#include "editor/pictureboxwidget.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// A strip as the main window has it: 24 x 300, white bold text.
struct Strip {
    Strip()
    {
        target.resize(24, 300);
        target.show(); // a hidden widget hears of its size only when shown
        target.box().setForeColor(vlm::White);
        target.box().setFontBold(true);
        target.box().setFontSize(9.75);
    }
    // Pixels of the colour inside the rectangle.
    int count(vlm::Color color, QRect area) const
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += target.box().pixel(x, y) == color ? 1 : 0;
        return n;
    }
    vlm::PictureBoxWidget target;
};

TEST(Logo, StartsBlackToButtonFaceAtNinetyDegrees)
{
    clsLogo logo;
    EXPECT_EQ(logo.getFontAngle(), 900);
    EXPECT_EQ(logo.getStartColor(), vlm::Black);
    EXPECT_EQ(logo.getEndColor(), vlm::fromQRgb(QApplication::palette().color(QPalette::Button).rgb()));
    EXPECT_TRUE(logo.getCaption().isEmpty());
}

TEST(Logo, DrawsTheGradientTopDownAndTheCaptionReadingUpward)
{
    Strip strip;
    clsLogo logo;
    logo.setCaption("Corvane");
    logo.setStartColor(vlm::rgb(0, 50, 255));
    logo.setEndColor(vlm::White);
    logo.setDrawingObject(&strip.target);
    logo.draw();

    const vlm::PictureBox &box = strip.target.box();
    // The end colour at the top, the start colour nearly reached at the bottom.
    EXPECT_EQ(box.pixel(0, 0), vlm::White);
    const vlm::Color bottom = box.pixel(0, box.height() - 1);
    EXPECT_LE(vlm::redOf(bottom), 5);
    EXPECT_LE(vlm::greenOf(bottom), 55);
    EXPECT_EQ(vlm::blueOf(bottom), 255);
    for (int y = 1; y < box.height(); ++y)
        ASSERT_LE(vlm::redOf(box.pixel(0, y)), vlm::redOf(box.pixel(0, y - 1))) << y;

    // The caption: white pixels right of x = 4 and above y = h - 10, where
    // h is the height plus 2; none below and none left of it.
    const int baseY = box.height() + 2 - 10;
    const int textPixels = strip.count(vlm::White, QRect(4, 0, 20, baseY + 1));
    EXPECT_GT(textPixels, 20);
    EXPECT_EQ(strip.count(vlm::White, QRect(0, baseY + 1, 24, box.height() - baseY - 1)), 0);
    EXPECT_EQ(strip.count(vlm::White, QRect(0, 40, 4, box.height() - 40)), 0);
    // Upright text would be wider than the strip; reading upward it is tall.
    int top = box.height();
    for (int y = 0; y <= baseY; ++y)
        for (int x = 4; x < 24; ++x)
            if (y > 20 && box.pixel(x, y) == vlm::White)
                top = std::min(top, y);
    EXPECT_LT(top, baseY - 30);
}

TEST(Logo, AColourThatChangesRedrawsAndTheSameColourDoesNot)
{
    Strip strip;
    clsLogo logo;
    logo.setDrawingObject(&strip.target);
    const vlm::Color marker = vlm::rgb(10, 200, 30);
    struct Case {
        const char *what;
        std::function<void()> set;
        bool redraws;
    } cases[] = {
        {"same start", [&] { logo.setStartColor(logo.getStartColor()); }, false},
        {"same end", [&] { logo.setEndColor(logo.getEndColor()); }, false},
        {"new start", [&] { logo.setStartColor(vlm::rgb(0, 50, 255)); }, true},
        {"new end", [&] { logo.setEndColor(vlm::White); }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        strip.target.box().filledBox(0, 0, 23, 299, marker);
        c.set();
        EXPECT_EQ(strip.target.box().pixel(0, 0) == marker, !c.redraws);
    }
    EXPECT_EQ(logo.getStartColor(), vlm::rgb(0, 50, 255));
    EXPECT_EQ(logo.getEndColor(), vlm::White);
}

} // namespace
