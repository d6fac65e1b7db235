#pragma once
// What a symbology's rules ask of a printed symbol beyond the code its bars
// carry: the quiet zones beside its bars, clear of its card's edge and of
// other symbols, and the sizes its readers take (a POSTNET code's pitch, bar
// width and bar height; an EAN or UPC symbol's least module, at 80 %
// magnification). Each check says what lies outside them, with the figure,
// and "" when nothing does; a symbology without such a rule names
// withinRules.

#include "barcode/symbollayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace modBarcode {

// The modules kept clear of other marks on either side of the bars.
struct QuietZones {
    int left = 0;
    int right = 0;
};

// Where the bars of a Ready layout lie in its picture: the first bar's left
// edge and the last bar's right edge (excluded), the top of the bars and
// their bottom (excluded); nothing for another layout.
struct BarSpan {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
std::optional<BarSpan> barSpan(const SymbolLayout &layout);

// The sizes of a symbol laid out at a resolution, against its symbology's
// tolerances, as "prints ..." after the code ("" within them).
using ToleranceCheck = std::string (*)(const SymbolLayout &layout, double dotsPerInch);
// No rule of size: "".
std::string withinRules(const SymbolLayout &layout, double dotsPerInch);
// An EAN or UPC symbol: "prints modules 0.254 mm wide, under the 0.264 mm
// of 80 % magnification, the least that EAN and UPC symbols take".
std::string eanUpcModule(const SymbolLayout &layout, double dotsPerInch);
// POSTNET, as USPS takes it: 22 +- 2 bars an inch, bars 0.015 to 0.025 in
// wide, tall bars 0.115 to 0.135 in; each figure outside them is named.
std::string postnetSizes(const SymbolLayout &layout, double dotsPerInch);

// "4006381333931 keeps 6.8 modules clear on its left before its card's
// edge, where an EAN-13 keeps 11": a quiet zone of `kept` pixels on that
// side (`left` or not) up to `what`, `needed` modules of `moduleWidth`
// pixels in the rules of the symbology named `aName`.
std::string quietZoneNotice(std::string_view code, bool left, double kept, int needed, int moduleWidth,
                            std::string_view upTo, std::string_view aName);

} // namespace modBarcode
