#pragma once
// The pictures of the menu entries and of the buttons of the two command
// toolbars, drawn by the program under their keys: the menu pictures
// ("FILE NEW", "EDIT CUT", "ALIGN LEFT DOC", "STRETCH TO BOTH", "LAYER ADD",
// "PRINT PREVIEW", ...; the tool and insert pictures are the palette's) and
// the pictures of the buttons that no menu entry shows ("LAYERS",
// "LAYERPREVIEW", "DATABASE", "RULER PROPERTIES", "GRID PROPERTIES",
// "SHOWGRID", "RULERS", "HIGHLIGHT ACTIVE LAYER"). An unknown key gives a
// null picture.

#include <QPixmap>
#include <QString>

namespace vlm {

QPixmap commandPicture(const QString &key);

} // namespace vlm
