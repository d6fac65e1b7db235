#pragma once
// The number of copies that the print dialog offers, the ending record that
// both print dialogs show, the copies of a number of sheets and the most
// that a print job takes.

#include <cstdint>

class clsPrintContext;

namespace modPrintSettings {

// The print options admit 1 to MostCopies copies (per record in a merge).
constexpr int32_t MostCopies = 32767;

// The copies that that many sheets of that many cells each print: their
// product, held at the greatest (or least) 64-bit number past it, so that a
// number typed into a box or read from a file never wraps around.
int64_t copiesOfSheets(int64_t sheets, int64_t cellsPerSheet);

// The one rule for too many: more copies than a print job takes
// (MostCopies).
constexpr bool tooManyCopies(int64_t copies)
{
    return copies > MostCopies;
}

// The context's replicas when above 0; otherwise 1 for an interleaved
// context and rows x columns for a collated one. -1 without a context (no
// document window).
int64_t getDefaultReplicas(const clsPrintContext *printContext, int32_t rows, int32_t columns);

// The context's end record, 0 when it is below: a context without records
// (a design without a database) prints its one design, record 0, as the
// total records of 1 that the dialogs show say.
int32_t getShownEndRecord(const clsPrintContext &printContext);

} // namespace modPrintSettings
