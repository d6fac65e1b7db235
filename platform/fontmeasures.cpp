#include "platform/fontmeasures.h"

#include <QGuiApplication>
#include <QThread>

#include <atomic>

#include <memory>
#include <unordered_map>

namespace vlm {
namespace {

// The widths one font keeps, and those that every font on every thread
// keeps together.
constexpr qsizetype MostWidths = 4096;
constexpr qsizetype MostWidthsOfAll = 4 * MostWidths;
std::atomic<qsizetype> allWidths{0};

struct FontHash {
    size_t operator()(const QFont &font) const { return qHash(font); }
};

// Every table's generations, on any thread, are numbers of their own, so
// that measures kept from another thread's table are never taken for this
// one's.
std::atomic<uint64_t> generations{0};

struct Table {
    uint64_t generation = ++generations;
    bool following = false; // forgotten on the application's font changes
    const QPaintDevice *device = nullptr;
    std::unordered_map<QFont, std::unique_ptr<FontMeasures>, FontHash> fonts;

    void forget()
    {
        fonts.clear();
        generation = ++generations;
    }
};

// Each thread measures with its own table (platform/perthread.h); the program's thread follows
// the application's font changes (a thread that draws beside it lives for
// one print run).
Table &table()
{
    thread_local Table fonts;
    if (!fonts.following && qGuiApp && QThread::currentThread() == qGuiApp->thread()) {
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { table().forget(); });
        fonts.following = true;
    }
    return fonts;
}

} // namespace

FontMeasures::FontMeasures(const QFont &font, const QPaintDevice &device)
    : metrics_(font, &device)
    , height_(metrics_.height())
    , ascent_(metrics_.ascent())
{
}

int FontMeasures::width(const QString &text)
{
    const auto known = widths_.constFind(text);
    if (known != widths_.constEnd())
        return *known;
    const int measured = metrics_.horizontalAdvance(text);
    // A font is drawn with a few hundred different characters; whole texts
    // asked for one by one are not kept without end.
    if (widths_.size() >= MostWidths || allWidths >= MostWidthsOfAll) {
        allWidths -= widths_.size();
        widths_.clear();
    }
    widths_.insert(text, measured);
    ++allWidths;
    return measured;
}

FontMeasures::~FontMeasures()
{
    allWidths -= widths_.size();
}

FontMeasures &FontMeasures::of(const QFont &font, const QPaintDevice &device)
{
    Table &fonts = table();
    if (fonts.device != &device) {
        fonts.forget();
        fonts.device = &device;
    }
    std::unique_ptr<FontMeasures> &measures = fonts.fonts[font];
    if (!measures)
        measures = std::make_unique<FontMeasures>(font, device);
    return *measures;
}

uint64_t FontMeasures::generation()
{
    return table().generation;
}

} // namespace vlm
