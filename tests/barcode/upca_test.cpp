/*
 * Checks the UPC-A encoder and its layout: the bar pattern for each digit on each side, padding or
 * cutting a code to eleven digits, its check digit, the module string with and without long bars,
 * and where modBarcode::layoutSymbol places the bars and the twelve printed digits in a 900 by 150
 * box measured with FakeMetrics.
 */
#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "barcode/modUpcA.h"
#include "tests/barcode/fakemetrics.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace barcodetest;

namespace {

// 036000291452 with the guards, the first and the last digit long.
const std::string Symbol036000291452 =
    "20200022020111101010111100011010001101000110102020110110011101001100110101110010011102202200202";

// Turns each '2' into an ordinary '1', giving what buildModuleString returns when its second
// argument is false.
std::string plainBars(std::string modules)
{
    std::replace(modules.begin(), modules.end(), '2', '1');
    return modules;
}

std::string repeated(const std::string &pattern, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += pattern;
    return out;
}

} // namespace

TEST(UpcA, DigitPatternsAreThePublishedOnes)
{
    const char *left[] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                          "0110001", "0101111", "0111011", "0110111", "0001011"};
    const char *right[] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                           "1001110", "1010000", "1000100", "1001000", "1110100"};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(modUpcA::getPattern(d, 0), left[d]) << d;
        EXPECT_EQ(modUpcA::getPattern(d, 1), right[d]) << d;
    }
    // Only 0 and 1 as the second argument and only digits 0 to 9 have a pattern; anything else
    // gives an empty string.
    EXPECT_EQ(modUpcA::getPattern(3, 2), "");
    EXPECT_EQ(modUpcA::getPattern(10, 0), "");
}

TEST(UpcA, CheckDigitsAndDrawnDigits)
{
    struct Case {
        const char *code;
        const char *drawn; // padCode
        int check;
    };
    // The expected checks agree with weighting the 1st, 3rd, ... 11th digits by three: 03600029145
    // gives (0+6+0+2+1+5)×3 + (3+0+0+9+4) = 42 + 16 = 58, and 10 − 8 = 2; a short code counts as
    // padded, so 12345 gives 27 + 6 = 33 and a check of 7.
    for (const Case &c : {
             Case{"03600029145", "03600029145", 2},
             Case{"04900004256", "04900004256", 6},
             Case{"12345", "12345000000", 7},
             Case{"", "00000000000", 0},
             // Digits past the eleventh are neither drawn nor summed.
             Case{"036000291459999", "03600029145", 2},
         }) {
        EXPECT_EQ(modUpcA::padCode(c.code), c.drawn) << c.code;
        EXPECT_EQ(modUpcA::getCheckDigit(c.code), c.check) << c.code;
    }
}

TEST(UpcA, ModuleStrings)
{
    EXPECT_EQ(modUpcA::buildModuleString("036000291452", true), Symbol036000291452);
    EXPECT_EQ(modUpcA::buildModuleString("036000291452", false), plainBars(Symbol036000291452));
    const std::string zeros = modUpcA::buildModuleString("000000000000", false);
    EXPECT_EQ(zeros.size(), 95u);
    // 95 is two 3-module guards, twelve 7-module digits and the 5-module centre guard.
    EXPECT_EQ(zeros, "101" + repeated("0001101", 6) + "01010" + repeated("1110010", 6) + "101");
}

TEST(UpcA, LayoutWithTextShown)
{
    const FakeMetrics metrics;
    const auto layout = modBarcode::layoutSymbol(BarcodeType::UpcA,
                                                 {"03600029145", "0-36000-29145", 900, 150, true}, metrics);
    ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
    // 95 modules plus 7 of quiet zone on each side; 900 / 109 floors to 8 pixels, and the 900 −
    // 872 = 28 left over are split, 14 on each side.
    EXPECT_EQ(layout.totalModules, 109);
    EXPECT_EQ(layout.moduleWidth, 8);
    EXPECT_EQ(layout.x, 70); // 14 for the centring, 56 of quiet zone
    EXPECT_EQ(layout.top, 0);
    EXPECT_EQ(layout.barBottom, 150 - FakeMetrics::HeightOf1);
    EXPECT_EQ(layout.moduleString, Symbol036000291452);

    const auto boxes = layout.moduleBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), (modBarcode::ModuleBox{70, 0, 77, 142})); // long guard bar
    // Right edges are inclusive: 70 + 95 × 8 − 1 = 829.
    EXPECT_EQ(boxes.back().right, 70 + 95 * 8 - 1);

    // The digits: the first in the left quiet zone, five and five under the
    // bars, the check digit in the right quiet zone.
    ASSERT_EQ(layout.texts.size(), 12u);
    EXPECT_EQ(joinedTexts(layout), "036000291452");
    // Each box is 7 modules, 56 pixels: the first is the left quiet zone from 14; 150 is 10
    // modules past x; 470 follows the sixth digit at 374 by its 56 plus the 40 of the centre
    // guard; 830 begins the right quiet zone.
    const int boxStarts[] = {14, 150, 206, 262, 318, 374, 470, 526, 582, 638, 694, 830};
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(layout.texts[i].x, centredIn(boxStarts[i], 56, layout.texts[i].text[0])) << i;
        EXPECT_EQ(layout.texts[i].top, 150 - FakeMetrics::HeightOf1) << i;
    }
}

TEST(UpcA, LayoutWithTextHidden)
{
    const FakeMetrics metrics;
    const auto layout =
        modBarcode::layoutSymbol(BarcodeType::UpcA, {"03600029145", "", 900, 150, false}, metrics);
    ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
    EXPECT_EQ(layout.barBottom, 150);
    EXPECT_EQ(layout.moduleString, plainBars(Symbol036000291452));
    EXPECT_TRUE(layout.texts.empty());
    for (const auto &box : layout.moduleBoxes())
        EXPECT_EQ(box.bottom, 150);
}

TEST(UpcA, ShortAndLongCodesDrawElevenDigitsAndTheirCheck)
{
    const FakeMetrics metrics;
    struct Case {
        const char *numeric;
        const char *printed;
    };
    // The check digit is taken from the eleven digits drawn, so a short code is padded and a long
    // one cut first.
    for (const Case &c : {Case{"12345", "123450000007"}, Case{"00000000000", "000000000000"},
                          Case{"036000291459999", "036000291452"}}) {
        const auto layout =
            modBarcode::layoutSymbol(BarcodeType::UpcA, {c.numeric, "", 900, 150, true}, metrics);
        EXPECT_EQ(joinedTexts(layout), c.printed) << c.numeric;
        EXPECT_EQ(layout.moduleString, modUpcA::buildModuleString(c.printed, true)) << c.numeric;
    }
}

TEST(UpcA, NormalisedCodes)
{
    // Non-digits are dropped before padding: 'A-1' keeps only the '1'.
    EXPECT_EQ(modUpcA::normaliseCode(""), "00000000000");
    EXPECT_EQ(modUpcA::normaliseCode("0 36000 29145"), "03600029145");
    EXPECT_EQ(modUpcA::normaliseCode("A-1"), "10000000000");
}
