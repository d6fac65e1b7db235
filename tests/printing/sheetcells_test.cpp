// Where cards land on a sheet: cells from rows, columns, margins and gaps,
// moved by the printer's unprintable borders on the printer only.

#include "printing/clsPrintEngine.h"

#include "tests/printing/sheetfixture.h"

using namespace sheettest;
using vlm::RecordingSurface;

namespace {

struct CellCase {
    const char *name;
    Sheet sheet;
    const char *printer;
    // A zero-based index. Indices past rows times columns wrap onto the next sheet in the same
    // cell, so card 31 of a 30-label sheet lands where card 1 does.
    int64_t card;
    QRectF preview; // inches from the paper's corner
    QRectF printed; // inches from the printable area's corner
};

// gtest uses this overload to print a parameter, so failure output shows the case by name.
void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.name;
}

class SheetCells : public SheetTest, public testing::WithParamInterface<CellCase> {};

} // namespace

TEST_P(SheetCells, CardLandsInItsCellOnPreviewAndPrinter)
{
    const CellCase &c = GetParam();
    // One page setting feeds both surfaces, so any difference between the two areas comes only
    // from the kind of surface.
    const clsPageSettings page = pageOf(c.sheet, c.printer);
    RecordingSurface preview = RecordingSurface::previewOf(page);
    RecordingSurface printer = RecordingSurface::printerOf(page);
    clsPrintEngine engine;
    const QImage card = solidCard(qRgb(10, 20, 30));

    engine.pasteCardOnThePage(page, preview, card, c.card);
    engine.pasteCardOnThePage(page, printer, card, c.card);

    ASSERT_EQ(preview.pictures().size(), 1);
    ASSERT_EQ(printer.pictures().size(), 1);
    EXPECT_TRUE(sameArea(preview.pictures()[0].area, c.preview))
        << preview.pictures()[0].area.x() << "," << preview.pictures()[0].area.y();
    EXPECT_TRUE(sameArea(printer.pictures()[0].area, c.printed))
        << printer.pictures()[0].area.x() << "," << printer.pictures()[0].area.y();
    // Only the preview's picture is checked to equal the card as pasted.
    EXPECT_EQ(preview.pictures()[0].picture, card);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetCells,
    testing::Values(
        // 3 x 10 labels: columns 2.75 apart from 0.1875, rows 1 apart from 0.5.
        CellCase{"LabelFirst", addressLabels(), "Edge", 0, {0.1875, 0.5, 2.625, 1}, {0.1875, 0.5, 2.625, 1}},
        CellCase{"LabelSecondRowMiddle",
                 addressLabels(),
                 "Edge",
                 4,
                 {2.9375, 1.5, 2.625, 1},
                 {2.9375, 1.5, 2.625, 1}},
        CellCase{"LabelLast", addressLabels(), "Edge", 29, {5.6875, 9.5, 2.625, 1}, {5.6875, 9.5, 2.625, 1}},
        CellCase{"LabelWrapsOntoTheNextSheet",
                 addressLabels(),
                 "Edge",
                 31,
                 {2.9375, 0.5, 2.625, 1},
                 {2.9375, 0.5, 2.625, 1}},
        CellCase{
            "LabelBordered", addressLabels(), "Office", 29, {5.6875, 9.5, 2.625, 1}, {5.4375, 9.3, 2.625, 1}},
        CellCase{"LabelBorderedFirst",
                 addressLabels(),
                 "Office",
                 0,
                 {0.1875, 0.5, 2.625, 1},
                 {-0.0625, 0.3, 2.625, 1}},
        // 2 x 5 business cards: columns 3.5 apart from 0.75, rows 2 apart from 0.5.
        CellCase{"CardFourthRowRight", businessCards(), "Edge", 7, {4.25, 6.5, 3.5, 2}, {4.25, 6.5, 3.5, 2}},
        CellCase{"CardLastBordered", businessCards(), "Office", 9, {4.25, 8.5, 3.5, 2}, {4.0, 8.3, 3.5, 2}},
        CellCase{"CardBorderedFirst", businessCards(), "Office", 10, {0.75, 0.5, 3.5, 2}, {0.5, 0.3, 3.5, 2}},
        // 2 rows of 5 columns, 2-inch cards 0.25 apart: card 7 is row 1, column 2.
        CellCase{"NarrowCardsWithGaps",
                 Sheet{2, 1, 2, 5, 0.5, 0.25, 0.25, 0.125},
                 "Edge",
                 7,
                 {5.0, 1.375, 2, 1},
                 {5.0, 1.375, 2, 1}},
        CellCase{"NarrowCardsWithGapsWrap",
                 Sheet{2, 1, 2, 5, 0.5, 0.25, 0.25, 0.125},
                 "Office",
                 12,
                 {5.0, 0.25, 2, 1},
                 {4.75, 0.05, 2, 1}},
        // In landscape the borders turn with the paper: left grip = top
        // border 0.2, top grip = left border 0.25.
        CellCase{"LandscapeBordered",
                 Sheet{3.5, 2, 4, 3, 0.25, 0.25, 0, 0, CropMarks::None, modPrinterDriver::Landscape},
                 "Office",
                 5,
                 {7.25, 2.25, 3.5, 2},
                 {7.05, 2.0, 3.5, 2}}),
    [](const testing::TestParamInfo<CellCase> &info) { return std::string(info.param.name); });

