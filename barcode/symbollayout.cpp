/*
 * Turns a module string into filled boxes and a digit text into centred text placements, and sizes
 * a symbol to the picture. fitSymbol picks the whole-pixel module width and the centring margin,
 * startLayout copies them into a new SymbolLayout and sets its status, and moduleBoxes passes the
 * layout's fields to getModuleBoxes. Half pixels are rounded half to even.
 */
#include "barcode/symbollayout.h"

#include "platform/rounding.h"

namespace modBarcode {

std::vector<ModuleBox> SymbolLayout::moduleBoxes() const
{
    if (status != SymbolStatus::Ready)
        return {};
    // A copy of x, because getModuleBoxes moves its x past the last module and this method is
    // const.
    int left = x;
    return getModuleBoxes(moduleString, left, moduleWidth, barBottom, top, height);
}

std::vector<ModuleBox> getModuleBoxes(std::string_view modules, int &x, int mw, int barBottom, int top,
                                      int height)
{
    // Only outer blanks are trimmed; a blank between modules still takes one unit. An all-blank
    // string gives no boxes and leaves x unchanged.
    const auto first = modules.find_first_not_of(' ');
    modules = first == std::string_view::npos
                  ? std::string_view()
                  : modules.substr(first, modules.find_last_not_of(' ') - first + 1);

    // A long bar reaches halfway down the band below the bar bottom.
    const int longBottom = vlm::roundHalfEven(height - (height - barBottom) / 2.0);
    std::vector<ModuleBox> boxes;
    for (const char c : modules) {
        switch (c) {
        case '1':
        case '3': boxes.push_back({x, top, x + mw - 1, barBottom}); break;
        case '2': boxes.push_back({x, top, x + mw - 1, longBottom}); break;
        // barBottom / 2 is integer division, so an odd bottom rounds the half bar's top down.
        case '4': boxes.push_back({x, barBottom / 2, x + mw - 1, barBottom}); break;
        default: break;
        }
        x += (c == '3' || c == '4') ? 2 * mw : mw;
    }
    return boxes;
}

std::vector<TextPlacement> placeDigitsInBoxes(const TextMetrics &metrics, int baseline, std::string_view text,
                                              int x, int boxModules, int mw)
{
    const int top = baseline - metrics.textHeight("1");
    const int box = boxModules * mw;
    std::vector<TextPlacement> placed;
    for (const char c : text) {
        const std::string one(1, c);
        // Box 14 pixels and a glyph 9 wide give an offset of 2.5, rounded half to even to 2; a
        // glyph wider than the box gives a negative offset.
        placed.push_back({one, x + vlm::roundHalfEven((box - metrics.textWidth(one)) / 2.0), top});
        x += box;
    }
    return placed;
}

SymbolFit fitSymbol(int width, int totalModules)
{
    if (width <= 0 || totalModules <= 0)
        return {};
    const int mw = width / totalModules;
    if (mw == 0)
        return {};
    // Width 200 and 95 modules give module width 2 and left (200 - 190) / 2 = 5; with width 94 the
    // module width is 0 and both are returned as 0.
    return {mw, (width - totalModules * mw) / 2};
}

SymbolLayout startLayout(const SymbolRequest &request, int totalModules, SymbolFit &fit)
{
    SymbolLayout layout;
    layout.width = request.width;
    layout.height = request.height;
    layout.totalModules = totalModules;
    // The fit is also handed back through the parameter; with module width 0 the status is
    // TooSmall, and all fields not set here keep their defaults.
    fit = fitSymbol(request.width, totalModules);
    layout.moduleWidth = fit.moduleWidth;
    layout.left = fit.left;
    layout.status = fit.moduleWidth > 0 ? SymbolStatus::Ready : SymbolStatus::TooSmall;
    return layout;
}

} // namespace modBarcode
