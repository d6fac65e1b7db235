// The print dialog's run: the copies, the printer it prints on with the
// document's paper and orientation, the kind of run from the objects and
// the data source's query, the jobs and pages on the printer, and every
// exit leaving no job open.

#include "printing/printrun.h"

#include "common/modError.h"
#include "common/modPictureBox.h"
#include "datamerge/clsDatabase.h"
#include "platform/picturebudget.h"
#include "printsetup/clsPrintContext.h"
#include "tests/printing/cardfixture.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"

#include <atomic>
#include <vector>

using namespace cardtest;
using vlm::PrintRunResult;
using vlm::RecordedPicture;
using vlm::RecordingSurface;

namespace {

// A printer that records what it is given.
class RecordingOutput final : public vlm::PrintOutput {
public:
    // The test picks the pass mode at construction. The surface is a recording printer set up from
    // the document's page settings, so pages are recorded at the size the run lays them out for.
    RecordingOutput(const clsPageSettings &pageSettings, vlm::PassJobs passJobs)
        : surface(RecordingSurface::printerOf(pageSettings))
        , passJobs_(passJobs)
    {
    }
    // Each open adds the asked-for device name to printers and hands back the same surface. Tests
    // read printers to see which printer the run chose and how often it opened one; pages and jobs
    // from every open pile up on one surface.
    vlm::PrintSurface *open(const vlm::PrinterDescription &printer, const clsPageSettings &) override
    {
        printers.append(printer.deviceName);
        return &surface;
    }
    // With OneEach the passes of a run end as separate jobs; with AllInOne they share one job, as
    // PassesGoInOneJobWhereTheOutputAsksIt checks.
    vlm::PassJobs passJobs() const override { return passJobs_; }

    RecordingSurface surface;
    // Device names in the order open was called; empty when the run never reached a printer.
    QStringList printers;

private:
    vlm::PassJobs passJobs_;
};

class PrintRun : public CardTest {
protected:
    // A data source over that many people, attached to the document.
    void attachPeople(int count)
    {
        // The table made by people(count) is closed and the fixture's database handle released
        // before a new source opens people.db and is given to the document. ASSERT_TRUE here
        // returns from this helper only, not from the test.
        people(count)->close();
        database.reset();
        auto source = std::make_shared<clsDatabase>();
        ASSERT_TRUE(source->associateDatabase(folder.filePath("people.db")));
        document.setDatabaseSettings(source);
    }
    // The sequence numbers of the cards of each page.
    static QList<QList<int64_t>> sequencesOf(const RecordingSurface &printer)
    {
        // For each page begun, every placed card's CopyNumberSlot colour is compared with
        // numberColor(n) for n from 0 to 199. A card is listed once for each n whose colour
        // matches, and a card matching none is left out, so numbers above 199 are never seen.
        QList<QList<int64_t>> pages;
        for (int64_t p = 0; p < printer.pagesBegun(); ++p) {
            QList<int64_t> cards;
            for (const RecordedPicture &placed : printer.picturesOnPage(p))
                for (int64_t n = 0; n < 200; ++n)
                    if (colorIn(placed.picture, CopyNumberSlot) == numberColor(n))
                        cards.append(n);
            pages.append(cards);
        }
        return pages;
    }
    // The messages the scripted message handler recorded, in the order shown.
    const std::vector<vlm::MessageRequest> &shown() const { return vlm::test::messages().shown(); }

