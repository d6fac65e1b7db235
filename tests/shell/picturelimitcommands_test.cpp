// The main window's commands hold a design's pictures to what its reader
// opens again (editor/picturelimits): a paint layer past the page's
// ceiling is not added, and a picture from a larger document is not pasted
// into a card that cannot hold it.

#include "tests/shell/mainwindowfixture.h"

#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsObject.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "editor/clsEditHistory.h"
#include "editor/documentcanvas.h"
#include "shell/actionregistry.h"

#include <QAction>
#include <QTest>

namespace vlm::test {
namespace {

class PictureLimitCommands : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        registerDocumentObjects();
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

// Copied from a page of 5000 x 5000 dots, which takes pictures of up to
// 10^8 pixels, an image of a 9000 x 9000 picture is not pasted on a card,
// which takes 2^26: neither from the Edit menu nor with Ctrl+V, each time
// with the placing check's message. A small one is.
TEST_F(PictureLimitCommands, PasteOnACardRefusesAPictureTooLargeForIt)
{
    frmMain &w = loadedWindow();
    frmVLDoc *poster = openDocument(DocumentType::Label);
    ASSERT_TRUE(poster);
    clsPageSettings settings = poster->getPageSettings();
    settings.setDocumentDimensions(0, 5000, 5000, 300);
    poster->assignPageSettings(&settings);
    const auto imageOf = [](QImage picture) {
        clsImage data;
        data.setOriginalImage(picture);
        data.setWidth(100);
        data.setHeight(100);
        clsCollObj::Object object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Image, &data);
        return object;
    };
    QImage photo(9000, 9000, QImage::Format_Mono);
    photo.fill(0);
    clsCollObj &posterObjects = *poster->getDocLayers().getCurrentLayer()->getObjects();
    clsCollObj::Object large = imageOf(photo);
    posterObjects.addObject(large);
    large->setSelected(true);
    posterObjects.setActiveObject(large);
    w.refreshControls(poster);
    trigger("EditCopy");
    ASSERT_EQ(w.clipboard_objects()->getNumberOfObjects(), 1);

    frmVLDoc *card = openDocument(DocumentType::BusinessCard);
    ASSERT_TRUE(card);
    QApplication::setActiveWindow(&w);
    const clsCollObj &cardObjects = *card->getDocLayers().getCurrentLayer()->getObjects();
    const QString tooLarge =
        QStringLiteral("The picture of 9000 x 9000 pixels is too large for this document: a "
                       "picture on it may hold at most 67108864 pixels.");
    trigger("EditPaste");
    EXPECT_EQ(cardObjects.getNumberOfObjects(), 0);
    card->picDoc()->setFocus();
    QTest::keyClick(card->picDoc(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(cardObjects.getNumberOfObjects(), 0);
    ASSERT_EQ(messages().shown().size(), 2u);
    EXPECT_EQ(messages().shown()[0].text, tooLarge);
    EXPECT_EQ(messages().shown()[1].text, tooLarge);
    messages().clear();

    w.clipboard_objects()->clearAllObjects();
    clsCollObj::Object small = imageOf(QImage(300, 200, QImage::Format_RGB32));
    w.clipboard_objects()->addObject(small);
    card->picDoc()->setFocus();
    QTest::keyClick(card->picDoc(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_EQ(cardObjects.getNumberOfObjects(), 1);
}

} // namespace
} // namespace vlm::test
