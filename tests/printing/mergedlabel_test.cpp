// A merged address label as the print path renders it: two merge fields in
// DejaVu Sans 9 points bold and a Code 39 barcode of a column with its
// text, for three records. The cards' pixels are pinned by their digests
// (the renderer's output must not change when it is made faster), and a
// card's barcode reads back as its record's, also from a PDF of the run.
// The cards are drawn on every core: a run of several sheets with an
// auto-number beside them prints the same file on one thread and on many.

#include "printing/sheetcomposer.h"

#include "barcode/barcodeobjects.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "datamerge/clsAutoNumber.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/datamergeobjects.h"
#include "document/clsDocument.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/richedit.h"
#include "printing/pdfprint.h"
#include "printsetup/clsPrintContext.h"
#include "tests/barcode/zbarscan.h"
#include "tests/printing/pdfraster.h"
#include "tests/printing/sheetfixture.h"
#include "tests/printing/threadedpdf.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace sheettest;

namespace {

// The three records' names. The threaded test reuses them cyclically with r % 3.
const char *const Names[] = {"Ada Lovelace", "Alan Turing", "Grace Hopper"};

class MergedLabel : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        // The colour and barcode tables and the object registrations are set up before the layer's
        // objects are made further down.
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        fakes.keep(vlm::services::objectCreators);
        vlm::registerDocumentObjects();
        vlm::registerDataMergeObjects();
        vlm::registerBarcodeObjects();

        // The database file is replaced, so each test starts from exactly the three records below.
        database = vlm::Database::create(folder.filePath("labels.db"), vlm::ExistingFile::Replace);
        database->createTable("Labels", {{"Name", vlm::FieldType::Text, 50},
                                         {"Address", vlm::FieldType::Text, 80},
                                         {"SN", vlm::FieldType::Text, 20}});
        std::unique_ptr<vlm::Recordset> adding = database->openRecordset(vlm::Query{"Labels"});
        for (int r = 0; r < 3; ++r) {
            adding->addNew();
            adding->setValue("Name", QString::fromLatin1(Names[r]));
            // Record 0's address ends in 07919, and record 2's ends in 7919 × 3 = 23757, padded to
            // five digits.
            adding->setValue("Address", QStringLiteral("%1 Main Street, Springfield %2")
                                            .arg(r + 1)
                                            .arg(7919 * (r + 1), 5, 10, QLatin1Char('0')));
            // Serial numbers SN000001 to SN000003. The barcode tests expect SN000003 from record
            // 2.
            adding->setValue("SN", QStringLiteral("SN%1").arg(r + 1, 6, 10, QLatin1Char('0')));
            adding->update();
        }
        adding->close();

        clsPageSettings page = pageOf(addressLabels(), "Edge", DocumentType::Label);
        document.assignPageSettings(&page);
        auto layer = std::make_shared<clsLayer>();
        document.getDocumentLayers().addLayer(layer);
        clsPageSettings &settings = document.getPageSettings();
        const clsDBField name = field("Name", 30, 18, settings);
        add(*layer, ObjectType::DatabaseField, name);
        // The address field sits directly under the name field, offset by the name's height.
        add(*layer, ObjectType::DatabaseField, field("Address", 30, 18 + name.getHeight(), settings));
        clsBarcode barcode;
        barcode.setCodeType(BarcodeType::Code39);
        barcode.setFontName("DejaVu Sans");
        barcode.setFontSize(9);
        barcode.setTextDisplayed(true);
        // The raw code matches record 0's serial. The printed code follows the SN column through
        // the field link.
        barcode.setRawCode("SN000001");
        barcode.setFieldName("SN");
        barcode.setDatabaseAssociated(true);
        barcode.reshapeObject(30, 150, 720, 126);
        barcode.recreatePicture(settings, false, 0, nullptr);
        add(*layer, ObjectType::Barcode, barcode);

