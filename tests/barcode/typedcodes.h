#pragma once
// One table of codes as a user gives them, to the barcode editor's boxes,
// as the code a design stores and as the value of a merged record: what the
// symbol draws of each, as a scanner (zbarimg) reads it, and what the user
// is told; and one of serial numbers as the editor's boxes set them.
//
// In the editor the code is typed key by key into the frame's boxes: a code
// with dashes part by part, each part from its own box on (as a user clicks
// into the box), a code without dashes from the first box on; a full box
// hands the focus on as it does for the user, and the boxes refuse what they
// refuse (letters, digits beyond a box or the frame's limit). In a run the
// code is the record's value, normalised as printing normalises it.

#include "barcode/barcodetype.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace typedcodes {

struct TypedCode {
    int type;
    QString input;
    // Printed from a record: what a scanner reads ("" for POSTNET, which it
    // does not read) and the line of the run's report after "record N: "
    // ("" when the bars carry the value as given).
    QString runDrawn;
    QString runSays;
    // Typed into the editor: what a scanner reads once OK took it (null
    // when OK refused it), and the text of every box shown, one a line.
    QString editorDrawn;
    QString editorSays;
    // Printed, stored or merged, at (20, 20) on a card of 3.5 x 2 in at 300
    // dpi: the line of the run's report after "record N: " of what it
    // prints outside its symbology's rules ("" for none), and the
    // barcode's width.
    QString runFlawed = {};
    int width = 900;
};

// What the card's edge leaves of a Code 39's quiet zones; the program's
// layout draws none of its own.
inline QString code39Edge(const QString &code, const QString &left, const QString &right = {})
{
    QStringList sides;
    sides << code + " keeps " + left
                 + " modules clear on its left up to its card's edge, where a Code 39 keeps 10";
    if (!right.isEmpty())
        sides << code + " keeps " + right
                     + " modules clear on its right up to its card's edge, where a Code 39 "
                       "keeps 10";
    return sides.join("; ");
}

// A POSTNET code of nine digits or fewer, 900 dots wide at 300 dpi, bars
// 150 dots high.
inline QString postnetSizes(const QString &code)
{
    return code
           + " prints 18.8 bars an inch (USPS takes 20 to 24), bars 0.027 in wide (0.015 to 0.025 in) and "
             "tall bars 0.5 in high (0.115 to 0.135 in)";
}

