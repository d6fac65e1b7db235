// Copies of the model classes, which undo, the clipboard, printing and every
// dialog make with assignObject: each object has every field its record
// stores set to something other than its default, is copied onto a fresh
// object, and both are written; the records agree, and so does what the
// class holds beside its record (pictures, flags, names). A class that holds
// objects or lists copies them deeply: changing the copy leaves the source.
// What a class keeps of its own on purpose is checked as kept.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "datamerge/clsAutoNumber.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "datamerge/clsSerializedData.h"
#include "document/clsEnvelope.h"
#include "document/clsPageSettings.h"
#include "document/file/clsVLMHeader.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/geometry/clsPoint.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsCollObj.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsEllipse.h"
#include "document/objects/clsGradient.h"
#include "document/objects/clsImage.h"
#include "document/objects/clsLine.h"
#include "document/objects/clsLineProperties.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/clsShapeProperties.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "printsetup/clsPrintContext.h"
#include "tests/support/fakeservices.h"
#include "tests/support/programobjects.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QByteArray Rtf = QByteArrayLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Vellumo}");

clsLineProperties pen()
{
    clsLineProperties p;
    p.setLineWidth(4);
    p.setLineStyle(2);
    p.setLineColor(0x123456);
    return p;
}

clsShapeProperties shapeProperties()
{
    clsShapeProperties s;
    // Shape properties nest the pen, so copying them also carries the nested line properties
    // along.
    s.setLineProperties(pen());
    s.setFillStyle(6);
    s.setFillColor(0x00AA55);
    return s;
}

// The barcode test puts these settings on its source and still expects Zeros on the copy, so
// Spaces here is what gives that check its meaning.
clsSerializedData numberSettings()
{
    clsSerializedData n;
    n.setFixedLength(6);
    n.setIncrement(5);
    n.setMin(40);
    n.setPerCopy(false);
    n.setPrefix(QStringLiteral("No. "));
    n.setSuffix(QStringLiteral(" A"));
    n.setPrependOption(PrependOption::Spaces);
    return n;
}

