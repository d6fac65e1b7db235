// What the program saves it opens the same. A table of designs, each built
// through the program's own classes as its tools and the envelope wizard
// build them: saved, read back and saved again. The second file equals the
// first byte for byte (the snapshot included: both are drawn from the same
// layer pictures), and the page drawn at 100 % after reading equals the
// page drawn before the first save, pixel for pixel. No picture of any case
// is left unshown, and reading makes no more pictures than the editor
// counts for the design (vlm::countPictures), to which it holds designs.

#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/symbologies.h"
#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "datamerge/clsAutoNumber.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "document/clsDocument.h"
#include "document/file/clsVLMFile.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsEllipse.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "editor/picturelimits.h"
#include "platform/display.h"
#include "platform/picturebox.h"
#include "platform/picturebudget.h"
#include "platform/richedit.h"
#include "shell/newdoc/envelopeobjects.h"
#include "tests/support/fakeservices.h"
#include "tests/support/programobjects.h"
#include "tests/support/tempfolder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Build = std::function<void(clsDocument &)>;

// Appends an empty layer and returns it. Builders call this before add, which places objects on
// the document's current layer.
clsLayer &newLayer(clsDocument &document)
{
    auto layer = std::make_shared<clsLayer>();
    document.getDocumentLayers().addLayer(layer);
    return *layer;
}

// The object on top of the current layer, its picture made for the page.
void add(clsDocument &document, int32_t type, const vlm::DrawingObject &data)
{
    // The object takes its type tag and shape data, then makes its picture against the page
    // settings before it joins the layer, so the layer holds an object already drawn, as one
    // placed by the editor would be.
    auto object = std::make_shared<clsObject>();
    object->setObjectData(type, &data);
    object->recreatePicture(document.getPageSettings(), false, 0, nullptr);
    clsCollObj::Object added = object;
    document.getDocumentLayers().getCurrentLayer()->addObjectToLayer(1, added);
}

// Produces the RTF that a rich-edit box with a fixed font writes for the text. Naming the font
// keeps the saved bytes and the drawn pixels independent of the machine's default font.
QByteArray richText(const QString &text, double points)
{
    vlm::RichEdit box;
    box.setDefaultFont(QStringLiteral("DejaVu Sans"), points);
    box.setText(text);
    return box.textRTF();
}

// A picture on the key colour where it is transparent: a disc and a bar on
// nothing, as pictures loaded with their transparent parts hold them.
QImage keyedPicture(int width, int height)
{
    // RGB32 has no alpha channel, so transparency exists only as the key colour filled first. For
    // keyedPicture(400, 300) the disc is drawn in (50, 37, 200, 150) and the bar in (200, 100,
    // 133, 50).
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(vlm::toQRgb(modColor::transparentKeyColor()));
    QPainter p(&picture);
    // With antialiasing off, edge pixels are never blends of the key colour and a shape colour, so
    // every pixel is either key or a shape's exact colour.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    p.drawEllipse(QRect(width / 8, height / 8, width / 2, height / 2));
    p.fillRect(QRect(width / 2, height / 3, width / 3, height / 6), QColor(230, 120, 20));
    return picture;
}

// A painting of the page's size: strokes on the key colour.
QImage painting(const clsPageSettings &page, QColor colour, int seed)
{
    // The picture is one pixel per page dot. The pen is width/40 dots, at least 1: a 1050-dot card
    // gives 26, while the one-dot page gives 0, raised to 1.
    const int width = int(page.getDocumentWidth());
    const int height = int(page.getDocumentHeight());
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(vlm::toQRgb(modColor::transparentKeyColor()));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour, std::max(1, width / 40), Qt::SolidLine, Qt::RoundCap));
    // The seed shifts both strokes, so paint layers built with different seeds differ in the file
    // and on the page.
    p.drawLine(width / 10 + seed, height / 5, width - width / 10, height - height / 4 - seed);
    p.drawEllipse(QRect(width / 3, height / 3 + seed, width / 4, height / 4));
    return picture;
}

