/*
 * Draws an ISBN as an EAN-13 symbol by handing its arithmetic to the shared parted-code helpers
 * and its bars to modEan13. Parts and Groups fix the hyphenation limits and the display grouping
 * for this standard. layoutSymbol and drawnForms both branch on isThirteenDigitForm. A 13-digit
 * entry keeps its own prefix and has its check digit computed again over 12 digits, while a
 * nine-digit entry gets "978" put in front.
 */
#include "barcode/modIsbn.h"

#include "barcode/modBarcode.h"
#include "barcode/modEan13.h"
#include "barcode/partedcode.h"

namespace modIsbn {

namespace {

// Parts caps each dashed part typed by the user, and Groups splits an undashed entry for display.
constexpr partedCode::PartLengths Parts = {5, 7, 6};
constexpr partedCode::PartLengths Groups = {3, 3, 3};
// A 13-digit entry's own 13th digit is dropped here and replaced by the computed check digit.
constexpr size_t EanDataDigits = 12;

} // namespace

std::string getCheckCharacter(std::string_view code)
{
    // Length 9 gives weights 10 down to 2. For digits 030640615 the sum is 130, 130 mod 11 = 9 and
    // 11 - 9 = 2, so the character is "2". Dashes are ignored because only digits are kept.
    return partedCode::modulo11CheckCharacter(code, 9);
}

std::string formatNineDigits(std::string_view digits)
{
    return partedCode::formatNineDigits(digits, Groups);
}

bool isThirteenDigitForm(std::string_view code)
{
    return partedCode::isThirteenDigitForm(code, {"978", "979"});
}

std::string dashThirteenDigitForm(std::string_view raw)
{
    // An entry that already has dashes is returned untouched, so the user's own grouping is never
    // rewritten.
    if (!isThirteenDigitForm(raw) || raw.find('-') != std::string_view::npos)
        return std::string(raw);
    const std::string digits = modBarcode::keepDigits(raw);
    // A 12-digit entry has no check part: "978030640615" gives "978-030-640-615", and
    // "9780306406157" gives "978-030-640-615-7".
    const std::string check = digits.size() == 13 ? "-" + digits.substr(12) : std::string();
    return digits.substr(0, 3) + "-" + formatNineDigits(digits.substr(3, 9)) + check;
}

std::string hyphenateCode(std::string_view raw)
{
    if (isThirteenDigitForm(raw))
        return partedCode::thirteenDigitCode(raw);
    return partedCode::hyphenateCode(raw, Parts, Groups);
}

std::string padParts(std::string_view text)
{
    return partedCode::padParts(text, Parts);
}

std::string padCode(std::string_view code)
{
    return modBarcode::fitToLength(code, 9);
}

int getCheckDigit(std::string_view code)
{
    return modEan13::getCheckDigit(code);
}

std::string normaliseCode(std::string_view text)
{
    if (text.empty())
        return "000000000";
    // The digits are not padded, so a short entry stays short.
    return modBarcode::keepDigits(text).substr(0, 9);
}

modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics)
{
    if (isThirteenDigitForm(request.numericCode)) {
        // The first 12 characters of numericCode; the check digit is then computed over them.
        const std::string ean = request.numericCode.substr(0, EanDataDigits);
        const std::string check = std::to_string(getCheckDigit(ean));
        // The check digit is joined with a dash only when the formatted code is dashed, so the top
        // line ends "…615-7" or "…6157" to match how the code was entered.
        const bool dashed = request.formattedCode.find('-') != std::string::npos;
        const std::string topLine = "ISBN " + request.formattedCode + (dashed ? "-" : "") + check;
        return modEan13::layoutNumber(request, ean + check, topLine, metrics);
    }
    // padCode cuts or pads to nine, so ean always has 12 characters before its check digit.
    const std::string ean = "978" + padCode(request.numericCode);
    // The top line ends with the mod-11 ISBN-10 character, but the bars end with the mod-10 EAN
    // digit, so the two can differ.
    const std::string topLine =
        "ISBN " + request.formattedCode + "-" + getCheckCharacter(request.formattedCode);
    return modEan13::layoutNumber(request, ean + std::to_string(getCheckDigit(ean)), topLine, metrics);
}

modBarcode::DrawnForms drawnForms(std::string_view digits, std::string_view drawn)
{
    if (isThirteenDigitForm(digits))
        return modBarcode::checkedForms(drawn, EanDataDigits);
    // The characters after the three-digit prefix are the nine book digits; a drawn code of 3
    // characters or fewer gives an empty string.
    const std::string nine(drawn.size() > 3 ? drawn.substr(3, 9) : std::string_view());
    return {{{nine}, {nine + getCheckCharacter(nine), 9}}, 9, true, true, {}};
}

} // namespace modIsbn
