#include "platform/printers.h"

#include "platform/papernumbers.h"
#include "platform/printingsystemthread.h"
#include "platform/services.h"

#include <QPageLayout>
#include <QPrinter>
#include <QHash>
#include <QPrinterInfo>
#include <QUrl>

#include <cups/cups.h>

#include <utility>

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

// Where a queue prints, as its device names it, without any user name or
// password that it may hold.
QString whereItPrints(const char *deviceUri)
{
    if (!deviceUri)
        return {};
    const QUrl uri(QString::fromUtf8(deviceUri));
    return uri.isValid() ? uri.toString(QUrl::RemoveUserInfo) : QString();
}

// The scheduler answers a request, whatever it says.
bool schedulerAnswers()
{
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/");
    ippDelete(response);
    return response != nullptr;
}

QString doesNotAnswer(const QString &reason)
{
    return QStringLiteral("The printing system does not answer (%1).").arg(reason);
}

// The queue as the scheduler describes it now. A queue that it does not
// find is gone only when the scheduler answers: libcups reports the same
// when nothing answers.
QueueState queueStateNow(const QString &deviceName)
{
    cups_dest_t *queue = cupsGetNamedDest(CUPS_HTTP_DEFAULT, deviceName.toUtf8().constData(), nullptr);
    if (!queue) {
        const QString reason = QString::fromUtf8(cupsLastErrorString());
        if (!schedulerAnswers())
            return {doesNotAnswer(QString::fromUtf8(cupsLastErrorString())), {}};
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND || reason.isEmpty())
            return {QStringLiteral("The printer \"%1\" is not installed.").arg(deviceName), {}};
        return {doesNotAnswer(reason), {}};
    }
    const auto option = [&](const char *name) {
        const char *value = cupsGetOption(name, queue->num_options, queue->options);
        return value ? QByteArray(value) : QByteArray();
    };
    QueueState state;
    if (option("printer-is-accepting-jobs") == "false")
        state.refusal = QStringLiteral("The printer \"%1\" does not accept jobs.").arg(deviceName);
    else if (option("printer-state").toInt() == IPP_PSTATE_STOPPED)
        state.notice = pausedQueueNotice(deviceName);
    cupsFreeDests(1, queue);
    return state;
}

// Every installed printer (an instance under its queue's name, a slash and
// its own, as Qt names it): the driver is its make and model, the port where
// its device prints. Nothing when none is listed because no scheduler
// answers: that is no answer, not a system without printers.
std::optional<QList<PrinterDescription>> printersNow()
{
    cups_dest_t *queues = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &queues);
    if (count == 0 && !schedulerAnswers())
        return std::nullopt;
    QList<PrinterDescription> list;
    for (int i = 0; i < count; ++i) {
        const cups_dest_t &queue = queues[i];
        QString name = QString::fromUtf8(queue.name);
        if (queue.instance)
            name += QLatin1Char('/') + QString::fromUtf8(queue.instance);
        const char *model = cupsGetOption("printer-make-and-model", queue.num_options, queue.options);
        list.append({name, QString::fromUtf8(model ? model : ""),
                     whereItPrints(cupsGetOption("device-uri", queue.num_options, queue.options))});
    }
    cupsFreeDests(count, queues);
    return list;
}

std::optional<PaperMetrics> measureNow(const QString &deviceName, int16_t paperNumber)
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

int16_t defaultPaperNow(const QString &deviceName)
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

QList<PaperEntry> papersNow(const QString &deviceName)
{
    QList<PaperEntry> list;
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull())
        return list;
    for (const NumberedPaper &paper : numberedPapers(info))
        list.append({paper.number, paper.size.name().trimmed()});
    return list;
}

// CUPS may have printers without a default; the first of them then stands
// in, as there is always a default while a printer is installed. Nothing
// when none is named because the scheduler, which named one before, is gone;
// a system that never named one has none.
std::optional<QString> defaultPrinterNow(const QString &namedBefore)
{
    QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty())
        name = QPrinterInfo::availablePrinterNames().value(0);
    if (name.isEmpty() && !namedBefore.isEmpty() && !schedulerAnswers())
        return std::nullopt;
    return name;
}

// The printing system through Qt and libcups, each question asked on the
// printing system's thread. The answers it gave last stand in for those of
// a question that it did not answer.
class QtPrinterSystem final : public PrinterSystem {
public:
    QString defaultPrinterName() override
    {
        return askUnlessGone(defaultPrinter_,
                             std::function([before = defaultPrinter_] { return defaultPrinterNow(before); }));
    }
    QList<PrinterDescription> printers() override
    {
        return askUnlessGone(printers_, std::function(printersNow));
    }

    QList<PaperEntry> papers(const QString &deviceName) override
    {
        return ask(papers_[deviceName], std::function([deviceName] { return papersNow(deviceName); }));
    }

    int16_t defaultPaper(const QString &deviceName) override
    {
        if (!defaultPapers_.contains(deviceName))
            defaultPapers_.insert(deviceName, NoPaperNumber);
        return ask(defaultPapers_[deviceName],
                   std::function([deviceName] { return defaultPaperNow(deviceName); }));
    }

