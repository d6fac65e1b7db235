// What a printed card gives each of the program's objects, and a numbered
// copy of real objects as the printer and the preview draw it.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/failures.h"
#include "common/modColor.h"
#include "datamerge/clsAutoNumber.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "document/clsPageSettings.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsText.h"
#include "document/objects/objecttype.h"
#include "printing/clsPrintEngine.h"
#include "tests/support/fakeservices.h"
#include "tests/support/programobjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A Code39 barcode with a fixed raw code. When linked, it reads the field "Code"; otherwise its
// field name is empty.
std::shared_ptr<clsBarcode> barcode(bool linked, bool serialized)
{
    auto code = std::make_shared<clsBarcode>();
    code->setCodeType(BarcodeType::Code39);
    code->setRawCode(QStringLiteral("VELLUMO"));
    code->setDatabaseAssociated(linked);
    code->setFieldName(linked ? QStringLiteral("Code") : QString());
    code->setSerialized(serialized);
    return code;
}

// The only setting changed is whether the number counts copies (true) or records (false).
std::shared_ptr<clsAutoNumber> autoNumber(bool perCopy)
{
    auto number = std::make_shared<clsAutoNumber>();
    clsSerializedData settings;
    settings.setPerCopy(perCopy);
    number->setSerialDataProperties(settings);
    return number;
}

