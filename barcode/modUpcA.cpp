/*
 * Draws UPC-A. initializeTables builds the shared number sets, and getPattern takes left-hand
 * digits from set A and right-hand digits from set C. layoutSymbol computes the check digit over
 * the padded data and passes buildModuleString to numberSets::layoutBars, which fits and places
 * the bars. It then places the digit groups under the bars.
 */
#include "barcode/modUpcA.h"

#include "barcode/modBarcode.h"
#include "barcode/numbersets.h"

namespace modUpcA {

void initializeTables()
{
    numberSets::build();
}

std::string getPattern(int digit, int side)
{
    if (side == 0)
        return numberSets::pattern(digit, 0);
    if (side == 1)
        return numberSets::pattern(digit, 2);
    return {};
}

std::string padCode(std::string_view code)
{
    return modBarcode::fitToLength(code, 11);
}

int getCheckDigit(std::string_view code)
{
    // The code is padded here too, so a short code is weighted with its padding zeros; data that
    // is already 11 digits is unchanged.
    const std::string data = padCode(code);
    const int s = 3 * modBarcode::sumOfOddPositions(data) + modBarcode::sumOfEvenPositions(data);
    // With odd positions summing to 14 and even to 16, s = 42 + 16 = 58, and (10 - 8) mod 10 = 2.
    return (10 - s % 10) % 10;
}

std::string buildModuleString(std::string_view digits, bool showText)
{
    using numberSets::CentreGuard, numberSets::digitAt, numberSets::longBars, numberSets::OuterGuard;
    modBarcode::requireTables();
    std::string modules = longBars(OuterGuard, showText);
    // Only the first digit's bars are made long, along with the guards.
    modules += longBars(getPattern(digitAt(digits, 0), 0), showText);
    // digitAt returns -1 past the end, so fewer than 12 digits leave those positions without bars.
    for (size_t i = 1; i < 6; ++i)
        modules += getPattern(digitAt(digits, i), 0);
    modules += longBars(CentreGuard, showText);
    for (size_t i = 6; i < 11; ++i)
        modules += getPattern(digitAt(digits, i), 1);
    // The check digit at position 11 is made long, matching the first digit.
    modules += longBars(getPattern(digitAt(digits, 11), 1), showText);
    modules += longBars(OuterGuard, showText);
    return modules;
}

std::string normaliseCode(std::string_view text)
{
    return modBarcode::fitToLength(modBarcode::keepDigits(text), 11);
}

modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics)
{
    const std::string data = padCode(request.numericCode);
    // The check digit comes from the padded data, so digits always has 12 characters.
    const std::string digits = data + std::to_string(getCheckDigit(data));
    modBarcode::SymbolLayout layout =
        numberSets::layoutBars(request, TotalModules, QuietZone, digits, buildModuleString, 0, metrics);
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return layout;
    const int mw = layout.moduleWidth;
    const int d = layout.left;
    if (request.textShown) {
        const int baseline = request.height;
        auto put = [&](std::string_view part, int x) {
            for (auto &t : modBarcode::placeDigitsInBoxes(metrics, baseline, part, x, 7, mw))
                layout.texts.push_back(std::move(t));
        };
        const std::string_view all(digits);
        put(all.substr(0, 1), d);
        // 17 = 7 quiet zone + 3 guard + 7 for the first digit. 57 = 17 + 35 for five digits + 5
        // for the centre guard.
        put(all.substr(1, 5), d + 17 * mw);
        put(all.substr(6, 5), d + 57 * mw);
        // The last digit sits 7 modules in from the right edge, inside the right quiet zone,
        // mirroring the first.
        put(all.substr(11, 1), request.width - d - 7 * mw);
    }
    return layout;
}

} // namespace modUpcA
