// A document's print run into a PDF file: the pages the quantity asks for,
// the design's colour where its cells are and white around them, read back
// with poppler.

#include "printing/pdfprint.h"

#include "common/modColor.h"
#include "document/clsDocument.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "printsetup/clsPrintContext.h"
#include "tests/printing/pdfraster.h"
#include "tests/printing/sheetfixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>

using namespace sheettest;

namespace {

// At 40 dots per inch a page of 8.5 by 11 inches renders to 340 by 440 pixels, the size each
// read-back page is checked against.
constexpr int Dpi = 40;
// The one colour of the card's rectangle, both fill and outline, and so the colour every printed
// cell must show where the rectangle lies.
const vlm::Color Fill = vlm::rgb(30, 120, 210);

// One quantity to print: the printer name handed to pageOf, the options handed to
// printDocumentToPdf, and the page and card counts the result and the PDF must both report.
struct QuantityCase {
    const char *name;
    const char *printer;
    vlm::PdfPrintOptions options;
    int pages;
    int cards;
};

// Lets googletest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const QuantityCase &c, std::ostream *os)
{
    *os << c.name;
}

class PdfPrint : public SheetTest, public testing::WithParamInterface<QuantityCase> {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the colours and the object creators are prepared on
        // top of it.
        SheetTest::SetUp();
        modColor::initializeTransparentColors();
        fakes.keep(vlm::services::objectCreators);
        vlm::registerDocumentObjects();
    }

    // A business card of 3.5 x 2 inches on the 2 x 5 sheet whose right
    // half is a solid rectangle in the fill colour, the left half bare.
    void makeCard(const char *printer)
    {
        clsPageSettings page = pageOf(businessCards(), printer);
        // With no crop marks, nothing should be drawn outside the cells, so the margin probes can
        // expect plain white.
        page.setCropMarks(CropMarks::None);
        document.assignPageSettings(&page);
        auto layer = std::make_shared<clsLayer>();
        document.getDocumentLayers().addLayer(layer);
        clsRectangle rectangle;
        // The card is 3.5 inches wide; the probes at 2.0 and 2.6 inches into the cell fall on this
        // rectangle, and the one at 0.8 inches falls on the bare half.
        rectangle.reshapeObject(525, 0, 525, 600);
        clsShapeProperties fill;
        fill.setFillStyle(0);
        fill.setFillColor(Fill);
        // The outline takes the fill colour too, so a probe near the rectangle's edge reads one
        // colour either way.
        fill.getLineProperties().setLineColor(Fill);
        rectangle.setShapeProperties(&fill);
        auto envelope = std::make_shared<clsObject>();
        envelope->setObjectData(ObjectType::Rectangle, &rectangle);
        layer->addObjectToLayer(1, envelope);
    }

    // The document makeCard builds and each test prints; it lives as long as the fixture.
    clsDocument document;
};

QPoint atInches(double x, double y)
{
    // Inches become whole pixels by truncation, e.g. (0.75 + 2.6, 0.5 + 1) at 40 dpi gives (134,
    // 60).
    return QPoint(int(x * Dpi), int(y * Dpi));
}

} // namespace

