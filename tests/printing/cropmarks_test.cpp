// The three crop-mark styles as the engine draws them after each card, and
// the printable-area border of the preview.

#include "printing/clsPrintEngine.h"
#include "printing/modBorder.h"

#include "tests/printing/sheetfixture.h"

#include <QMap>
#include <QSet>

#include <algorithm>

using namespace sheettest;
using vlm::RecordedLine;
using vlm::RecordingSurface;

namespace {

// An expected line as its two ends in inches; drawsExactly compares it with a recorded line
// through sameSegment.
struct Segment {
    QPointF from;
    QPointF to;
};

// Every recorded line matches one expected segment and every expected
// segment is drawn, in any order; reports what is missing or extra.
testing::AssertionResult drawsExactly(const QList<RecordedLine> &lines, QList<Segment> expected)
{
    // Recorded lines that matched none of the expected segments still unclaimed.
    QList<RecordedLine> extra;
    for (const RecordedLine &line : lines) {
        // Each expected segment can be claimed only once, because a match is erased. So a line
        // drawn twice when only one copy is expected shows up as extra. That is also why expected
        // is taken by value.
        const auto it = std::find_if(expected.begin(), expected.end(),
                                     [&](const Segment &s) { return sameSegment(line, s.from, s.to); });
        if (it == expected.end())
            extra.append(line);
        else
            expected.erase(it);
    }
    // Success needs both leftovers empty: nothing drawn beyond the list and nothing in the list
    // left undrawn.
    if (extra.isEmpty() && expected.isEmpty())
        return testing::AssertionSuccess();
    // The failure message gives every extra line and then every missing segment with its
    // coordinates, so one failure shows the whole difference.
    testing::AssertionResult failure = testing::AssertionFailure();
    for (const RecordedLine &l : extra)
        failure << "extra (" << l.from.x() << "," << l.from.y() << ")-(" << l.to.x() << "," << l.to.y()
                << ") ";
    for (const Segment &s : expected)
        failure << "missing (" << s.from.x() << "," << s.from.y() << ")-(" << s.to.x() << "," << s.to.y()
                << ") ";
    return failure;
}

// Keeps only the lines of one style. Tests compare its count with the full count to check that
// every line has that style.
QList<RecordedLine> withStyle(const QList<RecordedLine> &lines, int32_t style)
{
    QList<RecordedLine> found;
    for (const RecordedLine &l : lines)
        if (l.style == style)
            found.append(l);
    return found;
}

} // namespace

// The second column starts at 0.25 + 3.5 + 0.25 = 4.0. The top is the margin 0.5 less the
// printer's top border of 0.2, as the border test lists it for this printer, which gives 0.3.
TEST_F(SheetTest, DottedMarksOutlineEachCellFromThePrintableArea)
{
    // Left margin 0.5 on a printer with a left border of 0.25: the first
    // cell's left edge is drawn 0.25 into the printable area.
    Sheet sheet{3.5, 2, 1, 2, 0.5, 0.5, 0.25, 0, CropMarks::Dotted};
    const clsPageSettings page = pageOf(sheet, "Office");
    RecordingSurface printer = RecordingSurface::printerOf(page);
    clsPrintEngine engine;
    engine.pasteSameCardAllOverThePage(page, printer, solidCard(qRgb(9, 9, 9)));

    const double x0 = 0.25, x1 = 0.25 + 3.75, y = 0.3;
    // Four sides per cell, in this order: top, right, bottom, left. Adjacent cells do not share
    // sides because the cells are 0.25 apart.
    EXPECT_TRUE(drawsExactly(printer.lines(), {
                                                  {{x0, y}, {x0 + 3.5, y}},
                                                  {{x0 + 3.5, y}, {x0 + 3.5, y + 2}},
                                                  {{x0, y + 2}, {x0 + 3.5, y + 2}},
                                                  {{x0, y}, {x0, y + 2}},
                                                  {{x1, y}, {x1 + 3.5, y}},
                                                  {{x1 + 3.5, y}, {x1 + 3.5, y + 2}},
                                                  {{x1, y + 2}, {x1 + 3.5, y + 2}},
                                                  {{x1, y}, {x1, y + 2}},
                                              }));
    // Equal counts mean no line was drawn in any style other than dotted.
    EXPECT_EQ(withStyle(printer.lines(), vlm::SurfaceLineStyle::Dotted).size(), printer.lines().size());
    for (const RecordedLine &l : printer.lines())
        EXPECT_EQ(l.color, vlm::Black);
}

