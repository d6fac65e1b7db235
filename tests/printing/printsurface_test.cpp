// The surfaces' jobs and pages (a job never ends on an empty page), the
// preview page's pixels, and the preview's zoom and boxes.

#include "printing/clsPrintEngine.h"
#include "printing/imagesurface.h"

#include "platform/picturebox.h"
#include "tests/printing/sheetfixture.h"
#include "tests/support/scriptedmessages.h"

#include <functional>

using namespace sheettest;
using vlm::RecordingSurface;

namespace {

struct PagingCase {
    const char *name;
    int cards;         // pasted on a 2 x 5 sheet, a new page after each full sheet
    bool newPageAtEnd; // also after the last card, whether the sheet was full or not
    int64_t pages;
    QList<int> perPage; // cards on each page
};

void PrintTo(const PagingCase &c, std::ostream *os)
{
    *os << c.name;
}

class Paging : public SheetTest, public testing::WithParamInterface<PagingCase> {};

} // namespace

TEST_P(Paging, NewPagesBeginOnlyWhenDrawnOn)
{
    const PagingCase &c = GetParam();
    const clsPageSettings page = pageOf(businessCards());
    RecordingSurface printer = RecordingSurface::printerOf(page);
    clsPrintEngine engine;
    // Card n is drawn in red level n so every picture differs, and after cards 9, 19 and so on a
    // full 2 x 5 sheet asks for a new page; with 11 cards the only break comes after card 9, and
    // card 10 lands alone on page 1.
    for (int n = 0; n < c.cards; ++n) {
        engine.pasteCardOnThePage(page, printer, solidCard(qRgb(n, 0, 0)), n);
        if ((n + 1) % 10 == 0)
            printer.newPage();
    }
    // With 13 cards the expected count is still 2 pages, so a newPage with nothing drawn after it
    // never becomes a page.
    if (c.newPageAtEnd)
        printer.newPage();
    // endJob returns true here and again on the second call, and the counts below stay as one job.
    EXPECT_TRUE(printer.endJob());
    EXPECT_TRUE(printer.endJob()); // a second end changes nothing

    EXPECT_EQ(printer.pagesBegun(), c.pages);
    EXPECT_EQ(printer.pagesInJob(), c.pages);
    // With no cards, newPage and endJob were called but no job is counted, so a job opens only
    // when the first picture is drawn.
    EXPECT_EQ(printer.jobsEnded(), c.cards > 0 ? 1 : 0);
    for (int p = 0; p < c.perPage.size(); ++p)
        EXPECT_EQ(printer.picturesOnPage(p).size(), c.perPage[p]) << "page " << p;
    // The index one past the last expected page must hold no pictures; with zero cards that is
    // page 0.
    EXPECT_TRUE(printer.picturesOnPage(c.pages).isEmpty());
}

