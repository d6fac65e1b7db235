// Cards whose objects go straight onto the white card, with no layer
// picture between: which objects and which layers may, and that such a
// card, drawn over the last one, has the pixels its layers composed give.

#include "printing/clsPrintEngine.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsText.h"
#include "document/objects/objectfactory.h"
#include "document/objects/objecttype.h"
#include "platform/picturebox.h"
#include "platform/richedit.h"
#include "tests/printing/sheetfixture.h"
#include "tests/support/programobjects.h"

#include <QPainter>

#include <functional>

using namespace sheettest;

namespace {

class StraightCards : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        vlm::test::registerProgramObjectsFor(fakes);
        page = pageOf(addressLabels(), "Edge", DocumentType::Label);
    }

    clsPageSettings page;
};

// Wraps the drawing object in a new clsObject and adds it to the layer at index 1. Every helper
// below hands it an object that has already rendered its picture against the page.
void add(clsLayer &layer, int32_t type, const vlm::DrawingObject &data)
{
    auto object = std::make_shared<clsObject>();
    object->setObjectData(type, &data);
    layer.addObjectToLayer(1, object);
}

// Builds the RTF in a RichEdit with DejaVu Sans 9, so the RTF and the plain string the object
// holds carry the same words. The object then renders its picture at (left, top) against the page.
clsText text(const QString &words, int32_t left, int32_t top, clsPageSettings &page)
{
    vlm::RichEdit editor;
    editor.setDefaultFont(QStringLiteral("DejaVu Sans"), 9);
    editor.setText(words);
    clsText object;
    object.setTextRTF(editor.textRTF());
    object.setTextStr(words);
    object.setLeft(left);
    object.setTop(top);
    object.recreatePicture(page, false, 0, nullptr);
    return object;
}

