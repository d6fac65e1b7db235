/*
 * Numeric rules for the print dialogs: products that saturate instead of wrapping, default
 * replicas from a print context, and the end record shown.
 */
#include "printsetup/modPrintSettings.h"

#include "printsetup/clsPrintContext.h"

#include <algorithm>
#include <limits>

namespace modPrintSettings {

int64_t copiesOfSheets(int64_t sheets, int64_t cellsPerSheet)
{
    int64_t copies = 0;
    if (!__builtin_mul_overflow(sheets, cellsPerSheet, &copies))
        return copies;
    // The saturated value takes the sign of the true product: equal signs give the greatest value,
    // unequal signs the least.
    return (sheets < 0) == (cellsPerSheet < 0) ? std::numeric_limits<int64_t>::max()
                                               : std::numeric_limits<int64_t>::min();
}

int64_t getDefaultReplicas(const clsPrintContext *printContext, int32_t rows, int32_t columns)
{
    if (!printContext)
        return -1;
    if (printContext->getReplicas() > 0)
        return printContext->getReplicas();
    if (!printContext->isCollated())
        return 1;
    // Widened before multiplying, so the product cannot overflow 32 bits.
    return int64_t(rows) * columns;
}

int32_t getShownEndRecord(const clsPrintContext &printContext)
{
    return std::max(printContext.getEndRecord(), 0);
}

} // namespace modPrintSettings
