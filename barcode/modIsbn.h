#pragma once
// ISBN: a 9-digit book number drawn as the EAN-13 symbol of "978", the nine
// digits and the EAN check digit, with a top line "ISBN " + the formatted code
// + "-" + the ISBN-10 check character.
//
// A book number given in its 13-digit form (12 or 13 digits beginning 978 or
// 979) is the EAN itself: its prefix stays, its first 12 digits are drawn
// with the EAN check digit computed again, and the top line shows the
// 13-digit form.

#include "barcode/drawncode.h"
#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace modIsbn {

// The ISBN-10 check character over the first nine digits of a formatted
// code, weights 10 down to 2: (11 - sum mod 11) mod 11, 10 written "X".
std::string getCheckCharacter(std::string_view code);

// Nine digits in groups of 3, 3 and 3 joined by "-".
std::string formatNineDigits(std::string_view digits);

// Whether a code is in the 13-digit form: 12 or 13 digits, the first three
// 978 or 979.
bool isThirteenDigitForm(std::string_view code);
// A raw code in the 13-digit form written without dashes, dashed as the
// 10-digit form is shown: the prefix, the nine digits in groups of three and
// the check digit ("978-030-640-615-7"); any other raw code as it is.
std::string dashThirteenDigitForm(std::string_view raw);

// The formatted code of a raw code: group, publisher and title parts of at
// most 5, 7 and 6 digits, nine digits in all ("000-000-000" for ""). A raw
// code in the 13-digit form keeps its digits and dashes up to its 12th digit
// (the check digit is computed when drawing).
std::string hyphenateCode(std::string_view raw);

// A hyphenated code filled with "0" up to nine digits, the last part first.
std::string padParts(std::string_view text);

// The data digits drawn: the code cut to 9 characters or padded with "0".
std::string padCode(std::string_view code);

// The EAN-13 check digit of a code (the caller puts "978" in front).
int getCheckDigit(std::string_view code);

// "000000000" for an empty text, else the text's first nine digits.
std::string normaliseCode(std::string_view text);

// The symbol of the request's numeric code, the top line made from its
// formatted code.
modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics);

// The forms in which given digits count as the drawn EAN: its 13-digit form,
// or its nine digits with or without their ISBN-10 check character.
modBarcode::DrawnForms drawnForms(std::string_view digits, std::string_view drawn);

} // namespace modIsbn
