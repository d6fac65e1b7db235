#pragma once
// The printer setup dialog as a service (services::printerSetup): the
// program's own window (platform/printersetupwindow.h), titled "Vellumo page
// setup", which chooses the printer (every installed printer, and printing
// into a PDF file) and shows the document's paper and orientation, which
// every run gives the printer, unless a test installed a scripted one.

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace vlm {

struct PrinterSetupRequest {
    QString deviceName;      // the printer set up
    int16_t paperNumber = 0; // the paper the document prints on
    int16_t orientation = 1; // the document's printout orientation: 1 portrait, 2 landscape
    QString outputFile;      // the PDF file printer's file, when that is the printer
};

struct PrinterSetupChoice {
    QString deviceName; // the printer chosen; "" for the printer set up
    QString outputFile; // the file of the PDF file printer

    bool operator==(const PrinterSetupChoice &) const = default;
};

class PrinterSetupDialog {
public:
    virtual ~PrinterSetupDialog() = default;
    // The printer chosen; nothing when the user cancels. Throws vlm::Error 32757 when the printer cannot be set up.
    virtual std::optional<PrinterSetupChoice> showPrinterSetup(QWidget *owner,
                                                               const PrinterSetupRequest &request) = 0;
};

// The installed service; the program's window unless another is installed.
PrinterSetupDialog &printerSetupDialog();

} // namespace vlm
