#include "platform/textstamps.h"

#include "platform/fontmeasures.h"

#include <QHash>

#include <atomic>
#include <cmath>
#include <unordered_map>

namespace vlm {
namespace {

// A font is printed with a few hundred characters in a colour or two: the
// tables of every thread together hold at most about this many.
constexpr size_t MostStamps = 2048;
std::atomic<size_t> allStamps{0};
// Print positions beyond this many pixels are drawn as they are.
constexpr double FarthestPosition = 1 << 20;

std::atomic<int64_t> stamped{0};

struct Key {
    QFont font;
    QString text;
    Color color;
    int fractionX; // 64ths of a pixel, as text is placed
    int fractionY;
    int dotsPerMeterX;
    int dotsPerMeterY;
    QSize extent;

    bool operator==(const Key &) const = default;
};

struct KeyHash {
    size_t operator()(const Key &k) const
    {
        return qHashMulti(0, k.font, k.text, k.color, k.fractionX, k.fractionY, k.dotsPerMeterX,
                          k.dotsPerMeterY, k.extent.width(), k.extent.height());
    }
};

// A text printed once is drawn; from its second print on it has a stamp,
// or is known to have none.
struct Entry {
    bool printedBefore = false;
    bool refused = false; // the drawing gives no stamp
    std::unique_ptr<TextStamp> stamp;
};

struct Table {
    uint64_t generation = 0;
    std::unordered_map<Key, Entry, KeyHash> stamps;

    ~Table() { allStamps -= stamps.size(); }
    void forget()
    {
        allStamps -= stamps.size();
        stamps.clear();
    }
};

// The fraction of a position in 64ths of a pixel when it is a whole number
// of them; -1 otherwise.
int sixtyFourths(double fraction)
{
    const double scaled = fraction * 64;
    return scaled == std::floor(scaled) ? int(scaled) : -1;
}

} // namespace

const TextStamp *TextStamp::of(const QFont &font, const QString &text, Color color, QPointF at, QSize extent,
                               const QImage &like, const Drawing &draw)
{
    if (std::abs(at.x()) > FarthestPosition || std::abs(at.y()) > FarthestPosition || extent.isEmpty()
        || like.devicePixelRatio() != 1)
        return nullptr;
    const QPointF fraction(at.x() - std::floor(at.x()), at.y() - std::floor(at.y()));
    const int fx = sixtyFourths(fraction.x()), fy = sixtyFourths(fraction.y());
    if (fx < 0 || fy < 0)
        return nullptr;
    thread_local Table table; // beside the thread's font measures (platform/perthread.h)
    if (table.generation != FontMeasures::generation() || allStamps >= MostStamps) {
        table.forget();
        table.generation = FontMeasures::generation();
    }
    Key key{font, text, color & 0xFFFFFF, fx, fy, like.dotsPerMeterX(), like.dotsPerMeterY(), extent};
    const auto [place, added] = table.stamps.try_emplace(std::move(key));
    if (added)
        ++allStamps;
    Entry &entry = place->second;
    if (!entry.printedBefore) {
        entry.printedBefore = true;
        return nullptr;
    }
    if (!entry.stamp && !entry.refused)
        entry.stamp = drawn(color, fraction, extent, like, draw);
    entry.refused = !entry.stamp;
    return entry.stamp.get();
}

std::unique_ptr<TextStamp> TextStamp::drawn(Color color, QPointF fraction, QSize extent, const QImage &like,
                                            const Drawing &draw)
{
    // A margin of a line height all round holds what a character draws
    // beyond its box (accents, descenders, an italic's slant).
    const int margin = extent.height();
    const QSize size(extent.width() + 2 * margin, extent.height() + 2 * margin);
    const QRgb ink = toQRgb(color) & 0xFFFFFF;
    const QRgb backgrounds[2] = {ink ^ 0xFFFFFF, ink ^ 0x0F0F0F};
    QImage drawings[2];
    for (int i = 0; i < 2; ++i) {
        drawings[i] = QImage(size, QImage::Format_RGB32);
        if (drawings[i].isNull())
            return nullptr;
        drawings[i].setDotsPerMeterX(like.dotsPerMeterX());
        drawings[i].setDotsPerMeterY(like.dotsPerMeterY());
        drawings[i].fill(backgrounds[i] | 0xFF000000u);
        draw(drawings[i], QPointF(margin + fraction.x(), margin + fraction.y()));
    }
    auto stamp = std::make_unique<TextStamp>();
    stamp->ink_ = ink | 0xFF000000u;
    for (int y = 0; y < size.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(drawings[0].constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(drawings[1].constScanLine(y));
        int x = 0;
        while (x < size.width()) {
            if ((a[x] & 0xFFFFFF) == backgrounds[0] && (b[x] & 0xFFFFFF) == backgrounds[1]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < size.width() && (a[x] & 0xFFFFFF) == ink && (b[x] & 0xFFFFFF) == ink)
                ++x;
            // A pixel of another colour, or ink on the edge (where the
            // drawing may have been cut off).
            if (x == start || start == 0 || x == size.width() || y == 0 || y == size.height() - 1)
                return nullptr;
            stamp->runs_.push_back({y - margin, start - margin, x - start});
        }
    }
    return stamp;
}

int64_t TextStamp::stampedPrints()
{
    return stamped.load();
}

void TextStamp::apply(QImage &picture, QPointF at) const
{
    ++stamped;
    const int left = int(std::floor(at.x())), top = int(std::floor(at.y()));
    const int width = picture.width(), height = picture.height();
    uchar *const bits = picture.bits(); // detached once, not for every run
    const qsizetype stride = picture.bytesPerLine();
    for (const Run &run : runs_) {
        const int y = top + run.y;
        if (y < 0 || y >= height)
            continue;
        const int x0 = std::max(0, left + run.x), x1 = std::min(width, left + run.x + run.length);
        if (x0 >= x1)
            continue;
        auto *row = reinterpret_cast<QRgb *>(bits + y * stride);
        std::fill(row + x0, row + x1, ink_);
    }
}

} // namespace vlm
