#pragma once
// A document's print run into a PDF file, on the path that the print
// dialog's "Print to File (PDF)" takes: the one set-up of every run and the
// PDF file printer's output (printrun.h), the program's own PDF writer at
// the document's page settings (paper, printout orientation, the printer's
// unprintable borders as margins). For checks and benchmarks, and for the
// render tool's --print, so that they measure what users print; it leaves
// the program's current printer as it was.
//
// The quantity goes into the document's print context as the print-options
// dialog would put it: copies N prints N cards (N per record in a merge),
// sheets N prints N full sheets; neither keeps the context's own. A design
// with merge objects prints merged over its data source's current query
// when that query has records, and plain or numbered otherwise. Every job
// of the run (one a pass when interleaving a merge) goes into the one file.

#include "printing/printrun.h"

#include <QString>

#include <cstdint>
#include <optional>

class clsDocument;

namespace vlm {

struct PdfPrintOptions {
    std::optional<int32_t> copies;
    std::optional<int32_t> sheets;
    BarcodeReport report = BarcodeReport::TenOfAKind; // how many cards the run's report names
    int cardThreads = defaultCardThreads(); // the threads a merged or numbered run's cards are drawn on
    RunWatch watch = {};                    // asked before each page and card (RunOptions)
    bool unattended = false;                // no one answers the run's questions (RunOptions)
};

// printed: the file was written, with at least one page.
using PdfPrintResult = PrinterRunResult;

// Copies (volume option 3) or sheets (volume option 1, replicas sheets x
// cells) into the context; sheets win when both are given.
void applyPrintQuantity(clsPrintContext &printContext, const PdfPrintOptions &options);

// The title is the file's, as the print dialog gives the document's caption.
PdfPrintResult printDocumentToPdf(clsDocument &document, const QString &pdfPath,
                                  const PdfPrintOptions &options, const QString &title = {});

} // namespace vlm
