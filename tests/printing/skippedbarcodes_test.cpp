// A merged or numbered run whose barcode cannot be drawn for some records
// (a code too long for its box, a Null or empty value): those labels print
// without the barcode, the others with theirs, and the run says once which
// records lost it and why.

#include "printing/sheetcomposer.h"

#include "barcode/barcodeobjects.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "printsetup/clsPrintContext.h"
#include "tests/barcode/zbarscan.h"
#include "tests/printing/barcodesheet.h"
#include "tests/support/scriptedmessages.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>

using namespace sheettest;

namespace {

class SkippedBarcodes : public BarcodeSheetTest {
protected:
    void SetUp() override
    {
        // The base SetUp registers the scripted printers before pageOf selects Edge.
        BarcodeSheetTest::SetUp();
        clsPageSettings page = pageOf(addressLabels(), "Edge", DocumentType::Label);
        document.assignPageSettings(&page);
        layer = std::make_shared<clsLayer>();
        document.getDocumentLayers().addLayer(layer);
        // The recorder is cleared so that each test counts only its own messages.
        vlm::test::messages().clear();
    }

    // A Code 39 barcode 400 pixels wide: room for 28 characters, no more.
    void addBarcode(bool linked)
    {
        clsBarcode barcode;
        barcode.setCodeType(BarcodeType::Code39);
        barcode.setFontName("DejaVu Sans");
        barcode.setFontSize(8);
        barcode.setRawCode("A1");
        // The box spans 20..420 across and 20..170 down, the area that hasInk scans.
        barcode.reshapeObject(20, 20, 400, 150);
        if (linked) {
            barcode.setFieldName("SN");
            barcode.setDatabaseAssociated(true);
        } else {
            barcode.setSerialized(true);
            clsSerializedData serial;
            serial.setFixedLength(3);
            // With 25 prefix characters and 3 digits the code is 28 characters, which fills the
            // box; from 1000 on it would be 29 and no longer fit.
            serial.setPrefix(QString(25, 'P'));
            barcode.setSerialDataProperties(serial);
        }
        auto object = std::make_shared<clsObject>();
        object->setObjectData(ObjectType::Barcode, &barcode);
        layer->addObjectToLayer(1, object);
    }

    std::unique_ptr<vlm::Recordset> records(const QList<std::optional<QString>> &codes)
    {
        return BarcodeSheetTest::records(document, "SN", codes);
    }

    // hasInk masks away alpha and returns true at the first pixel in the barcode's box that is not
    // white.
    static bool hasInk(const QImage &card)
    {
        for (int y = 20; y < 170; ++y)
            for (int x = 20; x < 420; ++x)
                if ((card.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    return true;
        return false;
    }

    clsDocument document;
    std::shared_ptr<clsLayer> layer;
};

TEST_F(SkippedBarcodes, AMergedRunSaysOnceWhichRecordsPrintWithoutTheirBarcode)
{
    addBarcode(true);
    // 29 characters, one more than the box holds.
    const QString tooLong(29, 'L');
    // The message numbers records from 1, so the long codes are records 2 and 6, the Null is
    // record 3 and the empty string is record 5.
    const QList<std::optional<QString>> codes = {"CODE-1", tooLong, std::nullopt, "CODE-4",
                                                 "",       tooLong, "CODE-7"};
    std::unique_ptr<vlm::Recordset> set = records(codes);
    vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document.getPageSettings());
    vlm::SheetComposer composer(document, printer, vlm::CardKind::Merged, CardScale::Full, set.get());
    ASSERT_TRUE(composer.composeRun());

    ASSERT_EQ(printer.pictures().size(), codes.size()) << "every label prints";
    const bool scanner = !QStandardPaths::findExecutable("zbarimg").isEmpty();
    for (int r = 0; r < codes.size(); ++r) {
        SCOPED_TRACE(r);
        const QImage card = printer.pictures()[r].picture.convertToFormat(QImage::Format_RGB32);
        // Only present codes that start with CODE should draw; Null, empty and too-long codes
        // leave the box blank.
        const bool printable = codes[r] && codes[r]->startsWith("CODE");
        EXPECT_EQ(hasInk(card), printable);
        if (printable && scanner) {
            // The 440 x 190 crop covers the box with a 20-pixel margin. Scanning runs only when
            // zbarimg is installed.
            EXPECT_EQ(zbartest::scan(card.copy(0, 0, 440, 190)), *codes[r]);
        }
    }
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u) << "once for the run";
    EXPECT_EQ(vlm::test::messages().shown()[0].text,
              "These records print without their barcode:\r\n"
              "record 2: the code needs a barcode wider than 400 pixels\r\n"
              "record 3: no code\r\n"
              "record 5: no code\r\n"
              "record 6: the code needs a barcode wider than 400 pixels");
}

TEST_F(SkippedBarcodes, ANumberedRunNamesTheCopiesAndTheWarningListsTenOfThem)
{
    addBarcode(false); // 25 characters of prefix and 3 digits fit; from 1000 on they do not
    clsPrintContext &context = document.getPrintContext();
    context.setVolumeOption(VolumeOption::SpecifyCards);
    context.setReplicas(16);
    auto &serial = dynamic_cast<clsBarcode &>(*layer->getObjects()->getObjectItem(1)->getObjectData());
    clsSerializedData numbers;
    numbers.assignObject(serial.getSerialDataProperties());
    // The 16 copies number from 995: copies 0..4 get 995..999 and fit, while the other 11 reach
    // 1000 and do not.
    numbers.setMin(995);
    serial.setSerialDataProperties(numbers);
    vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document.getPageSettings());
    vlm::SheetComposer composer(document, printer, vlm::CardKind::Numbered);
    ASSERT_TRUE(composer.composeRun());

    ASSERT_EQ(printer.pictures().size(), 16);
    for (int copy = 0; copy < 16; ++copy)
        EXPECT_EQ(hasInk(printer.pictures()[copy].picture.convertToFormat(QImage::Format_RGB32)), copy < 5)
            << copy;
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    QString expected = "These copies print without their barcode:";
    // The message numbers copies from 1, so copy 6 is index 5, number 1000. It lists the first ten
    // that fail and sums up the eleventh as one more.
    for (int copy = 6; copy <= 15; ++copy)
        expected += QString("\r\ncopy %1: the code needs a barcode wider than 400 pixels").arg(copy);
    expected += "\r\nand 1 more.";
    EXPECT_EQ(vlm::test::messages().shown()[0].text, expected);
}

} // namespace
