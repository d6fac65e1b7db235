#include "printing/printersurface.h"

#include "document/clsPageSettings.h"
#include "platform/papernumbers.h"
#include "platform/printers.h"
#include "printsetup/modPrinterDriver.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPen>
#include <QPrinter>

#include <cmath>

namespace vlm {

PrinterSurface::PrinterSurface(std::shared_ptr<PrinterJob> job)
    : job_(std::move(job))
    , printer_(*job_->printer)
    , painter_(job_->painter)
{
}

PrinterSurface::~PrinterSurface()
{
    endJob();
}

QRectF PrinterSurface::printableArea() const
{
    const QPageLayout layout = printer_.pageLayout();
    return layout.fullRect(QPageLayout::Inch).marginsRemoved(layout.margins(QPageLayout::Inch));
}

double PrinterSurface::drawableWidth() const
{
    return printableArea().width();
}

double PrinterSurface::drawableHeight() const
{
    return printableArea().height();
}

QPointF PrinterSurface::toDevice(const QPointF &inches) const
{
    const double dpi = printer_.resolution();
    return (inches + printableArea().topLeft()) * dpi;
}

bool PrinterSurface::beginJob()
{
    if (!painter_.begin(&printer_))
        return false;
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    return true;
}

bool PrinterSurface::beginNextPage()
{
    return printer_.newPage();
}

void PrinterSurface::endPainter()
{
    if (!painter_.isActive())
        return;
    if (printer_.outputFormat() == QPrinter::NativeFormat)
        refusal_ = printerSystem().endJob(job_);
    else
        painter_.end();
}

void PrinterSurface::finishJob()
{
    // The job goes to the printing system as the painter ends.
    refusal_.clear();
    endPainter();
    if (!refusal_.isEmpty())
        markJobRefused();
}

void PrinterSurface::cancelJob()
{
    if (painter_.isActive()) {
        if (printer_.outputFormat() == QPrinter::NativeFormat)
            printerSystem().abortJob(job_);
        else
            painter_.end();
    }
    refusal_.clear();
    // A PDF file cannot be aborted: what was drawn is written when the
    // painter ends, so the unfinished file is removed.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
        QFile::remove(printer_.outputFileName());
}

PrintPicture PrinterSurface::preparedPicture(const QImage &picture) const
{
    return PrintPictures::prepared(picture);
}

void PrinterSurface::paintPictureOnPage(const QImage &picture, const QRectF &area, const PrintPicture *made)
{
    const PrintPicture &printed = pictures_.pictureOf(picture, made);
    painter_.setRenderHint(QPainter::LosslessImageRendering, printed.form != PictureForm::ManyColours);
    painter_.drawImage(QRectF(toDevice(area.topLeft()), toDevice(area.bottomRight())), printed.image);
}

void PrinterSurface::drawLineOnPage(const QPointF &from, const QPointF &to, Color color, int32_t style)
{
    QPen pen(toQColor(color));
    pen.setWidth(0);
    pen.setCosmetic(true);
    pen.setStyle(style == SurfaceLineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    painter_.setPen(pen);
    painter_.drawLine(QLineF(toDevice(from), toDevice(to)));
}

QPageLayout printoutPageLayout(const clsPageSettings &pageSettings)
{
    QPageSize paper = pageSizeOfPaperNumber(pageSettings.getPaperSizeNumber());
    if (!paper.isValid())
        paper =
            QPageSize(QSizeF(pageSettings.getPaperWidth(), pageSettings.getPaperHeight()), QPageSize::Inch);
    return QPageLayout(paper,
                       pageSettings.getPrintoutOrientation() == modPrinterDriver::Landscape
                           ? QPageLayout::Landscape
                           : QPageLayout::Portrait,
                       QMarginsF(pageSettings.getPrintoutLeftGrip(), pageSettings.getPrintoutTopGrip(),
                                 pageSettings.getPrintoutRightGrip(), pageSettings.getPrintoutBottomGrip()),
                       QPageLayout::Inch);
}

namespace {

QString orientationName(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
}

// The page as the printer holds it is the wanted one: the paper (whatever
// the printer calls it), the orientation, the grips as margins, the whole
// paper to draw on.
bool holds(const QPageLayout &held, const QPageLayout &wanted)
{
    const QMarginsF margins = held.margins(QPageLayout::Inch);
    const QMarginsF grips = wanted.margins(QPageLayout::Inch);
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
    return held.mode() == QPageLayout::FullPageMode && held.pageSize().isEquivalentTo(wanted.pageSize())
           && held.orientation() == wanted.orientation() && near(margins.left(), grips.left())
           && near(margins.top(), grips.top()) && near(margins.right(), grips.right())
           && near(margins.bottom(), grips.bottom());
}

} // namespace

// The printer takes the page: the whole paper, whatever borders the printer
// keeps, and each part on its own, as a whole layout is checked against the
// printer's borders as they lie in portrait, so that a landscape page on a
// printer whose borders differ side to side would be refused. On the whole
// paper the margins are only where the surface starts its positions.
bool layPage(QPrinter &printer, const QPageLayout &wanted)
{
    printer.setFullPage(true);
    printer.setPageSize(wanted.pageSize());
    printer.setPageOrientation(wanted.orientation());
    printer.setPageMargins(wanted.margins(), wanted.units());
    return holds(printer.pageLayout(), wanted);
}

QString setPrinterPage(PrinterJob &job, const clsPageSettings &pageSettings)
{
    // A queue lays a paper that it does not offer on one that it does.
    const QPageLayout wanted = printoutPageLayout(pageSettings);
    if (job.offers(wanted.pageSize()) && layPage(*job.printer, wanted))
        return {};
    const QSizeF inches = wanted.pageSize().size(QPageSize::Inch);
    return QStringLiteral("The printer does not take the paper %1 (%2 x %3 in) in %4.")
        .arg(wanted.pageSize().name())
        .arg(inches.width(), 0, 'g', 4)
        .arg(inches.height(), 0, 'g', 4)
        .arg(orientationName(wanted.orientation()));
}

} // namespace vlm
