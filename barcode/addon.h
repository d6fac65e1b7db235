#pragma once
// What the 5- and 2-digit add-ons share: the module string from digits and
// their sets, and the layout with the code above the bars.

#include "barcode/symbollayout.h"

#include <string>
#include <string_view>

namespace addOn {

// "1011", then each digit's pattern from set A or B as the parity text says,
// "01" between digits.
std::string buildModuleString(std::string_view code, std::string_view parity);

modBarcode::SymbolLayout layout(const modBarcode::SymbolRequest &request,
                                const modBarcode::TextMetrics &metrics, int totalModules,
                                const std::string &code, std::string moduleString);

} // namespace addOn
