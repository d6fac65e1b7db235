/*
 * Holds the installed catalogue pointer: null until it is set, and replaced without being deleted.
 */
#include "common/labelstockcatalogue.h"

namespace vlm {
namespace {
LabelStockCatalogue *installed = nullptr;
} // namespace

LabelStockCatalogue *labelStockCatalogue()
{
    return installed;
}

void setLabelStockCatalogue(LabelStockCatalogue *catalogue)
{
    installed = catalogue;
}

} // namespace vlm
