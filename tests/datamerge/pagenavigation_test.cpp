// The paging arithmetic of the records grid.

#include "datamerge/clsPageNavigation.h"

#include <gtest/gtest.h>

TEST(PageNavigation, CutsItemsIntoPages)
{
    // Each row sets the total first, then the page size, and checks the last page. For 250 items
    // at 100 a page there are 3 pages, and page 3 runs from item 200 to 249 (zero-based, end
    // inclusive). With 0 items there are 0 pages, and page 0 gives start -100 and end -1. A page
    // size of 0 or below gives 0 pages.
    const struct {
        int32_t total, perPage, pages;
        int32_t lastStart, lastEnd; // of the last page
    } cases[] = {
        {250, 100, 3, 200, 249}, {200, 100, 2, 100, 199}, {1, 100, 1, 0, 0},    {7, 1, 7, 6, 6},
        {0, 100, 0, -100, -1},   {250, 0, 0, 0, 249},     {250, -5, 0, 0, 249},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " by " << c.perPage);
        clsPageNavigation paging;
        paging.setTotalItems(c.total);
        paging.setItemsPerPage(c.perPage);
        EXPECT_EQ(paging.getTotalPages(), c.pages);
        // Start and end are only checked for a positive page size, because no page exists
        // otherwise.
        if (c.perPage > 0) {
            EXPECT_EQ(paging.getStartItem(c.pages), c.lastStart);
            EXPECT_EQ(paging.getEndItem(c.pages), c.lastEnd);
        }
    }
    // Either order of setting gives the same pages.
    clsPageNavigation paging;
    // This sets the same values as the first row in the opposite order, so the page count cannot
    // depend on which setter runs last.
    paging.setItemsPerPage(100);
    paging.setTotalItems(250);
    EXPECT_EQ(paging.getTotalPages(), 3);
    EXPECT_EQ(paging.getStartItem(1), 0);
    EXPECT_EQ(paging.getEndItem(1), 99);
    // No items on a page: no page holds any.
    paging.setItemsPerPage(0);
    // An end below the start marks an empty range, and that is the form the grid gets when a page
    // holds nothing.
    EXPECT_LT(paging.getEndItem(1), paging.getStartItem(1));
}

TEST(PageNavigation, MovesWithinItsPages)
{
    clsPageNavigation paging;
    paging.setItemsPerPage(100);
    paging.setTotalItems(250);
    paging.setCurrentPage(1);
    // Going back from page 1 stays on page 1. Five steps forward from page 1 stop at the last
    // page, 3, and never go past it.
    paging.previousPage();
    EXPECT_EQ(paging.getCurrentPage(), 1);
    for (int i = 0; i < 5; ++i)
        paging.nextPage();
    EXPECT_EQ(paging.getCurrentPage(), 3);
    paging.previousPage();
    EXPECT_EQ(paging.getCurrentPage(), 2);
}
