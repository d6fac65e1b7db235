#include "platform/floodfill.h"

#include <algorithm>
#include <vector>

namespace vlm {

QRect floodFill(const vlm_surface &surface, int x, int y, Color color)
{
    const int w = surface.width, h = surface.height;
    if (!surface.bits || x < 0 || y < 0 || x >= w || y >= h)
        return {};
    uchar *const bits = surface.bits;
    const qsizetype stride = surface.stride;
    const auto rowAt = [&](int row) { return reinterpret_cast<QRgb *>(bits + row * stride); };
    const QRgb seed = rowAt(y)[x] & 0xFFFFFFu;
    const QRgb fill = 0xFF000000u | (toQRgb(color) & 0xFFFFFFu);
    if (seed == (fill & 0xFFFFFFu))
        return {};
    const auto matches = [seed](QRgb pixel) { return (pixel & 0xFFFFFFu) == seed; };
    int left = x, right = x, top = y, bottom = y;
    // A span still to look at: the columns from x1 to x2 of a row, reached
    // from the row dy above or below it. Each run found is filled at once,
    // and only the columns beyond its parent span are searched back the
    // way it came, so every pixel is read about once.
    struct Span {
        int x1, x2, y, dy;
    };
    std::vector<Span> pending{{x, x, y, 1}, {x, x, y - 1, -1}};
    while (!pending.empty()) {
        Span span = pending.back();
        pending.pop_back();
        if (span.y < 0 || span.y >= h)
            continue;
        QRgb *const row = rowAt(span.y);
        int x1 = span.x1;
        int run = x1;
        if (matches(row[x1])) {
            while (run > 0 && matches(row[run - 1]))
                --run;
            if (run < x1)
                pending.push_back({run, x1 - 1, span.y - span.dy, -span.dy});
        }
        while (x1 <= span.x2) {
            while (x1 < w && matches(row[x1]))
                ++x1;
            if (x1 > run) {
                std::fill(row + run, row + x1, fill);
                left = std::min(left, run);
                right = std::max(right, x1 - 1);
                top = std::min(top, span.y);
                bottom = std::max(bottom, span.y);
                pending.push_back({run, x1 - 1, span.y + span.dy, span.dy});
                if (x1 - 1 > span.x2)
                    pending.push_back({span.x2 + 1, x1 - 1, span.y - span.dy, -span.dy});
            }
            ++x1;
            while (x1 < span.x2 && !matches(row[x1]))
                ++x1;
            run = x1;
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace vlm
