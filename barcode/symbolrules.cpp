/*
 * Holds a laid-out symbol to the size rules of its symbology and phrases what breaks them. barSpan
 * finds the rectangle covered by the module boxes. eanUpcModule and postnetSizes turn pixel sizes
 * into millimetres or inches at a resolution and test each figure as it will be shown, rounded, so
 * the message never names a value that seems to sit inside its limits. quietZoneNotice phrases a
 * short quiet zone. An empty string means nothing lies outside the rules.
 */
#include "barcode/symbolrules.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace modBarcode {
namespace {

// A figure rounded to `decimals` places, trailing zeros left off, with a
// point whatever the locale.
std::string figure(double value, int decimals)
{
    // scale is 10 to the power decimals, e.g. 1000 for 3 decimals, and 1 for 0 decimals, which
    // leaves no fraction.
    long long scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    const long long scaled = std::llround(value * double(scale));
    // Adding scale pads the remainder with leading zeros: for 0.2539 at 3 decimals, scaled is 254,
    // 254 + 1000 = 1254, and dropping the first digit gives "254", so the result is "0.254"; for
    // 20.0 at 1 decimal the fraction "0" is trimmed, giving "20".
    std::string fraction = std::to_string(scaled % scale + scale).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return std::to_string(scaled / scale) + (fraction.empty() ? "" : "." + fraction);
}

// The figure as it is shown, to be held to limits.
double shownValue(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Rounds the same way as figure, so a limit test and the printed figure agree, e.g. 0.26349 mm
    // becomes 0.263 and fails a 0.264 limit.
    return double(std::llround(value * scale)) / scale;
}

// One part stays as it is; two give "a and b"; three give "a, b and c".
std::string joined(const std::vector<std::string> &parts)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
    return text;
}

} // namespace

// Module box right and bottom edges are inclusive, so 1 is added to make the span's right and
// bottom exclusive; the bottom is then clipped to the layout's height. No boxes gives nullopt.
std::optional<BarSpan> barSpan(const SymbolLayout &layout)
{
    const std::vector<ModuleBox> boxes = layout.moduleBoxes();
    if (boxes.empty())
        return std::nullopt;
    BarSpan span{boxes.front().left, boxes.front().right + 1, boxes.front().top, boxes.front().bottom + 1};
    for (const ModuleBox &box : boxes) {
        span.left = std::min(span.left, box.left);
        span.right = std::max(span.right, box.right + 1);
        span.top = std::min(span.top, box.top);
        span.bottom = std::max(span.bottom, box.bottom + 1);
    }
    span.bottom = std::min(span.bottom, layout.height);
    return span;
}

std::string withinRules(const SymbolLayout &, double)
{
    return {};
}

// Module width is in dots, so width / dpi * 25.4 is millimetres: 3 dots at 300 dpi is 0.254 mm,
// which is under 0.264 and yields the message.
std::string eanUpcModule(const SymbolLayout &layout, double dotsPerInch)
{
    // 80 % of the nominal 0.330 mm module.
    constexpr double LeastModuleMillimetres = 0.264;
    // A layout that is not Ready, or a resolution of zero or below, is not judged and passes.
    if (layout.status != SymbolStatus::Ready || dotsPerInch <= 0)
        return {};
    const double millimetres = layout.moduleWidth / dotsPerInch * 25.4;
    // The 1e-9 margin lets a shown value that equals the limit pass despite floating-point error.
    if (shownValue(millimetres, 3) >= LeastModuleMillimetres - 1e-9)
        return {};
    return "prints modules " + figure(millimetres, 3)
           + " mm wide, under the 0.264 mm of 80 % magnification, the least that EAN and UPC symbols take";
}

std::string postnetSizes(const SymbolLayout &layout, double dotsPerInch)
{
    const std::optional<BarSpan> span = barSpan(layout);
    if (!span || dotsPerInch <= 0)
        return {};
    // A bar and the space after it are two module units.
    const double barsAnInch = dotsPerInch / (2.0 * layout.moduleWidth);
    const double barWidth = layout.moduleWidth / dotsPerInch;
    // The span's height in dots is the tall bar's height, e.g. 38 rows at 300 dpi is 0.127 in.
    const double tallBar = (span->bottom - span->top) / dotsPerInch;
    std::vector<std::string> outside;
    // Each figure as it is shown is held to the limits.
    const auto outOf = [](double value, int decimals, double least, double most) {
        const double shown = shownValue(value, decimals);
        return shown < least - 1e-9 || shown > most + 1e-9;
    };
    if (outOf(barsAnInch, 1, 20, 24))
        outside.push_back(figure(barsAnInch, 1) + " bars an inch (USPS takes 20 to 24)");
    if (outOf(barWidth, 3, 0.015, 0.025))
        outside.push_back("bars " + figure(barWidth, 3) + " in wide (0.015 to 0.025 in)");
    if (outOf(tallBar, 3, 0.115, 0.135))
        outside.push_back("tall bars " + figure(tallBar, 3) + " in high (0.115 to 0.135 in)");
    // Every figure outside its range is listed in one sentence, e.g. "prints 19.2 bars an inch ...
    // and bars 0.026 in wide ...".
    return outside.empty() ? std::string() : "prints " + joined(outside);
}

std::string quietZoneNotice(std::string_view code, bool left, double kept, int needed, int moduleWidth,
                            std::string_view upTo, std::string_view aName)
{
    // The count is floored to a tenth, so it never shows more than was kept: 20.5 px of 3-px
    // modules is 6.83, shown as 6.8. A negative kept width counts as 0, and so does any count when
    // the module width is 0 or less.
    const double modules = moduleWidth > 0 ? std::max(0.0, kept) / moduleWidth : 0;
    return std::string(code) + " keeps " + figure(std::floor(modules * 10) / 10, 1) + " modules clear on its "
           + (left ? "left" : "right") + " up to " + std::string(upTo) + ", where " + std::string(aName)
           + " keeps " + std::to_string(needed);
}

} // namespace modBarcode
