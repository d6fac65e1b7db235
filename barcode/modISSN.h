#pragma once
// ISSN: a 7-digit serial number and a 2-digit issue code drawn as the EAN-13
// symbol of "977", the nine digits and the EAN check digit, with a top line
// "ISSN " + the serial number in the form 1234-567 + the ISSN check character.
// A code given in its 13-digit EAN form (12 or 13 digits beginning 977) is
// the EAN itself, its check digit computed again.

#include "barcode/drawncode.h"
#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace modISSN {

// The ISSN check character over the first seven digits of a formatted code,
// weights 8 down to 2: (11 - sum mod 11) mod 11, 10 written "X".
std::string getCheckCharacter(std::string_view code);

// Nine digits in groups of 4, 3 and 2 joined by "-".
std::string formatNineDigits(std::string_view digits);

// Whether a code is in the 13-digit form of its EAN number: 12 or 13 digits,
// the first three 977.
bool isThirteenDigitForm(std::string_view code);
// The formatted code of a raw code: parts of at most 4, 3 and 2 digits, nine
// digits in all ("0000-000-00" for ""). An undashed ISSN of seven digits and
// its check character (a digit or "X") is that ISSN with issue code 00. A raw
// code in the 13-digit form keeps its digits and dashes up to its 12th digit
// (977, the serial number and its issue code; the check digit is computed
// when drawing).
std::string hyphenateCode(std::string_view raw);

// A hyphenated code filled with "0" up to nine digits, the last part first.
std::string padParts(std::string_view text);

// The data digits drawn: the code cut to 9 characters or padded with "0".
std::string padCode(std::string_view code);

// The EAN-13 check digit of a code (the caller puts "977" in front).
int getCheckDigit(std::string_view code);

// The symbol of the request's numeric code, the top line made from its
// formatted code.
modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics);

// The forms in which given digits count as the drawn EAN: its 13-digit form,
// or the serial number, with or without its check character, and the issue
// code (left out when it is 00).
modBarcode::DrawnForms drawnForms(std::string_view digits, std::string_view drawn);

} // namespace modISSN
