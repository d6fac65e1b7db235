#pragma once
// The state of the main window's tool palettes, program-wide: the current
// tool, the mode that the mode toolbar shows, whether the object-selection
// button stands in the object palette (in object mode, and while a lifted
// paint area floats) or the area-selection button does, and which style
// buttons the last palette click left enabled. The palette buttons show
// this state and nothing else: the tool's button is the pressed one (none
// for the colour picker, which has no button).
//
// It changes through the tool selection (modToolboxImageControl), the
// colour-chooser box and the mode switch; every change is announced, and
// the main window shows the command states again.

#include "document/layers/clsLayer.h"

#include <QObject>

#include <cstdint>

// The tools, by the numbers the palettes and menus use.
namespace ToolNumber {
constexpr int32_t ObjectSelection = 1;
constexpr int32_t AreaSelection = 2;
constexpr int32_t Line = 3;
constexpr int32_t Rectangle = 4;
constexpr int32_t Ellipse = 5;
constexpr int32_t Gradient = 6;
constexpr int32_t BucketFill = 7;
constexpr int32_t Zoom = 8;
constexpr int32_t Brush = 9;
constexpr int32_t Eraser = 10;
constexpr int32_t ColorPicker = 11;
constexpr int32_t ClipArt = 12;
constexpr int32_t Image = 13;
constexpr int32_t Text = 14;
constexpr int32_t DatabaseField = 15;
constexpr int32_t Barcode = 16;
constexpr int32_t AutoNumber = 17;
constexpr int32_t DatabasePicture = 18;
} // namespace ToolNumber

namespace vlm {

// The style buttons that a palette click leaves enabled (while nothing is
// selected): the line tool the line width and style, the rectangle and
// ellipse tools the fill style and the border, the gradient tool the
// gradient style, every other tool all six.
enum class StyleButtons {
    All,
    Line,
    Shape,
    Gradient,
};

class ToolPalette : public QObject {
    Q_OBJECT
public:
    int32_t currentTool() const { return currentTool_; }
    void setCurrentTool(int32_t tool);
    // LayerDrawMode::Object or LayerDrawMode::Paint.
    int32_t mode() const { return mode_; }
    bool isPaintMode() const { return mode_ == LayerDrawMode::Paint; }
    void setMode(int32_t mode);
    bool isObjectSelectionShown() const { return objectSelectionShown_; }
    void setObjectSelectionShown(bool shown);
    StyleButtons styleButtons() const { return styleButtons_; }
    void setStyleButtons(StyleButtons buttons);

    // The state at start-up: object selection in object mode, all style
    // buttons.
    void reset();

signals:
    void changed();

private:
    int32_t currentTool_ = ToolNumber::ObjectSelection;
    int32_t mode_ = LayerDrawMode::Object;
    bool objectSelectionShown_ = true;
    StyleButtons styleButtons_ = StyleButtons::All;
};

// The program's one palette state.
ToolPalette &toolPalette();

} // namespace vlm
