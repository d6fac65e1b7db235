#pragma once
// The platform's colour dialog as a service (services::colorChooser): Qt's
// colour dialog unless a test installed a scripted one.

#include "platform/color.h"

#include <optional>

class QWidget;

namespace vlm {

class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    // The colour dialog owned by the window with the colour preselected: the
    // chosen colour, or nothing when the user cancels.
    virtual std::optional<Color> chooseColor(QWidget *owner, Color initial) = 0;
};

// The installed service; Qt's colour dialog unless another is installed.
ColorChooser &colorChooser();

} // namespace vlm
