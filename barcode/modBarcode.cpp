#include "barcode/modBarcode.h"

#include "barcode/barcodetype.h"
#include "barcode/modCode39.h"
#include "barcode/modEan13.h"
#include "barcode/modISSN.h"
#include "barcode/modIsbn.h"
#include "barcode/modPostnet.h"
#include "barcode/modSupplement2.h"
#include "barcode/modSupplement5.h"
#include "barcode/modUpcA.h"

#include <stdexcept>

namespace modBarcode {

namespace {

bool tablesBuilt = false;

int digitValue(char c)
{
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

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
    // ISBN and ISSN draw with the EAN-13 tables and have none of their own.
    modUpcA::initializeTables();
    modEan13::initializeTables();
    modPostnet::initializeTables();
    modCode39::initializeTables();
    modSupplement2::initializeTables();
    modSupplement5::initializeTables();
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
    switch (type) {
    case BarcodeType::UpcA: return modUpcA::getCheckDigit(code);
    case BarcodeType::Postnet: return modPostnet::getCheckDigit(code);
    case BarcodeType::Ean13: return modEan13::getCheckDigit(code);
    case BarcodeType::Isbn: return modIsbn::getCheckDigit(code);
    case BarcodeType::Issn: return modISSN::getCheckDigit(code);
    case BarcodeType::Code39: return modCode39::getCheckValue(code);
    case BarcodeType::Supplement5: return modSupplement5::getChecksum(code);
    default: return 0;
    }
}

std::string normaliseCode(std::string_view text, int type)
{
    switch (type) {
    case BarcodeType::UpcA: return modUpcA::normaliseCode(text);
    case BarcodeType::Postnet: return modPostnet::normaliseCode(text);
    case BarcodeType::Ean13: return modEan13::normaliseCode(text);
    case BarcodeType::Isbn:
    case BarcodeType::Issn: return modIsbn::normaliseCode(text);
    case BarcodeType::Code39: return modCode39::normaliseCode(text);
    case BarcodeType::Supplement5: return keepDigits(text).substr(0, 5);
    case BarcodeType::Supplement2: return keepDigits(text).substr(0, 2);
    default: return {};
    }
}

std::string getSampleCode(int type)
{
    switch (type) {
    case BarcodeType::UpcA: return "0-00000-00000";
    case BarcodeType::Postnet: return "00000-0000";
    case BarcodeType::Ean13: return "000-000000000";
    case BarcodeType::Isbn: return "000-000-000";
    case BarcodeType::Issn: return "0000-000-00";
    case BarcodeType::Code39:
    case BarcodeType::Supplement5: return "00000";
    case BarcodeType::Supplement2: return "00";
    default: return {};
    }
}

int getMinimumWidth(int type, std::string_view code)
{
    switch (type) {
    case BarcodeType::UpcA: return modUpcA::TotalModules;
    case BarcodeType::Postnet: return modPostnet::TotalModules;
    case BarcodeType::Ean13:
    case BarcodeType::Isbn:
    case BarcodeType::Issn: return modEan13::TotalModules;
    case BarcodeType::Code39: return modCode39::getModuleCount(code, true);
    case BarcodeType::Supplement5: return modSupplement5::TotalModules;
    case BarcodeType::Supplement2: return modSupplement2::TotalModules;
    default: return 0;
    }
}

SymbolLayout layoutSymbol(int type, const SymbolRequest &request, const TextMetrics &metrics)
{
    switch (type) {
    case BarcodeType::UpcA: return modUpcA::layoutSymbol(request, metrics);
    case BarcodeType::Postnet: return modPostnet::layoutSymbol(request, metrics);
    case BarcodeType::Ean13: return modEan13::layoutSymbol(request, metrics);
    case BarcodeType::Isbn: return modIsbn::layoutSymbol(request, metrics);
    case BarcodeType::Issn: return modISSN::layoutSymbol(request, metrics);
    case BarcodeType::Code39: return modCode39::layoutSymbol(request, metrics);
    case BarcodeType::Supplement5: return modSupplement5::layoutSymbol(request, metrics);
    case BarcodeType::Supplement2: return modSupplement2::layoutSymbol(request, metrics);
    default: {
        SymbolLayout blank;
        blank.width = request.width;
        blank.height = request.height;
        return blank;
    }
    }
}

} // namespace modBarcode