// Adds a layer in paint mode holding a page-sized painting, with the given opacity and visibility.
// The defaults give 100 and shown.
void paintLayer(clsDocument &document, QColor colour, int seed, uint8_t opacity = 100, bool visible = true)
{
    clsLayer &layer = newLayer(document);
    layer.setDrawMode(LayerDrawMode::Paint);
    layer.setPaintPicture(painting(document.getPageSettings(), colour, seed));
    layer.setOpacity(opacity);
    layer.setVisible(visible);
}

// Builds a rectangle at the given box. Fill style 0 is the default; the shapes case passes 6 for
// its second rectangle, so that style is saved too.
clsRectangle rectangle(QRect box, vlm::Color fill, int32_t fillStyle = 0)
{
    clsRectangle shape;
    shape.reshapeObject(box.x(), box.y(), box.width(), box.height());
    shape.getShapeProperties().setFillStyle(fillStyle);
    shape.getShapeProperties().setFillColor(fill);
    return shape;
}

// Puts every shape on one new layer within the 1050 by 600 card: the line ends at (900, 500) and
// the ellipse spans x 600 to 900.
void shapes(clsDocument &document)
{
    newLayer(document);
    clsLine line;
    line.setX1(20);
    line.setY1(30);
    line.setX2(900);
    line.setY2(500);
    add(document, ObjectType::Line, line);
    add(document, ObjectType::Rectangle, rectangle({60, 60, 400, 200}, vlm::rgb(30, 110, 60)));
    add(document, ObjectType::Rectangle, rectangle({500, 100, 300, 300}, vlm::rgb(200, 30, 30), 6));
    clsEllipse ellipse;
    ellipse.reshapeObject(600, 250, 300, 200);
    ellipse.getShapeProperties().setFillStyle(0);
    ellipse.getShapeProperties().setFillColor(vlm::rgb(20, 60, 160));
    add(document, ObjectType::Ellipse, ellipse);
}

void gradients(clsDocument &document)
{
    newLayer(document);
    // Gradient types 0 and 1 sit side by side: type 0 spans x 40 to 490 and type 1 spans x 540 to
    // 990, so neither covers the other.
    for (const int32_t type : {0, 1}) {
        clsGradient gradient;
        gradient.reshapeObject(40 + 500 * type, 40, 450, 500);
        gradient.setGradientType(type);
        gradient.setStartColor(vlm::rgb(20, 60, 160));
        gradient.setEndColor(vlm::rgb(250, 200, 140));
        add(document, ObjectType::Gradient, gradient);
    }
}

// The box sets the object's place and size apart from the picture's own size, which the last two
// cases use to shrink or enlarge a picture.
void image(clsDocument &document, QImage picture, QRect box)
{
    clsImage image;
    image.setOriginalImage(picture);
    image.reshapeObject(box.x(), box.y(), box.width(), box.height());
    add(document, ObjectType::Image, image);
}

// An object that wraps a text (an auto-number, a merge field) with that
// text at the point.
template <typename Wrapping>
void addTextOf(clsDocument &document, int32_t type, Wrapping &object, const QString &text, QPoint at)
{
    // Only left and top are set; the wrapped text is 11-point RTF.
    object.getTextProperties().setTextRTF(richText(text, 11));
    object.setLeft(at.x());
    object.setTop(at.y());
    add(document, type, object);
}

void texts(clsDocument &document)
{
    newLayer(document);
    clsText text;
    // The "\r\n" puts a line break inside the saved RTF.
    text.setTextRTF(richText(QStringLiteral("Ada Lovelace\r\nAnalytical Engines"), 14));
    text.setLeft(50);
    text.setTop(40);
    add(document, ObjectType::Text, text);

    // The auto-number's fixed length (4) and minimum (7) are set so that non-default serial
    // settings go through the file.
    clsAutoNumber number;
    number.getSerialDataProperties().setFixedLength(4);
    number.getSerialDataProperties().setMin(7);
    addTextOf(document, ObjectType::AutoNumber, number, QStringLiteral("No. #AUTONUMBER#"), {50, 300});
    clsDBField field;
    field.setFieldName(QStringLiteral("Name"));
    addTextOf(document, ObjectType::DatabaseField, field, QStringLiteral("<Name>"), {500, 300});

    clsDBPicture picture;
    picture.setFieldName(QStringLiteral("Photo"));
    picture.reshapeObject(700, 40, 300, 200);
    add(document, ObjectType::DatabasePicture, picture);
}

