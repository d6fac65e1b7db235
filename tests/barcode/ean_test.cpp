/*
 * Tests the EAN-13 encoder and the ISBN and ISSN encoders whose symbols are drawn as EAN-13. Raw
 * text goes through hyphenateCode, which normalises and groups it. keepDigits then gives the
 * numeric code, and layoutSymbol takes both forms. From these it builds a top line, the thirteen
 * printed digits and the module string that buildModuleString would give for the same EAN. Font
 * sizes come from FakeMetrics, so text positions and bar heights can be checked in exact pixels.
 */
#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "barcode/modEan13.h"
#include "barcode/modISSN.h"
#include "barcode/modIsbn.h"
#include "tests/barcode/fakemetrics.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace barcodetest;

namespace {

// 4006381333931 with long guard bars.
const std::string Symbol4006381333931 =
    "20200011010100111010111101111010001001011001102020100001010000101000010111010010000101100110202";

} // namespace

// The second argument of getPattern picks a table. Index 1 must match the listed set exactly,
// while indexes 0 and 2 are only checked to give seven modules. Index 3 maps a leading digit to a
// six-letter A/B parity word.
TEST(Ean13, NumberSetsAndFirstDigitParity)
{
    const char *setB[] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                          "0111001", "0000101", "0010001", "0001001", "0010111"};
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(modEan13::getPattern(d, 1), setB[d]) << d;
        EXPECT_EQ(modEan13::getPattern(d, 0).size(), 7u);
        EXPECT_EQ(modEan13::getPattern(d, 2).size(), 7u);
    }
    EXPECT_EQ(modEan13::getPattern(0, 3), "AAAAAA");
    EXPECT_EQ(modEan13::getPattern(4, 3), "ABAABB");
    EXPECT_EQ(modEan13::getPattern(9, 3), "ABBABA");
    // A table index past 3 yields an empty string rather than failing.
    EXPECT_EQ(modEan13::getPattern(4, 4), "");
}

// padCode always yields the twelve digits that are drawn: shorter codes are right-padded with
// zeros and longer ones are cut. getCheckDigit sums those same twelve.
TEST(Ean13, CheckDigitsAndDrawnDigits)
{
    struct Case {
        const char *code;
        const char *drawn;
        int check;
    };
    // The expected checks follow the EAN-13 rule. For 400638133393, the odd positions sum to
    // 4+0+3+1+3+9=20 and the even positions to 0+6+8+3+3+3=23. That gives 20+3*23=89, so the check
    // is 1. For "40063", the padded 400630000000 gives 7+3*6=25, so the check is 5.
    for (const Case &c : {
             Case{"400638133393", "400638133393", 1},
             Case{"590123412345", "590123412345", 7},
             Case{"978030640615", "978030640615", 7},
             Case{"40063", "400630000000", 5},
             Case{"40063813339399", "400638133393", 1},
         }) {
        EXPECT_EQ(modEan13::padCode(c.code), c.drawn) << c.code;
        EXPECT_EQ(modEan13::getCheckDigit(c.code), c.check) << c.code;
    }
}

// With true, buildModuleString keeps the '2' modules that mark long guard bars. With false, every
// one of them becomes an ordinary '1', and nothing else changes.
TEST(Ean13, ModuleStringsAndLayout)
{
    EXPECT_EQ(modEan13::buildModuleString("4006381333931", true), Symbol4006381333931);
    std::string plain = Symbol4006381333931;
    std::replace(plain.begin(), plain.end(), '2', '1');
    EXPECT_EQ(modEan13::buildModuleString("4006381333931", false), plain);

    const FakeMetrics metrics;
    // Arguments are the numeric code, the formatted code, a 900 by 150 pixel picture, and text
    // shown.
    const auto layout = modBarcode::layoutSymbol(BarcodeType::Ean13,
                                                 {"400638133393", "400-638133393", 900, 150, true}, metrics);
    ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
    // 105 modules is the 95-module symbol plus room for the leading digit. fitSymbol then gives
    // 900/105=8 pixels a module and a left margin of (900-840)/2=30.
    EXPECT_EQ(layout.totalModules, 105);
    EXPECT_EQ(layout.moduleWidth, 8);
    // Bars start after the leading digit's box of 7 modules: 30+7*8=86.
    EXPECT_EQ(layout.x, 86);
    EXPECT_EQ(layout.top, 0);
    // The digit line's height is measured with "1", so the bars stop that far above the bottom.
    EXPECT_EQ(layout.barBottom, 150 - FakeMetrics::HeightOf1);
    EXPECT_EQ(layout.moduleString, Symbol4006381333931);
    ASSERT_EQ(layout.texts.size(), 13u);
    EXPECT_EQ(joinedTexts(layout), "4006381333931");
    // The first box is at the margin, 30. The left half starts at 86+3*8=110 after the start
    // guard, with boxes 56 pixels apart. The right half starts at 390+56+5*8=486 after the middle
    // guard.
    const int boxStarts[] = {30, 110, 166, 222, 278, 334, 390, 486, 542, 598, 654, 710, 766};
    for (size_t i = 0; i < 13; ++i)
        EXPECT_EQ(layout.texts[i].x, centredIn(boxStarts[i], 56, layout.texts[i].text[0])) << i;

    // Digits past the twelfth are neither drawn nor summed.
    const auto longer =
        modBarcode::layoutSymbol(BarcodeType::Ean13, {"40063813339399", "", 900, 150, true}, metrics);
    // A 14-digit input gives the same printed digits, check digit and modules as its first twelve.
    EXPECT_EQ(joinedTexts(longer), "4006381333931");
    EXPECT_EQ(longer.moduleString, Symbol4006381333931);
}

