#pragma once
// What every symbology shares: the start-up of the encoding tables, digit
// arithmetic, and the dispatchers by BarcodeType for check values, code
// normalising, sample codes, minimum widths and symbol layout, each reading
// its symbology's row of the table of symbologies.
//
// Codes are byte strings; digits are ASCII "0"-"9". A character that is not a
// digit counts 0 in the sums.

#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace modBarcode {

// Builds the tables of every symbology, in the order of the table of
// symbologies (barcode/symbologies.h). The program's entry runs
// it once before any window opens; the tables are read-only afterwards.
// Encoding before it has run throws std::logic_error.
void initializeBarcodeTables();
bool areBarcodeTablesBuilt();

// The characters 0-9 of the text, in order.
std::string keepDigits(std::string_view text);
// The text cut to length, or right-padded with "0" up to it.
std::string fitToLength(std::string_view text, int length);
// Sum of the digit values of all characters.
int sumOfDigits(std::string_view text);
// Sum of the digits at positions 1, 3, 5, ... (the first position is 1).
int sumOfOddPositions(std::string_view text);
// Sum of the digits at positions 2, 4, 6, ...
int sumOfEvenPositions(std::string_view text);
// The n-th part (1-based) of the text split at the delimiter; "" when there
// are fewer parts. An empty delimiter gives the whole text as part 1.
std::string getDelimitedPart(std::string_view text, std::string_view delimiter, int n);

// The check value of the code in the symbology: UPC-A, POSTNET and EAN-13
// their check digit, ISBN and ISSN the EAN-13 check digit of the code (the
// caller puts "978" or "977" in front), Code 39 its check value (0-42), the
// 5-digit add-on its checksum; 0 for the 2-digit add-on and any other type.
int getCheckDigitForType(std::string_view code, int type);

// A valid code for the symbology made from any text (a database value or a
// serial number): UPC-A 11 digits, POSTNET 9, EAN-13 12, ISBN and ISSN the
// ISBN normaliser, Code 39 its filter, the add-ons the first 5 or 2 digits;
// "" for any other type.
std::string normaliseCode(std::string_view text, int type);

// The all-zero placeholder of the symbology in its input grouping.
std::string getSampleCode(int type);

// The least picture width, in pixels, that the barcode editor accepts for a
// code: the symbology's modules with its quiet zones; for Code 39 every
// character of the code plus its check character; for POSTNET 103, or the
// modules of all its bars when the code has more than nine digits; 0 for any
// other type.
int getMinimumWidth(int type, std::string_view code);

// The layout of the whole symbol by the request's type; NoSymbology for a
// type that is none of the eight.
SymbolLayout layoutSymbol(int type, const SymbolRequest &request, const TextMetrics &metrics);

// Throws std::logic_error when the tables have not been built.
void requireTables();

} // namespace modBarcode
