#pragma once
// The printing system as a service: the default printer, the installed
// printers, the papers each one offers and the measurement of one paper with
// the printer's unprintable borders, whether a queue takes jobs, and the
// jobs themselves. The program asks Qt's printer information and libcups,
// every question on the printing system's thread (printingsystemthread.h),
// so that a scheduler that does not answer leaves the window answering;
// tests install a scripted system.
//
// Paper numbers are the Windows paper codes that documents store; see
// papernumbers.h for the numbers of papers that have no such code.

#include <QList>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace vlm {

// One paper in inches, measured in portrait: its width and height, then the
// printer's left, right, top and bottom unprintable offsets. A default
// record is the fallback paper: 8.5 x 11 inches without offsets.
struct PaperMetrics {
    double paperWidth = 8.5;
    double paperHeight = 11.0;
    double leftOffset = 0;
    double rightOffset = 0;
    double topOffset = 0;
    double bottomOffset = 0;

    bool operator==(const PaperMetrics &) const = default;
};

// An installed printer as the program names it.
struct PrinterDescription {
    QString deviceName;
    QString driverName;
    QString port;

    bool operator==(const PrinterDescription &) const = default;
};

// One paper that a printer offers.
struct PaperEntry {
    int16_t number = 0;
    QString name;

    bool operator==(const PaperEntry &) const = default;
};

// The number that stands for no known paper.
constexpr int16_t NoPaperNumber = -10;

// A job on a printer of the system: the printer, pointed at an installed
// printer, and the painter that draws its pages (the printer's until the job
// ends). Shared, so that a job which the printing system is slow to take
// outlives a run that stopped waiting for it.
struct PrinterJob {
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    // The papers the printer offers, as the printing system listed them when
    // the job was prepared, and the least and greatest paper of a size of
    // its own that it takes (invalid when it takes none). A job on any other
    // paper would come out on one of these, not in place.
    QList<QPageSize> papers;
    QPageSize leastOwnSize;
    QPageSize greatestOwnSize;

    // The printer offers a paper of that size.
    bool offers(const QPageSize &paper) const;
};

// What a queue says now of a job.
struct QueueState {
    QString refusal; // why it cannot take one ("" when it can)
    QString notice;  // what the user should know of a job it takes ("" for nothing)

    bool operator==(const QueueState &) const = default;
};

class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;

    // The default printer's name; "" when there is no printer.
    virtual QString defaultPrinterName() = 0;
    // Every installed printer.
    virtual QList<PrinterDescription> printers() = 0;
    // The papers a printer offers, in its own order; empty for an unknown
    // printer.
    virtual QList<PaperEntry> papers(const QString &deviceName) = 0;
    // The paper a printer starts with; NoPaperNumber when it offers none.
    virtual int16_t defaultPaper(const QString &deviceName) = 0;
    // One paper of a printer measured in portrait; nothing when the printer
    // is unknown or refuses that paper.
    virtual std::optional<PaperMetrics> measurePaper(const QString &deviceName, int16_t paperNumber) = 0;
    // Whether the printing system answered the last question (a scheduler
    // that is gone answers neither the printers nor, once it named one, the
    // default printer). The answers to a question it did not answer are the
    // last it gave to that question (the empty ones before any).
    virtual bool answered() const = 0;
    // A printer at high resolution pointed at the installed printer of that
    // name, so that its jobs go where that printer prints them; nullptr for
    // an unknown printer or one that cannot print.
    virtual std::shared_ptr<PrinterJob> preparePrinter(const QString &deviceName) = 0;
    // Whether the queue takes a job now (it may refuse jobs, be paused, be
    // gone, or the printing system may not answer).
    virtual QueueState queueState(const QString &deviceName) = 0;
    // Ends the painter of a job on a printer that preparePrinter made, which
    // hands the job to the printing system; why the system did not take it,
    // "" when it took it.
    virtual QString endJob(const std::shared_ptr<PrinterJob> &job) = 0;
    // Ends the painter of such a job without handing anything of it to the
    // printing system.
    virtual void abortJob(const std::shared_ptr<PrinterJob> &job) = 0;
};

// What the user is told of a job that the paused queue of the printer holds.
QString pausedQueueNotice(const QString &deviceName);

// The installed system (services::printerSystem); Qt's printer information
// unless another is installed.
PrinterSystem &printerSystem();

} // namespace vlm
