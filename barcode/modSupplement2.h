#pragma once
// The 2-digit add-on, drawn as a symbol of its own: two digits whose sets
// (A or B) carry their value mod 4; no quiet zone (20 modules).

#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace modSupplement2 {

constexpr int TotalModules = 20;

// Run by modBarcode::initializeBarcodeTables.
void initializeTables();

// Set 0 (A) or 1 (B): the digit's 7-module pattern; set 2: the sets of the
// two digits for a value mod 4 of 0-3, as "A" and "B"; "" otherwise.
std::string getPattern(int digit, int set);

// The value of the code's leading digits mod 4.
int getCheckDigit(std::string_view code);

// The digits drawn: the code cut to 2 characters or right-padded with "0".
std::string padCode(std::string_view code);

// "1011", the two digits in the sets their value's parity gives, "01"
// between them.
std::string buildModuleString(std::string_view code);

// The symbol of the request's numeric code; with text shown the code above
// the bars at the symbol's left edge.
modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics);

} // namespace modSupplement2
