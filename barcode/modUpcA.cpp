#include "barcode/modUpcA.h"

#include "barcode/modBarcode.h"
#include "barcode/numbersets.h"

namespace modUpcA {

namespace {

constexpr std::string_view OuterGuard = "101";
constexpr std::string_view CentreGuard = "01010";

// Every bar of a pattern made long.
std::string longBars(std::string pattern)
{
    for (char &m : pattern)
        if (m == '1')
            m = '2';
    return pattern;
}

int digitAt(std::string_view digits, size_t i)
{
    return i < digits.size() ? digits[i] - '0' : -1;
}

} // namespace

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
    const std::string data = padCode(code);
    const int s = 3 * modBarcode::sumOfOddPositions(data) + modBarcode::sumOfEvenPositions(data);
    return (10 - s % 10) % 10;
}

std::string buildModuleString(std::string_view digits, bool showText)
{
    modBarcode::requireTables();
    auto tall = [showText](std::string pattern) { return showText ? longBars(std::move(pattern)) : pattern; };
    std::string modules = tall(std::string(OuterGuard));
    modules += tall(getPattern(digitAt(digits, 0), 0));
    for (size_t i = 1; i < 6; ++i)
        modules += getPattern(digitAt(digits, i), 0);
    modules += tall(std::string(CentreGuard));
    for (size_t i = 6; i < 11; ++i)
        modules += getPattern(digitAt(digits, i), 1);
    modules += tall(getPattern(digitAt(digits, 11), 1));
    modules += tall(std::string(OuterGuard));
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
    const std::string digits = data + std::to_string(getCheckDigit(data));
    modBarcode::SymbolFit fit;
    modBarcode::SymbolLayout layout = modBarcode::startLayout(request, TotalModules, fit);
    layout.drawnCode = digits;
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return layout;

    const int mw = fit.moduleWidth;
    const int d = fit.left;
    layout.moduleString = buildModuleString(digits, request.textShown);
    layout.x = d + QuietZone * mw;
    layout.top = 0;
    layout.barBottom = request.textShown ? request.height - metrics.textHeight("1") : request.height;
    if (request.textShown) {
        const int baseline = request.height;
        auto put = [&](std::string_view part, int x) {
            for (auto &t : modBarcode::placeDigitsInBoxes(metrics, baseline, part, x, 7, mw))
                layout.texts.push_back(std::move(t));
        };
        const std::string_view all(digits);
        put(all.substr(0, 1), d);
        put(all.substr(1, 5), d + 17 * mw);
        put(all.substr(6, 5), d + 57 * mw);
        put(all.substr(11, 1), request.width - d - 7 * mw);
    }
    return layout;
}

} // namespace modUpcA
