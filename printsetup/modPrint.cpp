/*
 * Shows the printer setup dialog on the current printer and applies what the user picks, and
 * places an envelope on the paper for each feed style. showPrinterSetup builds a request from the
 * current printer, or from the default printer's name when there is none. It shows the platform
 * dialog and passes a non-empty choice to choosePrinter. choosePrinter makes that printer the
 * default and then the current printer through modPrinterDriver. The two margin functions are
 * plain arithmetic on the EnvelopeFeed constants.
 */
#include "printsetup/modPrint.h"

#include "common/failures.h"
#include "common/modError.h"
#include "platform/pdffileprinter.h"
#include "platform/printersetup.h"
#include "printsetup/modPrinterDriver.h"

#include <QApplication>

namespace modPrint {

using namespace EnvelopeFeed;

namespace {

// The chosen printer becomes the default printer the program tracks and the
// current one, so that the print dialog shows it and the jobs go there.
void choosePrinter(const vlm::PrinterSetupChoice &choice)
{
    std::optional<vlm::PrinterDescription> chosen;
    // A PDF file printer is built from the file the dialog returned, so the loop never replaces
    // it; for any other name the first installed printer of that name is taken.
    if (vlm::isPdfFilePrinter(choice.deviceName))
        chosen = vlm::pdfFilePrinter(choice.outputFile);
    for (const vlm::PrinterDescription &installed : modPrinterDriver::getInstalledPrinters())
        if (!chosen && installed.deviceName == choice.deviceName)
            chosen = installed;
    // selectPrinter runs only when setDefaultPrinter accepted the printer, so a printer that is
    // not installed changes neither.
    if (chosen && modPrinterDriver::setDefaultPrinter(*chosen))
        modPrinterDriver::selectPrinter(chosen->deviceName);
}

} // namespace

void showPrinterSetup(int32_t orientation, int16_t paperNumber)
{
    // Only a printer dialog failure gets a message; any other failure ends quietly.
    const auto onFailure = [](const vlm::Error &error) {
        if (error.number() == vlm::ErrorNumber::PrinterDialogFailure)
            modError::showMessage(modError::ErrorKind, QStringLiteral("Printer error"));
    };
    vlm::handlingFailures(
        vlm::AnyFailure,
        [&] {
            const std::optional<vlm::PrinterDescription> printer = modPrinterDriver::getCurrentPrinter();
            vlm::PrinterSetupRequest request;
            request.deviceName = printer ? printer->deviceName : modPrinterDriver::getDefaultPrinterName();
            request.paperNumber = paperNumber;
            // Any orientation other than Landscape is sent as Portrait; 0 and 3 both give 1.
            request.orientation =
                int16_t(orientation == modPrinterDriver::Landscape ? modPrinterDriver::Landscape
                                                                   : modPrinterDriver::Portrait);
            if (printer && vlm::isPdfFilePrinter(printer->deviceName))
                request.outputFile = printer->port;
            const std::optional<vlm::PrinterSetupChoice> choice =
                vlm::printerSetupDialog().showPrinterSetup(QApplication::activeWindow(), request);
            // A cancelled dialog gives no choice, and an empty device name is ignored too.
            if (choice && !choice->deviceName.isEmpty())
                choosePrinter(*choice);
        },
        onFailure);
}

double getEnvelopeLeftMargin(int32_t feedStyle, double envelopeWidth, double paperWidth)
{
    switch (feedStyle) {
    case PortraitCenterFaceUp:
    // Paper 8.5 wide and an envelope 4.125 wide give (8.5 - 4.125) / 2 = 2.1875.
    case PortraitCenterFaceDown: return (paperWidth - envelopeWidth) / 2;
    case PortraitRightFaceUp:
    case PortraitLeftFaceDown: return paperWidth - envelopeWidth;
    default: return 0;
    }
}

double getEnvelopeTopMargin(int32_t feedStyle, double envelopeHeight, double paperHeight)
{
    switch (feedStyle) {
    case LandscapeLeftFaceUp:
    case LandscapeRightFaceDown: return paperHeight - envelopeHeight;
    case LandscapeCenterFaceUp:
    case LandscapeCenterFaceDown: return (paperHeight - envelopeHeight) / 2;
    default: return 0;
    }
}

} // namespace modPrint
