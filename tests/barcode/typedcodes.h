#pragma once
// One table of codes as a user gives them, to the barcode editor's boxes
// and as the value of a merged record: what the symbol draws of each, as a
// scanner (zbarimg) reads it, and what the user is told.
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
};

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
    {Code39, "CODE-39", "CODE-39", "", "CODE-39", ""},
    {Code39, "a_b", "AB",
     "a_b is drawn as AB, small letters are drawn as capitals, \"_\" has no bars in Code 39 and is left out",
     "AB", ""},
    {Postnet, "12345-6789", "", "", "", ""},
    // A ZIP alone, as a merged value keeps it; the editor's boxes take nine digits.
    {Postnet, "12345", "", "", none, "Postnet barcode has 9 digits."},
    {Postnet, "123456", "",
     "123456 is drawn as 1234560009, it has 6 of the 9 digits, the others are drawn as zeros", none,
     "Postnet barcode has 9 digits."},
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

} // namespace typedcodes