void barcodes(clsDocument &document)
{
    newLayer(document);
    int at = 0;
    // Two columns, 290 dots per row: index at goes to x 20 + (at % 2) * 640 and y 20 + (at / 2) *
    // 290, so the fifth symbology (at = 4) is placed at (20, 600).
    for (const auto &symbology : modBarcode::symbologies) {
        clsBarcode barcode;
        barcode.setCodeType(symbology.type);
        // The sample code is converted with its explicit size, so it does not rely on a
        // terminating zero.
        barcode.setRawCode(
            QString::fromLatin1(symbology.sampleCode.data(), qsizetype(symbology.sampleCode.size())));
        barcode.reshapeObject(20 + (at % 2) * 640, 20 + (at / 2) * 290, 600, 270);
        add(document, ObjectType::Barcode, barcode);
        ++at;
    }
}

void envelopeObjects(clsDocument &document, int32_t stamp)
{
    newLayer(document);
    // The wizard's helper lays out the texts through a 10-point rich-edit box, as the wizard does.
    // Each addText is followed by the alignment for its place, then the stamp chosen by the case.
    vlm::RichEdit box;
    box.setDefaultFont(QStringLiteral("DejaVu Sans"), 10);
    vlm::EnvelopeObjects objects(document, box);
    objects.addText(QStringLiteral("Ada Lovelace\n12 Engine Row\nLondon"), 8, false);
    objects.alignObjects(vlm::EnvelopeObjects::Recipient);
    objects.addText(QStringLiteral("<Name>"), 6, true);
    objects.alignObjects(vlm::EnvelopeObjects::Sender);
    objects.addText(QStringLiteral("AIR MAIL"), 6, false);
    objects.alignObjects(vlm::EnvelopeObjects::Note);
    objects.placeStamp(stamp);
}

// A picture file with transparent parts, loaded as the clip-art gallery
// loads the file chosen (getPictureFromFile).
void clipArt(clsDocument &document, const QString &file)
{
    // ARGB32 filled with transparent gives the PNG real alpha. The bar is opaque but painted in
    // the key colour, so loading must tell it apart from the transparent parts.
    QImage drawn(120, 90, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter p(&drawn);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 120));
    p.drawEllipse(QRect(10, 10, 70, 70));
    p.fillRect(QRect(60, 30, 50, 20), QColor(0, 1, 0)); // the key colour itself, opaque
    // The painter is ended before the file is written, so every stroke is in the image that gets
    // saved.
    p.end();
    // A failed ASSERT returns from this helper only; the round trip then runs on the design built
    // so far.
    ASSERT_TRUE(drawn.save(file, "PNG"));
    const QImage picture = modPictureBox::getPictureFromFile(file);
    ASSERT_FALSE(picture.isNull());
    newLayer(document);
    image(document, picture, {100, 100, 240, 180});
}

struct Case {
    const char *name;
    DocumentType type;
    // The page size passed to setDocumentDimensions along with dpi. The page drawn at 100 % must
    // be exactly int(width) by int(height) pixels.
    double width, height; // dots
    int32_t dpi;
    Build build;
};

class RoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sets a 24-bit display depth for every case. savedDepth is read when the fixture is
        // constructed, before this line, and TearDown restores it.
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        vlm::test::registerProgramObjectsFor(fakes);
    }
    void TearDown() override { vlm::Display::setBitsPerPixel(savedDepth); }

    // Every layer drawn, as a document window holds them when it saves and
    // once it has opened a file.
    static QImage pageAt100(clsDocument &document)
    {
        // Layers are numbered from 1 to getNumberOfLayers inclusive. Each layer's picture is
        // remade before the whole page is drawn, so the pixels come from the current layer data
        // rather than from pictures left over from building or reading.
        clsCollLayers &layers = document.getDocumentLayers();
        for (int32_t i = 1; i <= layers.getNumberOfLayers(); ++i)
            layers.getLayerItem(i)->recreatePicture(document.getPageSettings());
        vlm::PictureBox page;
        EXPECT_TRUE(document.generateFullSizeDocumentPicture(page));
        return page.image();
    }
    static QByteArray fileOf(const std::shared_ptr<clsDocument> &document)
    {
        // Both saves go through this one path, so any difference between the two files comes from
        // reading.
        clsVLMFile container;
        container.setActiceDocument(document);
        return container.writeObject();
    }

    void roundTrip(const Case &c)
    {
        SCOPED_TRACE(c.name);
        auto document = std::make_shared<clsDocument>();
        clsPageSettings &page = document->getPageSettings();
        page.setDocumentType(c.type);
        page.setDocumentDimensions(0, c.width, c.height, c.dpi);
        if (c.build)
            c.build(*document);
        // A design that built no layers, such as the empty card, gets one so the document always
        // has a layer to save.
        if (document->getDocumentLayers().getNumberOfLayers() == 0)
            newLayer(*document);
        const QImage before = pageAt100(*document);
        ASSERT_EQ(before.size(), QSize(int(c.width), int(c.height)));
        const QByteArray first = fileOf(document);
        ASSERT_FALSE(first.isEmpty());

        // The reader makes no more than the editor counts for the design,
        // which is what the editor holds it to.
        const vlm::PictureCount counted = vlm::countPictures(document->getDocumentLayers(), page);
        EXPECT_LE(counted.pixels,
                  vlm::PictureBudget::forDocument(c.width, c.height, counted.paintLayers).totalPixels);
        clsVLMFile reader;
        {
            // The budget scope lives only inside these braces, so its cap covers readObject alone
            // and not the drawing of the read page below.
            const vlm::PictureBudgetScope editorCount({vlm::MostPicturePixels, counted.pixels});
            ASSERT_EQ(reader.readObject(first), clsVLMFile::ReadSucceeded);
            EXPECT_FALSE(editorCount.exceeded()) << "the reader made more than the editor counts";
        }
        EXPECT_EQ(reader.getUnshownPictures(), 0);
        EXPECT_TRUE(reader.getDamage().isEmpty()) << reader.getDamage().join("; ").toStdString();
        const std::shared_ptr<clsDocument> read = reader.getDocumentData();
        EXPECT_TRUE(pageAt100(*read) == before) << "the page drawn after reading differs";
        const QByteArray second = fileOf(read);
        // Sizes are compared first for a readable message. std::mismatch then gives the first
        // differing offset, which with unequal lengths is at most the end of the shorter file.
        EXPECT_EQ(second.size(), first.size());
        EXPECT_TRUE(second == first)
            << "the second file differs from the first at byte "
            << std::mismatch(first.begin(), first.end(), second.begin(), second.end()).first - first.begin();
    }

    vlm::test::FakeServices fakes;
    vlm::test::TempProgramFolder folder;
    // Members are initialised in order, so the depth is read before SetUp changes it.
    const int savedDepth = vlm::Display::bitsPerPixel();
};

