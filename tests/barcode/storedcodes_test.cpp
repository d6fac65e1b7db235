// Codes as a document stores them, read back from the picture that is drawn
// for them in the default 900 x 150 box at 300 dpi: by a scanner (zbarimg)
// where it reads the symbology, by the bars themselves for POSTNET. ISBN's
// and ISSN's top line is taken from the symbol's layout.

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "barcode/modPostnet.h"
#include "common/modColor.h"
#include "document/clsPageSettings.h"
#include "tests/barcode/fakemetrics.h"
#include "tests/barcode/zbarscan.h"
#include "tests/support/scriptedmessages.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

QByteArray field(const char *tag, const QByteArray &value)
{
    return QByteArray("<#") + tag + "#>" + value + "<##" + tag + "##>\r\n";
}

// A barcode as a document holds it: the default box, text shown in 10 points.
clsBarcode stored(int type, const char *inputCode, bool textShown = true)
{
    clsBarcode b;
    b.readObject(field("COORDI", "150|900|0|0") + field("INPUTCODE", inputCode) + field("FONTSIZE", "10")
                 + field("BTYPE", QByteArray::number(type))
                 + field("SHOWTEXT", textShown ? "True" : "False"));
    return b;
}

// The digits of a POSTNET picture drawn without text: every bar reaches the
// bottom row, a full bar the top row too; two full frame bars around groups
// of five bars, two of them full. "" when the bars are no such symbol, or
// the last bar touches the right edge, where it may have been cut.
QString readPostnet(const QImage &picture)
{
    const QRgb ink = vlm::toQRgb(modColor::getNonTransparentColor(vlm::Black));
    const int bottom = picture.height() - 1;
    std::vector<bool> full;
    bool lastTouchesEdge = false;
    for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixel(x, bottom) != ink)
            continue;
        full.push_back(picture.pixel(x, 0) == ink);
        while (x < picture.width() && picture.pixel(x, bottom) == ink)
            ++x;
        lastTouchesEdge = x == picture.width();
    }
    if (lastTouchesEdge || full.size() < 2 || !full.front() || !full.back() || (full.size() - 2) % 5 != 0)
        return {};
    QString digits;
    for (size_t group = 1; group + 5 < full.size(); group += 5) {
        std::string bars;
        for (size_t i = group; i < group + 5; ++i)
            bars += full[i] ? '1' : '0';
        int digit = -1;
        for (int d = 0; d <= 9; ++d)
            if (modPostnet::getPattern(d) == bars)
                digit = d;
        if (digit < 0)
            return {};
        digits += QChar('0' + digit);
    }
    return digits;
}

class StoredCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        page.setDocumentDPI(300);
        vlm::test::messages().clear();
    }
    clsPageSettings page;
};

} // namespace

TEST_F(StoredCodes, DrawWhatTheyMean)
{
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    struct Case {
        int type;
        const char *inputCode;
        const char *drawn;   // what a scanner reads: the data and its check digit
        const char *topLine; // ISBN and ISSN
    };
    const Case cases[] = {
        {BarcodeType::UpcA, "0-36000-29145", "036000291452", ""},
        {BarcodeType::UpcA, "03600029145", "036000291452", ""},
        {BarcodeType::UpcA, "12345", "123450000007", ""},
        {BarcodeType::Ean13, "400-638133393", "4006381333931", ""},
        {BarcodeType::Ean13, "400638133393", "4006381333931", ""},
        {BarcodeType::Ean13, "4006381333931", "4006381333931", ""},
        // The 10-digit forms of a book number, as they print today.
        {BarcodeType::Isbn, "0-306-40615", "9780306406157", "ISBN 0-306-40615-2"},
        {BarcodeType::Isbn, "0-306-40615-2", "9780306406157", "ISBN 0-306-40615-2"},
        {BarcodeType::Isbn, "0306406152", "9780306406157", "ISBN 030-640-615-2"},
        {BarcodeType::Isbn, "123456789", "9781234567897", "ISBN 123-456-789-X"},
        {BarcodeType::Isbn, "1-2-3", "9781203000004", "ISBN 1-20-300000-6"},
        // Its 13-digit forms are the EAN itself, the check digit computed again.
        {BarcodeType::Isbn, "978-0-306-40615-7", "9780306406157", "ISBN 978-0-306-40615-7"},
        {BarcodeType::Isbn, "978-0-306-40615-0", "9780306406157", "ISBN 978-0-306-40615-7"},
        {BarcodeType::Isbn, "979-10-90636-07-1", "9791090636071", "ISBN 979-10-90636-07-1"},
        {BarcodeType::Isbn, "9780306406157", "9780306406157", "ISBN 9780306406157"},
        {BarcodeType::Isbn, "978030640615", "9780306406157", "ISBN 9780306406157"},
        {BarcodeType::Issn, "0317-8471", "9770317847001", "ISSN 0317-8471"},
        {BarcodeType::Issn, "0317-847-00", "9770317847001", "ISSN 0317-8471"},
        {BarcodeType::Issn, "03178471", "9770317847001", "ISSN 0317-8471"},
        {BarcodeType::Code39, "CODE39", "CODE39", ""},
        {BarcodeType::Code39, "AB-12 $/+%.", "AB-12 $/+%.", ""},
        {BarcodeType::Code39, "abc-1", "ABC-1", ""},
        {BarcodeType::Code39, "A*B", "AB", ""},
        {BarcodeType::Code39, "A_B", "AB", ""},
        {BarcodeType::Supplement5, "52495", "52495", ""},
        {BarcodeType::Supplement2, "12", "12", ""},
        {BarcodeType::Supplement2, "7", "70", ""},
    };
    const barcodetest::FakeMetrics metrics;
    for (const Case &c : cases) {
        clsBarcode b = stored(c.type, c.inputCode);
        b.recreatePicture(page, false, 0, nullptr);
        ASSERT_FALSE(b.getDrawingError().has_value()) << c.inputCode;
        EXPECT_EQ(zbartest::scan(b.getObjectPicture()), QString(c.drawn)) << c.inputCode;
        if (c.type == BarcodeType::Isbn || c.type == BarcodeType::Issn) {
            const auto layout = modBarcode::layoutSymbol(
                c.type,
                {b.getNumericCode().toStdString(), b.getFormattedCode().toStdString(), 900, 150, true},
                metrics);
            ASSERT_FALSE(layout.texts.empty()) << c.inputCode;
            EXPECT_EQ(layout.texts.front().text, c.topLine) << c.inputCode;
        }
        // The code is stored as it was read.
        clsBarcode again;
        again.readObject(b.writeObject());
        EXPECT_EQ(again.getFormattedCode(), b.getFormattedCode()) << c.inputCode;
    }
}

