/*
 * Holds the digit helpers that the symbologies share and dispatches each per-type request through
 * findSymbology to that type's row of the symbologies table. initializeBarcodeTables runs every
 * row's table builder and then sets the flag that requireTables checks. A type with no row gets an
 * empty string, a zero, or a blank layout of the requested size.
 */
#include "barcode/modBarcode.h"

#include "barcode/symbologies.h"

#include <stdexcept>

namespace modBarcode {

namespace {

bool tablesBuilt = false;

int digitValue(char c)
{
    // A character that is not a digit counts as 0 instead of failing, so "1A3" sums like "103".
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Sums every second character, starting at first. For "4006", first 0 gives 4+0 = 4 and first 1
// gives 0+6 = 6.
int sumFrom(std::string_view text, size_t first)
{
    int sum = 0;
    for (size_t i = first; i < text.size(); i += 2)
        sum += digitValue(text[i]);
    return sum;
}

} // namespace

void initializeBarcodeTables()
{
    for (const Symbology &row : symbologies)
        if (row.buildTables)
            row.buildTables();
    // The flag is set only after the loop has finished, so a builder that throws leaves it false.
    tablesBuilt = true;
}

bool areBarcodeTablesBuilt()
{
    return tablesBuilt;
}

void requireTables()
{
    if (!tablesBuilt)
        throw std::logic_error("the barcode tables have not been built");
}

std::string keepDigits(std::string_view text)
{
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

std::string fitToLength(std::string_view text, int length)
{
    if (length <= 0)
        return {};
    // Cuts first, then pads with "0": "12345" at length 3 gives "123", and "12" at length 4 gives
    // "1200".
    std::string out(text.substr(0, static_cast<size_t>(length)));
    out.resize(static_cast<size_t>(length), '0');
    return out;
}

int sumOfDigits(std::string_view text)
{
    return sumFrom(text, 0) + sumFrom(text, 1);
}

int sumOfOddPositions(std::string_view text)
{
    return sumFrom(text, 0);
}

int sumOfEvenPositions(std::string_view text)
{
    return sumFrom(text, 1);
}

std::string getDelimitedPart(std::string_view text, std::string_view delimiter, int n)
{
    if (n < 1)
        return {};
    if (delimiter.empty())
        return n == 1 ? std::string(text) : std::string();
    size_t from = 0;
    // Each search starts just after the previous delimiter, and the last part runs to the text's
    // end. For "a--b--c" with "--", n = 2 gives "b" and n = 4 gives "".
    for (int part = 1;; ++part) {
        const size_t at = text.find(delimiter, from);
        if (part == n)
            return std::string(
                text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return {};
        from = at + delimiter.size();
    }
}

int getCheckDigitForType(std::string_view code, int type)
{
    const Symbology *row = findSymbology(type);
    return row ? row->checkValue(code) : 0;
}

std::string normaliseCode(std::string_view text, int type)
{
    const Symbology *row = findSymbology(type);
    return row ? row->normalise(text) : std::string();
}

std::string getSampleCode(int type)
{
    const Symbology *row = findSymbology(type);
    return row ? std::string(row->sampleCode) : std::string();
}

int getMinimumWidth(int type, std::string_view code)
{
    const Symbology *row = findSymbology(type);
    return row ? row->minimumWidth(code) : 0;
}

SymbolLayout layoutSymbol(int type, const SymbolRequest &request, const TextMetrics &metrics)
{
    if (const Symbology *row = findSymbology(type))
        return row->layout(request, metrics);
    // For an unknown type, the blank layout carries only the requested width and height.
    SymbolLayout blank;
    blank.width = request.width;
    blank.height = request.height;
    return blank;
}

} // namespace modBarcode
