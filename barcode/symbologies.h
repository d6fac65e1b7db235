#pragma once
// The table of symbologies: one row per BarcodeType, in type order, with
// everything the program chooses by type. The dispatchers of modBarcode, the
// symbology lists of the barcode editor and of the preferences, the mask of
// all symbologies and every count of them read this table. A new symbology
// is a module of its own, its number, one row here and its frame of boxes in
// the editor (see docs/ARCHITECTURE.md).

#include "barcode/barcodetype.h"
#include "barcode/modBarcode.h"
#include "barcode/modCode39.h"
#include "barcode/modEan13.h"
#include "barcode/modISSN.h"
#include "barcode/modIsbn.h"
#include "barcode/modPostnet.h"
#include "barcode/modSupplement2.h"
#include "barcode/modSupplement5.h"
#include "barcode/modUpcA.h"
#include "barcode/symbollayout.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace modBarcode {

struct Symbology {
    int type;                        // its BarcodeType, equal to its row
    std::string_view entryName;      // in the barcode editor's symbology list
    std::string_view preferenceName; // in the preferences' list of default types
    std::string_view widthMessage;   // the editor's minimum-width message, before the width
    std::string_view sampleCode;     // the all-zero placeholder in its input grouping
    // Builds its encoding tables at start-up; nullptr when it draws with
    // another row's tables.
    void (*buildTables)();
    // Its check value of a code (getCheckDigitForType).
    int (*checkValue)(std::string_view code);
    // A valid code made from any text (normaliseCode).
    std::string (*normalise)(std::string_view text);
    // The least picture width that draws the code (getMinimumWidth).
    int (*minimumWidth)(std::string_view code);
    // The symbol laid out in the barcode's picture (layoutSymbol).
    SymbolLayout (*layout)(const SymbolRequest &request, const TextMetrics &metrics);
};

inline constexpr std::array symbologies = {
    Symbology{
        .type = BarcodeType::UpcA,
        .entryName = "UPC_A",
        .preferenceName = "UPC-A",
        .widthMessage = "Minimum width to create a UPC-A barcode is ",
        .sampleCode = "0-00000-00000",
        .buildTables = modUpcA::initializeTables,
        .checkValue = modUpcA::getCheckDigit,
        .normalise = modUpcA::normaliseCode,
        .minimumWidth = [](std::string_view) { return modUpcA::TotalModules; },
        .layout = modUpcA::layoutSymbol,
    },
    Symbology{
        .type = BarcodeType::Postnet,
        .entryName = "POSTNET",
        .preferenceName = "POSTNET",
        .widthMessage = "Minimum width to create a POSTNET barcode is ",
        .sampleCode = "00000-0000",
        .buildTables = modPostnet::initializeTables,
        .checkValue = modPostnet::getCheckDigit,
        .normalise = modPostnet::normaliseCode,
        .minimumWidth = modPostnet::getModuleCount,
        .layout = modPostnet::layoutSymbol,
    },
    Symbology{
        .type = BarcodeType::Ean13,
        .entryName = "EAN_13",
        .preferenceName = "EAN-13",
        .widthMessage = "Minimum width to create a EAN-13 barcode is ",
        .sampleCode = "000-000000000",
        .buildTables = modEan13::initializeTables,
        .checkValue = modEan13::getCheckDigit,
        .normalise = modEan13::normaliseCode,
        .minimumWidth = [](std::string_view) { return modEan13::TotalModules; },
        .layout = modEan13::layoutSymbol,
    },
    Symbology{
        .type = BarcodeType::Isbn,
        .entryName = "ISBN",
        .preferenceName = "ISBN",
        .widthMessage = "Minimum width to create a ISBN barcode is ",
        .sampleCode = "000-000-000",
        .buildTables = nullptr,
        .checkValue = modIsbn::getCheckDigit,
        .normalise = modIsbn::normaliseCode,
        .minimumWidth = [](std::string_view) { return modEan13::TotalModules; },
        .layout = modIsbn::layoutSymbol,
    },
    Symbology{
        .type = BarcodeType::Issn,
        .entryName = "ISSN",
        .preferenceName = "ISSN",
        .widthMessage = "Minimum width to create a ISSN barcode is ",
        .sampleCode = "0000-000-00",
        .buildTables = nullptr,
        .checkValue = modISSN::getCheckDigit,
        .normalise = modIsbn::normaliseCode,
        .minimumWidth = [](std::string_view) { return modEan13::TotalModules; },
        .layout = modISSN::layoutSymbol,
    },
    Symbology{
        .type = BarcodeType::Code39,
        .entryName = "CODE_39",
        .preferenceName = "CODE-39",
        .widthMessage = "Minimum width to create the Code 39 is ",
        .sampleCode = "00000",
        .buildTables = modCode39::initializeTables,
        .checkValue = modCode39::getCheckValue,
        .normalise = modCode39::normaliseCode,
        // Its characters but the hyphens, and the check character; never
        // fewer than the modules it draws (every character, no check
        // character), below which no module would be a pixel wide.
        .minimumWidth =
            [](std::string_view code) {
                std::string withoutHyphens(code);
                std::erase(withoutHyphens, '-');
                return std::max(modCode39::getModuleCount(withoutHyphens, true),
                                modCode39::getModuleCount(code, false));
            },
        .layout = modCode39::layoutSymbol,
    },
    Symbology{
        .type = BarcodeType::Supplement5,
        .entryName = "SUPPLEMENT_5",
        .preferenceName = "SUPPLEMENT 5",
        .widthMessage = "Minimum width to create a UPC SUP-5 barcode is ",
        .sampleCode = "00000",
        .buildTables = modSupplement5::initializeTables,
        .checkValue = modSupplement5::getChecksum,
        .normalise = [](std::string_view text) { return keepDigits(text).substr(0, 5); },
        .minimumWidth = [](std::string_view) { return modSupplement5::TotalModules; },
        .layout = modSupplement5::layoutSymbol,
    },
    Symbology{
        .type = BarcodeType::Supplement2,
        .entryName = "SUPPLEMENT_2",
        .preferenceName = "SUPPLEMENT 2",
        .widthMessage = "Minimum width to create a UPC SUP-2 barcode is ",
        .sampleCode = "00",
        .buildTables = modSupplement2::initializeTables,
        .checkValue = [](std::string_view) { return 0; },
        .normalise = [](std::string_view text) { return keepDigits(text).substr(0, 2); },
        .minimumWidth = [](std::string_view) { return modSupplement2::TotalModules; },
        .layout = modSupplement2::layoutSymbol,
    },
};

// How many symbologies there are, and the AllowableCodeMask that allows
// every one of them.
inline constexpr int SymbologyCount = int(symbologies.size());
inline constexpr int AllSymbologies = (1 << SymbologyCount) - 1;

constexpr bool rowsInTypeOrder()
{
    for (int row = 0; row < SymbologyCount; ++row)
        if (symbologies[size_t(row)].type != row)
            return false;
    return true;
}
static_assert(rowsInTypeOrder(), "each symbology sits in the row of its BarcodeType");

// The row of a type; nullptr for a type that is none of them.
inline const Symbology *findSymbology(int type)
{
    return type >= 0 && type < SymbologyCount ? &symbologies[size_t(type)] : nullptr;
}

} // namespace modBarcode
