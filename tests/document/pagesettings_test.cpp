/*
 * Tests the setters and derived values of clsPageSettings against a fake printer system and a fake
 * label-stock catalogue. Covered: the constructor's defaults and measured paper, row and column
 * clamping, the automatic and other page layouts, stock reads, document-type defaults, envelope
 * placement by feed, paper measuring, the landscape printout, zoom limits, the ruler unit,
 * copying, reinitializing and the bounding box. scribble writes margins, gaps and counts that no
 * layout produces. A test can then compare through expectLayout, and any value still 9.x, 17 or 19
 * was left alone by the step under test.
 */
#include "tests/document/pagefixture.h"

#include "common/modConversion.h"
#include "document/geometry/clsBoundingBox.h"
#include "document/documenttype.h"

#include <functional>
#include <limits>

using namespace pagetest;

namespace {

using Configure = std::function<void(clsPageSettings &)>;

// These are the eight values a page layout can set: the row and column counts, then the four
// margins and the column and row gaps, in inches.
struct Layout {
    int32_t rows, cols;
    double left, right, top, bottom, colGap, rowGap;
};

Layout layoutOf(const clsPageSettings &p)
{
    // The values are taken in the same order as Layout's members, so aggregate initialization
    // matches them up.
    return {p.getNumOfRows(), p.getNumOfCols(),    p.getLeftMargin(),    p.getRightMargin(),
            p.getTopMargin(), p.getBottomMargin(), p.getColSeparation(), p.getRowSeparation()};
}

// Each value is checked on its own so that a failure names it. Reals are compared with
// EXPECT_DOUBLE_EQ, which allows a few units in the last place.
void expectLayout(const clsPageSettings &p, const Layout &want)
{
    const Layout got = layoutOf(p);
    EXPECT_EQ(got.rows, want.rows);
    EXPECT_EQ(got.cols, want.cols);
    EXPECT_DOUBLE_EQ(got.left, want.left);
    EXPECT_DOUBLE_EQ(got.right, want.right);
    EXPECT_DOUBLE_EQ(got.top, want.top);
    EXPECT_DOUBLE_EQ(got.bottom, want.bottom);
    EXPECT_DOUBLE_EQ(got.colGap, want.colGap);
    EXPECT_DOUBLE_EQ(got.rowGap, want.rowGap);
}

// Margins and gaps that no layout computes, to see which ones a step sets.
void scribble(clsPageSettings &p)
{
    // These numbers lie far outside any layout for letter paper, so a value that survives a later
    // step shows it was not written.
    p.setLeftMargin(9.1);
    p.setRightMargin(9.2);
    p.setTopMargin(9.3);
    p.setBottomMargin(9.4);
    p.setColSeparation(9.5);
    p.setRowSeparation(9.6);
    p.setNumOfRows(17);
    p.setNumOfCols(19);
}

} // namespace

