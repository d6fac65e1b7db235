/*
 * Tests the modBarcode helpers the encoders share, which the cases show working per character.
 * They filter digits, cut or pad to a length, sum digits by position and pick delimited parts. Per
 * barcode type, they also give sample codes, normalised codes, check values and minimum module
 * counts. Type numbers that name no symbology (8, 9, -1) give an empty string or zero rather than
 * failing.
 */
#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"

#include <gtest/gtest.h>

using namespace modBarcode;

TEST(BarcodeHelpers, DigitArithmetic)
{
    // keepDigits drops letters, spaces, punctuation and bytes outside ASCII.
    EXPECT_EQ(keepDigits("a1-2 b3\xC3\xA9"), "123");
    EXPECT_EQ(keepDigits("ABC"), "");

    struct Fit {
        const char *text;
        int length;
        const char *expected;
    };
    // fitToLength cuts longer text and right-pads shorter text with '0'. A length of zero or below
    // gives an empty string, whatever the text.
    for (const Fit &c : {Fit{"1234567", 5, "12345"}, Fit{"12", 5, "12000"}, Fit{"", 3, "000"},
                         Fit{"12345", 5, "12345"}, Fit{"abc", 0, ""}, Fit{"abc", -1, ""}})
        EXPECT_EQ(fitToLength(c.text, c.length), c.expected) << c.text << " to " << c.length;

    struct Sums {
        const char *text;
        int odd, even, all;
    };
    // Positions count from 1 at the left, and a non-digit takes a position but adds nothing. So in
    // "1a3" the odd positions give 1+3=4 and the 'a' leaves the even sum at 0. For 036000291452
    // the odd positions give 0+6+0+2+1+5=14 and the even ones 3+0+0+9+4+2=18.
    for (const Sums &c : {Sums{"12345", 9, 6, 15}, Sums{"1a3", 4, 0, 4}, Sums{"", 0, 0, 0},
                          Sums{"036000291452", 14, 18, 32}}) {
        EXPECT_EQ(sumOfOddPositions(c.text), c.odd) << c.text;
        EXPECT_EQ(sumOfEvenPositions(c.text), c.even) << c.text;
        EXPECT_EQ(sumOfDigits(c.text), c.all) << c.text;
    }
}

// Parts are numbered from 1, and an empty part between two adjacent delimiters still counts. Part
// 0 gives empty, as does a part past the last. A delimiter may be several characters long. An
// empty delimiter, or one that never occurs, leaves the whole text as part 1.
TEST(BarcodeHelpers, DelimitedParts)
{
    struct Case {
        const char *text;
        const char *delimiter;
        int n;
        const char *expected;
    };
    for (const Case &c : {
             Case{"a-b", "-", 1, "a"},
             Case{"a-b", "-", 2, "b"},
             Case{"a-b", "-", 3, ""},
             Case{"a--c", "-", 2, ""},
             Case{"a--c", "-", 3, "c"},
             Case{"a-b-", "-", 3, ""},
             Case{"a::b", "::", 2, "b"},
             Case{"abc", "", 1, "abc"},
             Case{"abc", "", 2, ""},
             Case{"a-b", "-", 0, ""},
             Case{"", "-", 1, ""},
             Case{"abc", "-", 1, "abc"},
         })
        EXPECT_EQ(getDelimitedPart(c.text, c.delimiter, c.n), c.expected)
            << '"' << c.text << "\" part " << c.n;
}

// Each sample shows the type's digit count and hyphen grouping with zeros.
TEST(BarcodeHelpers, SampleCodes)
{
    const std::vector<std::pair<int, const char *>> samples = {
        {BarcodeType::UpcA, "0-00000-00000"},
        {BarcodeType::Postnet, "00000-0000"},
        {BarcodeType::Ean13, "000-000000000"},
        {BarcodeType::Isbn, "000-000-000"},
        {BarcodeType::Issn, "0000-000-00"},
        {BarcodeType::Code39, "00000"},
        {BarcodeType::Supplement5, "00000"},
        {BarcodeType::Supplement2, "00"},
        {8, ""},
        {-1, ""},
    };
    for (const auto &[type, sample] : samples)
        EXPECT_EQ(getSampleCode(type), sample) << "type " << type;
}

