/*
 * Checks a print context that holds a record range with its total, replicas, sheets, a volume
 * option, cells on the page and a print sequence: its starting values, how some setters adjust
 * other fields, the pages and copy numbers of collated and interleaved runs, and the tagged block
 * it writes and reads back. The helpers build contexts by calling setters in a chosen order and
 * compare all eight fields in one go, so any field that drifts shows in the failure. The page
 * checks are also run against the planner built from the context's merge job, so both must agree
 * card for card.
 */
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrintSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// One snapshot of all eight getters; the defaulted equality and the stream operator below let a
// single EXPECT_EQ compare whole states and print both sides readably when they differ.
struct Fields {
    int32_t sequence, start, end, total, replicas, sheets, volume, cells;
    bool operator==(const Fields &) const = default;
};

Fields fieldsOf(const clsPrintContext &pc)
{
    return {pc.getPrintSequence(), pc.getStartRecord(), pc.getEndRecord(),    pc.getTotalRecords(),
            pc.getReplicas(),      pc.getSheets(),      pc.getVolumeOption(), pc.getTotalCellsOnThePage()};
}

std::ostream &operator<<(std::ostream &os, const Fields &f)
{
    return os << "{seq " << f.sequence << ", " << f.start << ".." << f.end << " of " << f.total
              << ", replicas " << f.replicas << ", sheets " << f.sheets << ", volume " << f.volume
              << ", cells " << f.cells << "}";
}

// A context with records start..end of total, without side effects of the
// setters getting in the way.
clsPrintContext contextOf(int32_t cells, int32_t replicas, int32_t start, int32_t end, int32_t total,
                          int32_t sequence)
{
    clsPrintContext pc;
    // The card volume comes first so that setting the cells does not recompute the replicas, as a
    // sheet volume would (see the volume test below).
    pc.setVolumeOption(VolumeOption::SpecifyCards);
    pc.setTotalCellsOnThePage(cells);
    // The total is set before the start and the end because a new total pulls the range inside it;
    // set later, it could move the range just chosen.
    pc.setTotalRecords(total);
    pc.setStartRecord(start);
    pc.setEndRecord(end);
    // Replicas come after the cells so that nothing set later can overwrite them.
    pc.setReplicas(replicas);
    pc.setPrintSequence(sequence);
    return pc;
}

QByteArray block(const char *body)
{
    // Wraps the fields in the opening and closing tags in the layout writeObject uses, with a CRLF
    // after the opening tag, so each case lists only its inner fields.
    return QByteArray("<PC>\r\n") + body + "</PC>";
}

} // namespace

TEST(PrintContext, StartsAsOneCopyOfOneRecordAndWritesItsBlock)
{
    clsPrintContext pc;
    // Fresh state: sequence 0, range 0..0 of 1, replicas 1, sheets 1, volume 0, cells 1.
    EXPECT_EQ(fieldsOf(pc), (Fields{0, 0, 0, 1, 1, 1, 0, 1}));

    // The document gives a new context the cells of its 2 x 5 sheet.
    pc.setTotalCellsOnThePage(10);
    // Volume 0 is a sheet volume, so the replicas follow the cells: 1 sheet x 10 cells = 10.
    EXPECT_EQ(fieldsOf(pc), (Fields{0, 0, 0, 1, 10, 1, 0, 10}));
    EXPECT_EQ(pc.getTotalPages(), 1);
    EXPECT_EQ(pc.getPrintableRecords(), 1);
    // The tags are written in a fixed order (sequence, start, end, total, replicas, sheets,
    // volume, cells), each on its own line ending in CRLF.
    EXPECT_EQ(pc.writeObject(),
              QByteArray("<PC>\r\n<PCPS>0</PCPS>\r\n<PCSR>0</PCSR>\r\n<PCER>0</PCER>\r\n<PCTR>1</PCTR>\r\n"
                         "<PCR>10</PCR>\r\n<PCS>1</PCS>\r\n<PCVO>0</PCVO>\r\n<PCTCP>10</PCTCP>\r\n</PC>"));
    EXPECT_EQ(clsPrintContext::getBeginSaveTag(), QByteArray("<PC>"));
    EXPECT_EQ(clsPrintContext::getEndSaveTag(), QByteArray("</PC>"));

    // initializeObject brings a used context back.
    pc.setTotalRecords(10);
    pc.setStartRecord(3);
    pc.setPrintSequence(1);
    pc.setVolumeOption(3);
    // Every field, the cells among them, returns to the fresh state.
    pc.initializeObject();
    EXPECT_EQ(fieldsOf(pc), (Fields{0, 0, 0, 1, 1, 1, 0, 1}));
}

