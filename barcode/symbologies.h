#pragma once
// The table of symbologies: one row per BarcodeType, in type order, with
// everything the program chooses by type. The dispatchers of modBarcode,
// the comparison of what a symbol draws (drawncode), the code a barcode
// keeps and the one it takes from a record or a serial number (clsBarcode),
// the barcode editor's frames of boxes and checks (codeentry, codeframe),
// its symbology list and the preferences', the mask of all symbologies and
// every count of them read this table; no code outside it branches on the
// type. A new symbology is a module of its own, its number and one row here
// (see docs/ARCHITECTURE.md).
//
// Every field of a row is Required: a row that leaves one out does not
// compile, and every function a dispatcher calls is checked below to be
// there.

#include "barcode/barcodetype.h"
#include "barcode/drawncode.h"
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
#include "barcode/symbolrules.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace modBarcode {

// A field that a row must name: it has no default, so a row without it does
// not compile. It reads as the value it holds: a number, a flag or a
// function converts to it, a text, a list or a record is one.
template <typename T, bool = std::is_class_v<T>> class Required {
public:
    template <typename U>
    requires std::convertible_to<U, T>
    constexpr Required(U &&value)
        : value_(std::forward<U>(value))
    {
    }
    Required() = delete;
    constexpr operator T() const { return value_; }

private:
    T value_;
};

template <typename T> class Required<T, true> : public T {
public:
    constexpr Required(T value)
        : T(std::move(value))
    {
    }
    template <typename U>
    requires(!std::same_as<std::remove_cvref_t<U>, T> && std::convertible_to<U, T>) constexpr Required(
        U &&value)
        : T(std::forward<U>(value))
    {
    }
    Required() = delete;
};

// A function field keeps, beside the function, whether the row named one
// or wrote nullptr: GCC does not compare a function's address with null in
// a constant expression when null pointer checks are kept, as they are
// under UndefinedBehaviorSanitizer, so the check below asks this instead.
template <typename R, typename... Args> class Required<R (*)(Args...), false> {
public:
    using Function = R (*)(Args...);
    template <typename U>
    requires std::convertible_to<U, Function>
    constexpr Required(U &&value)
        : value_(std::forward<U>(value))
        , named_(!std::is_null_pointer_v<std::remove_cvref_t<U>>)
    {
    }
    Required() = delete;
    constexpr operator Function() const { return value_; }
    constexpr bool named() const { return named_; }

private:
    Function value_;
    bool named_;
};

// One box of the barcode editor's fixed-input frame.
struct EntryBox {
    int maxLength = 0;        // 0: no box
    std::string_view caption; // under the box
};

inline constexpr size_t MostEntryBoxes = 4;

// The barcode editor's fixed-input frame of a symbology and the rules of
// its boxes.
struct CodeEntry {
    Required<std::string_view> name; // "UPCA": the frame is "fra" + name, its boxes "txt" + name + 1, 2, ...
    Required<std::string_view> caption;     // "UPC-A"
    Required<std::string_view> fixedPrefix; // in front of the boxes ("978" for ISBN)
    Required<std::array<EntryBox, MostEntryBoxes>> boxes;
    Required<bool> checkDisplay;             // a check digit box after the boxes
    Required<std::string_view> initialCheck; // the check box's text before anything is typed
    Required<int> digitLimit;                // the most digits over all boxes together; 0 for none
    Required<std::string_view> limitMessage; // why a digit beyond the limit is refused
    Required<int> codeLimit;                 // the longest code, without "-", that loads into the boxes
    Required<std::string_view> explanations; // the parts, lettered A, B, ... in frame order, a line each
    // A box left with fewer digits than it takes is filled with zeros.
    Required<bool> padsBoxesWithZeros;
    // Before OK: the least digits of the code and what is said with fewer
    // (0 for none); what is said when the first box is empty ("" when it may be).
    Required<int> leastDigits;
    Required<std::string_view> leastDigitsMessage;
    Required<std::string_view> firstBoxMessage;
};

