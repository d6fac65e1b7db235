/*
 * Keeps the page count in step with the item count and the page size. Both setters recompute the
 * total pages. The stepping methods move the current page only while it stays within 1 and that
 * total.
 */
#include "datamerge/clsPageNavigation.h"

#include <algorithm>

void clsPageNavigation::setItemsPerPage(int32_t itemsPerPage)
{
    itemsPerPage_ = itemsPerPage;
    recomputePages();
}

void clsPageNavigation::setTotalItems(int32_t totalItems)
{
    totalItems_ = totalItems;
    recomputePages();
}

void clsPageNavigation::recomputePages()
{
    // Ceiling division on integers: 25 items at 10 a page give (25 - 1) / 10 + 1 = 3, and 20 items
    // give 2.
    totalPages_ = itemsPerPage_ > 0 && totalItems_ > 0 ? (totalItems_ - 1) / itemsPerPage_ + 1 : 0;
}

void clsPageNavigation::previousPage()
{
    if (currentPage_ > 1)
        --currentPage_;
}

void clsPageNavigation::nextPage()
{
    if (currentPage_ < totalPages_)
        ++currentPage_;
}

int32_t clsPageNavigation::getStartItem(int32_t pageNumber) const
{
    return int32_t(std::clamp<int64_t>(int64_t(pageNumber - 1) * itemsPerPage_, INT32_MIN, INT32_MAX));
}

int32_t clsPageNavigation::getEndItem(int32_t pageNumber) const
{
    // Worked in 64 bits so the product cannot wrap before the cut to the last item: page 3 at 10 a
    // page with 25 items gives min(29, 24) = 24.
    const int64_t end = int64_t(pageNumber) * itemsPerPage_ - 1;
    return int32_t(std::min<int64_t>(end, int64_t(totalItems_) - 1));
}