TEST(PrintContext, CellsRecomputeReplicasOnlyForSheetVolumes)
{
    struct Case {
        int32_t volume, sheets, replicasBefore, cells, replicasAfter;
    };
    // SingleSheet gives 1 x 10 and SpecifySheets 3 x 10; both card volumes keep what was set. 2000
    // x 30 = 60000 is stored even though it is more than a job takes, while 1000000 x 10000 does
    // not fit in 32 bits and leaves the replicas at 7.
    const Case cases[] = {
        {VolumeOption::SingleSheet, 1, 7, 10, 10},
        {VolumeOption::SpecifySheets, 3, 7, 10, 30},
        {VolumeOption::SingleCard, 3, 1, 10, 1},
        {VolumeOption::SpecifyCards, 3, 25, 10, 25},
        {VolumeOption::SpecifySheets, 2000, 7, 30, 60000},   // more than a job takes, as a file stores it
        {VolumeOption::SpecifySheets, 1000000, 7, 10000, 7}, // the product does not fit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", sheets " << c.sheets);
        clsPrintContext pc;
        pc.setVolumeOption(c.volume);
        pc.setSheets(c.sheets);
        pc.setReplicas(c.replicasBefore);
        pc.setTotalCellsOnThePage(c.cells);
        EXPECT_EQ(pc.getTotalCellsOnThePage(), c.cells);
        EXPECT_EQ(pc.getReplicas(), c.replicasAfter);
    }
}

TEST(PrintContext, ANewTotalKeepsTheRangeInside)
{
    struct Case {
        int32_t start, end, total, newTotal, startAfter, endAfter;
    };
    // Traces: an end at the old last record (9 of 10) moves to the new last (19 of 20); an end
    // past a smaller total clamps to total - 1; a start past it drops to 0; a reversed range under
    // an unchanged total is left as it is.
    const Case cases[] = {
        {0, 0, 1, 0, 0, -1},                         // no records left
        {3, 9, 10, 20, 3, 19},                       // the last record stays the last
        {3, 19, 20, 5, 3, 4},  {2, 5, 10, 20, 2, 5}, // an end before the last stays
        {7, 8, 10, 5, 0, 4},                         // both beyond the new total
        {0, -3, 10, 4, 0, 3},                        // a negative end becomes the last
        {5, 2, 10, 10, 5, 2},                        // the same total changes nothing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.start << ".." << c.end << " of " << c.total << " to " << c.newTotal);
        clsPrintContext pc = contextOf(10, 1, 0, 0, c.total, 0);
        pc.setStartRecord(c.start);
        pc.setEndRecord(c.end);
        pc.setTotalRecords(c.newTotal);
        EXPECT_EQ(pc.getTotalRecords(), c.newTotal);
        EXPECT_EQ(pc.getStartRecord(), c.startAfter);
        EXPECT_EQ(pc.getEndRecord(), c.endAfter);
    }

    // With no records there are 0 printable records and 0 pages, not -1.
    clsPrintContext pc;
    pc.setTotalRecords(0);
    EXPECT_EQ(pc.getPrintableRecords(), 0);
    EXPECT_EQ(pc.getTotalPages(), 0);
}

