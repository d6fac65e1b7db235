#include "barcode/modIsbn.h"

#include "barcode/modBarcode.h"
#include "barcode/modEan13.h"
#include "barcode/partedcode.h"

namespace modIsbn {

namespace {

constexpr partedCode::PartLengths Parts = {5, 7, 6};
constexpr partedCode::PartLengths Groups = {3, 3, 3};
constexpr size_t EanDataDigits = 12;

// The digits and dashes of a code in the 13-digit form, up to its 12th digit.
std::string thirteenDigitCode(std::string_view raw)
{
    std::string code;
    size_t digits = 0;
    for (const char c : raw) {
        if (digits == EanDataDigits)
            break;
        if (c >= '0' && c <= '9')
            ++digits;
        if ((c >= '0' && c <= '9') || c == '-')
            code += c;
    }
    return code;
}

} // namespace

std::string getCheckCharacter(std::string_view code)
{
    return partedCode::modulo11CheckCharacter(code, 9);
}

std::string formatNineDigits(std::string_view digits)
{
    return partedCode::formatNineDigits(digits, Groups);
}

bool isThirteenDigitForm(std::string_view code)
{
    const std::string digits = modBarcode::keepDigits(code);
    return (digits.size() == 12 || digits.size() == 13)
           && (digits.starts_with("978") || digits.starts_with("979"));
}

std::string hyphenateCode(std::string_view raw)
{
    if (isThirteenDigitForm(raw))
        return thirteenDigitCode(raw);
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
    return modBarcode::keepDigits(text).substr(0, 9);
}

modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics)
{
    if (isThirteenDigitForm(request.numericCode)) {
        const std::string ean = request.numericCode.substr(0, EanDataDigits);
        const std::string check = std::to_string(getCheckDigit(ean));
        const bool dashed = request.formattedCode.find('-') != std::string::npos;
        const std::string topLine = "ISBN " + request.formattedCode + (dashed ? "-" : "") + check;
        return modEan13::layoutNumber(request, ean + check, topLine, metrics);
    }
    const std::string ean = "978" + padCode(request.numericCode);
    const std::string topLine =
        "ISBN " + request.formattedCode + "-" + getCheckCharacter(request.formattedCode);
    return modEan13::layoutNumber(request, ean + std::to_string(getCheckDigit(ean)), topLine, metrics);
}

} // namespace modIsbn