// One-colour 16 x 8 picture; the distinct colours show which picture ended up on which object.
QImage colourPicture(QRgb colour)
{
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

class ModelCopies : public ::testing::Test {
protected:
    // Runs before every test body, so the helpers below can render against the registered fakes,
    // the colour tables, the barcode tables and the page.
    void SetUp() override
    {
        vlm::test::registerProgramObjectsFor(fakes_);
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        // The page every render in this file uses; its size decides where the barcode test's moved
        // symbol is cut.
        page.setDocumentDimensions(0, 900, 600, 300);
    }

    // A text with every stored field set, rendered.
    std::shared_ptr<clsText> text()
    {
        auto t = std::make_shared<clsText>();
        t->setTextRTF(Rtf);
        t->setTextStr(QStringLiteral("Vellumo"));
        t->setAngle(90);
        t->setEditable(false);
        // Rendering leaves a cached picture on the source, which the copy has to share.
        t->recreatePicture(page, false, 0, nullptr);
        // Moved after the render, so the recorded position differs from the starting one as well.
        t->moveObject(30, 40);
        return t;
    }

    std::shared_ptr<clsImage> image()
    {
        auto i = std::make_shared<clsImage>();
        i->setOriginalImage(colourPicture(qRgb(200, 10, 10)));
        i->setMaintainAspect(true);
        i->setSourceEditable(false);
        // Reshaped before the render, so the picture is drawn for the final box.
        i->reshapeObject(15, 25, 120, 60);
        i->recreatePicture(page, false, 0, nullptr);
        return i;
    }

    std::shared_ptr<clsRectangle> rectangle()
    {
        auto r = std::make_shared<clsRectangle>();
        const clsShapeProperties properties = shapeProperties();
        r->setShapeProperties(&properties);
        r->reshapeObject(10, 20, 300, 90);
        return r;
    }

    // An envelope of a rectangle, named and flagged.
    std::shared_ptr<clsObject> envelope()
    {
        // The name and the highlight flag belong to the clsObject that wraps the rectangle, not to
        // the rectangle itself.
        auto e = std::make_shared<clsObject>();
        e->setObjectData(ObjectType::Rectangle, rectangle().get());
        e->setObjectName(QStringLiteral("rectangle 7"));
        e->setHightlighted(true);
        return e;
    }

    std::shared_ptr<clsLayer> objectLayer(const QString &name)
    {
        // Two wrapped objects at positions 1 and 2, a rendered layer picture, and a paint picture
        // and unshown painting set after the render, so the values the tests compare are the ones
        // given here.
        auto layer = std::make_shared<clsLayer>();
        layer->setLayerName(name);
        layer->setOpacity(40);
        layer->setVisible(false);
        auto first = envelope();
        auto second = std::make_shared<clsObject>();
        second->setObjectData(ObjectType::Text, text().get());
        layer->addObjectToLayer(1, first);
        layer->addObjectToLayer(2, second);
        layer->recreatePicture(page);
        layer->setPaintPicture(colourPicture(qRgb(1, 2, 3)));
        // The size 1234 and the bytes are only markers that the layer test compares after the
        // copy.
        layer->setUnshownPainting({1234, QByteArrayLiteral("kept as read")});
        return layer;
    }

    clsPageSettings page;

private:
    // Kept for the fixture's lifetime, since SetUp registers the program objects against it.
    vlm::test::FakeServices fakes_;
};

// Each drawing object: the copy's record is the source's, and so is its
// cached picture (the same pixels, shared); the source's record differs from
// a new object's, so every field set is one the copy had to take.
TEST_F(ModelCopies, EveryDrawingObjectCopiesItsRecordAndPicture)
{
    const auto line = [] {
        auto l = std::make_shared<clsLine>();
        l->setX1(11);
        l->setY1(22);
        l->setX2(333);
        l->setY2(44);
        const clsLineProperties linePen = pen();
        l->setLineProperties(&linePen);
        return l;
    };
    const auto ellipse = [] {
        auto e = std::make_shared<clsEllipse>();
        const clsShapeProperties properties = shapeProperties();
        e->setShapeProperties(&properties);
        e->reshapeObject(5, 6, 70, 80);
        return e;
    };
    // Captures this for the page; of the drawing objects in this test, only the gradient, image
    // and text are rendered before the copy.
    const auto gradient = [this] {
        auto g = std::make_shared<clsGradient>();
        g->setGradientType(1);
        g->setStartColor(0x0000FF);
        g->setEndColor(0x00FF00);
        g->reshapeObject(12, 14, 200, 100);
        g->recreatePicture(page, false, 0, nullptr);
        return g;
    };
    const auto autoNumber = [this] {
        auto a = std::make_shared<clsAutoNumber>();
        a->setSerialDataProperties(numberSettings());
        // The auto-number and the database field take their text properties from a rendered, moved
        // text, so they carry its picture as well.
        a->setTextProperties(*text());
        return a;
    };
    const auto field = [this] {
        auto f = std::make_shared<clsDBField>();
        f->setFieldName(QStringLiteral("Surname"));
        f->setTextProperties(*text());
        return f;
    };
    const auto picture = [this] {
        auto p = std::make_shared<clsDBPicture>();
        p->setFieldName(QStringLiteral("Portrait"));
        p->setImageProperties(*image());
        return p;
    };
    // Each case pairs a builder for the filled source with one for a default object; both are used
    // through the common base, so assignObject is called through it as undo and the clipboard
    // would call it.
    const struct {
        const char *name;
        std::function<std::shared_ptr<vlm::DrawingObject>()> filled;
        std::function<std::shared_ptr<vlm::DrawingObject>()> fresh;
    } cases[] = {
        {"line", line, [] { return std::make_shared<clsLine>(); }},
        {"rectangle", [this] { return rectangle(); }, [] { return std::make_shared<clsRectangle>(); }},
        {"ellipse", ellipse, [] { return std::make_shared<clsEllipse>(); }},
        {"gradient", gradient, [] { return std::make_shared<clsGradient>(); }},
        {"image", [this] { return image(); }, [] { return std::make_shared<clsImage>(); }},
        {"text", [this] { return text(); }, [] { return std::make_shared<clsText>(); }},
        {"auto-number", autoNumber, [] { return std::make_shared<clsAutoNumber>(); }},
        {"database field", field, [] { return std::make_shared<clsDBField>(); }},
        {"database picture", picture, [] { return std::make_shared<clsDBPicture>(); }},
    };
    for (const auto &c : cases) {
        const std::shared_ptr<vlm::DrawingObject> source = c.filled();
        const std::shared_ptr<vlm::DrawingObject> copy = c.fresh();
        // Stops the test when a filled object writes the same record as a fresh one, which would
        // make the equality below prove nothing.
        ASSERT_NE(source->writeObject(), copy->writeObject()) << c.name;
        copy->assignObject(*source);
        EXPECT_EQ(copy->writeObject(), source->writeObject()) << c.name;
        EXPECT_EQ(copy->getBoundingBox(), source->getBoundingBox()) << c.name;
        EXPECT_EQ(copy->isResizable(), source->isResizable()) << c.name;
        // constBits compares buffer addresses, so it passes only when both QImages share one pixel
        // buffer; a line, rectangle or ellipse is never rendered here, so both of their pictures
        // may be null and the check then holds trivially.
        EXPECT_EQ(copy->getObjectPicture().constBits(), source->getObjectPicture().constBits()) << c.name;
        // The copy is its own object: moving it leaves the source.
        const QByteArray before = source->writeObject();
        // Moves only the copy by 3 and 4; the source's record must stay as captured.
        copy->moveObject(3, 4);
        EXPECT_EQ(source->writeObject(), before) << c.name;
    }
}

// What the records leave out comes along too.
TEST_F(ModelCopies, TheFlagsBesideTheRecordComeAlong)
{
    const auto t = text();
    clsText textCopy;
    textCopy.assignObject(*t);
    EXPECT_EQ(textCopy.getTextStr(), t->getTextStr());
    // text() set the flag false, so false here comes from the source.
    EXPECT_FALSE(textCopy.IsEditable());

    const auto i = image();
    clsImage imageCopy;
    imageCopy.assignObject(*i);
    EXPECT_FALSE(imageCopy.isSourceEditable());
    // The original image is shared, not redrawn: both objects point at the same buffer.
    EXPECT_EQ(imageCopy.getOriginalImage().constBits(), i->getOriginalImage().constBits());
}

// A text or gradient without a picture leaves the copy's own; an image
// takes a null one too.
TEST_F(ModelCopies, ANullPictureLeavesTheTextsAndGradientsOwn)
{
    const auto rendered = text();
    clsText unrendered;
    // The unrendered text is the source and the rendered one the target; the target keeps its own
    // picture.
    rendered->assignObject(unrendered);
    EXPECT_FALSE(rendered->getObjectPicture().isNull());

    clsGradient gradient;
    gradient.reshapeObject(0, 0, 50, 50);
    gradient.recreatePicture(page, false, 0, nullptr);
    ASSERT_FALSE(gradient.getObjectPicture().isNull());
    // Assigning from a default temporary gradient, which has no picture.
    gradient.assignObject(clsGradient());
    EXPECT_FALSE(gradient.getObjectPicture().isNull());

    const auto i = image();
    // Unlike text and gradient, the image takes the null picture from its default source.
    i->assignObject(clsImage());
    EXPECT_TRUE(i->getObjectPicture().isNull());
}

// The barcode copies all it stores and its last render's picture and notes,
// but its font type and input code stay its own.
TEST_F(ModelCopies, ABarcodeCopiesAllButItsFontTypeAndInputCode)
{
    clsBarcode source;
    source.setCodeType(BarcodeType::Ean13);
    source.setRawCode(QStringLiteral("4006381333931"));
    source.setBackColor(0x00CCEE);
    source.setFontName(QStringLiteral("Courier New"));
    source.setFontSize(14);
    source.setFontType(QStringLiteral("Bold"));
    source.setTextDisplayed(false);
    source.setShowCheckdigit(false);
    source.setAllowableCode(5);
    source.setDatabaseAssociated(true);
    source.setFieldName(QStringLiteral("Code"));
    source.setSerialized(true);
    source.setSerialDataProperties(numberSettings());
    source.reshapeObject(40, 50, 700, 200);
    source.setInputCode(QStringLiteral("typed"));
    // The first render is inside the page; the second one follows the move.
    source.recreatePicture(page, false, 0, nullptr);
    source.moveObject(500, 0); // past the card's right edge at the next render
    source.recreatePicture(page, false, 0, nullptr);
    // The second render must have produced a cut notice, so that the copy's notice is compared
    // with real content.
    ASSERT_FALSE(source.getCutNotice().isEmpty());

    clsBarcode copy;
    // The copy is given its own font type and input code before the assignment, to show that both
    // survive it.
    copy.setFontType(QStringLiteral("Italic"));
    copy.setInputCode(QStringLiteral("own"));
    ASSERT_NE(copy.writeObject(), source.writeObject());
    copy.assignObject(source);
    EXPECT_EQ(copy.getFontType(), QStringLiteral("Italic"));
    EXPECT_EQ(copy.getInputCode(), QStringLiteral("own"));
    // Font type is part of the record, so the copy takes the source's before the records are
    // compared.
    copy.setFontType(source.getFontType());
    EXPECT_EQ(copy.writeObject(), source.writeObject());
    EXPECT_EQ(copy.getNumericCode(), source.getNumericCode());
    EXPECT_EQ(copy.getObjectPicture().constBits(), source.getObjectPicture().constBits());
    EXPECT_EQ(copy.getCutNotice(), source.getCutNotice());
    EXPECT_EQ(copy.getModuleWidth(), source.getModuleWidth());
    // The source was given Spaces through numberSettings, yet the copy holds Zeros.
    EXPECT_EQ(copy.getSerialDataProperties().getPrependOption(), PrependOption::Zeros);
}

// The parts the objects are made of, and the settings around them.
TEST_F(ModelCopies, EveryPartAndSettingCopiesItsRecord)
{
    // Takes both objects by value, records the default object's record before assigning, and
    // returns that record and the copy's record after the assignment.
    const auto copied = [](auto source, auto copy) {
        const QByteArray fresh = copy.writeObject();
        copy.assignObject(source);
        return std::make_pair(fresh, copy.writeObject());
    };
    const auto header = [] {
        clsVLMHeader h;
        // The header is filled by reading tagged fields, because it has no setters for these
        // values here.
        h.readObject(
            "<HEAD>\r\n<PRODUCT>Other</PRODUCT>\r\n<VERSION>9.9</VERSION>\r\n<EDITION>Trial</EDITION>\r\n"
            "<BPP>7</BPP>\r\n<OS>Elsewhere</OS>\r\n</HEAD>\r\n");
        return h;
    };
    const auto context = [] {
        clsPrintContext c;
        c.setVolumeOption(VolumeOption::SpecifyCards);
        c.setTotalRecords(50);
        c.setStartRecord(3);
        c.setEndRecord(40);
        c.setPrintSequence(PrintSequence::Interleaved);
        c.setReplicas(7);
        c.setSheets(2);
        c.setTotalCellsOnThePage(6);
        return c;
    };
    const auto pageSettings = [] {
        clsPageSettings p;
        p.setDocumentDimensions(0, 1050, 600, 300);
        p.setLeftMargin(0.3);
        p.setRightMargin(0.4);
        p.setTopMargin(0.6);
        p.setBottomMargin(0.7);
        p.setNumOfRows(5);
        p.setNumOfCols(2);
        p.setColSeparation(0.25);
        p.setRowSeparation(0.125);
        p.setLabelCategory(QStringLiteral("Avery"));
        p.setLabelProduct(QStringLiteral("5371"));
        p.setPrintOrientation(2);
        p.setCropMarks(CropMarks::Cross);
        p.setRulerVisibility(false);
        p.setDisplayScaleMode(2);
        return p;
    };
    // The source record comes from a separate call to the same builder, so equality also depends
    // on each builder giving the same record every time.
    const struct {
        const char *name;
        QByteArray source;
        std::pair<QByteArray, QByteArray> freshAndCopy;
    } cases[] = {
        {"page settings", pageSettings().writeObject(), copied(pageSettings(), clsPageSettings())},
        {"pen", pen().writeObject(), copied(pen(), clsLineProperties())},
        {"shape properties", shapeProperties().writeObject(),
         copied(shapeProperties(), clsShapeProperties())},
        {"number settings", numberSettings().writeObject(), copied(numberSettings(), clsSerializedData())},
        {"file header", header().writeObject(), copied(header(), clsVLMHeader())},
        {"print context", context().writeObject(), copied(context(), clsPrintContext())},
    };
    for (const auto &c : cases) {
        // The default object differs from the source, so the equality on the next line shows a
        // real copy.
        EXPECT_NE(c.freshAndCopy.first, c.source) << c.name;
        EXPECT_EQ(c.freshAndCopy.second, c.source) << c.name;
    }

    const clsBoundingBox box(3, 4, 50, 60);
    clsBoundingBox boxCopy;
    boxCopy.assignObject(box);
    EXPECT_EQ(boxCopy, box);
    const clsPoint point(-7, 9);
    clsPoint pointCopy;
    // The point copies from a pointer; nullptr resets it to a default point rather than leaving
    // its old value.
    pointCopy.assignObject(&point);
    EXPECT_EQ(pointCopy, point);
    pointCopy.assignObject(nullptr);
    EXPECT_EQ(pointCopy, clsPoint());
}

// The envelope's payload keeps its address lists by reference.
TEST_F(ModelCopies, AnEnvelopeCopiesEverythingAndSharesItsAddressLists)
{
    clsEnvelope source;
    source.setNote(QStringLiteral("By hand"));
    source.setReceiverAddress(std::make_shared<QStringList>(QStringList{QStringLiteral("To")}));
    source.setSenderAddress(std::make_shared<QStringList>(QStringList{QStringLiteral("From")}));
    source.setStampType(StampType::PrepaidPostage);
    source.setBarcodeUsed(true);
    source.setDatabaseUsed(true);
    clsEnvelope copy;
    copy.assignObject(source);
    EXPECT_EQ(copy.getNote(), source.getNote());
    // These compare the shared pointers themselves, so equality means the copy refers to the very
    // same address lists.
    EXPECT_EQ(copy.getReceiverAddress(), source.getReceiverAddress());
    EXPECT_EQ(copy.getSenderAddress(), source.getSenderAddress());
    EXPECT_EQ(copy.getStampType(), StampType::PrepaidPostage);
    EXPECT_TRUE(copy.getIsBarcodeUsed());
    EXPECT_TRUE(copy.getIsDatabaseUsed());
    // Assigning a plain clsLabel leaves the note that the earlier copy gave the envelope.
    copy.assignObject(clsLabel());
    EXPECT_EQ(copy.getNote(), source.getNote());
}

// The envelope of an object, a list of them, a layer and a stack of layers
// copy what they hold deeply: changing the copy's objects leaves the
// source's record.
TEST_F(ModelCopies, EnvelopesListsAndLayersCopyTheirObjectsDeeply)
{
    const auto source = envelope();
    // Selection is set on the source only, so the copy's selected flag must come from the
    // assignment.
    source->setSelected(true);
    clsObject copy;
    copy.assignObject(*source);
    EXPECT_EQ(copy.writeObject(), source->writeObject());
    EXPECT_EQ(copy.getObjectName(), source->getObjectName());
    EXPECT_TRUE(copy.isSelected());
    EXPECT_TRUE(copy.isHightlighted());
    // Different payload pointers: the wrapped rectangle was duplicated, not shared.
    EXPECT_NE(copy.getObjectData(), source->getObjectData());
    const QByteArray objectRecord = source->writeObject();
    copy.moveObject(5, 5);
    EXPECT_EQ(source->writeObject(), objectRecord);

    clsCollObj list;
    auto first = envelope();
    auto second = envelope();
    second->setObjectName(QStringLiteral("rectangle 8"));
    list.addObject(first);
    list.addObject(second);
    // Object positions count from 1, as getObjectItem(1) below shows; 2 makes the second object
    // active.
    list.setActiveObjectIndex(2);
    clsCollObj listCopy;
    listCopy.assignObject(list);
    EXPECT_EQ(listCopy.writeObject(), list.writeObject());
    EXPECT_EQ(listCopy.getActiveObjectIndex(), 2);
    const QByteArray listRecord = list.writeObject();
    // Moves the copy's first object; the source list's record must not change.
    listCopy.getObjectItem(1)->moveObject(9, 9);
    EXPECT_EQ(list.writeObject(), listRecord);

    const auto layer = objectLayer(QStringLiteral("Front"));
    // A non-null layer picture makes the buffer-address comparison below meaningful.
    ASSERT_FALSE(layer->getLayerPicture().isNull());
    clsLayer layerCopy;
    layerCopy.assignObject(*layer);
    EXPECT_EQ(layerCopy.getLayerName(), layer->getLayerName());
    EXPECT_EQ(layerCopy.getOpacity(), 40);
    EXPECT_FALSE(layerCopy.isVisible());
    EXPECT_EQ(layerCopy.getDrawMode(), layer->getDrawMode());
    EXPECT_EQ(layerCopy.getLayerPicture().constBits(), layer->getLayerPicture().constBits());
    EXPECT_EQ(layerCopy.getLayerPictureOrigin(), layer->getLayerPictureOrigin());
    EXPECT_EQ(layerCopy.getPaintPicture().constBits(), layer->getPaintPicture().constBits());
    EXPECT_EQ(layerCopy.getUnshownPainting().uncompressedSize, 1234);
    EXPECT_EQ(layerCopy.getUnshownPainting().data, layer->getUnshownPainting().data);
    EXPECT_EQ(layerCopy.getObjects()->writeObject(), layer->getObjects()->writeObject());
    // Different list pointers, although the records are the same.
    EXPECT_NE(layerCopy.getObjects(), layer->getObjects());
    const QByteArray layerObjects = layer->getObjects()->writeObject();
    layerCopy.getObjects()->getObjectItem(1)->moveObject(1, 1);
    EXPECT_EQ(layer->getObjects()->writeObject(), layerObjects);

    clsCollLayers stack;
    auto back = objectLayer(QStringLiteral("Back"));
    auto front = objectLayer(QStringLiteral("Front"));
    stack.addLayer(back);
    stack.addLayer(front);
    // Layer positions count from 1; the current layer is the second one, named Front.
    stack.setCurrentLayerIndex(2);
    clsCollLayers stackCopy;
    stackCopy.assignObject(stack);
    EXPECT_EQ(stackCopy.writeObject(), stack.writeObject());
    EXPECT_EQ(stackCopy.getCurrentLayerIndex(), 2);
    EXPECT_NE(stackCopy.getLayerItem(1), stack.getLayerItem(1));
    const QByteArray stackRecord = stack.writeObject();
    // Changes an object of the copy's first layer and renames its second layer; the source stack's
    // record must not change.
    stackCopy.getLayerItem(1)->getObjects()->getObjectItem(2)->moveObject(2, 2);
    stackCopy.getLayerItem(2)->setLayerName(QStringLiteral("Renamed"));
    EXPECT_EQ(stack.writeObject(), stackRecord);
}

} // namespace
