#pragma once
// The paging of the records that the database manager shows: a number of
// items cut into pages of a number of items each. Pages count from 1; the
// current page is 0 when there is nothing to show.

#include <cstdint>

class clsPageNavigation {
public:
    // Each recomputes the total pages: (total items - 1) div items per page
    // + 1 with items on pages of at least one, else 0.
    void setItemsPerPage(int32_t itemsPerPage);
    void setTotalItems(int32_t totalItems);

    int32_t getItemsPerPage() const { return itemsPerPage_; }
    int32_t getTotalPages() const { return totalPages_; }
    int32_t getTotalItems() const { return totalItems_; }
    int32_t getCurrentPage() const { return currentPage_; }
    void setCurrentPage(int32_t currentPage) { currentPage_ = currentPage; }

    // One page back while above the first, one on while below the last.
    void previousPage();
    void nextPage();

    // The 0-based index of the page's first item, and of its last (never
    // past the last item).
    int32_t getStartItem(int32_t pageNumber) const;
    int32_t getEndItem(int32_t pageNumber) const;

private:
    void recomputePages();

    int32_t totalItems_ = 0;
    int32_t totalPages_ = 0;
    int32_t itemsPerPage_ = 0;
    int32_t currentPage_ = 0;
};
