#pragma once
// The transparent key colour: a pixel of transparentKeyColor means that
// nothing is painted there. Every user colour drawn into a picture first
// passes getNonTransparentColor.

#include "platform/colorchooser.h"

class QWidget;

namespace modColor {

// Chooses both colours from the display depth; both are black before.
void initializeTransparentColors();

vlm::Color transparentKeyColor();
vlm::Color keySubstituteColor();

// The substitute when the screen would show the colour as the key colour,
// else the colour unchanged.
vlm::Color getNonTransparentColor(vlm::Color color);

int getDisplayBitsPerPixel();

// The colour dialog owned by the window, starting from the colour (a value
// above 0xFFFFFF, a system colour, starts from blue, 0xFF0000) and offering
// the program's custom colours: the chosen colour, or the starting colour
// when the user cancels, made safe from the key colour either way. The
// custom colours as the user left them are kept after OK only.
vlm::Color showColorDialog(QWidget *owner, vlm::Color initial);

// The custom colours become the grey ramp: entry n (from 1) is
// RGB(g, g, g) with g = 255 - 14n, 241 down to 31. The entry runs it.
void initializeCustomColors();
// The custom colours that the next colour dialog offers.
const vlm::CustomColors &customColors();

} // namespace modColor
