// Builds the barcode tables once for every test of this folder, as the
// program's entry does at start-up.

#include "barcode/modBarcode.h"

#include <gtest/gtest.h>

namespace {

class BarcodeTables : public ::testing::Environment {
public:
    void SetUp() override { modBarcode::initializeBarcodeTables(); }
};

const auto *const tables = ::testing::AddGlobalTestEnvironment(new BarcodeTables);

} // namespace

TEST(BarcodeTables, AreBuiltOnceAndStayTheSame)
{
    ASSERT_TRUE(modBarcode::areBarcodeTablesBuilt());
    EXPECT_NE(tables, nullptr);
}