    // A program folder that lasts as long as the fixture.
    vlm::test::TempProgramFolder program;
};

struct RunCase {
    const char *name;
    // With 0 no data source is attached and setRun gets 0 records.
    int records; // in the data source; 0 for none
    bool merge;  // a merge field on the card
    // A PrintSequence value for merged runs; 0 in the plain numbered cases.
    int32_t sequence;
    // The first and last record of the run.
    int32_t start, end;
    // The sheet's layout, passed to makeDocument as rows then columns.
    int32_t rows, columns;
    // May be fractional; the run's replica count is expected to be its lround.
    double copies;
    // The jobs the surface should have ended with PassJobs::OneEach.
    int64_t jobs;
    QList<QList<int64_t>> pages; // the sequence numbers on each page
};

TEST_F(PrintRun, PrintsTheJobsAndPagesOfEachKindOfRun)
{
    // Example: "interleaved" prints records 2 to 7 twice on a 2 x 2 sheet, giving twelve numbered
    // cards over four pages in two jobs. "twenty" asks for 19.6 copies, which rounds to 20: two
    // full pages of ten and no empty third page.
    const RunCase cases[] = {
        {"merged and collated", 3, true, PrintSequence::Collated, 0, 2, 2, 2, 2, 1, {{0, 1}, {2, 3}, {4, 5}}},
        {"one record", 3, true, PrintSequence::Collated, 0, 0, 2, 2, 2, 1, {{0, 1}}},
        {"interleaved",
         8,
         true,
         PrintSequence::Interleaved,
         2,
         7,
         2,
         2,
         2,
         2,
         {{0, 1, 2, 3}, {4, 5}, {6, 7, 8, 9}, {10, 11}}},
        {"ten numbered on a 2 x 5 sheet", 0, false, 0, 0, 0, 5, 2, 10, 1, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"eleven", 0, false, 0, 0, 0, 5, 2, 11, 1, {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10}}},
        {"twenty, never an empty third page",
         0,
         false,
         0,
         0,
         0,
         5,
         2,
         19.6,
         1,
         {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}}},
    };
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Resets the document so one case's objects and data source do not carry into the next.
        document.initializeObject();
        QList<clsCollObj::Object> objects{box(CopyNumberSlot)};
        if (c.merge)
            objects.append(box(FieldSlot, [](CardBox &b) { b.linked = true; }));
        makeDocument(c.rows, c.columns, objects);
        if (c.records > 0)
            attachPeople(c.records);
        // Sets the run's range, record count and sequence; the record count is passed even when it
        // is 0.
        setRun(7, c.start, c.end, c.records, c.sequence);

        // A fresh output each case, so printers, jobs and pages are counted per case.
        RecordingOutput output(document.getPageSettings(), vlm::PassJobs::OneEach);
        EXPECT_EQ(vlm::printDocument(document, c.copies, QStringLiteral("Edge"), output),
                  PrintRunResult::Printed);
        EXPECT_EQ(output.printers, QStringList{QStringLiteral("Edge")});
        EXPECT_EQ(output.surface.jobsEnded(), c.jobs);
        EXPECT_FALSE(output.surface.isJobOpen());
        EXPECT_EQ(sequencesOf(output.surface), c.pages);
        // The print context keeps the rounded copy count after the run.
        EXPECT_EQ(document.getPrintContext().getReplicas(), std::lround(c.copies));
        EXPECT_TRUE(shown().empty());
    }
}

TEST_F(PrintRun, APlainRunPastesTheDesignIntoAsManyCellsAsCopies)
{
    struct Case {
        double copies;
        QList<qsizetype> cards; // on each page
    };
    // Ten copies fill one 2 x 5 page, eleven spill one card onto a second page, and twenty fill
    // two pages exactly.
    const Case cases[] = {{10, {10}}, {11, {10, 1}}, {20, {10, 10}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.copies);
        document.initializeObject();
        makeDocument(5, 2, {box(PlainSlot)});
        RecordingOutput output(document.getPageSettings(), vlm::PassJobs::OneEach);
        EXPECT_EQ(vlm::printDocument(document, c.copies, QStringLiteral("Edge"), output),
                  PrintRunResult::Printed);
        EXPECT_EQ(output.surface.jobsEnded(), 1);
        QList<qsizetype> cards;
        for (int64_t p = 0; p < output.surface.pagesBegun(); ++p) {
            cards.append(output.surface.picturesOnPage(p).size());
            // Every card carries the design unchanged in PlainSlot.
            for (const RecordedPicture &placed : output.surface.picturesOnPage(p))
                EXPECT_EQ(colorIn(placed.picture, PlainSlot), DesignColor);
        }
        EXPECT_EQ(cards, c.cards);
    }
}

