#pragma once
// What a symbology's encoder hands to the rasteriser: the module string, where
// its modules go, and where each human-readable text goes, all in whole pixels
// of the barcode's picture. The rasteriser fills the module boxes and prints
// the texts in the barcode's font; it answers the font measurements the layout
// needs through TextMetrics.
//
// Module string: one character a module unit, left to right.
//   "0" space; "1" bar from the top to the bar bottom; "2" long bar from the top
//   to halfway down the text band; "3" bar and a space; "4" half bar (from half
//   the bar bottom down to it) and a space. "3" and "4" take two units; any
//   other character is one unit of space.

#include <string>
#include <string_view>
#include <vector>

namespace modBarcode {

// Measurements of a text in the barcode's font, in pixels. Texts are UTF-8.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual int textWidth(std::string_view text) const = 0;
    virtual int textHeight(std::string_view text) const = 0;
};

// A filled box, both corners included: from (left, top) to (right, bottom).
// A box may reach past the picture's bottom edge; the picture clips it.
struct ModuleBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const ModuleBox &) const = default;
};

// A text to print with its top-left corner at (x, top).
struct TextPlacement {
    std::string text;
    int x = 0;
    int top = 0;
    bool operator==(const TextPlacement &) const = default;
};

// Ready: draw it. TooSmall: the picture is narrower than the symbol's modules
// (quiet zones included), so no module would be a pixel wide; draw no symbol
// and report it. NoSymbology: the type is none of the eight; the picture
// stays blank and nothing is wrong.
enum class SymbolStatus { Ready, TooSmall, NoSymbology };

// What a symbology needs from the barcode object.
struct SymbolRequest {
    std::string numericCode;   // the code as drawn (digits; Code 39: its characters)
    std::string formattedCode; // the code as entered (ISBN and ISSN carry dashes)
    int width = 0;             // picture size in pixels
    int height = 0;
    bool textShown = true;
};

struct SymbolLayout {
    SymbolStatus status = SymbolStatus::NoSymbology;
    int width = 0;
    int height = 0;
    int totalModules = 0; // the symbol's modules with its quiet zones: the least width that draws
    int moduleWidth = 0;  // pixels a module unit
    int left = 0;         // left edge of the symbol with its quiet zones (totalModules x moduleWidth wide)
    std::string moduleString;
    int x = 0;         // left edge of the first module
    int top = 0;       // top of the bars
    int barBottom = 0; // bottom of the bars (included)
    std::vector<TextPlacement> texts;
    // The characters of the code that the symbol has no bars for and leaves
    // out (Code 39 outside its 43 characters), each once, in the order met.
    std::string leftOut;
    // What the bars carry, as a scanner reads them: the digits with the
    // check digit that is drawn (EAN-13, ISBN and ISSN the 13 digits of the
    // EAN number), the add-ons their digits, Code 39 its characters; set
    // whether or not the symbol fits the picture.
    std::string drawnCode;

    // The boxes of the module string (empty unless Ready).
    std::vector<ModuleBox> moduleBoxes() const;
};

// The boxes that draw a module string trimmed of blanks, the first module's
// left edge at x, each unit mw pixels wide, on a picture of the given height.
// x ends after the last module.
std::vector<ModuleBox> getModuleBoxes(std::string_view modules, int &x, int mw, int barBottom, int top,
                                      int height);

// One text per character of the text (digits), each centred in a box of
// boxModules x mw pixels, the boxes side by side from x; the texts' tops at
// baseline - the height of "1".
std::vector<TextPlacement> placeDigitsInBoxes(const TextMetrics &metrics, int baseline, std::string_view text,
                                              int x, int boxModules, int mw);

// Module width and left edge of a symbol of totalModules units centred in a
// picture of the given width; both 0 when it does not fit.
struct SymbolFit {
    int moduleWidth = 0;
    int left = 0;
};
SymbolFit fitSymbol(int width, int totalModules);

// A layout of totalModules units for the request: Ready with the module width
// and the request's size set, or TooSmall. The caller fills in the rest.
SymbolLayout startLayout(const SymbolRequest &request, int totalModules, SymbolFit &fit);

} // namespace modBarcode
