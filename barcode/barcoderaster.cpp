/*
 * Implements the picture-box font metrics the layouts measure with, and draws a finished layout.
 * The module boxes from getModuleBoxes are filled in one call, then each text is printed at its
 * placement.
 */
#include "barcode/barcoderaster.h"

#include "platform/picturebox.h"

#include <QString>

namespace modBarcode {

int PictureBoxMetrics::textWidth(std::string_view text) const
{
    // A string_view need not end in a null, so its size goes to the UTF-8 conversion together with
    // its data.
    return surface_.textWidth(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

int PictureBoxMetrics::textHeight(std::string_view text) const
{
    return surface_.textHeight(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

void drawModules(vlm::PictureBox &surface, std::string_view modules, int &x, int moduleWidth, int barBottom,
                 int top)
{
    std::vector<QRect> bars;
    for (const ModuleBox &b : getModuleBoxes(modules, x, moduleWidth, barBottom, top, surface.height()))
        bars.emplace_back(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
    surface.fillBoxes(bars, surface.foreColor());
}

void printTexts(vlm::PictureBox &surface, const std::vector<TextPlacement> &texts)
{
    for (const TextPlacement &t : texts) {
        surface.setCurrentPosition(t.x, t.top);
        surface.print(QString::fromStdString(t.text));
    }
}

void drawSymbol(vlm::PictureBox &surface, const SymbolLayout &layout)
{
    if (layout.status != SymbolStatus::Ready)
        return;
    // This is a local copy because drawModules moves x past the last module and the layout is
    // const.
    int x = layout.x;
    drawModules(surface, layout.moduleString, x, layout.moduleWidth, layout.barBottom, layout.top);
    printTexts(surface, layout.texts);
}

} // namespace modBarcode
