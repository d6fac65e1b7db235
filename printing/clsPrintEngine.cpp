// The sheet: cells, pasting, crop marks, the preview's boxes and the
// printable-area border.

#include "printing/clsPrintEngine.h"

#include "common/clsMousePointer.h"
#include "common/failures.h"
#include "common/modPictureBox.h"
#include "document/clsPageSettings.h"
#include "document/documenttype.h"
#include "printing/modBorder.h"
#include "printing/printsurface.h"
#include "platform/picturebox.h"
#include "platform/rounding.h"

int64_t clsPrintEngine::getCellColumn(int64_t cardnumber, int64_t rows, int64_t columns)
{
    return (cardnumber % (rows * columns)) % columns;
}

int64_t clsPrintEngine::getCellRow(int64_t cardnumber, int64_t rows, int64_t columns)
{
    return (cardnumber % (rows * columns)) / columns;
}

void clsPrintEngine::pasteCardOnThePage(const clsPageSettings &page_settings, vlm::PrintSurface &pic_dest,
                                        const QImage &pic_card, int64_t cardnumber)
{
    vlm::reportingFailures(QStringLiteral("pasteCardOnThePage"), vlm::EngineFailures,
                           [&] { pasteCard(page_settings, pic_dest, pic_card, cardnumber); });
}

void clsPrintEngine::pasteCard(const clsPageSettings &page_settings, vlm::PrintSurface &pic_dest,
                               const QImage &pic_card, int64_t cardnumber)
{
    const int32_t dpi = page_settings.getDocumentDPI();
    if (cardnumber < 0 || dpi <= 0)
        return;
    const double width = page_settings.getDocumentWidth() / dpi;
    const double height = page_settings.getDocumentHeight() / dpi;
    const int64_t rows = page_settings.getNumOfRows();
    const int64_t columns = page_settings.getNumOfCols();
    const int64_t column = getCellColumn(cardnumber, rows, columns);
    const int64_t row = getCellRow(cardnumber, rows, columns);
    const double x = column * (width + page_settings.getColSeparation()) + page_settings.getLeftMargin();
    const double y = row * (height + page_settings.getRowSeparation()) + page_settings.getTopMargin();
    paintCardInCell(pic_dest, pic_card, x, y, width, height, column, row, page_settings);
}

void clsPrintEngine::paintCardInCell(vlm::PrintSurface &pic_dest, const QImage &pic_card, double x, double y,
                                     double width, double height, int64_t column, int64_t row,
                                     const clsPageSettings &page_settings)
{
    if (pic_dest.isPrinter()) {
        x -= page_settings.getPrintoutLeftGrip();
        y -= page_settings.getPrintoutTopGrip();
    }
    pic_dest.paintPicture(pic_card, QRectF(x, y, width, height));
    if (pic_dest.isPrinter() && page_settings.getDocumentType() == DocumentType::Envelope)
        return;
    switch (page_settings.getCropMarks()) {
    case CropMarks::Dotted:
    case CropMarks::Cross:
        modBorder::drawCellMarks(pic_dest, page_settings.getCropMarks(), width, height, x, y);
        break;
    case CropMarks::PageMarks:
        modBorder::drawPageMarks(pic_dest, width, height, x, y, int32_t(column), int32_t(row));
        break;
    default:
        break;
    }
}

void clsPrintEngine::pasteSameCardAllOverThePage(const clsPageSettings &page_settings, vlm::PrintSurface &pic_dest,
                                                 const QImage &pic_card)
{
    vlm::reportingFailures(QStringLiteral("pasteSameCardAllOverThePage"), vlm::EngineFailures, [&] {
        const int64_t rows = page_settings.getNumOfRows();
        const int64_t columns = page_settings.getNumOfCols();
        for (int64_t row = 0; row < rows; ++row)
            for (int64_t column = 0; column < columns; ++column)
                pasteCard(page_settings, pic_dest, pic_card, row * columns + column);
    });
}

void clsPrintEngine::clearPictureBoxes(vlm::PrintSurface &pic_dest, vlm::PictureBox &pic_src,
                                       vlm::PictureBox &picMain)
{
    pic_src.setAutoSize(true);
    if (!pic_dest.isPrinter())
        pic_dest.clear();
    picMain.clearPicture();
}

bool clsPrintEngine::paintPreview(vlm::PictureBox &pic_dest, const vlm::PictureBox &pic_src, int32_t view_percent)
{
    clsMousePointer pointer;
    pointer.showWaitingState();
    const bool painted = vlm::reportingFailures(QStringLiteral("paintPreview"), vlm::EngineFailures, [&] {
        const int width = vlm::roundHalfEven(pic_src.width() * double(view_percent) / 100);
        const int height = vlm::roundHalfEven(pic_src.height() * double(view_percent) / 100);
        if (!modPictureBox::ResizePictureBox(pic_dest, width, height))
            throw vlm::Error(vlm::ErrorNumber::InvalidArgument);
        pic_dest.paintPicture(pic_src.image(), 0, 0, width, height, 0, 0, pic_src.width(), pic_src.height());
    });
    pointer.restorePreviousState();
    return painted;
}

void clsPrintEngine::drawBorderForPrintableArea(const clsPageSettings &page_settings, vlm::PrintSurface &pic_dest)
{
    vlm::reportingFailures(QStringLiteral("drawBorderForPrintableArea"), vlm::EngineFailures, [&] {
        const double l = page_settings.getPrintoutLeftGrip();
        const double r = page_settings.getPrintoutRightGrip();
        const double t = page_settings.getPrintoutTopGrip();
        const double b = page_settings.getPrintoutBottomGrip();
        const double w = pic_dest.drawableWidth();
        const double h = pic_dest.drawableHeight();
        pic_dest.setLineStyle(vlm::SurfaceLineStyle::Dotted);
        pic_dest.drawLine({l, t}, {w - r, t}, PrintableAreaColor);
        pic_dest.drawLine({w - r, t}, {w - r, h - b}, PrintableAreaColor);
        pic_dest.drawLine({l, h - b}, {w - r, h - b}, PrintableAreaColor);
        pic_dest.drawLine({l, t}, {l, h - b}, PrintableAreaColor);
    });
}