TEST(PrintContext, PageArithmeticOfMergeRuns)
{
    struct Spot {
        int64_t page;
        int64_t cells;
        int64_t firstRecord;
        int64_t cell;
        int64_t copyNumber;
    };
    struct Case {
        const char *what;
        clsPrintContext pc;
        int64_t pages;
        std::vector<Spot> spots;
    };
    // Collated, each record fills ceil(25 / 10) = 3 pages (10, 10, 5 cells), so 2 records take 6
    // pages, and copy numbers run on across the records: page 4 is record 1's second page, so cell
    // 3 is 25 + 10 + 3 = 38. Interleaved, each pass prints every record once on ceil(7 / 4) = 2
    // pages; page 2 starts the second pass at record 0 with copy 7 + 0, and page 3's cell 2 is
    // copy 7 + 6 = 13.
    const Case cases[] = {
        {"collated 25 copies of records 0..1",
         contextOf(10, 25, 0, 1, 2, 0),
         6,
         {{0, 10, 0, 0, 0}, {2, 5, 0, 4, 24}, {4, 10, 1, 3, 38}, {5, 5, 1, 0, 45}}},
        {"collated 25 copies of records 2..3",
         contextOf(10, 25, 2, 3, 4, 0),
         6,
         {{0, 10, 2, 9, 9}, {3, 10, 3, 0, 25}, {3, 10, 3, 7, 32}}},
        {"interleaved 2 copies of records 0..6",
         contextOf(4, 2, 0, 6, 7, 1),
         4,
         {{1, 3, 4, 2, 6}, {2, 4, 0, 0, 7}, {3, 3, 4, 2, 13}}},
        {"interleaved 2 copies of records 0..7",
         contextOf(4, 2, 0, 7, 8, 1),
         4,
         {{1, 4, 4, 3, 7}, {2, 4, 0, 0, 8}, {3, 4, 4, 3, 15}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.pc.getTotalPages(), c.pages);
        for (const Spot &s : c.spots) {
            SCOPED_TRACE(testing::Message() << "page " << s.page);
            EXPECT_EQ(c.pc.getPrintableCellsOnThePage(s.page), s.cells);
            EXPECT_EQ(c.pc.getStartingRecordOnThePage(s.page), s.firstRecord);
            EXPECT_EQ(c.pc.getPrintCopyNumber(s.page, s.cell), s.copyNumber);
        }
        // The context answers what the planner of its merge job plans.
        const vlm::PrintPlanner planner(c.pc.getPrintJob(true));
        for (int64_t p = 0; p < c.pages; ++p) {
            const vlm::PlannedPage page = planner.page(p);
            ASSERT_EQ(page.cards.size(), c.pc.getPrintableCellsOnThePage(p));
            for (const vlm::PlannedCard &card : page.cards)
                EXPECT_EQ(card.sequence, c.pc.getPrintCopyNumber(p, card.cell));
        }
    }
}

TEST(PrintContext, EmptyAndReversedRangesHaveNoPages)
{
    struct Case {
        const char *what;
        int32_t start, end, replicas, sequence;
    };
    // An empty range 0..-1, a reversed range 5..2 and zero replicas each give no pages, and every
    // page asked about, even page 0, answers -1.
    const Case cases[] = {
        {"empty, collated", 0, -1, 2, 0},      {"empty, interleaved", 0, -1, 2, 1},
        {"reversed, collated", 5, 2, 25, 0},   {"reversed, interleaved", 5, 2, 2, 1},
        {"no replicas, collated", 0, 3, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsPrintContext pc = contextOf(4, c.replicas, c.start, c.end, 10, c.sequence);
        EXPECT_EQ(pc.getTotalPages(), 0);
        for (int64_t page : {0, 1, 2}) {
            EXPECT_EQ(pc.getStartingRecordOnThePage(page), -1);
            EXPECT_EQ(pc.getPrintableCellsOnThePage(page), -1);
            EXPECT_EQ(pc.getPrintCopyNumber(page, 0), -1);
        }
    }
    // Zero cells on the page make the page count -1, not 0, which sets it apart from an empty
    // range.
    clsPrintContext none = contextOf(0, 2, 0, 3, 10, 1);
    EXPECT_EQ(none.getTotalPages(), -1);
    EXPECT_EQ(none.getPrintableCellsOnThePage(0), -1);
}

TEST(PrintContext, BlockReadsBackAsWritten)
{
    // Each of these must survive a write and a read as it is, including the negative replicas, the
    // empty range over a total of 0 and sequence 7.
    const clsPrintContext contexts[] = {
        contextOf(10, 25, 3, 7, 12, 1), contextOf(10, 4, 0, 0, 10, 0), // one record of ten
        contextOf(4, 2, 0, 9, 10, 0),                                  // the whole range of ten
        contextOf(6, 1, 8, 2, 9, 1),                                   // reversed, as a file may carry it
        contextOf(1, -5, 0, -1, 0, 7), // nonsense survives unchanged (a first record below 0 reads as 0)
    };
    for (const clsPrintContext &source : contexts) {
        SCOPED_TRACE(testing::Message() << fieldsOf(source));
        clsPrintContext fresh;
        fresh.readObject(source.writeObject());
        EXPECT_EQ(fieldsOf(fresh), fieldsOf(source));
        EXPECT_EQ(fresh.writeObject(), source.writeObject());

        // Reading over a used context must replace every field, leaving nothing of the earlier
        // state behind.
        clsPrintContext used = contextOf(3, 9, 1, 19, 20, 1);
        used.readObject(source.writeObject());
        EXPECT_EQ(fieldsOf(used), fieldsOf(source));
    }
    // The sheet volumes come back with replicas recomputed from sheets x cells.
    clsPrintContext sheets;
    // 3 sheets x 10 cells = 30 replicas, which must be the same after reading back.
    sheets.setVolumeOption(VolumeOption::SpecifySheets);
    sheets.setSheets(3);
    sheets.setTotalCellsOnThePage(10);
    clsPrintContext back;
    back.readObject(sheets.writeObject());
    EXPECT_EQ(fieldsOf(back), fieldsOf(sheets));
}

TEST(PrintContext, BlockFieldsAreReadEachOnItsOwn)
{
    struct Case {
        const char *what;
        QByteArray text;
        Fields expected;
    };
    // A fresh context: {0, 0..0 of 1, replicas 1, sheets 1, volume 0, cells 1}.
    const Case cases[] = {
        {"halves round to even",
         block("<PCPS>1</PCPS>\r\n<PCTR>9.5</PCTR>\r\n<PCSR>2.5</PCSR>\r\n<PCER>6.5</PCER>\r\n"
               "<PCR>7.5</PCR>\r\n<PCVO>3</PCVO>\r\n"),
         {1, 2, 6, 10, 8, 1, 3, 1}},
        {"tags in any case",
         block("<pcvo>3</PCVO>\r\n<pcR>12</pcr>\r\n<PcTcP>4</pCtCp>\r\n"),
         {0, 0, 0, 1, 12, 1, 3, 4}},
        {"a value that is no number keeps the field",
         block(
             "<PCVO>3</PCVO>\r\n<PCR>x</PCR>\r\n<PCS></PCS>\r\n<PCTCP>4 cells</PCTCP>\r\n<PCPS>1</PCPS>\r\n"),
         {1, 0, 0, 1, 1, 1, 3, 1}},
        {"a value beyond 32 bits keeps the field",
         block("<PCVO>3</PCVO>\r\n<PCR>4294967296</PCR>\r\n"),
         {0, 0, 0, 1, 1, 1, 3, 1}},
        {"a closing tag before its opening keeps the field",
         block("</PCR>\r\n<PCR>5\r\n<PCVO>2</PCVO>\r\n"),
         {0, 0, 0, 1, 1, 1, 2, 1}},
        {"missing tags keep everything", block(""), {0, 0, 0, 1, 1, 1, 0, 1}},
        {"a sheet volume takes replicas from sheets x cells whatever is stored",
         block("<PCR>99</PCR>\r\n<PCS>3</PCS>\r\n<PCVO>0</PCVO>\r\n<PCTCP>10</PCTCP>\r\n"),
         {0, 0, 0, 1, 30, 3, 0, 10}},
        {"a card volume keeps the stored replicas",
         block("<PCR>99</PCR>\r\n<PCS>3</PCS>\r\n<PCVO>2</PCVO>\r\n<PCTCP>10</PCTCP>\r\n"),
         {0, 0, 0, 1, 99, 3, 2, 10}},
        {"a stored first record of ten stays the only one",
         block("<PCSR>0</PCSR>\r\n<PCER>0</PCER>\r\n<PCTR>10</PCTR>\r\n"),
         {0, 0, 0, 10, 1, 1, 0, 1}},
        {"a stored range past the stored total is held inside it",
         block("<PCSR>7</PCSR>\r\n<PCER>9</PCER>\r\n<PCTR>5</PCTR>\r\n"),
         {0, 0, 4, 5, 1, 1, 0, 1}},
        {"a stored first record below 0 reads as 0",
         block("<PCSR>-2147483648</PCSR>\r\n<PCER>9</PCER>\r\n<PCTR>10</PCTR>\r\n"),
         {0, 0, 9, 10, 1, 1, 0, 1}},
        {"a reversed range inside the total stays as stored",
         block("<PCSR>6</PCSR>\r\n<PCER>2</PCER>\r\n<PCTR>10</PCTR>\r\n"),
         {0, 6, 2, 10, 1, 1, 0, 1}},
    };
    // Each case starts from a fresh context, so any field its text does not set keeps its starting
    // value.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsPrintContext pc;
        pc.readObject(c.text);
        EXPECT_EQ(fieldsOf(pc), c.expected);
    }
}

TEST(PrintContext, AssignCopiesEveryFieldAndTheRangeAsItIs)
{
    const clsPrintContext sources[] = {
        contextOf(10, 4, 0, 0, 10, 0),
        contextOf(4, 2, 3, 7, 12, 1),
        contextOf(4, 2, 7, 3, 12, 1),
    };
    for (const clsPrintContext &source : sources) {
        SCOPED_TRACE(testing::Message() << fieldsOf(source));
        clsPrintContext fresh;
        fresh.assignObject(source);
        EXPECT_EQ(fieldsOf(fresh), fieldsOf(source));
        clsPrintContext used = contextOf(3, 9, 1, 19, 20, 1);
        used.assignObject(source);
        EXPECT_EQ(fieldsOf(used), fieldsOf(source));
    }

    // Under a sheet volume the cells recompute the replicas.
    clsPrintContext source = contextOf(10, 4, 0, 0, 1, 0);
    source.setVolumeOption(VolumeOption::SpecifySheets);
    source.setSheets(2);
    clsPrintContext copy;
    copy.assignObject(source);
    EXPECT_EQ(copy.getReplicas(), 20);
}

TEST(PrintContext, DefaultReplicasForThePrintDialog)
{
    struct Case {
        const char *what;
        int32_t replicas, sequence;
        int64_t expected;
    };
    // Stored positive replicas are returned as they are. With none, interleaved gives 1, while
    // collated gives the 2 x 5 = 10 cells of the sheet; a negative count is treated as none, and a
    // null context gives -1.
    const Case cases[] = {
        {"stored replicas", 25, 1, 25},
        {"no replicas, interleaved", 0, 1, 1},
        {"no replicas, collated", 0, 0, 10},
        {"negative replicas, collated", -3, 0, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsPrintContext pc = contextOf(10, c.replicas, 0, 0, 1, c.sequence);
        EXPECT_EQ(modPrintSettings::getDefaultReplicas(&pc, 2, 5), c.expected);
    }
    EXPECT_EQ(modPrintSettings::getDefaultReplicas(nullptr, 2, 5), -1);
}

TEST(PrintSettings, CopiesOfSheetsAndTooMany)
{
    constexpr int64_t Greatest = std::numeric_limits<int64_t>::max();
    constexpr int64_t Least = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t sheets, cells, copies;
        bool tooMany;
    };
    // The product is taken in 64 bits, so 10^10 comes out exact, and an overflow stops at the
    // greatest or least int64 instead of wrapping. Only counts above 32767 are too many: 3276 x 10
    // = 32760 passes and 3277 x 10 = 32770 does not; zero and negative results never count as too
    // many.
    const Case cases[] = {
        {0, 10, 0, false},
        {1, 10, 10, false},
        {3276, 10, 32760, false},
        {32767, 1, 32767, false}, // the most a job takes
        {3277, 10, 32770, true},
        {1000000, 10000, 10000000000, true}, // past 32 bits, still exact
        {Greatest / 10 + 1, 10, Greatest, true},
        {Greatest, Greatest, Greatest, true},
        {Least, 2, Least, false},
        {-3, 10, -30, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sheets << " sheets of " << c.cells);
        const int64_t copies = modPrintSettings::copiesOfSheets(c.sheets, c.cells);
        EXPECT_EQ(copies, c.copies);
        EXPECT_EQ(modPrintSettings::tooManyCopies(copies), c.tooMany);
    }
}
