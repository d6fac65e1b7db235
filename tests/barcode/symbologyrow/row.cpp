// A symbology row written as the table writes its rows, compiled by the test
// SymbologyRow.ALeftOutFieldDoesNotBuild: whole, it builds; with
// LEAVE_OUT_A_FIELD defined its sample code is left out, and the row must
// not build.

#include "barcode/symbologies.h"

namespace {

[[maybe_unused]] constexpr modBarcode::Symbology Row{
    .type = 8,
    .entryName = "TEST",
    .preferenceName = "TEST",
    .name = "the test code",
    .aName = "a test code",
    .widthMessage = "Minimum width to create a test code is ",
#ifndef LEAVE_OUT_A_FIELD
    .sampleCode = "00",
#endif
    .characters = modBarcode::Symbology::Digits,
    .showsCheckDigit = true,
    .hyphenate = modBarcode::rows::asGiven,
    .codeOfValue = modBarcode::rows::asGiven,
    .buildTables = nullptr,
    .checkValue = [](std::string_view) { return 0; },
    .normalise = modBarcode::rows::asGiven,
    .minimumWidth = [](std::string_view) { return 20; },
    .layout = modSupplement2::layoutSymbol,
    .drawnForms = [](std::string_view, std::string_view drawn) { return modBarcode::uncheckedForms(drawn); },
    .quietZones = modBarcode::QuietZones{0, 0},
    .tolerance = modBarcode::withinRules,
    .numberColumnDigits = 0,
    .entry =
        modBarcode::CodeEntry{
            .name = "Test",
            .caption = "TEST",
            .fixedPrefix = "",
            .boxes = std::array<modBarcode::EntryBox, modBarcode::MostEntryBoxes>{{{2, ""}}},
            .checkDisplay = false,
            .initialCheck = "",
            .digitLimit = 0,
            .limitMessage = "",
            .codeLimit = 2,
            .explanations = "Test Code",
            .padsBoxesWithZeros = false,
            .leastDigits = 0,
            .leastDigitsMessage = "",
            .firstBoxMessage = "",
        },
};

} // namespace
