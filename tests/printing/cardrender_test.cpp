// Cards rendered per cell: merged runs in both sequences, numbered and
// plain runs, failed objects drawn empty, the preview's quarter size, and a
// document that printing leaves as it was.

#include "printing/sheetcomposer.h"

#include "printsetup/clsPrintContext.h"
#include "tests/printing/cardfixture.h"
#include "tests/support/scriptedmessages.h"

#include <QMap>

using namespace cardtest;
using vlm::CardKind;
using vlm::RecordedPicture;
using vlm::RecordingSurface;
using vlm::SheetComposer;

namespace {

// The cell of a placement on the design's sheet (cards 1 x 0.5 inch from
// 0.5, 0.5 with gaps of 0.25), printed edge to edge.
int cellOf(const QRectF &area, int columns)
{
    // Cards are 1 inch wide with 0.25 gaps, so columns sit 1.25 apart and rows 0.75 apart, both
    // starting at 0.5; lround absorbs small floating error. For example, left 1.75 and top 1.25
    // give column 1 and row 1, which is cell 3 on a two-column sheet.
    const int column = int(std::lround((area.left() - 0.5) / 1.25));
    const int row = int(std::lround((area.top() - 0.5) / 0.75));
    return row * columns + column;
}

// One expected card: the cell it lands in, the record whose field colour it shows, and the
// sequence number that both the copy-number box and the serialized barcode must show.
struct Card {
    int cell;
    int record;
    int sequence;
};

// One merge run. The fields give the print order, the copy count, the start, end and total records
// passed to setRun, the sheet's rows and columns, and the number of jobs the printer should end.
// The last field lists each page's cards in the order they are placed.
struct MergeCase {
    const char *name;
    int32_t sequence;
    int32_t copies;
    int32_t start, end, total;
    int32_t rows, columns;
    int64_t jobs;
    QList<QList<Card>> pages;
};

// Lets gtest name a failing parameter by its case name rather than by a dump of its bytes.
void PrintTo(const MergeCase &c, std::ostream *os)
{
    *os << c.name;
}

class MergedRuns : public CardTest, public testing::WithParamInterface<MergeCase> {};

} // namespace

