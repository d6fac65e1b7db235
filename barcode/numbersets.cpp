/*
 * Holds the 7-module digit patterns shared by the EAN-family symbols. build derives sets A, B and
 * C from SetA into tables, and pattern reads them. longBars and digitAt help the symbol modules
 * assemble module strings. layoutBars is their common fitting step and takes the module builder as
 * a function pointer.
 */
#include "barcode/numbersets.h"

#include <algorithm>
#include <array>

namespace numberSets {

namespace {

// Set A as published for UPC-A and EAN-13 ("1" a bar module).
constexpr std::array<const char *, 10> SetA = {
    "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011",
};

// Indexed first by set, then by digit. It is empty until build runs; running build again rewrites
// the same values.
std::array<std::array<std::string, 10>, 3> tables;
// pattern returns by reference, so bad input needs a string that outlives the call.
const std::string none;

} // namespace

void build()
{
    for (int d = 0; d < 10; ++d) {
        std::string a = SetA[d];
        std::string c = a;
        for (char &m : c)
            m = m == '1' ? '0' : '1';
        std::string b(c.rbegin(), c.rend());
        tables[0][d] = std::move(a);
        tables[1][d] = std::move(b);
        tables[2][d] = std::move(c);
    }
}

const std::string &pattern(int digit, int set)
{
    if (digit < 0 || digit > 9 || set < 0 || set > 2)
        return none;
    return tables[set][digit];
}

std::string longBars(std::string_view pattern, bool showText)
{
    std::string out(pattern);
    // Only bar modules ("1") change; spaces stay "0".
    if (showText)
        for (char &m : out)
            if (m == '1')
                m = '2';
    return out;
}

int digitAt(std::string_view digits, size_t i)
{
    // The character is not checked; a non-digit gives a value outside 0-9, for which pattern
    // returns "".
    return i < digits.size() ? digits[i] - '0' : -1;
}

modBarcode::SymbolLayout layoutBars(const modBarcode::SymbolRequest &request, int totalModules,
                                    int leftQuietZone, std::string_view digits,
                                    std::string (*buildModules)(std::string_view digits, bool showText),
                                    int barTop, const modBarcode::TextMetrics &metrics)
{
    modBarcode::SymbolFit fit;
    modBarcode::SymbolLayout layout = modBarcode::startLayout(request, totalModules, fit);
    // drawnCode is set before the status check, so a layout that is too small still names its
    // digits.
    layout.drawnCode = digits;
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return layout;
    layout.moduleString = buildModules(digits, request.textShown);
    // The offset skips the left quiet zone, so x is the first guard bar.
    layout.x = fit.left + leftQuietZone * fit.moduleWidth;
    layout.top = barTop;
    layout.barBottom = request.textShown ? request.height - metrics.textHeight("1") : request.height;
    return layout;
}

} // namespace numberSets
