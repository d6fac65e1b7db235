// The table of symbologies: every row is a symbology that draws its sample
// code at the least width it names, and the names of the rows are unique.

#include "barcode/symbologies.h"
#include "tests/barcode/fakemetrics.h"

#include <gtest/gtest.h>

#include <set>

using barcodetest::FakeMetrics;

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
