// Print runs that ask much memory of every card thread, run by the render
// tool on 16 threads under a 4 GB address-space limit (prlimit --as): a
// merged label the size of a Letter page at 600 dpi with a merge field, a
// merge picture, a linked barcode and an auto-number prints (or refuses
// with the message a card that cannot be drawn gives), never ends by a
// signal; and a label whose serial UPC-A is far taller than the card prints
// the same file, byte for byte, on 1 thread and on 16.

#include "barcode/barcodeobjects.h"
#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "barcode/modBarcode.h"
#include "common/modColor.h"
#include "common/modError.h"
#include "datamerge/clsAutoNumber.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/documenttype.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/objecttype.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/display.h"
#include "printsetup/clsPrintContext.h"
#include "tests/printing/pdfraster.h"
#include "tests/support/bytes.h"
#include "tests/support/documentfile.h"
#include "tests/support/fakeservices.h"
#include "tests/support/programobjects.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The address space every run here may take.
const QString Limit = QStringLiteral("4294967296");

struct LimitedRun {
    bool signalled = false; // ended by a signal (or did not end)
    int status = -1;
    QString errors;
};

// The render tool printing the document into the PDF file on that many
// threads, under the address-space limit.
LimitedRun printUnderTheLimit(const QString &document, const QString &pdf, int threads)
{
    QProcess tool;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender");
    const QStringList arguments{document, QStringLiteral("--print"), pdf, QStringLiteral("--threads"),
                                QString::number(threads)};
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reserves terabytes of address space for its shadow
    // before the tool starts, which no limit on address space leaves room
    // for: the sanitized tool runs without one, and the plain build holds
    // the tool to the limit.
    tool.start(program, arguments);
#else
    tool.start(QStringLiteral("prlimit"),
               QStringList{QStringLiteral("--as=") + Limit, QStringLiteral("--"), program} + arguments);
#endif
    const bool ended = tool.waitForFinished(120000);
    LimitedRun run;
    run.signalled = !ended || tool.exitStatus() != QProcess::NormalExit;
    run.status = tool.exitCode();
    run.errors = QString::fromLocal8Bit(tool.readAllStandardError());
    return run;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CardMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty())
            GTEST_SKIP() << "prlimit (util-linux) is not installed";
        vlm::Display::setBitsPerPixel(24);
        modColor::initializeTransparentColors();
        modBarcode::initializeBarcodeTables();
        vlm::test::registerProgramObjectsFor(registrations);
    }
    QString path(const QString &name) const { return folder.filePath(name); }

    // A document of that size in dots at the resolution, one object layer
    // with the name field at the point, merged over the records of a new
    // table of that many.
    std::shared_ptr<clsDocument> documentOf(QSize dots, int32_t dpi, int records, QPoint name)
    {
        writeItems(records);
        auto document = std::make_shared<clsDocument>();
        clsPageSettings &page = document->getPageSettings();
        page.setDocumentType(DocumentType::Label);
        page.setDocumentDimensions(0, dots.width(), dots.height(), dpi);
        page.setNumOfRows(1);
        page.setNumOfCols(1);
        page.setLeftMargin(0);
        page.setTopMargin(0);
        auto objects = std::make_shared<clsLayer>();
        document->getDocumentLayers().addLayer(objects);
        const std::shared_ptr<clsDatabase> source = document->getDatabaseSettings();
        source->associateDatabase(path(QStringLiteral("items.db")));
        source->setAssociatedTable(QStringLiteral("Items"));
        source->setQueryString(QStringLiteral("Items"), {}, {}, 2);
        clsPrintContext &context = document->getPrintContext();
        context.setTotalRecords(records);
        context.setStartRecord(0);
        context.setEndRecord(records - 1);
        context.setReplicas(1);
        add(*document, ObjectType::DatabaseField, nameField(name.x(), name.y()));
        return document;
    }
    static void add(clsDocument &document, int32_t type, const vlm::DrawingObject &data)
    {
        auto object = std::make_shared<clsObject>();
        object->setObjectData(type, &data);
        document.getDocumentLayers().getLayerItem(1)->addObjectToLayer(1, object);
    }
    // The table Items: a name, a code and a small black-and-white picture a
    // record.
    void writeItems(int records)
    {
        QImage photo(32, 32, QImage::Format_RGB32);
        photo.fill(Qt::white);
        for (int y = 0; y < 32; ++y)
            photo.setPixel(y, y, qRgb(0, 0, 0));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "png");
        database = vlm::Database::create(path(QStringLiteral("items.db")), vlm::ExistingFile::Replace);
        database->createTable(QStringLiteral("Items"),
                              {{QStringLiteral("Name"), vlm::FieldType::Text, 50},
                               {QStringLiteral("Code"), vlm::FieldType::Text, 20},
                               {QStringLiteral("Photo"), vlm::FieldType::LongBinary, 0}});
        const std::unique_ptr<vlm::Recordset> adding =
            database->openRecordset(vlm::Query{QStringLiteral("Items")});
        for (int r = 0; r < records; ++r) {
            adding->addNew();
            adding->setValue(QStringLiteral("Name"), QStringLiteral("Item %1").arg(r));
            adding->setValue(QStringLiteral("Code"), QStringLiteral("IT%1").arg(r, 4, 10, QLatin1Char('0')));
            adding->setValue(QStringLiteral("Photo"), png);
            adding->update();
        }
    }
    static clsDBField nameField(int x, int y)
    {
        clsDBField field;
        field.setFieldName(QStringLiteral("Name"));
        field.getTextProperties().setTextRTF(QByteArrayLiteral("<Name>"));
        field.setLeft(x);
        field.setTop(y);
        return field;
    }

    QTemporaryDir folder;
    std::unique_ptr<vlm::Database> database;
    vlm::test::FakeServices registrations;
};

} // namespace

