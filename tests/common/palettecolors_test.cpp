// The program's own drawn controls on the desktop's palette: their own
// colours on a light one, the palette's on a dark one.

#include "common/palettecolors.h"
#include "common/ucHyperlink.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A dark palette as a desktop's dark theme gives it.
QPalette darkPalette()
{
    QPalette dark(QColor(53, 53, 53));
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::Text, QColor(220, 220, 220));
    dark.setColor(QPalette::Link, QColor(120, 180, 255));
    return dark;
}

TEST(PaletteColors, OwnColoursOnALightPaletteThePalettesOnADarkOne)
{
    QPalette light(QColor(239, 239, 239));
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    EXPECT_FALSE(vlm::isDarkPalette(light));
    EXPECT_TRUE(vlm::isDarkPalette(darkPalette()));

    const QPalette before = QApplication::palette();
    QApplication::setPalette(light);
    EXPECT_EQ(vlm::paletteColor(vlm::rgb(255, 254, 224), QPalette::Base), vlm::rgb(255, 254, 224));
    QApplication::setPalette(darkPalette());
    const vlm::Color onDark = vlm::paletteColor(vlm::rgb(255, 254, 224), QPalette::Base);
    const QColor textOnDark = vlm::paletteColor(QColor(Qt::black), QPalette::Text);
    QApplication::setPalette(before);
    EXPECT_EQ(onDark, vlm::rgb(35, 35, 35));
    EXPECT_EQ(textOnDark, QColor(220, 220, 220));
}

TEST(PaletteColors, AHelpLinkFollowsADarkPalettesLinkColour)
{
    const QPalette before = QApplication::palette();
    const auto linkColour = [] {
        ucHyperlink link;
        link.setCaption(QStringLiteral("Scale Mode"));
        const QLabel *label = link.findChild<QLabel *>(QStringLiteral("lblMessage"));
        return label->palette().color(label->foregroundRole());
    };
    EXPECT_EQ(linkColour(), QColor(128, 0, 128)) << "a light palette keeps the purple link";
    QApplication::setPalette(darkPalette());
    const QColor onDark = linkColour();
    QApplication::setPalette(before);
    EXPECT_EQ(onDark, QColor(120, 180, 255));
}

} // namespace
