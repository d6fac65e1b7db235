#pragma once
// Copies of large parts of pictures in memory that the system may back
// with huge pages: a fresh copy of most of a page at 600 dpi then takes a
// few dozen page faults instead of tens of thousands, which on a virtual
// machine cost more than the copy itself.

#include <QImage>
#include <QRect>

namespace vlm {

// The area of a 32-bit picture as a picture of its own (the same format
// and resolution); any other picture, or an area not wholly on it, as
// QImage::copy makes it. Null when no memory is left.
QImage copyOfArea(const QImage &picture, const QRect &area);

} // namespace vlm
