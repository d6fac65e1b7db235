/*
 * Builds the 5-digit add-on. initializeTables fills the shared number sets and the checksum parity
 * table. buildModuleString looks up the parity letters for the code's checksum and hands them to
 * addOn. layoutSymbol pads to five digits first, so the checksum, bars and text all use the same
 * digits.
 */
#include "barcode/modSupplement5.h"

#include "barcode/addon.h"
#include "barcode/modBarcode.h"
#include "barcode/numbersets.h"

#include <array>

namespace modSupplement5 {

namespace {

// Indexed by checksum 0-9, with one letter per digit position.
constexpr std::array<const char *, 10> ChecksumParity = {
    "BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA", "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB",
};

std::array<std::string, 10> parityTable;

} // namespace

void initializeTables()
{
    numberSets::build();
    for (size_t c = 0; c < ChecksumParity.size(); ++c)
        parityTable[c] = ChecksumParity[c];
}

std::string getPattern(int digit, int set)
{
    if (set == 0 || set == 1)
        return numberSets::pattern(digit, set);
    if (set == 2 && digit >= 0 && digit <= 9)
        return parityTable[digit];
    return {};
}

int getChecksum(std::string_view code)
{
    // If the odd positions sum to 14 and the even positions to 11, then (42 + 99) mod 10 = 1,
    // which selects "BABAA".
    return (3 * modBarcode::sumOfOddPositions(code) + 9 * modBarcode::sumOfEvenPositions(code)) % 10;
}

std::string padCode(std::string_view code)
{
    return modBarcode::fitToLength(code, 5);
}

std::string buildModuleString(std::string_view code)
{
    modBarcode::requireTables();
    return addOn::buildModuleString(code, getPattern(getChecksum(code), 2));
}

modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics)
{
    // Padding happens before the checksum, so a short code's added zeros count in it.
    const std::string code = padCode(request.numericCode);
    return addOn::layout(request, metrics, TotalModules, code, buildModuleString(code));
}

} // namespace modSupplement5
