#pragma once
// Drawing a symbol's layout into a picture box: the module boxes filled in
// the box's fore colour, the human-readable texts printed in its font. The
// picture box draws without antialiasing, so every pixel is either the back
// colour or the fore colour and a picture on the key colour stays exact.

#include "barcode/symbollayout.h"

#include <string_view>

namespace vlm {
class PictureBox;
}

namespace modBarcode {

// Font measurements of a picture box, for the layouts.
class PictureBoxMetrics : public TextMetrics {
public:
    explicit PictureBoxMetrics(const vlm::PictureBox &surface)
        : surface_(surface)
    {
    }
    int textWidth(std::string_view text) const override;
    int textHeight(std::string_view text) const override;

private:
    const vlm::PictureBox &surface_;
};

// Fills the boxes of a module string from x in the surface's fore colour;
// x ends after the last module.
void drawModules(vlm::PictureBox &surface, std::string_view modules, int &x, int moduleWidth, int barBottom,
                 int top);

// Prints each text with its top-left at its place, in the surface's font
// and fore colour.
void printTexts(vlm::PictureBox &surface, const std::vector<TextPlacement> &texts);

// The modules and texts of a Ready layout; nothing for any other.
void drawSymbol(vlm::PictureBox &surface, const SymbolLayout &layout);

} // namespace modBarcode
