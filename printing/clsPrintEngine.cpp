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

// Column of the card's cell: the card number wraps over the sheet's rows × columns cells, then is
// split by columns; with 2 rows and 3 columns, card 10 wraps to cell 4, column 1.
int64_t clsPrintEngine::getCellColumn(int64_t cardnumber, int64_t rows, int64_t columns)
{
    return (cardnumber % (rows * columns)) % columns;
}

// Row of the card's cell: the same wrapped cell number divided by columns; with 2 rows and 3
// columns, card 10 wraps to cell 4, row 1.
int64_t clsPrintEngine::getCellRow(int64_t cardnumber, int64_t rows, int64_t columns)
{
    return (cardnumber % (rows * columns)) / columns;
}

void clsPrintEngine::pasteCardOnThePage(const clsPageSettings &pageSettings, vlm::PrintSurface &picDest,
                                        const QImage &picCard, int64_t cardnumber,
                                        const vlm::PrintPicture *made)
{
    // Runs pasteCard through vlm::reportingFailures with this member's name as the procedure.
    vlm::reportingFailures(QStringLiteral("pasteCardOnThePage"), vlm::EngineFailures,
                           [&] { pasteCard(pageSettings, picDest, picCard, cardnumber, made); });
}

void clsPrintEngine::pasteCard(const clsPageSettings &pageSettings, vlm::PrintSurface &picDest,
                               const QImage &picCard, int64_t cardnumber, const vlm::PrintPicture *made)
{
    const int32_t dpi = pageSettings.getDocumentDPI();
    // A negative card number or a non-positive resolution paints nothing; the resolution check
    // also keeps the next two divisions from dividing by zero.
    if (cardnumber < 0 || dpi <= 0)
        return;
    // The card's size comes from the document's dots and resolution: width 600 at 300 dpi gives 2.
    const double width = pageSettings.getDocumentWidth() / dpi;
    const double height = pageSettings.getDocumentHeight() / dpi;
    const int64_t rows = pageSettings.getNumOfRows();
    const int64_t columns = pageSettings.getNumOfCols();
    const int64_t column = getCellColumn(cardnumber, rows, columns);
    const int64_t row = getCellRow(cardnumber, rows, columns);
    // Each column before this one adds a card width plus a separation; column 1, width 2,
    // separation 0.25, margin 0.5 gives 2.75.
    const double x = column * (width + pageSettings.getColSeparation()) + pageSettings.getLeftMargin();
    const double y = row * (height + pageSettings.getRowSeparation()) + pageSettings.getTopMargin();
    paintCardInCell(picDest, picCard, x, y, width, height, column, row, pageSettings, made);
}

void clsPrintEngine::paintCardInCell(vlm::PrintSurface &picDest, const QImage &picCard, double x, double y,
                                     double width, double height, int64_t column, int64_t row,
                                     const clsPageSettings &pageSettings, const vlm::PrintPicture *made)
{
    // On a printer the grips come off both coordinates, so x 2.75 with a left grip of 0.25 is
    // painted at 2.5.
    if (picDest.isPrinter()) {
        x -= pageSettings.getPrintoutLeftGrip();
        y -= pageSettings.getPrintoutTopGrip();
    }
    picDest.paintPicture(picCard, QRectF(x, y, width, height), made);
    // An envelope on a printer stops after its picture; on other surfaces it still gets crop
    // marks.
    if (picDest.isPrinter() && pageSettings.getDocumentType() == DocumentType::Envelope)
        return;
    // Dotted and Cross both go to drawCellMarks with the style passed on; PageMarks also needs the
    // cell's column and row; any other setting draws no marks.
    switch (pageSettings.getCropMarks()) {
    case CropMarks::Dotted:
    case CropMarks::Cross:
        modBorder::drawCellMarks(picDest, pageSettings.getCropMarks(), width, height, x, y);
        break;
    case CropMarks::PageMarks:
        modBorder::drawPageMarks(picDest, width, height, x, y, int32_t(column), int32_t(row));
        break;
    default: break;
    }
}