// The name lambda turns each case's name into the test name's suffix, which gtest allows to hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Surfaces, Paging,
                         testing::Values(PagingCase{"TenCardsOnePage", 10, false, 1, {10}},
                                         PagingCase{"ElevenCardsTwoPages", 11, false, 2, {10, 1}},
                                         PagingCase{"TwentyCardsNoTrailingBlank", 20, false, 2, {10, 10}},
                                         PagingCase{"NewPageBeforeTheEndLeavesNoBlank", 13, true, 2, {10, 3}},
                                         PagingCase{"NothingDrawnNoJob", 0, true, 0, {}}),
                         [](const testing::TestParamInfo<PagingCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(SheetTest, JobsFollowEachOtherAndAbortingEndsOne)
{
    const clsPageSettings page = pageOf(businessCards());
    RecordingSurface printer = RecordingSurface::printerOf(page);
    clsPrintEngine engine;
    const QImage card = solidCard(qRgb(1, 1, 1));

    engine.pasteCardOnThePage(page, printer, card, 0);
    printer.newPage();
    // Picture 1 is expected on page 1, not page 2, so a second newPage before any drawing adds no
    // break.
    printer.newPage(); // twice in a row still gives one page break
    engine.pasteCardOnThePage(page, printer, card, 1);
    EXPECT_TRUE(printer.isJobOpen());
    printer.endJob();
    // Drawing after endJob opens job 1, whose first page is the only page counted by pagesInJob.
    engine.pasteCardOnThePage(page, printer, card, 2);
    EXPECT_EQ(printer.pagesInJob(), 1);
    printer.abortJob();
    // Aborting twice counts one abort, and the abort also counts as the second ended job.
    printer.abortJob();

    EXPECT_FALSE(printer.isJobOpen());
    EXPECT_EQ(printer.jobsEnded(), 2);
    EXPECT_EQ(printer.jobsAborted(), 1);
    // Three pages: 0 and 1 of job 0, then page 2 of job 1, so page numbers run on across jobs
    // while pagesInJob restarts in each one.
    EXPECT_EQ(printer.pagesBegun(), 3);
    ASSERT_EQ(printer.pictures().size(), 3);
    EXPECT_EQ(printer.pictures()[0].job, 0);
    EXPECT_EQ(printer.pictures()[1].job, 0);
    EXPECT_EQ(printer.pictures()[1].page, 1);
    EXPECT_EQ(printer.pictures()[2].job, 1);
    EXPECT_EQ(printer.pictures()[2].page, 2);
}

TEST_F(SheetTest, PreviewPageShowsCardsInTheirCellsAndWhiteAround)
{
    // 2 x 5 cards of 3.5 x 2 at 0.75, 0.5 on Letter at 96 dpi: cells start
    // at 72 and 408 pixels across and every 192 pixels down from 48.
    clsPageSettings page = pageOf(businessCards(), "Office");
    // Dotted crop marks draw the outline that the count of black pixels below looks for.
    page.setCropMarks(CropMarks::Dotted);
    vlm::PictureBox box;
    vlm::ImageSurface preview(box);
    // The box is sized to the whole Letter sheet at 96 dpi, 8.5 x 96 by 11 x 96, even on the
    // bordered Office printer, so the preview ignores the printer's borders.
    ASSERT_TRUE(preview.sizeToPaper(page));
    ASSERT_EQ(box.width(), 816);
    ASSERT_EQ(box.height(), 1056);
    EXPECT_DOUBLE_EQ(preview.drawableWidth(), 8.5);
    EXPECT_DOUBLE_EQ(preview.drawableHeight(), 11);

    const vlm::Color design = vlm::rgb(30, 140, 200);
    clsPrintEngine engine;
    // A picture of 1050 x 600 is 3.5 x 2 inches at pageOf's 300 dpi, so each card fills its cell
    // exactly.
    engine.pasteSameCardAllOverThePage(page, preview, solidCard(vlm::toQRgb(design), 1050, 600));

    struct Probe {
        int x, y;
        bool card;
    };
    // Each probe sits one pixel inside or outside a cell edge: the first cell spans 72..408 across
    // and 48..240 down, and the last ends at 744 and 1008. The edges themselves are avoided
    // because the dotted outline may be black there.
    const Probe probes[] = {
        {73, 49, true},   {407, 239, true},   {409, 49, true},    {743, 1007, true},
        {200, 500, true}, {20, 20, false},    {71, 300, false},   {745, 300, false},
        {300, 47, false}, {300, 1009, false}, {800, 1040, false}, {5, 1050, false},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(box.pixel(p.x, p.y), p.card ? design : vlm::White) << p.x << "," << p.y;
    // The dotted outline of the first cell runs along its top edge, in black
    // dots.
    int black = 0;
    // The row from 72 to 408 is 337 pixels, so a count above 50 and below 337 means some black and
    // some gaps, that is, dots.
    for (int x = 72; x <= 408; ++x)
        black += box.pixel(x, 48) == vlm::Black ? 1 : 0;
    EXPECT_GT(black, 50);
    EXPECT_LT(black, 337);

    // A new page begins white.
    preview.newPage();
    // Card 9 is the last cell, row 4 of column 1, so the first cell's area at 200,100 must have
    // gone white while 500,900 lies inside card 9.
    engine.pasteCardOnThePage(page, preview, solidCard(vlm::toQRgb(design), 1050, 600), 9);
    EXPECT_EQ(box.pixel(200, 100), vlm::White);
    EXPECT_EQ(box.pixel(500, 900), design);
}

TEST_F(SheetTest, PreviewZoomSizesTheBoxAndStretchesThePage)
{
    vlm::PictureBox source;
    // The 80 x 100 source is red in columns 0..39 and blue in columns 40..79, so the colour border
    // marks where the middle lands after scaling.
    ASSERT_TRUE(source.resize(80, 100));
    source.filledBox(0, 0, 39, 99, vlm::rgb(255, 0, 0));
    source.filledBox(40, 0, 79, 99, vlm::rgb(0, 0, 255));
    clsPrintEngine engine;

    struct ZoomCase {
        int percent;
        int width, height;
    };
    // Each expected size is the source times percent over 100, so 175% gives 140 x 175, and 0%
    // gives an empty box that still counts as success.
    for (const ZoomCase &z : {ZoomCase{25, 20, 25}, ZoomCase{75, 60, 75}, ZoomCase{150, 120, 150},
                              ZoomCase{175, 140, 175}, ZoomCase{0, 0, 0}}) {
        vlm::PictureBox zoomed;
        EXPECT_TRUE(engine.paintPreview(zoomed, source, z.percent)) << z.percent;
        EXPECT_EQ(zoomed.width(), z.width) << z.percent;
        EXPECT_EQ(zoomed.height(), z.height) << z.percent;
        if (z.width > 0) {
            EXPECT_EQ(zoomed.pixel(0, 0), vlm::rgb(255, 0, 0)) << z.percent;
            // At 75% the box is 60 wide: column 29 must still be red and column 30 blue.
            EXPECT_EQ(zoomed.pixel(z.width / 2 - 1, z.height - 1), vlm::rgb(255, 0, 0)) << z.percent;
            EXPECT_EQ(zoomed.pixel(z.width / 2, 0), vlm::rgb(0, 0, 255)) << z.percent;
            EXPECT_EQ(zoomed.pixel(z.width - 1, z.height - 1), vlm::rgb(0, 0, 255)) << z.percent;
        }
    }
    // None of the zooms above, 0% included, shows a message.
    EXPECT_TRUE(vlm::test::messages().shown().empty());

    vlm::PictureBox refused;
    // A negative zoom fails and shows exactly one message that names paintPreview.
    EXPECT_FALSE(engine.paintPreview(refused, source, -50));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1);
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.contains("paintPreview"));
}