// UPC-A and EAN-13 are cut or zero-padded to the 11 or 12 digits drawn, which drops a typed check
// digit. For Postnet and ISBN, only empty text becomes the zero sample, while short digit strings
// are kept as they are and "abc" becomes empty. Code39 is uppercased, keeping '-' and dropping
// '_'. The supplements are cut but never padded.
TEST(BarcodeHelpers, NormalisingAnyTextIntoACode)
{
    struct Case {
        int type;
        const char *text;
        const char *expected;
    };
    for (const Case &c : {
             Case{BarcodeType::UpcA, "", "00000000000"},
             Case{BarcodeType::UpcA, "12345", "12345000000"},
             Case{BarcodeType::UpcA, "0-36000-29145-2", "03600029145"},
             Case{BarcodeType::Postnet, "", "000000000"},
             Case{BarcodeType::Postnet, "55555-1234", "555551234"},
             Case{BarcodeType::Postnet, "12345", "12345"},
             Case{BarcodeType::Ean13, "", "000000000000"},
             Case{BarcodeType::Ean13, "4006381333931", "400638133393"},
             Case{BarcodeType::Isbn, "", "000000000"},
             Case{BarcodeType::Isbn, "0-306-40615-2", "030640615"},
             Case{BarcodeType::Isbn, "12", "12"},
             Case{BarcodeType::Isbn, "abc", ""},
             Case{BarcodeType::Issn, "0317-8471", "03178471"},
             Case{BarcodeType::Code39, "abc-1", "ABC-1"},
             Case{BarcodeType::Code39, "A_B", "AB"},
             Case{BarcodeType::Supplement5, "5-2495-1", "52495"},
             Case{BarcodeType::Supplement5, "12", "12"},
             Case{BarcodeType::Supplement2, "7", "7"},
             Case{BarcodeType::Supplement2, "123", "12"},
             Case{8, "123", ""},
         })
        EXPECT_EQ(normaliseCode(c.text, c.type), c.expected) << "type " << c.type << " \"" << c.text << '"';
}

TEST(BarcodeHelpers, CheckValueByType)
{
    struct Case {
        int type;
        const char *code;
        int expected;
    };
    // The UPC-A check is three times the odd positions plus the even ones, over the 11 digits
    // after padding. For 03600029145 that is 3*14+16=58, so the check is 2. Postnet brings the
    // digit sum to a multiple of ten: 45 gives 5. Code39 sums its character values modulo 43:
    // CODE39 gives 12+24+13+14+3+9=75, which leaves 32. Supplement5 weights 3 and 9:
    // 3*14+9*11=141, so the check is 1. Supplement2 takes 12 modulo 4, which is 0.
    for (const Case &c : {
             Case{BarcodeType::UpcA, "03600029145", 2},
             Case{BarcodeType::UpcA, "12345", 7},
             // Only the eleven digits that are drawn count.
             Case{BarcodeType::UpcA, "036000291459999", 2},
             Case{BarcodeType::Postnet, "123456789", 5},
             Case{BarcodeType::Postnet, "555551234", 5},
             Case{BarcodeType::Ean13, "400638133393", 1},
             Case{BarcodeType::Ean13, "590123412345", 7},
             Case{BarcodeType::Ean13, "4006381333939999", 1},
             Case{BarcodeType::Isbn, "978030640615", 7},
             Case{BarcodeType::Issn, "977031784700", 1},
             Case{BarcodeType::Code39, "CODE39", 32},
             Case{BarcodeType::Code39, "ABC-1", 27},
             Case{BarcodeType::Supplement5, "52495", 1},
             Case{BarcodeType::Supplement2, "12", 0},
             Case{9, "12", 0},
         })
        EXPECT_EQ(getCheckDigitForType(c.code, c.type), c.expected) << "type " << c.type << ' ' << c.code;
}

TEST(BarcodeHelpers, MinimumWidths)
{
    struct Case {
        int type;
        const char *code;
        int expected;
    };
    // Values are module counts: UPC-A 109, Postnet 103, the EAN family 105 whatever the code, and
    // the supplements 47 and 20. For Code39, each character takes 13 modules, plus 13 more and 12
    // more outside them. "AB-CD-EF" has six letters plus the check, which makes seven, but its
    // eight characters set the count.
    for (const Case &c : {
             Case{BarcodeType::UpcA, "0-36000-29145", 109},
             Case{BarcodeType::Postnet, "12345-6789", 103},
             Case{BarcodeType::Ean13, "", 105},
             Case{BarcodeType::Isbn, "", 105},
             Case{BarcodeType::Issn, "", 105},
             // The characters but the hyphens, plus the check character...
             Case{BarcodeType::Code39, "AB-12", 13 + 13 * 5 + 12},
             Case{BarcodeType::Code39, "AB12", 13 + 13 * 5 + 12},
             // ... but never fewer than the eight characters drawn.
             Case{BarcodeType::Code39, "AB-CD-EF", 13 + 13 * 8 + 12},
             Case{BarcodeType::Supplement5, "52495", 47},
             Case{BarcodeType::Supplement2, "12", 20},
             Case{8, "12", 0},
         })
        EXPECT_EQ(getMinimumWidth(c.type, c.code), c.expected) << "type " << c.type << ' ' << c.code;
}