TEST_F(SheetTest, EveryCellOfBothSheetsOnceAndNoCardOverlapsAnother)
{
    for (const Sheet &sheet : {addressLabels(), businessCards()}) {
        for (const char *printerName : {"Edge", "Office"}) {
            const clsPageSettings page = pageOf(sheet, printerName);
            RecordingSurface printer = RecordingSurface::printerOf(page);
            clsPrintEngine engine;
            // The recorded pictures must be one per cell, row by row from the top left.
            engine.pasteSameCardAllOverThePage(page, printer, solidCard(qRgb(1, 2, 3)));

            const qsizetype cells = qsizetype(sheet.rows) * sheet.columns;
            ASSERT_EQ(printer.pictures().size(), cells);
            // The grips are zero on Edge and the borders on Office; adding them back turns printed
            // coordinates into paper coordinates.
            const double gripLeft = page.getPrintoutLeftGrip();
            const double gripTop = page.getPrintoutTopGrip();
            for (qsizetype i = 0; i < cells; ++i) {
                const QRectF a = printer.pictures()[i].area;
                // Row by row from the top left.
                const qsizetype row = i / sheet.columns;
                const qsizetype column = i % sheet.columns;
                // The expected left is the margin plus column times card width and gap. For
                // address labels column 2 gives 0.1875 + 2 x 2.75 = 5.6875.
                EXPECT_TRUE(
                    sameInches(a.left() + gripLeft, sheet.left + column * (sheet.cardWidth + sheet.colGap)));
                EXPECT_TRUE(
                    sameInches(a.top() + gripTop, sheet.top + row * (sheet.cardHeight + sheet.rowGap)));
                EXPECT_TRUE(sameInches(a.width(), sheet.cardWidth));
                EXPECT_TRUE(sameInches(a.height(), sheet.cardHeight));
                for (qsizetype j = 0; j < i; ++j) {
                    const QRectF overlap = a.intersected(printer.pictures()[j].area);
                    // An overlap counts only when both of its sides exceed a thousandth of a dot,
                    // so cells that merely share an edge pass.
                    EXPECT_FALSE(overlap.width() * 300 > 1e-3 && overlap.height() * 300 > 1e-3)
                        << printerName << " cards " << i << " and " << j;
                }
            }
            // The sheet ends inside the paper.
            const QRectF last = printer.pictures().back().area;
            // Business cards end at 0.75 + 2 x 3.5 = 7.75 across and 0.5 + 5 x 2 = 10.5 down,
            // inside 8.5 x 11.
            EXPECT_LE(last.right() + gripLeft, page.getPrintoutWidth());
            EXPECT_LE(last.bottom() + gripTop, page.getPrintoutHeight());
        }
    }
}

TEST_F(SheetTest, NegativeCardNumbersAndDesignsWithoutResolutionPaintNothing)
{
    clsPageSettings page = pageOf(businessCards());
    RecordingSurface preview = RecordingSurface::previewOf(page);
    clsPrintEngine engine;
    engine.pasteCardOnThePage(page, preview, solidCard(qRgb(1, 2, 3)), -1);
    // The dpi is zeroed only after the negative-number paste, so each condition is tried on its
    // own; neither paints or begins a page.
    page.setDocumentDPI(0);
    engine.pasteCardOnThePage(page, preview, solidCard(qRgb(1, 2, 3)), 0);
    EXPECT_TRUE(preview.pictures().isEmpty());
    EXPECT_EQ(preview.pagesBegun(), 0);
}

TEST_F(SheetTest, EnvelopeLandsWhereItsFeedPlacesIt)
{
    struct FeedCase {
        int32_t feed;
        QPointF corner; // on the paper as the printout lies
        bool landscape;
    };
    // A 9.5 x 4.125 envelope on Letter: fed in the middle in portrait it is
    // centred across, in landscape centred down, flush right or left.
    const FeedCase cases[] = {
        {EnvelopeFeed::PortraitLeftFaceUp, {0, 0}, false},
        {EnvelopeFeed::PortraitCenterFaceUp, {(8.5 - 9.5) / 2, 0}, false},
        {EnvelopeFeed::PortraitRightFaceUp, {8.5 - 9.5, 0}, false},
        {EnvelopeFeed::LandscapeLeftFaceUp, {0, 8.5 - 4.125}, true},
        {EnvelopeFeed::LandscapeCenterFaceUp, {0, (8.5 - 4.125) / 2}, true},
        {EnvelopeFeed::LandscapeRightFaceUp, {0, 0}, true},
    };
    for (const FeedCase &c : cases) {
        // The printer is selected again for each case because the new page settings are measured
        // from the selected printer.
        ASSERT_TRUE(modPrinterDriver::selectPrinter("Office"));
        clsPageSettings page;
        page.setPaperSizeNumber(1, true);
        page.setDocumentType(DocumentType::Envelope);
        page.setDocumentDimensions(1, 9.5, 4.125, 300);
        page.setDocumentFeed(c.feed);
        RecordingSurface printer = RecordingSurface::printerOf(page);
        clsPrintEngine engine;
        // An envelope page yields a single picture, whatever the feed.
        engine.pasteSameCardAllOverThePage(page, printer, solidCard(qRgb(200, 0, 0)));

        ASSERT_EQ(printer.pictures().size(), 1) << c.feed;
        // In landscape the grips swap, as in the landscape cell case: the left grip is the 0.2 top
        // border and the top grip the 0.25 left border.
        const double gripLeft = c.landscape ? bordered.topOffset : bordered.leftOffset;
        const double gripTop = c.landscape ? bordered.leftOffset : bordered.topOffset;
        // For PortraitCenterFaceUp the corner is -0.5,0, so the printed area starts at -0.75,-0.2.
        EXPECT_TRUE(sameArea(printer.pictures()[0].area,
                             QRectF(c.corner.x() - gripLeft, c.corner.y() - gripTop, 9.5, 4.125)))
            << c.feed << ": " << printer.pictures()[0].area.x() << "," << printer.pictures()[0].area.y();
    }
}
