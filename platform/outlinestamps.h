#pragma once
// The pixels of a small box's outline drawn with a wide pen, remembered.
// Most of drawing a small box with a pen wider than a pixel is stroking the
// pen's round corners. Nothing is antialiased, so the pen sets the same
// pixels around a box of the same size wherever it stands a whole number of
// pixels away: an outline drawn once on a transparent stamp is put down
// again as it is, its opaque pixels over the picture and the rest leaving
// it as it was. Only opaque pens, outlines of at most MostPixels and the
// last few of them are kept.

#include <QImage>
#include <QPen>
#include <QPoint>
#include <QSize>

#include <cstddef>
#include <vector>

namespace vlm {

class OutlineStamps {
public:
    static constexpr int MostPixels = 128 * 128;
    static constexpr std::size_t Kept = 8;

    // The stamp of the outline that QPainter::drawRect draws with the pen
    // for a rectangle of that size (from its corner to the opposite one),
    // made at its first use, and in `corner` where the rectangle's corner
    // falls on it; nullptr for an outline that is not stamped.
    const QImage *of(QSize size, const QPen &pen, QPoint *corner);

private:
    struct Entry {
        QSize size;
        QPen pen;
        QImage stamp;
    };
    std::vector<Entry> entries_; // the most recently used first
};

} // namespace vlm
