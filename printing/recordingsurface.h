#pragma once
// A surface that draws nothing and keeps every placement, line and clearing
// with the job and page it fell on, for checks of what a sheet holds.

#include "printing/printsurface.h"

#include <QList>

class clsPageSettings;

namespace vlm {

struct RecordedPicture {
    int64_t job = 0;  // 0-based over the surface's life
    int64_t page = 0; // 0-based over every job
    QRectF area;      // inches
    QImage picture;
};

struct RecordedLine {
    int64_t job = 0;
    int64_t page = 0;
    QPointF from; // inches
    QPointF to;
    int32_t style = SurfaceLineStyle::Solid;
    Color color = Black;
};

class RecordingSurface final : public PrintSurface {
public:
    RecordingSurface(double drawableWidth, double drawableHeight, bool printer);

    // The printable area of the printout on the printer, or the whole
    // printout paper elsewhere.
    static RecordingSurface printerOf(const clsPageSettings &pageSettings);
    static RecordingSurface previewOf(const clsPageSettings &pageSettings);

    bool isPrinter() const override { return printer_; }
    double drawableWidth() const override { return width_; }
    double drawableHeight() const override { return height_; }

    const QList<RecordedPicture> &pictures() const { return pictures_; }
    const QList<RecordedLine> &lines() const { return lines_; }
    // How often the page was whitened.
    int64_t clears() const { return clears_; }
    // Jobs aborted rather than ended.
    int64_t jobsAborted() const { return aborted_; }

    // Forgets what was recorded; the job and page counts stay.
    void forget();

    // The placements of one page.
    QList<RecordedPicture> picturesOnPage(int64_t page) const;

protected:
    bool beginJob() override;
    bool beginNextPage() override;
    void finishJob() override {}
    void cancelJob() override { ++aborted_; }
    void paintPictureOnPage(const QImage &picture, const QRectF &area, const PrintPicture *made) override;
    void drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style) override;
    void clearPage() override { ++clears_; }

private:
    double width_;
    double height_;
    bool printer_;
    int64_t job_ = -1;
    int64_t page_ = -1;
    int64_t clears_ = 0;
    int64_t aborted_ = 0;
    QList<RecordedPicture> pictures_;
    QList<RecordedLine> lines_;
};

} // namespace vlm