TEST_F(SheetTest, CrossMarksOfTouchingCellsFallOnNineCorners)
{
    // 2 x 2 cards of 3.5 x 2 with margins 0.5 and no gaps, previewed.
    Sheet sheet{3.5, 2, 2, 2, 0.5, 0.5, 0, 0, CropMarks::Cross};
    const clsPageSettings page = pageOf(sheet, "Office");
    RecordingSurface preview = RecordingSurface::previewOf(page);
    clsPrintEngine engine;
    engine.pasteSameCardAllOverThePage(page, preview, solidCard(qRgb(9, 9, 9)));

    // Two cells in each direction, each with four corners and two arms per corner: 4 * 4 * 2 = 32
    // lines.
    ASSERT_EQ(preview.lines().size(), 4 * 4 * 2);
    EXPECT_EQ(withStyle(preview.lines(), vlm::SurfaceLineStyle::Solid).size(), preview.lines().size());
    // Every line is an arm pair through a corner: its centre is the corner
    // and it runs 0.1 each way, across or down.
    QMap<QPair<long, long>, int> crossesAt;
    for (const RecordedLine &l : preview.lines()) {
        const QPointF centre = (l.from + l.to) / 2;
        const QPointF arm = l.to - l.from;
        // An arm of 0.2 along one axis only, centred on the corner, is the 0.1-each-way cross arm.
        const bool down = sameInches(arm.x(), 0) && sameInches(arm.y(), 0.2);
        const bool across = sameInches(arm.y(), 0) && sameInches(arm.x(), 0.2);
        EXPECT_TRUE(down || across) << arm.x() << "," << arm.y();
        // Only the down arms are counted, so each cell's cross at a corner adds exactly one. The
        // centre is keyed in thousandths of an inch and rounded, so that centres found in floating
        // point compare exactly, for example (4.0, 2.5) becomes (4000, 2500).
        if (down)
            ++crossesAt[{std::lround(centre.x() * 1000), std::lround(centre.y() * 1000)}];
    }
    // Previewed, so there is no printer offset. Columns fall at 0.5, 0.5 + 3.5 = 4.0 and 7.5, and
    // rows at 0.5, 2.5 and 4.5.
    const QList<QPair<long, long>> corners = {{500, 500},  {4000, 500},  {7500, 500},
                                              {500, 2500}, {4000, 2500}, {7500, 2500},
                                              {500, 4500}, {4000, 4500}, {7500, 4500}};
    // Exactly nine distinct centres: corners shared by touching cells coincide and are not spread
    // apart.
    EXPECT_EQ(crossesAt.size(), corners.size());
    for (const auto &corner : corners)
        EXPECT_TRUE(crossesAt.contains(corner)) << corner.first << "," << corner.second;
    // The centre is drawn by all four cells, the edge middles by two, the
    // outer corners by one.
    EXPECT_EQ(crossesAt.value({4000, 2500}), 4);
    EXPECT_EQ(crossesAt.value({4000, 500}), 2);
    EXPECT_EQ(crossesAt.value({500, 500}), 1);
}

TEST_F(SheetTest, PageMarksTickTheDrawableEdgesFacingEachCell)
{
    // One surface to check: the printer by name, and whether the ticks go to its printer surface
    // or to its preview.
    struct PageMarkCase {
        const char *printer;
        bool onPrinter;
        // What the ticks must be, as drawn on that surface.
        QList<Segment> expected;
    };
    // One 3.5 x 2 card at margins 1 and 2 on Letter. Previewed, the edges
    // are the paper's (8.5 x 11); on the bordered printer, the printable
    // area's (8.5 - 0.55 = 7.95 wide, 11 - 0.6 = 10.4 high), the cell moved
    // by -0.25, -0.2.
    const PageMarkCase cases[] = {
        {"Office",
         false,
         {{{1, 0}, {1, 0.1}},
          {{4.5, 0}, {4.5, 0.1}},
          {{0, 2}, {0.1, 2}},
          {{0, 4}, {0.1, 4}},
          {{8.5, 2}, {8.4, 2}},
          {{8.5, 4}, {8.4, 4}},
          {{1, 11}, {1, 10.9}},
          {{4.5, 11}, {4.5, 10.9}}}},
        {"Office",
         true,
         {{{0.75, 0}, {0.75, 0.1}},
          {{4.25, 0}, {4.25, 0.1}},
          {{0, 1.8}, {0.1, 1.8}},
          {{0, 3.8}, {0.1, 3.8}},
          {{7.95, 1.8}, {7.85, 1.8}},
          {{7.95, 3.8}, {7.85, 3.8}},
          {{0.75, 10.4}, {0.75, 10.3}},
          {{4.25, 10.4}, {4.25, 10.3}}}},
        {"Edge",
         true,
         {{{1, 0}, {1, 0.1}},
          {{4.5, 0}, {4.5, 0.1}},
          {{0, 2}, {0.1, 2}},
          {{0, 4}, {0.1, 4}},
          {{8.5, 2}, {8.4, 2}},
          {{8.5, 4}, {8.4, 4}},
          {{1, 11}, {1, 10.9}},
          {{4.5, 11}, {4.5, 10.9}}}},
    };
    for (const PageMarkCase &c : cases) {
        // The sheet is one 3.5 x 2 card at left margin 1 and top margin 2. Only the surface
        // differs between cases.
        const clsPageSettings page = pageOf(Sheet{3.5, 2, 1, 1, 1, 2, 0, 0, CropMarks::PageMarks}, c.printer);
        RecordingSurface surface =
            c.onPrinter ? RecordingSurface::printerOf(page) : RecordingSurface::previewOf(page);
        clsPrintEngine engine;
        // Cell 0 is the only cell. Its left and top ticks are expected as well as its right and
        // bottom ones.
        engine.pasteCardOnThePage(page, surface, solidCard(qRgb(9, 9, 9)), 0);
        // The printer name and surface kind are streamed so a failure says which case broke.
        EXPECT_TRUE(drawsExactly(surface.lines(), c.expected))
            << c.printer << (c.onPrinter ? " printer" : " preview");
    }
}

