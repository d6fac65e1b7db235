/*
 * Checks the two UPC add-on symbols, five digits and two digits. It tests their checksums, parity
 * patterns and module strings, how short or long codes are padded or cut, and how
 * modBarcode::layoutSymbol places them at 900×150 with FakeMetrics, with the code over the bars
 * shown or hidden.
 */
#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "barcode/modSupplement2.h"
#include "barcode/modSupplement5.h"
#include "tests/barcode/fakemetrics.h"

#include <gtest/gtest.h>

using namespace barcodetest;

TEST(Supplement5, ChecksumParityAndModules)
{
    struct Case {
        const char *code;
        int checksum;
        const char *parity;
    };
    // The parity follows from the checksum alone: "52495" and "12345" both have checksum 1 and get
    // the same parity.
    for (const Case &c : {Case{"52495", 1, "BABAA"}, Case{"00000", 0, "BBAAA"}, Case{"12345", 1, "BABAA"},
                          Case{"00004", 2, "BAABA"}, Case{"90000", 7, "ABABA"}}) {
        EXPECT_EQ(modSupplement5::getChecksum(c.code), c.checksum) << c.code;
        EXPECT_EQ(modSupplement5::getPattern(c.checksum, 2), c.parity) << c.code;
    }
    // The second argument picks the pattern set. Sets 0 and 1 give seven-character strings, set 2
    // gives the parity, and an index past these gives an empty string.
    EXPECT_EQ(modSupplement5::getPattern(1, 0), "0011001");
    EXPECT_EQ(modSupplement5::getPattern(1, 1), "0110011");
    EXPECT_EQ(modSupplement5::getPattern(1, 3), "");
    // Five add-on digits come to 47 modules.
    EXPECT_EQ(modSupplement5::buildModuleString("52495"), "10110111001010010011010011101010001011010110001");
}

TEST(Supplement5, LayoutWithTheCodeAbove)
{
    const FakeMetrics metrics;
    const auto layout =
        modBarcode::layoutSymbol(BarcodeType::Supplement5, {"52495", "52495", 900, 150, true}, metrics);
    ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
    // 47 modules in 900 pixels give a module width of 900 / 47 = 19, so 893 pixels are used; the 7
    // left over are split, giving x = 7 / 2 = 3.
    EXPECT_EQ(layout.totalModules, 47);
    EXPECT_EQ(layout.moduleWidth, 19);
    EXPECT_EQ(layout.x, 3);
    // The shown code takes one text height above the bars; hidden, the bars start at 0. In both
    // cases they reach 150.
    EXPECT_EQ(layout.top, FakeMetrics::HeightOfA);
    EXPECT_EQ(layout.barBottom, 150);
    EXPECT_EQ(layout.texts, (std::vector<modBarcode::TextPlacement>{{"52495", 3, 0}}));

    const auto hidden =
        modBarcode::layoutSymbol(BarcodeType::Supplement5, {"52495", "52495", 900, 150, false}, metrics);
    EXPECT_EQ(hidden.top, 0);
    EXPECT_EQ(hidden.barBottom, 150);
    EXPECT_TRUE(hidden.texts.empty());
}

// Short codes are padded with zeros on the right, long ones cut to their first five digits, and an
// empty code gives five zeros. Both the drawn text and the module string follow the padded code.
TEST(Supplement5, CodesArePaddedOrCutToFive)
{
    const FakeMetrics metrics;
    struct Case {
        const char *numeric;
        const char *drawn;
    };
    for (const Case &c : {Case{"524", "52400"}, Case{"", "00000"}, Case{"5249512", "52495"}}) {
        EXPECT_EQ(modSupplement5::padCode(c.numeric), c.drawn);
        const auto layout =
            modBarcode::layoutSymbol(BarcodeType::Supplement5, {c.numeric, "", 900, 150, true}, metrics);
        ASSERT_EQ(layout.texts.size(), 1u);
        EXPECT_EQ(layout.texts[0].text, c.drawn) << c.numeric;
        EXPECT_EQ(layout.moduleString, modSupplement5::buildModuleString(c.drawn)) << c.numeric;
        EXPECT_EQ(layout.moduleString.size(), 47u) << c.numeric;
    }
}

// The value is the two-digit number mod 4: 12 → 0, 70 → 2, 5 → 1, 99 → 3. It picks one of four
// parities.
TEST(Supplement2, ParityByValueModFour)
{
    struct Case {
        const char *code;
        int value;
        const char *parity;
        const char *modules;
    };
    for (const Case &c :
         {Case{"12", 0, "AA", "10110011001010010011"}, Case{"70", 2, "BA", "10110010001010001101"},
          Case{"05", 1, "AB", "10110001101010111001"}, Case{"99", 3, "BB", "10110010111010010111"}}) {
        EXPECT_EQ(modSupplement2::getCheckDigit(c.code), c.value) << c.code;
        EXPECT_EQ(modSupplement2::getPattern(c.value, 2), c.parity) << c.code;
        EXPECT_EQ(modSupplement2::buildModuleString(c.code), c.modules) << c.code;
    }
    // A value of 4, outside 0 to 3, has no parity.
    EXPECT_EQ(modSupplement2::getPattern(4, 2), "");
}

TEST(Supplement2, LayoutOfAPaddedCode)
{
    const FakeMetrics metrics;
    const auto layout =
        modBarcode::layoutSymbol(BarcodeType::Supplement2, {"7", "7", 900, 150, true}, metrics);
    ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
    EXPECT_EQ(layout.totalModules, 20);
    // "7" is padded to "70", and 20 modules fill 900 pixels exactly at 45 each, so x is 0.
    EXPECT_EQ(layout.moduleWidth, 45);
    EXPECT_EQ(layout.x, 0);
    EXPECT_EQ(layout.top, FakeMetrics::HeightOfA);
    EXPECT_EQ(layout.moduleString, "10110010001010001101"); // "70"
    EXPECT_EQ(layout.texts, (std::vector<modBarcode::TextPlacement>{{"70", 0, 0}}));
}
