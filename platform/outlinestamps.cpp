#include "platform/outlinestamps.h"

#include <QPainter>

#include <algorithm>

namespace vlm {
namespace {

// Room all round for what a pen draws beyond the rectangle: half its width
// and a pixel.
int marginFor(const QPen &pen)
{
    return pen.width() + 1;
}

// Whether the stamp's outermost pixels are all left transparent: else the
// outline reached the edge of its margin, and the stamp would cut it.
bool clearEdges(const QImage &stamp)
{
    const int w = stamp.width(), h = stamp.height();
    auto clear = [&](int x, int y) { return qAlpha(stamp.pixel(x, y)) == 0; };
    for (int x = 0; x < w; ++x)
        if (!clear(x, 0) || !clear(x, h - 1))
            return false;
    for (int y = 0; y < h; ++y)
        if (!clear(0, y) || !clear(w - 1, y))
            return false;
    return true;
}

} // namespace

const QImage *OutlineStamps::of(QSize size, const QPen &pen, QPoint *corner)
{
    const int margin = marginFor(pen);
    const QSize stampSize(size.width() + 1 + 2 * margin, size.height() + 1 + 2 * margin);
    if (pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern || pen.color().alpha() != 255
        || size.width() < 0 || size.height() < 0 || stampSize.width() * stampSize.height() > MostPixels)
        return nullptr;
    *corner = QPoint(margin, margin);
    const auto known = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const Entry &e) { return e.size == size && e.pen == pen; });
    if (known != entries_.end()) {
        std::rotate(entries_.begin(), known, known + 1);
        return &entries_.front().stamp;
    }
    QImage stamp(stampSize, QImage::Format_ARGB32_Premultiplied);
    if (stamp.isNull())
        return nullptr;
    stamp.fill(Qt::transparent);
    {
        QPainter p(&stamp);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(*corner, size));
    }
    if (!clearEdges(stamp))
        return nullptr;
    if (entries_.size() == Kept)
        entries_.pop_back();
    entries_.insert(entries_.begin(), Entry{size, pen, std::move(stamp)});
    return &entries_.front().stamp;
}

} // namespace vlm
