#pragma once
// A preview page: a picture box that shows the paper at a fixed resolution,
// (0, 0) at the paper's corner. Inches become whole pixels by rounding each
// edge (halves to even), so cells that touch on paper touch on the page;
// pictures are stretched by nearest neighbour. A page that begins after
// newPage starts white.

#include "printing/printsurface.h"

class clsPageSettings;

namespace vlm {

class PictureBox;

class ImageSurface final : public PrintSurface {
public:
    static constexpr double PreviewDotsPerInch = 96;

    // Draws on the box (not owned) as it is sized.
    explicit ImageSurface(PictureBox &page, double dotsPerInch = PreviewDotsPerInch);

    // Sizes the box to the printout paper of the page settings at the
    // resolution and whitens it; false when the size is out of reach.
    bool sizeToPaper(const clsPageSettings &pageSettings);

    double dotsPerInch() const { return dpi_; }
    PictureBox &page() { return page_; }

    bool isPrinter() const override { return false; }
    double drawableWidth() const override;
    double drawableHeight() const override;

protected:
    bool beginJob() override { return true; }
    bool beginNextPage() override;
    void finishJob() override {}
    void paintPictureOnPage(const QImage &picture, const QRectF &area, const PrintPicture *made) override;
    void drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style) override;
    // Whitens the box and removes its picture.
    void clearPage() override;

private:
    int toPixels(double inches) const;

    PictureBox &page_;
    double dpi_;
};

} // namespace vlm