TEST_F(PageSettingsTest, ANewObjectMeasuresPaperOneAndLaysTheDefaultCardOut)
{
    // The values are listed in fieldsOf's order. Among them are the automatic 5 x 2 layout, 1050 x
    // 600 dots at 300 dpi (a 3.5 x 2 inch card), and "<Custom>" for both label texts.
    const Fields defaults{0.75,
                          0.75,
                          0.5,
                          0.5,
                          0,
                          0,
                          0,
                          0,
                          PageLayout::AutoCalculate,
                          5,
                          2,
                          0,
                          0,
                          CropMarks::PageMarks,
                          1,
                          1,
                          "<Custom>",
                          "<Custom>",
                          11,
                          8.5,
                          1,
                          11,
                          300,
                          1050,
                          600,
                          DocumentType::BusinessCard,
                          1,
                          true,
                          1};
    EXPECT_EQ(fieldsOf(clsPageSettings()), defaults);

    struct Case {
        const char *name;
        std::function<void()> printer;
        vlm::PaperMetrics paper;
        Layout layout;
    };
    // The cases run in order on the same fixture: the second adds a printer whose paper 1 is
    // legal, and the third removes it again. Their order matters.
    const Case cases[] = {
        {"letter without a border", [] {}, letter, {5, 2, 0.75, 0.75, 0.5, 0.5, 0, 0}},
        {"paper 1 with a border",
         [&] {
             printers.addPrinter({{"Office", "Laser", "lp0"}, {{1, "Legal", legal}}, 1});
         },
         legal,
         {7, 2, 0.75, 0.75, 0, 0, 0, 0}},
        {"no printer at all",
         [&] {
             printers.removePrinter("Office");
             printers.setDefaultPrinter("");
         },
         vlm::PaperMetrics(),
         {5, 2, 0.75, 0.75, 0.5, 0.5, 0, 0}},
    };
    // Each case shows the constructor measuring paper 1 through whatever printer system is
    // installed when the object is built.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.printer();
        // The printers are installed again after each change, before the object is constructed.
        vlm::services::printerSystem.install(&printers);
        const clsPageSettings p;
        EXPECT_EQ((vlm::PaperMetrics{p.getPaperWidth(), p.getPaperHeight(), p.getPrinterLeftOffset(),
                                     p.getPrinterRightOffset(), p.getPrinterTopOffset(),
                                     p.getPrinterBottomOffset()}),
                  c.paper);
        expectLayout(p, c.layout);
        EXPECT_EQ(p.getTotalCellsOnThePage(), c.layout.rows * c.layout.cols);
    }
}