// Only the digits of the input are kept, so a check digit past the ninth digit is dropped. An
// input without hyphens is cut or zero-padded to nine digits and grouped 3-3-3. Hyphenated input
// keeps its own grouping, and the missing digits are filled with zeros as the cases show.
TEST(Isbn, Hyphenation)
{
    struct Case {
        const char *raw;
        const char *formatted;
    };
    // "123456-12345678-1" keeps 5 digits, then only 4 of the second part to reach nine, and leaves
    // the third part empty. "ab1-c2-3d" reads as "1-2-3".
    for (const Case &c : {
             Case{"0-306-40615-2", "0-306-40615"},
             Case{"123456789", "123-456-789"},
             Case{"12", "120-000-000"},
             Case{"1-2-3", "1-20-300000"},
             Case{"", "000-000-000"},
             Case{"1234567890123", "123-456-789"},
             Case{"0-306", "0-306-00000"},
             // Parts are cut to 5, 7 and 6 digits, and to nine digits in all.
             Case{"123456-12345678-1", "12345-1234-"},
             Case{"99999-9999-9", "99999-9999-"},
             Case{"1-23-456789", "1-23-456789"},
             Case{"ab1-c2-3d", "1-20-300000"},
         })
        EXPECT_EQ(modIsbn::hyphenateCode(c.raw), c.formatted) << c.raw;
    // padParts and formatNineDigits are the two steps hyphenateCode chooses between: the first for
    // hyphenated input, the second for plain digits.
    EXPECT_EQ(modIsbn::padParts("1-2-3"), "1-20-300000");
    EXPECT_EQ(modIsbn::padParts("0-306-40615"), "0-306-40615");
    EXPECT_EQ(modIsbn::formatNineDigits("030640615"), "030-640-615");
}

// The expected characters follow the ISBN-10 rule: the digits are weighted 10 down to 2, and the
// check brings the total to a multiple of 11. For 123456789 the total is 210, which leaves 1, so
// the check is 10 and is shown as "X". An all-zero code gives "0", not 11. Hyphens are ignored.
TEST(Isbn, CheckCharacters)
{
    struct Case {
        const char *formatted;
        const char *check;
    };
    for (const Case &c : {Case{"0-306-40615", "2"}, Case{"123-456-789", "X"}, Case{"120-000-000", "5"},
                          Case{"000-000-000", "0"}, Case{"0-19-853453", "1"}})
        EXPECT_EQ(modIsbn::getCheckCharacter(c.formatted), c.check) << c.formatted;
}

