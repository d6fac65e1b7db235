// Label documents on the stocks of the catalogue installed beside the
// program: the cells of a printed sheet are where the stock puts its labels.

#include "document/clsLabels.h"
#include "common/labelstockcatalogue.h"
#include "common/services.h"
#include "platform/paths.h"
#include "printing/clsPrintEngine.h"

#include "tests/printing/sheetfixture.h"
#include "tests/support/fakeservices.h"

using namespace sheettest;
using vlm::RecordingSurface;

namespace {

class LabelStockSheet : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        labels.setFileName(vlm::Paths::executableFolder() + QStringLiteral("/templates/vlml.vdb"));
        ASSERT_FALSE(labels.GetfileName().isEmpty());
        labels.openFile();
        catalogueService.install(vlm::services::labelStockCatalogue, &labels);
    }

    // A label document of that stock on Letter, its labels at 300 dpi.
    static clsPageSettings labelPage(const QString &category, const QString &product, double width,
                                     double height)
    {
        EXPECT_TRUE(modPrinterDriver::selectPrinter(QStringLiteral("Edge")));
        clsPageSettings page;
        page.setDocumentType(DocumentType::Label);
        page.setPaperSizeNumber(1, true);
        page.setDocumentDimensions(1, width, height, 300);
        page.setLabelCategory(category);
        page.setLabelProduct(product);
        return page;
    }

    // The cards of one sheet, each in its cell: inches from the paper's corner.
    static QList<QRectF> cellsOf(const clsPageSettings &page)
    {
        RecordingSurface preview = RecordingSurface::previewOf(page);
        clsPrintEngine engine;
        const QImage card = solidCard(qRgb(10, 20, 30));
        for (int64_t i = 0; i < int64_t(page.getNumOfRows()) * page.getNumOfCols(); ++i)
            engine.pasteCardOnThePage(page, preview, card, i);
        QList<QRectF> cells;
        for (const auto &picture : preview.pictures())
            cells.append(picture.area);
        return cells;
    }

    clsLabels labels;
    vlm::test::FakeServices catalogueService; // after the catalogue it installs
};

TEST_F(LabelStockSheet, Avery5160PrintsItsThirtyAddressLabelsWhereTheSheetHasThem)
{
    const clsPageSettings page = labelPage("Avery", "5160", 2.625, 1);
    ASSERT_EQ(page.getNumOfCols(), 3);
    ASSERT_EQ(page.getNumOfRows(), 10);

    const QList<QRectF> cells = cellsOf(page);
    ASSERT_EQ(cells.size(), 30);
    for (int i = 0; i < 30; ++i) {
        // 0.15625 and 0.5 inch in, 2.78125 inches from column to column, 1 from row to row.
        const QRectF expected(0.15625 + (i % 3) * 2.78125, 0.5 + (i / 3) * 1.0, 2.625, 1);
        EXPECT_TRUE(sameArea(cells[i], expected)) << i << ": " << cells[i].x() << ", " << cells[i].y();
    }
}

TEST_F(LabelStockSheet, ThePreferencesDefaultStockIsTheBuiltInTwoByFive)
{
    // The preferences name the built-in stock in lower case.
    const clsPageSettings page = labelPage("<custom>", "<custom>", 3.5, 2);
    EXPECT_EQ(page.getNumOfCols(), 2);
    EXPECT_EQ(page.getNumOfRows(), 5);

    const QList<QRectF> cells = cellsOf(page);
    ASSERT_EQ(cells.size(), 10);
    EXPECT_TRUE(sameArea(cells.front(), QRectF(0.75, 0.5, 3.5, 2)));
    EXPECT_TRUE(sameArea(cells.back(), QRectF(4.25, 8.5, 3.5, 2)));
}

} // namespace
