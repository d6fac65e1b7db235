// The table of symbologies: every row is a symbology that draws its sample
// code at the least width it names, the names of the rows are unique, and
// a scanner reads every row's symbol (or the row is listed as one that no
// scanner of the tests reads); a function field knows whether it was given
// a function.

#include "barcode/symbologies.h"

#include "barcode/clsBarcode.h"
#include "common/modColor.h"
#include "document/clsPageSettings.h"
#include "tests/barcode/fakemetrics.h"
#include "tests/barcode/zbarscan.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using barcodetest::FakeMetrics;

// The table's own check that every row names its functions asks each
// function field whether it was given a function or nullptr.
using Hyphenate = modBarcode::Required<std::string (*)(std::string_view)>;
static_assert(Hyphenate(modBarcode::rows::asGiven).named());
static_assert(Hyphenate([](std::string_view text) { return std::string(text); }).named());
static_assert(!Hyphenate(nullptr).named());

TEST(Symbologies, EveryRowDrawsItsSampleCodeAtItsLeastWidthAndNoNarrower)
{
    modBarcode::initializeBarcodeTables();
    const FakeMetrics metrics;
    std::set<std::string_view> entries, preferences;
    for (const modBarcode::Symbology &row : modBarcode::symbologies) {
        entries.insert(row.entryName);
        preferences.insert(row.preferenceName);
        const std::string code = row.normalise(row.sampleCode);
        const int least = row.minimumWidth(row.sampleCode);
        const auto fits = row.layout({code, std::string(row.sampleCode), least, 120, true}, metrics);
        ASSERT_EQ(fits.status, modBarcode::SymbolStatus::Ready) << row.entryName;
        // Every module box lies inside the picture.
        for (const modBarcode::ModuleBox &box : fits.moduleBoxes()) {
            EXPECT_GE(box.left, 0) << row.entryName;
            EXPECT_LT(box.right, least) << row.entryName;
        }
        // Code 39's least width counts the check character that is not drawn.
        const int narrower = row.type == BarcodeType::Code39 ? fits.totalModules - 1 : least - 1;
        EXPECT_EQ(row.layout({code, std::string(row.sampleCode), narrower, 120, true}, metrics).status,
                  modBarcode::SymbolStatus::TooSmall)
            << row.entryName;
    }
    EXPECT_EQ(entries.size(), modBarcode::symbologies.size());
    EXPECT_EQ(preferences.size(), modBarcode::symbologies.size());
}

namespace {

// What a scanner (zbarimg) reads of a code of each symbology drawn in the
// default box at 300 dpi. A symbology that no scanner of the tests reads is
// listed as unreadable, with where its bars are read instead; a new row
// belongs in one of the two.
struct Scan {
    int type;
    const char *code;
    const char *read;
};
const Scan ScanTable[] = {
    {BarcodeType::UpcA, "03600029145", "036000291452"},
    {BarcodeType::Ean13, "400638133393", "4006381333931"},
    {BarcodeType::Isbn, "0-306-40615", "9780306406157"},
    {BarcodeType::Issn, "0317-847-00", "9770317847001"},
    {BarcodeType::Code39, "CODE-39", "CODE-39"},
    {BarcodeType::Supplement5, "52495", "52495"},
    {BarcodeType::Supplement2, "12", "12"},
};
const std::map<int, const char *> Unreadable = {
    {BarcodeType::Postnet, "zbarimg has no POSTNET reader: storedcodes_test reads its bars"},
};

} // namespace

TEST(Symbologies, EveryRowIsReadByTheScannerOrListedAsUnreadable)
{
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    modColor::initializeTransparentColors();
    modBarcode::initializeBarcodeTables();
    clsPageSettings page;
    page.setDocumentDPI(300);
    for (const modBarcode::Symbology &row : modBarcode::symbologies) {
        SCOPED_TRACE(std::string(row.entryName));
        const auto scan = std::find_if(std::begin(ScanTable), std::end(ScanTable),
                                       [&](const Scan &s) { return s.type == row.type; });
        const bool scanned = scan != std::end(ScanTable);
        ASSERT_NE(scanned, Unreadable.contains(row.type))
            << "in the scan table or listed as unreadable, not both";
        if (!scanned)
            continue;
        clsBarcode barcode;
        barcode.setCodeType(row.type);
        barcode.setFontName("DejaVu Sans");
        barcode.setRawCode(scan->code);
        barcode.recreatePicture(page, false, 0, nullptr);
        ASSERT_FALSE(barcode.getDrawingError().has_value());
        EXPECT_EQ(zbartest::scan(barcode.getObjectPicture()), QString(scan->read));
        EXPECT_TRUE(barcode.getRedrawnNotice().isEmpty()) << barcode.getRedrawnNotice().toStdString();
    }
}
