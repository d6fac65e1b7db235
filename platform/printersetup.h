#pragma once
// The printer setup dialog as a service (services::printerSetup): Qt's page
// setup dialog, titled "Vellumo page setup", on the named printer, unless a
// test installed a scripted one.

#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace vlm {

struct PrinterSetupRequest {
    QString deviceName;      // the printer set up
    int16_t paperNumber = 0; // its paper now
    int16_t orientation = 0; // 1 portrait, 2 landscape preset; 0 as the printer has it
};

struct PrinterSetupChoice {
    int16_t paperNumber = 0;
    int16_t orientation = 1;

    bool operator==(const PrinterSetupChoice &) const = default;
};

class PrinterSetupDialog {
public:
    virtual ~PrinterSetupDialog() = default;
    // The paper and orientation chosen; nothing when the user cancels.
    // Throws vlm::Error 32757 when the printer cannot be set up.
    virtual std::optional<PrinterSetupChoice> showPrinterSetup(QWidget *owner,
                                                               const PrinterSetupRequest &request) = 0;
};

// The installed service; Qt's page setup dialog unless another is installed.
PrinterSetupDialog &printerSetupDialog();

} // namespace vlm