TEST_F(SheetTest, PageMarksAtTheTopAndLeftOnlyForTheFirstRowAndColumn)
{
    // 2 x 2 cards of 2 x 1 at margins 0.5, 0.25 apart: the second row has no
    // top ticks and the second column no left ticks; every cell ticks the
    // right and the bottom edge.
    const clsPageSettings page = pageOf(Sheet{2, 1, 2, 2, 0.5, 0.5, 0.25, 0.25, CropMarks::PageMarks});
    RecordingSurface preview = RecordingSurface::previewOf(page);
    clsPrintEngine engine;
    const QImage card = solidCard(qRgb(9, 9, 9));

    // Cells are numbered row by row: index 3 on this 2 x 2 sheet is row 1, column 1. Its edges are
    // x = 0.5 + 2 + 0.25 = 2.75 to 4.75 and y = 0.5 + 1 + 0.25 = 1.75 to 2.75.
    engine.pasteCardOnThePage(page, preview, card, 3); // row 1, column 1
    EXPECT_TRUE(drawsExactly(preview.lines(), {{{8.5, 1.75}, {8.4, 1.75}},
                                               {{8.5, 2.75}, {8.4, 2.75}},
                                               {{2.75, 11}, {2.75, 10.9}},
                                               {{4.75, 11}, {4.75, 10.9}}}));
    // Clears the recorded lines so the next check sees only the next cell's ticks.
    preview.forget();
    // Row 0 gets top ticks even in column 1. Its right ticks are at the first row's y of 0.5 and
    // 1.5.
    engine.pasteCardOnThePage(page, preview, card, 1); // row 0, column 1
    EXPECT_TRUE(drawsExactly(preview.lines(), {{{2.75, 0}, {2.75, 0.1}},
                                               {{4.75, 0}, {4.75, 0.1}},
                                               {{8.5, 0.5}, {8.4, 0.5}},
                                               {{8.5, 1.5}, {8.4, 1.5}},
                                               {{2.75, 11}, {2.75, 10.9}},
                                               {{4.75, 11}, {4.75, 10.9}}}));
    preview.forget();
    // Column 0 gets left ticks even in row 1. Its bottom ticks are at the first column's x of 0.5
    // and 2.5.
    engine.pasteCardOnThePage(page, preview, card, 2); // row 1, column 0
    EXPECT_TRUE(drawsExactly(preview.lines(), {{{0, 1.75}, {0.1, 1.75}},
                                               {{0, 2.75}, {0.1, 2.75}},
                                               {{8.5, 1.75}, {8.4, 1.75}},
                                               {{8.5, 2.75}, {8.4, 2.75}},
                                               {{0.5, 11}, {0.5, 10.9}},
                                               {{2.5, 11}, {2.5, 10.9}}}));
}

