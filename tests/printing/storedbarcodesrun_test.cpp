// Barcodes whose code the design stores are checked on every card as merged
// and numbered ones are: in a plain, a numbered and a merged run alike, the
// run names every card whose stored barcode draws another code or draws
// nothing, and the cards print what the notes say.

#include "printing/sheetcomposer.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "document/clsDocument.h"
#include "document/objects/objecttype.h"
#include "platform/databaserecordset.h"
#include "printsetup/clsPrintContext.h"
#include "tests/barcode/zbarscan.h"
#include "tests/printing/barcodesheet.h"

#include <QStandardPaths>

using namespace sheettest;

namespace {

class StoredBarcodesRun : public BarcodeSheetTest {
protected:
    void SetUp() override
    {
        BarcodeSheetTest::SetUp();
        clsPageSettings page = pageOf(businessCards());
        document.assignPageSettings(&page);
        layer = std::make_shared<clsLayer>();
        document.getDocumentLayers().addLayer(layer);
    }

    // A barcode in a box of width x 150 at (20, top), rendered for the
    // design as a document is after it was read.
    clsBarcode &addBarcode(int type, const QString &code, int top, int width)
    {
        clsBarcode barcode;
        barcode.setCodeType(type);
        barcode.setFontName("DejaVu Sans");
        barcode.setFontSize(8);
        barcode.setRawCode(code);
        barcode.reshapeObject(20, top, width, 150);
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Barcode, &barcode);
        layer->addObjectToLayer(1, object);
        auto &added = dynamic_cast<clsBarcode &>(*layer->getObjects()->getObjectItem(1)->getObjectData());
        added.recreatePicture(document.getPageSettings(), false, 0, nullptr);
        return added;
    }

    static bool hasInk(const QImage &card, const QRect &area)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if ((card.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }

    clsDocument document;
    std::shared_ptr<clsLayer> layer;
};

TEST_F(StoredBarcodesRun, EveryCardOfEveryKindOfRunNamesItsStoredBarcodesThatPrintAsAnotherCodeOrNone)
{
    const bool scanner = !QStandardPaths::findExecutable("zbarimg").isEmpty();
    // A wrong check digit, replaced; a Code 39 that its box of 100 pixels cannot hold.
    addBarcode(BarcodeType::UpcA, "036000291453", 20, 700);
    addBarcode(BarcodeType::Code39, "TOO-LONG", 200, 100);
    // The third barcode takes the card's value: none, a serial number, a record.
    // 448 dots keep every code of it ten modules clear of the card's edge.
    clsBarcode &third = addBarcode(BarcodeType::Code39, "FIXED", 400, 448);
    const QStringList values = {"REC-1", "REC-2", "REC-3"};
    std::unique_ptr<vlm::Recordset> set = records(document, "Code", {values[0], values[1], values[2]});

    for (const vlm::CardKind kind : {vlm::CardKind::Plain, vlm::CardKind::Numbered, vlm::CardKind::Merged}) {
        SCOPED_TRACE(int(kind));
        vlm::test::messages().clear();
        third.setSerialized(kind == vlm::CardKind::Numbered);
        third.setDatabaseAssociated(kind == vlm::CardKind::Merged);
        third.setFieldName(kind == vlm::CardKind::Merged ? "Code" : "");
        clsSerializedData serial;
        serial.setPrefix("SN");
        serial.setFixedLength(2);
        serial.setMin(1);
        third.setSerialDataProperties(serial);
        clsPrintContext &context = document.getPrintContext();
        context.setVolumeOption(VolumeOption::SpecifyCards);
        context.setReplicas(kind == vlm::CardKind::Merged ? 1 : 3);
        ASSERT_EQ(vlm::cardKindOf(document.getDocumentLayers(), true), kind);

        vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document.getPageSettings());
        vlm::SheetComposer composer(document, printer, kind, CardScale::Full,
                                    kind == vlm::CardKind::Merged ? set.get() : nullptr);
        ASSERT_TRUE(composer.composeRun());
        ASSERT_EQ(printer.pictures().size(), 3);

        const QString card = kind == vlm::CardKind::Merged ? "record" : "copy";
        const QString cards = kind == vlm::CardKind::Merged ? "These records" : "These copies";
        QString undrawn = cards + " print without their barcode:";
        QString redrawn = cards + " print their barcode as another code:";
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(c);
            const QImage picture = printer.pictures()[c].picture.convertToFormat(QImage::Format_RGB32);
            EXPECT_FALSE(hasInk(picture, {20, 200, 100, 150})) << "the barcode that cannot be drawn";
            if (scanner) {
                EXPECT_EQ(zbartest::scan(picture.copy(20, 20, 700, 150)), "036000291452");
                const QString own = kind == vlm::CardKind::Plain      ? QString("FIXED")
                                    : kind == vlm::CardKind::Numbered ? QString("SN0%1").arg(c + 1)
                                                                      : values[c];
                EXPECT_EQ(zbartest::scan(picture.copy(20, 400, 700, 150)), own);
            }
            undrawn +=
                QString("\r\n%1 %2: the code needs a barcode wider than 100 pixels").arg(card).arg(c + 1);
            redrawn += QString("\r\n%1 %2: 036000291453 is drawn as 036000291452, the check digit 3 is wrong")
                           .arg(card)
                           .arg(c + 1);
        }
        EXPECT_EQ(composer.cardsRedrawn(), 3);
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u) << "once for the run";
        EXPECT_EQ(vlm::test::messages().shown()[0].text, undrawn + "\r\n\r\n" + redrawn);
    }
}

} // namespace