inline QList<TypedCode> typedCodes()
{
    using namespace BarcodeType;
    const QString ean13Limit =
        "Combine number of digits for [Country Code] & [Product Specific Code] should not "
        "be greater than 12 digits.";
    const QString isbnLimit =
        "Combine number of digits for [Group], [Publisher] & [Title] should not be greater than 9 digits.";
    // Four digits refused, one box each.
    const auto fourTimes = [](const QString &text) { return QStringList(4, text).join('\n'); };
    // OK's error box on a code drawn as another.
    const auto redrawn = [](const QString &notice) {
        return "The code " + notice + ".\r\nType the code that the barcode is to carry.";
    };
    const QString none; // OK refused it
    // clang-format off
    return {
    {UpcA, "0-36000-29145", "036000291452", "", "036000291452", ""},
    {UpcA, "036000291453", "036000291452", "036000291453 is drawn as 036000291452, the check digit 3 is wrong",
     "036000291452", ""},
    {UpcA, "0-3600A-29145", "036002914502",
     "0-3600A-29145 is drawn as 036002914502, \"A\" is no digit and is left out, it has 10 of the 11 digits, "
     "the others are drawn as zeros",
     "036000291452", ""},
    {UpcA, "12345", "123450000007",
     "12345 is drawn as 123450000007, it has 5 of the 11 digits, the others are drawn as zeros", none,
     redrawn("1-23450- is drawn as 123450000007, it has 6 of the 11 digits, the others are drawn as zeros")},
    {Ean13, "400-638133393", "4006381333931", "", "4006381333931", ""},
    {Ean13, "4006381333932", "4006381333931",
     "4006381333932 is drawn as 4006381333931, the check digit 2 is wrong", "4006381333931", ean13Limit},
    {Ean13, "4006A8133393", "4006813339302",
     "4006A8133393 is drawn as 4006813339302, \"A\" is no digit and is left out, it has 11 of the 12 digits, "
     "the others are drawn as zeros",
     none,
     redrawn("400-68133393 is drawn as 4006813339302, it has 11 of the 12 digits, the others are drawn as "
     "zeros")},
    {Ean13, "4006381", "4006381000000",
     "4006381 is drawn as 4006381000000, it has 7 of the 12 digits, the others are drawn as zeros", none,
     redrawn("400-6381 is drawn as 4006381000000, it has 7 of the 12 digits, the others are drawn as zeros")},
    {Isbn, "0-306-40615-2", "9780306406157", "", "9780306406157", isbnLimit},
    {Isbn, "0-306-40615-3", "9780306406157", "0-306-40615-3 is drawn as 9780306406157, the check digit 3 is wrong",
     "9780306406157", isbnLimit},
    {Isbn, "X306406152", "9783064061521",
     "X306406152 is drawn as 9783064061521, \"X\" is no digit and is left out", "9783064061521", ""},
    {Isbn, "1-2-3", "9781203000004",
     "1-2-3 is drawn as 9781203000004, it has 3 of the 9 digits, the others are drawn as zeros", none,
     redrawn("1-2-3 is drawn as 9781203000004, it has 3 of the 9 digits, the others are drawn as zeros")},
    {Isbn, "9780306406157", "9780306406157", "", "9789780306403", fourTimes(isbnLimit)},
    {Issn, "0317-8471", "9770317847001", "", none,
     redrawn("0317-847-1 is drawn as 9770317847100, it has 8 of the 9 digits, the others are drawn as zeros")},
    {Issn, "0317-8472", "9770317847001", "0317-8472 is drawn as 9770317847001, the check digit 2 is wrong",
     none,
     redrawn("0317-847-2 is drawn as 9770317847209, it has 8 of the 9 digits, the others are drawn as zeros")},
    {Issn, "0317-847-00", "9770317847001", "", "9770317847001", ""},
    {Issn, "9770317847001", "9770317847001", "", "9779770317847", ""},
    {Issn, "977-0317847-00-1", "9770317847001", "", none,
     redrawn("977-031-78 is drawn as 9779770031781, it has 8 of the 9 digits, the others are drawn as zeros")},
    {Code39, "CODE-39", "CODE-39", "", "CODE-39", "", code39Edge("CODE-39", "9.1")},
    {Code39, "a_b", "AB",
     "a_b is drawn as AB, small letters are drawn as capitals, \"_\" has no bars in Code 39 and is left out",
     "AB", "", code39Edge("a_b", "2.1", "8.6")},
    // The editor's barcode shows its digits under bars 102 dots high.
    {Postnet, "12345-6789", "", "", "",
     "The barcode 12345-6789 prints 18.8 bars an inch (USPS takes 20 to 24), bars 0.027 in wide (0.015 to 0.025 in) "
     "and tall bars 0.34 in high (0.115 to 0.135 in): outside its symbology's rules, it may not scan.\r\n\r\n"
     "OK keeps the barcode as it is; Cancel goes back to change it.",
     postnetSizes("12345-6789")},
    // A ZIP alone, as a merged value keeps it; the editor's boxes take nine digits.
    {Postnet, "12345", "", "", none, "Postnet barcode has 9 digits.", postnetSizes("12345")},
    {Postnet, "123456", "",
     "123456 is drawn as 1234560009, it has 6 of the 9 digits, the others are drawn as zeros", none,
     "Postnet barcode has 9 digits.", postnetSizes("123456")},
    {Supplement5, "52495", "52495", "", "52495", ""},
    {Supplement5, "1234", "12340", "1234 is drawn as 12340, it has 4 of the 5 digits, the others are drawn as zeros",
     none, redrawn("1234 is drawn as 12340, it has 4 of the 5 digits, the others are drawn as zeros")},
    {Supplement5, "123456", "12345", "123456 is drawn as 12345, it has 6 digits, the symbol carries 5", "12345",
     ""},
    {Supplement2, "7", "70", "7 is drawn as 70, it has 1 of the 2 digits, the others are drawn as zeros", none,
     redrawn("7 is drawn as 70, it has 1 of the 2 digits, the others are drawn as zeros")},
    };
    // clang-format on
}

// Codes that a design file alone holds, as another program may write it:
// the editor refuses them at OK (no code; a line of text wider than the
// barcode).
inline QList<TypedCode> storedOnlyCodes()
{
    using namespace BarcodeType;
    const QString none;
    // clang-format off
    return {
    {Code39, "", "", "an empty code is drawn as nothing but its start and stop characters, there is no code to draw",
     none, "Missing Input code.", code39Edge("an empty code", "0.5", "3.6")},
    // 105 modules of 2 dots, under the line of 8 points.
    {Isbn, "0-306-40615-2", "9780306406157", "", none, "",
     "0-306-40615-2 prints its line \"ISBN 0-306-40615-2\" cut: it is wider than the barcode; 0-306-40615-2 "
     "prints modules 0.169 mm wide, under the 0.264 mm of 80 % magnification, the least that EAN and UPC symbols "
     "take", 210},
    };
    // clang-format on
}

// The codes of a number column as another program writes them: the column
// keeps no leading zeros. A code whose zeros, put back, give its check digit
// prints with them; any other with fewer digits than its symbol's is told.
struct NumberCode {
    int type;
    QString written; // as written into the column
    QString read;    // what a scanner reads of the printed card
    QString says;    // the line of the run's report after "record N: "; "" for none
};

