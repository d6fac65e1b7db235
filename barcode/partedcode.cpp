/*
 * Provides the parted-code logic shared by ISBN and ISSN: the modulo-11 check character,
 * nine-digit grouping, hyphenation of typed input, padding, and the 13-digit form. Each standard
 * passes its own PartLengths and prefixes. hyphenateCode trims the user's dashed parts and then
 * calls padParts to fill them to nine digits.
 */
#include "barcode/partedcode.h"

#include "barcode/modBarcode.h"

#include <algorithm>
#include <array>

namespace partedCode {

namespace {

int digitCount(std::string_view text)
{
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

} // namespace

std::string modulo11CheckCharacter(std::string_view code, int length)
{
    // Fitting to length keeps the index loop in range. For ISSN's length 7, digits 0317847 give
    // 0+21+6+35+32+12+14 = 120.
    const std::string digits = modBarcode::fitToLength(modBarcode::keepDigits(code), length);
    int sum = 0;
    for (int i = 0; i < length; ++i)
        sum += (length + 1 - i) * (digits[size_t(i)] - '0');
    // Continuing the example, 120 mod 11 = 10 and 11 - 10 = 1, so the character is "1". A result
    // of 10 is written "X".
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? "X" : std::to_string(check);
}

std::string formatNineDigits(std::string_view digits, PartLengths groups)
{
    // With groups 3, 3, 3, "123456789" becomes "123-456-789".
    const std::string nine = modBarcode::fitToLength(digits, 9);
    const std::string_view all(nine);
    return std::string(all.substr(0, groups.first)) + "-"
           + std::string(all.substr(groups.first, groups.second)) + "-"
           + std::string(all.substr(groups.first + groups.second, groups.third));
}

std::string hyphenateCode(std::string_view raw, PartLengths lengths, PartLengths groups)
{
    if (raw.empty())
        return formatNineDigits("", groups);
    if (raw.find('-') == std::string_view::npos)
        return formatNineDigits(modBarcode::keepDigits(raw), groups);

    const std::array<int, 3> limits = {lengths.first, lengths.second, lengths.third};
    std::string text;
    for (int n = 1; n <= 3; ++n) {
        // Each part is capped at its own limit; a fourth dashed part or any later one is ignored.
        std::string part = modBarcode::keepDigits(modBarcode::getDelimitedPart(raw, "-", n));
        if (static_cast<int>(part.size()) > limits[n - 1])
            part.resize(limits[n - 1]);
        text += part;
        // Once nine digits are passed, the trailing digits are trimmed and later parts are
        // dropped. With ISBN limits, "12345-6789-012" ends as "12345-6789-", with an empty third
        // part.
        if (digitCount(text) > 9) {
            while (digitCount(text) > 9)
                text.pop_back();
            break;
        }
        if (n < 3)
            text += '-';
    }
    // Breaking after the second part leaves one dash, so one more is added to keep three parts.
    if (std::count(text.begin(), text.end(), '-') < 2)
        text += '-';
    return padParts(text, lengths);
}

std::string padParts(std::string_view text, PartLengths lengths)
{
    // 11 characters is nine digits and two dashes; text that long is returned unchanged.
    int missing = 11 - static_cast<int>(text.size());
    if (missing <= 0)
        return std::string(text);
    std::array<std::string, 3> parts;
    for (int n = 0; n < 3; ++n)
        parts[n] = modBarcode::getDelimitedPart(text, "-", n + 1);
    const std::array<int, 3> limits = {lengths.first, lengths.second, lengths.third};
    // The last part is filled first, up to its limit, and then earlier parts. With ISBN limits,
    // "0-306-4" is missing 4 and becomes "0-306-40000".
    for (int n = 2; n >= 0 && missing > 0; --n) {
        const int grow = std::min(std::max(0, limits[n] - static_cast<int>(parts[n].size())), missing);
        parts[n].append(grow, '0');
        missing -= grow;
    }
    return parts[0] + "-" + parts[1] + "-" + parts[2];
}

bool isThirteenDigitForm(std::string_view code, std::initializer_list<std::string_view> prefixes)
{
    const std::string digits = modBarcode::keepDigits(code);
    if (digits.size() != 12 && digits.size() != 13)
        return false;
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return digits.starts_with(prefix); });
}

std::string thirteenDigitCode(std::string_view raw)
{
    constexpr size_t EanDataDigits = 12;
    std::string code;
    size_t digits = 0;
    for (const char c : raw) {
        // Stopping at 12 digits drops a typed check digit. Dashes before that point are kept, and
        // any other character is dropped: "978-0-306-40615-7" gives "978-0-306-40615".
        if (digits == EanDataDigits)
            break;
        if (c >= '0' && c <= '9')
            ++digits;
        if ((c >= '0' && c <= '9') || c == '-')
            code += c;
    }
    return code;
}

} // namespace partedCode
