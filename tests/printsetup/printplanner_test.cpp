/*
 * Checks the print planner, which splits a print job into pages of cards. Each test builds a
 * PrintJobInput, constructs a PrintPlanner from it and compares totalPages, page, printableCells,
 * startingRecord and copyNumber against an expected table or count. The helpers merged and plain
 * build the two kinds of input. expectPages walks every page in order and checks each card's cell,
 * sequence and record against one PageRow. Further tests cover jobs with nothing to print, a sweep
 * over many job shapes that checks every card is planned exactly once, and counts that pass 32
 * bits.
 */
#include "printsetup/printplanner.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using vlm::PlannedPage;
using vlm::PrintJobInput;
using vlm::PrintPlanner;

namespace {

// Fills PrintJobInput in its aggregate order: cells, copies, start record, end record, print
// sequence and the merge flag, here set. A sequence of 1 gives an interleaved run and any other
// value a collated one.
PrintJobInput merged(int32_t cells, int32_t copies, int32_t start, int32_t end, int32_t sequence)
{
    return PrintJobInput{cells, copies, start, end, sequence, true};
}

// Range and sequence are zero and merge is off; the tests below show that a plain job ignores both
// range and sequence.
PrintJobInput plain(int32_t cells, int32_t copies)
{
    return PrintJobInput{cells, copies, 0, 0, 0, false};
}

// One page as the tables give it: the cards it holds, the record of its
// first card and the sequence number of its first card. Cards of a page sit
// in cells 0, 1, 2, ... and their numbers run on from the first; in an
// interleaved merge their records run on too, collated they share one.
struct PageRow {
    int64_t cards;
    int64_t firstRecord;
    int64_t firstSequence;
    // Index of the job the page belongs to. Collated and plain runs have only job 0; in an
    // interleaved run each pass over the range is its own job.
    int64_t job;
    // True only on the last page of its job.
    bool endsJob;
};

// Builds one planner and checks the page count first, because the per-page checks index rows by
// page. Plain jobs expect a record of -1, both from startingRecord and on every card.
void expectPages(const PrintJobInput &input, const std::vector<PageRow> &rows)
{
    const PrintPlanner planner(input);
    ASSERT_EQ(planner.totalPages(), int64_t(rows.size()));
    // Only merge with sequence 1 interleaves, so only then do the records on a page step by one
    // from card to card.
    const bool interleaved = input.merge && input.printSequence == 1;
    for (size_t p = 0; p < rows.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p);
        const PageRow &row = rows[p];
        const PlannedPage page = planner.page(int64_t(p));
        EXPECT_EQ(page.page, int64_t(p));
        EXPECT_EQ(page.job, row.job);
        EXPECT_EQ(page.endsJob, row.endsJob);
        // On a last, partly filled page, printableCells must match the card count and not the
        // sheet's cell count.
        EXPECT_EQ(planner.printableCells(int64_t(p)), row.cards);
        EXPECT_EQ(planner.startingRecord(int64_t(p)), input.merge ? row.firstRecord : -1);
        ASSERT_EQ(page.cards.size(), row.cards);
        for (int c = 0; c < page.cards.size(); ++c) {
            const vlm::PlannedCard &card = page.cards[c];
            EXPECT_EQ(card.cell, c);
            EXPECT_EQ(card.sequence, row.firstSequence + c);
            // copyNumber(page, cell) has to agree with the card's own sequence, so both ways of
            // asking give one number.
            EXPECT_EQ(card.sequence, planner.copyNumber(int64_t(p), c));
            // For example, the interleaved row {3, 4, 11, 1, true} expects cells 0, 1 and 2 to
            // hold records 4, 5 and 6 with sequences 11, 12 and 13.
            EXPECT_EQ(card.record, input.merge ? row.firstRecord + (interleaved ? c : 0) : -1);
        }
    }
    // Asking for the page just past the last one yields no cards.
    EXPECT_TRUE(planner.page(int64_t(rows.size())).cards.isEmpty());
}

} // namespace

TEST(PrintPlanner, CollatedRecordsFillPagesOfTheirOwn)
{
    // 25 copies on 10-cell sheets: three pages a record, the third with 5.
    expectPages(merged(10, 25, 0, 1, 0), {
                                             {10, 0, 0, 0, false},
                                             {10, 0, 10, 0, false},
                                             {5, 0, 20, 0, false},
                                             {10, 1, 25, 0, false},
                                             {10, 1, 35, 0, false},
                                             {5, 1, 45, 0, true},
                                         });
    // Numbering does not depend on where the range starts.
    expectPages(merged(10, 25, 2, 3, 0), {
                                             {10, 2, 0, 0, false},
                                             {10, 2, 10, 0, false},
                                             {5, 2, 20, 0, false},
                                             {10, 3, 25, 0, false},
                                             {10, 3, 35, 0, false},
                                             {5, 3, 45, 0, true},
                                         });
    // Two copies of each of three records on 4-cell sheets: a page a record.
    expectPages(merged(4, 2, 0, 2, 0), {
                                           {2, 0, 0, 0, false},
                                           {2, 1, 2, 0, false},
                                           {2, 2, 4, 0, true},
                                       });
    // A one-record range, 0 to 0, gives a single page of 2 cards that also ends the job.
    expectPages(merged(4, 2, 0, 0, 0), {{2, 0, 0, 0, true}});
    // Any sequence but 1 counts as collated.
    expectPages(merged(4, 2, 0, 2, 7), {
                                           {2, 0, 0, 0, false},
                                           {2, 1, 2, 0, false},
                                           {2, 2, 4, 0, true},
                                       });
}

