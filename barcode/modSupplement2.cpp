/*
 * Builds the 2-digit add-on. initializeTables fills the shared number sets and this module's
 * parity table. buildModuleString turns the code's value mod 4 into a parity choice and leaves the
 * assembly to addOn. layoutSymbol pads the code first, so the bars and the text use the same two
 * digits.
 */
#include "barcode/modSupplement2.h"

#include "barcode/addon.h"
#include "barcode/modBarcode.h"
#include "barcode/numbersets.h"

#include <array>

namespace modSupplement2 {

namespace {

// Indexed by the value mod 4, with one letter per digit.
constexpr std::array<const char *, 4> ValueParity = {"AA", "AB", "BA", "BB"};

std::array<std::string, 4> parityTable;

} // namespace

void initializeTables()
{
    numberSets::build();
    for (size_t v = 0; v < ValueParity.size(); ++v)
        parityTable[v] = ValueParity[v];
}

std::string getPattern(int digit, int set)
{
    if (set == 0 || set == 1)
        return numberSets::pattern(digit, set);
    // For set 2 the digit argument is the value mod 4.
    if (set == 2 && digit >= 0 && digit <= 3)
        return parityTable[digit];
    return {};
}

int getCheckDigit(std::string_view code)
{
    int value = 0;
    for (const char c : code) {
        // Reading stops at the first non-digit; an empty code gives 0.
        if (c < '0' || c > '9')
            break;
        // Reducing at each step gives the same result as the full value mod 4: "34" gives 3, then
        // (30 + 4) mod 4 = 2, which selects "BA".
        value = (value * 10 + (c - '0')) % 4;
    }
    return value;
}

std::string padCode(std::string_view code)
{
    return modBarcode::fitToLength(code, 2);
}

std::string buildModuleString(std::string_view code)
{
    modBarcode::requireTables();
    return addOn::buildModuleString(code, getPattern(getCheckDigit(code), 2));
}

modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics)
{
    const std::string code = padCode(request.numericCode);
    return addOn::layout(request, metrics, TotalModules, code, buildModuleString(code));
}

} // namespace modSupplement2
