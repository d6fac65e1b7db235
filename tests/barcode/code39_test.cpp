/*
 * Tests the Code 39 tables and counts in modCode39 and the layout that modBarcode::layoutSymbol
 * builds for a Code 39 symbol. lookUp converts between values, characters and module patterns.
 * getCheckValue and getCheckCharacter give the check, and normaliseCode, getLeftOutCharacters and
 * buildModuleString decide what gets drawn. Module strings use '1' for a bar module and '0' for a
 * space module. The layout tests check that layoutSymbol's module string, module count, scaling
 * and left-out list agree with those functions, with FakeMetrics supplying the text sizes used for
 * placement.
 */
#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "barcode/modCode39.h"
#include "tests/barcode/fakemetrics.h"

#include <gtest/gtest.h>

#include <set>

using namespace barcodetest;

// The mode picks the direction: 0 turns a decimal value into its character, 1 turns one character
// into its 13-module pattern, and 2 turns a character back into its value. Any other mode, a value
// outside 0 to 42, a non-number, lower case or more than one character gives an empty string.
TEST(Code39, LookUpsByValueAndCharacter)
{
    struct Case {
        const char *text;
        int mode;
        const char *expected;
    };
    for (const Case &c : {
             Case{"32", 0, "W"},
             Case{"0", 0, "0"},
             Case{"10", 0, "A"},
             Case{"42", 0, "%"},
             Case{"43", 0, ""},
             Case{"-1", 0, ""},
             Case{"x", 0, ""},
             Case{"", 0, ""},
             Case{"0", 1, "1010011011010"},
             Case{"A", 1, "1101010010110"},
             Case{"9", 1, "1011001011010"},
             Case{"-", 1, "1001010110110"},
             Case{" ", 1, "1001101011010"},
             Case{"a", 1, ""},
             Case{"AB", 1, ""},
             Case{"W", 2, "32"},
             Case{"%", 2, "42"},
             Case{"0", 2, "0"},
             Case{"_", 2, ""},
             Case{"A", 3, ""},
         })
        EXPECT_EQ(modCode39::lookUp(c.text, c.mode), c.expected) << '"' << c.text << "\" mode " << c.mode;
}

// Each pattern is nine elements, bar first, exactly three of them wide: 6 narrow modules plus 3
// wide ones of two modules make 12, and the trailing gap makes 13.
TEST(Code39, EveryCharacterIsThreeWideOfNineElements)
{
    std::set<std::string> seen;
    for (const char c : modCode39::Characters) {
        const std::string pattern = modCode39::lookUp(std::string(1, c), 1);
        ASSERT_EQ(pattern.size(), 13u) << c;
        EXPECT_EQ(pattern.front(), '1') << c;
        EXPECT_EQ(pattern.back(), '0') << c; // the gap
        // Runs of one module are narrow, of two wide; bars and spaces alternate.
        int elements = 0, wide = 0;
        // The loop stops before the last module and the inner while never reaches it, so the gap
        // is never merged into a final space or counted as an element.
        for (size_t i = 0; i + 1 < pattern.size();) {
            size_t run = 1;
            while (i + run + 1 < pattern.size() && pattern[i + run] == pattern[i])
                ++run;
            EXPECT_LE(run, 2u) << c;
            wide += run == 2;
            ++elements;
            i += run;
        }
        EXPECT_EQ(elements, 9) << c;
        EXPECT_EQ(wide, 3) << c;
        // A failed insert means two characters share a pattern, which would make them
        // indistinguishable in the bars.
        EXPECT_TRUE(seen.insert(pattern).second) << "pattern of " << c << " repeats";
    }
    EXPECT_EQ(seen.size(), 43u);
    // An empty text still draws the 13-module start pattern and the 12-module stop pattern, which
    // has no trailing gap, for 25 modules.
    EXPECT_EQ(modCode39::buildModuleString(""), "1001011011010100101101101");
}

// The check value is the sum of the character values modulo 43: CODE39 gives 12+24+13+14+3+9 = 75,
// and 75 mod 43 = 32, which is W. "%%" gives 84 mod 43 = 41, which is '+'. Lower case and
// characters outside the set add nothing here, so "a_" gives 0, as the empty text does.
TEST(Code39, CheckValuesAndCharacters)
{
    struct Case {
        const char *text;
        int value;
        const char *character;
    };
    for (const Case &c : {Case{"CODE39", 32, "W"}, Case{"ABC-1", 27, "R"}, Case{"", 0, "0"},
                          Case{"a_", 0, "0"}, Case{"%%", 41, "+"}}) {
        EXPECT_EQ(modCode39::getCheckValue(c.text), c.value) << c.text;
        EXPECT_EQ(modCode39::getCheckCharacter(c.text), c.character) << c.text;
    }
}

// normaliseCode upper-cases letters and drops anything outside the set, including a two-byte UTF-8
// character as a whole.
TEST(Code39, NormalisingAndCounting)
{
    struct Case {
        const char *text;
        const char *normalised;
    };
    for (const Case &c : {Case{"CODE39", "CODE39"}, Case{"abc-1", "ABC-1"}, Case{"A_B", "AB"}, Case{"", ""},
                          Case{"a b$/+%.", "A B$/+%."},
                          Case{"\xC3\xA9"
                               "1",
                               "1"}})
        EXPECT_EQ(modCode39::normaliseCode(c.text), c.normalised) << c.text;

    // The count is the 25 modules of start and stop plus 13 per character, and 13 more with the
    // check character: 25 + 6 x 13 = 103, then 116.
    EXPECT_EQ(modCode39::getModuleCount("CODE39", false), 103);
    EXPECT_EQ(modCode39::getModuleCount("CODE39", true), 116);
    EXPECT_EQ(modCode39::getModuleCount("", false), 25);
    EXPECT_EQ(modCode39::getModuleCount("AB-CD", true), 13 + 13 * 6 + 12);
    EXPECT_EQ(modCode39::getModuleCount("\xC3\x89", false), 38); // one character, two bytes
}

