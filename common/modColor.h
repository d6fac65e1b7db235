#pragma once
// The transparent key colour: a pixel of transparentKeyColor means that
// nothing is painted there. Every user colour drawn into a picture first
// passes getNonTransparentColor.

#include "platform/color.h"

namespace modColor {

// Chooses both colours from the display depth; both are black before.
void initializeTransparentColors();

vlm::Color transparentKeyColor();
vlm::Color keySubstituteColor();

// The substitute when the screen would show the colour as the key colour,
// else the colour unchanged.
vlm::Color getNonTransparentColor(vlm::Color color);

int getDisplayBitsPerPixel();

} // namespace modColor