void clsPrintEngine::pasteSameCardAllOverThePage(const clsPageSettings &pageSettings,
                                                 vlm::PrintSurface &picDest, const QImage &picCard)
{
    vlm::reportingFailures(QStringLiteral("pasteSameCardAllOverThePage"), vlm::EngineFailures, [&] {
        // Each card number is row × the sheet's full column count + column, so pasteCard maps it
        // back to the same cell; with 3 columns, row 1 and column 2 give 5.
        const vlm::SheetCells cells = pageSettings.getCellsOnPaper();
        for (int64_t row = cells.rows.first; row < int64_t(cells.rows.first) + cells.rows.count; ++row)
            for (int64_t column = cells.columnsOnPaper.first;
                 column < int64_t(cells.columnsOnPaper.first) + cells.columnsOnPaper.count; ++column)
                pasteCard(pageSettings, picDest, picCard, row * cells.columns + column);
    });
}

void clsPrintEngine::clearPictureBoxes(vlm::PrintSurface &picDest, vlm::PictureBox &picSrc,
                                       vlm::PictureBox &picMain)
{
    picSrc.setAutoSize(true);
    // A printer surface is not cleared.
    if (!picDest.isPrinter())
        picDest.clear();
    picMain.clearPicture();
}

bool clsPrintEngine::paintPreview(vlm::PictureBox &picDest, const vlm::PictureBox &picSrc,
                                  int32_t viewPercent)
{
    // The wait cursor stays until after the work, whatever the result.
    clsMousePointer pointer;
    pointer.showWaitingState();
    const bool painted = vlm::reportingFailures(QStringLiteral("paintPreview"), vlm::EngineFailures, [&] {
        // Each side is scaled by the percentage and rounded half to even: 850 at 150% gives 1275,
        // and 851 at 50% gives 425.5, which becomes 426.
        const int width = vlm::roundHalfEven(picSrc.width() * double(viewPercent) / 100);
        const int height = vlm::roundHalfEven(picSrc.height() * double(viewPercent) / 100);
        // A failed resize is thrown so that it is reported and painted comes back false.
        if (!modPictureBox::ResizePictureBox(picDest, width, height))
            throw vlm::Error(vlm::ErrorNumber::InvalidArgument);
        // The whole source image is stretched into the scaled size from the top-left corner.
        picDest.paintPicture(picSrc.image(), 0, 0, width, height, 0, 0, picSrc.width(), picSrc.height());
    });
    pointer.restorePreviousState();
    return painted;
}

void clsPrintEngine::drawBorderForPrintableArea(const clsPageSettings &pageSettings,
                                                vlm::PrintSurface &picDest)
{
    vlm::reportingFailures(QStringLiteral("drawBorderForPrintableArea"), vlm::EngineFailures, [&] {
        // The four grips are insets from the drawable area's edges; with a width of 8.5 and a
        // right grip of 0.25, the right line is at 8.25.
        const double l = pageSettings.getPrintoutLeftGrip();
        const double r = pageSettings.getPrintoutRightGrip();
        const double t = pageSettings.getPrintoutTopGrip();
        const double b = pageSettings.getPrintoutBottomGrip();
        const double w = picDest.drawableWidth();
        const double h = picDest.drawableHeight();
        picDest.setLineStyle(vlm::SurfaceLineStyle::Dotted);
        // Lines run in order along the top, right, bottom and left edges.
        picDest.drawLine({l, t}, {w - r, t}, PrintableAreaColor);
        picDest.drawLine({w - r, t}, {w - r, h - b}, PrintableAreaColor);
        picDest.drawLine({l, h - b}, {w - r, h - b}, PrintableAreaColor);
        picDest.drawLine({l, t}, {l, h - b}, PrintableAreaColor);
    });
}
