/*
 * Encodes digits as POSTNET full and half bars. initializeTables copies the bar table into
 * patterns, which getPattern reads. layoutSymbol appends the check digit and has startLayout fit
 * the module count to the width. It then builds the module string and, with text shown, boxes each
 * digit under its bars. drawnForms judges a drawn code only by its length.
 */
#include "barcode/modPostnet.h"

#include "barcode/modBarcode.h"

#include <algorithm>
#include <array>

namespace modPostnet {

namespace {

// Each digit's five bars, indexed by the digit; every entry has exactly two full bars.
constexpr std::array<const char *, 10> Bars = {
    "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100",
};

// This stays empty until initializeTables runs; before then getPattern returns "" and digits draw
// no bars.
std::array<std::string, 10> patterns;

} // namespace

void initializeTables()
{
    for (size_t d = 0; d < Bars.size(); ++d)
        patterns[d] = Bars[d];
}

std::string getPattern(int digit)
{
    return digit >= 0 && digit <= 9 ? patterns[digit] : std::string();
}

int getCheckDigit(std::string_view code)
{
    // A digit sum of 15 gives (10 - 5) mod 10 = 5. A sum of 20 gives (10 - 0) mod 10 = 0, so the
    // outer mod keeps the result a single digit.
    return (10 - modBarcode::sumOfDigits(code) % 10) % 10;
}

int getModuleCount(std::string_view code)
{
    // The "+ 1" counts the check digit. Nine digits give 2 + 100 + 1 = 103, which equals
    // TotalModules. Eleven give 123, and five give 63, which is raised to 103.
    const int digits = static_cast<int>(modBarcode::keepDigits(code).size()) + 1;
    return std::max(TotalModules, 2 + 10 * digits + 1);
}

std::string normaliseCode(std::string_view text)
{
    const std::string digits = modBarcode::keepDigits(text);
    // Only these three lengths pass unchanged; for example, 7 or 12 digits become nine.
    if (digits.size() == 5 || digits.size() == 9 || digits.size() == 11)
        return digits;
    return modBarcode::fitToLength(digits, 9);
}

std::string buildModuleString(std::string_view digits)
{
    modBarcode::requireTables();
    // A non-digit character gets an empty pattern from getPattern and adds no bars.
    std::string modules = "3";
    for (const char c : digits)
        for (const char bar : getPattern(c - '0'))
            modules += bar == '1' ? '3' : '4';
    modules += '1';
    return modules;
}

modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics)
{
    modBarcode::SymbolFit fit;
    modBarcode::SymbolLayout layout =
        modBarcode::startLayout(request, getModuleCount(request.numericCode), fit);
    // drawnCode is set before the status check, so even a layout that does not fit reports the
    // digits it would draw.
    const std::string digits = request.numericCode + std::to_string(getCheckDigit(request.numericCode));
    layout.drawnCode = digits;
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return layout;
    const int mw = fit.moduleWidth;
    layout.moduleString = buildModuleString(digits);
    layout.x = fit.left;
    layout.top = 0;
    layout.barBottom = request.textShown ? request.height - metrics.textHeight("1") : request.height;
    if (request.textShown)
        layout.texts =
            modBarcode::placeDigitsInBoxes(metrics, request.height, digits, fit.left + 2 * mw, 10, mw);
    return layout;
}

modBarcode::DrawnForms drawnForms(std::string_view, std::string_view drawn)
{
    // The last drawn character is the check digit, so it is not counted; an empty code counts 0.
    const size_t data = drawn.empty() ? 0 : drawn.size() - 1;
    modBarcode::DrawnForms forms = modBarcode::checkedForms(drawn, data);
    // For example, 6 data digits give the message ending "no reader takes 6".
    if (data != 5 && data != 9 && data != 11)
        forms.unreadable =
            "POSTNET carries 5, 9 or 11 digits and its check digit, no reader takes " + std::to_string(data);
    return forms;
}

} // namespace modPostnet
