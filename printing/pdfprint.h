#pragma once
// A document's print run, through the sheet composition engine, into a PDF
// file written by the program's own PDF writer (pdffilesurface.h) at the
// document's page settings (paper, printout orientation, the printer's
// unprintable borders as margins): for checks and benchmarks, and for the
// render tool's --print.
//
// The quantity goes into the document's print context as the print-options
// dialog would put it: copies N prints N cards (N per record in a merge),
// sheets N prints N full sheets; neither keeps the context's own. A design
// with merge objects prints merged over its data source's current query
// when that query has records, and plain or numbered otherwise. Every job
// of the run (one a pass when interleaving a merge) goes into the one file.

#include "printing/sheetcomposer.h"

#include <QString>

#include <cstdint>
#include <optional>

class clsDocument;

namespace vlm {

struct PdfPrintOptions {
    std::optional<int32_t> copies;
    std::optional<int32_t> sheets;
};

struct PdfPrintResult {
    bool printed = false;           // the file was written
    bool recordsUnreadable = false; // nothing printed: the merge's table could not be read (reported)
    CardKind kind = CardKind::Plain;
    int64_t pages = 0;
    int64_t cards = 0;
    int64_t cardsRedrawn = 0; // cards whose barcode draws another code than they hold (reported)
};

// Copies (volume option 3) or sheets (volume option 1, replicas sheets x
// cells) into the context; sheets win when both are given.
void applyPrintQuantity(clsPrintContext &printContext, const PdfPrintOptions &options);

PdfPrintResult printDocumentToPdf(clsDocument &document, const QString &pdfPath,
                                  const PdfPrintOptions &options);

} // namespace vlm
