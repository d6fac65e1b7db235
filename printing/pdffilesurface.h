#pragma once
// The PDF file end of the print surface: the page settings' printout laid
// out as the printer lays it out (printoutPageLayout: the paper, the
// printout orientation, the printer's unprintable borders as margins),
// written by the program's own PDF writer (pdfwriter.h), so that each card
// goes in its smallest form, an indexed image for few colours among them,
// and a card drawn again unchanged is embedded once. Positions are measured
// from the printable area, as on the printer.
//
// The file is begun beside the path at the first drawing and takes the
// path's place, whole, when the job ends; an aborted or failed job leaves
// the path as it was (no file, or the one printed there before). A file
// that cannot be made or written (no file chosen, a folder that does not
// exist, a file or folder that refuses it, a path that is a folder or no
// regular file, a full disk) is said to the user once a job, with its
// reason, and the job fails.

#include "printing/pdfwriter.h"
#include "printing/printpicture.h"
#include "printing/printsurface.h"

#include <QPageLayout>
#include <QString>

class clsPageSettings;

namespace vlm {

class PdfFileSurface final : public PrintSurface {
public:
    // The title is the one PDF readers show (the document's caption).
    PdfFileSurface(const clsPageSettings &pageSettings, const QString &pdfPath, const QString &title = {});
    ~PdfFileSurface() override;
    PdfFileSurface(const PdfFileSurface &) = delete;
    PdfFileSurface &operator=(const PdfFileSurface &) = delete;

    bool isPrinter() const override { return true; }
    // The printable area of the page, in inches.
    double drawableWidth() const override;
    double drawableHeight() const override;

protected:
    bool beginJob() override;
    bool beginNextPage() override;
    void finishJob() override;
    void cancelJob() override;
    // The picture's smallest form, a black and white one with its fax coding.
    PrintPicture preparedPicture(const QImage &picture) const override;
    void paintPictureOnPage(const QImage &picture, const QRectF &area, const PrintPicture *made) override;
    void drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style) override;
    void clearPage() override {}

private:
    // Inches on the printable area as the writer's device pixels on the page.
    QPointF toDevice(const QPointF &inches) const;
    // Tells why the file could not be written, once a job; answers false.
    bool failed();

    QPageLayout layout_;
    QString path_;
    PdfWriter writer_;
    PrintPictures pictures_;
    bool told_ = false;
};

// Why the PDF file cannot be written, in the user's words: no file chosen,
// a folder that does not exist, or the system's reason.
QString unwritablePdfFileText(const QString &pdfPath, const QString &systemReason);

} // namespace vlm