TEST_F(SheetTest, ClearingThePreviewBoxesLeavesThePrinterAlone)
{
    const clsPageSettings page = pageOf(businessCards());
    vlm::PictureBox pageBox, source, main;
    vlm::ImageSurface preview(pageBox);
    ASSERT_TRUE(preview.sizeToPaper(page));
    clsPrintEngine engine;
    // Black cards fill the page so that a cleared pixel shows as white.
    engine.pasteSameCardAllOverThePage(page, preview, solidCard(qRgb(0, 0, 0)));
    ASSERT_TRUE(main.resize(10, 10));
    main.setPicture(solidCard(qRgb(0, 255, 0), 10, 10));

    engine.clearPictureBoxes(preview, source, main);
    EXPECT_TRUE(source.autoSize());
    // 200,100 lay inside the first black card, so white here shows the page surface was cleared.
    EXPECT_EQ(pageBox.pixel(200, 100), vlm::White);
    EXPECT_TRUE(main.picture().isNull());
    EXPECT_EQ(main.pixel(5, 5), vlm::White);

    RecordingSurface printer = RecordingSurface::printerOf(page);
    engine.clearPictureBoxes(printer, source, main);
    // On a printer surface clearPictureBoxes records no clear, while a preview surface records
    // one.
    EXPECT_EQ(printer.clears(), 0);
    RecordingSurface recordedPreview = RecordingSurface::previewOf(page);
    engine.clearPictureBoxes(recordedPreview, source, main);
    EXPECT_EQ(recordedPreview.clears(), 1);
}