struct Symbology {
    Required<int> type;                        // its BarcodeType, equal to its row
    Required<std::string_view> entryName;      // in the barcode editor's symbology list
    Required<std::string_view> preferenceName; // in the preferences' list of default types
    Required<std::string_view> name;           // in messages: "has no bars in Code 39"
    Required<std::string_view> aName;          // in messages: "an EAN-13 carries 12 and a check digit"
    Required<std::string_view> widthMessage;   // the editor's minimum-width message, before the width
    Required<std::string_view> sampleCode;     // the all-zero placeholder in its input grouping
    // The characters it has bars for: the digits, or an alphanumeric set,
    // whose code is kept as given (letters and blanks too), where a
    // symbology of digits keeps only the digits of a code.
    Required<std::string_view> characters;
    // Whether its check digit is shown (clsBarcode::setCodeType).
    Required<bool> showsCheckDigit;
    // The code stored for a raw code: hyphenated into its parts, or as given.
    Required<std::string (*)(std::string_view raw)> hyphenate;
    // The raw code a value from a record or a serial number gives.
    Required<std::string (*)(std::string_view value)> codeOfValue;
    // Builds its encoding tables at start-up; nullptr when it draws with
    // another row's tables.
    Required<void (*)()> buildTables;
    // Its check value of a code (getCheckDigitForType).
    Required<int (*)(std::string_view code)> checkValue;
    // A valid code made from any text (normaliseCode).
    Required<std::string (*)(std::string_view text)> normalise;
    // The least picture width that draws the code (getMinimumWidth).
    Required<int (*)(std::string_view code)> minimumWidth;
    // The symbol laid out in the barcode's picture (layoutSymbol).
    Required<SymbolLayout (*)(const SymbolRequest &request, const TextMetrics &metrics)> layout;
    // The forms in which a code's digits count as the drawn code (drawncode);
    // nullptr for an alphanumeric symbology, which compares its characters.
    Required<DrawnForms (*)(std::string_view digits, std::string_view drawn)> drawnForms;
    // The modules its rules keep clear beside its bars ({0, 0}: none told).
    Required<QuietZones> quietZones;
    // Its readers' tolerances of size (symbolrules).
    Required<ToleranceCheck> tolerance;
    // The digits of its code with its check digit, of which a value from a
    // number column may have lost leading zeros (drawncode); 0 for none.
    Required<int> numberColumnDigits;
    Required<CodeEntry> entry;

    constexpr bool alphanumeric() const { return characters != Digits; }
    constexpr bool draws(char c) const { return characters.find(c) != std::string_view::npos; }

    static constexpr std::string_view Digits = "0123456789";
};

namespace rows {

inline std::string asGiven(std::string_view text)
{
    return std::string(text);
}

inline constexpr std::string_view CheckDigit = "Check Digit  (1 Digit)";
inline constexpr std::string_view NineDigitLimit =
    "Combine number of digits for [Group], [Publisher] & [Title] should not be greater than 9 digits.";

} // namespace rows