        // Records 0 to 2, one replica each, interleaved.
        clsPrintContext &context = document.getPrintContext();
        context.setTotalRecords(3);
        context.setStartRecord(0);
        context.setEndRecord(2);
        context.setReplicas(1);
        context.setPrintSequence(PrintSequence::Interleaved);
    }

    static clsDBField field(const QString &column, int32_t left, int32_t top, clsPageSettings &page)
    {
        // The whole text "<column>" is selected before bolding, so every character of the field is
        // bold.
        vlm::RichEdit editor;
        editor.setDefaultFont("DejaVu Sans", 9);
        editor.setText("<" + column + ">");
        editor.setSelStart(0);
        editor.setSelLength(editor.textLength());
        editor.setSelBold(true);
        clsDBField merged;
        merged.setFieldName(column);
        merged.getTextProperties().setTextRTF(editor.textRTF());
        merged.setLeft(left);
        merged.setTop(top);
        merged.recreatePicture(page, false, 0, nullptr);
        return merged;
    }

    static void add(clsLayer &layer, int32_t type, const vlm::DrawingObject &data)
    {
        auto object = std::make_shared<clsObject>();
        object->setObjectData(type, &data);
        layer.addObjectToLayer(1, object);
    }

    // The cards of the run as the printer would get them.
    QList<QImage> printedCards()
    {
        // A fresh recordset for every run, so a run always starts at the first record.
        std::unique_ptr<vlm::Recordset> records = database->openRecordset(vlm::Query{"Labels"});
        vlm::RecordingSurface printer = vlm::RecordingSurface::printerOf(document.getPageSettings());
        vlm::SheetComposer composer(document, printer, vlm::CardKind::Merged, CardScale::Full, records.get());
        EXPECT_TRUE(composer.composeRun());
        QList<QImage> cards;
        for (const vlm::RecordedPicture &placed : printer.pictures())
            cards << placed.picture.convertToFormat(QImage::Format_RGB32);
        return cards;
    }

    static std::string digest(const QImage &card)
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (int y = 0; y < card.height(); ++y)
            hash.addData(QByteArrayView(card.constScanLine(y), card.width() * 4));
        return hash.result().toHex().left(16).toStdString();
    }

    // The mean difference of the channels of two pictures of one size.
    static double difference(const QImage &a, const QImage &b)
    {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                       + std::abs(qBlue(p) - qBlue(q));
            }
        // Mean absolute difference per channel, from 0 to 255. It reads b at a's coordinates, so b
        // must be at least as large as a.
        return sum / (3.0 * a.width() * a.height());
    }

    vlm::test::TempProgramFolder program;
    QTemporaryDir folder;
    std::unique_ptr<vlm::Database> database;
    clsDocument document;
};

} // namespace