TEST_F(RoundTrip, EveryDesignComesBackAsItWasSaved)
{
    // The clip-art file lives in the fixture's temporary program folder, and the lambda below
    // captures its path by value.
    const QString clip = folder.file("clip.png");
    const Case cases[] = {
        {"an empty business card", DocumentType::BusinessCard, 1050, 600, 300, {}},
        {"lines, rectangles and an ellipse on a card", DocumentType::BusinessCard, 1050, 600, 300, shapes},
        {"both gradients on a card", DocumentType::BusinessCard, 1050, 600, 300, gradients},
        {"a keyed image on a card", DocumentType::BusinessCard, 1050, 600, 300,
         [](clsDocument &d) {
             newLayer(d);
             image(d, keyedPicture(400, 300), {100, 50, 800, 500});
         }},
        {"rich text, an auto-number, a database field and picture on a label", DocumentType::Label, 1200, 600,
         300, texts},
        {"a barcode of each symbology on a barcode label", DocumentType::BarcodeLabel, 1300, 1200, 300,
         barcodes},
        {"clip art on a card", DocumentType::BusinessCard, 1050, 600, 300,
         [clip](clsDocument &d) { clipArt(d, clip); }},
        {"the wizard's objects with a blank stamp", DocumentType::Envelope, 2850, 1236, 300,
         [](clsDocument &d) { envelopeObjects(d, 1); }},
        {"the wizard's objects with an affix-your-stamp frame", DocumentType::Envelope, 2850, 1236, 300,
         [](clsDocument &d) { envelopeObjects(d, 2); }},
        {"the wizard's objects with prepaid postage", DocumentType::Envelope, 2850, 1236, 300,
         [](clsDocument &d) { envelopeObjects(d, 3); }},
        {"the wizard's objects with no postage required", DocumentType::Envelope, 2850, 1236, 300,
         [](clsDocument &d) { envelopeObjects(d, 4); }},
        {"paint layers, one hidden, at opacities over shapes", DocumentType::BusinessCard, 1050, 600, 300,
         [](clsDocument &d) {
             // Shapes under three paint layers at opacities 40, 100 (hidden) and 75, plus an empty
             // layer at opacity 0, so opacity and visibility of both layer kinds are saved.
             shapes(d);
             paintLayer(d, QColor(220, 40, 40), 0, 40);
             paintLayer(d, QColor(20, 160, 60), 30, 100, false);
             paintLayer(d, QColor(240, 180, 0), 60, 75);
             newLayer(d).setOpacity(0);
         }},
        {"the smallest page: one dot at 72 dpi", DocumentType::BusinessCard, 1, 1, 72,
         [](clsDocument &d) { paintLayer(d, QColor(10, 10, 10), 0); }},
        {"a 600-dpi Letter card with two painted paint layers", DocumentType::BusinessCard, 5100, 6600, 600,
         [](clsDocument &d) {
             paintLayer(d, QColor(200, 30, 30), 0);
             paintLayer(d, QColor(20, 60, 160), 400);
         }},
        {"forty paint layers on a card, every fifth hidden", DocumentType::BusinessCard, 1050, 600, 300,
         [](clsDocument &d) {
             // With i from 0 to 39: red goes up to 234, the seed up to 390 and opacity from 100
             // down to 22. Layers with i % 5 == 0 (0, 5, …, 35) are hidden, eight in all.
             for (int i = 0; i < 40; ++i)
                 paintLayer(d, QColor(6 * i, 60, 160), 10 * i, uint8_t(100 - 2 * i), i % 5 != 0);
         }},
        {"the largest page the dialogs take", DocumentType::Label, 16384, 16384, 999,
         [](clsDocument &d) {
             newLayer(d);
             // The 384-dot square ends exactly at the page's far corner, 16000 + 384 = 16384.
             add(d, ObjectType::Rectangle, rectangle({16000, 16000, 384, 384}, vlm::rgb(30, 110, 60)));
         }},
        {"the largest picture a card takes when it is placed", DocumentType::BusinessCard, 1050, 600, 300,
         [](clsDocument &d) {
             newLayer(d);
             // An 8192 by 8192 picture held in a box the size of the card.
             image(d, keyedPicture(8192, 8192), {0, 0, 1050, 600});
         }},
        {"an image enlarged to the largest picture a card keeps", DocumentType::BusinessCard, 1050, 600, 300,
         [](clsDocument &d) {
             newLayer(d);
             // A 400 by 300 picture enlarged into an 8192-dot square that starts off the page at
             // (-3000, -2000).
             image(d, keyedPicture(400, 300), {-3000, -2000, 8192, 8192});
         }},
    };
    // All cases share one fixture, so SetUp's depth and tables apply to each, and each case builds
    // its own document.
    for (const Case &c : cases)
        roundTrip(c);
}

} // namespace