inline QList<NumberCode> numberCodes()
{
    using namespace BarcodeType;
    // clang-format off
    return {
    {UpcA, "012345678905", "012345678905", ""},
    {UpcA, "012345678904", "123456789043",
     "12345678904 is drawn as 123456789043, its number column keeps no leading zeros, and it has 11 of the 12 "
     "digits of a UPC-A with its check digit"},
    {UpcA, "036000291452", "036000291452", ""},
    {Ean13, "4006381333931", "4006381333931", ""},
    // A scanner reads an EAN-13 of a leading zero as the UPC-A it carries.
    {Ean13, "0036000291452", "036000291452", ""},
    {Ean13, "400638133393", "4006381333931",
     "400638133393 is drawn as 4006381333931, its number column keeps no leading zeros, and it has 12 of the 13 "
     "digits of an EAN-13 with its check digit"},
    };
    // clang-format on
}

// A stored code prints as the same value merged does, but where the merged
// value is normalised first: POSTNET pads a merged value to nine digits and
// draws a stored code's digits as they stand.
inline QString storedSays(const TypedCode &code)
{
    if (code.type == BarcodeType::Postnet && code.input == QLatin1String("123456"))
        return "123456 is drawn as 1234569, POSTNET carries 5, 9 or 11 digits and its check digit, no reader "
               "takes 6";
    return code.runSays;
}

// A run of serial numbers as a user sets it in the editor's boxes: what
// the editor's OK and the run say before anything prints, and what some of
// the copies print.
struct SerialCode {
    int type;
    QString prefix;
    int digits;
    int start;
    int width; // of the barcode, 150 high
    int copies;
    // The first copy that does not print its number, and why; "" when every
    // copy does.
    QString told;
    int noted; // copies the run's report names
    struct Copy {
        int copy;
        QString read; // what a scanner reads of it
        QString says; // its line of the run's report after "copy N: "; "" for none
    };
    QList<Copy> printed;
    int step = 1; // a design file alone holds a step below zero
};

inline QList<SerialCode> serialCodes()
{
    using namespace BarcodeType;
    // clang-format off
    return {
    // The number gains a digit at copy 51 and outgrows the symbol's twelve.
    {Ean13, "4006381", 5, 99950, 900, 100,
     "copy 51: the number 4006381100000 has 13 digits; an EAN-13 carries 12 and a check digit", 50,
     {{1, "4006381999502", ""},
      {50, "4006381999991", ""},
      {51, "4006381100007",
       "4006381100000 is drawn as 4006381100007, it has 13 digits, the symbol carries 12 and its check digit"},
      {100, "4006381100045",
       "4006381100049 is drawn as 4006381100045, it has 13 digits, the symbol carries 12 and its check digit"}}},
    // Five digits hold every copy.
    {Ean13, "4006381", 5, 1, 900, 100, "", 0, {{1, "4006381000017", ""}, {100, "4006381001007", ""}}},
    // Fewer digits than the symbol's: zeros fill them from the first copy.
    {Ean13, "400", 3, 1, 900, 2,
     "copy 1: the number 400001 is printed as another code: 400001 is drawn as 4000010000003, it has 6 of "
     "the 12 digits, the others are drawn as zeros", 2,
     {{2, "4000020000000",
       "400002 is drawn as 4000020000000, it has 6 of the 12 digits, the others are drawn as zeros"}}},
    {UpcA, "0360002914", 1, 5, 900, 6,
     "copy 6: the number 036000291410 has 12 digits; a UPC-A carries 11 and a check digit", 1,
     {{1, "036000291452", ""},
      {6, "036000291414",
       "036000291410 is drawn as 036000291414, it has 12 digits, the symbol carries 11 and its check digit"}}},
    // SN and four digits are 103 modules, one pixel each, as wide as the
    // editor's least box for Code 39; SN10000 needs 116.
    {Code39, "SN", 4, 9950, 110, 100,
     "copy 51: the number SN10000 is not printed: the code needs a barcode wider than 110 pixels", 50,
     {{1, "SN9950", ""}, {50, "SN9999", ""}, {51, "", "the code needs a barcode wider than 110 pixels"}}},
    // 90 modules of 3 dots, 35 dots from the card's edge: clear of it.
    {Code39, "sn", 3, 7, 300, 2,
     "copy 1: the number sn007 is printed as another code: sn007 is drawn as SN007, small letters are drawn "
     "as capitals", 2,
     {{2, "SN008", "sn008 is drawn as SN008, small letters are drawn as capitals"}}},
    // Counting down through zero: -1 is drawn as 1, copy 1's code.
    {Ean13, "40063813339", 1, 1, 900, 3,
     "copy 3: the number 40063813339-1 is printed as another code: 40063813339-1 is drawn as 4006381333917, "
     "the minus sign of -1 has no bars: it prints as 1 does", 1,
     {{1, "4006381333917", ""},
      {2, "4006381333900", ""},
      {3, "4006381333917", "40063813339-1 is drawn as 4006381333917, the minus sign of -1 has no bars: it prints as 1 does"}},
     -1},
    {Supplement5, "524", 2, 95, 900, 6,
     "copy 6: the number 524100 has 6 digits; a five-digit add-on carries 5", 1,
     {{5, "52499", ""}, {6, "52410", "524100 is drawn as 52410, it has 6 digits, the symbol carries 5"}}},
    };
    // clang-format on
}

} // namespace typedcodes
