#include "document/drawing/modRotate.h"

#include "platform/picturebox.h"
#include "platform/rounding.h"

#include <cmath>

namespace modRotate {

bool rotatePicture(vlm::PictureBox &destination, int centerX, int centerY, const QImage &source, double angle)
{
    if (source.isNull() || destination.image().isNull())
        return false;
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const int w = src.width();
    const int h = src.height();
    const int g = vlm::roundHalfEven(std::sqrt(double(w) * w + double(h) * h) + 2);
    QImage work(g, g, QImage::Format_RGB32);
    if (work.isNull())
        return false;

    // The square of the destination under the work picture, so that what
    // the turned picture does not cover keeps its background.
    const int left = vlm::roundHalfEven(centerX - g / 2.0);
    const int top = vlm::roundHalfEven(centerY - g / 2.0);
    const QImage &dst = destination.image();
    work.fill(Qt::black);
    for (int r = 0; r < g; ++r) {
        const int y = top + r;
        if (y < 0 || y >= dst.height())
            continue;
        const auto *in = reinterpret_cast<const QRgb *>(dst.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(work.scanLine(r));
        for (int c = 0; c < g; ++c) {
            const int x = left + c;
            if (x >= 0 && x < dst.width())
                out[c] = in[x];
        }
    }

    // Rows are counted from the bottom, as in a device-independent bitmap:
    // work row i is picture row g - 1 - i, source row sy is h - 1 - sy.
    const double theta = angle * 3.14159265359 / 180;
    const double sinT = std::sin(theta);
    const double cosT = std::cos(theta);
    const int half = vlm::roundHalfEven(g / 2.0);
    for (int i = 0; i < g; ++i) {
        auto *out = reinterpret_cast<QRgb *>(work.scanLine(g - 1 - i));
        const double di = i - half;
        for (int j = 0; j < g; ++j) {
            const double dj = j - half;
            const int sx = vlm::roundHalfEven(w / 2.0 - di * sinT + dj * cosT);
            const int sy = vlm::roundHalfEven(h / 2.0 + di * cosT + dj * sinT);
            if (sx >= 0 && sx < w && sy >= 0 && sy < h)
                out[j] = reinterpret_cast<const QRgb *>(src.constScanLine(h - 1 - sy))[sx];
        }
    }
    destination.paintPicture(work, left, top);
    return true;
}

} // namespace modRotate
