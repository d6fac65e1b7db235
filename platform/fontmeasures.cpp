#include "platform/fontmeasures.h"

#include <QGuiApplication>

#include <memory>
#include <unordered_map>

namespace vlm {
namespace {

constexpr qsizetype MostWidths = 4096;

struct FontHash {
    size_t operator()(const QFont &font) const { return qHash(font); }
};

struct Table {
    uint64_t generation = 1;
    bool following = false; // forgotten on the application's font changes
    const QPaintDevice *device = nullptr;
    std::unordered_map<QFont, std::unique_ptr<FontMeasures>, FontHash> fonts;

    void forget()
    {
        fonts.clear();
        ++generation;
    }
};

Table &table()
{
    static Table fonts;
    if (!fonts.following && qGuiApp) {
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
    if (widths_.size() >= MostWidths)
        widths_.clear();
    widths_.insert(text, measured);
    return measured;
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
