#pragma once
// UPC-A: 11 data digits and a check digit in a 95-module symbol with 7-module
// quiet zones on either side (109 modules in all).

#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace modUpcA {

constexpr int TotalModules = 109;
constexpr int QuietZone = 7;

// Run by modBarcode::initializeBarcodeTables.
void initializeTables();

// The 7-module pattern of a digit, side 0 left-hand (odd parity) or 1
// right-hand; "" for another side.
std::string getPattern(int digit, int side);

// The data digits drawn: the code cut to its first 11 characters or
// right-padded with "0" to 11.
std::string padCode(std::string_view code);

// The check digit of the code's data digits (padCode):
// s = 3 x odd positions + even positions; (10 - s mod 10) mod 10.
int getCheckDigit(std::string_view code);

// The 95-module string of 12 digits (the last the check digit). With text
// shown the bars of the guards and of the first and last digit are long ("2").
std::string buildModuleString(std::string_view digits, bool showText);

// 11 digits from any text: its digits cut or padded with "0".
std::string normaliseCode(std::string_view text);

// The symbol of the request's numeric code and its check digit; with text
// shown the 12 digits under the bars, the first and the last in the quiet zones.
modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics);

} // namespace modUpcA