// An interleaved run lays each record of the range once per pass, cells to a page, and each pass
// is a job. With 7 records on 4 cells a pass is pages of 4 (records 0 to 3) and 3 (records 4 to
// 6). The second pass starts at sequence 7 because numbers continue across passes.
TEST(PrintPlanner, InterleavedPassesAreJobsOfTheirOwn)
{
    // Seven records, two passes: each pass 4 + 3 cards, numbers run on.
    expectPages(merged(4, 2, 0, 6, 1), {
                                           {4, 0, 0, 0, false},
                                           {3, 4, 4, 0, true},
                                           {4, 0, 7, 1, false},
                                           {3, 4, 11, 1, true},
                                       });
    // Eight records fill their pages exactly.
    expectPages(merged(4, 2, 0, 7, 1), {
                                           {4, 0, 0, 0, false},
                                           {4, 4, 4, 0, true},
                                           {4, 0, 8, 1, false},
                                           {4, 4, 12, 1, true},
                                       });
    // Records 2 to 7: the second pass starts at number 6.
    expectPages(merged(4, 2, 2, 7, 1), {
                                           {4, 2, 0, 0, false},
                                           {2, 6, 4, 0, true},
                                           {4, 2, 6, 1, false},
                                           {2, 6, 10, 1, true},
                                       });
    // Five records once: the second page holds record 4 alone.
    expectPages(merged(4, 1, 0, 4, 1), {{4, 0, 0, 0, false}, {1, 4, 4, 0, true}});
}

// Copies are spread cells to a page. For example, 11 copies on 10 cells give a full page of 10 and
// a page holding copy 10 alone.
TEST(PrintPlanner, PlainJobsPutCellsCardsOnEveryPage)
{
    expectPages(plain(10, 10), {{10, -1, 0, 0, true}});
    expectPages(plain(10, 11), {{10, -1, 0, 0, false}, {1, -1, 10, 0, true}});
    expectPages(plain(10, 20), {{10, -1, 0, 0, false}, {10, -1, 10, 0, true}});
    expectPages(plain(10, 12), {{10, -1, 0, 0, false}, {2, -1, 10, 0, true}});

    // Neither the sequence nor the stored range changes a plain job: an
    // interleaved context of ten copies still prints one full sheet.
    PrintJobInput interleaved = plain(10, 10);
    // Sequence 1 and a reversed range are set on a plain input; the expected single full page
    // shows they are ignored.
    interleaved.printSequence = 1;
    interleaved.startRecord = 5;
    interleaved.endRecord = 2;
    expectPages(interleaved, {{10, -1, 0, 0, true}});
}

