#pragma once
// The 5-digit add-on, drawn as a symbol of its own: five digits whose sets
// (A or B) carry the checksum; no quiet zone (47 modules).

#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace modSupplement5 {

constexpr int TotalModules = 47;

// Run by modBarcode::initializeBarcodeTables.
void initializeTables();

// Set 0 (A) or 1 (B): the digit's 7-module pattern; set 2: the sets of the
// five digits for a checksum 0-9, as "A" and "B"; "" otherwise.
std::string getPattern(int digit, int set);

// (3 x odd positions + 9 x even positions) mod 10.
int getChecksum(std::string_view code);

// The digits drawn: the code cut to 5 characters or right-padded with "0".
std::string padCode(std::string_view code);

// "1011", then each digit in the set its checksum's parity gives, "01"
// between digits.
std::string buildModuleString(std::string_view code);

// The symbol of the request's numeric code; with text shown the code above
// the bars at the symbol's left edge.
modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics);

} // namespace modSupplement5
