#pragma once
// The program's view of the printers: the default printer and the tracking
// of its changes, the papers it offers, the measurement of a paper with the
// printer's unprintable offsets, and the program-wide current printer (the
// one every print run draws on) with its paper, orientation and scale unit.
//
// Everything goes through the installed printer system (platform/printers.h);
// the state kept here starts afresh whenever another system is installed.
// The PDF file printer (platform/pdffileprinter.h) is always installed
// beside the system's printers, listed last, and is the default printer
// when the system has none: a document can always be printed into a file.
// Refusals of the printer are swallowed: a setter whose value the printer
// does not take leaves it as it was.
//
// The printing system may leave questions unanswered (platform/printers.h
// answers them with what it said last): a current printer chosen so is
// chosen again when it is next needed, and while the system has never told
// its default printer there is no default (not the PDF file printer, so that
// no job goes into a file because the system was slow to answer).

#include "platform/printers.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace modPrinterDriver {

// The only paper name when a printer lists no papers.
inline const QString DefaultPaperName = QStringLiteral("Default Page (8.5 * 11 In.)");

// Printout orientations and the scale units of the current printer.
constexpr int16_t Portrait = 1;
constexpr int16_t Landscape = 2;
constexpr int16_t ScaleTwips = 1;
constexpr int16_t ScalePixels = 3;
constexpr int16_t ScaleInches = 5;
constexpr int16_t ScaleMillimeters = 6;
constexpr int16_t ScaleCentimeters = 7;

// Re-reads the default printer's name, keeps it and returns it. The default
// printer is the one the printer setup chose (setDefaultPrinter) while it is
// installed, else the system's (the PDF file printer when it has none; ""
// while it has never answered).
QString getDefaultPrinterName();

// The printer setup's choice becomes the program's default printer: kept
// in the program's own settings (platform/usersettings.h), so that it lasts
// to the next start, with its file for the PDF file printer
// (platform/pdffileprinter.h). The system's default printer is left alone.
// The choice is no change that the tracking reports. False (and no change)
// for a printer that is not there.
bool setDefaultPrinter(const vlm::PrinterDescription &printer);

// The printer setup's choice that the default printer fell back from, as
// the printing system no longer lists it, once; "" when there is none to
// tell.
QString takeGonePrinter();

// Re-reads the default printer. When its name differs from the one kept,
// the printer of the new name becomes the current printer; the answer is
// true only when a name had been kept before, so the first call selects the
// default printer silently.
bool hasDefaultPrinterChanged();

// The default printer's papers as two lists, parallel by position: the
// numbers as decimal text and the names. Both are rebuilt together when no
// default printer name was kept, when the default printer has changed (also
// when another caller of hasDefaultPrinterChanged saw the change first) or
// on the first call; otherwise the kept lists come back. A printer without
// papers gives {"-10"} and {DefaultPaperName}.
QStringList getPaperSizeNumbers();
QStringList getPaperSizeNames();

// A paper measured on the current printer, in portrait and in inches. A
// known paper the printer refuses is measured at its own size without
// borders (lackedPaperNotice says so); a number that names no size
// describes the current printer's own paper. No printer, a current printer
// that is not ready, or any failure give the fallback record. The current
// printer is left as it was.
vlm::PaperMetrics getPaperMetrics(int16_t paperNumber);
// What the user is told of a known paper that the current printer lacks: the
// document is measured on it as it is and does not print there; "" when
// the printer has it (or there is no printer to ask).
QString lackedPaperNotice(int16_t paperNumber);
// 8.5 x 11 inches without offsets.
vlm::PaperMetrics getDefaultPaperMetrics();

// The current printer's paper (-10 without a printer), scale unit (1
// without) and orientation (1 without). The setters do nothing when the
// value already holds or the printer does not take it.
int16_t getPrinterPaperSize();
void setPrinterPaperSize(int16_t paperNumber);
int16_t getPrinterScaleMode();
void setPrinterScaleMode(int16_t scaleMode);
int16_t getPrinterOrientation();
void setPrinterOrientation(int16_t orientation);

// The current printer offers the paper: it measures it.
bool offersPaper(int16_t paperNumber);

// At least one printer is installed: the PDF file printer always is.
bool hasPrinters();
// The current printer measures its paper wider than 0.
bool isPrinterReady();

// The current printer: initially the default printer; nothing when there
// was none.
std::optional<vlm::PrinterDescription> getCurrentPrinter();
// The system's printers, then the PDF file printer (with the file the
// printer setup chose for it, if it did).
QList<vlm::PrinterDescription> getInstalledPrinters();
// The installed printer of that device name (or the PDF file printer the
// setup chose) becomes the current printer, with its own paper, portrait and
// twips; false (and no change) when none has the name.
bool selectPrinter(const QString &deviceName);

// The operating-system family for the document file header: "Win9X" when
// bit 0 of the platform identifier is set, "WinNT" for bit 1, else
// "UNKNOWN". There is no Windows platform here: the identifier is 0.
QString getOperatingSystemName();
int32_t getPlatformId();
bool isPlatform9x();
bool isPlatformNT();

} // namespace modPrinterDriver
