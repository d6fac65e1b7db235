#include "platform/printers.h"

#include "platform/papernumbers.h"
#include "platform/services.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cstring>

namespace vlm {
namespace {

// Points in one unit of Qt's page units (the two enums list the same units
// in the same order).
double pointsPerUnit(int unit)
{
    switch (unit) {
    case QPageSize::Millimeter: return 72.0 / 25.4;
    case QPageSize::Point: return 1.0;
    case QPageSize::Inch: return 72.0;
    case QPageSize::Pica: return 12.0;
    case QPageSize::Didot: return 1.065826771;
    case QPageSize::Cicero: return 12.789921252;
    }
    return 1.0;
}

double inches(double value, int unit)
{
    return value * pointsPerUnit(unit) / 72.0;
}

struct NumberedPaper {
    int16_t number;
    QPageSize size;
};

// A printer's papers with their numbers: the stored number of each named
// size, and the printer range for its own sizes in the order it lists them.
QList<NumberedPaper> numberedPapers(const QPrinterInfo &info)
{
    QList<NumberedPaper> papers;
    int16_t nextOwn = FirstPrinterPaperNumber;
    for (const QPageSize &size : info.supportedPageSizes()) {
        int16_t number = paperNumberOf(size);
        if (number == 0) {
            if (nextOwn > LastPrinterPaperNumber)
                continue;
            number = nextOwn++;
        }
        papers.append({number, size});
    }
    return papers;
}

// The paper of a number: the printer's paper of that very number, else one
// of the same named size (a Windows code that is an alias of another).
std::optional<QPageSize> findPaper(const QList<NumberedPaper> &papers, int16_t number)
{
    for (const NumberedPaper &paper : papers)
        if (paper.number == number)
            return paper.size;
    const QPageSize wanted = pageSizeOfPaperNumber(number);
    if (!wanted.isValid())
        return std::nullopt;
    for (const NumberedPaper &paper : papers)
        if (paper.size.id() == wanted.id())
            return paper.size;
    return std::nullopt;
}

class QtPrinterSystem final : public PrinterSystem {
public:
    // CUPS may have printers without a default; the first of them then
    // stands in, as there is always a default while a printer is installed.
    QString defaultPrinterName() override
    {
        const QString name = QPrinterInfo::defaultPrinterName();
        if (!name.isEmpty())
            return name;
        return QPrinterInfo::availablePrinterNames().value(0);
    }

    // The driver is the printer's make and model, the port its location.
    QList<PrinterDescription> printers() override
    {
        QList<PrinterDescription> list;
        for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
            list.append({info.printerName(), info.makeAndModel(), info.location()});
        return list;
    }

    QList<PaperEntry> papers(const QString &deviceName) override
    {
        QList<PaperEntry> list;
        const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
        if (info.isNull())
            return list;
        for (const NumberedPaper &paper : numberedPapers(info))
            list.append({paper.number, paper.size.name().trimmed()});
        return list;
    }

    int16_t defaultPaper(const QString &deviceName) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
        if (info.isNull())
            return NoPaperNumber;
        const QList<NumberedPaper> papers = numberedPapers(info);
        const QPageSize preferred = info.defaultPageSize();
        for (const NumberedPaper &paper : papers)
            if (paper.size.isEquivalentTo(preferred))
                return paper.number;
        return papers.isEmpty() ? NoPaperNumber : papers.first().number;
    }

    std::optional<PaperMetrics> measurePaper(const QString &deviceName, int16_t paperNumber) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
        if (info.isNull())
            return std::nullopt;
        const std::optional<QPageSize> size = findPaper(numberedPapers(info), paperNumber);
        if (!size)
            return std::nullopt;
        // A printer of its own, so that the program's printer keeps its settings.
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Portrait);
        if (!printer.setPageSize(*size))
            return std::nullopt;
        const QPageLayout layout = printer.pageLayout();
        const QMarginsF border = layout.minimumMargins();
        const int unit = layout.units();
        const QSizeF paper = size->definitionSize();
        PaperMetrics m;
        m.paperWidth = inches(paper.width(), size->definitionUnits());
        m.paperHeight = inches(paper.height(), size->definitionUnits());
        m.leftOffset = inches(border.left(), unit);
        m.rightOffset = inches(border.right(), unit);
        m.topOffset = inches(border.top(), unit);
        m.bottomOffset = inches(border.bottom(), unit);
        return m;
    }

    bool preparePrinter(QPrinter &printer, const QString &deviceName) override
    {
        if (QPrinterInfo::printerInfo(deviceName).isNull())
            return false;
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(deviceName);
        return printer.isValid();
    }

    // The queue as the scheduler describes it now: whether it accepts jobs.
    QString whyNotAccepting(const QString &deviceName) override
    {
        cups_dest_t *queue = cupsGetNamedDest(CUPS_HTTP_DEFAULT, deviceName.toUtf8().constData(), nullptr);
        if (!queue)
            return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND
                       ? QStringLiteral("The printer \"%1\" is not installed.").arg(deviceName)
                       : QStringLiteral("The printing system does not answer (%1).")
                             .arg(QString::fromUtf8(cupsLastErrorString()));
        const char *accepting =
            cupsGetOption("printer-is-accepting-jobs", queue->num_options, queue->options);
        const bool refuses = accepting && std::strcmp(accepting, "false") == 0;
        cupsFreeDests(1, queue);
        return refuses ? QStringLiteral("The printer \"%1\" does not accept jobs.").arg(deviceName)
                       : QString();
    }

    // Qt hands the finished job to the scheduler without telling whether it
    // took it; that request is the last the thread made, so its status says.
    QString jobRefusal() override
    {
        if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
            return {};
        return QString::fromUtf8(cupsLastErrorString());
    }

    // As lpoptions -d does: the user's destinations file names the default
    // (the system-wide one for root).
    bool makeDefaultPrinter(const QString &deviceName) override
    {
        cups_dest_t *queues = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &queues);
        cups_dest_t *chosen = cupsGetDest(deviceName.toUtf8().constData(), nullptr, count, queues);
        bool made = false;
        if (chosen) {
            for (int i = 0; i < count; ++i)
                queues[i].is_default = 0;
            chosen->is_default = 1;
            made = cupsSetDests2(CUPS_HTTP_DEFAULT, count, queues) == 0;
        }
        cupsFreeDests(count, queues);
        return made;
    }
};

QtPrinterSystem &qtSystem()
{
    static QtPrinterSystem system;
    return system;
}

} // namespace

PrinterSystem &printerSystem()
{
    PrinterSystem *installed = services::printerSystem.current();
    return installed ? *installed : qtSystem();
}

} // namespace vlm
