/*
 * Keeps the job and page bookkeeping shared by every surface. Drawing calls go through
 * prepareToDraw, which opens the job on the first drawing and a new page only when something is
 * drawn after newPage, then hands off to the subclass hooks. endJob and abortJob close an open job
 * once and count it.
 */
#include "printing/printsurface.h"

#include "platform/picturebudget.h"

namespace vlm {

bool PrintSurface::prepareToDraw()
{
    // Opening a job sets failed_ again from beginJob, so an earlier refused job does not block the
    // next one.
    if (!jobOpen_) {
        jobOpen_ = true;
        failed_ = !beginJob();
        pageOpen_ = !failed_;
        pagesInJob_ = failed_ ? 0 : 1;
        pagesBegun_ += pagesInJob_;
        return !failed_;
    }
    if (failed_)
        return false;
    if (!pageOpen_) {
        if (!beginNextPage()) {
            failed_ = true;
            return false;
        }
        pageOpen_ = true;
        ++pagesInJob_;
        ++pagesBegun_;
    }
    return true;
}

void PrintSurface::paintPicture(const QImage &picture, const QRectF &area, const PrintPicture *made)
{
    if (picture.isNull() || !(area.width() > 0) || !(area.height() > 0))
        return;
    if (prepareToDraw())
        paintPictureOnPage(picture, area, made);
}

PrintPicture PrintSurface::preparedPicture(const QImage &picture) const
{
    PrintPicture own{PictureForm::ManyColours, picture.copy(), {}};
    // A null copy of a non-null picture means the copy could not be allocated.
    if (own.image.isNull() && !picture.isNull())
        noteMemoryShort();
    return own;
}

void PrintSurface::drawLine(const QPointF &from, const QPointF &to, Color color)
{
    if (prepareToDraw())
        drawLineOnPage(from, to, color & 0xFFFFFF, lineStyle_);
}

void PrintSurface::clear()
{
    if (!failed_)
        clearPage();
}

void PrintSurface::newPage()
{
    pageOpen_ = false;
}

bool PrintSurface::endJob()
{
    if (jobOpen_) {
        finishJob();
        jobOpen_ = false;
        pageOpen_ = false;
        ++jobsEnded_;
    }
    return !failed_;
}

void PrintSurface::abortJob()
{
    if (jobOpen_) {
        cancelJob();
        jobOpen_ = false;
        pageOpen_ = false;
        ++jobsEnded_;
    }
}

} // namespace vlm
