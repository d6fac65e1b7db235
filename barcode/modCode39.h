#pragma once
// Code 39: the 43 characters 0-9, A-Z, "-", ".", space, "$", "/", "+", "%"
// between a start and a stop character, wide elements twice as wide as narrow
// ones, no quiet zone. The mod-43 check character is computed, never drawn.

#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace modCode39 {

// The characters in value order, 0 to 42.
constexpr std::string_view Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Run by modBarcode::initializeBarcodeTables.
void initializeTables();

// Mode 0: the character of a value (the text holds the number); mode 1: the
// 13-module pattern of a character (with its gap); mode 2: the value of a
// character as text. "" when not found and for another mode.
std::string lookUp(std::string_view text, int mode);

// Sum of the characters' values mod 43; characters not in the set count 0.
int getCheckValue(std::string_view text);

// The character of the check value.
std::string getCheckCharacter(std::string_view text);

// 13 (start) + 13 a character, one more with the check character, + 12
// (stop). Every character of the text counts.
int getModuleCount(std::string_view text, bool withCheck);

// The text upper-cased, keeping only the characters of the set.
std::string normaliseCode(std::string_view text);

// The start pattern, each character's pattern (a character not in the set
// adds nothing) and the stop pattern.
std::string buildModuleString(std::string_view text);

// The characters of a UTF-8 text that normaliseCode drops, each once, in the
// order met (lower-case letters are the capitals and are not dropped).
std::string getLeftOutCharacters(std::string_view text);

// The symbol of the request's numeric code (the code as stored) as
// normaliseCode makes it, centred in the picture's width; with text shown
// that code centred under the bars. The characters left out are named in the
// layout.
modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics);

} // namespace modCode39
