// Whole numbers of 16 to 19 digits in the Numeric and Decimal columns of a
// table that another program wrote, merged onto address labels as a Code 39
// barcode and printed into a PDF file: every digit prints, read back by a
// scanner from the PDF's raster.

#include "printing/pdfprint.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/objects/objecttype.h"
#include "printsetup/clsPrintContext.h"
#include "tests/barcode/zbarscan.h"
#include "tests/platform/databasefixture.h"
#include "tests/printing/barcodesheet.h"
#include "tests/printing/pdfraster.h"

#include <QStandardPaths>

using namespace sheettest;

namespace {

class LongNumbers : public BarcodeSheetTest {
protected:
    // Address labels of one Code 39 barcode linked to the column, its text shown.
    void makeLabels(const QString &column)
    {
        // Clear of the label's edges by ten modules, as Code 39 keeps them.
        document = labelsOfOneBarcode(BarcodeType::Code39, {40, 40, 708, 220}, [&](clsBarcode &barcode) {
            barcode.setRawCode("0");
            barcode.setFieldName(column);
            barcode.setDatabaseAssociated(true);
        });
    }

    std::unique_ptr<clsDocument> document;
};

} // namespace

TEST_F(LongNumbers, FromNumericAndDecimalColumnsPrintEveryDigit)
{
    if (!havePoppler() || QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "poppler-utils and zbar-tools are needed to read the PDF back";
    const QStringList numbers{"1234567890123456", "12345678901234567", "123456789012345678",
                              "9223372036854775807"};
    const QString database = folder.filePath("parts.db");
    QString sql = "CREATE TABLE Parts(Serial NUMERIC, Lot DECIMAL(19, 0));";
    for (const QString &number : numbers)
        sql += QString("INSERT INTO Parts VALUES(%1, %1);").arg(number);
    vlm::test::writeWithSqlite(database, sql.toUtf8().constData());

    for (const QString column : {"Serial", "Lot"}) {
        SCOPED_TRACE(column.toStdString());
        makeLabels(column);
        auto source = std::make_shared<clsDatabase>();
        ASSERT_TRUE(source->associateDatabase(database));
        source->setAssociatedTable("Parts");
        document->setDatabaseSettings(source);
        clsPrintContext &context = document->getPrintContext();
        context.setStartRecord(0);
        context.setEndRecord(int32_t(numbers.size()) - 1);
        context.setPrintSequence(PrintSequence::Interleaved);
        const QString pdf = folder.filePath(column + ".pdf");
        const vlm::PdfPrintResult result = vlm::printDocumentToPdf(*document, pdf, {1, std::nullopt});
        ASSERT_TRUE(result.printed);
        ASSERT_EQ(result.kind, vlm::CardKind::Merged);
        EXPECT_EQ(result.cardsNoted, 0);
        EXPECT_TRUE(vlm::test::messages().shown().empty());

        // The first four labels, row by row: the left margin 0.1875 in and a
        // pitch of 2.75 in across, the top margin 0.5 in and 1 in down.
        const QImage page = pdfPage(pdf, 1, 300);
        ASSERT_FALSE(page.isNull());
        for (int r = 0; r < numbers.size(); ++r) {
            SCOPED_TRACE(r);
            const QRect cell(qRound(56.25 + 825 * (r % 3)), 150 + 300 * (r / 3), 788, 300);
            EXPECT_EQ(zbartest::scan(page.copy(cell)), numbers[r]);
        }
    }
}
