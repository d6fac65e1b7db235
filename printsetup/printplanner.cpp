/*
 * Plans the pages, jobs and cards of a print run from the cells per sheet, the copies and the
 * merged record range. Collated runs print every copy of one record before moving to the next.
 * Interleaved runs, which are merges with printSequence 1, print one copy of every record per
 * pass, with one pass for each copy. Every page count derives from pagesPerRecord or pagesPerPass.
 * page() combines startingRecord, printableCells and copyNumber into one page's cards, limited to
 * the cells on the paper when a SheetCells is given.
 */
#include "printsetup/printplanner.h"

#include <algorithm>

namespace vlm {
namespace {

// ceil(a / b) for a >= 0 and b > 0.
int64_t ceilDiv(int64_t a, int64_t b)
{
    // For a = 7 and b = 3 this gives 9 / 3 = 3.
    return (a + b - 1) / b;
}

} // namespace

// Without a merge there is one record, 0, and the run counts as collated; records 5 to 9 give 5
// records.
PrintPlanner::PrintPlanner(const PrintJobInput &input, std::optional<SheetCells> onPaper)
    : cells_(input.cellsPerSheet)
    , copies_(input.copies)
    , start_(input.merge ? input.startRecord : 0)
    , records_(input.merge ? int64_t(input.endRecord) - input.startRecord + 1 : 1)
    , collated_(!input.merge || input.printSequence != 1)
    , merge_(input.merge)
    , onPaper_(onPaper)
{
}

int64_t PrintPlanner::pagesPerRecord() const
{
    return ceilDiv(copies_, cells_);
}

int64_t PrintPlanner::pagesPerPass() const
{
    return ceilDiv(records_, cells_);
}

int64_t PrintPlanner::totalPages() const
{
    // A cell count of 0 or less gives -1 before anything divides by it.
    if (cells_ <= 0)
        return -1;
    if (!valid())
        return 0;
    // With 7 copies on 3-cell sheets and 2 records collated, this gives ceil(7 / 3) x 2 = 6 pages.
    return collated_ ? pagesPerRecord() * records_ : pagesPerPass() * copies_;
}

int64_t PrintPlanner::startingRecord(int64_t page) const
{
    if (!merge_ || !inRun(page))
        return -1;
    if (collated_)
        return start_ + page / pagesPerRecord();
    // With 3 cells and 2 pages per pass, page 3 starts at start + 3 x (3 % 2) = start + 3.
    return start_ + cells_ * (page % pagesPerPass());
}

int64_t PrintPlanner::printableCells(int64_t page) const
{
    if (!inRun(page))
        return -1;
    // The last page of each record (collated) or of each pass (interleaved)
    // holds what is left over.
    const int64_t pages = collated_ ? pagesPerRecord() : pagesPerPass();
    const int64_t rest = (collated_ ? copies_ : records_) % cells_;
    // With 7 copies on 3 cells, collated pages 2 and 5 each hold 7 % 3 = 1 card.
    if ((page + 1) % pages == 0 && rest != 0)
        return rest;
    return cells_;
}

int64_t PrintPlanner::copyNumber(int64_t page, int64_t cell) const
{
    if (!inRun(page) || cell < 0 || cell >= cells_)
        return -1;
    if (collated_) {
        const int64_t perRecord = pagesPerRecord();
        // The sequence counts on across records: the copies of earlier records, then the cells of
        // earlier pages of this record.
        return (page / perRecord) * copies_ + (page % perRecord) * cells_ + cell;
    }
    const int64_t perPass = pagesPerPass();
    const int64_t pass = page / perPass;
    return pass * records_ + (page % perPass) * cells_ + cell;
}

int64_t PrintPlanner::jobCount() const
{
    if (totalPages() <= 0)
        return 0;
    // An interleaved merge sends each pass as its own job, so there is one job per copy; any other
    // run is a single job.
    return (merge_ && !collated_) ? copies_ : 1;
}

int64_t PrintPlanner::pagesPerJob() const
{
    if (jobCount() == 0)
        return 0;
    return (merge_ && !collated_) ? pagesPerPass() : totalPages();
}

int64_t PrintPlanner::firstPageOfJob(int64_t job) const
{
    if (job < 0 || job >= jobCount())
        return -1;
    return job * pagesPerJob();
}

PlannedPage PrintPlanner::page(int64_t page) const
{
    PlannedPage planned;
    if (!inRun(page))
        return planned;
    planned.page = page;
    planned.job = page / pagesPerJob();
    planned.endsJob = (page + 1) % pagesPerJob() == 0;
    const int64_t first = startingRecord(page);
    const int64_t count = printableCells(page);
    const auto add = [&](int64_t cell) {
        PlannedCard card;
        card.cell = static_cast<int32_t>(cell);
        card.sequence = copyNumber(page, cell);
        if (merge_)
            card.record = collated_ ? first : first + cell;
        planned.cards.append(card);
    };
    if (!onPaper_) {
        planned.cards.reserve(count);
        for (int64_t cell = 0; cell < count; ++cell)
            add(cell);
        return planned;
    }
    // Cells grow along a row and from row to row: the first one past the
    // page's cards ends the walk.
    const SheetCells &paper = *onPaper_;
    planned.cards.reserve(std::min(count, paper.count()));
    for (int64_t row = paper.rows.first; row < int64_t(paper.rows.first) + paper.rows.count; ++row)
        for (int64_t column = paper.columnsOnPaper.first;
             column < int64_t(paper.columnsOnPaper.first) + paper.columnsOnPaper.count; ++column) {
            // Cell indexes span the whole sheet, so a paper showing only some columns still
            // numbers its cards by their place on the sheet.
            const int64_t cell = row * paper.columns + column;
            if (cell >= count)
                return planned;
            add(cell);
        }
    return planned;
}

} // namespace vlm
