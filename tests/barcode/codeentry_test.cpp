// Typing a code in the barcode editor, without its widgets: the code the
// boxes make, a stored code split back into them, the check display and the
// checks before OK with their messages.

#include "barcode/barcodetype.h"
#include "barcode/codeentry.h"
#include "barcode/modBarcode.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace BarcodeType;

// Builds the barcode tables before every test, so each test runs with them initialised whatever
// the order.
class CodeEntry : public ::testing::Test {
protected:
    void SetUp() override { modBarcode::initializeBarcodeTables(); }
};

// Symbology types are indexes 0 to 7. Each has an entry text, a frame caption and a list of box
// maximum lengths. An index outside that range gives no spec and an empty entry text. Code 39 is
// one box of up to 255 characters.
TEST_F(CodeEntry, EachSymbologyHasItsEntryAndFrame)
{
    const char *entries[] = {"UPC_A", "POSTNET", "EAN_13",       "ISBN",
                             "ISSN",  "CODE_39", "SUPPLEMENT_5", "SUPPLEMENT_2"};
    const char *captions[] = {"UPC-A", "Postnet", "EAN-13",    "ISBN",
                              "ISSN",  "CODE-39", "UPC SUP-5", "UPC SUP-2"};
    const QList<int> lengths[] = {{1, 5, 5}, {5, 4}, {3, 10}, {5, 7, 6}, {4, 3, 2}, {255}, {5}, {2}};
    for (int type = 0; type < 8; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(vlm::symbologyEntryText(type), entries[type]);
        const vlm::CodeFrameSpec *spec = vlm::codeFrameSpec(type);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->caption, captions[type]);
        QList<int> boxes;
        for (const auto &b : spec->boxes)
            boxes.append(b.maxLength);
        EXPECT_EQ(boxes, lengths[type]);
    }
    EXPECT_EQ(vlm::codeFrameSpec(8), nullptr);
    EXPECT_EQ(vlm::codeFrameSpec(-1), nullptr);
    EXPECT_EQ(vlm::symbologyEntryText(8), "");
}

// formattedInputCode joins the boxes with hyphens in order. An unknown type, or a box count other
// than the frame's, gives an empty string.
TEST_F(CodeEntry, TheBoxesMakeTheFormattedCode)
{
    struct Case {
        int type;
        QStringList boxes;
        const char *formatted;
    } cases[] = {
        {UpcA, {"0", "36000", "29145"}, "0-36000-29145"},
        {Postnet, {"12345", "6789"}, "12345-6789"},
        {Ean13, {"400", "638133393"}, "400-638133393"},
        {Isbn, {"1", "2", "3"}, "1-2-3"}, // without "978"
        {Issn, {"0317", "847", "00"}, "0317-847-00"},
        {Code39, {"AB-CD"}, "AB-CD"},
        {Supplement5, {"52495"}, "52495"},
        {Supplement2, {"07"}, "07"},
        {9, {"1"}, ""},
        {UpcA, {"1", "2"}, ""}, // not the frame's boxes
    };
    for (const Case &c : cases)
        EXPECT_EQ(vlm::formattedInputCode(c.type, c.boxes), c.formatted) << c.type << " " << c.formatted;
}

// codePartsForBoxes returns the box contents, or nullopt when the code cannot fit the frame.
// Hyphen-separated parts that each fit their box are kept as they are. Otherwise the hyphens are
// removed and the characters are dealt out by box length, so EAN-13 "4006" fills 3 then 1, and
// Postnet "123-45-6789" becomes 12345 and 6789. DATABASE and SERIAL become zeros filling every
// box. An empty code, more characters than all the boxes hold, or an unknown type gives nullopt.
TEST_F(CodeEntry, AStoredCodeGoesBackIntoTheBoxesWhenTheFrameTakesIt)
{
    struct Case {
        const char *name;
        int type;
        QString code;
        std::optional<QStringList> parts;
    } cases[] = {
        {"UpcA", UpcA, "0-36000-29145", QStringList{"0", "36000", "29145"}},
        {"Isbn", Isbn, "030-640-615", QStringList{"030", "640", "615"}},
        {"Code39KeepsItsHyphens", Code39, "AB-CD", QStringList{"AB-CD"}},
        {"FewerPartsLeaveBoxesEmpty", Postnet, "12345", QStringList{"12345", ""}},
        {"PartsShorterThanTheirBoxes", UpcA, "0-360-29", QStringList{"0", "360", "29"}},
        // Stored without dashes, or in parts that do not fit the boxes, the
        // digits spread over the boxes by their lengths: none is lost.
        {"UpcAWithoutDashes", UpcA, "03600029145", QStringList{"0", "36000", "29145"}},
        {"PostnetWithoutDashes", Postnet, "123456789", QStringList{"12345", "6789"}},
        {"Ean13WithoutDashes", Ean13, "400638133393", QStringList{"400", "638133393"}},
        {"Ean13ShortWithoutDashes", Ean13, "4006", QStringList{"400", "6"}},
        {"Ean13PartTooLong", Ean13, "4006-38133393", QStringList{"400", "638133393"}},
        {"IssnWithoutDashes", Issn, "031784700", QStringList{"0317", "847", "00"}},
        {"AddOnWithADash", Supplement5, "524-95", QStringList{"52495"}},
        {"MorePartsThanBoxes", Postnet, "123-45-6789", QStringList{"12345", "6789"}},
        {"DatabaseIsTheSampleCode", UpcA, "DATABASE", QStringList{"0", "00000", "00000"}},
        {"SerialIsTheSampleCode", Ean13, "SERIAL", QStringList{"000", "000000000"}},
        {"Empty", UpcA, "", std::nullopt},
        {"TooLongForUpcA", UpcA, "0-36000-291450", std::nullopt},
        {"TooLongForTheAddOn", Supplement2, "123", std::nullopt},
        {"Code39Of256", Code39, QString(256, 'A'), std::nullopt},
        {"Code39Of255", Code39, QString(255, 'A'), QStringList{QString(255, 'A')}},
        {"NoSymbology", 8, "1", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vlm::codePartsForBoxes(c.type, c.code), c.parts);
    }
}

