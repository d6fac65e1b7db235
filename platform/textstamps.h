#pragma once
// The pixels that printing a text puts down, remembered. A text printed
// without a background box in a font without antialiasing sets some pixels
// to the fore colour and leaves every other pixel as it was, wherever it
// stands; printed again at a whole number of pixels away it sets the same
// pixels there. A stamp is made once per font, text, colour, resolution and
// fraction of the print position, at the text's second print (most texts
// other than single characters are printed once), by drawing the text on two
// backgrounds, and only where that proves it: a drawing that mixes its
// colour with the background or reaches the edge of its margin gets no
// stamp. Stamps are
// forgotten with the font measures (when the fonts on the system change).
// Each thread keeps its own, as it keeps its font measures; a table is
// forgotten whenever all of them together hold the most that one may.

#include "platform/color.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vlm {

class TextStamp {
public:
    // Draws the text into the picture with its top-left at the point.
    using Drawing = std::function<void(QImage &picture, QPointF topLeft)>;

    // The stamp of the text printed at the point in the colour, into a
    // picture of the resolution of like; extent is the text's width and
    // line height. nullptr at the text's first print and where a stamp
    // would not give the pixels the drawing gives.
    static const TextStamp *of(const QFont &font, const QString &text, Color color, QPointF at, QSize extent,
                               const QImage &like, const Drawing &draw);

    // Sets the stamp's pixels for a print at the point, those inside the
    // picture.
    void apply(QImage &picture, QPointF at) const;
    // How many prints have been stamped (not drawn) in this process.
    static int64_t stampedPrints();

private:
    struct Run {
        int y;
        int x;
        int length;
    };
    // From the print position's whole pixels.
    std::vector<Run> runs_;
    QRgb ink_ = 0;

    // The stamp as the drawing proves it, or none.
    static std::unique_ptr<TextStamp> drawn(Color color, QPointF fraction, QSize extent, const QImage &like,
                                            const Drawing &draw);
};

} // namespace vlm