bool drawsSomething(const QImage &area)
{
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if ((area.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return true;
    return false;
}

TEST(CardInputs, EachObjectSaysWhatAPrintedCardGivesIt)
{
    using vlm::CardInput;
    const struct {
        const char *name;
        std::shared_ptr<vlm::DrawingObject> object;
        CardInput merged;   // on a card of a merge
        CardInput numbered; // on a numbered copy
    } cases[] = {
        {"text", std::make_shared<clsText>(), CardInput::Nothing, CardInput::Nothing},
        {"database field", std::make_shared<clsDBField>(), CardInput::Record, CardInput::Nothing},
        {"database picture", std::make_shared<clsDBPicture>(), CardInput::Record, CardInput::Nothing},
        {"auto-number counting copies", autoNumber(true), CardInput::CopyNumber, CardInput::CopyNumber},
        {"auto-number counting records", autoNumber(false), CardInput::RecordNumber, CardInput::CopyNumber},
        {"plain barcode", barcode(false, false), CardInput::Nothing, CardInput::Nothing},
        {"serialized barcode", barcode(false, true), CardInput::CopyNumber, CardInput::CopyNumber},
        {"linked barcode", barcode(true, false), CardInput::Record, CardInput::CopyNumber},
        {"linked and serialized barcode", barcode(true, true), CardInput::Record, CardInput::CopyNumber},
    };
    for (const auto &c : cases) {
        // cardInput(true) is asked for a card of a merge, and cardInput(false) for a numbered
        // copy.
        EXPECT_EQ(c.object->cardInput(true), c.merged) << c.name;
        EXPECT_EQ(c.object->cardInput(false), c.numbered) << c.name;
    }
}

// What each object tells of the card it was last rendered for, which the
// engine asks every object it renders: only a barcode has something to say.
TEST(CardInputs, EachObjectSaysWhatItCouldNotDrawForTheLastCard)
{
    vlm::test::FakeServices fakes;
    // The guard keeps the object services registered here and puts them back when the test ends.
    vlm::test::registerProgramObjectsFor(fakes);
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    clsPageSettings page;
    page.setDocumentDimensions(0, 900, 600, 300);
    using Kinds = std::vector<vlm::DrawingNote::Kind>;

    // Every UPC-A barcode sits at y 20 with a height of 150, and only its left edge, width and
    // code change.
    const auto upcA = [](const char *code, int left, int width) {
        auto b = std::make_shared<clsBarcode>();
        b->setCodeType(BarcodeType::UpcA);
        b->setRawCode(QString::fromLatin1(code));
        b->reshapeObject(left, 20, width, 150);
        return b;
    };
    const struct {
        const char *name;
        std::shared_ptr<vlm::DrawingObject> object;
        Kinds kinds;
        const char *firstSays; // a part of the first note's text
    } cases[] = {
        {"text", std::make_shared<clsText>(), {}, ""},
        {"database field", std::make_shared<clsDBField>(), {}, ""},
        {"database picture", std::make_shared<clsDBPicture>(), {}, ""},
        {"auto-number", autoNumber(true), {}, ""},
        {"barcode drawn as given", upcA("036000291452", 20, 600), {}, ""},
        {"barcode too narrow for its code",
         upcA("036000291452", 20, 40),
         {vlm::DrawingNote::Undrawn},
         "wider than 40 pixels"},
        {"barcode with a wrong check digit",
         upcA("036000291453", 20, 600),
         {vlm::DrawingNote::Redrawn},
         "036000291452"},
        {"barcode past the card's right edge",
         upcA("036000291452", 700, 600),
         {vlm::DrawingNote::Cut},
         "right edge"},
        {"both",
         upcA("036000291453", 700, 600),
         {vlm::DrawingNote::Redrawn, vlm::DrawingNote::Cut},
         "036000291452"},
    };
    for (const auto &c : cases) {
        // Each object is rendered inside skippingFailures for EngineFailures, and its notes are
        // read afterwards.
        vlm::skippingFailures(vlm::EngineFailures,
                              [&] { c.object->recreatePicture(page, true, 1, nullptr); });
        const QList<vlm::DrawingNote> notes = c.object->getDrawingNotes();
        Kinds kinds;
        for (const vlm::DrawingNote &note : notes)
            kinds.push_back(note.kind);
        EXPECT_EQ(kinds, c.kinds) << c.name;
        // The text is checked only when notes exist. Every case with no expected notes has an
        // empty firstSays.
        if (!notes.isEmpty()) {
            EXPECT_TRUE(notes.first().text.contains(QString::fromLatin1(c.firstSays)))
                << c.name << ": " << notes.first().text.toStdString();
        }
    }
}

// A numbered copy has no record: a linked barcode shows its symbology's
// sample code, a plain one and a merge picture (which would show nothing
// without a record) the design, at full size (the printer) and a quarter
// (the preview) alike.
TEST(CardInputs, ANumberedCopyGivesItsNumberAndNoRecord)
{
    vlm::test::FakeServices fakes;
    vlm::test::registerProgramObjectsFor(fakes);
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    clsPageSettings page;
    page.setDocumentDimensions(0, 900, 600, 300);

    const auto linked = barcode(true, false);
    const auto plain = barcode(false, false);
    const auto picture = std::make_shared<clsDBPicture>();
    // Each barcode gets x 20, width 600 and height 150, so only its y differs.
    const std::function<void(vlm::BoxObject &, int)> place = [](vlm::BoxObject &object, int y) {
        object.reshapeObject(20, y, 600, 150);
    };
    place(*linked, 20);
    place(*plain, 200);
    picture->reshapeObject(650, 20, 200, 200);
    clsCollLayers layers;
    auto layer = std::make_shared<clsLayer>();
    layers.addLayer(layer);
    // Positions start at 1, so items 1, 2 and 3 are the linked barcode, the plain barcode and the
    // picture, in that order.
    int32_t position = 1;
    for (const auto &[type, object] :
         {std::pair<int32_t, std::shared_ptr<vlm::DrawingObject>>{ObjectType::Barcode, linked},
          {ObjectType::Barcode, plain},
          {ObjectType::DatabasePicture, picture}}) {
        // Each object's design picture is built before wrapping, so the plain barcode's picture
        // can later be compared with its numbered copy.
        object->recreatePicture(page, false, 0, nullptr);
        auto envelope = std::make_shared<clsObject>();
        envelope->setObjectData(type, object.get());
        layer->addObjectToLayer(position++, envelope);
    }

    clsPrintEngine engine;
    clsCollLayers copy;
    // Numbering is done on a copy so that layers keeps the design for the renders below. An empty
    // answer is expected for copy 7.
    copy.assignObject(layers);
    EXPECT_TRUE(engine.generateAutoNumbersPerCopy(page, copy, 7).isEmpty());
    const auto objects = copy.getLayerItem(1)->getObjects();
    // The dynamic_cast to a reference throws if the item at that position is not a clsBarcode.
    const auto &numberedLinked =
        dynamic_cast<const clsBarcode &>(*objects->getObjectItem(1)->getObjectData());
    const auto &numberedPlain = dynamic_cast<const clsBarcode &>(*objects->getObjectItem(2)->getObjectData());
    EXPECT_EQ(numberedLinked.getFormattedCode(),
              QString::fromStdString(modBarcode::getSampleCode(BarcodeType::Code39)));
    EXPECT_EQ(numberedPlain.getFormattedCode(), QStringLiteral("VELLUMO"));
    // A plain barcode keeps its picture unchanged in the numbered copy.
    EXPECT_EQ(numberedPlain.getObjectPicture(), plain->getObjectPicture());

    for (CardScale scale : {CardScale::Full, CardScale::Quarter}) {
        SCOPED_TRACE(scale == CardScale::Full ? "printer" : "preview");
        vlm::PictureBox design;
        vlm::PictureBox numbered;
        clsCollLayers designCopy;
        // renderCard gets its own copy, and renderNumberedCard is given the untouched layers.
        designCopy.assignObject(layers);
        ASSERT_TRUE(engine.renderCard(designCopy, page, design, scale, {}));
        ASSERT_TRUE(engine.renderNumberedCard(layers, page, numbered, scale, 7));
        // At quarter scale every coordinate is divided by 4 with integer division: the plain band
        // becomes (5, 50, 150, 37).
        const int q = scale == CardScale::Full ? 1 : 4;
        // The plain barcode's band and the merge picture's placeholder as the design shows them.
        const QRect plainBand(20 / q, 200 / q, 600 / q, 150 / q);
        const QRect pictureBox(650 / q, 20 / q, 200 / q, 200 / q);
        EXPECT_EQ(numbered.image().copy(plainBand), design.image().copy(plainBand));
        EXPECT_EQ(numbered.image().copy(pictureBox), design.image().copy(pictureBox));
        // The merge picture's placeholder has to draw a non-white pixel, so that matching the
        // design is not just two blank areas.
        EXPECT_TRUE(drawsSomething(numbered.image().copy(pictureBox)));
    }
}

} // namespace
