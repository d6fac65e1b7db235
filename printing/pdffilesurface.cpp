/*
 * Maps the print engine's surface calls onto the PDF writer. beginJob opens the file with its
 * first page, beginNextPage adds each later page, finishJob closes the file, and cancelJob
 * discards it. Positions arrive in inches from the printable area; they are shifted by the
 * layout's paint rectangle and scaled to the writer's device pixels. A failure marks the job
 * failed, and told_, which beginJob resets, lets the user see at most one message per job.
 */
#include "printing/pdffilesurface.h"

#include "common/modError.h"
#include "printing/groupfour.h"
#include "printing/printersurface.h"

#include <QDir>
#include <QFileInfo>

namespace vlm {

QString unwritablePdfFileText(const QString &pdfPath, const QString &systemReason)
{
    // A path of only spaces counts as no file chosen.
    if (pdfPath.trimmed().isEmpty())
        return QStringLiteral("No PDF file has been chosen to print into. Choose one in Print Setup.");
    const QString folder = QFileInfo(pdfPath).absolutePath();
    // When the folder is missing, the message names the folder in place of the system's reason.
    const QString reason =
        QFileInfo(folder).isDir()
            ? systemReason
            : QStringLiteral("the folder \"%1\" does not exist").arg(QDir::toNativeSeparators(folder));
    // The system's reason may be a sentence of its own.
    return QStringLiteral("The PDF file \"%1\" cannot be written: %2%3")
        .arg(QDir::toNativeSeparators(pdfPath), reason,
             reason.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

PdfFileSurface::PdfFileSurface(const clsPageSettings &pageSettings, const QString &pdfPath,
                               const QString &title)
    : layout_(printoutPageLayout(pageSettings))
    , path_(pdfPath)
{
    writer_.setTitle(title);
}

bool PdfFileSurface::failed()
{
    markFailed();
    // Only the first failure in a job shows a message; every failure still marks the job failed.
    if (!told_)
        modError::showMessage(modError::ErrorKind, unwritablePdfFileText(path_, writer_.errorString()));
    told_ = true;
    return false;
}

PdfFileSurface::~PdfFileSurface()
{
    endJob();
}

double PdfFileSurface::drawableWidth() const
{
    return layout_.paintRect(QPageLayout::Inch).width();
}

double PdfFileSurface::drawableHeight() const
{
    return layout_.paintRect(QPageLayout::Inch).height();
}

QPointF PdfFileSurface::toDevice(const QPointF &inches) const
{
    // Example: with a quarter-inch top-left margin, (1, 1) inches becomes (1.25, 1.25) times 1200,
    // which is (1500, 1500) device pixels.
    return (inches + layout_.paintRect(QPageLayout::Inch).topLeft()) * PdfWriter::DeviceDpi;
}

bool PdfFileSurface::beginJob()
{
    told_ = false;
    // A blank path fails before the writer tries it, so the message says that no file was chosen.
    if (path_.trimmed().isEmpty() || !writer_.open(path_))
        return failed();
    // The first page begins here, and beginNextPage begins only the pages after it. Pages take the
    // whole paper in points, while drawing stays inside the paint rectangle.
    writer_.beginPage(layout_.fullRect(QPageLayout::Point).size());
    return true;
}

bool PdfFileSurface::beginNextPage()
{
    writer_.beginPage(layout_.fullRect(QPageLayout::Point).size());
    // beginPage writes out the previous page, so a write that failed there shows up here.
    return writer_.isWhole() || failed();
}

void PdfFileSurface::finishJob()
{
    // Only an open writer is closed: after a failed open or a discard there is nothing to commit.
    if (writer_.isOpen() && !writer_.close())
        failed();
}

void PdfFileSurface::cancelJob()
{
    writer_.discard();
}

PrintPicture PdfFileSurface::preparedPicture(const QImage &picture) const
{
    PrintPicture printed = PrintPictures::prepared(picture);
    // The fax coding is done while the picture is prepared, and the writer uses it as given
    // instead of coding the picture again.
    if (printed.form == PictureForm::BlackAndWhite)
        printed.faxCoded = groupFourOf(printed.image);
    return printed;
}

void PdfFileSurface::paintPictureOnPage(const QImage &picture, const QRectF &area, const PrintPicture *made)
{
    writer_.drawPicture(pictures_.pictureOf(picture, made),
                        QRectF(toDevice(area.topLeft()), toDevice(area.bottomRight())));
}

void PdfFileSurface::drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style)
{
    writer_.drawLine(toDevice(from), toDevice(to), color, style == SurfaceLineStyle::Dotted);
}

} // namespace vlm
