// The LAYERS block: what it holds, round trips, hand-written texts and the
// progress steps.

#include "document/services.h"
#include "tests/document/layerfixture.h"
#include "tests/support/fakeservices.h"

#include <gtest/gtest.h>

#include <vector>

using layertest::colorAt;

namespace {

class LayersRecord : public layertest::LayerTest {
protected:
    // Makes a layer with the given name and draw mode, adds it to the stack and returns it, so a
    // test can change it further. Each added layer becomes layer 1: adding "Under" and then a name
    // leaves the name at 1 and "Under" at 2.
    static clsCollLayers::Layer named(clsCollLayers &layers, const QString &name,
                                      int32_t mode = LayerDrawMode::Object)
    {
        auto layer = std::make_shared<clsLayer>();
        layer->setLayerName(name);
        layer->setDrawMode(mode);
        layers.addLayer(layer);
        return layer;
    }
    // A round trip through the text. The written stack's record is read into read, which adds it
    // to whatever layers read already has.
    static void readBack(const clsCollLayers &written, clsCollLayers &read)
    {
        read.readObject(written.writeObject());
    }
    // Both pictures are converted to RGB32 before comparing, so a difference in pixel format alone
    // does not fail the check.
    static bool samePixels(const QImage &a, const QImage &b)
    {
        return a.size() == b.size()
               && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(LayersRecord, AnEmptyObjectLayerWritesItsFieldsAndEmptyParts)
{
    clsCollLayers layers;
    named(layers, "Layer 1");
    // The expected text fixes the exact layout. Each field sits on its own CRLF line; with no
    // objects and no painting, two bare line breaks and an empty picture record follow.
    EXPECT_EQ(layers.writeObject(), QByteArray("<#LAYERS#><#LAY#>\r\n"
                                               "<#LAYERNAME#>Layer 1<##LAYERNAME##>\r\n"
                                               "<#LAYEROPACITY#>100<##LAYEROPACITY##>\r\n"
                                               "<#LAYERVISIBLE#>TRUE<##LAYERVISIBLE##>\r\n"
                                               "\r\n\r\n"
                                               "<#PIC#><##PIC##>\r\n"
                                               "<##LAY##>\r\n<##LAYERS##>"));
    clsCollLayers read;
    readBack(layers, read);
    ASSERT_EQ(read.getNumberOfLayers(), 1);
    // No draw mode appears in the written text, yet the layer reads back as an object layer.
    EXPECT_EQ(read.getLayerItem(1)->getDrawMode(), LayerDrawMode::Object);
    EXPECT_EQ(read.getLayerItem(1)->getLayerName(), QStringLiteral("Layer 1"));
}

// Every layer comes back as it was: its place, name (a "<" in it
// included), opacity, visibility, kind, objects and painting, and the top
// layer current.
TEST_F(LayersRecord, LayersComeBackAsTheyWere)
{
    clsCollLayers layers;
    buildDesign(layers);
    // A "<" and an "&" in the name check that the name field does not end at a character that
    // looks like markup.
    layers.getLayerItem(3)->setLayerName("Back <drawing> & more");
    layers.getLayerItem(2)->setVisible(false);
    layers.getLayerItem(1)->setOpacity(40);
    // Layer 3 is made current before writing, but the read stack is expected to have layer 1
    // current. The current layer does not survive the round trip.
    layers.setCurrentLayerIndex(3);

    clsCollLayers read;
    readBack(layers, read);
    ASSERT_EQ(read.getNumberOfLayers(), 3);
    EXPECT_EQ(read.getCurrentLayerIndex(), 1);
    for (int i = 1; i <= 3; ++i) {
        const auto a = layers.getLayerItem(i), b = read.getLayerItem(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(b->getLayerName(), a->getLayerName());
        EXPECT_EQ(b->getOpacity(), a->getOpacity());
        EXPECT_EQ(b->isVisible(), a->isVisible());
        EXPECT_EQ(b->getDrawMode(), a->getDrawMode());
        ASSERT_EQ(b->getObjects()->getNumberOfObjects(), a->getObjects()->getNumberOfObjects());
        for (int k = 1; k <= a->getObjects()->getNumberOfObjects(); ++k) {
            // Objects are compared through the box and colour that the fixture's painted helper
            // gives for each.
            const auto &pa = painted(*a->getObjects()->getObjectItem(k));
            const auto &pb = painted(*b->getObjects()->getObjectItem(k));
            EXPECT_EQ(pb.box, pa.box);
            EXPECT_EQ(pb.color, pa.color);
        }
        EXPECT_TRUE(samePixels(b->getPaintPicture(), a->getPaintPicture()));
    }
}

// A name holding the record's own tags neither ends its field nor splits
// its layer, and the layer under it keeps its own fields.
TEST_F(LayersRecord, NamesHoldingTheRecordsTagsComeBackWhole)
{
    // Each name holds one of the record's tags, or characters that look like markup, and sits over
    // a layer with opacity 30. If a name ended its field or split its layer, layer 1's opacity,
    // visibility or mode, or layer 2's name and opacity, would come out wrong.
    for (const QString name :
         {"<##LAYERNAME##>", "tail<##LAY##>more", "<#LAYEROPACITY#>7", "<#LAYERVISIBLE#>FALSE",
          "<#OBJECTS:5#>", "<#PIC#>x<##PIC##>", "<##LAYERS##>", "a<b & \"c\" > 'd'"}) {
        clsCollLayers layers;
        named(layers, "Under")->setOpacity(30);
        named(layers, name);
        clsCollLayers read;
        readBack(layers, read);
        ASSERT_EQ(read.getNumberOfLayers(), 2) << name.toStdString();
        EXPECT_EQ(read.getLayerItem(1)->getLayerName(), name);
        EXPECT_EQ(read.getLayerItem(1)->getOpacity(), 100) << name.toStdString();
        EXPECT_TRUE(read.getLayerItem(1)->isVisible()) << name.toStdString();
        EXPECT_EQ(read.getLayerItem(1)->getDrawMode(), LayerDrawMode::Object) << name.toStdString();
        EXPECT_EQ(read.getLayerItem(2)->getLayerName(), QStringLiteral("Under")) << name.toStdString();
        EXPECT_EQ(read.getLayerItem(2)->getOpacity(), 30) << name.toStdString();
    }
}

TEST_F(LayersRecord, NamesOutsideTheCodePageComeBack)
{
    for (const QString &name :
         {QString::fromUtf8("Жук漢€é"), QString::fromUtf8("😀 <# ") + QChar(0x81) + "u41;"}) {
        clsCollLayers layers;
        named(layers, name);
        clsCollLayers read;
        readBack(layers, read);
        ASSERT_EQ(read.getNumberOfLayers(), 1);
        EXPECT_EQ(read.getLayerItem(1)->getLayerName(), name);
    }
}

TEST_F(LayersRecord, ReadingAddsOnTopOfWhatIsThere)
{
    clsCollLayers written;
    named(written, "B");
    named(written, "A");
    clsCollLayers layers;
    named(layers, "Old");
    // Read layers go above the stack's own. The written top layer A becomes layer 1, B becomes
    // layer 2, the old layer drops to 3, and A is current.
    readBack(written, layers);
    ASSERT_EQ(layers.getNumberOfLayers(), 3);
    EXPECT_EQ(layers.getLayerItem(1)->getLayerName(), QStringLiteral("A"));
    EXPECT_EQ(layers.getLayerItem(2)->getLayerName(), QStringLiteral("B"));
    EXPECT_EQ(layers.getLayerItem(3)->getLayerName(), QStringLiteral("Old"));
    EXPECT_EQ(layers.getCurrentLayer()->getLayerName(), QStringLiteral("A"));
}

// A paint layer that was hidden since it was read has its painting but no
// rendered picture; saving it keeps the painting.
TEST_F(LayersRecord, AHiddenUnrenderedPaintLayerKeepsItsPainting)
{
    const QImage painting =
        layertest::painting(docWidth(), docHeight(), QRect(3, 4, 90, 60), vlm::rgb(10, 20, 30));
    clsCollLayers layers;
    auto hidden = named(layers, "Hidden", LayerDrawMode::Paint);
    hidden->setPaintPicture(painting);
    // The layer is hidden before it is ever rendered, so it has a painting but a null layer
    // picture, as checked next.
    hidden->setVisible(false);
    ASSERT_TRUE(hidden->getLayerPicture().isNull());

    clsCollLayers read;
    readBack(layers, read);
    ASSERT_EQ(read.getNumberOfLayers(), 1);
    const auto layer = read.getLayerItem(1);
    EXPECT_EQ(layer->getDrawMode(), LayerDrawMode::Paint);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(samePixels(layer->getPaintPicture(), painting));
}

// A paint layer saved while a lifted area floats on it comes back as a
// paint layer showing the painting with the area merged into it, whether
// or not it was rendered since the area was lifted.
TEST_F(LayersRecord, AFloatingAreaIsSavedMergedIntoThePainting)
{
    const QImage painting = layertest::painting(docWidth(), docHeight(), QRect(0, 0, docWidth(), docHeight()),
                                                vlm::rgb(10, 120, 30));
    QImage shown;
    // Runs once with a render and once without. shown is set only in the rendered pass and kept
    // for the second, so both passes compare against the same merged picture.
    for (bool rendered : {true, false}) {
        clsCollLayers layers;
        auto paint = named(layers, "Paint", LayerDrawMode::Paint);
        paint->setPaintPicture(painting);
        auto lifted = box(50, 40, 30, 20, vlm::rgb(220, 10, 10));
        // A red box added as an object on the paint layer stands for the lifted area floating on
        // the painting.
        paint->addObjectToLayer(1, lifted);
        if (rendered) {
            paint->recreatePicture(page);
            shown = paint->getLayerPicture();
            // (52, 41) lies inside the box placed at 50, 40, so the render shows it red over the
            // green painting.
            ASSERT_EQ(colorAt(shown, 52, 41), vlm::rgb(220, 10, 10));
        }
        clsCollLayers read;
        readBack(layers, read);
        ASSERT_EQ(read.getNumberOfLayers(), 1);
        const auto back = read.getLayerItem(1);
        EXPECT_EQ(back->getDrawMode(), LayerDrawMode::Paint) << rendered;
        // The lifted area does not come back as an object; its pixels are expected in the painting
        // instead.
        EXPECT_EQ(back->getObjects()->getNumberOfObjects(), 0) << rendered;
        EXPECT_TRUE(samePixels(back->getPaintPicture(), shown)) << rendered;
    }
}

// Texts as files may hold them.
TEST_F(LayersRecord, ReadingHandWrittenLayers)
{
    // The picture record of a real 8 x 6 painting is cut from the written text, from "<#PIC#>" to
    // the end of its 9-character end tag, for use inside hand-written layers.
    const QByteArray paintRecord = [this] {
        clsCollLayers layers;
        named(layers, "P", LayerDrawMode::Paint)
            ->setPaintPicture(layertest::painting(8, 6, QRect(0, 0, 8, 6), vlm::rgb(1, 2, 3)));
        const QByteArray text = layers.writeObject();
        const qsizetype begin = text.indexOf("<#PIC#>");
        return text.mid(begin, text.indexOf("<##PIC##>") + 9 - begin);
    }();
    // Builds one layer's text with the three fields in the order the writer uses, followed by
    // whatever a case passes as rest. rest may leave out the blank lines and the picture record.
    auto layerText = [](const QByteArray &name, const QByteArray &opacity, const QByteArray &visible,
                        const QByteArray &rest) {
        return "<#LAY#>\r\n<#LAYERNAME#>" + name + "<##LAYERNAME##>\r\n<#LAYEROPACITY#>" + opacity
               + "<##LAYEROPACITY##>\r\n<#LAYERVISIBLE#>" + visible + "<##LAYERVISIBLE##>\r\n" + rest;
    };
    // Opacity 200 is kept, but 300 and a non-number both give 100. Only exactly "FALSE" hides a
    // layer. The layer end tag and picture tags match in any case, and a NULL picture gives an
    // object layer with no painting.
    const struct {
        const char *what;
        QByteArray text;
        QString name;
        int opacity;
        bool visible;
        int32_t mode;
    } cases[] = {
        {"plain", layerText("Sky", "40", "TRUE", "\r\n\r\n<#PIC#><##PIC##>\r\n<##LAY##>"), "Sky", 40, true,
         LayerDrawMode::Object},
        {"name with <", layerText("a<b", "100", "TRUE", "\r\n<##LAY##>"), "a<b", 100, true,
         LayerDrawMode::Object},
        {"opacity from a file", layerText("L", "200", "TRUE", "<##LAY##>"), "L", 200, true,
         LayerDrawMode::Object},
        {"opacity out of range", layerText("L", "300", "TRUE", "<##LAY##>"), "L", 100, true,
         LayerDrawMode::Object},
        {"opacity not a number", layerText("L", "x5", "TRUE", "<##LAY##>"), "L", 100, true,
         LayerDrawMode::Object},
        {"hidden", layerText("L", "100", "FALSE", "<##LAY##>"), "L", 100, false, LayerDrawMode::Object},
        {"only FALSE hides", layerText("L", "100", "False", "<##LAY##>"), "L", 100, true,
         LayerDrawMode::Object},
        {"end tag in any case", layerText("L", "100", "TRUE", "<##lay##>"), "L", 100, true,
         LayerDrawMode::Object},
        {"a painting", layerText("P", "100", "TRUE", "\r\n" + paintRecord + "<##LAY##>"), "P", 100, true,
         LayerDrawMode::Paint},
        {"picture tags in any case",
         layerText("P", "100", "TRUE",
                   "\r\n" + QByteArray(paintRecord).replace("<#PIC#>", "<#pic#>") + "<##LAY##>"),
         "P", 100, true, LayerDrawMode::Paint},
        {"NULL picture", layerText("P", "100", "TRUE", "<#PIC#>NULL<##PIC##><##LAY##>"), "P", 100, true,
         LayerDrawMode::Object},
    };
    // The paint layers are also counted without reading them, as the
    // picture budget of the reader is set before it reads them.
    QByteArray all = "<#LAYERS#>";
    // all collects every case's layer into one text, and painted counts the cases expected to be
    // paint layers, for the check after the loop.
    int painted = 0;
    for (const auto &c : cases) {
        all += c.text + "\r\n";
        painted += c.mode == LayerDrawMode::Paint;
        clsCollLayers layers;
        layers.readObject("<#LAYERS#>" + c.text + "\r\n<##LAYERS##>");
        // countPaintLayers is static and works on the text alone; it must agree with the draw mode
        // that reading found.
        EXPECT_EQ(clsCollLayers::countPaintLayers("<#LAYERS#>" + c.text + "\r\n<##LAYERS##>"),
                  c.mode == LayerDrawMode::Paint ? 1 : 0)
            << c.what;
        ASSERT_EQ(layers.getNumberOfLayers(), 1) << c.what;
        const auto layer = layers.getLayerItem(1);
        EXPECT_EQ(layer->getLayerName(), c.name) << c.what;
        EXPECT_EQ(layer->getOpacity(), c.opacity) << c.what;
        EXPECT_EQ(layer->isVisible(), c.visible) << c.what;
        EXPECT_EQ(layer->getDrawMode(), c.mode) << c.what;
        // Only paint layers carry a painting; an object layer's paint picture stays null.
        EXPECT_EQ(layer->getPaintPicture().isNull(), c.mode != LayerDrawMode::Paint) << c.what;
    }
    // The two paint layers are the plain painting and the one with lower-case picture tags.
    ASSERT_EQ(painted, 2);
    EXPECT_EQ(clsCollLayers::countPaintLayers(all + "<##LAYERS##>"), painted);
}

TEST_F(LayersRecord, LayersReadWithoutANameAreNamedOnFromTheLast)
{
    const auto layerText = [](const QByteArray &name) {
        return "<#LAY#>\r\n<#LAYERNAME#>" + name + "<##LAYERNAME##>\r\n<##LAY##>\r\n";
    };
    clsCollLayers layers;
    named(layers, "layer 2");
    // The stack already holds "layer 2", and three layers are read. The text's first layer ends up
    // lowest of the new ones and is named "Layer 3", the last is named "Layer 5", and the read
    // "Layer 4" sits between them.
    layers.readObject("<#LAYERS#>" + layerText("") + layerText("Layer 4") + layerText("") + "<##LAYERS##>");
    QStringList names;
    for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i)
        names << layers.getLayerItem(i)->getLayerName();
    // The existing lower-case "layer 2" keeps its name.
    EXPECT_EQ(names, QStringList({"Layer 5", "Layer 4", "Layer 3", "layer 2"}));
    EXPECT_EQ(layers.getCurrentLayer(), layers.getLayerItem(1));
    // The new top layer is both the current layer and the latest object layer.
    EXPECT_EQ(layers.getLatestObjectLayer(), layers.getLayerItem(1));
}

// The rest of the program needs a layer: a text without any gives an empty
// stack one new layer, and leaves a stack that has layers as it is.
TEST_F(LayersRecord, ATextWithoutLayers)
{
    for (const QByteArray &text :
         {QByteArray(), QByteArray("<#LAYERS#><##LAYERS##>"), QByteArray("garbage")}) {
        clsCollLayers empty;
        empty.readObject(text);
        // An empty stack gets one new layer named "Layer 1".
        ASSERT_EQ(empty.getNumberOfLayers(), 1);
        EXPECT_EQ(empty.getCurrentLayer()->getLayerName(), QStringLiteral("Layer 1"));
        clsCollLayers some;
        named(some, "Mine");
        some.readObject(text);
        // A stack that already has its one layer is left with just that layer.
        EXPECT_EQ(some.getNumberOfLayers(), 1);
    }
}

TEST_F(LayersRecord, WritingAndReadingStepTheProgressBar)
{
    std::vector<int32_t> steps;
    vlm::test::FakeServices progress;
    // Every fileProgress call is recorded in order.
    progress.install(vlm::services::fileProgress, [&](int32_t step) { steps.push_back(step); });
    clsCollLayers layers;
    for (const char *name : {"C", "B", "A"})
        named(layers, name);
    const QByteArray text = layers.writeObject();
    // Writing steps 20 once for each of the three layers.
    EXPECT_EQ(steps, (std::vector<int32_t>{20, 20, 20}));
    steps.clear();
    clsCollLayers read;
    read.readObject(text);
    // Reading steps 5 once before the layers, then 13 for each of the three.
    EXPECT_EQ(steps, (std::vector<int32_t>{5, 13, 13, 13}));
}

} // namespace