TEST_F(PrintRun, PassesGoInOneJobWhereTheOutputAsksIt)
{
    makeDocument(2, 2, {box(CopyNumberSlot), box(FieldSlot, [](CardBox &b) { b.linked = true; })});
    attachPeople(8);
    setRun(2, 2, 7, 8, PrintSequence::Interleaved);
    // Same interleaved run as above, but with AllInOne: one job ends, yet four pages are still
    // begun.
    RecordingOutput output(document.getPageSettings(), vlm::PassJobs::AllInOne);
    EXPECT_EQ(vlm::printDocument(document, 2, QStringLiteral("Edge"), output), PrintRunResult::Printed);
    EXPECT_EQ(output.surface.jobsEnded(), 1);
    EXPECT_EQ(output.surface.pagesBegun(), 4);
}

TEST_F(PrintRun, NoCopiesPrintNothing)
{
    makeDocument(1, 1, {box(PlainSlot)});
    // The expected result follows copies > 0, so 0.4 is expected to print while 0 and -3 are
    // refused.
    for (const double copies : {0.0, -3.0, 0.4}) {
        // Cleared each time, so shown() holds only this run's message.
        vlm::test::messages().clear();
        RecordingOutput output(document.getPageSettings(), vlm::PassJobs::OneEach);
        EXPECT_EQ(vlm::printDocument(document, copies, QStringLiteral("Edge"), output),
                  copies > 0 ? PrintRunResult::Printed : PrintRunResult::NoCopies);
        if (copies > 0)
            continue;
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, QStringLiteral("Number of copies must be greater than zero"));
        // A refused run opens no printer and begins no page.
        EXPECT_TRUE(output.printers.isEmpty());
        EXPECT_EQ(output.surface.pagesBegun(), 0);
    }
}

TEST_F(PrintRun, MergeObjectsOverAnEmptyQueryPrintAsTheyStandAfterTheBox)
{
    makeDocument(5, 2, {box(FieldSlot, [](CardBox &b) { b.linked = true; })});
    // The source has no records, so the linked field has no row to take.
    attachPeople(0);
    RecordingOutput output(document.getPageSettings(), vlm::PassJobs::OneEach);
    EXPECT_EQ(vlm::printDocument(document, 3, QStringLiteral("Edge"), output), PrintRunResult::Printed);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text,
              QStringLiteral("There are no records in the associated table. \r\n"
                             "Fields placed on the active document would be printed as ordinary "
                             "text."));
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Information);
    // All three copies land on the first page, each showing the field box as designed.
    const QList<RecordedPicture> placed = output.surface.picturesOnPage(0);
    ASSERT_EQ(placed.size(), 3);
    for (const RecordedPicture &card : placed)
        EXPECT_EQ(colorIn(card.picture, FieldSlot), DesignColor);
}

TEST_F(PrintRun, TheNamedPrinterPrintsTheRun)
{
    makeDocument(1, 1, {box(PlainSlot)});
    // The document asks for landscape while the current printer stays portrait.
    document.getPageSettings().setPrintOrientation(modPrinterDriver::Landscape);
    ASSERT_TRUE(modPrinterDriver::selectPrinter(QStringLiteral("Edge")));
    struct Case {
        const char *named;
        const char *printsOn;
    };
    // "Gone" names no printer, so the run is expected to fall back on the current printer, Edge.
    for (const Case c : {Case{"Office", "Office"}, Case{"Gone", "Edge"}}) {
        SCOPED_TRACE(c.named);
        // Edge is selected again at each pass, so both cases start from the same current printer.
        ASSERT_TRUE(modPrinterDriver::selectPrinter(QStringLiteral("Edge")));
        RecordingOutput output(document.getPageSettings(), vlm::PassJobs::OneEach);
        EXPECT_EQ(vlm::printDocument(document, 1, QString::fromLatin1(c.named), output),
                  PrintRunResult::Printed);
        EXPECT_EQ(output.printers, QStringList{QString::fromLatin1(c.printsOn)});
        // The job's printer alone takes the document's paper and orientation
        // (PrinterOutput); the current printer keeps its own.
        EXPECT_EQ(modPrinterDriver::getPrinterOrientation(), modPrinterDriver::Portrait);
    }
}

