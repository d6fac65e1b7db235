/*
 * Checks POSTNET encoding: the ten five-bar digit patterns, the check digit, the module string
 * built from digits and check digit, and the layout of bars and digits in a 900 x 150 box measured
 * with FakeMetrics. It also checks how input codes are normalised to 5, 9 or 11 digits. units()
 * turns a module string into the module count that the layout divides the width by.
 */
#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "barcode/modPostnet.h"
#include "tests/barcode/fakemetrics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace barcodetest;

namespace {

// 123456789 and its check digit 5 between the frame bars.
const std::string Symbol1234567895 = "3444334434344334434434343443344344433443434344434341";

// Module units a module string takes: "3" and "4" two, the rest one.
int units(const std::string &modules)
{
    int n = 0;
    for (const char c : modules)
        n += (c == '3' || c == '4') ? 2 : 1;
    return n;
}

} // namespace

TEST(Postnet, EveryDigitHasTwoFullBarsOfFive)
{
    std::set<std::string> seen;
    for (int d = 0; d < 10; ++d) {
        // In a pattern '1' is a full bar and '0' a half bar, as the half bar of digit 1 in the
        // layout test shows.
        const std::string bars = modPostnet::getPattern(d);
        ASSERT_EQ(bars.size(), 5u) << d;
        EXPECT_EQ(std::count(bars.begin(), bars.end(), '1'), 2) << d;
        // insert returns false for a repeated pattern, so all ten digits must differ.
        EXPECT_TRUE(seen.insert(bars).second) << d;
    }
    EXPECT_EQ(modPostnet::getPattern(0), "11000");
    EXPECT_EQ(modPostnet::getPattern(7), "10001");
    // A digit outside 0 to 9 gives no pattern.
    EXPECT_EQ(modPostnet::getPattern(10), "");
}

TEST(Postnet, CheckDigits)
{
    struct Case {
        const char *code;
        int check;
    };
    // The check digit brings the digit sum up to a multiple of ten: 1 + 2 + ... + 9 = 45, and 45 +
    // 5 = 50; 12345 sums to 15, which gives 5; an empty code gives 0.
    for (const Case &c : {Case{"123456789", 5}, Case{"555551234", 5}, Case{"12345", 5}, Case{"", 0},
                          Case{"000000000", 0}, Case{"999999999", 9}})
        EXPECT_EQ(modPostnet::getCheckDigit(c.code), c.check) << c.code;
}

TEST(Postnet, ZipPlusFourFillsTheWidth)
{
    // The input already ends in its check digit, 5.
    EXPECT_EQ(modPostnet::buildModuleString("1234567895"), Symbol1234567895);
    EXPECT_EQ(units(Symbol1234567895), 103);

    const FakeMetrics metrics;
    const auto layout =
        modBarcode::layoutSymbol(BarcodeType::Postnet, {"123456789", "12345-6789", 900, 150, true}, metrics);
    ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
    EXPECT_EQ(layout.moduleString, Symbol1234567895);
    // 900 dots across 103 modules: 103 x 8 = 824 fits and 103 x 9 = 927 does not, so 8; centred, x
    // = (900 - 824) / 2 = 38.
    EXPECT_EQ(layout.moduleWidth, 8);
    EXPECT_EQ(layout.x, 38);
    // The digits take the bottom HeightOf1 rows, so the bars stop above them.
    const int barBottom = 150 - FakeMetrics::HeightOf1;
    EXPECT_EQ(layout.barBottom, barBottom);

    const auto boxes = layout.moduleBoxes();
    ASSERT_EQ(boxes.size(), 52u); // two frame bars and five bars a digit
    EXPECT_EQ(boxes.front(), (modBarcode::ModuleBox{38, 0, 45, barBottom}));
    // Each bar takes two modules, bar then gap, so the second bar starts at 38 + 2 x 8 = 54 and
    // spans 8 dots.
    EXPECT_EQ(boxes[1], (modBarcode::ModuleBox{54, barBottom / 2, 61, barBottom})); // half bar of "1"
    EXPECT_EQ(boxes.back(), (modBarcode::ModuleBox{38 + 102 * 8, 0, 38 + 103 * 8 - 1, barBottom}));

    // Each digit, the check digit too, under its five bars.
    ASSERT_EQ(layout.texts.size(), 10u);
    EXPECT_EQ(joinedTexts(layout), "1234567895");
    for (size_t i = 0; i < 10; ++i) {
        // Each digit has five bars of two 8-dot modules, 80 dots in all; the first digit starts
        // right after the frame bar, at 54.
        EXPECT_EQ(layout.texts[i].x, centredIn(54 + 80 * static_cast<int>(i), 80, layout.texts[i].text[0]))
            << i;
        EXPECT_EQ(layout.texts[i].top, 150 - FakeMetrics::HeightOf1);
    }
}

TEST(Postnet, AFiveDigitZipLeavesTheRightEmpty)
{
    const FakeMetrics metrics;
    const auto layout =
        modBarcode::layoutSymbol(BarcodeType::Postnet, {"12345", "12345", 900, 150, false}, metrics);
    ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
    EXPECT_EQ(units(layout.moduleString), 63);
    EXPECT_EQ(layout.moduleWidth, 8); // as for 103 modules
    // With no text shown, the bars run to the bottom of the box.
    EXPECT_EQ(layout.barBottom, 150);
    const auto boxes = layout.moduleBoxes();
    ASSERT_FALSE(boxes.empty());
    // 63 modules of 8 dots from x = 38; the last dot is 38 + 504 - 1 = 541, leaving the rest of
    // the width empty.
    EXPECT_EQ(boxes.back().right, 38 + 63 * 8 - 1);
    EXPECT_TRUE(layout.texts.empty());
}

TEST(Postnet, NormalisedCodesKeepAZipAZipPlusFourOrADeliveryPointAndPadOrCutAnyOtherToNine)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", "000000000"},
        {"55555-1234", "555551234"},
        {"12345", "12345"},
        {"12345-67890-1", "12345678901"},
        {"123456", "123456000"},
        {"1234567890", "123456789"},
        {"123456789012", "123456789"},
    };
    for (const auto &[text, code] : cases)
        EXPECT_EQ(modPostnet::normaliseCode(text), code) << text;
}