// The value is handled as it comes from a database: the stored text is hyphenated, and its digits
// become the numeric code. The layout prefixes 978, drops the ISBN check and computes the EAN
// check 7. It prints the top line with the ISBN check appended, followed by the thirteen digits
// from index 1.
TEST(Isbn, LayoutFromADatabaseValue)
{
    const FakeMetrics metrics;
    const std::string formatted = modIsbn::hyphenateCode("0-306-40615-2");
    const std::string numeric = modBarcode::keepDigits(formatted);
    const auto layout =
        modBarcode::layoutSymbol(BarcodeType::Isbn, {numeric, formatted, 900, 150, true}, metrics);
    ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
    ASSERT_EQ(layout.texts.size(), 14u);
    // The top line starts at the bars' x of 86 and at y 0.
    EXPECT_EQ(layout.texts[0], (modBarcode::TextPlacement{"ISBN 0-306-40615-2", 86, 0}));
    EXPECT_EQ(joinedTexts(layout, 1), "9780306406157");
    EXPECT_EQ(layout.moduleString, modEan13::buildModuleString("9780306406157", true));
    EXPECT_EQ(layout.top, FakeMetrics::HeightOf1); // below the top line
    EXPECT_EQ(layout.barBottom, 150 - FakeMetrics::HeightOf1);

    // With the text flag off there is no text at all, the bars fill the full height and the guard
    // bars are not lengthened.
    const auto hidden =
        modBarcode::layoutSymbol(BarcodeType::Isbn, {numeric, formatted, 900, 150, false}, metrics);
    EXPECT_TRUE(hidden.texts.empty());
    EXPECT_EQ(hidden.top, 0);
    EXPECT_EQ(hidden.barBottom, 150);
    EXPECT_EQ(hidden.moduleString, modEan13::buildModuleString("9780306406157", false));

    // The all-zero code still draws. Its ISBN check is 0, and 978000000000 gives 17+3*7=38, so the
    // EAN check is 2.
    const auto empty =
        modBarcode::layoutSymbol(BarcodeType::Isbn, {"000000000", "000-000-000", 900, 150, true}, metrics);
    EXPECT_EQ(empty.texts[0].text, "ISBN 000-000-000-0");
    EXPECT_EQ(joinedTexts(empty, 1), "9780000000002");
}

// ISSN codes are grouped 4-3-2, with the last two digits being the issue. Eight characters read as
// the ISSN with its check character, which is dropped whether it is a digit, "X" or "x". Nine
// digits keep the last two as the issue. Shorter input is right-padded with zeros, and a one-digit
// issue "5" becomes "50".
TEST(Issn, Hyphenation)
{
    struct Case {
        const char *raw;
        const char *formatted;
    };
    for (const Case &c : {
             Case{"0317-8471", "0317-847-00"},
             Case{"", "0000-000-00"},
             // Seven digits and the check character: the ISSN itself, issue 00.
             Case{"03178471", "0317-847-00"},
             Case{"0317847X", "0317-847-00"},
             Case{"0317847x", "0317-847-00"},
             Case{"10501245", "1050-124-00"},
             Case{"031784712", "0317-847-12"},
             Case{"0317847", "0317-847-00"},
             Case{"031784", "0317-840-00"},
             Case{"0317-847-5", "0317-847-50"},
             Case{"0317-847-05", "0317-847-05"},
         })
        EXPECT_EQ(modISSN::hyphenateCode(c.raw), c.formatted) << c.raw;
    // formatNineDigits groups nine plain digits; padParts fills an empty issue with "00".
    EXPECT_EQ(modISSN::formatNineDigits("031784700"), "0317-847-00");
    EXPECT_EQ(modISSN::padParts("0317-847-"), "0317-847-00");
}

// The expected characters follow the ISSN rule: the seven digits are weighted 8 down to 2, modulo
// 11. For 0317847 the total is 120, which leaves 10, so the check is 1. For 1050124 the total is
// 56, which leaves 1, so the check is 10 and is shown as "X".
TEST(Issn, CheckCharacters)
{
    struct Case {
        const char *formatted;
        const char *check;
    };
    for (const Case &c : {Case{"0317-847-00", "1"}, Case{"0000-000-00", "0"}, Case{"1050-124-00", "X"},
                          Case{"2049-363-00", "0"}})
        EXPECT_EQ(modISSN::getCheckCharacter(c.formatted), c.check) << c.formatted;
}

// The top line shows the ISSN as 4-4 with its own check. The EAN is 977, then the seven digits,
// the two issue digits and the EAN check. For the empty code, 977000000000 gives 16+3*7=37, so the
// check is 3.
TEST(Issn, LayoutOfTheSerialAndAnEmptyCode)
{
    const FakeMetrics metrics;
    struct Case {
        const char *raw;
        const char *topLine;
        const char *ean;
    };
    for (const Case &c :
         {Case{"0317-8471", "ISSN 0317-8471", "9770317847001"},
          Case{"03178471", "ISSN 0317-8471", "9770317847001"}, Case{"", "ISSN 0000-0000", "9770000000003"}}) {
        // Both the hyphenated and the plain eight-character input must give the same layout.
        const std::string formatted = modISSN::hyphenateCode(c.raw);
        const auto layout = modBarcode::layoutSymbol(
            BarcodeType::Issn, {modBarcode::keepDigits(formatted), formatted, 900, 150, true}, metrics);
        ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
        ASSERT_FALSE(layout.texts.empty());
        EXPECT_EQ(layout.texts[0], (modBarcode::TextPlacement{c.topLine, 86, 0})) << c.raw;
        EXPECT_EQ(joinedTexts(layout, 1), c.ean) << c.raw;
        EXPECT_EQ(layout.moduleString, modEan13::buildModuleString(c.ean, true)) << c.raw;
    }
}
