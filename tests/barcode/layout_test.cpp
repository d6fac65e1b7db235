/*
 * Tests the geometry that turns a symbol into pixels. getModuleBoxes turns module strings into bar
 * rectangles and advances an x position passed by reference. placeDigitsInBoxes centres printed
 * digits, and fitSymbol chooses the module width and left margin for a picture width. layoutSymbol
 * combines these and reports whether the symbol is ready, too small for the picture or of no known
 * symbology.
 */
#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "tests/barcode/fakemetrics.h"

#include <gtest/gtest.h>

using namespace modBarcode;
using barcodetest::FakeMetrics;

TEST(SymbolLayout, ModuleBoxesOfEveryModuleKind)
{
    int x = 10;
    // Arguments are the modules, the running x, 3 pixels a module, the bars' bottom at 100, a top
    // of 5 and a picture height of 120. Each box's right edge is inclusive, at left plus width
    // minus 1. '3' and '4' take two units, a bar and a space, and 'x' and '0' advance one unit
    // with no box.
    const auto boxes = getModuleBoxes("1234x0", x, 3, 100, 5, 120);
    const std::vector<ModuleBox> expected = {
        {10, 5, 12, 100},  // bar
        {13, 5, 15, 110},  // long bar: halfway down the 20-pixel band below the bars
        {16, 5, 18, 100},  // bar and a space
        {22, 50, 24, 100}, // half bar and a space
    };
    EXPECT_EQ(boxes, expected);
    EXPECT_EQ(x, 34); // 1 + 1 + 2 + 2 + 1 + 1 units of 3 pixels

    x = 10;
    // A space character makes no box and does not move x, so only the '1' advances it.
    EXPECT_EQ(getModuleBoxes("  1 ", x, 3, 100, 0, 120), (std::vector<ModuleBox>{{10, 0, 12, 100}}));
    EXPECT_EQ(x, 13);
    x = 7;
    EXPECT_TRUE(getModuleBoxes("   ", x, 3, 100, 0, 120).empty());
    EXPECT_EQ(x, 7);
}

TEST(SymbolLayout, LongAndHalfBarsRoundHalvesToEven)
{
    struct Case {
        int barBottom, height;
        int longBottom, halfTop;
    };
    // A long bar ends halfway between the bars' bottom and the picture height, with halves going
    // to even: (133+150)/2=141.5 gives 142, and (131+150)/2=140.5 gives 140. A half bar starts at
    // half the bars' bottom: 133 gives 66 and 131 gives 65.
    for (const Case &c :
         {Case{133, 150, 142, 66}, Case{131, 150, 140, 65}, Case{150, 150, 150, 75}, Case{0, 9, 4, 0}}) {
        int x = 0;
        const auto boxes = getModuleBoxes("24", x, 1, c.barBottom, 0, c.height);
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].bottom, c.longBottom) << c.barBottom << " of " << c.height;
        EXPECT_EQ(boxes[1].top, c.halfTop) << c.barBottom;
        EXPECT_EQ(boxes[1].bottom, c.barBottom);
    }
}

TEST(SymbolLayout, DigitsCentredInTheirBoxes)
{
    const FakeMetrics metrics;
    // Box of 56 pixels: "0" (9 wide) 23.5 -> 24, "1" (6) 25, "2" (11) 22.5 -> 22, "5" (10) 23.
    const auto placed = placeDigitsInBoxes(metrics, 150, "0125", 14, 7, 8);
    const std::vector<TextPlacement> expected = {
        {"0", 14 + 24, 133},
        {"1", 70 + 25, 133},
        {"2", 126 + 22, 133},
        {"5", 182 + 23, 133},
    };
    EXPECT_EQ(placed, expected);
    EXPECT_TRUE(placeDigitsInBoxes(metrics, 150, "", 14, 7, 8).empty());
}

TEST(SymbolLayout, FittingASymbolIntoAWidth)
{
    struct Case {
        int width, modules, mw, left;
    };
    // The module width is the width divided by the module count, rounded down, and the symbol is
    // centred in what remains. For 900/109 that is 8, leaving 28, so the margin is 14. For 900/47
    // it is 19, leaving 7, so the margin is 3. Any width below the module count, including zero or
    // negative ones, gives a module width of 0 and a margin of 0.
    for (const Case &c : {Case{900, 109, 8, 14}, Case{900, 105, 8, 30}, Case{900, 103, 8, 38},
                          Case{900, 47, 19, 3}, Case{900, 20, 45, 0}, Case{109, 109, 1, 0},
                          Case{108, 109, 0, 0}, Case{0, 109, 0, 0}, Case{-5, 109, 0, 0}}) {
        const SymbolFit fit = fitSymbol(c.width, c.modules);
        EXPECT_EQ(fit.moduleWidth, c.mw) << c.width << " / " << c.modules;
        EXPECT_EQ(fit.left, c.left) << c.width << " / " << c.modules;
    }
}

