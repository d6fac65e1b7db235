#pragma once
// The platform's colour dialog as a service (services::colorChooser): Qt's
// non-native colour dialog unless a test installed a scripted one.

#include "platform/color.h"

#include <array>
#include <optional>

class QWidget;

namespace vlm {

// The sixteen custom colours that the colour dialog offers, first to last.
using CustomColors = std::array<Color, 16>;

class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    // The colour dialog owned by the window with the colour preselected and
    // the custom colours offered: the chosen colour, with the custom colours
    // as the user left them written back; nothing when the user cancels,
    // the custom colours then as they were.
    virtual std::optional<Color> chooseColor(QWidget *owner, Color initial, CustomColors &customColors) = 0;
};

// The installed service; Qt's colour dialog unless another is installed.
ColorChooser &colorChooser();
// Qt's colour dialog, whatever is installed (for tests of the real one).
ColorChooser &systemColorChooser();

} // namespace vlm
