#include "printsetup/modPrintSettings.h"

#include "printsetup/clsPrintContext.h"

#include <algorithm>

namespace modPrintSettings {

int64_t getDefaultReplicas(const clsPrintContext *printContext, int32_t rows, int32_t columns)
{
    if (!printContext)
        return -1;
    if (printContext->getReplicas() > 0)
        return printContext->getReplicas();
    if (!printContext->isCollated())
        return 1;
    return int64_t(rows) * columns;
}

int32_t getShownEndRecord(const clsPrintContext &printContext)
{
    return std::max(printContext.getEndRecord(), 0);
}

} // namespace modPrintSettings
