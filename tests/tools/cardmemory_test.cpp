// Print runs that ask much memory of every card thread, run by the render
// tool on 16 threads under a 4 GB address-space limit (prlimit --as) and in
// a 2 GB memory control group where the test can make one: a merged label
// the size of a Letter page at 600 dpi with a merge field, a merge picture,
// a linked barcode and an auto-number prints (or refuses with the message a
// card that cannot be drawn gives), never ends by a signal; its PNG picture
// in an address space far too small says so and fails; and a label whose
// serial UPC-A is far taller than the card prints the same file, byte for
// byte, on 1 thread and on 16; and a business card on 16 threads in 1 GB
// of address space prints as on one thread.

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
#include "platform/memoryroom.h"
#include "printsetup/clsPrintContext.h"
#include "tests/printing/pdfraster.h"
#include "tests/support/bytes.h"
#include "tests/support/documentfile.h"
#include "tests/support/fakeservices.h"
#include "tests/support/programobjects.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The address space every print run here may take.
const QString Limit = QStringLiteral("4294967296");

struct LimitedRun {
    bool signalled = false; // ended by a signal (or did not end)
    int status = -1;
    QString errors;
};

// Whether the tool is built with a sanitizer, which reserves terabytes of
// address space for its shadow before the tool starts (no limit on address
// space leaves room for it), and holds memory besides the program's own (the
// shadow, AddressSanitizer's quarantine of freed memory), which a memory
// group counts.
#if defined(__SANITIZE_THREAD__)
constexpr bool ThreadSanitized = true;
#else
constexpr bool ThreadSanitized = false;
#endif
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = ThreadSanitized;
#endif

// How the process ended.
LimitedRun endOf(QProcess &tool)
{
    const bool ended = tool.waitForFinished(120000);
    if (!ended) {
        tool.kill();
        tool.waitForFinished();
    }
    LimitedRun run;
    run.signalled = !ended || tool.exitStatus() != QProcess::NormalExit;
    run.status = tool.exitCode();
    run.errors = QString::fromLocal8Bit(tool.readAllStandardError());
    return run;
}

QString renderTool()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender");
}

// The render tool with the arguments, under the address-space limit.
LimitedRun renderUnderTheLimit(const QStringList &arguments, const QString &limit = Limit)
{
    QProcess tool;
    // The sanitized tool runs without the limit, the plain build's under it.
    if (Sanitized)
        tool.start(renderTool(), arguments);
    else
        tool.start(QStringLiteral("prlimit"),
                   QStringList{QStringLiteral("--as=") + limit, QStringLiteral("--"), renderTool()}
                       + arguments);
    return endOf(tool);
}

// A memory control group of its own below the test's group, which holds
// its processes to a limit; removed with what ran in it once it goes.
class MemoryGroup {
public:
    explicit MemoryGroup(qint64 limit)
    {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("only root makes a control group");
            return;
        }
        const QList<vlm::MemoryGroup> groups =
            vlm::memoryGroupsOf(vlm::test::readBytes(QStringLiteral("/proc/self/cgroup")),
                                vlm::test::readBytes(QStringLiteral("/proc/self/mountinfo")));
        for (const vlm::MemoryGroup &group : groups) {
            // Of the unified hierarchy, only a group whose children the
            // memory controller counts.
            if (group.unified
                && !vlm::test::readBytes(group.folder + QStringLiteral("/cgroup.subtree_control"))
                        .split(' ')
                        .contains("memory"))
                continue;
            const QString folder = group.folder + QStringLiteral("/vlmtest-%1").arg(::getpid());
            if (!QDir().mkdir(folder))
                continue;
            QFile limitFile(
                folder
                + (group.unified ? QStringLiteral("/memory.max") : QStringLiteral("/memory.limit_in_bytes")));
            const QByteArray bytes = QByteArray::number(limit);
            if (limitFile.open(QIODevice::WriteOnly) && limitFile.write(bytes) == bytes.size()
                && limitFile.flush()) {
                folder_ = folder;
                return;
            }
            QDir().rmdir(folder);
        }
        why_ = QStringLiteral("no memory control group could be made below the test's (%1 hierarchies)")
                   .arg(groups.size());
    }
    ~MemoryGroup()
    {
        // Empty once its processes have been waited for; the kernel may
        // take a moment to let its last one go.
        for (QDeadlineTimer deadline(10000); !folder_.isEmpty() && !QDir().rmdir(folder_);
             QThread::msleep(50))
            if (deadline.hasExpired()) {
                ADD_FAILURE() << "the group " << folder_.toStdString() << " is left behind";
                break;
            }
    }
    MemoryGroup(const MemoryGroup &) = delete;
    MemoryGroup &operator=(const MemoryGroup &) = delete;

    bool made() const { return !folder_.isEmpty(); }
    QString why() const { return why_; }

    // The render tool with the arguments in the group: the shell that
    // starts it moves itself in first.
    LimitedRun render(const QStringList &arguments) const
    {
        QProcess tool;
        tool.start(QStringLiteral("sh"),
                   QStringList{QStringLiteral("-c"), QStringLiteral("echo $$ > \"$0\" && exec \"$@\""),
                               folder_ + QStringLiteral("/cgroup.procs"), renderTool()}
                       + arguments);
        return endOf(tool);
    }

private:
    QString folder_;
    QString why_;
};

// The render tool's arguments that print the document into the PDF file on
// that many threads.
QStringList printing(const QString &document, const QString &pdf, int threads)
{
    return {document, QStringLiteral("--print"), pdf, QStringLiteral("--threads"), QString::number(threads)};
}

