// The main window's commands hold a design's pictures to what its reader
// opens again (editor/picturelimits): a paint layer past the page's
// ceiling is not added.

#include "tests/shell/mainwindowfixture.h"

#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/services.h"
#include "editor/clsEditHistory.h"
#include "shell/actionregistry.h"

#include <QAction>

namespace vlm::test {
namespace {

class PictureLimitCommands : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        fakes.keep(services::documentHistoryMaker);
        registerEditHistory();
    }

    void trigger(const char *name) { window->actionRegistry().action(QLatin1String(name))->trigger(); }
};

// A page of 4096 x 4096 dots (2^24) holds 2^31 pixels of pictures at most,
// whatever its paint layers: 128 paintings of it. The 129th paint layer is
// refused; once a layer goes, one more is added.
TEST_F(PictureLimitCommands, AddPaintLayerStopsAtWhatTheReaderOpens)
{
    loadedWindow();
    frmVLDoc *poster = openDocument(DocumentType::Label);
    ASSERT_TRUE(poster);
    clsPageSettings settings = poster->getPageSettings();
    settings.setDocumentDimensions(0, 4096, 4096, 300);
    poster->assignPageSettings(&settings);
    poster->resizePictureBuffers(poster->getPageSettings(), true);
    clsCollLayers &layers = poster->getDocLayers();
    // Hidden and sharing one painting, so that the test draws little.
    const QImage painting(4096, 4096, QImage::Format_RGB32);
    for (int i = 0; i < 128; ++i) {
        clsCollLayers::Layer layer = std::make_shared<clsLayer>();
        layer->setDrawMode(LayerDrawMode::Paint);
        layer->setPaintPicture(painting);
        layer->setVisible(false);
        layers.addLayer(layer);
    }
    ASSERT_EQ(layers.getNumberOfLayers(), 129);

    trigger("LayersAddPaintLayer");
    EXPECT_EQ(layers.getNumberOfLayers(), 129);
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text,
              QStringLiteral("The pictures of this document would then hold 2164260864 pixels in all; it may "
                             "hold at most 2147483648 pixels."));
    messages().clear();

    ASSERT_TRUE(layers.removeLayer(1));
    trigger("LayersAddPaintLayer");
    EXPECT_TRUE(messages().shown().empty());
    ASSERT_EQ(layers.getNumberOfLayers(), 129);
    EXPECT_EQ(layers.getCurrentLayer()->getDrawMode(), LayerDrawMode::Paint);
    EXPECT_EQ(layers.getCurrentLayer()->getPaintPicture().size(), QSize(4096, 4096));
}

} // namespace
} // namespace vlm::test
