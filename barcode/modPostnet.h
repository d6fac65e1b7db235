#pragma once
// POSTNET: a ZIP or ZIP+4 code and its check digit as full and half bars
// between two frame bars. The width is divided as for ZIP+4 (103 modules),
// so a 5-digit ZIP leaves the right of the picture empty; a longer code (a
// delivery point's 11 digits) is divided by its own modules, so that its
// last bar stays inside the picture.

#include "barcode/drawncode.h"
#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace modPostnet {

constexpr int TotalModules = 103;

// The modules the width is divided by for a code: 103, or more for a code of
// more than nine digits (2 for the frame bar, 10 a digit with the check
// digit, 1 for the closing bar).
int getModuleCount(std::string_view code);

// Run by modBarcode::initializeBarcodeTables.
void initializeTables();

// The five bars of a digit, "1" full and "0" half; "" for another digit.
std::string getPattern(int digit);

// (10 - sum of the digits mod 10) mod 10.
int getCheckDigit(std::string_view code);

// The code of any text: its digits when they are a ZIP (5), a ZIP+4 (9) or
// a delivery point (11), as the editor takes them; else nine digits, its
// digits cut or padded with "0".
std::string normaliseCode(std::string_view text);

// The frame bar ("3"), each digit's bars as "3" (full) and "4" (half), and the
// closing frame bar ("1").
std::string buildModuleString(std::string_view digits);

// The symbol of the request's numeric code followed by its check digit; with
// text shown each digit under its five bars.
modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics);

// The drawn digits with or without their check digit; no reader takes a
// length other than 5, 9 or 11 data digits.
modBarcode::DrawnForms drawnForms(std::string_view digits, std::string_view drawn);

} // namespace modPostnet
