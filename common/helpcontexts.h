#pragma once
// The help context numbers that the windows' help links and Help buttons
// open the help at.

#include <cstdint>

namespace HelpContext {

// Help links beside field names.
constexpr int32_t Zoom = 86;
constexpr int32_t DisplayMode = 99;        // "Mode :"
constexpr int32_t HighPerformancePC = 100; // "high performance PC"
constexpr int32_t Resolution = 101;
constexpr int32_t ScaleMode = 102;
constexpr int32_t MemoryRequired = 103; // "Memory Required" and "Memory Required :"
constexpr int32_t ImportantNote = 104;  // "Important Note*"
constexpr int32_t PostNetCode = 105;
constexpr int32_t Prefix = 106;
constexpr int32_t Start = 107;
constexpr int32_t Suffix = 108;
constexpr int32_t Increment = 109;
constexpr int32_t Digits = 110;
constexpr int32_t AssociatedTable = 111;

// Help buttons of the property dialogs.
constexpr int32_t LineProperties = 120;
constexpr int32_t ShapeProperties = 121;
constexpr int32_t GradientProperties = 122;
constexpr int32_t TextProperties = 123;
constexpr int32_t ImageProperties = 124;
constexpr int32_t NewPicture = 125;
constexpr int32_t BarcodeProperties = 126;
constexpr int32_t AutoNumberProperties = 127;

// Help buttons of the page-settings, print and print-options dialogs.
constexpr int32_t PageSettings = 135;
constexpr int32_t PrintDialog = 136;
constexpr int32_t PrintOptions = 137;

// Help buttons of the database dialogs.
constexpr int32_t DatabaseManager = 130;
constexpr int32_t AddTable = 131;
constexpr int32_t AddFields = 132;
constexpr int32_t RecordDialog = 133;
constexpr int32_t SearchRecords = 134;

// Help buttons of the document and program settings.
constexpr int32_t RulerProperties = 140;
constexpr int32_t GridProperties = 141;
constexpr int32_t DocumentSettings = 142;
constexpr int32_t Preferences = 143;
constexpr int32_t NewDocument = 144;

// The layers window's Help button.
constexpr int32_t LayersWindow = 145;

} // namespace HelpContext
