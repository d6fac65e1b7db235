/*
 * Encodes Code 39. initializeTables expands the element strings and the start/stop string into
 * module strings, and buildModuleString joins them only after requireTables passes. normaliseCode
 * upper-cases the text and keeps the characters of the set, and getLeftOutCharacters names what it
 * drops. layoutSymbol combines these: the module count, the left-out characters and the drawn code
 * go into the layout before the status check, and bars and text are added only when it is ready. A
 * character's value is its position in Characters, which also gives the mod-43 check value.
 */
#include "barcode/modCode39.h"

#include "barcode/modBarcode.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace modCode39 {

namespace {

// The nine elements of each character in value order, bar first: "1" wide,
// "0" narrow. Then the start and stop character "*".
constexpr std::array<const char *, 43> Elements = {
    "000110100", "100100001", "001100001", "101100000", "000110001", // 0-4
    "100110000", "001110000", "000100101", "100100100", "001100100", // 5-9
    "100001001", "001001001", "101001000", "000011001", "100011000", // A-E
    "001011000", "000001101", "100001100", "001001100", "000011100", // F-J
    "100000011", "001000011", "101000010", "000010011", "100010010", // K-O
    "001010010", "000000111", "100000110", "001000110", "000010110", // P-T
    "110000001", "011000001", "111000000", "010010001", "110010000", // U-Y
    "011010000", "010000101", "110000100", "011000100", "010101000", // Z - . space $
    "010100010", "010001010", "000101010",                           // / + %
};
constexpr const char *StartStopElements = "010010100";

std::array<std::string, 43> patterns;
std::string startPattern;
std::string stopPattern;

// Bars and spaces of nine elements: a wide element two modules, a narrow one.
std::string expand(std::string_view elements)
{
    std::string modules;
    for (size_t i = 0; i < elements.size(); ++i) {
        // Even element indices are bars and odd ones are spaces; a wide element is two modules. So
        // "100" gives "11" + "0" + "1" = "1101".
        const char m = i % 2 == 0 ? '1' : '0';
        modules.append(elements[i] == '1' ? 2 : 1, m);
    }
    return modules;
}

int valueOf(char c)
{
    const auto at = Characters.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Characters of a UTF-8 text (continuation bytes not counted).
int characterCount(std::string_view text)
{
    int n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

void initializeTables()
{
    for (size_t v = 0; v < Elements.size(); ++v)
        patterns[v] = expand(Elements[v]) + "0";
    stopPattern = expand(StartStopElements);
    // The stop pattern carries no trailing gap, while the start pattern keeps one before the first
    // character.
    startPattern = stopPattern + "0";
}

std::string lookUp(std::string_view text, int mode)
{
    switch (mode) {
    case 0: {
        int value = -1;
        // The whole text must parse as a value from 0 to 42. "36" gives "-", while "43" and "3x"
        // give "".
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < 0
            || value >= static_cast<int>(Characters.size()))
            return {};
        return std::string(1, Characters[value]);
    }
    // Modes 1 and 2 take exactly one character. valueOf is case-sensitive, so "a" is not found.
    case 1: return text.size() == 1 && valueOf(text[0]) >= 0 ? patterns[valueOf(text[0])] : std::string();
    case 2:
        return text.size() == 1 && valueOf(text[0]) >= 0 ? std::to_string(valueOf(text[0])) : std::string();
    default: return {};
    }
}

int getCheckValue(std::string_view text)
{
    int sum = 0;
    for (const char c : text)
        sum += std::max(0, valueOf(c));
    return sum % 43;
}

std::string getCheckCharacter(std::string_view text)
{
    return std::string(1, Characters[getCheckValue(text)]);
}

int getModuleCount(std::string_view text, bool withCheck)
{
    // Counts UTF-8 characters, so a multi-byte character counts once. Three characters without a
    // check character give 13 + 39 + 12 = 64.
    return 13 + 13 * (characterCount(text) + (withCheck ? 1 : 0)) + 12;
}

std::string normaliseCode(std::string_view text)
{
    std::string code;
    for (char c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (valueOf(c) >= 0)
            code += c;
    }
    return code;
}

std::string getLeftOutCharacters(std::string_view text)
{
    std::string leftOut;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        // Extends over UTF-8 continuation bytes so that a multi-byte character is tested and
        // reported whole.
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        const std::string_view character = text.substr(i, length);
        // A lower-case letter survives normaliseCode and is not listed. The substring search keeps
        // each dropped character to one entry.
        if (normaliseCode(character).empty() && leftOut.find(character) == std::string::npos)
            leftOut += character;
        i += length;
    }
    return leftOut;
}

std::string buildModuleString(std::string_view text)
{
    modBarcode::requireTables();
    std::string modules = startPattern;
    for (const char c : text)
        if (valueOf(c) >= 0)
            modules += patterns[valueOf(c)];
    modules += stopPattern;
    return modules;
}

modBarcode::SymbolLayout layoutSymbol(const modBarcode::SymbolRequest &request,
                                      const modBarcode::TextMetrics &metrics)
{
    // The bars and the drawn code use the normalised text, while leftOut is taken from the raw
    // code.
    const std::string text = normaliseCode(request.numericCode);
    modBarcode::SymbolFit fit;
    modBarcode::SymbolLayout layout = modBarcode::startLayout(request, getModuleCount(text, false), fit);
    layout.leftOut = getLeftOutCharacters(request.numericCode);
    layout.drawnCode = text;
    // When the layout is not ready, it returns with drawnCode and leftOut already filled, so the
    // caller can still report them.
    if (layout.status != modBarcode::SymbolStatus::Ready)
        return layout;
    layout.moduleString = buildModuleString(text);
    layout.x = fit.left;
    layout.top = 0;
    // With text shown, the bars stop one digit height above the bottom. The code is centred
    // horizontally at the height minus the height of "W".
    layout.barBottom = request.textShown ? request.height - metrics.textHeight("1") : request.height;
    if (request.textShown)
        layout.texts.push_back(
            {text, (request.width - metrics.textWidth(text)) / 2, request.height - metrics.textHeight("W")});
    return layout;
}

} // namespace modCode39