// A picture whose right half is transparent, a red disc on the left.
clsImage image(int32_t left, int32_t top, clsPageSettings &page)
{
    // The 120 x 80 source is given a 240 x 160 box below. Its transparent pixels must leave
    // whatever lies under the image visible, both in the layered render and on a card drawn
    // straight.
    QImage picture(120, 80, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setBrush(Qt::red);
    painter.drawEllipse(0, 0, 60, 80);
    painter.end();
    clsImage object;
    object.setOriginalImage(picture);
    object.reshapeObject(left, top, 240, 160);
    object.recreatePicture(page, false, 0, nullptr);
    return object;
}

// A gradient with its default settings in a 300 x 90 box.
clsGradient gradient(int32_t left, int32_t top, clsPageSettings &page)
{
    clsGradient object;
    object.reshapeObject(left, top, 300, 90);
    object.recreatePicture(page, false, 0, nullptr);
    return object;
}

clsBarcode barcode(int32_t left, int32_t top, clsPageSettings &page)
{
    // A Code 39 with its text shown in a 600 x 126 box, rendered against the page before it is
    // added.
    clsBarcode object;
    object.setCodeType(BarcodeType::Code39);
    object.setFontName(QStringLiteral("DejaVu Sans"));
    object.setFontSize(9);
    object.setTextDisplayed(true);
    object.setRawCode(QStringLiteral("SN000042"));
    object.reshapeObject(left, top, 600, 126);
    object.recreatePicture(page, false, 0, nullptr);
    return object;
}

clsCollLayers::Layer addLayer(clsCollLayers &layers, uint8_t opacity = 100, bool visible = true,
                              int32_t drawMode = LayerDrawMode::Object)
{
    // By default the layer is visible, at 100 percent opacity and in Object draw mode. The designs
    // change exactly these settings to turn drawsStraight off or leave it on.
    auto layer = std::make_shared<clsLayer>();
    layer->setDrawMode(drawMode);
    layer->setOpacity(opacity);
    layer->setVisible(visible);
    layers.addLayer(layer);
    return layer;
}

// One of each kind that draws only its picture, overlapping each other.
void pictures(clsLayer &layer, clsPageSettings &page)
{
    // The boxes overlap. For example, the gradient spans x 20 to 320 and the image starts at 200,
    // so the order the objects are drawn in shows in the compared pixels.
    add(layer, ObjectType::Gradient, gradient(20, 10, page));
    add(layer, ObjectType::Image, image(200, 40, page));
    add(layer, ObjectType::Barcode, barcode(60, 150, page));
    add(layer, ObjectType::Text, text(QStringLiteral("Ada Lovelace, 1 Main Street"), 40, 30, page));
}

// straight is the value drawsStraight must give for the layers that build adds.
struct Design {
    const char *name;
    bool straight;
    std::function<void(clsCollLayers &, clsPageSettings &)> build;
};

// Lets gtest print a design by its name rather than by its bytes.
void PrintTo(const Design &d, std::ostream *os)
{
    *os << d.name;
}

// A second layer, a hidden rectangle layer or pictures that run past the edge leave the card
// straight. An opacity of 99, a rectangle among the pictures or a paint layer do not. The image at
// 650 with a width of 240 ends at 890, past the 788-dot card.
const Design Designs[] = {
    {"OverlappingPicturesOfEveryKind", true,
     [](clsCollLayers &layers, clsPageSettings &page) { pictures(*addLayer(layers), page); }},
    {"TwoLayersOneRunningPastTheEdge", true,
     [](clsCollLayers &layers, clsPageSettings &page) {
         pictures(*addLayer(layers), page);
         add(*addLayer(layers), ObjectType::Image, image(650, 200, page));
     }},
    {"AHiddenLayerOfARectangle", true,
     [](clsCollLayers &layers, clsPageSettings &page) {
         const auto hidden = addLayer(layers, 100, false);
         const std::shared_ptr<vlm::DrawingObject> box = vlm::ObjectFactory::create(ObjectType::Rectangle);
         box->reshapeObject(0, 0, 500, 200);
         add(*hidden, ObjectType::Rectangle, *box);
         pictures(*addLayer(layers), page);
     }},
    {"ALayerAt99Percent", false,
     [](clsCollLayers &layers, clsPageSettings &page) { pictures(*addLayer(layers, 99), page); }},
    {"ARectangleAmongThePictures", false,
     [](clsCollLayers &layers, clsPageSettings &page) {
         const auto layer = addLayer(layers);
         pictures(*layer, page);
         const std::shared_ptr<vlm::DrawingObject> box = vlm::ObjectFactory::create(ObjectType::Rectangle);
         box->reshapeObject(100, 20, 300, 200);
         add(*layer, ObjectType::Rectangle, *box);
     }},
    {"APaintLayer", false,
     [](clsCollLayers &layers, clsPageSettings &page) {
         const auto paint = addLayer(layers, 100, true, LayerDrawMode::Paint);
         // The paint picture is filled with the transparent key colour except for one blue square.
         // As a result, the paint layer adds only that square to the composed card.
         QImage painting(788, 300, QImage::Format_RGB32);
         painting.fill(vlm::toQRgb(modColor::transparentKeyColor()));
         QPainter(&painting).fillRect(10, 10, 50, 50, Qt::blue);
         paint->setPaintPicture(painting);
         pictures(*addLayer(layers), page);
     }},
};

// Runs the StraightCards fixture once for each entry of Designs.
class Designed : public StraightCards, public testing::WithParamInterface<Design> {};

// The layers rendered onto a white picture of the card's size.
QImage composed(clsCollLayers &layers, const clsPageSettings &page)
{
    // The reference picture: every layer is rendered through renderLayers onto a white 788 x 300
    // picture. Each card from renderCard must equal it pixel for pixel.
    vlm::PictureBox white;
    EXPECT_TRUE(white.resize(788, 300));
    white.setBackColor(vlm::White);
    EXPECT_TRUE(layers.renderLayers(white, page, vlm::Zoom{}, false, false, RenderFlag::AllLayers));
    return white.image().convertToFormat(QImage::Format_RGB32);
}

int inkOutside(const QImage &card, const QRect &area)
{
    // Counts the pixels that are not white and lie outside area. A null QRect contains no point,
    // so inkOutside(card, QRect()) counts every pixel that is not white on the card.
    int n = 0;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x)
            n += !area.contains(x, y) && (card.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

} // namespace

TEST_F(StraightCards, EveryKindTellsWhetherItDrawsOnlyItsPicture)
{
    // One entry per object type code, indexed by the code. The size check fails whenever a type is
    // added without a matching row.
    const bool onlyItsPicture[] = {false, false, false, true, true, true, true, true, true, true};
    ASSERT_EQ(std::size(onlyItsPicture), size_t(ObjectType::Count)) << "a row for every type code";
    for (int32_t type = 0; type < ObjectType::Count; ++type) {
        // The factory must build every code from 0 to Count - 1. A null result stops the test
        // before drawsOnlyItsPicture is called on it.
        const std::shared_ptr<vlm::DrawingObject> object = vlm::ObjectFactory::create(type);
        ASSERT_TRUE(object) << type;
        EXPECT_EQ(object->drawsOnlyItsPicture(), onlyItsPicture[type])
            << object->getObjectIdentifier().toStdString();
    }
}

TEST_P(Designed, ACardDrawnOverTheLastHasThePixelsItsLayersCompose)
{
    const Design &d = GetParam();
    clsCollLayers layers;
    d.build(layers, page);
    EXPECT_EQ(layers.drawsStraight(), d.straight);
    const QImage expected = composed(layers, page);

    // The card box first holds a card that drew elsewhere, a picture run
    // past the card's bottom right corner.
    clsCollLayers last;
    // The image spans x 600 to 840 and y 220 to 380, past both edges of the 788 x 300 card. The
    // assert below confirms that this ink lies outside the region starting at (600, 220).
    add(*addLayer(last), ObjectType::Image, image(600, 220, page));
    vlm::PictureBox card;
    QRect drawn;
    ASSERT_TRUE(clsPrintEngine::renderCard(last, page, card, CardScale::Full, {}, &drawn));
    ASSERT_GT(inkOutside(card.image(), QRect(0, 0, 600, 220)), 0);

    // The same card box is reused. The equality below holds only if renderCard clears what the
    // last card left, including when it draws straight.
    ASSERT_TRUE(clsPrintEngine::renderCard(layers, page, card, CardScale::Full, {}, &drawn));
    const QImage printed = card.image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(printed, expected);
    // drawn receives the area that renderCard reports it drew; all ink must lie inside it.
    EXPECT_EQ(inkOutside(printed, drawn), 0) << "the part drawn holds every pixel that is not white";
    // Over 1000 inked pixels, so a blank card cannot equal a blank reference and pass.
    EXPECT_GT(inkOutside(printed, QRect()), 1000) << "the card shows its objects";
}

INSTANTIATE_TEST_SUITE_P(Layers, Designed, testing::ValuesIn(Designs),
                         [](const testing::TestParamInfo<Design> &info) { return info.param.name; });
