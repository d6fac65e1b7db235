#pragma once
// The digit patterns that UPC-A, EAN-13 (with ISBN and ISSN) and the add-ons
// share, 7 modules each: set A (left-hand, odd parity), set B (left-hand, even
// parity) and set C (right-hand). Built once from set A: C is its complement
// and B is C reversed.

// Also what UPC-A and EAN-13 draw them between: the guards, the long bars
// that reach into the text band, the digit of a position.

#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace numberSets {

void build();

// The pattern of a digit 0-9 in set 0 (A), 1 (B) or 2 (C); "" for another
// set or digit, and before build().
const std::string &pattern(int digit, int set);

// The guard patterns at both ends and in the centre.
constexpr std::string_view OuterGuard = "101";
constexpr std::string_view CentreGuard = "01010";

// The pattern with every bar long ("2") when the text is shown, so that the
// bars reach into the text band; as it is otherwise.
std::string longBars(std::string_view pattern, bool showText);

// The value of the digit at position i; -1 past the end.
int digitAt(std::string_view digits, size_t i);

// The bars of a UPC-A or EAN-13 symbol of totalModules for the digits
// (drawnCode): when it fits the request's width, the module string that
// buildModules makes, the first module after the left quiet zone, the bars
// from barTop down to the text band (a digit's height above the bottom
// when the text is shown); TooSmall otherwise.
modBarcode::SymbolLayout layoutBars(const modBarcode::SymbolRequest &request, int totalModules,
                                    int leftQuietZone, std::string_view digits,
                                    std::string (*buildModules)(std::string_view digits, bool showText),
                                    int barTop, const modBarcode::TextMetrics &metrics);

} // namespace numberSets