TEST(PrintPlanner, JobsWithoutRecordsCopiesOrCellsHaveNoPages)
{
    struct Case {
        const char *what;
        PrintJobInput input;
        int64_t pages;
    };
    // A zero or negative cell count reports -1 pages, while an empty or reversed range or no
    // copies reports 0. Every case has no jobs and answers -1 or empty from each per-page query.
    const Case cases[] = {
        {"empty range, collated", merged(4, 2, 0, -1, 0), 0},
        {"empty range, interleaved", merged(4, 2, 0, -1, 1), 0},
        {"reversed range, collated", merged(10, 25, 5, 2, 0), 0},
        {"reversed range, interleaved", merged(4, 2, 5, 2, 1), 0},
        {"widely reversed range", merged(4, 2, 2147483647, -2147483647 - 1, 1), 0},
        {"no copies, collated", merged(10, 0, 0, 3, 0), 0},
        {"no copies, interleaved", merged(4, 0, 0, 6, 1), 0},
        {"negative copies", merged(10, -20, 0, 3, 0), 0},
        {"no copies, plain", plain(10, 0), 0},
        {"no cells", merged(0, 2, 0, 6, 1), -1},
        {"negative cells", plain(-4, 8), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PrintPlanner planner(c.input);
        EXPECT_EQ(planner.totalPages(), c.pages);
        EXPECT_EQ(planner.jobCount(), 0);
        EXPECT_EQ(planner.pagesPerJob(), 0);
        // There is no job 0, so its first page is -1.
        EXPECT_EQ(planner.firstPageOfJob(0), -1);
        // Pages -1, 0 and 1 cover before, at and after the start, all of which must be empty here.
        for (int64_t page : {int64_t(-1), int64_t(0), int64_t(1)}) {
            EXPECT_EQ(planner.startingRecord(page), -1);
            EXPECT_EQ(planner.printableCells(page), -1);
            EXPECT_EQ(planner.copyNumber(page, 0), -1);
            EXPECT_TRUE(planner.page(page).cards.isEmpty());
            EXPECT_EQ(planner.page(page).page, -1);
        }
    }
}

TEST(PrintPlanner, EveryCardOfARunIsPlannedOnceInPrintingOrder)
{
    // Over many shapes of job: the pages, read job by job, number their
    // cards 0, 1, 2, ... without gaps, every record of the range gets the
    // copies asked for, and a pass of an interleaved run shows each record
    // of the range exactly once.
    for (int32_t cells : {1, 3, 4, 10})
        for (int32_t copies : {1, 2, 5, 11})
            for (auto [start, end] : {std::pair{0, 0}, {0, 6}, {2, 7}, {3, 14}})
                for (int32_t sequence : {0, 1})
                    for (bool merge : {true, false}) {
                        SCOPED_TRACE(testing::Message()
                                     << cells << " cells, " << copies << " copies, " << start << ".." << end
                                     << ", sequence " << sequence << (merge ? ", merge" : ", plain"));
                        const PrintPlanner planner({cells, copies, start, end, sequence, merge});
                        // A plain job counts as a single record, which is -1 on every card.
                        const int64_t records = merge ? end - start + 1 : 1;
                        // next is shared by all jobs, so card numbers must run on from pass to
                        // pass instead of restarting.
                        int64_t next = 0;
                        std::map<int64_t, int64_t> perRecord;
                        for (int64_t job = 0; job < planner.jobCount(); ++job) {
                            std::map<int64_t, int64_t> inJob;
                            const int64_t first = planner.firstPageOfJob(job);
                            for (int64_t p = first; p < first + planner.pagesPerJob(); ++p) {
                                const PlannedPage page = planner.page(p);
                                EXPECT_EQ(page.job, job);
                                // Only the last page of each job may be flagged as ending it.
                                EXPECT_EQ(page.endsJob, p == first + planner.pagesPerJob() - 1);
                                EXPECT_LE(page.cards.size(), cells);
                                // No planned page may be empty, even when copies or the range
                                // leave a short remainder.
                                EXPECT_FALSE(page.cards.isEmpty());
                                for (const vlm::PlannedCard &card : page.cards) {
                                    EXPECT_EQ(card.sequence, next++);
                                    ++perRecord[card.record];
                                    ++inJob[card.record];
                                }
                            }
                            // In an interleaved run, every pass must show every record of the
                            // range exactly once.
                            if (merge && sequence == 1) {
                                EXPECT_EQ(int64_t(inJob.size()), records);
                                for (auto [record, count] : inJob)
                                    EXPECT_EQ(count, 1) << "record " << record;
                            }
                        }
                        // Interleaving makes one job per copy; every other run is a single job.
                        EXPECT_EQ(planner.jobCount(), merge && sequence == 1 ? copies : 1);
                        // For example, 5 copies of records 2 to 7 make 6 × 5 = 30 cards, numbered
                        // 0 to 29.
                        EXPECT_EQ(next, records * copies);
                        EXPECT_EQ(int64_t(perRecord.size()), records);
                        for (auto [record, count] : perRecord) {
                            EXPECT_EQ(count, copies) << "record " << record;
                            if (merge)
                                EXPECT_TRUE(record >= start && record <= end) << record;
                            else
                                EXPECT_EQ(record, -1);
                        }
                    }
}

// One cell per page makes every card a page of its own: 32767 copies × 100000 records =
// 3,276,700,000 pages, above INT32_MAX (2,147,483,647).
TEST(PrintPlanner, CountsOfLargeJobsPassThirtyTwoBits)
{
    const int32_t copies = 32767;
    const int32_t lastRecord = 99999;
    for (int32_t sequence : {0, 1}) {
        SCOPED_TRACE(sequence);
        const PrintPlanner planner(merged(1, copies, 0, lastRecord, sequence));
        const int64_t cards = int64_t(copies) * (lastRecord + 1);
        // Guards that the case really exceeds 32 bits, so the test cannot pass through a narrower
        // count.
        ASSERT_GT(cards, int64_t(INT32_MAX));
        EXPECT_EQ(planner.totalPages(), cards);
        // In both orders the last card is record 99999: collated, it is that record's last copy;
        // interleaved, the last pass ends on the last record.
        const PlannedPage last = planner.page(cards - 1);
        ASSERT_EQ(last.cards.size(), 1);
        EXPECT_EQ(last.cards[0].sequence, cards - 1);
        EXPECT_EQ(last.cards[0].record, lastRecord);
        EXPECT_TRUE(last.endsJob);
    }
}
