// A stroke, an erase and a bucket fill, and the undo and redo of each, at
// 20 %, 100 % and 200 %: after every one the canvas, the layer preview,
// the paint buffer and the painting hold what a redraw of everything
// would show, the saved file holds the painting and the card prints as the
// one read back from it. Only the part an edit changes is drawn again;
// these checks hold that part to the whole.

#include "tests/shell/paintfixture.h"

#include "editor/modFileOpen.h"
#include "editor/modFileSave.h"
#include "printing/clsPrintEngine.h"
#include "shell/frmLayerPicture.h"

#include <QTemporaryDir>

#include <vector>

namespace {

using vlm::test::Blue;
using vlm::test::Red;

// The pixels a four-neighbour fill of the seed's colour reaches, found
// one pixel at a time.
QImage filledAsExpected(QImage picture, QPoint seed, vlm::Color color)
{
    const QRgb from = picture.pixel(seed) & 0xFFFFFF;
    const QRgb to = 0xFF000000u | vlm::toQRgb(color);
    std::vector<QPoint> pending{seed};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!picture.rect().contains(p) || (picture.pixel(p) & 0xFFFFFF) != from)
            continue;
        picture.setPixel(p, to);
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            pending.push_back(p + step);
    }
    return picture;
}

class SamePixels : public vlm::test::PaintFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    void TearDown() override
    {
        frmLayerPicture::closePreview();
        PaintFixture::TearDown();
    }

    QPoint onCanvas(QPoint dots) const
    {
        const clsDocument &document = *doc->getDocumentData();
        return {int(document.documentToScreen(dots.x())), int(document.documentToScreen(dots.y()))};
    }
    QList<QPoint> onCanvas(const QList<QPoint> &dots) const
    {
        QList<QPoint> points;
        for (const QPoint p : dots)
            points.append(onCanvas(p));
        return points;
    }

    // The painting is the one expected, and everything showing it is what
    // drawing it all again shows.
    void expectShown(const char *edit, const QImage &painting)
    {
        SCOPED_TRACE(edit);
        EXPECT_EQ(current().getPaintPicture(), painting);
        EXPECT_EQ(doc->picPaint->image(), painting);
        const clsPreferences &preferences = getApplicationPreferences();
        vlm::PictureBox whole;
        doc->getDocumentData()->generateCanvasPicture(
            whole, preferences.isGridVisible(), preferences.getHighlightActiveLayer(), RenderFlag::AsTheyAre);
        EXPECT_EQ(canvas().box().image(), whole.image());
        frmLayerPicture *preview = frmLayerPicture::instance();
        ASSERT_TRUE(preview);
        const QImage shown = preview->picLayerPreview().image().copy();
        preview->showLayerSnapshot(doc->getDocWidth(), doc->getDocHeight(), current(),
                                   doc->getPageSettings());
        EXPECT_EQ(shown, preview->picLayerPreview().image());
    }
};

TEST_P(SamePixels, EachEditAndItsUndoAndRedoShowWhatARedrawOfEverythingShows)
{
    enterPaintMode();
    action("LayerPreview")->trigger();
    doc->redisplayCanvas(GetParam(), true, RenderFlag::AllLayers);
    QApplication::processEvents();
    const QImage empty = current().getPaintPicture().copy();

    useTool(ToolNumber::Brush);
    // Dots that every zoom shows at whole canvas pixels.
    drag(onCanvas({{100, 100}, {400, 175}, {655, 90}, {900, 335}}));
    const QImage stroked = current().getPaintPicture().copy();
    EXPECT_EQ(rgbAt(stroked, QPoint(400, 175)), rgbOf(Red));
    expectShown("stroke", stroked);

    useTool(ToolNumber::Eraser);
    drag(onCanvas({{380, 135}, {420, 215}}));
    const QImage erased = current().getPaintPicture().copy();
    EXPECT_EQ(rgbAt(erased, QPoint(400, 175)), rgbOf(modColor::transparentKeyColor()));
    expectShown("erase", erased);

    // The fill of the empty rest goes round the stroke.
    getApplicationPreferences().setForegroundColor(Blue);
    useTool(ToolNumber::BucketFill);
    const QPoint seed = {20, 20};
    click(onCanvas(seed));
    const QImage filled = current().getPaintPicture().copy();
    EXPECT_EQ(filled, filledAsExpected(erased, seed, Blue));
    expectShown("fill", filled);

    const std::vector<std::pair<const char *, QImage>> back = {
        {"undo of the fill", erased}, {"undo of the erase", stroked}, {"undo of the stroke", empty}};
    for (const auto &[edit, painting] : back) {
        doc->undoLastEdit();
        expectShown(edit, painting);
    }
    const std::vector<std::pair<const char *, QImage>> forth = {
        {"redo of the stroke", stroked}, {"redo of the erase", erased}, {"redo of the fill", filled}};
    for (const auto &[edit, painting] : forth) {
        doc->redoLastEdit();
        expectShown(edit, painting);
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("painted.vlm"));
    ASSERT_TRUE(modFileSave::writeDocumentFile(doc, path));
    frmVLDoc *reopened = modFileOpen::openDocument(path);
    ASSERT_TRUE(reopened);
    const clsCollLayers::Layer layer = reopened->getDocLayers().getCurrentLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getLayerPicture(), filled);

    // The card prints as the one read back from the file, on the printer and in the preview.
    for (const CardScale scale : {CardScale::Full, CardScale::Quarter}) {
        SCOPED_TRACE(scale == CardScale::Full ? "printer" : "preview");
        vlm::PictureBox edited, read;
        clsCollLayers editedLayers, readLayers;
        editedLayers.assignObject(doc->getDocLayers());
        readLayers.assignObject(reopened->getDocLayers());
        ASSERT_TRUE(clsPrintEngine::renderCard(editedLayers, doc->getPageSettings(), edited, scale));
        ASSERT_TRUE(clsPrintEngine::renderCard(readLayers, reopened->getPageSettings(), read, scale));
        EXPECT_EQ(edited.image(), read.image());
        EXPECT_EQ(rgbAt(edited.image(), seed / (scale == CardScale::Full ? 1 : 4)), rgbOf(Blue));
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, SamePixels, ::testing::Values(20, 100, 200),
                         [](const ::testing::TestParamInfo<int32_t> &zoom) {
                             return "Percent" + std::to_string(zoom.param);
                         });

} // namespace
