// What a symbol draws of the code it was given, told in one line: a wrong
// check digit, characters left out (a character outside ASCII whole), a
// line break by its escape, and for a serial number, whose every digit is
// its own, too many digits rather than a wrong check digit.

#include "barcode/drawncode.h"

#include "barcode/barcodetype.h"

#include <gtest/gtest.h>

using modBarcode::GivenCheck;

TEST(DrawnCode, NoticesSayWhyTheBarsCarryAnotherCodeOnOneLine)
{
    struct Case {
        int type;
        const char *given;
        const char *drawn;
        GivenCheck check;
        const char *notice; // "" when the bars carry the code as given
    } cases[] = {
        {BarcodeType::Ean13, "4006381333931", "4006381333931", GivenCheck::MayBeGiven, ""},
        {BarcodeType::Ean13, "4006381333932", "4006381333931", GivenCheck::MayBeGiven,
         "4006381333932 is drawn as 4006381333931, the check digit 2 is wrong"},
        // A serial number of 13 digits is cut to 12: none of them is a check digit.
        {BarcodeType::Ean13, "4006381100000", "4006381100007", GivenCheck::NeverGiven,
         "4006381100000 is drawn as 4006381100007, it has 13 digits, the symbol carries 12 and its check "
         "digit"},
        {BarcodeType::Ean13, "4006381100058", "4006381100058", GivenCheck::NeverGiven,
         "4006381100058 is drawn as 4006381100058, it has 13 digits, the symbol carries 12 and its check "
         "digit"},
        {BarcodeType::Ean13, "400638110005", "4006381100058", GivenCheck::NeverGiven, ""},
        {BarcodeType::UpcA, "0360002914é", "036000291407", GivenCheck::MayBeGiven,
         "0360002914é is drawn as 036000291407, \"é\" is no digit and is left out, it has 10 of the 11 "
         "digits, "
         "the others are drawn as zeros"},
        {BarcodeType::Code39, "AB\nC", "ABC", GivenCheck::MayBeGiven,
         "AB\\nC is drawn as ABC, \"\\n\" has no bars in Code 39 and is left out"},
        {BarcodeType::Code39, "Ä,Ä,", "", GivenCheck::MayBeGiven,
         "Ä,Ä, is drawn as nothing but its start and stop characters, \"Ä\", \",\" have no bars in Code 39 "
         "and "
         "are left out"},
        {BarcodeType::Code39, ",", "", GivenCheck::MayBeGiven,
         ", is drawn as nothing but its start and stop characters, \",\" has no bars in Code 39 and is left "
         "out"},
        {BarcodeType::Postnet, "12345", "123455", GivenCheck::MayBeGiven, ""},
        {BarcodeType::Postnet, "123456", "1234569", GivenCheck::MayBeGiven,
         "123456 is drawn as 1234569, POSTNET carries 5, 9 or 11 digits and its check digit, no reader takes "
         "6"},
        {42, "123", "", GivenCheck::MayBeGiven, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(modBarcode::drawnNotice(c.type, c.given, c.drawn, c.check), c.notice);
    }
}

TEST(DrawnCode, TooManyDigitsNamesWhatTheSymbolCarries)
{
    EXPECT_EQ(modBarcode::tooManyDigits(BarcodeType::Ean13, "4006381100000", "4006381100007"),
              "has 13 digits; an EAN-13 carries 12 and a check digit");
    EXPECT_EQ(modBarcode::tooManyDigits(BarcodeType::UpcA, "036000291452", "036000291452"),
              "has 12 digits; a UPC-A carries 11 and a check digit");
    EXPECT_EQ(modBarcode::tooManyDigits(BarcodeType::Supplement2, "123", "12"),
              "has 3 digits; a two-digit add-on carries 2");
    EXPECT_EQ(modBarcode::tooManyDigits(BarcodeType::Ean13, "400638110000", "4006381100007"), "");
    EXPECT_EQ(modBarcode::tooManyDigits(BarcodeType::Code39, "SN1000", ""), "") << "no digit count";
}

TEST(DrawnCode, ANumberColumnsValueTakesBackTheZerosThatGiveItsCheckDigit)
{
    struct Case {
        int type;
        const char *value;
        const char *restored; // "" when the zeros do not give the check digit, or none is kept
    } cases[] = {
        {BarcodeType::UpcA, "12345678905", "012345678905"},
        {BarcodeType::UpcA, "12345678904", ""},
        {BarcodeType::UpcA, "36000291452", "036000291452"},
        {BarcodeType::UpcA, "036000291452", ""}, // already whole
        {BarcodeType::Ean13, "123456789012", "0123456789012"},
        {BarcodeType::Ean13, "36000291452", "0036000291452"},
        {BarcodeType::Ean13, "1.5", ""},
        {BarcodeType::Isbn, "306406152", ""}, // no digits kept of it
        {BarcodeType::Code39, "12", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(modBarcode::zerosRestored(c.type, c.value), c.restored);
    }
}

TEST(DrawnCode, ANumberBelowZeroAndAnEmptyCode39AreTold)
{
    using modBarcode::CodeSource;
    EXPECT_EQ(
        modBarcode::drawnNotice(
            BarcodeType::Ean13, "40063813339-1", "4006381333917",
            CodeSource{.check = GivenCheck::NeverGiven, .negativeNumber = "-1", .numberColumn = false}),
        "40063813339-1 is drawn as 4006381333917, the minus sign of -1 has no bars: it prints as 1 does");
    // Code 39 has bars for the minus sign.
    EXPECT_EQ(modBarcode::drawnNotice(
                  BarcodeType::Code39, "SN-1", "SN-1",
                  CodeSource{.check = GivenCheck::NeverGiven, .negativeNumber = "-1", .numberColumn = false}),
              "");
    EXPECT_EQ(
        modBarcode::drawnNotice(BarcodeType::Code39, "", ""),
        "an empty code is drawn as nothing but its start and stop characters, there is no code to draw");
    EXPECT_EQ(
        modBarcode::drawnNotice(
            BarcodeType::UpcA, "12345678904", "123456789043",
            CodeSource{.check = GivenCheck::MayBeGiven, .negativeNumber = {}, .numberColumn = true}),
        "12345678904 is drawn as 123456789043, its number column keeps no leading zeros, and it has 11 of "
        "the 12 digits of a UPC-A with its check digit");
}
