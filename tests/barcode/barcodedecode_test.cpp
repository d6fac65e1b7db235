// Barcodes rendered at 300 dpi and read back by a scanner program (zbarimg),
// at the narrowest size the editor accepts (one dot a module) and wider.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "document/clsPageSettings.h"
#include "tests/barcode/zbarscan.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class BarcodeScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("zbarimg").isEmpty())
            GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        page.setDocumentDPI(300);
    }
    clsPageSettings page;
};

} // namespace

TEST_F(BarcodeScan, EverySymbologyReadsBackAtEveryModuleWidth)
{
    struct Case {
        int type;
        const char *code;
        const char *read; // what a scanner must read: the data and its check digit
    };
    const Case cases[] = {
        {BarcodeType::UpcA, "0-36000-29145", "036000291452"},
        {BarcodeType::UpcA, "12345", "123450000007"},
        {BarcodeType::Ean13, "400-638133393", "4006381333931"},
        {BarcodeType::Ean13, "590-123412345", "5901234123457"},
        {BarcodeType::Isbn, "0-306-40615-2", "9780306406157"},
        {BarcodeType::Issn, "0317-8471", "9770317847001"},
        {BarcodeType::Code39, "CODE39", "CODE39"},
        {BarcodeType::Code39, "0123456789", "0123456789"},
        {BarcodeType::Code39, "ABCDEFGHIJKLM", "ABCDEFGHIJKLM"},
        {BarcodeType::Code39, "NOPQRSTUVWXYZ", "NOPQRSTUVWXYZ"},
        {BarcodeType::Code39, "-. $/+%", "-. $/+%"},
        {BarcodeType::Supplement5, "52495", "52495"},
        {BarcodeType::Supplement2, "12", "12"},
        {BarcodeType::Supplement2, "07", "07"},
    };
    for (const Case &c : cases) {
        for (const int moduleWidth : {1, 3}) {
            for (const bool text : {true, false}) {
                clsBarcode b;
                b.setCodeType(c.type);
                b.setRawCode(c.code);
                b.setFontSize(10);
                b.setTextDisplayed(text);
                const int least = modBarcode::getMinimumWidth(c.type, b.getNumericCode().toStdString());
                b.resizeObject(least * moduleWidth, 150);
                b.recreatePicture(page, false, 0, nullptr);
                ASSERT_FALSE(b.getDrawingError().has_value()) << c.code;
                EXPECT_EQ(zbartest::scan(b.getObjectPicture()), QString(c.read))
                    << c.code << " at " << moduleWidth << " dots a module, text " << text;
            }
        }
    }
}

TEST_F(BarcodeScan, SerialNumbersAndRecordsAreWhatIsPrinted)
{
    // The EAN-13 of a serial number: prefix and padded number fill the twelve digits.
    clsBarcode b;
    b.setCodeType(BarcodeType::Ean13);
    b.setSerialized(true);
    clsSerializedData serial;
    serial.setPrefix("400638");
    serial.setFixedLength(6);
    serial.setMin(133352);
    b.setSerialDataProperties(serial);
    b.resizeObject(315, 150);
    b.recreatePicture(page, true, 41, nullptr);
    EXPECT_EQ(zbartest::scan(b.getObjectPicture()), QString("4006381333931"));
    // The design renders the code as it stands.
    b.recreatePicture(page, false, 0, nullptr);
    EXPECT_EQ(zbartest::scan(b.getObjectPicture()), QString("4006381333931"));

    // A linked barcode without records prints its symbology's sample code.
    clsBarcode linked;
    linked.setCodeType(BarcodeType::UpcA);
    linked.setRawCode("0-36000-29145");
    linked.setDatabaseAssociated(true);
    linked.setFieldName("Code");
    linked.resizeObject(327, 150);
    linked.recreatePicture(page, true, 0, nullptr);
    EXPECT_EQ(zbartest::scan(linked.getObjectPicture()), QString("000000000000"));
}
