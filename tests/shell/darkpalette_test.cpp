// The program on a dark palette: the toolbox's glyphs and the rulers take
// the palette's text and base colours, so that they stay readable; on a
// light palette they keep their own black ink and light yellow.

#include "common/programstyle.h"
#include "editor/frmVLDoc.h"
#include "editor/modRulers.h"
#include "editor/palettepictures.h"
#include "editor/pictureboxwidget.h"
#include "platform/picturebox.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/darkpalette.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QToolButton>

#include <set>

namespace vlm::test {
namespace {

// The opaque colours of a picture.
std::set<QRgb> coloursOf(const QImage &picture)
{
    std::set<QRgb> colours;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y) | 0xFF000000u);
    return colours;
}

class DarkPalette : public MainWindowFixture {
protected:
    const PaletteKeeper keeper;
    const QPalette &before = keeper.kept();
};

TEST_F(DarkPalette, TheToolboxGlyphsAreDrawnInThePalettesButtonText)
{
    const QRgb black = qRgb(0, 0, 0);
    const QRgb ink = darkPalette().color(QPalette::ButtonText).rgb();
    // Glyphs with marks wide enough for whole pixels of their ink.
    for (const char *key : {"TEXT", "ZOOM", "BARCODE", "LINE 3", "BRUSH 16"}) {
        SCOPED_TRACE(key);
        QApplication::setPalette(before);
        EXPECT_TRUE(coloursOf(palettePicture(QLatin1String(key)).toImage()).count(black));
        QApplication::setPalette(darkPalette());
        const std::set<QRgb> dark = coloursOf(palettePicture(QLatin1String(key)).toImage());
        EXPECT_TRUE(dark.count(ink));
        EXPECT_FALSE(dark.count(black));
    }
    // The main window's toolbox, made on the dark palette, shows them.
    frmMain &w = loadedWindow();
    auto *pane = w.findChild<QWidget *>(QStringLiteral("picObjectAdd"));
    ASSERT_NE(pane, nullptr);
    int drawnInInk = 0;
    for (const QToolButton *button : pane->findChildren<QToolButton *>()) {
        const std::set<QRgb> colours = coloursOf(button->icon().pixmap(PalettePictureSize).toImage());
        drawnInInk += colours.count(ink) ? 1 : 0;
        EXPECT_FALSE(colours.count(black)) << button->toolTip().toStdString();
    }
    EXPECT_GE(drawnInInk, 5);
    // The colour chooser's pipette among them.
    const auto *pipette = pane->findChild<QToolButton *>(QStringLiteral("picColorPicker"));
    ASSERT_NE(pipette, nullptr);
    EXPECT_TRUE(coloursOf(pipette->icon().pixmap(PalettePictureSize).toImage()).count(ink));
}

// A maximised document's buttons beside the menu bar: their glyphs in the
// palette's button text on a dark palette, as the program's style draws them.
TEST_F(DarkPalette, TheMaximisedDocumentsButtonsAreDrawnInThePalettesButtonText)
{
    installProgramStyle();
    QApplication::setPalette(darkPalette());
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument(DocumentType::BusinessCard);
    ASSERT_NE(doc, nullptr);
    doc->showMaximized();
    QWidget *buttons = w.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(buttons, nullptr);
    ASSERT_TRUE(buttons->isVisible());
    const QImage picture = buttons->grab().toImage();
    EXPECT_TRUE(coloursOf(picture).count(darkPalette().color(QPalette::ButtonText).rgb()));
}

TEST_F(DarkPalette, TheRulersTakeThePalettesBaseAndText)
{
    struct Case {
        const char *palette;
        QPalette colours;
        QRgb back;
        QRgb ticks;
    } cases[] = {
        {"light", before, qRgb(255, 254, 224), qRgb(0, 0, 0)},
        {"dark", darkPalette(), qRgb(35, 35, 35), qRgb(220, 220, 220)},
    };
    frmMain &w = loadedWindow();
    (void)w;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.palette);
        QApplication::setPalette(c.colours);
        frmVLDoc *doc = openDocument(DocumentType::BusinessCard);
        ASSERT_NE(doc, nullptr);
        modRulers::DisplayRulers(doc);
        for (PictureBoxWidget *ruler : {doc->frame().picRuler, doc->frame().picRulerV}) {
            const QImage picture = ruler->box().image();
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.pixel(1, 1) | 0xFF000000u, c.back | 0xFF000000u);
            EXPECT_TRUE(coloursOf(picture).count(c.ticks | 0xFF000000u)) << "no tick in the text colour";
        }
        doc->close();
        QApplication::processEvents();
    }
}

} // namespace
} // namespace vlm::test
