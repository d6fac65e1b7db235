#pragma once
// The program's named pointers that the canvas shows as its own cursor:
// "ZOOM" a magnifying glass, "ZOOMP" with a plus in it, "ZOOMM" with a
// minus. Any other name gives the arrow.

#include <QCursor>
#include <QString>

namespace vlm {

QCursor namedCursor(const QString &name);

} // namespace vlm