// The render tool printing the document into the PDF file on that many
// threads, under the address-space limit.
LimitedRun printUnderTheLimit(const QString &document, const QString &pdf, int threads)
{
    return renderUnderTheLimit(printing(document, pdf, threads));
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

    // The merged label the size of a Letter page at 600 dpi, of 40 records:
    // a merge field, a merge picture, a linked Code 39, an auto-number and a
    // filled frame. Its file's path.
    QString writeBigLabel()
    {
        const std::shared_ptr<clsDocument> document =
            documentOf({5100, 6600}, 600, BigLabelRecords, {300, 300});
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
        const QString file = path(QStringLiteral("big.vlm"));
        vlm::test::writeBytes(file, vlm::test::documentFileText(document));
        return file;
    }
    // What a picture that cannot be made says, as the design's picture does.
    static QString noMemory() { return modError::errorText({}, vlm::ErrorNumber::NoResources, {}); }
    // The big label's run printed every card, or refused with the message
    // and wrote nothing; it did not end by a signal.
    static void expectPrintedOrRefused(const LimitedRun &run, const QString &pdf)
    {
        ASSERT_FALSE(run.signalled) << run.errors.toStdString();
        if (run.status == 0) {
            EXPECT_FALSE(run.errors.contains(noMemory())) << run.errors.toStdString();
            EXPECT_EQ(sheettest::pdfPageCount(pdf), BigLabelRecords);
        } else {
            EXPECT_EQ(run.status, 1) << run.errors.toStdString();
            EXPECT_TRUE(run.errors.contains(noMemory())) << run.errors.toStdString();
            EXPECT_FALSE(QFile::exists(pdf));
        }
    }
    static constexpr int BigLabelRecords = 40;

    QTemporaryDir folder;
    std::unique_ptr<vlm::Database> database;
    vlm::test::FakeServices registrations;
};

} // namespace

TEST_F(CardMemory, ALetterPageLabelAt600DpiOn16ThreadsPrintsOrRefusesNeverASignal)
{
    if (ThreadSanitized)
        GTEST_SKIP() << "ThreadSanitizer's shadow, several times what the cards take, is not in the room "
                        "the threads are counted against";
    const QString pdf = path(QStringLiteral("big.pdf"));
    expectPrintedOrRefused(printUnderTheLimit(writeBigLabel(), pdf, 16), pdf);
}

// The same in a memory control group of 2 GB, where the kernel ends a
// process that takes more: the run's threads are held to what the group
// leaves.
TEST_F(CardMemory, ALetterPageLabelAt600DpiOn16ThreadsInA2GbMemoryGroupPrintsOrRefusesNeverASignal)
{
    if (Sanitized)
        GTEST_SKIP() << "a sanitizer's memory beside the program's counts in the group";
    const MemoryGroup group(qint64(2) << 30);
    if (!group.made())
        GTEST_SKIP() << group.why().toStdString();
    const QString pdf = path(QStringLiteral("big.pdf"));
    expectPrintedOrRefused(group.render(printing(writeBigLabel(), pdf, 16)), pdf);
}

// The PNG picture of the same design under an address space far too small
// for its layers: the message, and the status of a failed run.
TEST_F(CardMemory, APictureThatCannotBeDrawnForMemoryEndsWithStatusOne)
{
    if (Sanitized)
        GTEST_SKIP() << "a sanitizer's shadow leaves no room for a limit on address space";
    const QString png = path(QStringLiteral("big.png"));
    const LimitedRun run = renderUnderTheLimit({writeBigLabel(), png}, QStringLiteral("419430400"));
    ASSERT_FALSE(run.signalled) << run.errors.toStdString();
    EXPECT_EQ(run.status, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(noMemory())) << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(png));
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

// The business card of vlmplace (a card of every object kind) merged over
// 20 records on 16 threads in an address space of 1 GB: each thread maps
// its stack and the C library's heap for it besides what it draws, so
// that fewer threads start, and the run prints what it prints on one
// thread.
TEST_F(CardMemory, ABusinessCardOn16ThreadsInOneGigabyteOfAddressSpacePrintsAsOnOneThread)
{
    if (Sanitized)
        GTEST_SKIP() << "a sanitizer's shadow leaves no room for a limit on address space";
    const QString card = path(QStringLiteral("card.vlm"));
    const QString people = path(QStringLiteral("people.db"));
    QProcess place;
    place.start(QCoreApplication::applicationDirPath() + QStringLiteral("/vlmplace"), {card, people});
    ASSERT_TRUE(place.waitForFinished(60000));
    ASSERT_EQ(place.exitCode(), 0) << place.readAllStandardError().toStdString();
    {
        const std::unique_ptr<vlm::Database> database = vlm::Database::open(people);
        const std::unique_ptr<vlm::Recordset> adding =
            database->openRecordset(vlm::Query{QStringLiteral("People")});
        for (int r = 1; r <= 20; ++r) {
            adding->addNew();
            adding->setValue(QStringLiteral("Name"), QStringLiteral("Person %1").arg(r));
            adding->update();
        }
    }
    QByteArray printed[2];
    int status[2] = {-1, -1};
    const int threads[2] = {1, 16};
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(testing::Message() << threads[t] << " threads");
        const QString pdf = path(QStringLiteral("card%1.pdf").arg(threads[t]));
        const LimitedRun run =
            renderUnderTheLimit(printing(card, pdf, threads[t]), QStringLiteral("1073741824"));
        ASSERT_FALSE(run.signalled) << run.errors.toStdString();
        status[t] = run.status;
        printed[t] = contentsOf(pdf);
    }
    EXPECT_EQ(status[1], status[0]);
    ASSERT_FALSE(printed[0].isEmpty());
    EXPECT_TRUE(printed[0] == printed[1]);
}