TEST_P(MergedRuns, EveryCardTakesItsRecordAndNumbers)
{
    const MergeCase &c = GetParam();
    // The design has five boxes: a linked field, a copy number, a record number counted once per
    // record rather than per copy, a serialized barcode and a plain box that must never change.
    makeDocument(c.rows, c.columns,
                 {box(FieldSlot, [](CardBox &b) { b.linked = true; }), box(CopyNumberSlot),
                  box(RecordNumberSlot, [](CardBox &b) { b.perCopy = false; }),
                  box(SerialSlot, [](CardBox &b) { b.serialized = true; }), box(PlainSlot)});
    setRun(c.copies, c.start, c.end, c.total, c.sequence);
    std::unique_ptr<vlm::Recordset> records = people(c.total);
    // A linked field with records present must make the run Merged, or the rest of the test would
    // exercise another path.
    ASSERT_EQ(vlm::cardKindOf(document.getDocumentLayers(), true), CardKind::Merged);

    RecordingSurface printer = RecordingSurface::printerOf(document.getPageSettings());
    SheetComposer composer(document, printer, CardKind::Merged, CardScale::Full, records.get());
    ASSERT_TRUE(composer.composeRun());

    EXPECT_EQ(printer.jobsEnded(), c.jobs);
    ASSERT_EQ(printer.pagesBegun(), c.pages.size());
    int64_t cards = 0;
    for (int p = 0; p < c.pages.size(); ++p) {
        const QList<RecordedPicture> placed = printer.picturesOnPage(p);
        ASSERT_EQ(placed.size(), c.pages[p].size()) << "page " << p;
        for (int i = 0; i < placed.size(); ++i) {
            const Card &expected = c.pages[p][i];
            const QImage &card = placed[i].picture;
            SCOPED_TRACE(testing::Message() << "page " << p << " card " << i);
            // With one job every card is in job 0. Otherwise the pages split evenly across the
            // jobs; in the Interleaved case four pages and two jobs put pages 0 and 1 in job 0 and
            // pages 2 and 3 in job 1.
            EXPECT_EQ(placed[i].job, c.jobs == 1 ? 0 : p / (c.pages.size() / c.jobs));
            EXPECT_EQ(cellOf(placed[i].area, c.columns), expected.cell);
            EXPECT_EQ(colorIn(card, FieldSlot), personColor(expected.record));
            EXPECT_EQ(colorIn(card, CopyNumberSlot), numberColor(expected.sequence));
            // The record number counts from the run's start record. In the Interleaved case,
            // record 5 with start 2 shows 3.
            EXPECT_EQ(colorIn(card, RecordNumberSlot), numberColor(expected.record - c.start));
            EXPECT_EQ(colorIn(card, SerialSlot), numberColor(expected.sequence));
            EXPECT_EQ(colorIn(card, PlainSlot), DesignColor);
            ++cards;
        }
    }
    // The composer's own count must match the cards checked across all pages, so a reversed or
    // empty range must report zero.
    EXPECT_EQ(composer.cardsPasted(), cards);
    // A clean merge must show no message at all.
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

// In Interleaved, six records fill pages of four and two cells, and the whole pass repeats for the
// second copy. The sequence keeps counting on, so the second pass starts at 6. The reversed ranges
// start after they end, which gives zero jobs, zero pages and zero cards pasted.
INSTANTIATE_TEST_SUITE_P(
    Cards, MergedRuns,
    testing::Values(
        // Collated, records 0 to 2, two copies, four cells: a page a record,
        // copy numbers running on.
        MergeCase{"Collated",
                  PrintSequence::Collated,
                  2,
                  0,
                  2,
                  3,
                  2,
                  2,
                  1,
                  {{{0, 0, 0}, {1, 0, 1}}, {{0, 1, 2}, {1, 1, 3}}, {{0, 2, 4}, {1, 2, 5}}}},
        // Collated with five copies on four cells: each record fills a page
        // and one card of the next.
        MergeCase{"CollatedOverflowingTheSheet",
                  PrintSequence::Collated,
                  5,
                  1,
                  2,
                  4,
                  2,
                  2,
                  1,
                  {{{0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3}},
                   {{0, 1, 4}},
                   {{0, 2, 5}, {1, 2, 6}, {2, 2, 7}, {3, 2, 8}},
                   {{0, 2, 9}}}},
        // Interleaved, records 2 to 7, two copies, four cells: two passes of
        // two pages, each its own job; the second pass numbers on from 6.
        MergeCase{"Interleaved",
                  PrintSequence::Interleaved,
                  2,
                  2,
                  7,
                  8,
                  2,
                  2,
                  2,
                  {{{0, 2, 0}, {1, 3, 1}, {2, 4, 2}, {3, 5, 3}},
                   {{0, 6, 4}, {1, 7, 5}},
                   {{0, 2, 6}, {1, 3, 7}, {2, 4, 8}, {3, 5, 9}},
                   {{0, 6, 10}, {1, 7, 11}}}},
        // A range a file can carry that holds no record: no job, no page,
        // collated or interleaved.
        MergeCase{"ReversedRangeCollated", PrintSequence::Collated, 2, 2, 0, 3, 2, 2, 0, {}},
        MergeCase{"ReversedRangeInterleaved", PrintSequence::Interleaved, 2, 2, 0, 3, 2, 2, 0, {}},
        MergeCase{"NoRecordsAtAll", PrintSequence::Collated, 2, 0, 0, 0, 2, 2, 0, {}}),
    [](const testing::TestParamInfo<MergeCase> &info) { return std::string(info.param.name); });

namespace {

// One failure scenario. It lists the records whose field value is null, the numbers at which the
// copy-number or serial box fails to render, and how many messages should be shown.
struct FailureCase {
    const char *name;
    QSet<int> nullRecords;
    QSet<int> copyNumberFailsAt;
    QSet<int> serialFailsAt;
    int messages;
    // Per card (records 0 to 2 on one page): the slots drawn empty.
    QList<QList<Slot>> empty;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class FailedObjectsOnACard : public CardTest, public testing::WithParamInterface<FailureCase> {};

// Slots are told apart here by their x coordinate alone; no other member is compared.
bool sameSlot(const Slot &a, const Slot &b)
{
    return a.x == b.x;
}

} // namespace

TEST_P(FailedObjectsOnACard, AreDrawnEmptyWhileTheOthersAreFilledIn)
{
    const FailureCase &c = GetParam();
    makeDocument(2, 2,
                 {box(FieldSlot, [](CardBox &b) { b.linked = true; }),
                  box(CopyNumberSlot, [&](CardBox &b) { b.failAt = c.copyNumberFailsAt; }),
                  box(SerialSlot,
                      [&](CardBox &b) {
                          b.serialized = true;
                          b.failAt = c.serialFailsAt;
                      }),
                  box(PlainSlot)});
    // One copy of records 0 to 2, interleaved, gives three cards on one 2 x 2 page, and card r
    // carries record r and number r. This is why the failAt sets and the empty lists can be
    // indexed by record.
    setRun(1, 0, 2, 3, PrintSequence::Interleaved);
    std::unique_ptr<vlm::Recordset> records = people(3, c.nullRecords);
    RecordingSurface printer = RecordingSurface::printerOf(document.getPageSettings());
    SheetComposer composer(document, printer, CardKind::Merged, CardScale::Full, records.get());
    ASSERT_TRUE(composer.composeRun());

    ASSERT_EQ(printer.pictures().size(), 3);
    for (int r = 0; r < 3; ++r) {
        const QImage &card = printer.pictures()[r].picture;
        // True when this record's card expects the slot to be drawn empty.
        const auto isEmpty = [&](const Slot &slot) {
            return std::any_of(c.empty[r].begin(), c.empty[r].end(),
                               [&](const Slot &s) { return sameSlot(s, slot); });
        };
        SCOPED_TRACE(testing::Message() << "record " << r);
        // An object drawn empty leaves white behind, not its design colour and not the previous
        // card's value.
        EXPECT_EQ(colorIn(card, FieldSlot), isEmpty(FieldSlot) ? vlm::White : personColor(r));
        EXPECT_EQ(colorIn(card, CopyNumberSlot), isEmpty(CopyNumberSlot) ? vlm::White : numberColor(r));
        EXPECT_EQ(colorIn(card, SerialSlot), isEmpty(SerialSlot) ? vlm::White : numberColor(r));
        EXPECT_EQ(colorIn(card, PlainSlot), DesignColor);
    }
    // Null values add no message. Other failures add one message per card however many objects
    // fail on it, so SeveralFailOnOneCard expects 1 and FailuresOnTwoCards expects 2.
    ASSERT_EQ(vlm::test::messages().shown().size(), size_t(c.messages));
    for (const vlm::MessageRequest &box : vlm::test::messages().shown())
        EXPECT_TRUE(box.text.contains("replaceAutogeneratedFieldsWithValues")) << box.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cards, FailedObjectsOnACard,
    testing::Values(
        // A null value leaves only its own object empty, quietly, and the
        // next record fills it again.
        FailureCase{"NullValue", {1}, {}, {}, 0, {{}, {FieldSlot}, {}}},
        FailureCase{"NullValuesInARow", {0, 1}, {}, {}, 0, {{FieldSlot}, {FieldSlot}, {}}},
        // Any other failure is reported, once for the card, and the walk
        // goes on with the objects after it.
        FailureCase{"NumberFails", {}, {1}, {}, 1, {{}, {CopyNumberSlot}, {}}},
        FailureCase{
            "SeveralFailOnOneCard", {1}, {1}, {1}, 1, {{}, {FieldSlot, CopyNumberSlot, SerialSlot}, {}}},
        FailureCase{"FailuresOnTwoCards", {}, {0}, {2}, 2, {{CopyNumberSlot}, {}, {SerialSlot}}}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

TEST_F(CardTest, NumberedCopiesAreFreshCopiesEachWithItsNumber)
{
    // Six copies on four cells: two pages, numbers 0 to 5; every auto-number
    // and barcode takes the copy number, the one counting records too.
    makeDocument(2, 2,
                 {box(CopyNumberSlot, [](CardBox &b) { b.failAt = {2}; }),
                  box(RecordNumberSlot, [](CardBox &b) { b.perCopy = false; }),
                  box(SerialSlot, [](CardBox &b) { b.serialized = true; }), box(PlainSlot)});
    // Six copies of a single record: numbering comes only from the copy count.
    setRun(6, 0, 0, 1, PrintSequence::Interleaved);
    // With no records the linked field is absent, and the copy-number box alone makes the design
    // Numbered.
    ASSERT_EQ(vlm::cardKindOf(document.getDocumentLayers(), false), CardKind::Numbered);
    RecordingSurface printer = RecordingSurface::printerOf(document.getPageSettings());
    SheetComposer composer(document, printer, CardKind::Numbered);
    ASSERT_TRUE(composer.composeRun());

    EXPECT_EQ(printer.jobsEnded(), 1);
    EXPECT_EQ(printer.pagesBegun(), 2);
    ASSERT_EQ(printer.pictures().size(), 6);
    for (int n = 0; n < 6; ++n) {
        const RecordedPicture &placed = printer.pictures()[n];
        SCOPED_TRACE(testing::Message() << "copy " << n);
        // Copies fill four cells a page in order, so copy 5 lands on page 1 in cell 1.
        EXPECT_EQ(placed.page, n / 4);
        EXPECT_EQ(cellOf(placed.area, 2), n % 4);
        // The copy that failed shows nothing there, not the copy before it.
        EXPECT_EQ(colorIn(placed.picture, CopyNumberSlot), n == 2 ? vlm::White : numberColor(n));
        // The box set to count per record still shows the copy number here, since there are no
        // records to count.
        EXPECT_EQ(colorIn(placed.picture, RecordNumberSlot), numberColor(n));
        EXPECT_EQ(colorIn(placed.picture, SerialSlot), numberColor(n));
    }
    // The single failure, at copy 2, is reported once and names the per-copy numbering step.
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.contains("generateAutoNumbersPerCopy"));
}

TEST_F(CardTest, PlainDesignsRenderOnceAndMergeObjectsPrintAsTheyStand)
{
    // A linked field without records does not make a Merged design, so the design stays Plain.
    makeDocument(2, 2, {box(FieldSlot, [](CardBox &b) { b.linked = true; }), box(PlainSlot)});
    setRun(6, 0, 0, 1, PrintSequence::Collated);
    ASSERT_EQ(vlm::cardKindOf(document.getDocumentLayers(), false), CardKind::Plain);
    RecordingSurface printer = RecordingSurface::printerOf(document.getPageSettings());
    SheetComposer composer(document, printer, CardKind::Plain);
    ASSERT_TRUE(composer.composeRun());

    EXPECT_EQ(printer.pagesBegun(), 2);
    ASSERT_EQ(printer.pictures().size(), 6);
    for (const RecordedPicture &placed : printer.pictures()) {
        // Every placement shares one image cache key, so the card was rendered once and pasted six
        // times.
        EXPECT_EQ(placed.picture.cacheKey(), printer.pictures()[0].picture.cacheKey());
        EXPECT_EQ(colorIn(placed.picture, FieldSlot), DesignColor);
        EXPECT_EQ(colorIn(placed.picture, PlainSlot), DesignColor);
    }
    // The serial slot has no box in this design, so it reads white.
    EXPECT_EQ(colorIn(printer.pictures()[0].picture, SerialSlot), vlm::White);
}

TEST_F(CardTest, PrintingLeavesTheDocumentAsItWas)
{
    // The boxes are kept so the document's own objects can be inspected after the run.
    auto field = box(FieldSlot, [](CardBox &b) { b.linked = true; });
    auto number = box(CopyNumberSlot);
    auto neither = box(SerialSlot); // a barcode neither linked nor serialized
    makeDocument(2, 2, {field, number, neither});
    setRun(2, 0, 1, 2, PrintSequence::Collated);
    std::unique_ptr<vlm::Recordset> records = people(2);
    RecordingSurface printer = RecordingSurface::printerOf(document.getPageSettings());
    {
        SheetComposer composer(document, printer, CardKind::Merged, CardScale::Full, records.get());
        ASSERT_TRUE(composer.composeRun());
    }
    ASSERT_EQ(printer.pictures().size(), 4);
    // The barcode that takes nothing keeps its own picture through the run.
    for (const RecordedPicture &placed : printer.pictures())
        EXPECT_EQ(colorIn(placed.picture, SerialSlot), DesignColor);
    // Each object keeps its design colour and a render count of zero, so no value was ever written
    // into the document's own objects.
    for (const auto &object : {field, number, neither}) {
        EXPECT_EQ(cardBox(object).color, DesignColor);
        EXPECT_EQ(cardBox(object).renders, 0);
    }
    // Layer 1 keeps a null cached picture and still holds exactly three objects after printing.
    EXPECT_TRUE(document.getDocumentLayers().getLayerItem(1)->getLayerPicture().isNull());
    EXPECT_EQ(document.getDocumentLayers().getLayerItem(1)->getObjects()->getNumberOfObjects(), 3);
}

TEST_F(CardTest, CardsOfRecordsTheSetLacksAreLeftOut)
{
    // The context names records 0 to 5, the query holds three: one page for
    // each of the three, none for the others.
    makeDocument(2, 2, {box(FieldSlot, [](CardBox &b) { b.linked = true; })});
    // The context asks for records 0 to 5, but the recordset below holds only three.
    setRun(1, 0, 5, 6, PrintSequence::Collated);
    std::unique_ptr<vlm::Recordset> records = people(3);
    RecordingSurface printer = RecordingSurface::printerOf(document.getPageSettings());
    SheetComposer composer(document, printer, CardKind::Merged, CardScale::Full, records.get());
    ASSERT_TRUE(composer.composeRun());
    // The planner still plans one page per requested record, six in all. Only the three records
    // the set holds begin a page.
    EXPECT_EQ(composer.planner().totalPages(), 6);
    EXPECT_EQ(printer.pagesBegun(), 3);
    ASSERT_EQ(printer.pictures().size(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(colorIn(printer.pictures()[r].picture, FieldSlot), personColor(r));
}

TEST_F(CardTest, PreviewCardsAreAQuarterOfTheDesign)
{
    makeDocument(2, 2, {box(CopyNumberSlot), box(PlainSlot)});
    setRun(3, 0, 0, 1, PrintSequence::Collated);
    RecordingSurface preview = RecordingSurface::previewOf(document.getPageSettings());
    // A preview at quarter scale with no recordset. composePage draws a single page rather than
    // the whole run.
    SheetComposer composer(document, preview, CardKind::Numbered, CardScale::Quarter);
    ASSERT_TRUE(composer.composePage(0));
    ASSERT_EQ(preview.pictures().size(), 3);
    for (int n = 0; n < 3; ++n) {
        const RecordedPicture &placed = preview.pictures()[n];
        EXPECT_EQ(placed.picture.size(), QSize(75, 38)); // 150 / 4 = 37.5, halves to even
        // Placement areas stay in sheet inches at full size, so only the picture shrinks. Card n
        // sits in column n % 2 and row n / 2.
        EXPECT_TRUE(
            sheettest::sameArea(placed.area, QRectF(0.5 + 1.25 * (n % 2), 0.5 + 0.75 * (n / 2), 1, 0.5)));
        EXPECT_EQ(colorIn(placed.picture, CopyNumberSlot, 4), numberColor(n));
        EXPECT_EQ(colorIn(placed.picture, PlainSlot, 4), DesignColor);
    }
    // A page outside the run holds nothing.
    EXPECT_TRUE(composer.composePage(1));
    EXPECT_EQ(preview.pictures().size(), 3);
}

TEST_F(CardTest, TheKindOfCardsComesFromTheObjects)
{
    // Each case gives the kind expected with and without records for one set of objects.
    struct KindCase {
        const char *name;
        QList<clsCollObj::Object> objects;
        CardKind withRecords;
        CardKind withoutRecords;
    };
    const KindCase cases[] = {
        {"Shapes", {box(PlainSlot)}, CardKind::Plain, CardKind::Plain},
        {"Field", {box(FieldSlot), box(PlainSlot)}, CardKind::Merged, CardKind::Plain},
        {"AutoNumber", {box(CopyNumberSlot)}, CardKind::Numbered, CardKind::Numbered},
        {"FieldAndNumber", {box(FieldSlot), box(CopyNumberSlot)}, CardKind::Merged, CardKind::Numbered},
        {"SerialBarcode",
         {box(SerialSlot, [](CardBox &b) { b.serialized = true; })},
         CardKind::Numbered,
         CardKind::Numbered},
        {"LinkedBarcode",
         {box(SerialSlot, [](CardBox &b) { b.linked = true; })},
         CardKind::Merged,
         CardKind::Plain},
        {"PlainBarcode", {box(SerialSlot)}, CardKind::Plain, CardKind::Plain},
        {"Nothing", {}, CardKind::Plain, CardKind::Plain},
    };
    // Each case builds a fresh one-layer collection, so objects never carry over from a previous
    // case.
    for (const KindCase &c : cases) {
        clsCollLayers layers;
        auto layer = std::make_shared<clsLayer>();
        layers.addLayer(layer);
        for (clsCollObj::Object object : c.objects)
            layer->addObjectToLayer(1, object);
        // With records, any linked object makes the kind Merged and outranks numbering. Without
        // records, linked objects count as plain, so a copy number or serialized barcode gives
        // Numbered and everything else gives Plain.
        EXPECT_EQ(vlm::cardKindOf(layers, true), c.withRecords) << c.name;
        EXPECT_EQ(vlm::cardKindOf(layers, false), c.withoutRecords) << c.name;
    }
}

TEST_F(CardTest, TheCardOfACellTakesTheContextsCopyNumber)
{
    // Collated, ten cells, 25 copies, records 2 to 3: pages 3 to 5 are
    // record 3's, and page 4, cell 3 is card 3 + 25 + 10 = 38; its record
    // number is 3 less the start record 2.
    makeDocument(2, 5, {box(CopyNumberSlot), box(RecordNumberSlot, [](CardBox &b) { b.perCopy = false; })});
    // The context has ten cells a page, four records in total, a range of 2 to 3 and 25 copies.
    clsPrintContext context;
    context.setTotalCellsOnThePage(10);
    context.setTotalRecords(4);
    context.setStartRecord(2);
    context.setEndRecord(3);
    context.setReplicas(25);
    clsPageSettings page;
    // The page settings and layers are copied, so the replacement writes into the copies and the
    // document is left untouched.
    page.assignObject(document.getPageSettings());
    clsCollLayers copy;
    copy.assignObject(document.getDocumentLayers());
    clsPrintEngine engine;

    EXPECT_TRUE(
        engine.replaceAutogeneratedFieldsWithValues(copy, 4, 3, 3, &page, &context, nullptr).isEmpty());
    const auto objects = copy.getLayerItem(1)->getObjects();
    // Object item 2 is the copy-number box and gets 38. Item 1 is the per-record box and gets 3 -
    // 2 = 1.
    EXPECT_EQ(cardBox(objects->getObjectItem(2)).color, numberColor(38));
    EXPECT_EQ(cardBox(objects->getObjectItem(1)).color, numberColor(1));

    // Without page settings or a context nothing is rendered.
    engine.replaceAutogeneratedFieldsWithValues(copy, 0, 0, 0, nullptr, &context, nullptr);
    engine.replaceAutogeneratedFieldsWithValues(copy, 0, 0, 0, &page, nullptr, nullptr);
    // Neither call lacking page settings or a context rendered, so the box's count stays at the
    // one render from the first call.
    EXPECT_EQ(cardBox(objects->getObjectItem(2)).renders, 1);
}

TEST_F(CardTest, ANumberedCardOfTheDocumentGoesToItsCardNumbersCell)
{
    auto number = box(CopyNumberSlot);
    makeDocument(2, 2, {number, box(PlainSlot)});
    RecordingSurface printer = RecordingSurface::printerOf(document.getPageSettings());
    // One picture box is reused for both cards.
    vlm::PictureBox card;
    clsPrintEngine engine;
    // Card 13 goes before card 2, so the cell must come from each card's own number rather than
    // from the order of the calls.
    for (int64_t n : {13, 2})
        ASSERT_TRUE(engine.pasteCardWithAutoNumber(document, card, printer, n));

    ASSERT_EQ(printer.pictures().size(), 2);
    // On four cells, card 13 lands in cell 13 % 4 = 1 and card 2 in cell 2.
    EXPECT_EQ(cellOf(printer.pictures()[0].area, 2), 1);
    EXPECT_EQ(colorIn(printer.pictures()[0].picture, CopyNumberSlot), numberColor(13));
    EXPECT_EQ(cellOf(printer.pictures()[1].area, 2), 2);
    EXPECT_EQ(colorIn(printer.pictures()[1].picture, CopyNumberSlot), numberColor(2));
    EXPECT_EQ(colorIn(printer.pictures()[1].picture, PlainSlot), DesignColor);
    // Pasting numbered cards leaves the document's copy-number box unrendered and in its design
    // colour.
    EXPECT_EQ(cardBox(number).renders, 0);
    EXPECT_EQ(cardBox(number).color, DesignColor);
}
