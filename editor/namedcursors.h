#pragma once
// The program's named pointers that the canvas shows as its own cursor:
// "ZOOM" a magnifying glass, "ZOOMP" with a plus in it, "ZOOMM" with a
// minus (hot spot the lens's centre); "FILLCOLOR" a pouring bucket,
// "PAINTBRUSH" a brush and "COLORPICKER" a dropper (hot spot the tip);
// "GRADIENT", "CLIPART", "DBFIELD", "BARCODE", "AUTONUMBER" and
// "DATABASEIMAGEFIELD" a small cross (the hot spot) with a sign of the
// object beside it; "VL_Point" a pointing hand (hot spot the fingertip).
// Any other name gives the arrow.

#include <QCursor>
#include <QString>

namespace vlm {

QCursor namedCursor(const QString &name);

} // namespace vlm