// Counts below 1, including the smallest int32_t, are stored as 1.
TEST_F(PageSettingsTest, RowsAndColumnsAreAtLeastOneAndAtMostWhatASheetHolds)
{
    const struct {
        int32_t given, stored;
    } cases[] = {{0, 1}, {-3, 1}, {std::numeric_limits<int32_t>::min(), 1}, {1, 1}, {7, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        clsPageSettings p;
        p.setNumOfRows(c.given);
        p.setNumOfCols(c.given);
        EXPECT_EQ(p.getNumOfRows(), c.stored);
        EXPECT_EQ(p.getNumOfCols(), c.stored);
    }

    // And at most what a sheet holds.
    clsPageSettings p;
    // Both counts are held to vlm::MostCellsAcross. The total is their product, computed from the
    // clamped counts.
    p.setNumOfRows(100000);
    p.setNumOfCols(vlm::MostCellsAcross + 1);
    EXPECT_EQ(p.getNumOfRows(), vlm::MostCellsAcross);
    EXPECT_EQ(p.getNumOfCols(), vlm::MostCellsAcross);
    EXPECT_EQ(p.getTotalCellsOnThePage(), vlm::MostCellsAcross * vlm::MostCellsAcross);
}

// scribble runs first, so each case shows which of the eight values the automatic layout rewrites.
// It rewrites all of them, gaps included.
TEST_F(PageSettingsTest, TheAutomaticLayoutFillsThePaperWithCentredCellsWithoutGaps)
{
    struct Case {
        const char *name;
        int32_t orientation, unit;
        double width, height;
        int32_t dpi;
        Layout layout;
    };
    // Landscape turns the paper to 11 x 8.5. Three 3.5 inch columns take 10.5, leaving 0.25 on
    // each side, and four 2 inch rows take 8, leaving 0.25 on each side. In millimetres, 50.8 x
    // 25.4 is 2 x 1 inch, so 4 columns and 11 rows fit with margins of 0.25 and 0. A 10 x 12 inch
    // design gets one cell with negative margins: (8.5 − 10) / 2 = −0.75 and (11 − 12) / 2 = −0.5.
    const Case cases[] = {
        {"card in portrait", 1, modConversion::Inches, 3.5, 2, 300, {5, 2, 0.75, 0.75, 0.5, 0.5, 0, 0}},
        {"card in landscape", 2, modConversion::Inches, 3.5, 2, 300, {4, 3, 0.25, 0.25, 0.25, 0.25, 0, 0}},
        {"in millimetres", 1, modConversion::Millimetres, 50.8, 25.4, 100, {11, 4, 0.25, 0.25, 0, 0, 0, 0}},
        // 1049.6 dots are laid out as 1050: exactly 3.5 inches.
        {"size rounded to whole dots",
         1,
         modConversion::Pixels,
         1049.6,
         600,
         300,
         {5, 2, 0.75, 0.75, 0.5, 0.5, 0, 0}},
        {"larger than the paper",
         1,
         modConversion::Inches,
         10,
         12,
         300,
         {1, 1, -0.75, -0.75, -0.5, -0.5, 0, 0}},
        // A design without a width takes one cell and keeps the margins.
        {"no width", 1, modConversion::Pixels, 0, 600, 300, {1, 1, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPageSettings p;
        scribble(p);
        // Orientation is set before the size, so the layout that setDocumentDimensions triggers
        // uses the turned paper.
        p.setPrintOrientation(c.orientation);
        p.setDocumentDimensions(c.unit, c.width, c.height, c.dpi);
        EXPECT_EQ(p.getDocumentDPI(), c.dpi);
        expectLayout(p, c.layout);
    }
}

// Worked conversions: 3.5 inches at 600 dpi is 2100 dots. 5.08 cm is 2 inches, which at 300 dpi is
// 600 dots. Pixel sizes are stored as given, fractions included.
TEST_F(PageSettingsTest, NewDimensionsAreConvertedToDotsAndLayOutOnlyAnAutomaticLayout)
{
    const struct {
        int32_t unit;
        double width, height;
        int32_t dpi;
        double dotsWide, dotsHigh;
    } sizes[] = {
        {modConversion::Inches, 3.5, 2, 600, 2100, 1200},
        {modConversion::Centimetres, 5.08, 2.54, 300, 600, 300},
        {modConversion::Pixels, 640.5, 480, 96, 640.5, 480},
    };
    for (const auto &s : sizes) {
        SCOPED_TRACE(s.width);
        clsPageSettings p;
        p.setDocumentDimensions(s.unit, s.width, s.height, s.dpi);
        EXPECT_DOUBLE_EQ(p.getDocumentWidth(), s.dotsWide);
        EXPECT_DOUBLE_EQ(p.getDocumentHeight(), s.dotsHigh);
    }

    // A resolution of 0 or less changes nothing at all.
    for (int32_t dpi : {0, -300}) {
        // A non-positive resolution is rejected whole: neither the size nor the resolution nor the
        // layout changes.
        clsPageSettings p;
        const Fields before = fieldsOf(p);
        p.setDocumentDimensions(modConversion::Inches, 1, 1, dpi);
        EXPECT_EQ(fieldsOf(p), before) << dpi;
    }

    // A custom layout keeps its cells when the design changes size.
    clsPageSettings p;
    // A custom layout is chosen before scribble, so resizing must keep the scribbled counts and
    // margins.
    p.setPageLayout(PageLayout::Custom);
    scribble(p);
    p.setDocumentDimensions(modConversion::Inches, 1, 1, 300);
    expectLayout(p, {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6});
}

// With a business card, the stored category and product are only kept, yet selecting LabelStock
// still reads that stock. Single sets the counts to 1 x 1 and keeps the margins. An unknown layout
// value 7 is stored and changes nothing else.
TEST_F(PageSettingsTest, EachPageLayoutAppliesItself)
{
    struct Case {
        PageLayout layout;
        Layout result;
    };
    const Case cases[] = {
        {PageLayout::Single, {1, 1, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6}},
        {PageLayout::AutoCalculate, {5, 2, 0.75, 0.75, 0.5, 0.5, 0, 0}},
        {PageLayout::Custom, {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6}},
        // The stock selected by the stored category and product.
        {PageLayout::LabelStock, {10, 3, 0.1875, 0.1875, 0.5, 0.5, 0.125, 0}},
        {PageLayout(7), {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.layout));
        clsPageSettings p;
        p.setLabelCategory("Address"); // a business card only stores them
        p.setLabelProduct("5160");
        scribble(p);
        p.setPageLayout(c.layout);
        EXPECT_EQ(p.getPageLayout(), c.layout);
        expectLayout(p, c.result);
    }
}

// Selecting the stock asks the catalogue for the category first, then the product. The calls are
// recorded in that order.
TEST_F(PageSettingsTest, TheLabelStockLayoutSelectsCategoryThenProductAndSkipsWhatFails)
{
    clsPageSettings p;
    p.setLabelCategory("Shipping");
    p.setLabelProduct("5164");
    catalogue.calls.clear();
    scribble(p);
    p.setPageLayout(PageLayout::LabelStock);
    EXPECT_EQ(catalogue.calls, (QStringList{"category Shipping", "product 5164"}));
    // The left value read from the stock is used for both the left and right margins, and the top
    // value for both top and bottom: 0.15625 and 0.5 here.
    expectLayout(p, {3, 2, 0.15625, 0.15625, 0.5, 0.5, 0.1875, 0.25});

    struct Case {
        QString failing;
        Layout result;
    };
    // Each case replaces the failing set with one item, and that read's values keep their
    // scribbled numbers. A failing left read leaves both side margins, and a failing top read
    // leaves both top and bottom.
    const Case cases[] = {
        {"left", {3, 2, 9.1, 9.2, 0.5, 0.5, 0.1875, 0.25}},
        {"top", {3, 2, 0.15625, 0.15625, 9.3, 9.4, 0.1875, 0.25}},
        {"colgap", {3, 2, 0.15625, 0.15625, 0.5, 0.5, 9.5, 0.25}},
        {"rowgap", {3, 2, 0.15625, 0.15625, 0.5, 0.5, 0.1875, 9.6}},
        {"columns", {3, 19, 0.15625, 0.15625, 0.5, 0.5, 0.1875, 0.25}},
        {"rows", {17, 2, 0.15625, 0.15625, 0.5, 0.5, 0.1875, 0.25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failing.toStdString());
        catalogue.failing = {c.failing};
        scribble(p);
        p.setPageLayout(PageLayout::LabelStock);
        expectLayout(p, c.result);
    }

    // Without a catalogue there is nothing to read.
    fakes.install(vlm::services::labelStockCatalogue, nullptr);
    scribble(p);
    p.setPageLayout(PageLayout::LabelStock);
    EXPECT_EQ(p.getPageLayout(), PageLayout::LabelStock);
    expectLayout(p, {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6});
}

// Each case starts from feed 3, no crop marks and a custom layout, so the expected values show
// what the new type replaces. Setting the same type changes nothing. An envelope gets feed 11, one
// cell and dotted crop marks, and is placed. Label types switch to LabelStock with page marks but
// keep feed 3. The unknown type 7 only stores itself.
TEST_F(PageSettingsTest, ChangingTheDocumentTypeAppliesItsDefaults)
{
    struct Case {
        DocumentType type;
        int32_t feed;
        PageLayout layout;
        int32_t cropMarks;
        Layout result;
    };
    const Case cases[] = {
        // The same type changes nothing.
        {DocumentType::BusinessCard,
         3,
         PageLayout::Custom,
         CropMarks::None,
         {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6}},
        // Feed 11 prints in landscape: the card sits at the left of the
        // 8.5 inch high printout, flush with its bottom.
        {DocumentType::Envelope,
         11,
         PageLayout::Single,
         CropMarks::Dotted,
         {1, 1, 0, 9.2, 6.5, 9.4, 9.5, 9.6}},
        {DocumentType::Label,
         3,
         PageLayout::LabelStock,
         CropMarks::PageMarks,
         {5, 2, 0.75, 0.75, 0.5, 0.5, 0, 0}},
        {DocumentType::BarcodeLabel,
         3,
         PageLayout::LabelStock,
         CropMarks::PageMarks,
         {5, 2, 0.75, 0.75, 0.5, 0.5, 0, 0}},
        {DocumentType(7), 3, PageLayout::Custom, CropMarks::None, {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        clsPageSettings p;
        p.setDocumentFeed(3);
        p.setCropMarks(CropMarks::None);
        p.setPageLayout(PageLayout::Custom);
        scribble(p);
        p.setDocumentType(c.type);
        EXPECT_EQ(p.getDocumentType(), c.type);
        EXPECT_EQ(p.getDocumentFeed(), c.feed);
        EXPECT_EQ(p.getPageLayout(), c.layout);
        EXPECT_EQ(p.getCropMarks(), c.cropMarks);
        expectLayout(p, c.result);
    }

    // resetDefaults applies the stored type's defaults again.
    clsPageSettings p;
    // resetDefaults overrides the feed, crop marks and layout set here with the envelope's
    // defaults, and places it again.
    p.setDocumentType(DocumentType::Envelope);
    p.setDocumentFeed(2);
    p.setCropMarks(CropMarks::Cross);
    p.setPageLayout(PageLayout::AutoCalculate);
    p.resetDefaults();
    EXPECT_EQ(p.getDocumentFeed(), 11);
    EXPECT_EQ(p.getCropMarks(), CropMarks::Dotted);
    EXPECT_EQ(p.getTotalCellsOnThePage(), 1);
    EXPECT_DOUBLE_EQ(p.getTopMargin(), 6.5);
    EXPECT_DOUBLE_EQ(p.getLeftMargin(), 0);
}

// Feeds 0 to 5 print in portrait on 8.5 inch wide paper: the left margin is 0, then (8.5 − 9.5) /
// 2 = −0.5 (centred), then 8.5 − 9.5 = −1 (right-aligned). Feeds 6 to 11 print on the 8.5 inch
// high landscape printout: the top is 0, then (8.5 − 4.125) / 2 = 2.1875, then 8.5 − 4.125 =
// 4.375. Only the left and top margins and the 1 x 1 count are written.
TEST_F(PageSettingsTest, AnEnvelopeIsPlacedOnThePrintoutByItsFeed)
{
    // A 9.5 x 4.125 inch envelope on 8.5 x 11 paper.
    struct Case {
        int32_t feed, orientation;
        double left, top;
    };
    const Case cases[] = {
        {0, 1, 0, 0},    {1, 1, -0.5, 0}, {2, 1, -1, 0},      {3, 1, -1, 0},
        {4, 1, -0.5, 0}, {5, 1, 0, 0},    {6, 2, 0, 4.375},   {7, 2, 0, 2.1875},
        {8, 2, 0, 0},    {9, 2, 0, 0},    {10, 2, 0, 2.1875}, {11, 2, 0, 4.375},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.feed);
        clsPageSettings p;
        p.setDocumentType(DocumentType::Envelope);
        p.setDocumentDimensions(modConversion::Inches, 9.5, 4.125, 300);
        // (feed + 1) % 12 always differs from the feed, so the later call at the case's own feed
        // is a real change.
        p.setDocumentFeed((c.feed + 1) % 12);
        // A custom layout with scribbled values shows that the change forces the Single layout and
        // touches only the count, left and top.
        p.setPageLayout(PageLayout::Custom);
        scribble(p);
        p.setDocumentFeed(c.feed);
        EXPECT_EQ(p.getPrintoutOrientation(), c.orientation);
        EXPECT_EQ(p.getPageLayout(), PageLayout::Single);
        expectLayout(p, {1, 1, c.left, 9.2, c.top, 9.4, 9.5, 9.6});

        // The same feed again changes nothing.
        scribble(p);
        p.setDocumentFeed(c.feed);
        expectLayout(p, {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6});
    }

    // Other documents only store the feed.
    clsPageSettings card;
    scribble(card);
    Fields expected = fieldsOf(card);
    expected.feed = 6;
    card.setDocumentFeed(6);
    EXPECT_EQ(fieldsOf(card), expected);
}

// Label and barcode label documents read the stock as soon as the category and product are set.
// Other types only store the texts.
TEST_F(PageSettingsTest, LabelDocumentsTakeANewlySelectedStockAtOnce)
{
    struct Case {
        DocumentType type;
        Layout result;
    };
    const Case cases[] = {
        {DocumentType::Label, {10, 3, 0.1875, 0.1875, 0.5, 0.5, 0.125, 0}},
        {DocumentType::BarcodeLabel, {10, 3, 0.1875, 0.1875, 0.5, 0.5, 0.125, 0}},
        {DocumentType::BusinessCard, {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6}},
        {DocumentType::Envelope, {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        clsPageSettings p;
        p.setDocumentType(c.type);
        scribble(p);
        p.setLabelCategory("Address");
        p.setLabelProduct("5160");
        EXPECT_EQ(p.getLabelCategory(), "Address");
        EXPECT_EQ(p.getLabelProduct(), "5160");
        expectLayout(p, c.result);

        // Storing the same texts again reads nothing.
        catalogue.calls.clear();
        scribble(p);
        p.setLabelCategory("Address");
        p.setLabelProduct("5160");
        EXPECT_TRUE(catalogue.calls.isEmpty());
        expectLayout(p, {17, 19, 9.1, 9.2, 9.3, 9.4, 9.5, 9.6});
    }
}

TEST_F(PageSettingsTest, APaperNumberIsMeasuredThroughThePrinterWhenItChanges)
{
    // The object is built before the printer is added, so its paper 1 was measured without it, as
    // letter.
    clsPageSettings p;
    // The printer's paper 1 changes; an unforced 1 keeps what was measured.
    printers.addPrinter({{"Office", "Laser", "lp0"},
                         {{1, "Letter", {8, 10, 0.5, 0.5, 0.5, 0.5}}, {5, "Legal", legal}, {9, "A4", a4}},
                         1});

    struct Case {
        const char *name;
        int16_t number;
        bool force;
        vlm::PaperMetrics measured;
    };
    // The cases run in order on one object, so each change is relative to the paper before it. An
    // unforced same number keeps the earlier measurement, while force measures paper 1 again.
    // Number 3, which the printer does not offer, is measured at its own 11 x 17 size with no
    // offsets. 21500 gets the metrics of the printer's 8 x 10 paper.
    const Case cases[] = {
        {"same number", 1, false, letter},
        {"same number forced", 1, true, {8, 10, 0.5, 0.5, 0.5, 0.5}},
        {"another paper", 5, false, legal},
        {"a known paper the printer lacks is measured at its own size", 3, false, {11, 17, 0, 0, 0, 0}},
        {"a number that names no size describes the printer's own paper",
         21500,
         false,
         {8, 10, 0.5, 0.5, 0.5, 0.5}},
        {"back to A4", 9, false, a4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        p.setPaperSizeNumber(c.number, c.force);
        EXPECT_EQ(p.getPaperSizeNumber(), c.number);
        EXPECT_EQ((vlm::PaperMetrics{p.getPaperWidth(), p.getPaperHeight(), p.getPrinterLeftOffset(),
                                     p.getPrinterRightOffset(), p.getPrinterTopOffset(),
                                     p.getPrinterBottomOffset()}),
                  c.measured);
    }
    // Measuring a paper leaves the layout alone.
    EXPECT_EQ(p.getNumOfRows(), 5);

    // Without a printer the fallback paper is stored.
    printers.removePrinter("Office");
    // Without a printer, number 5 is stored with default-constructed PaperMetrics.
    p.setPaperSizeNumber(5);
    EXPECT_EQ(
        (vlm::PaperMetrics{p.getPaperWidth(), p.getPaperHeight(), p.getPrinterLeftOffset(),
                           p.getPrinterRightOffset(), p.getPrinterTopOffset(), p.getPrinterBottomOffset()}),
        vlm::PaperMetrics());
}

// Landscape swaps width and height and turns the grips: left takes the top offset, right the
// bottom, top the left, and bottom the right, so 0.3, 0.4, 0.1 and 0.2 for A4. For an envelope,
// the feed alone decides the printout orientation: feed 7 gives landscape and feed 5 portrait,
// whatever the print orientation.
TEST_F(PageSettingsTest, ThePrintoutTurnsThePaperAndItsGripsInLandscape)
{
    struct Case {
        const char *name;
        DocumentType type;
        int32_t orientation, feed;
        int32_t printout;
        double width, height, leftGrip, rightGrip, topGrip, bottomGrip;
    };
    // A4: offsets left 0.1, right 0.2, top 0.3, bottom 0.4.
    const Case cases[] = {
        {"card in portrait", DocumentType::BusinessCard, 1, 11, 1, 8.27, 11.69, 0.1, 0.2, 0.3, 0.4},
        {"card in landscape", DocumentType::BusinessCard, 2, 11, 2, 11.69, 8.27, 0.3, 0.4, 0.1, 0.2},
        {"label in landscape", DocumentType::Label, 2, 0, 2, 11.69, 8.27, 0.3, 0.4, 0.1, 0.2},
        {"envelope fed in landscape", DocumentType::Envelope, 1, 7, 2, 11.69, 8.27, 0.3, 0.4, 0.1, 0.2},
        {"envelope fed in portrait", DocumentType::Envelope, 2, 5, 1, 8.27, 11.69, 0.1, 0.2, 0.3, 0.4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPageSettings p;
        // Paper 9 is measured as A4 with the offsets in the comment above.
        p.setPaperSizeNumber(9);
        p.setDocumentType(c.type);
        p.setPrintOrientation(c.orientation);
        p.setDocumentFeed(c.feed);
        EXPECT_EQ(p.getPrintoutOrientation(), c.printout);
        EXPECT_DOUBLE_EQ(p.getPrintoutWidth(), c.width);
        EXPECT_DOUBLE_EQ(p.getPrintoutHeight(), c.height);
        EXPECT_DOUBLE_EQ(p.getPrintoutLeftGrip(), c.leftGrip);
        EXPECT_DOUBLE_EQ(p.getPrintoutRightGrip(), c.rightGrip);
        EXPECT_DOUBLE_EQ(p.getPrintoutTopGrip(), c.topGrip);
        EXPECT_DOUBLE_EQ(p.getPrintoutBottomGrip(), c.bottomGrip);
    }
}

// The limits come from the design's area in dots. Levels below 100 are 100 / n truncated, for n
// from the minimum ratio down to 1. Levels above 100 run in steps of 100 up to 100 times the
// maximum ratio. For 4000 x 1000 with a minimum of 13, that gives 100 / 13 = 7, then 8, 9, 10, 11,
// 12, 14, 16, 20, 25, 33, 50 and 100.
TEST_F(PageSettingsTest, ZoomLimitsAndLevelsFollowTheDesignsArea)
{
    QList<int32_t> upTo2000;
    for (int32_t i = 1; i <= 20; ++i)
        upTo2000.append(100 * i);

    struct Case {
        double width, height;
        int32_t minRatio, maxRatio;
        QList<int32_t> levels;
    };
    const Case cases[] = {
        {1050, 600, 5, 2, {20, 25, 33, 50, 100, 200}},
        {100, 100, 1, 20, upTo2000},
        {4000, 1000, 13, 1, {7, 8, 9, 10, 11, 12, 14, 16, 20, 25, 33, 50, 100}},
        {150, 150, 1, 13, {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300}},
        // 89999.7 dots are an area of 90000.
        {299.999, 300, 2, 6, {50, 100, 200, 300, 400, 500, 600}},
        {0, 0, 1, 1, {100}},
        // An area beyond a 32-bit whole number.
        {1e6, 1e6, 1, 1, {100}},
    };
    // Areas of 0 and of 10^12 both give ratios of 1 and the single level 100.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        clsPageSettings p;
        p.setDocumentDimensions(modConversion::Pixels, c.width, c.height, 300);
        EXPECT_EQ(p.getMinZoomRatio(), c.minRatio);
        EXPECT_EQ(p.getMaxZoomRatio(), c.maxRatio);
        EXPECT_EQ(p.getZoomLevels(), c.levels);
    }
}

TEST_F(PageSettingsTest, TheRulerUnitIsAlsoTheDisplayUnit)
{
    clsPageSettings p;
    // Setting the display unit alone leaves the ruler on inches. Setting the ruler unit sets both.
    p.setDisplayScaleMode(modConversion::Millimetres);
    EXPECT_EQ(p.getRulerScaleMode(), modConversion::Inches);
    p.setRulerScaleMode(modConversion::Centimetres);
    EXPECT_EQ(p.getRulerScaleMode(), modConversion::Centimetres);
    EXPECT_EQ(p.getDisplayScaleMode(), modConversion::Centimetres);
}

// assignObject copies every field without measuring the paper again or asking the catalogue
// anything.
TEST_F(PageSettingsTest, AssigningCopiesEveryFieldWithoutSideEffects)
{
    clsPageSettings source;
    source.setPaperSizeNumber(9);
    source.setDocumentType(DocumentType::Label);
    source.setLabelCategory("Address");
    source.setLabelProduct("5160");
    source.setPrintOrientation(2);
    source.setRulerVisibility(false);
    source.setDocumentFeed(4);
    source.setLeftMargin(1.25);

    // The copy keeps the source's measured paper even where the printer
    // would now measure another, and asks the catalogue nothing.
    printers.removePrinter("Office");
    clsPageSettings copy;
    catalogue.calls.clear();
    copy.assignObject(source);
    EXPECT_EQ(fieldsOf(copy), fieldsOf(source));
    EXPECT_TRUE(catalogue.calls.isEmpty());
    EXPECT_DOUBLE_EQ(copy.getPrinterBottomOffset(), 0.4);
}

TEST_F(PageSettingsTest, InitializingPutsEveryFieldBack)
{
    clsPageSettings p;
    const Fields fresh = fieldsOf(p);
    p.setDocumentType(DocumentType::Envelope);
    p.setPaperSizeNumber(5);
    p.setLabelCategory("Shipping");
    p.setRulerScaleMode(3);
    p.setRulerVisibility(false);
    p.setDocumentDimensions(modConversion::Inches, 4, 9, 200);
    scribble(p);
    // ASSERT_NE stops the test if the setters changed nothing, since a passing reset would then
    // prove nothing.
    ASSERT_NE(fieldsOf(p), fresh);
    p.initializeObject();
    EXPECT_EQ(fieldsOf(p), fresh);
}

// The box starts at 0, 0 and rounds the dots to whole numbers, with ties going to the even number:
// 1050.5 becomes 1050, 599.5 becomes 600, and 1051.5 becomes 1052.
TEST_F(PageSettingsTest, TheBoundingBoxIsTheDesignInWholeDots)
{
    const struct {
        double width, height;
        int32_t boxWidth, boxHeight;
    } cases[] = {
        {1050, 600, 1050, 600}, {1050.5, 599.5, 1050, 600}, {1051.5, 600.4, 1052, 600}, {0, 0, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        clsPageSettings p;
        p.setDocumentDimensions(modConversion::Pixels, c.width, c.height, 300);
        EXPECT_EQ(p.getBoundingBox(), clsBoundingBox(0, 0, c.boxWidth, c.boxHeight));
    }
}
