#pragma once
// The cards that a document's print run puts on paper, as a printer that
// records its pages takes them, and the ink of a part of a card: for checks
// of what a run prints, made after the run went through the program's own
// set-up (records, merge objects, questions).

#include "printing/printrun.h"
#include "printing/recordingsurface.h"

#include <QImage>
#include <QList>
#include <QRectF>

namespace printtest {

// A printer that records what it prints.
class RecordingOutput final : public vlm::PrintOutput {
public:
    explicit RecordingOutput(const clsPageSettings &pageSettings)
        : surface(vlm::RecordingSurface::printerOf(pageSettings))
    {
    }
    vlm::PrintSurface *open(const vlm::PrinterDescription &, const clsPageSettings &) override
    {
        return &surface;
    }
    vlm::PassJobs passJobs() const override { return vlm::PassJobs::OneEach; }
    vlm::RecordingSurface surface;
};

// The pictures of the cards of the document's run on a recording printer,
// in the order they were placed; none when the run printed nothing.
inline QList<QImage> printedCards(clsDocument &document)
{
    RecordingOutput output(document.getPageSettings());
    const vlm::PrinterRunResult run =
        vlm::printOnPrinter(document, {QStringLiteral("Recorder"), {}, {}}, output, QStringLiteral("test"));
    QList<QImage> cards;
    if (run.printed)
        for (const vlm::RecordedPicture &placed : output.surface.pictures())
            cards.append(placed.picture);
    return cards;
}

// The pixels other than white within the part of the picture (fractions of
// its width and height).
inline int inkIn(const QImage &picture, const QRectF &part)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRect area = QRect(int(part.left() * rgb.width()), int(part.top() * rgb.height()),
                             int(part.width() * rgb.width()), int(part.height() * rgb.height()))
                           .intersected(rgb.rect());
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += (rgb.pixel(x, y) & 0xffffff) != 0xffffff ? 1 : 0;
    return ink;
}

} // namespace printtest
