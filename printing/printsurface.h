#pragma once
// The surface that sheets of cards are composed on. Positions and sizes are
// inches. Three ends share it: the printer (printersurface.h, also a PDF
// file), a preview page (imagesurface.h) and a recording of every placement
// and line for checks (recordingsurface.h).
//
// On the printer (0, 0) is the top-left corner of the printable area and the
// drawable size is that area's; on every other surface (0, 0) is the paper's
// corner and the drawable size the paper's.
//
// Jobs and pages: the first drawing begins a job. newPage ends the page being
// drawn, but the next page begins only when something is drawn on it, so a
// job never ends on an empty page (nor starts one after an empty page).
// endJob ends the job; a second endJob does nothing, and the next drawing
// begins a new job. abortJob throws away what the job holds where the end
// can (the printer), and ends it.

#include "platform/color.h"
#include "printing/printpicture.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <cstdint>

namespace vlm {

// The picture box's line style codes that the engine draws with.
namespace SurfaceLineStyle {
constexpr int32_t Solid = 0;
constexpr int32_t Dotted = 2;
} // namespace SurfaceLineStyle

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // The printer, whose positions start at its printable area.
    virtual bool isPrinter() const = 0;
    // The size one can draw on, in inches.
    virtual double drawableWidth() const = 0;
    virtual double drawableHeight() const = 0;

    // Line style codes: 2 dotted; every other code draws solid.
    int32_t lineStyle() const { return lineStyle_; }
    void setLineStyle(int32_t style) { lineStyle_ = style; }
    // The colour that lines without a colour of their own are drawn in;
    // black at first.
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color color) { foreColor_ = color & 0xFFFFFF; }

    // Stretches the whole picture into the area, a plain copy. A null
    // picture or an area without width or height draws nothing. made: what
    // preparedPicture made of it, if anything.
    void paintPicture(const QImage &picture, const QRectF &area, const PrintPicture *made = nullptr);
    // The form in which the surface prints the picture, made ahead of
    // paintPicture on the thread that drew it: it reads nothing of the
    // surface, so any thread may ask while the surface prints. Its pixels
    // are its own (the card it was made from is drawn over next): the
    // picture itself, copied, for a surface that draws pictures as they
    // are. A null picture when no memory was left (noteMemoryShort).
    virtual PrintPicture preparedPicture(const QImage &picture) const;
    // A line one device pixel wide in the line style.
    void drawLine(const QPointF &from, const QPointF &to, Color color);
    void drawLine(const QPointF &from, const QPointF &to) { drawLine(from, to, foreColor_); }
    // Whitens the current page; the printer cannot and ignores it. Clearing
    // does not begin a page.
    void clear();

    void newPage();
    // False when the job could not begin or draw (the printer refused it).
    bool endJob();
    void abortJob();

    // A job has begun and not ended yet.
    bool isJobOpen() const { return jobOpen_; }
    // Jobs ended so far, aborted ones included.
    int64_t jobsEnded() const { return jobsEnded_; }
    // Pages begun in the current job (in the last one after it ended).
    int64_t pagesInJob() const { return pagesInJob_; }
    // Pages begun over every job.
    int64_t pagesBegun() const { return pagesBegun_; }
    // The job's end refused to begin or draw.
    bool hasFailed() const { return failed_; }

protected:
    // The first page of a job; false when the job cannot begin.
    virtual bool beginJob() = 0;
    // Every further page of the job; false when it cannot begin.
    virtual bool beginNextPage() = 0;
    virtual void finishJob() = 0;
    virtual void cancelJob() { finishJob(); }
    // The end of the job found that the printer did not take it: endJob
    // answers false.
    void markJobRefused() { failed_ = true; }

    virtual void paintPictureOnPage(const QImage &picture, const QRectF &area, const PrintPicture *made) = 0;
    virtual void drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style) = 0;
    virtual void clearPage() = 0;
    // The end could not take what was drawn (a file that could not be
    // written): the job fails.
    void markFailed() { failed_ = true; }

private:
    // Begins the job or the pending page before a drawing; false when
    // nothing may be drawn.
    bool prepareToDraw();

    int32_t lineStyle_ = SurfaceLineStyle::Solid;
    Color foreColor_ = Black;
    bool jobOpen_ = false;
    bool pageOpen_ = false;
    bool failed_ = false;
    int64_t jobsEnded_ = 0;
    int64_t pagesInJob_ = 0;
    int64_t pagesBegun_ = 0;
};

} // namespace vlm