TEST_F(MergedLabel, EveryCardKeepsItsPixelsAndItsBarcodeReads)
{
    const QList<QImage> cards = printedCards();
    ASSERT_EQ(cards.size(), 3);
    EXPECT_TRUE(vlm::test::messages().shown().empty());
    // Each record's card digest is pinned. Any change to the rendered pixels changes these
    // digests.
    const std::string expected[] = {"8ade46f7176bbe31", "f51b0e0c11eb3856", "913d0b475fbeb648"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(cards[r].size(), QSize(788, 300));
        EXPECT_EQ(digest(cards[r]), expected[r]) << "record " << r;
    }
    // A second run over the same records gives the same cards.
    const QList<QImage> again = printedCards();
    ASSERT_EQ(again.size(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(again[r], cards[r]) << "record " << r;
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    EXPECT_EQ(zbartest::scan(cards[2]), QStringLiteral("SN000003"));
}

TEST_F(MergedLabel, APdfOfTheRunShowsEachRecordInItsCellAndItsBarcodeReads)
{
    if (!sheettest::havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftoppm, pdfinfo) is not installed";
    // The directly composed cards are the reference that each PDF cell is compared with.
    const QList<QImage> cards = printedCards();
    ASSERT_EQ(cards.size(), 3);
    auto source = std::make_shared<clsDatabase>();
    ASSERT_TRUE(source->associateDatabase(folder.filePath("labels.db")));
    document.setDatabaseSettings(source);
    const QString pdf = folder.filePath("labels.pdf");
    const vlm::PdfPrintResult result = vlm::printDocumentToPdf(document, pdf, {1, std::nullopt});
    ASSERT_TRUE(result.printed);
    EXPECT_EQ(result.kind, vlm::CardKind::Merged);
    // All three records fit on one sheet.
    EXPECT_EQ(sheettest::pdfPageCount(pdf), 1);

    // The first row of labels at 300 dpi, from the top margin: records 0, 1
    // and 2 in its three cells, each nearest the card of its own record.
    const QImage row = sheettest::pdfPage(pdf, 1, 300, QRect(0, 150, 2550, 300));
    ASSERT_EQ(row.height(), 300);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // The left margin is 0.1875 in × 300 = 56.25 px and the pitch is 2.75 in = 825 px. Record
        // 2's cell therefore starts at 56.25 + 1650 = 1706.25, rounded to 1706.
        const QImage cell = row.copy(qRound(56.25 + 825 * r), 0, cards[r].width(), cards[r].height());
        const double own = difference(cell, cards[r]);
        // The PDF cell must be close to its own card and at least twice as far from either other
        // card. This proves the records landed in order.
        EXPECT_LT(own, 4.0);
        for (int other = 0; other < 3; ++other)
            if (other != r) {
                EXPECT_LT(own * 2, difference(cell, cards[other])) << "record " << other;
            }
        if (r == 2 && !QStandardPaths::findExecutable("zbarimg").isEmpty()) {
            EXPECT_EQ(zbartest::scan(cell), QStringLiteral("SN000003")); // as a scanner reads the page
        }
    }
}

TEST_F(MergedLabel, APdfOfSeveralSheetsIsTheSameByteForByteOnOneThreadAndOnMany)
{
    std::unique_ptr<vlm::Recordset> adding = database->openRecordset(vlm::Query{"Labels"});
    // Records 3 to 99 are added, making 100 records: enough for several sheets.
    for (int r = 3; r < 100; ++r) {
        adding->addNew();
        adding->setValue("Name", QString::fromLatin1(Names[r % 3]) + QStringLiteral(" %1").arg(r));
        adding->setValue("Address", QStringLiteral("%1 Main Street").arg(r + 1));
        adding->setValue("SN", QStringLiteral("SN%1").arg(r + 1, 6, 10, QLatin1Char('0')));
        adding->update();
    }
    adding->close();
    clsAutoNumber number;
    number.setLeft(600);
    number.setTop(18);
    number.recreatePicture(document.getPageSettings(), false, 0, nullptr);
    // Layer item 1 is the layer built in SetUp. The auto-number goes beside the name at the same
    // top.
    add(*document.getDocumentLayers().getLayerItem(1), ObjectType::AutoNumber, number);
    clsPrintContext &context = document.getPrintContext();
    context.setTotalRecords(100);
    context.setEndRecord(99);
    auto source = std::make_shared<clsDatabase>();
    ASSERT_TRUE(source->associateDatabase(folder.filePath("labels.db")));
    document.setDatabaseSettings(source);

    // The file printed on that many threads.
    const auto printed = [&](int threads) {
        return pdfOnThreads(document, folder.filePath(QStringLiteral("run%1.pdf").arg(threads)),
                            {1, std::nullopt}, threads, 100, 4);
    };
    const QByteArray one = printed(1);
    ASSERT_FALSE(one.isEmpty());
    // Each thread count must give exactly the bytes printed on one thread.
    for (const int threads : {vlm::defaultCardThreads(), 3, 16})
        EXPECT_TRUE(printed(threads) == one) << "threads: " << threads;
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}
