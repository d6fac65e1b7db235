#pragma once
// What a symbol draws of the code it was given. The padding and check-digit
// rules of the symbologies stay as they are (stored designs rely on them),
// but where the bars carry another number than the one given, the user is
// told why: a wrong check digit replaced, characters the symbol has no bars
// for left out, too few digits filled with zeros, too many cut, a POSTNET
// code of a length that no reader takes.
//
// The code given is compared with what the bars carry (the layout's
// drawnCode): a given code counts as drawn when its digits (dashes and
// blanks are separators) take one of the drawn forms of its symbology (its
// row's drawnForms: the data digits, with or without the check digit that
// is drawn; ISBN and ISSN also in their 10- and 8-digit forms with their own
// check character, and in their 13-digit EAN form). An alphanumeric
// symbology compares the characters themselves.

#include <string>
#include <string_view>
#include <vector>

namespace modBarcode {

// A form in which a given code counts as the drawn one; its check character
// at checkAt (none when negative).
struct DrawnForm {
    std::string text;
    int checkAt = -1;
};

// The forms of the drawn code that the given digits may take, and how many
// data digits the symbol carries.
struct DrawnForms {
    std::vector<DrawnForm> forms;
    size_t dataDigits = 0;
    bool checked = true;      // a check digit is drawn after the data digits
    bool checkMayBeX = false; // the given code may end in the check character "X"
    std::string unreadable;   // why no reader takes the drawn length; "" when one does
};

// The first dataDigits of the drawn code, or the whole drawn code with its
// check digit after them (UPC-A, EAN-13).
DrawnForms checkedForms(std::string_view drawn, size_t dataDigits);
// The drawn code as it is, no check digit drawn (the add-ons).
DrawnForms uncheckedForms(std::string_view drawn);

// Whether the code given may carry its check digit. A serial number is data
// only: a digit beyond the symbol's is the number's own, never its check
// digit.
enum class GivenCheck { MayBeGiven, NeverGiven };

// Why the symbology's bars carry `drawn` for the code `given`: "" when they
// carry it as given, else the reasons joined by ", " ("the check digit 3 is
// wrong", "\"A\" is no digit and is left out", "it has 7 of the 12 digits, the
// others are drawn as zeros", ...); "" for a type that is no symbology.
std::string drawnDifference(int type, std::string_view given, std::string_view drawn,
                            GivenCheck check = GivenCheck::MayBeGiven);

// Where a printed code came from, beyond its text.
struct CodeSource {
    GivenCheck check = GivenCheck::MayBeGiven;
    // The number of a serial code below zero ("-1"); "" for any other code.
    std::string_view negativeNumber;
    // A record's value from a number column, which keeps no leading zeros.
    bool numberColumn = false;
};

// "036000291453 is drawn as 036000291452, the check digit 3 is wrong"; ""
// when the bars carry the code as given. A character outside ASCII is
// quoted whole, and a control character (a line break) by its escape, so
// that the notice stays one line. An empty Code 39 is told too: its start
// and stop characters alone carry nothing. Of a serial number below zero, a
// symbology without bars for the minus sign says that it prints as the
// number above zero, which another copy prints; of a value from a number
// column, one with fewer digits than its row's numberColumnDigits says that
// leading zeros may be lost.
std::string drawnNotice(int type, std::string_view given, std::string_view drawn, const CodeSource &source);
std::string drawnNotice(int type, std::string_view given, std::string_view drawn,
                        GivenCheck check = GivenCheck::MayBeGiven);

// The digits of a number column's value with the leading zeros the column
// dropped put back: padded on the left to the row's numberColumnDigits when
// that gives the right check digit ("12345678905" gives "012345678905" for
// a UPC-A); "" when it does not, or the value is no such number.
std::string zerosRestored(int type, std::string_view value);

// A code as a notice shows it on one line: a control character (a line
// break, a tab) by its escape.
std::string oneLine(std::string_view code);

// When the digits of a code are more than the symbology's bars carry: "it
// has 13 digits; an EAN-13 carries 12 and a check digit"; "" when they are
// not (or the symbology is alphanumeric, or no symbology).
std::string tooManyDigits(int type, std::string_view given, std::string_view drawn);

} // namespace modBarcode