TEST_F(StoredCodes, PostnetDrawsEveryBarInsideThePicture)
{
    struct Case {
        const char *inputCode;
        const char *drawn; // the digits and the check digit
    };
    for (const Case &c : {
             Case{"12345-6789", "1234567895"},
             Case{"123456789", "1234567895"},
             Case{"55555-1234", "5555512345"},
             Case{"12345", "123455"},
             Case{"12345-67890", "12345678905"},
             Case{"12345-678901", "123456789014"},
         }) {
        clsBarcode b = stored(BarcodeType::Postnet, c.inputCode, false);
        b.recreatePicture(page, false, 0, nullptr);
        ASSERT_FALSE(b.getDrawingError().has_value()) << c.inputCode;
        EXPECT_EQ(readPostnet(b.getObjectPicture()), QString(c.drawn)) << c.inputCode;
    }
    // A ZIP+4 code keeps the module width of today: 900 \ 103 = 8 dots.
    clsBarcode zip4 = stored(BarcodeType::Postnet, "12345-6789", false);
    zip4.recreatePicture(page, false, 0, nullptr);
    const QImage picture = zip4.getObjectPicture();
    const QRgb ink = vlm::toQRgb(modColor::getNonTransparentColor(vlm::Black));
    EXPECT_EQ(picture.pixel((900 - 103 * 8) / 2, 149), ink);
    EXPECT_EQ(picture.pixel((900 - 103 * 8) / 2 + 7, 149), ink);
    EXPECT_NE(picture.pixel((900 - 103 * 8) / 2 + 8, 149), ink);
}

TEST_F(StoredCodes, ALongPostnetNeedsTheWidthOfAllItsBars)
{
    // 11 digits and the check digit: 2 + 12 x 10 + 1 modules.
    EXPECT_EQ(modBarcode::getMinimumWidth(BarcodeType::Postnet, "12345-678901"), 123);
    EXPECT_EQ(modBarcode::getMinimumWidth(BarcodeType::Postnet, "12345-67890"), 113);
    EXPECT_EQ(modBarcode::getMinimumWidth(BarcodeType::Postnet, "12345"), 103);
    clsBarcode b = stored(BarcodeType::Postnet, "12345-678901", false);
    b.resizeObject(122, 60);
    b.recreatePicture(page, false, 0, nullptr);
    ASSERT_TRUE(b.getDrawingError().has_value());
    EXPECT_EQ(b.getDrawingError()->number(), vlm::ErrorNumber::InvalidPropertyValue);
    b.resizeObject(123, 60);
    b.recreatePicture(page, false, 0, nullptr);
    EXPECT_FALSE(b.getDrawingError().has_value());
    // Two dots wider, a dot of space each side: the whole symbol reads.
    b.resizeObject(125, 60);
    b.recreatePicture(page, false, 0, nullptr);
    EXPECT_EQ(readPostnet(b.getObjectPicture()), QString("123456789014"));
}

TEST_F(StoredCodes, ACode39KeepsItsBlanksWhereACodeOfDigitsDropsThem)
{
    struct Case {
        int type;
        const char *inputCode;
        const char *kept; // the code the bars carry
    };
    for (const Case &c : {
             Case{BarcodeType::Code39, " ", " "},
             Case{BarcodeType::Code39, " ABC ", " ABC "},
             Case{BarcodeType::Ean13, " 400638133393 ", "400638133393"},
         }) {
        SCOPED_TRACE(c.inputCode);
        clsBarcode b = stored(c.type, c.inputCode);
        EXPECT_EQ(b.getNumericCode(), c.kept);
        b.recreatePicture(page, false, 0, nullptr);
        ASSERT_FALSE(b.getDrawingError().has_value());
        EXPECT_TRUE(b.getRedrawnNotice().isEmpty()) << b.getRedrawnNotice().toStdString();
        // Written and read again, the code is the same.
        clsBarcode again;
        again.readObject(b.writeObject());
        EXPECT_EQ(again.getNumericCode(), c.kept);
    }
}