TEST(Code39, ModuleStringOfCharactersInTurn)
{
    // Patterns are joined in text order between start and stop, and each character keeps its
    // trailing gap.
    const std::string modules = modCode39::buildModuleString("A9");
    EXPECT_EQ(modules, "1001011011010"
                       "1101010010110"
                       "1011001011010"
                       "100101101101");
    // A character outside the set adds nothing.
    EXPECT_EQ(modCode39::buildModuleString("A_9"), modules);
}

// 900 pixels over 103 modules gives an integer module width of 8 (900/103 is about 8.7). The 76
// pixels left over are split evenly, so the bars start at x = 38. The count excludes the check
// character. The bars end above the text band, and the text is centred under them. With the text
// hidden, the bars run to the full height of 150.
TEST(Code39, LayoutCentredWithTheTextBelow)
{
    const FakeMetrics metrics;
    const auto layout =
        modBarcode::layoutSymbol(BarcodeType::Code39, {"CODE39", "CODE39", 900, 150, true}, metrics);
    ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready);
    EXPECT_EQ(layout.totalModules, 103);
    EXPECT_EQ(layout.moduleWidth, 8);
    EXPECT_EQ(layout.x, 38);
    EXPECT_EQ(layout.top, 0);
    EXPECT_EQ(layout.barBottom, 150 - FakeMetrics::HeightOf1);
    EXPECT_EQ(layout.moduleString, modCode39::buildModuleString("CODE39"));
    EXPECT_EQ(layout.moduleString.size(), 103u);
    const int width = metrics.textWidth("CODE39");
    ASSERT_EQ(layout.texts.size(), 1u);
    EXPECT_EQ(layout.texts[0],
              (modBarcode::TextPlacement{"CODE39", (900 - width) / 2, 150 - FakeMetrics::HeightOfW}));

    const auto hidden =
        modBarcode::layoutSymbol(BarcodeType::Code39, {"CODE39", "CODE39", 900, 150, false}, metrics);
    EXPECT_TRUE(hidden.texts.empty());
    EXPECT_EQ(hidden.barBottom, 150);
}

// AB-CD-EF draws 25 + 8 x 13 = 129 modules, hyphens included. One pixel per module is the least
// width accepted, so 128 is refused and 129 lays out.
TEST(Code39, HyphensAreDrawnAndCounted)
{
    const FakeMetrics metrics;
    const int drawn = modCode39::getModuleCount("AB-CD-EF", false);
    EXPECT_EQ(drawn, 129);
    EXPECT_EQ(
        modBarcode::layoutSymbol(BarcodeType::Code39, {"AB-CD-EF", "", drawn - 1, 60, false}, metrics).status,
        modBarcode::SymbolStatus::TooSmall);
    const auto fits =
        modBarcode::layoutSymbol(BarcodeType::Code39, {"AB-CD-EF", "", drawn, 60, false}, metrics);
    EXPECT_EQ(fits.status, modBarcode::SymbolStatus::Ready);
    EXPECT_EQ(fits.moduleString.size(), static_cast<size_t>(drawn));
}

// layoutSymbol draws and prints the normalised code. It lists each left-out character once, in the
// order first met, so "A**_*b" gives "*_". Even an empty code, or one whose characters are all
// left out, lays out as Ready at this size.
TEST(Code39, ACharacterOutsideTheSetIsLeftOutAndNamedAndLowerCaseIsTheCapitals)
{
    const FakeMetrics metrics;
    struct Case {
        const char *code;
        const char *drawn;
        const char *leftOut;
    };
    for (const Case &c : {
             Case{"abc-1", "ABC-1", ""},
             Case{"AB*C", "ABC", "*"},
             Case{"A_B", "AB", "_"},
             Case{"A~", "A", "~"},
             Case{"*", "", "*"},
             Case{"A**_*b", "AB", "*_"},
             Case{"\xC3\x89t\xC3\xA9", "T", "\xC3\x89\xC3\xA9"},
             Case{"CODE 39\t", "CODE 39", "\t"},
             Case{"A B$/+%.-9", "A B$/+%.-9", ""},
             Case{"", "", ""},
         }) {
        const auto layout =
            modBarcode::layoutSymbol(BarcodeType::Code39, {c.code, c.code, 900, 150, true}, metrics);
        ASSERT_EQ(layout.status, modBarcode::SymbolStatus::Ready) << c.code;
        EXPECT_EQ(layout.moduleString, modCode39::buildModuleString(c.drawn)) << c.code;
        EXPECT_EQ(layout.totalModules, modCode39::getModuleCount(c.drawn, false)) << c.code;
        ASSERT_EQ(layout.texts.size(), 1u) << c.code;
        EXPECT_EQ(layout.texts[0].text, c.drawn) << c.code;
        EXPECT_EQ(layout.leftOut, c.leftOut) << c.code;
        EXPECT_EQ(modCode39::getLeftOutCharacters(c.code), c.leftOut) << c.code;
    }
}