TEST_P(PdfPrint, PagesAsAskedAndTheDesignInEveryPrintedCell)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) is not installed";
    const QuantityCase &c = GetParam();
    makeCard(c.printer);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("cards.pdf");

    const vlm::PdfPrintResult result = vlm::printDocumentToPdf(document, pdf, c.options);
    EXPECT_TRUE(result.printed);
    EXPECT_EQ(result.kind, vlm::CardKind::Plain);
    EXPECT_EQ(result.pages, c.pages);
    EXPECT_EQ(result.cards, c.cards);
    // Asserted, not expected: the page loop below renders c.pages pages and would read pages that
    // are not there.
    ASSERT_EQ(pdfPageCount(pdf), c.pages);

    for (int p = 1; p <= c.pages; ++p) {
        const QImage picture = pdfPage(pdf, p, Dpi);
        ASSERT_EQ(picture.size(), QSize(340, 440)) << "page " << p;
        for (int cell = 0; cell < 10; ++cell) {
            // Two columns 3.5 inches wide from 0.75 inches, five rows 2 inches tall from 0.5
            // inches; cell 3 is at x 4.25, y 2.5.
            const double x = 0.75 + (cell % 2) * 3.5, y = 0.5 + (cell / 2) * 2;
            // Cards fill ten cells a page in order; for ThirteenCopies, page 2 prints cells 0 to 2
            // (cards 10 to 12) and leaves cells 3 to 9 white.
            const bool printed = (p - 1) * 10 + cell < c.cards;
            SCOPED_TRACE(testing::Message() << "page " << p << " cell " << cell);
            // The rectangle on the right half, the bare left half white.
            EXPECT_TRUE(nearColor(picture.pixel(atInches(x + 2.6, y + 1)),
                                  printed ? vlm::toQRgb(Fill) : qRgb(255, 255, 255)));
            // Near the cell's top edge, showing the rectangle reaches the top of the cell.
            EXPECT_TRUE(nearColor(picture.pixel(atInches(x + 2.0, y + 0.2)),
                                  printed ? vlm::toQRgb(Fill) : qRgb(255, 255, 255)));
            EXPECT_TRUE(nearColor(picture.pixel(atInches(x + 0.8, y + 1)), qRgb(255, 255, 255)));
        }
        // Just outside the sheet on each side: left of 0.75, right of 7.75, above 0.5 and below
        // 10.5 inches.
        for (const QPoint at : {atInches(0.6, 5), atInches(7.9, 5), atInches(4, 0.4), atInches(4, 10.6)})
            EXPECT_TRUE(nearColor(picture.pixel(at), qRgb(255, 255, 255))) << "page " << p << " margin";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pdf, PdfPrint,
    testing::Values(QuantityCase{"ThirteenCopies", "Office", {13, std::nullopt}, 2, 13},
                    QuantityCase{"TwoSheets", "Office", {std::nullopt, 2}, 2, 20},
                    QuantityCase{"ExactlyOneSheetEdgeToEdge", "Edge", {10, std::nullopt}, 1, 10},
                    QuantityCase{"TheContextsOwnQuantity", "Edge", {}, 1, 10}),
    [](const testing::TestParamInfo<QuantityCase> &info) { return std::string(info.param.name); });

TEST_F(PdfPrint, NoCopiesWritesNoFile)
{
    makeCard("Edge");
    QTemporaryDir folder;
    const QString pdf = folder.filePath("none.pdf");
    // Zero copies print nothing, so this test needs no poppler to read anything back.
    const vlm::PdfPrintResult result = vlm::printDocumentToPdf(document, pdf, {0, std::nullopt});
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.pages, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PdfPrint, QuantityGoesIntoTheContextAsTheOptionsDialogPutsIt)
{
    clsPrintContext context;
    context.setTotalCellsOnThePage(10);
    vlm::applyPrintQuantity(context, {7, std::nullopt});
    EXPECT_EQ(context.getVolumeOption(), VolumeOption::SpecifyCards);
    EXPECT_EQ(context.getReplicas(), 7);
    // With sheets given, sheets win over copies and the replicas become sheets times cells: 3 x 10
    // = 30.
    vlm::applyPrintQuantity(context, {7, 3});
    EXPECT_EQ(context.getVolumeOption(), VolumeOption::SpecifySheets);
    EXPECT_EQ(context.getSheets(), 3);
    EXPECT_EQ(context.getReplicas(), 30);
    // Empty options leave the context's quantity as the previous call set it.
    vlm::applyPrintQuantity(context, {});
    EXPECT_EQ(context.getReplicas(), 30);
}

// A sheet of 100 x 100 cells, of which 5 rows and 2 columns lie on the
// paper: one sheet prints those ten cards and composes no other, in a
// fraction of the time that ten thousand would take.
TEST_F(PdfPrint, ASheetOfCellsBeyondThePaperPrintsOnlyThoseOnIt)
{
    makeCard("Edge");
    Sheet sheet = businessCards();
    sheet.rows = sheet.columns = 100;
    sheet.left = sheet.top = 0.5;
    sheet.colGap = 0.5;
    sheet.rowGap = 0.25;
    clsPageSettings page = pageOf(sheet, QStringLiteral("Edge"));
    // Page marks are on here, unlike makeCard's setting; the only read-back is of the file's
    // bytes, not its pixels.
    page.setCropMarks(CropMarks::PageMarks);
    document.assignPageSettings(&page);
    QTemporaryDir folder;
    const QString pdf = folder.filePath("cells.pdf");

    const auto start = std::chrono::steady_clock::now();
    // One sheet, not a count of copies, so the cards come from the cells the paper holds.
    const vlm::PdfPrintResult result = vlm::printDocumentToPdf(document, pdf, {std::nullopt, 1});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(result.printed);
    EXPECT_EQ(result.pages, 1);
    EXPECT_EQ(result.cards, 10);
    // The time limit is what shows that the cells off the paper are never composed.
    EXPECT_LT(seconds, 3.0);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("/Subtype /Image"), 1); // the one card, embedded once
}
