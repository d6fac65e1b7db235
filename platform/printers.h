#pragma once
// The printing system as a service: the default printer, the installed
// printers, the papers each one offers and the measurement of one paper with
// the printer's unprintable borders. The program asks Qt's printer
// information (CUPS); tests install a scripted system.
//
// Paper numbers are the Windows paper codes that documents store; see
// papernumbers.h for the numbers of papers that have no such code.

#include <QList>
#include <QString>

class QPrinter;

#include <cstdint>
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
    // Points the printer at the installed printer of that name, so that its
    // jobs go where that printer prints them; false for an unknown printer
    // or one that cannot print.
    virtual bool preparePrinter(QPrinter &printer, const QString &deviceName) = 0;
    // Why the printer cannot take a job now (it refuses jobs, or the printing
    // system does not answer); "" when it can.
    virtual QString whyNotAccepting(const QString &deviceName) = 0;
    // Why the printing system did not take the job that a printer prepared
    // by preparePrinter has just ended; "" when it took it.
    virtual QString jobRefusal() = 0;
    // Makes the printer the user's default printer, which lasts after the
    // program ends, as the system's own tools set it; false when it cannot.
    virtual bool makeDefaultPrinter(const QString &deviceName) = 0;
};

// The installed system (services::printerSystem); Qt's printer information
// unless another is installed.
PrinterSystem &printerSystem();

} // namespace vlm
