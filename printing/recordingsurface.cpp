/*
 * Implements the recording surface: the two factories size it from page settings, and the job and
 * page hooks only move counters that each recorded picture and line is stamped with, so a check
 * can ask what landed on which sheet.
 */
#include "printing/recordingsurface.h"

#include "document/clsPageSettings.h"

namespace vlm {

RecordingSurface::RecordingSurface(double drawableWidth, double drawableHeight, bool printer)
    : width_(drawableWidth)
    , height_(drawableHeight)
    , printer_(printer)
{
}

RecordingSurface RecordingSurface::printerOf(const clsPageSettings &pageSettings)
{
    // The printer's drawable area is the printout less its grips on each side, e.g. a width of 8.5
    // with left and right grips of 0.25 leaves 8.0.
    return RecordingSurface(pageSettings.getPrintoutWidth() - pageSettings.getPrintoutLeftGrip()
                                - pageSettings.getPrintoutRightGrip(),
                            pageSettings.getPrintoutHeight() - pageSettings.getPrintoutTopGrip()
                                - pageSettings.getPrintoutBottomGrip(),
                            true);
}

RecordingSurface RecordingSurface::previewOf(const clsPageSettings &pageSettings)
{
    return RecordingSurface(pageSettings.getPrintoutWidth(), pageSettings.getPrintoutHeight(), false);
}

void RecordingSurface::forget()
{
    pictures_.clear();
    lines_.clear();
    // Only the clear count is reset here; aborted_ keeps counting, like the job and page counters.
    clears_ = 0;
}

QList<RecordedPicture> RecordingSurface::picturesOnPage(int64_t page) const
{
    QList<RecordedPicture> found;
    for (const RecordedPicture &p : pictures_)
        if (p.page == page)
            found.append(p);
    return found;
}

bool RecordingSurface::beginJob()
{
    // job_ and page_ start at -1, so the first job and its first page record as 0; a later job
    // goes on from the page count instead of restarting it.
    ++job_;
    ++page_;
    return true;
}

bool RecordingSurface::beginNextPage()
{
    ++page_;
    return true;
}

void RecordingSurface::paintPictureOnPage(const QImage &picture, const QRectF &area, const PrintPicture *)
{
    // The PrintPicture pointer is not kept; each placement holds its image and area under the
    // current job and page.
    pictures_.append({job_, page_, area, picture});
}

void RecordingSurface::drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style)
{
    lines_.append({job_, page_, from, to, style, color});
}

} // namespace vlm
