#pragma once
// Places copies of a design in the cells of a sheet. A sheet holds rows x
// columns cells, filled row by row from the top left; card number n goes to
// cell n mod (rows x columns), so numbers beyond one sheet wrap onto the
// same cells. The cell in column c and row r lies, in inches from the
// paper's corner,
//
//   x = c x (card width + column separation) + left margin
//   y = r x (card height + row separation) + top margin
//
// with the card as large as the design at the document's resolution. On the
// printer, which draws from its printable area, the printout's left and top
// grips (the printer's unprintable offsets as the paper lies) come off. An
// envelope document is one cell whose margins the page settings take from
// its feed style.
//
// After each card its crop marks are drawn (modBorder.h); an envelope on the
// printer gets none, its preview does.
//
// Record- and copy-dependent objects (database fields and pictures, linked
// and serialized barcodes, auto-numbers) are rendered again for every card
// on a deep copy of the layers, through the drawing-object protocol's
// recreatePicture with replace_token set. An object whose rendering fails is
// drawn empty on that card: the objects after it are still filled in, and
// its picture of an earlier card never shows. Every member catches its own
// failures and reports them under its own name.

#include <QImage>

#include <cstdint>

class clsPageSettings;

namespace vlm {
class PictureBox;
class PrintSurface;
} // namespace vlm

class clsPrintEngine {
public:
    // Paints the card picture stretched into the cell of that card number,
    // then the cell's crop marks. A negative number paints nothing.
    void pasteCardOnThePage(const clsPageSettings &page_settings, vlm::PrintSurface &pic_dest,
                            const QImage &pic_card, int64_t cardnumber);
    // The same picture into every cell, row by row; the first failure ends
    // the pasting.
    void pasteSameCardAllOverThePage(const clsPageSettings &page_settings, vlm::PrintSurface &pic_dest,
                                     const QImage &pic_card);

    // The preview's boxes before a new page: the source box sizes itself to
    // its picture from now on, the destination (unless it is the printer)
    // and the main box are whitened and lose their pictures.
    void clearPictureBoxes(vlm::PrintSurface &pic_dest, vlm::PictureBox &pic_src, vlm::PictureBox &picMain);

    // The page picture at a zoom: the destination sized to the source's
    // size times the percentage (each side rounded) and the source's image
    // stretched over it. False, reported, when the destination cannot take
    // that size.
    bool paintPreview(vlm::PictureBox &pic_dest, const vlm::PictureBox &pic_src, int32_t view_percent);

    // The printable area's border on a preview page: dotted light grey
    // lines the printout's grips inside the drawable area's edges.
    void drawBorderForPrintableArea(const clsPageSettings &page_settings, vlm::PrintSurface &pic_dest);

    static constexpr uint32_t PrintableAreaColor = 0xC0C0C0;

private:
    // pasteCardOnThePage without its own report.
    static void pasteCard(const clsPageSettings &page_settings, vlm::PrintSurface &pic_dest, const QImage &pic_card,
                          int64_t cardnumber);
    static int64_t getCellColumn(int64_t cardnumber, int64_t rows, int64_t columns);
    static int64_t getCellRow(int64_t cardnumber, int64_t rows, int64_t columns);
    static void paintCardInCell(vlm::PrintSurface &pic_dest, const QImage &pic_card, double x, double y,
                                double width, double height, int64_t column, int64_t row,
                                const clsPageSettings &page_settings);
};
