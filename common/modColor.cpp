/*
 * Keeps the transparent key colour, its substitute and the custom colours for later calls. Key and
 * substitute are both black until initializeTransparentColors runs.
 */
#include "common/modColor.h"

#include "platform/colorchooser.h"
#include "platform/display.h"

namespace modColor {
namespace {

vlm::Color key = vlm::Black;
vlm::Color substitute = vlm::Black;
vlm::CustomColors custom{};

} // namespace

void initializeTransparentColors()
{
    const int bits = vlm::Display::bitsPerPixel();
    // The pair depends on the display depth: 16 bits, and 8 bits or fewer, each get their own
    // pair.
    if (bits > 8 && bits != 16) {
        key = vlm::rgb(0, 1, 0);
        substitute = vlm::rgb(1, 1, 0);
    } else if (bits == 16) {
        key = vlm::Black;
        substitute = vlm::rgb(16, 0, 0);
    } else {
        key = vlm::Black;
        substitute = vlm::rgb(128, 0, 0);
    }
}

vlm::Color transparentKeyColor()
{
    return key;
}
vlm::Color keySubstituteColor()
{
    return substitute;
}

vlm::Color getNonTransparentColor(vlm::Color color)
{
    // Both colours are mapped to the display's nearest colour first, so a colour that shows as the
    // key colour is swapped too.
    if (vlm::Display::nearestColor(color) == vlm::Display::nearestColor(key))
        return substitute;
    return color;
}

int getDisplayBitsPerPixel()
{
    return vlm::Display::bitsPerPixel();
}

vlm::Color showColorDialog(QWidget *owner, vlm::Color initial)
{
    // Any value above 0xFFFFFF starts the chooser at pure blue.
    const vlm::Color start = initial > 0xFFFFFFu ? vlm::rgb(0, 0, 255) : initial;
    // Edits to the custom colours are kept only when a colour is chosen. A cancel keeps the old
    // ones and returns the start colour.
    vlm::CustomColors offered = custom;
    const std::optional<vlm::Color> chosen = vlm::colorChooser().chooseColor(owner, start, offered);
    if (chosen)
        custom = offered;
    return getNonTransparentColor(chosen.value_or(start));
}

void initializeCustomColors()
{
    for (int n = 1; n <= int(custom.size()); ++n) {
        // Example: n = 1 gives grey 241, and each later entry is 14 darker.
        const int grey = 255 - 14 * n;
        custom[size_t(n - 1)] = vlm::rgb(grey, grey, grey);
    }
}

const vlm::CustomColors &customColors()
{
    return custom;
}

} // namespace modColor