    std::optional<PaperMetrics> measurePaper(const QString &deviceName, int16_t paperNumber) override
    {
        return ask(metrics_[{deviceName, paperNumber}],
                   std::function([deviceName, paperNumber] { return measureNow(deviceName, paperNumber); }));
    }

    bool answered() const override { return answered_; }

    std::shared_ptr<PrinterJob> preparePrinter(const QString &deviceName) override
    {
        std::shared_ptr<PrinterJob> none;
        return ask(none, std::function([deviceName]() -> std::shared_ptr<PrinterJob> {
                       const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
                       if (info.isNull())
                           return nullptr;
                       auto job = std::make_shared<PrinterJob>();
                       job->papers = info.supportedPageSizes();
                       if (info.supportsCustomPageSizes()) {
                           job->leastOwnSize = info.minimumPhysicalPageSize();
                           job->greatestOwnSize = info.maximumPhysicalPageSize();
                       }
                       job->printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
                       job->printer->setOutputFormat(QPrinter::NativeFormat);
                       return job->printer->isValid() ? job : nullptr;
                   }));
    }

    QueueState queueState(const QString &deviceName) override
    {
        QueueState state{printingSystemDoesNotAnswer(), {}};
        return ask(state, std::function([deviceName] { return queueStateNow(deviceName); }));
    }

    // Qt hands the finished job to the scheduler as the painter ends,
    // without telling whether it took it; that request is the last the
    // thread made, so its status says.
    QString endJob(const std::shared_ptr<PrinterJob> &job) override
    {
        QString refusal = QStringLiteral("The printing system did not take the job in time; it may still "
                                         "print once the printing system answers.");
        return ask(refusal, std::function([job] {
                       job->painter.end();
                       return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE
                                  ? QString()
                                  : QString::fromUtf8(cupsLastErrorString());
                   }));
    }

    // Qt cannot abort a job that is being drawn: it hands it to the
    // scheduler as the painter ends. The thread's client is pointed at a
    // scheduler that is none while it ends, so that the job goes nowhere
    // (Qt removes its spooled file), and then back at the usual one.
    void abortJob(const std::shared_ptr<PrinterJob> &job) override
    {
        bool ended = false;
        ask(ended, std::function([job] {
                cupsSetServer("/nonexistent/vellumo-aborted-job.sock");
                job->painter.end();
                cupsSetServer(nullptr);
                return true;
            }));
    }

private:
    // The question's answer, which becomes the kept one; the kept one when
    // the printing system does not answer.
    template <typename Answer> Answer ask(Answer &kept, std::function<Answer()> question)
    {
        std::optional<Answer> answer = askPrintingSystem(std::move(question));
        answered_ = answer.has_value();
        if (answer)
            kept = std::move(*answer);
        return kept;
    }
    // The same for a question that finds the scheduler gone (nothing): no
    // answer either.
    template <typename Answer>
    Answer askUnlessGone(Answer &kept, std::function<std::optional<Answer>()> question)
    {
        std::optional<Answer> none;
        const std::optional<Answer> answer = ask(none, std::move(question));
        answered_ = answered_ && answer.has_value();
        if (answer)
            kept = *answer;
        return kept;
    }

    bool answered_ = true;
    QString defaultPrinter_;
    QList<PrinterDescription> printers_;
    QHash<QString, QList<PaperEntry>> papers_;
    QHash<QString, int16_t> defaultPapers_;
    QHash<std::pair<QString, int16_t>, std::optional<PaperMetrics>> metrics_;
};

// The system knows nothing yet whenever it is installed anew, as in a
// program just started.
QtPrinterSystem &qtSystem()
{
    static std::unique_ptr<QtPrinterSystem> system;
    static int installedAs = -1;
    if (!system || installedAs != services::printerSystem.serial()) {
        system = std::make_unique<QtPrinterSystem>();
        installedAs = services::printerSystem.serial();
    }
    return *system;
}

} // namespace

bool PrinterJob::offers(const QPageSize &paper) const
{
    for (const QPageSize &offered : papers)
        if (offered.isEquivalentTo(paper))
            return true;
    if (!leastOwnSize.isValid() || !greatestOwnSize.isValid())
        return false;
    const QSizeF size = paper.size(QPageSize::Point);
    const QSizeF least = leastOwnSize.size(QPageSize::Point);
    const QSizeF greatest = greatestOwnSize.size(QPageSize::Point);
    return size.width() >= least.width() && size.height() >= least.height()
           && size.width() <= greatest.width() && size.height() <= greatest.height();
}

QString pausedQueueNotice(const QString &deviceName)
{
    return QStringLiteral("The printer \"%1\" is paused: the job waits in its queue until the printer is "
                          "resumed.")
        .arg(deviceName);
}

PrinterSystem &printerSystem()
{
    PrinterSystem *installed = services::printerSystem.current();
    return installed ? *installed : qtSystem();
}

} // namespace vlm
