/*
 * Turns ISSNs into EAN-13 symbols. A 7-digit serial and 2-digit issue number get "977" in front
 * and the EAN-13 check digit after. The ISSN's own mod-11 check character appears only in the
 * "ISSN" top line. A code already in 13-digit form is drawn from its first 12 digits.
 * hyphenateCode accepts the 13-digit form, an undashed 8-character ISSN, or parted input.
 * drawnForms lists the forms a given code may take and still count as the drawn one.
 */
#include "barcode/modISSN.h"

#include "barcode/modBarcode.h"
#include "barcode/modEan13.h"
#include "barcode/partedcode.h"

namespace modISSN {

namespace {

constexpr partedCode::PartLengths Parts = {4, 3, 2};
constexpr partedCode::PartLengths Groups = {4, 3, 2};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Seven digits and a check character, written without a dash.
bool isUndashedIssn(std::string_view raw)
{
    if (raw.size() != 8)
        return false;
    for (size_t i = 0; i < 7; ++i)
        if (!isDigit(raw[i]))
            return false;
    return isDigit(raw[7]) || raw[7] == 'X' || raw[7] == 'x';
}

} // namespace

std::string getCheckCharacter(std::string_view code)
{
    return partedCode::modulo11CheckCharacter(code, 7);
}

std::string formatNineDigits(std::string_view digits)
{
    return partedCode::formatNineDigits(digits, Groups);
}

bool isThirteenDigitForm(std::string_view code)
{
    return partedCode::isThirteenDigitForm(code, {"977"});
}

std::string hyphenateCode(std::string_view raw)
{
    if (isThirteenDigitForm(raw))
        return partedCode::thirteenDigitCode(raw);
    if (isUndashedIssn(raw))
        return formatNineDigits(std::string(raw.substr(0, 7)) + "00");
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

modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics)
{
    if (isThirteenDigitForm(request.numericCode)) {
        // Only the first 12 digits are kept, so a given EAN check digit is recomputed. The serial
        // sits at positions 3 to 9.
        const std::string ean = request.numericCode.substr(0, 12);
        const std::string serial = ean.substr(3, 7);
        const std::string topLine =
            "ISSN " + serial.substr(0, 4) + "-" + serial.substr(4) + getCheckCharacter(serial);
        return modEan13::layoutNumber(request, ean + std::to_string(getCheckDigit(ean)), topLine, metrics);
    }
    // A numeric code "123456700" becomes "977123456700" before its check digit is appended.
    const std::string ean = "977" + padCode(request.numericCode);
    const std::string topLine =
        "ISSN " + request.formattedCode.substr(0, 8) + getCheckCharacter(request.formattedCode);
    return modEan13::layoutNumber(request, ean + std::to_string(getCheckDigit(ean)), topLine, metrics);
}

modBarcode::DrawnForms drawnForms(std::string_view digits, std::string_view drawn)
{
    if (isThirteenDigitForm(digits))
        return modBarcode::checkedForms(drawn, 12);
    const auto from = [&](size_t at, size_t n) {
        return at < drawn.size() ? std::string(drawn.substr(at, n)) : std::string();
    };
    const std::string serial = from(3, 7);
    const std::string issue = from(10, 2);
    const std::string check = getCheckCharacter(serial);
    // The forms are serial+issue without a check character, and serial+check+issue with the check
    // character at index 7. There are 9 data digits, an EAN check digit is drawn, and the check
    // character may be "X".
    modBarcode::DrawnForms forms{{{serial + issue}, {serial + check + issue, 7}}, 9, true, true, {}};
    // With issue "00", the plain 8-character ISSN also counts as the drawn code.
    if (issue == "00")
        forms.forms.push_back({serial + check, 7});
    return forms;
}

} // namespace modISSN
