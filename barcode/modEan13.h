#pragma once
// EAN-13: 12 data digits and a check digit in a 95-module symbol, the first
// digit carried by the parity of the six left-hand digits; quiet zones of 7
// modules left and 3 right (105 modules in all). ISBN and ISSN draw this
// symbol too.

#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace modEan13 {

constexpr int TotalModules = 105;
constexpr int LeftQuietZone = 7;

// Run by modBarcode::initializeBarcodeTables.
void initializeTables();

// Set 0 (A), 1 (B) or 2 (C): the digit's 7-module pattern; set 3: the sets of
// the six left-hand digits for a first digit, as "A" and "B"; "" otherwise.
std::string getPattern(int digit, int set);

// The data digits drawn: the code cut to its first 12 characters or
// right-padded with "0" to 12.
std::string padCode(std::string_view code);

// The check digit of the code's data digits (padCode):
// s = odd positions + 3 x even positions; (10 - s mod 10) mod 10.
int getCheckDigit(std::string_view code);

// 12 digits from any text: its digits cut or padded with "0".
std::string normaliseCode(std::string_view text);

// The 95-module string of 13 digits (the last the check digit). With text
// shown the guard bars are long ("2").
std::string buildModuleString(std::string_view digits, bool showText);

// The symbol of the request's numeric code and its check digit.
modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics);

// The symbol of 13 digits. With text shown the digits go under the bars (the
// first left of the guard) and a non-empty top line is printed above the
// first bar, the bars starting below it.
modBarcode::SymbolLayout layoutNumber(const modBarcode::SymbolRequest &request, std::string_view digits,
                                      std::string_view topLine, const modBarcode::TextMetrics &metrics);

} // namespace modEan13
