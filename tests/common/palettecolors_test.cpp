// The program's own drawn controls on the desktop's palette: their own
// colours on a light one, the palette's on a dark one.

#include "common/palettecolors.h"
#include "common/ucHyperlink.h"
#include "tests/support/darkpalette.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using vlm::test::darkPalette;

TEST(PaletteColors, OwnColoursOnALightPaletteThePalettesOnADarkOne)
{
    // A light grey window with black text does not count as dark, while the shared dark test
    // palette does.
    QPalette light(QColor(239, 239, 239));
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    EXPECT_FALSE(vlm::isDarkPalette(light));
    EXPECT_TRUE(vlm::isDarkPalette(darkPalette()));

    const vlm::test::PaletteKeeper keeper;
    QApplication::setPalette(light);
    // On a light palette paletteColor returns the program's own colour; on the dark one it gives
    // the palette's colour for the role, rgb(35, 35, 35) for Base and 220, 220, 220 for Text.
    EXPECT_EQ(vlm::paletteColor(vlm::rgb(255, 254, 224), QPalette::Base), vlm::rgb(255, 254, 224));
    QApplication::setPalette(darkPalette());
    const vlm::Color onDark = vlm::paletteColor(vlm::rgb(255, 254, 224), QPalette::Base);
    const QColor textOnDark = vlm::paletteColor(QColor(Qt::black), QPalette::Text);
    EXPECT_EQ(onDark, vlm::rgb(35, 35, 35));
    EXPECT_EQ(textOnDark, QColor(220, 220, 220));
}

TEST(PaletteColors, AHelpLinkFollowsADarkPalettesLinkColour)
{
    const vlm::test::PaletteKeeper keeper;
    // Each call builds a fresh hyperlink, so it picks up the palette in force then, and reads the
    // colour its lblMessage label draws text in.
    const auto linkColour = [] {
        ucHyperlink link;
        link.setCaption(QStringLiteral("Scale Mode"));
        const QLabel *label = link.findChild<QLabel *>(QStringLiteral("lblMessage"));
        return label->palette().color(label->foregroundRole());
    };
    EXPECT_EQ(linkColour(), QColor(128, 0, 128)) << "a light palette keeps the purple link";
    QApplication::setPalette(darkPalette());
    // On the dark palette the link turns to 120, 180, 255 instead of purple.
    EXPECT_EQ(linkColour(), QColor(120, 180, 255));
}

} // namespace