TEST(SymbolLayout, TooNarrowForOnePixelAModuleDrawsNothing)
{
    const FakeMetrics metrics;
    struct Case {
        int type;
        const char *code;
        int modules;
    };
    // Each count is the type's minimum. Code39 "AB-CD-EF" is 13+13*8+12=129.
    for (const Case &c : {
             Case{BarcodeType::UpcA, "03600029145", 109},
             Case{BarcodeType::Postnet, "123456789", 103},
             Case{BarcodeType::Ean13, "400638133393", 105},
             Case{BarcodeType::Isbn, "030640615", 105},
             Case{BarcodeType::Issn, "031784700", 105},
             Case{BarcodeType::Code39, "AB-CD-EF", 129},
             Case{BarcodeType::Supplement5, "52495", 47},
             Case{BarcodeType::Supplement2, "12", 20},
         }) {
        // One pixel short of the count gives TooSmall whether text is shown or not. The count is
        // still reported, but nothing is drawn. At exactly the count, each module is one pixel
        // wide.
        for (const bool text : {true, false}) {
            const SymbolLayout narrow =
                layoutSymbol(c.type, {c.code, c.code, c.modules - 1, 150, text}, metrics);
            EXPECT_EQ(narrow.status, SymbolStatus::TooSmall) << "type " << c.type;
            EXPECT_EQ(narrow.totalModules, c.modules) << "type " << c.type;
            EXPECT_EQ(narrow.moduleWidth, 0);
            EXPECT_TRUE(narrow.moduleBoxes().empty());
            EXPECT_TRUE(narrow.texts.empty());

            const SymbolLayout fits = layoutSymbol(c.type, {c.code, c.code, c.modules, 150, text}, metrics);
            EXPECT_EQ(fits.status, SymbolStatus::Ready) << "type " << c.type;
            EXPECT_EQ(fits.moduleWidth, 1);
            EXPECT_FALSE(fits.moduleBoxes().empty());
        }
        // The editor's minimum never lets through a width that cannot draw.
        EXPECT_GE(getMinimumWidth(c.type, c.code), c.modules) << "type " << c.type;
    }
}

TEST(SymbolLayout, EveryModuleStaysInsideThePicture)
{
    const FakeMetrics metrics;
    const std::vector<std::pair<int, std::string>> codes = {
        {BarcodeType::UpcA, "03600029145"},   {BarcodeType::Postnet, "555551234"},
        {BarcodeType::Ean13, "400638133393"}, {BarcodeType::Isbn, "030640615"},
        {BarcodeType::Issn, "031784700"},     {BarcodeType::Code39, "CODE39"},
        {BarcodeType::Supplement5, "52495"},  {BarcodeType::Supplement2, "12"},
    };
    // At 47 pixels most types are too small and are skipped; only the symbols of 47 modules or
    // fewer are checked there.
    for (const auto &[type, code] : codes) {
        for (const int width : {900, 333, 47}) {
            const SymbolLayout layout = layoutSymbol(type, {code, code, width, 150, true}, metrics);
            if (layout.status != SymbolStatus::Ready)
                continue;
            const auto boxes = layout.moduleBoxes();
            ASSERT_FALSE(boxes.empty()) << "type " << type;
            EXPECT_GE(boxes.front().left, 0) << "type " << type << " width " << width;
            EXPECT_LT(boxes.back().right, width) << "type " << type << " width " << width;
        }
    }
}

TEST(SymbolLayout, OtherTypesLeaveThePictureBlank)
{
    const FakeMetrics metrics;
    // Type numbers with no symbology give NoSymbology and an empty layout.
    for (const int type : {8, -1, 255}) {
        const SymbolLayout layout = layoutSymbol(type, {"123", "123", 900, 150, true}, metrics);
        EXPECT_EQ(layout.status, SymbolStatus::NoSymbology) << type;
        EXPECT_TRUE(layout.moduleString.empty());
        EXPECT_TRUE(layout.moduleBoxes().empty());
        EXPECT_TRUE(layout.texts.empty());
    }
}