// For UPC-A, the odd positions sum to 0+6+0+2+1+5 = 14, and times 3 that is 42. The even positions
// sum to 3+0+0+9+4 = 16, for a total of 58, so the check digit is 2 to reach 60. Code 39 shows its
// check character rather than a digit.
TEST_F(CodeEntry, TheCheckDisplayIsTheSymbologysCheck)
{
    EXPECT_EQ(vlm::checkDisplay(UpcA, "03600029145"), "2");
    EXPECT_EQ(vlm::checkDisplay(Ean13, "400638133393"), "1");
    EXPECT_EQ(vlm::checkDisplay(Isbn, "030640615"), "7"); // of 978030640615
    EXPECT_EQ(vlm::checkDisplay(Issn, "031784700"), "1"); // of 977031784700
    EXPECT_EQ(vlm::checkDisplay(Code39, "CODE39"), "W");
}

// When every box is empty, the result is the missing-code message. Otherwise only per-symbology
// rules apply: UPC-A accepts a lone first box, Postnet once started needs both boxes for its 9
// digits, and ISBN needs a group identifier when other parts are filled. An empty string means no
// problem.
TEST_F(CodeEntry, TheFixedInputChecksSayWhatIsMissing)
{
    const QString missing = "Missing Input code.";
    struct Case {
        int type;
        QStringList boxes;
        QString message;
    } cases[] = {
        {UpcA, {"", "", ""}, missing},
        {UpcA, {"0", "", ""}, ""},
        {Postnet, {"", ""}, missing},
        {Postnet, {"12345", ""}, "Postnet barcode has 9 digits."},
        {Postnet, {"12345", "6789"}, ""},
        {Ean13, {"", ""}, missing},
        {Isbn, {"", "", ""}, missing},
        {Isbn, {"", "0306", "40"}, "Group Identifier must have atleast 1 digit."},
        {Isbn, {"0", "306", "40615"}, ""},
        {Issn, {"", "", ""}, missing},
        {Code39, {""}, missing},
        {Supplement5, {""}, missing},
        {Supplement2, {"12"}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vlm::fixedInputProblem(c.type, c.boxes), c.message)
            << c.type << " " << c.boxes.join('-').toStdString();
}

// A width equal to the minimum passes, and one pixel less is refused with the symbology's message.
// An unknown type raises no problem. For Code 39, "A-B-C" counted without hyphens but with its
// check would need 13 + 13 x 4 + 12 = 77 modules, yet it draws 90, so the larger 90 is the
// minimum.
TEST_F(CodeEntry, AWidthBelowTheSymbologysLeastIsRefusedWithItsMessage)
{
    struct Case {
        int type;
        const char *code;
        int width;
        QString message;
    } cases[] = {
        {UpcA, "0-36000-29145", 108, "Minimum width to create a UPC-A barcode is 109 pixels."},
        {UpcA, "0-36000-29145", 109, ""},
        {Postnet, "12345-6789", 102, "Minimum width to create a POSTNET barcode is 103 pixels."},
        {Postnet, "12345-6789", 103, ""},
        {Ean13, "400-638133393", 104, "Minimum width to create a EAN-13 barcode is 105 pixels."},
        {Isbn, "0-306-40615", 104, "Minimum width to create a ISBN barcode is 105 pixels."},
        {Issn, "0317-847-00", 104, "Minimum width to create a ISSN barcode is 105 pixels."},
        {Ean13, "400-638133393", 105, ""},
        {Isbn, "0-306-40615", 105, ""},
        {Issn, "0317-847-00", 105, ""},
        // Five characters, one of them a hyphen: the hyphen is not counted,
        // the check character is: 13 + 13 x 5 + 12.
        {Code39, "AB-CD", 89, "Minimum width to create the Code 39 is 90 pixels."},
        {Code39, "AB-CD", 90, ""},
        {Code39, "ABCD", 89, "Minimum width to create the Code 39 is 90 pixels."},
        // Never below the 13 + 13 x 5 + 12 modules that "A-B-C" draws.
        {Code39, "A-B-C", 89, "Minimum width to create the Code 39 is 90 pixels."},
        {Code39, "A-B-C", 90, ""},
        // The add-ons draw no symbol narrower than their modules.
        {Supplement5, "52495", 46, "Minimum width to create a UPC SUP-5 barcode is 47 pixels."},
        {Supplement5, "52495", 47, ""},
        {Supplement2, "12", 19, "Minimum width to create a UPC SUP-2 barcode is 20 pixels."},
        {Supplement2, "12", 20, ""},
        {8, "1", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vlm::minimumWidthProblem(c.type, c.code, c.width), c.message)
            << c.type << " at " << c.width;
}

// With a height of 150, a second argument of 49 falls under a third and is refused, while 50 is
// accepted. When no text is shown, the value is not held to that rule.
TEST_F(CodeEntry, TextThatLeavesTheBarsLessThanAThirdOfTheHeightIsRefused)
{
    const QString refused = vlm::textBandProblem(150, 49, true);
    EXPECT_TRUE(refused.contains("less than a third")) << refused.toStdString();
    EXPECT_EQ(vlm::textBandProblem(150, 50, true), "");
    EXPECT_EQ(vlm::textBandProblem(150, 0, false), "") << "without text the bars fill the box";
}

} // namespace
