// The cells of a sheet that lie on its paper, and the pages of a planner
// that lists only those: its memory and work follow the cells on the paper,
// however many rows and columns the sheet has.

#include "printsetup/printplanner.h"
#include "printsetup/sheetcells.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

using vlm::CellSpan;
using vlm::PrintJobInput;
using vlm::PrintPlanner;
using vlm::SheetCells;

namespace {

struct SpanCase {
    const char *name;
    int32_t count;
    double origin, pitch, size, length;
    CellSpan span;
};

void PrintTo(const SpanCase &c, std::ostream *os)
{
    *os << c.name;
}

class CellsOnPaper : public testing::TestWithParam<SpanCase> {};

TEST_P(CellsOnPaper, AreTheCellsThatMeetThePaper)
{
    const SpanCase &c = GetParam();
    EXPECT_EQ(vlm::cellsOnPaper(c.count, c.origin, c.pitch, c.size, c.length), c.span);
}

constexpr double Infinite = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Spans, CellsOnPaper,
    testing::Values(
        // Four 2-inch cells at 0.5, 2.75, ... on 11 inches: all of them.
        SpanCase{"AllOnThePaper", 4, 0.5, 2.25, 2, 11, {0, 4}},
        // A cell that reaches past the edge still prints in part.
        SpanCase{"TheLastInPart", 5, 1, 2.25, 2, 11, {0, 5}},
        SpanCase{"TheRestBeyondTheEdge", 100, 0.5, 2.25, 2, 11, {0, 5}},
        SpanCase{"ACellEndingAtTheEdgeLiesOff", 3, -2, 2, 2, 11, {1, 2}},
        SpanCase{"ANegativeMarginLeavesTheFirstOff", 10, -4.5, 2, 2, 11, {2, 6}},
        SpanCase{"OneBeyondThePaper", 1, 11, 2, 2, 11, {0, 0}},
        SpanCase{"FarMargins", 999, 1e300, 2, 2, 11, {0, 0}},
        SpanCase{"CellsGoingBackFromAFarEdge", 10, 12, -2, 2, 11, {1, 6}},
        SpanCase{"StackedOnOnePlace", 7, 1, 0, 2, 11, {0, 7}},
        SpanCase{"NoMoreThanASheetHolds", 32767, 0, 0, 2, 11, {0, vlm::MostCellsAcross}},
        SpanCase{"NoCells", 0, 0, 2, 2, 11, {0, 0}}, SpanCase{"ANegativeCount", -5, 0, 2, 2, 11, {0, 0}},
        SpanCase{"NoSize", 5, 0, 2, 0, 11, {0, 0}}, SpanCase{"NoPaper", 5, 0, 2, 2, 0, {0, 0}},
        SpanCase{"AnInfiniteMargin", 5, -Infinite, 2, 2, 11, {0, 0}},
        SpanCase{"AGapThatIsNoNumber", 5, 0, NotANumber, 2, 11, {0, 0}},
        SpanCase{"AnInfiniteCell", 5, 0, 2, Infinite, 11, {0, 0}}),
    [](const testing::TestParamInfo<SpanCase> &info) { return std::string(info.param.name); });

// A sheet of the most rows and columns, 2 rows and 5 columns of them on the
// paper (rows 1 and 2, columns 3 to 7).
SheetCells tenOnThePaper()
{
    SheetCells cells;
    cells.columns = vlm::MostCellsAcross;
    cells.rows = {1, 2};
    cells.columnsOnPaper = {3, 5};
    return cells;
}

TEST(PlannerOnPaper, APageListsOnlyTheCardsOfTheCellsOnThePaperWithTheirOwnNumbers)
{
    constexpr int32_t Cells = vlm::MostCellsAcross * vlm::MostCellsAcross;
    const PrintJobInput job{Cells, Cells, 0, 0, 0, false};
    const PrintPlanner planner(job, tenOnThePaper());
    EXPECT_EQ(planner.totalPages(), 1);
    EXPECT_EQ(planner.printableCells(0), Cells);
    const vlm::PlannedPage page = planner.page(0);
    std::vector<int32_t> cells;
    for (const vlm::PlannedCard &card : page.cards) {
        cells.push_back(card.cell);
        EXPECT_EQ(card.sequence, card.cell); // as on the whole sheet
    }
    const int32_t c = vlm::MostCellsAcross;
    EXPECT_EQ(cells, (std::vector<int32_t>{c + 3, c + 4, c + 5, c + 6, c + 7, 2 * c + 3, 2 * c + 4, 2 * c + 5,
                                           2 * c + 6, 2 * c + 7}));
    EXPECT_LT(page.cards.capacity(), 100);

    // The same sheet without a block of cells on the paper: every card.
    EXPECT_EQ(PrintPlanner(job).page(0).cards.size(), Cells);
}

TEST(PlannerOnPaper, APageOfFewerCardsThanCellsEndsAtItsLastCard)
{
    // 999 + 6 copies: the last card of page 0 is cell 1004, in row 1.
    const PrintJobInput job{
        vlm::MostCellsAcross * vlm::MostCellsAcross, vlm::MostCellsAcross + 6, 0, 0, 0, false};
    std::vector<int32_t> cells;
    for (const vlm::PlannedCard &card : PrintPlanner(job, tenOnThePaper()).page(0).cards)
        cells.push_back(card.cell);
    EXPECT_EQ(cells, (std::vector<int32_t>{vlm::MostCellsAcross + 3, vlm::MostCellsAcross + 4,
                                           vlm::MostCellsAcross + 5}));
    // An interleaved merge of 1003 records: its cards carry their records.
    const PrintJobInput merge{vlm::MostCellsAcross * vlm::MostCellsAcross, 2, 0, 1002, 1, true};
    const vlm::PlannedPage second = PrintPlanner(merge, tenOnThePaper()).page(1); // the second pass
    ASSERT_EQ(second.cards.size(), 1u);
    EXPECT_EQ(second.cards[0].cell, vlm::MostCellsAcross + 3);
    EXPECT_EQ(second.cards[0].record, vlm::MostCellsAcross + 3);
    EXPECT_EQ(second.cards[0].sequence, 1003 + vlm::MostCellsAcross + 3);
}

// The sheet of the most cells, a page of every one of them as copies: a
// page's cards take the time of the ten on the paper.
TEST(PlannerOnPaper, APageOfAMillionCellsCostsWhatItsTenOnThePaperCost)
{
    constexpr int32_t Cells = vlm::MostCellsAcross * vlm::MostCellsAcross;
    const PrintPlanner planner(PrintJobInput{Cells, Cells, 0, 0, 0, false}, tenOnThePaper());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(planner.page(0).cards.size(), 10u);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.5);
}

} // namespace
