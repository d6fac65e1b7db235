// Builds the barcode tables once for every test of this folder, as the
// program's entry does at start-up.

#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "tests/barcode/fakemetrics.h"

#include <gtest/gtest.h>

namespace {

// A global gtest environment: its SetUp builds the tables before any test of this binary runs.
class BarcodeTables : public ::testing::Environment {
public:
    void SetUp() override { modBarcode::initializeBarcodeTables(); }
};

// gtest takes ownership of the environment; the pointer is kept so the test can check that
// registration happened.
const auto *const tables = ::testing::AddGlobalTestEnvironment(new BarcodeTables);

// Lays out one sample code of each of eight types at 900 by 150 and returns their module strings
// in that fixed order, so two calls compare element by element.
std::vector<std::string> allModuleStrings()
{
    const barcodetest::FakeMetrics metrics;
    const std::vector<std::pair<int, std::string>> codes = {
        {BarcodeType::UpcA, "03600029145"},   {BarcodeType::Postnet, "123456789"},
        {BarcodeType::Ean13, "400638133393"}, {BarcodeType::Isbn, "030640615"},
        {BarcodeType::Issn, "031784700"},     {BarcodeType::Code39, "ABC-1 $"},
        {BarcodeType::Supplement5, "52495"},  {BarcodeType::Supplement2, "12"},
    };
    std::vector<std::string> strings;
    for (const auto &[type, code] : codes)
        strings.push_back(modBarcode::layoutSymbol(type, {code, code, 900, 150, true}, metrics).moduleString);
    return strings;
}

} // namespace

TEST(BarcodeTables, BuildingThemAgainChangesNoSymbol)
{
    ASSERT_NE(tables, nullptr);
    ASSERT_TRUE(modBarcode::areBarcodeTablesBuilt());
    const auto before = allModuleStrings();
    // Without this, two empty results would compare equal and the test would pass with nothing
    // drawn.
    for (const auto &modules : before)
        EXPECT_FALSE(modules.empty());
    // Rebuilds tables that are already built; the comparison below requires this to leave every
    // symbol unchanged.
    modBarcode::initializeBarcodeTables();
    EXPECT_EQ(allModuleStrings(), before);
}