TEST_F(CardMemory, ALetterPageLabelAt600DpiOn16ThreadsPrintsOrRefusesNeverASignal)
{
    constexpr int Records = 40;
    const std::shared_ptr<clsDocument> document = documentOf({5100, 6600}, 600, Records, {300, 300});
    clsDBPicture photo;
    photo.setFieldName(QStringLiteral("Photo"));
    photo.reshapeObject(300, 1000, 3000, 3000);
    add(*document, ObjectType::DatabasePicture, photo);
    clsBarcode code;
    code.setCodeType(BarcodeType::Code39);
    code.setDatabaseAssociated(true);
    code.setFieldName(QStringLiteral("Code"));
    code.reshapeObject(700, 4400, 3700, 1200); // its quiet zones clear of the card's edges
    add(*document, ObjectType::Barcode, code);
    clsAutoNumber number;
    number.setLeft(4000);
    number.setTop(300);
    add(*document, ObjectType::AutoNumber, number);
    clsRectangle frame;
    frame.reshapeObject(100, 100, 4900, 6400);
    frame.getShapeProperties().setFillStyle(1);
    add(*document, ObjectType::Rectangle, frame);
    vlm::test::writeBytes(path(QStringLiteral("big.vlm")), vlm::test::documentFileText(document));

    const QString pdf = path(QStringLiteral("big.pdf"));
    const LimitedRun run = printUnderTheLimit(path(QStringLiteral("big.vlm")), pdf, 16);
    ASSERT_FALSE(run.signalled) << run.errors.toStdString();
    // What a picture that cannot be made says, as the design's picture does.
    const QString noMemory = modError::errorText({}, vlm::ErrorNumber::NoResources, {});
    if (run.status == 0) {
        EXPECT_FALSE(run.errors.contains(noMemory)) << run.errors.toStdString();
        EXPECT_EQ(sheettest::pdfPageCount(pdf), Records);
    } else {
        EXPECT_EQ(run.status, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(noMemory)) << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(CardMemory, ABarcodeFarTallerThanItsLabelPrintsTheSameOnOneThreadAndOnSixteen)
{
    constexpr int Records = 16;
    const std::shared_ptr<clsDocument> document = documentOf({600, 300}, 300, Records, {20, 20});
    clsBarcode serial;
    serial.setCodeType(BarcodeType::UpcA);
    serial.setSerialized(true);
    serial.reshapeObject(200, 60, 380, 100000);
    add(*document, ObjectType::Barcode, serial);
    vlm::test::writeBytes(path(QStringLiteral("tall.vlm")), vlm::test::documentFileText(document));

    QByteArray printed[2];
    const int threads[2] = {1, 16};
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(testing::Message() << threads[t] << " threads");
        const QString pdf = path(QStringLiteral("tall%1.pdf").arg(threads[t]));
        const LimitedRun run = printUnderTheLimit(path(QStringLiteral("tall.vlm")), pdf, threads[t]);
        ASSERT_FALSE(run.signalled) << run.errors.toStdString();
        // Every barcode is cut at the label's edge, and said to be.
        EXPECT_EQ(run.status, 3) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("cut at the card's or the paper's edge")))
            << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("without their barcode")))
            << run.errors.toStdString();
        printed[t] = contentsOf(pdf);
        EXPECT_EQ(sheettest::pdfPageCount(pdf), Records);
    }
    ASSERT_FALSE(printed[0].isEmpty());
    EXPECT_TRUE(printed[0] == printed[1]);
}