TEST_F(PrintRun, WithoutAFreeScratchPictureTheRunFailsAndLeavesNoJobOpen)
{
    // A plain run renders its card in a scratch picture of this thread's
    // pool (a numbered or merged run's cards are drawn on the card threads,
    // each with a pool of its own).
    makeDocument(1, 2, {box(PlainSlot)});
    // Scratch leases are taken until allocation returns an empty one. The vector keeps them all
    // held, so the pool stays exhausted for the rest of the test.
    std::vector<vlm::PictureBoxLease> taken;
    for (vlm::PictureBoxLease lease = modPictureBox::allocateScratchPictureBox(1, 1, vlm::White); lease;
         lease = modPictureBox::allocateScratchPictureBox(1, 1, vlm::White))
        taken.push_back(std::move(lease));
    vlm::test::messages().clear();
    RecordingOutput output(document.getPageSettings(), vlm::PassJobs::OneEach);
    // Four copies on a 1 x 2 sheet; the run fails before beginning any page and leaves no job
    // open.
    EXPECT_EQ(vlm::printDocument(document, 4, QStringLiteral("Edge"), output), PrintRunResult::Failed);
    EXPECT_FALSE(output.surface.isJobOpen());
    EXPECT_EQ(output.surface.pagesBegun(), 0);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].text.contains(QStringLiteral("unable to allocate")));
}

// A card that no thread has room for, even alone: drawn on four threads,
// again on two, again on one, then refused with the message of a picture
// that cannot be made. The run ends there, its job aborted, the cards
// before it on their page.
TEST_F(PrintRun, ACardThatOneThreadAloneHasNoRoomForIsRefusedAndTheRunEndsCleanly)
{
    // The copy sequence whose drawing always reports memory short.
    constexpr int32_t Refused = 5;
    // Atomic because onRender runs on the card threads.
    std::atomic<int> draws{0};
    // The hook counts each draw of card 5 and marks memory short each time, as a failed picture
    // would. Other sequences draw normally.
    makeDocument(1, 2, {box(CopyNumberSlot, [&](CardBox &b) {
                     b.onRender = std::make_shared<const std::function<void(int32_t)>>([&](int32_t sequence) {
                         if (sequence == Refused) {
                             ++draws;
                             vlm::noteMemoryShort(); // as a picture that could not be had
                         }
                     });
                 })});
    RecordingOutput output(document.getPageSettings(), vlm::PassJobs::OneEach);
    vlm::RunOptions options;
    // Twelve copies drawn on four card threads at first.
    options.copies = 12;
    options.cardThreads = 4;
    const vlm::PrinterRunResult run =
        vlm::printOnPrinter(document, {"Edge", "Edge to edge", "lp0"}, output, "printDocument", options);
    EXPECT_FALSE(run.printed);
    EXPECT_FALSE(run.stopped);
    // The card is tried on 4, then 2, then 1 thread, three draws in all, before being refused; the
    // result reports the single thread it ended on.
    EXPECT_EQ(draws.load(), 3); // on 4, 2 and 1 threads
    EXPECT_EQ(run.cardThreads, 1);
    EXPECT_FALSE(output.surface.isJobOpen());
    EXPECT_EQ(output.surface.jobsAborted(), 1);
    EXPECT_EQ(output.surface.jobsEnded(), 1); // the aborted one
    // On the 1 x 2 sheet, cards 0 to 4 are placed over three pages before card 5 is refused; the
    // aborted job also counts as ended.
    EXPECT_EQ(sequencesOf(output.surface), (QList<QList<int64_t>>{{0, 1}, {2, 3}, {4}}));
    ASSERT_EQ(shown().size(), 1u);
    // The message is the program's text for the NoResources error number.
    EXPECT_EQ(shown()[0].text, modError::errorText({}, vlm::ErrorNumber::NoResources, {}));
}

TEST_F(PrintRun, APrinterThatCannotPrintFailsTheRun)
{
    makeDocument(1, 1, {box(PlainSlot)});
    // The real printer output, whose scripted printers fail here; the run's one message is a
    // printer error.
    vlm::PrinterOutput output; // the scripted printers print nowhere until told
    EXPECT_EQ(vlm::printDocument(document, 1, QStringLiteral("Edge"), output), PrintRunResult::Failed);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].text.startsWith(QStringLiteral("Printer Error: 482")));
}

} // namespace
