/*
 * Encodes EAN-13. initializeTables builds the shared number sets and copies the first-digit parity
 * rows, and getPattern serves both. layoutSymbol pads the code to 12 data digits, appends
 * getCheckDigit, and passes the 13 digits to layoutNumber, which ISSN also calls with a top line.
 * layoutNumber lets numberSets::layoutBars size the symbol with buildModuleString, then places the
 * digits under the bars.
 */
#include "barcode/modEan13.h"

#include "barcode/modBarcode.h"
#include "barcode/numbersets.h"

#include <array>

namespace modEan13 {

namespace {

// The sets of the six left-hand digits for the first digit 0-9.
constexpr std::array<const char *, 10> FirstDigitParity = {
    "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA",
};

std::array<std::string, 10> parityTable;

} // namespace

void initializeTables()
{
    numberSets::build();
    for (int d = 0; d < 10; ++d)
        parityTable[d] = FirstDigitParity[d];
}

std::string getPattern(int digit, int set)
{
    if (set >= 0 && set <= 2)
        return numberSets::pattern(digit, set);
    if (set == 3 && digit >= 0 && digit <= 9)
        return parityTable[digit];
    return {};
}

std::string padCode(std::string_view code)
{
    return modBarcode::fitToLength(code, 12);
}

int getCheckDigit(std::string_view code)
{
    const std::string data = padCode(code);
    // For "400638133393": odd positions 4+0+3+1+3+9 = 20, even positions 0+6+8+3+3+3 = 23, and 20
    // + 69 = 89 gives check digit 1.
    const int s = modBarcode::sumOfOddPositions(data) + 3 * modBarcode::sumOfEvenPositions(data);
    // The outer mod 10 turns 10 into 0 when s is a multiple of 10.
    return (10 - s % 10) % 10;
}

std::string normaliseCode(std::string_view text)
{
    return modBarcode::fitToLength(modBarcode::keepDigits(text), 12);
}

std::string buildModuleString(std::string_view digits, bool showText)
{
    using numberSets::CentreGuard, numberSets::digitAt, numberSets::longBars, numberSets::OuterGuard;
    modBarcode::requireTables();
    // The first digit has no bars of its own; it only chooses the A/B parity of digits 2 to 7.
    const std::string parity = getPattern(digitAt(digits, 0), 3);
    std::string modules = longBars(OuterGuard, showText);
    for (size_t i = 1; i < 7; ++i) {
        // A parity string shorter than expected leaves the remaining digits in set A. The right
        // six digits always use set C.
        const int set = i - 1 < parity.size() && parity[i - 1] == 'B' ? 1 : 0;
        modules += getPattern(digitAt(digits, i), set);
    }
    modules += longBars(CentreGuard, showText);
    for (size_t i = 7; i < 13; ++i)
        modules += getPattern(digitAt(digits, i), 2);
    modules += longBars(OuterGuard, showText);
    return modules;
}

modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics)
{
    const std::string data = padCode(request.numericCode);
    return layoutNumber(request, data + std::to_string(getCheckDigit(data)), {}, metrics);
}

modBarcode::SymbolLayout layoutNumber(const modBarcode::SymbolRequest &request, std::string_view digits,
                                      std::string_view topLine, const modBarcode::TextMetrics &metrics)
{
    // The top line is drawn only with text shown and a non-empty line, and only then is one digit
    // height reserved above the bars.
    const bool withTopLine = request.textShown && !topLine.empty();
    modBarcode::SymbolLayout layout =
        numberSets::layoutBars(request, TotalModules, LeftQuietZone, digits, buildModuleString,
                               withTopLine ? metrics.textHeight("1") : 0, metrics);
    if (layout.status != modBarcode::SymbolStatus::Ready || !request.textShown)
        return layout;
    const int mw = layout.moduleWidth;
    const int d = layout.left;
    if (withTopLine)
        layout.texts.push_back({std::string(topLine), layout.x, 0});
    auto put = [&](size_t from, size_t count, int x) {
        // When the digits end early, the part is empty, so missing digits put no text.
        const std::string_view part = from < digits.size() ? digits.substr(from, count) : std::string_view();
        for (auto &t : modBarcode::placeDigitsInBoxes(metrics, request.height, part, x, 7, mw))
            layout.texts.push_back(std::move(t));
    };
    put(0, 1, d);
    // The offsets count modules from d: the first digit's box sits at 0, the left group at 7 quiet
    // + 3 guard = 10, and the right group at 10 + 42 + 5 centre guard = 57.
    put(1, 6, d + 10 * mw);
    put(7, 6, d + 57 * mw);
    return layout;
}

} // namespace modEan13
