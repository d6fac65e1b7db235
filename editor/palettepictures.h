#pragma once
// The pictures of the palette buttons, drawn by the program under their
// keys: the tools ("SELECT", "SELECTION", "LINE", "RECTANGLE", "ELLIPSE",
// "FREEHAND", "ERASER", "TEXT", "ZOOM", "GRADIENT", "FILL COLOR", "IMAGE",
// "CLIP ART", "DATABASE FIELD", "BARCODE", "AUTONUMBER", "DATABASE IMAGE"),
// the modes ("PAINT MODE", "OBJECT MODE"), and the style pictures that show
// a preference: "GRADIENT HORIZONTAL" and "GRADIENT VERTICAL", "FILL " with
// a fill pattern ("SOLID", "TRANSPARENT", "HORIZONTAL", "VERTICAL",
// "DIAGONAL UPWARD", "DIAGONAL DOWNWARD", "CROSS", "DIAGONAL CROSS"),
// "LINE " and "BORDER " with a line style ("SOLID", "DASH", "DOT",
// "DASH DOT", "DASH DOT DOT", "INVISIBLE") or a width (1 to 10), "BRUSH "
// and "ERASER " with a size (1, 2, 4, 8, 16, 32), and the shape types
// "HOLLOW", "BORDER FILLED" and "FILLED". An unknown key gives a null
// picture.

#include <QPixmap>
#include <QString>

namespace vlm {

// The side of a palette picture, in pixels.
inline constexpr int PalettePictureSize = 20;

QPixmap palettePicture(const QString &key);

} // namespace vlm
