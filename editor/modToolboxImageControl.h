#pragma once
// Choosing a tool: the one way the current tool changes (the palettes, the
// Tools and Insert menus, the colour-chooser box, and the selection and
// paint tools that switch tools themselves), and the picture keys of the
// palette buttons.

#include <QString>

#include <cstdint>

class frmVLDoc;

namespace modToolboxImageControl {

// Makes the tool (ToolNumber) current. With a window its brush outline and
// rubber band are hidden, and every document window shows the tool's
// pointer (setToolMousePointer for all windows). The palette buttons show
// the current tool through the command states: the tool's button pressed,
// every other button of both palettes released.
void selectTool(frmVLDoc *window, int32_t tool);
// The area-selection tool, then the command states refreshed.
void selectAreaSelectionTool(frmVLDoc *window);
// The clip-art tool, once the clip-art folder exists (it is made when it is
// missing). When it cannot be made, an information message names the
// add-ons' download page and the selection tool of the current layer's kind
// is chosen instead (area selection on a paint layer, object selection on
// an object layer). Nothing without a window.
void selectClipArtTool(frmVLDoc *window);
// The information message that no clip art is installed, with the address
// of the add-ons package.
void showClipArtNotInstalled();
// The colour-chooser box: the colour picker (tool 11) becomes current,
// which leaves both palettes released, and the window's canvas shows the
// "COLORPICKER" pointer. Nothing without a window.
void selectColorPickerTool(frmVLDoc *window);

// The palette button's key of the tool; "" for the colour picker and for
// numbers outside 1 to 18.
QString getToolKey(int32_t tool);
// The picture keys of the style values; "" outside their lists.
// 0 "HOLLOW", 1 "BORDER FILLED", 2 "FILLED".
QString getShapeTypeKey(int32_t shapeType);
// 0 "GRADIENT HORIZONTAL", 1 "GRADIENT VERTICAL".
QString getGradientStyleKey(int32_t gradientType);
// 0 "FILL SOLID", 1 "FILL TRANSPARENT", 2 "FILL HORIZONTAL",
// 3 "FILL VERTICAL", 4 "FILL DIAGONAL UPWARD", 5 "FILL DIAGONAL DOWNWARD",
// 6 "FILL CROSS", 7 "FILL DIAGONAL CROSS".
QString getFillStyleKey(int32_t fillStyle);
// 0 "SOLID", 1 "DASH", 2 "DOT", 3 "DASH DOT", 4 "DASH DOT DOT",
// 5 "INVISIBLE".
QString getLineStyleKey(int32_t lineStyle);
// The picture key that a style button ("GRADIENT", "FILL STYLE",
// "BORDER STYLE", "BORDER WIDTH", "LINE STYLE", "LINE WIDTH", "BRUSH SIZE",
// "ERASER SIZE", "SHAPE TYPE") shows for a value: the keys above, "LINE "
// or "BORDER " with a line style's key or a width of 1 to 10, "BRUSH " or
// "ERASER " with a size of 1, 2, 4, 8, 16 or 32; "" for a value outside
// its list and for any other button.
QString getStylePictureKey(const QString &buttonKey, int32_t value);

} // namespace modToolboxImageControl
