#pragma once
// The printer end of the print surface: the painter of a job on a QPrinter
// (platform/printers.h), which may print to a printer or to a PDF file. Positions are measured from the
// printable area, the paper less the margins of the printer's page layout
// (setPrinterPage makes them the page settings' grips on the whole paper);
// inches become device pixels at the printer's resolution. Pens are
// cosmetic: a line is one device pixel wide at any resolution. Pictures are
// stretched without smoothing, each in its smallest lossless form
// (printpicture.h); a card drawn again unchanged is handed over once.
//
// The painter begins at the first drawing, a new page is asked of the
// printer only when the next page is drawn on, and the job ends once, at
// endJob or when the surface goes; on a printer of the system the printing
// system ends it (PrinterSystem::endJob), so that a scheduler slow to take
// the job leaves the window answering.

#include "platform/printers.h"
#include "printing/printpicture.h"
#include "printing/printsurface.h"

#include <QPageLayout>
#include <QString>

#include <memory>

class QPrinter;
class clsPageSettings;

namespace vlm {

class PrinterSurface final : public PrintSurface {
public:
    // Draws on the job's printer as it is set up.
    explicit PrinterSurface(std::shared_ptr<PrinterJob> job);
    ~PrinterSurface() override;
    PrinterSurface(const PrinterSurface &) = delete;
    PrinterSurface &operator=(const PrinterSurface &) = delete;

    bool isPrinter() const override { return true; }
    // The printable area of the printer's page, in inches.
    double drawableWidth() const override;
    double drawableHeight() const override;
    // Why the printing system did not take the last job ended on a printer
    // (no file); "" when it took it.
    const QString &refusal() const { return refusal_; }

protected:
    bool beginJob() override;
    bool beginNextPage() override;
    void finishJob() override;
    void cancelJob() override;
    // The picture's smallest form.
    PrintPicture preparedPicture(const QImage &picture) const override;
    void paintPictureOnPage(const QImage &picture, const QRectF &area, const PrintPicture *made) override;
    void drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style) override;
    void clearPage() override {}

private:
    // The printable area in inches from the paper's corner.
    QRectF printableArea() const;
    QPointF toDevice(const QPointF &inches) const;
    void endPainter();

    std::shared_ptr<PrinterJob> job_;
    QPrinter &printer_;
    QPainter &painter_;
    PrintPictures pictures_;
    QString refusal_;
};

// The page settings' printout: their paper (by its number, else a paper of
// their measured size), the printout orientation, and margins equal to the
// printer's unprintable offsets as the printout lies (the grips), in inches.
QPageLayout printoutPageLayout(const clsPageSettings &pageSettings);

// Lays the page on the printer's whole paper, the margins only where the
// surface starts its positions: true when the printer holds the page so.
bool layPage(QPrinter &printer, const QPageLayout &wanted);

// Sets the job's printer up for the page settings' printout
// (printoutPageLayout) on the whole paper, so that the printable area
// begins where the page settings expect it on any printer, and checks that
// the printer offers the paper and holds all of the page: "" when it does,
// else why not (a paper or an orientation that the printer does not take).
QString setPrinterPage(PrinterJob &job, const clsPageSettings &pageSettings);

} // namespace vlm
