#pragma once
// What ISBN and ISSN codes share: the modulo-11 check character, and the
// hyphenation of nine digits in three parts joined by "-", each part at most
// its own length.

#include <initializer_list>
#include <string>
#include <string_view>

namespace partedCode {

struct PartLengths {
    int first;
    int second;
    int third;
};

// The check character of a code's first `length` digits (padded with "0"):
// weights length + 1 down to 2, the complement of the sum modulo 11, "X" for
// ten.
std::string modulo11CheckCharacter(std::string_view code, int length);

// Nine digits in groups of the given sizes joined by "-".
std::string formatNineDigits(std::string_view digits, PartLengths groups);

// A code of three parts with two dashes (11 characters when it holds nine
// digits) from a raw code: without a dash its first nine digits (padded with
// "0") in the display groups; with dashes its first three parts, each cut to
// its length, until nine digits are reached; then padParts.
std::string hyphenateCode(std::string_view raw, PartLengths lengths, PartLengths groups);

// A hyphenated code shorter than 11 characters filled with "0" at the ends of
// its parts, the last part first, each part at most its length.
std::string padParts(std::string_view text, PartLengths lengths);

// Whether a code is in the 13-digit form of the EAN number: 12 or 13
// digits, the first three one of the prefixes.
bool isThirteenDigitForm(std::string_view code, std::initializer_list<std::string_view> prefixes);

// The digits and dashes of a code in the 13-digit form up to its 12th digit
// (the check digit is computed when drawing).
std::string thirteenDigitCode(std::string_view raw);

} // namespace partedCode