inline constexpr std::array symbologies = {
    Symbology{
        .type = BarcodeType::UpcA,
        .entryName = "UPC_A",
        .preferenceName = "UPC-A",
        .name = "UPC-A",
        .aName = "a UPC-A",
        .widthMessage = "Minimum width to create a UPC-A barcode is ",
        .sampleCode = "0-00000-00000",
        .characters = Symbology::Digits,
        .showsCheckDigit = true,
        .hyphenate = rows::asGiven,
        .codeOfValue = modUpcA::normaliseCode,
        .buildTables = modUpcA::initializeTables,
        .checkValue = modUpcA::getCheckDigit,
        .normalise = modUpcA::normaliseCode,
        .minimumWidth = [](std::string_view) { return modUpcA::TotalModules; },
        .layout = modUpcA::layoutSymbol,
        .drawnForms = [](std::string_view, std::string_view drawn) { return checkedForms(drawn, 11); },
        .quietZones = QuietZones{9, 9},
        .tolerance = eanUpcModule,
        .numberColumnDigits = 12,
        .entry =
            CodeEntry{
                .name = "UPCA",
                .caption = "UPC-A",
                .fixedPrefix = "",
                .boxes = std::array<EntryBox, MostEntryBoxes>{{{1, "NS"}, {5, "Mfr's"}, {5, "Prod."}}},
                .checkDisplay = true,
                .initialCheck = "",
                .digitLimit = 0,
                .limitMessage = "",
                .codeLimit = 11,
                .explanations = "Number System Character  (1 Digit)\n"
                                "Manufacturer's Number (5 Digit)\n"
                                "Item Number (Product Number) (5 Digit)\n"
                                "Check Digit  (1 Digit)",
                .padsBoxesWithZeros = true,
                .leastDigits = 0,
                .leastDigitsMessage = "",
                .firstBoxMessage = "",
            },
    },
    Symbology{
        .type = BarcodeType::Postnet,
        .entryName = "POSTNET",
        .preferenceName = "POSTNET",
        .name = "POSTNET",
        .aName = "a POSTNET code",
        .widthMessage = "Minimum width to create a POSTNET barcode is ",
        .sampleCode = "00000-0000",
        .characters = Symbology::Digits,
        .showsCheckDigit = true,
        .hyphenate = rows::asGiven,
        .codeOfValue = modPostnet::normaliseCode,
        .buildTables = modPostnet::initializeTables,
        .checkValue = modPostnet::getCheckDigit,
        .normalise = modPostnet::normaliseCode,
        .minimumWidth = modPostnet::getModuleCount,
        .layout = modPostnet::layoutSymbol,
        .drawnForms = modPostnet::drawnForms,
        .quietZones = QuietZones{0, 0},
        .tolerance = postnetSizes,
        .numberColumnDigits = 0,
        .entry =
            CodeEntry{
                .name = "Postnet",
                .caption = "Postnet",
                .fixedPrefix = "",
                .boxes = std::array<EntryBox, MostEntryBoxes>{{{5, "zip"}, {4, "Mail stop"}}},
                .checkDisplay = true,
                .initialCheck = "",
                .digitLimit = 0,
                .limitMessage = "",
                .codeLimit = 9,
                .explanations = "Zip code ( 5 Digit)\n"
                                "Mail stop code ( 4 Digit)\n"
                                "Check Digit  (1 Digit)",
                .padsBoxesWithZeros = false,
                .leastDigits = 9,
                .leastDigitsMessage = "Postnet barcode has 9 digits.",
                .firstBoxMessage = "",
            },
    },
    Symbology{
        .type = BarcodeType::Ean13,
        .entryName = "EAN_13",
        .preferenceName = "EAN-13",
        .name = "EAN-13",
        .aName = "an EAN-13",
        .widthMessage = "Minimum width to create a EAN-13 barcode is ",
        .sampleCode = "000-000000000",
        .characters = Symbology::Digits,
        .showsCheckDigit = true,
        .hyphenate = rows::asGiven,
        .codeOfValue = modEan13::normaliseCode,
        .buildTables = modEan13::initializeTables,
        .checkValue = modEan13::getCheckDigit,
        .normalise = modEan13::normaliseCode,
        .minimumWidth = [](std::string_view) { return modEan13::TotalModules; },
        .layout = modEan13::layoutSymbol,
        .drawnForms = [](std::string_view, std::string_view drawn) { return checkedForms(drawn, 12); },
        .quietZones = QuietZones{11, 7},
        .tolerance = eanUpcModule,
        .numberColumnDigits = 13,
        .entry =
            CodeEntry{
                .name = "EAN13",
                .caption = "EAN-13",
                .fixedPrefix = "",
                .boxes = std::array<EntryBox, MostEntryBoxes>{{{3, "CC"}, {10, ""}}},
                .checkDisplay = true,
                .initialCheck = "",
                .digitLimit = 12,
                .limitMessage =
                    "Combine number of digits for [Country Code] & [Product Specific Code] should "
                    "not be greater than 12 digits.",
                .codeLimit = 12,
                .explanations = "Country Code   (2 - 3 Digits.)\n"
                                "Product Specific Code  (9 - 10 Digits.)\n"
                                "Check Digit  (1 Digit)",
                .padsBoxesWithZeros = false,
                .leastDigits = 0,
                .leastDigitsMessage = "",
                .firstBoxMessage = "",
            },
    },
    Symbology{
        .type = BarcodeType::Isbn,
        .entryName = "ISBN",
        .preferenceName = "ISBN",
        .name = "ISBN",
        .aName = "an ISBN",
        .widthMessage = "Minimum width to create a ISBN barcode is ",
        .sampleCode = "000-000-000",
        .characters = Symbology::Digits,
        .showsCheckDigit = true,
        .hyphenate = modIsbn::hyphenateCode,
        .codeOfValue = modIsbn::dashThirteenDigitForm,
        .buildTables = nullptr,
        .checkValue = modIsbn::getCheckDigit,
        .normalise = modIsbn::normaliseCode,
        .minimumWidth = [](std::string_view) { return modEan13::TotalModules; },
        .layout = modIsbn::layoutSymbol,
        .drawnForms = modIsbn::drawnForms,
        .quietZones = QuietZones{11, 7},
        .tolerance = eanUpcModule,
        .numberColumnDigits = 0,
        .entry =
            CodeEntry{
                .name = "ISBN",
                .caption = "ISBN",
                .fixedPrefix = "978",
                .boxes = std::array<EntryBox, MostEntryBoxes>{{{5, "Grp."}, {7, "Pub."}, {6, "Title"}}},
                .checkDisplay = true,
                .initialCheck = "",
                .digitLimit = 9,
                .limitMessage = rows::NineDigitLimit,
                .codeLimit = 9,
                .explanations = "Prefix\n"
                                "Group identifier (1 to 5 Digits)\n"
                                "Publisher prefix (4 to 7 Digits)\n"
                                "Title identifier ( upto 6 Digits)\n"
                                "Check Digit  (1 Digit)",
                .padsBoxesWithZeros = false,
                .leastDigits = 0,
                .leastDigitsMessage = "",
                .firstBoxMessage = "Group Identifier must have atleast 1 digit.",
            },
    },
    Symbology{
        .type = BarcodeType::Issn,
        .entryName = "ISSN",
        .preferenceName = "ISSN",
        .name = "ISSN",
        .aName = "an ISSN",
        .widthMessage = "Minimum width to create a ISSN barcode is ",
        .sampleCode = "0000-000-00",
        .characters = Symbology::Digits,
        .showsCheckDigit = true,
        .hyphenate = modISSN::hyphenateCode,
        .codeOfValue = rows::asGiven,
        .buildTables = nullptr,
        .checkValue = modISSN::getCheckDigit,
        .normalise = modIsbn::normaliseCode,
        .minimumWidth = [](std::string_view) { return modEan13::TotalModules; },
        .layout = modISSN::layoutSymbol,
        .drawnForms = modISSN::drawnForms,
        .quietZones = QuietZones{11, 7},
        .tolerance = eanUpcModule,
        .numberColumnDigits = 0,
        .entry =
            CodeEntry{
                .name = "ISSN",
                .caption = "ISSN",
                .fixedPrefix = "977",
                .boxes = std::array<EntryBox, MostEntryBoxes>{{{4, "Part I"}, {3, "Part II"}, {2, "IC"}}},
                .checkDisplay = true,
                .initialCheck = "0",
                .digitLimit = 9,
                .limitMessage = "Combine number of digits for [Part I], [Part II] & [Issue Code] should not "
                                "be greater than 9 digits.",
                .codeLimit = 9,
                .explanations = "Prefix\n"
                                "Part I (4 Digits)\n"
                                "Part II (3 Digits)\n"
                                "Issue Code ( 2 Digits) [00 - for Normal Issues]\n"
                                "Check Digit  (1 Digit)",
                .padsBoxesWithZeros = false,
                .leastDigits = 0,
                .leastDigitsMessage = "",
                .firstBoxMessage = "",
            },
    },
    Symbology{
        .type = BarcodeType::Code39,
        .entryName = "CODE_39",
        .preferenceName = "CODE-39",
        .name = "Code 39",
        .aName = "a Code 39",
        .widthMessage = "Minimum width to create the Code 39 is ",
        .sampleCode = "00000",
        .characters = modCode39::Characters,
        .showsCheckDigit = false,
        .hyphenate = rows::asGiven,
        .codeOfValue = modCode39::normaliseCode,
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
        .drawnForms = nullptr,
        .quietZones = QuietZones{10, 10},
        .tolerance = withinRules,
        .numberColumnDigits = 0,
        .entry =
            CodeEntry{
                .name = "Code39",
                .caption = "CODE-39",
                .fixedPrefix = "",
                .boxes = std::array<EntryBox, MostEntryBoxes>{{{255, ""}}},
                .checkDisplay = false,
                .initialCheck = "",
                .digitLimit = 0,
                .limitMessage = "",
                .codeLimit = 255,
                .explanations = "Code 39 \n"
                                "Character set supported:\n"
                                "Numbers: 0 to 9\n"
                                "Alphabets: A to Z (all in upper case).\n"
                                "Special characters: - . (SPACE) $ / + %",
                .padsBoxesWithZeros = false,
                .leastDigits = 0,
                .leastDigitsMessage = "",
                .firstBoxMessage = "",
            },
    },
    Symbology{
        .type = BarcodeType::Supplement5,
        .entryName = "SUPPLEMENT_5",
        .preferenceName = "SUPPLEMENT 5",
        .name = "the five-digit add-on",
        .aName = "a five-digit add-on",
        .widthMessage = "Minimum width to create a UPC SUP-5 barcode is ",
        .sampleCode = "00000",
        .characters = Symbology::Digits,
        .showsCheckDigit = true,
        .hyphenate = rows::asGiven,
        .codeOfValue = [](std::string_view text) { return keepDigits(text).substr(0, 5); },
        .buildTables = modSupplement5::initializeTables,
        .checkValue = modSupplement5::getChecksum,
        .normalise = [](std::string_view text) { return keepDigits(text).substr(0, 5); },
        .minimumWidth = [](std::string_view) { return modSupplement5::TotalModules; },
        .layout = modSupplement5::layoutSymbol,
        .drawnForms = [](std::string_view, std::string_view drawn) { return uncheckedForms(drawn); },
        .quietZones = QuietZones{0, 0},
        .tolerance = withinRules,
        .numberColumnDigits = 0,
        .entry =
            CodeEntry{
                .name = "Sup5",
                .caption = "UPC SUP-5",
                .fixedPrefix = "",
                .boxes = std::array<EntryBox, MostEntryBoxes>{{{5, ""}}},
                .checkDisplay = false,
                .initialCheck = "",
                .digitLimit = 0,
                .limitMessage = "",
                .codeLimit = 5,
                .explanations = "Five Digit Supplementary Code ",
                .padsBoxesWithZeros = false,
                .leastDigits = 0,
                .leastDigitsMessage = "",
                .firstBoxMessage = "",
            },
    },
    Symbology{
        .type = BarcodeType::Supplement2,
        .entryName = "SUPPLEMENT_2",
        .preferenceName = "SUPPLEMENT 2",
        .name = "the two-digit add-on",
        .aName = "a two-digit add-on",
        .widthMessage = "Minimum width to create a UPC SUP-2 barcode is ",
        .sampleCode = "00",
        .characters = Symbology::Digits,
        .showsCheckDigit = true,
        .hyphenate = rows::asGiven,
        .codeOfValue = [](std::string_view text) { return keepDigits(text).substr(0, 2); },
        .buildTables = modSupplement2::initializeTables,
        .checkValue = [](std::string_view) { return 0; },
        .normalise = [](std::string_view text) { return keepDigits(text).substr(0, 2); },
        .minimumWidth = [](std::string_view) { return modSupplement2::TotalModules; },
        .layout = modSupplement2::layoutSymbol,
        .drawnForms = [](std::string_view, std::string_view drawn) { return uncheckedForms(drawn); },
        .quietZones = QuietZones{0, 0},
        .tolerance = withinRules,
        .numberColumnDigits = 0,
        .entry =
            CodeEntry{
                .name = "Sup2",
                .caption = "UPC SUP-2",
                .fixedPrefix = "",
                .boxes = std::array<EntryBox, MostEntryBoxes>{{{2, ""}}},
                .checkDisplay = false,
                .initialCheck = "",
                .digitLimit = 0,
                .limitMessage = "",
                .codeLimit = 2,
                .explanations = "Two Digit Supplementary Code ",
                .padsBoxesWithZeros = false,
                .leastDigits = 0,
                .leastDigitsMessage = "",
                .firstBoxMessage = "",
            },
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

// Every function that a dispatcher calls is there: the drawn forms for a
// symbology of digits; the table builder alone may be left empty.
constexpr bool rowsComplete()
{
    for (const Symbology &row : symbologies) {
        if (!row.hyphenate.named() || !row.codeOfValue.named() || !row.checkValue.named()
            || !row.normalise.named() || !row.minimumWidth.named() || !row.layout.named()
            || !row.tolerance.named())
            return false;
        if (!row.alphanumeric() && !row.drawnForms.named())
            return false;
        if (row.entry.boxes[0].maxLength <= 0)
            return false;
    }
    return true;
}
static_assert(rowsComplete(), "each symbology names every function its dispatchers call, and a box");

// The row of a type; nullptr for a type that is none of them.
inline const Symbology *findSymbology(int type)
{
    return type >= 0 && type < SymbologyCount ? &symbologies[size_t(type)] : nullptr;
}

} // namespace modBarcode
