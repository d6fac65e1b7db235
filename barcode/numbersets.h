#pragma once
// The digit patterns that UPC-A, EAN-13 (with ISBN and ISSN) and the add-ons
// share, 7 modules each: set A (left-hand, odd parity), set B (left-hand, even
// parity) and set C (right-hand). Built once from set A: C is its complement
// and B is C reversed.

#include <string>

namespace numberSets {

void build();

// The pattern of a digit 0-9 in set 0 (A), 1 (B) or 2 (C); "" for another
// set or digit, and before build().
const std::string &pattern(int digit, int set);

} // namespace numberSets