TEST_F(SheetTest, NoMarksForStyleNoneNorForAnEnvelopeOnThePrinter)
{
    const clsPageSettings plain = pageOf(Sheet{3.5, 2, 2, 2, 0.5, 0.5, 0, 0, CropMarks::None});
    RecordingSurface preview = RecordingSurface::previewOf(plain);
    clsPrintEngine engine;
    engine.pasteSameCardAllOverThePage(plain, preview, solidCard(qRgb(9, 9, 9)));
    // With no crop marks the four cards are still pasted; only the lines are absent.
    EXPECT_EQ(preview.pictures().size(), 4);
    EXPECT_TRUE(preview.lines().isEmpty());

    // Each drawing style is tried on an envelope. The printer gets the single picture and no
    // marks, while the preview of the same envelope still draws them.
    for (int32_t style : {CropMarks::Dotted, CropMarks::Cross, CropMarks::PageMarks}) {
        // The printer is selected again before each envelope's settings are built.
        ASSERT_TRUE(modPrinterDriver::selectPrinter("Office"));
        clsPageSettings envelope;
        envelope.setPaperSizeNumber(1, true);
        envelope.setDocumentType(DocumentType::Envelope);
        envelope.setCropMarks(style);
        RecordingSurface printer = RecordingSurface::printerOf(envelope);
        RecordingSurface envelopePreview = RecordingSurface::previewOf(envelope);
        engine.pasteSameCardAllOverThePage(envelope, printer, solidCard(qRgb(9, 9, 9)));
        engine.pasteSameCardAllOverThePage(envelope, envelopePreview, solidCard(qRgb(9, 9, 9)));
        EXPECT_EQ(printer.pictures().size(), 1) << style;
        EXPECT_TRUE(printer.lines().isEmpty()) << style;
        EXPECT_FALSE(envelopePreview.lines().isEmpty()) << style;
    }
}

TEST_F(SheetTest, UnknownStylesDrawNothingAndMarksTakeTheForeColour)
{
    const clsPageSettings page = pageOf(businessCards());
    RecordingSurface preview = RecordingSurface::previewOf(page);
    // None of these values is a drawing style, so none of them draws a line.
    for (int32_t style : {-1, 0, 3, 4})
        modBorder::drawCellMarks(preview, style, 1, 1, 1, 1);
    EXPECT_TRUE(preview.lines().isEmpty());

    preview.setForeColor(vlm::rgb(0, 0, 255));
    // A cross for one cell is four corners of two arms each, 8 lines, all in the surface's fore
    // colour.
    modBorder::drawCellMarks(preview, CropMarks::Cross, 1, 1, 1, 1);
    ASSERT_EQ(preview.lines().size(), 8);
    for (const RecordedLine &l : preview.lines())
        EXPECT_EQ(l.color, vlm::rgb(0, 0, 255));
}

TEST_F(SheetTest, PrintableAreaBorderLiesTheGripsInsideThePage)
{
    struct BorderCase {
        const char *printer;
        int32_t orientation;
        // Each grip is the width the printer cannot print along that side of the paper, in inches.
        double l, r, t, b; // the grips as the paper lies
        double w, h;
    };
    // Landscape turns the portrait grips: its left and right are the portrait top and bottom (0.2,
    // 0.4), and its top and bottom are the portrait left and right (0.25, 0.3). The paper's width
    // and height swap too. With no grips, the border lies on the paper's edge.
    const BorderCase cases[] = {
        {"Office", modPrinterDriver::Portrait, 0.25, 0.3, 0.2, 0.4, 8.5, 11},
        {"Office", modPrinterDriver::Landscape, 0.2, 0.4, 0.25, 0.3, 11, 8.5},
        {"Edge", modPrinterDriver::Portrait, 0, 0, 0, 0, 8.5, 11},
    };
    for (const BorderCase &c : cases) {
        Sheet sheet = businessCards();
        sheet.orientation = c.orientation;
        const clsPageSettings page = pageOf(sheet, c.printer);
        RecordingSurface preview = RecordingSurface::previewOf(page);
        clsPrintEngine engine;
        engine.drawBorderForPrintableArea(page, preview);
        // The rectangle is inset by the grips: top, right, bottom and left sides.
        EXPECT_TRUE(drawsExactly(preview.lines(), {{{c.l, c.t}, {c.w - c.r, c.t}},
                                                   {{c.w - c.r, c.t}, {c.w - c.r, c.h - c.b}},
                                                   {{c.l, c.h - c.b}, {c.w - c.r, c.h - c.b}},
                                                   {{c.l, c.t}, {c.l, c.h - c.b}}}))
            << c.printer << " " << c.orientation;
        // Every border side is dotted and light grey, unlike the black crop marks.
        for (const RecordedLine &l : preview.lines()) {
            EXPECT_EQ(l.style, vlm::SurfaceLineStyle::Dotted);
            EXPECT_EQ(l.color, vlm::Color(0xC0C0C0));
        }
    }
}