TEST_F(StoredBarcodesRun, ACardsBarcodesOfOneKindShareItsLineEachNamed)
{
    // Two codes drawn as others and one that is right, on each of two copies.
    addBarcode(BarcodeType::UpcA, "036000291453", 20, 700);
    // Four dots a module, ten modules clear of the card's edge.
    addBarcode(BarcodeType::Code39, "CODE-39", 200, 504);
    addBarcode(BarcodeType::Code39, "lot-7", 400, 400);
    document.getPrintContext().setVolumeOption(VolumeOption::SpecifyCards);
    document.getPrintContext().setReplicas(2);
    vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document.getPageSettings());
    vlm::SheetComposer composer(document, printer, vlm::CardKind::Plain);
    ASSERT_TRUE(composer.composeRun());
    EXPECT_EQ(composer.cardsNoted(), 2);
    EXPECT_EQ(composer.cardsRedrawn(), 2);
    const QString line =
        "lot-7 is drawn as LOT-7, small letters are drawn as capitals; 036000291453 is drawn as "
        "036000291452, the check digit 3 is wrong";
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text,
              "These copies print their barcode as another code:\r\ncopy 1: " + line + "\r\ncopy 2: " + line);
}

TEST_F(StoredBarcodesRun, ABarcodeThatThePaperCutsIsNamedOnTheCopiesOfTheCutColumn)
{
    // Address labels whose third column begins at 6.1875 in and ends
    // 0.3125 in (94 dots) past the letter paper's right edge.
    const Sheet labels{2.625, 1, 2, 3, 0.6875, 0.5, 0.125, 0, CropMarks::None, modPrinterDriver::Portrait};
    clsPageSettings page = pageOf(labels, "Edge", DocumentType::Label);
    document.assignPageSettings(&page);
    EXPECT_TRUE(
        document.getPageSettings()
            .cellsBeyondThePaperNotice("labels.vlm")
            .endsWith("but column 3 runs 0.3125 in past the paper's right edge: its cards are printed cut."));
    // LOT-4411: 129 modules of 5 dots from 67 to 712, past the 694 dots on the paper.
    addBarcode(BarcodeType::Code39, "LOT-4411", 40, 740);
    document.getPrintContext().setVolumeOption(VolumeOption::SpecifyCards);
    document.getPrintContext().setReplicas(6);
    vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document.getPageSettings());
    vlm::SheetComposer composer(document, printer, vlm::CardKind::Plain);
    ASSERT_TRUE(composer.composeRun());
    EXPECT_EQ(printer.pictures().size(), 6);
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(vlm::test::messages().shown()[0].text,
              "These copies print their barcode cut at the card's or the paper's edge:\r\n"
              "copy 3: LOT-4411 runs 18 pixels past the right edge of the paper\r\n"
              "copy 6: LOT-4411 runs 18 pixels past the right edge of the paper");

    // In a box of 600 the symbol ends at 578, on the paper: nothing to say.
    vlm::test::messages().clear();
    document.getDocumentLayers().getLayerItem(1)->deleteObjectFromLayer(1);
    addBarcode(BarcodeType::Code39, "LOT-4411", 40, 600);
    vlm::RecordingSurface again = vlm::RecordingSurface::printerOf(document.getPageSettings());
    vlm::SheetComposer whole(document, again, vlm::CardKind::Plain);
    ASSERT_TRUE(whole.composeRun());
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}
