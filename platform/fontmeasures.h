#pragma once
// The measures of the picture boxes' fonts, remembered: the width of each
// text a font was asked for, and each font's height and ascent, all at the
// resolution that text is measured and drawn at. A text is measured once
// however often it is drawn; the measures are forgotten when the fonts on
// the system change (an application font added or removed). Each thread
// keeps a table of its own, used from the thread of its picture boxes; the
// widths kept are bounded for each font and for all of them together.

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QPaintDevice>
#include <QString>

#include <cstdint>

namespace vlm {

class FontMeasures {
public:
    FontMeasures(const QFont &font, const QPaintDevice &device);
    ~FontMeasures();
    FontMeasures(const FontMeasures &) = delete;
    FontMeasures &operator=(const FontMeasures &) = delete;

    int width(const QString &text);
    int height() const { return height_; }
    int ascent() const { return ascent_; }

    // The measures of the font on the device, from the thread's table.
    static FontMeasures &of(const QFont &font, const QPaintDevice &device);
    // The thread's table's: changes whenever the table is forgotten, and no
    // two tables share one. A FontMeasures kept from another generation is
    // not this table's (or is gone).
    static uint64_t generation();

private:
    QFontMetrics metrics_;
    int height_;
    int ascent_;
    QHash<QString, int> widths_;
};

} // namespace vlm
