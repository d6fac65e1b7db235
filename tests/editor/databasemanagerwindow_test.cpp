// The database manager opened for a document window: merge objects that it
// removes go from the window, which is redrawn, and print nothing of
// theirs; with Ok the document takes the data source back and counts the
// records that printing will walk.

#include "tests/editor/editorfixture.h"

#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/datamergeobjects.h"
#include "datamerge/documentdatasource.h"
#include "document/clsEnvelope.h"
#include "document/objects/clsRectangle.h"
#include "document/objects/objecttype.h"
#include "document/services.h"
#include "editor/databasemanagerwindow.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "tests/printing/printedcards.h"
#include "tests/support/modaldialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace {

class DatabaseManagerWindow : public vlm::test::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        fakes.keep(vlm::services::objectCreators);
        fakes.keep(vlm::services::dataSourceHooks);
        fakes.keep(vlm::services::documentBlockOwners);
        vlm::registerDataMergeObjects();
        vlm::registerDocumentDataSource();
    }

    QString master()
    {
        const QString path = folder.filePath("master.db");
        auto database = vlm::Database::create(path, vlm::ExistingFile::Replace);
        for (const auto &[table, count] : {std::pair{"Few", 2}, {"Many", 5}}) {
            database->createTable(table,
                                  {{"Name", vlm::FieldType::Text, 20}, {"City", vlm::FieldType::Text, 20}});
            auto records = database->openRecordset(vlm::Query{table});
            for (int i = 0; i < count; ++i) {
                records->addNew();
                records->setValue("Name", QStringLiteral("N%1").arg(i));
                records->setValue("City", QStringLiteral("C%1").arg(i));
                records->update();
            }
        }
        return path;
    }

    // A shown window of the type whose data source is the master,
    // associated with "Few".
    frmVLDoc *windowOnFew(DocumentType type)
    {
        frmVLDoc *window = shownWindow(type);
        source = window ? window->getDatabaseSettings() : nullptr;
        if (!source || !source->associateDatabase(master()))
            return nullptr;
        source->setAssociatedTable("Few");
        window->setDatabaseSettings(source);
        return window;
    }

    // The "Database" dialog for the window, its associated table changed
    // to "Many" (Yes to the question) and closed with Ok.
    static bool chooseManyAndOk(frmVLDoc &window)
    {
        return vlm::test::onModalDialog(
            [](QDialog &dialog) {
                EXPECT_EQ(dialog.objectName(), "frmDatabase");
                auto *associated = dialog.findChild<QComboBox *>("cboAssociatedTable");
                associated->setCurrentIndex(1);
                emit associated->activated(1);
                QTest::mouseClick(dialog.findChild<QPushButton *>("cmdOk"), Qt::LeftButton);
            },
            [&] { return vlm::showDatabaseManager(window); });
    }

    // The dialog for the window, its column "Name" of "Few" renamed to
    // "Person" or deleted, Yes to every question, closed with Ok.
    static bool changeNameColumnAndOk(frmVLDoc &window, bool rename)
    {
        return vlm::test::onModalDialog(
            [rename](QDialog &dialog) {
                dialog.findChild<QTabWidget *>("sstOptions")->setCurrentIndex(2);
                auto *fields = dialog.findChild<QListWidget *>("lstFields");
                ASSERT_EQ(fields->item(0)->text(), "Name");
                fields->setCurrentRow(0);
                if (rename) {
                    auto *name = dialog.findChild<QLineEdit *>("txtFieldName");
                    name->selectAll();
                    QTest::keyClicks(name, "Person");
                    QTest::mouseClick(dialog.findChild<QPushButton *>("cmdEditField"), Qt::LeftButton);
                } else {
                    QTest::mouseClick(dialog.findChild<QPushButton *>("cmdDeleteField"), Qt::LeftButton);
                }
                QTest::mouseClick(dialog.findChild<QPushButton *>("cmdOk"), Qt::LeftButton);
            },
            [&] { return vlm::showDatabaseManager(window); });
    }

    // On the current layer, drawn as the window shows them (their token
    // and placeholder): a merge field and a merge picture of "Name" in the
    // top half of the design, and a rectangle in the bottom half.
    static std::shared_ptr<clsCollObj> addMergeObjectsAboveARectangle(frmVLDoc &window)
    {
        clsDBField field;
        field.setFieldName("Name");
        field.getTextProperties().setTextRTF("<Name>");
        clsDBPicture picture;
        picture.setFieldName("Name");
        clsRectangle rectangle;
        clsPageSettings &page = window.getPageSettings();
        const auto width = int32_t(page.getDocumentWidth());
        const auto height = int32_t(page.getDocumentHeight());
        const std::shared_ptr<clsCollObj> &objects = window.getDocLayers().getCurrentLayer()->getObjects();
        for (const auto &[type, object, box] : std::vector<std::tuple<int32_t, vlm::DrawingObject *, QRect>>{
                 {ObjectType::DatabaseField,
                  &field,
                  {width / 20, height / 20, width * 2 / 5, height * 2 / 5}},
                 {ObjectType::Rectangle, &rectangle, {width / 10, height * 3 / 5, width * 4 / 5, height / 4}},
                 {ObjectType::DatabasePicture,
                  &picture,
                  {width / 2, height / 20, width * 2 / 5, height * 2 / 5}}}) {
            object->reshapeObject(box.x(), box.y(), box.width(), box.height());
            object->recreatePicture(page, false, 0, nullptr);
            auto envelope = std::make_shared<clsObject>();
            envelope->setObjectData(type, object);
            envelope->setSelected(true);
            std::shared_ptr<clsObject> added = envelope;
            objects->addObject(added);
        }
        return objects;
    }

    // The window's run prints cards, none with ink in the top half where
    // the merge objects were, each with the rectangle's below.
    static void expectNoMergeObjectPrinted(frmVLDoc &window)
    {
        window.getPrintContext().setReplicas(1);
        const QList<QImage> cards = printtest::printedCards(*window.getDocumentData());
        ASSERT_FALSE(cards.isEmpty());
        for (const QImage &card : cards) {
            EXPECT_EQ(printtest::inkIn(card, {0, 0, 1, 0.5}), 0);
            EXPECT_GT(printtest::inkIn(card, {0, 0.5, 1, 0.5}), 0);
        }
    }

    vlm::test::TempProgramFolder program;
    QTemporaryDir folder;
    std::shared_ptr<clsDatabase> source;
};

TEST_F(DatabaseManagerWindow, OkHandsTheDataSourceBackToTheDocument)
{
    frmVLDoc *window = windowOnFew(DocumentType::Label);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getDocumentData()->getPrintContext().getTotalRecords(), 2);

    // A merge field and a merge picture, which would print "<Name>" and
    // "[Name]" once their table is gone, and a rectangle. While the table
    // is there, the field prints its records' names.
    const std::shared_ptr<clsCollObj> objects = addMergeObjectsAboveARectangle(*window);
    window->getPrintContext().setReplicas(1);
    const QList<QImage> before = printtest::printedCards(*window->getDocumentData());
    ASSERT_FALSE(before.isEmpty());
    for (const QImage &card : before)
        EXPECT_GT(printtest::inkIn(card, {0, 0, 1, 0.5}), 0);
    vlm::test::messages().clear(); // the run's report of the pictures it could not draw

    EXPECT_TRUE(chooseManyAndOk(*window));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.contains("losing those objects"));
    // Yes to losing them: the merge objects are gone, nothing else.
    EXPECT_EQ(objects->getNumberOfObjects(), 1);
    EXPECT_EQ(objects->getObjectItem(1)->getObjectType(), ObjectType::Rectangle);
    EXPECT_FALSE(objects->getObjectItem(1)->isSelected());
    EXPECT_FALSE(window->getDocLayers().areDBFieldsPresent());
    EXPECT_EQ(source->getAssociatedTable(), "Many");
    EXPECT_EQ(window->getDatabaseSettings(), source);
    EXPECT_EQ(window->getDocumentData()->getPrintContext().getTotalRecords(), 5);
    expectNoMergeObjectPrinted(*window);
}

// Renaming or deleting the column of merge objects removes them, as the
// questions say, and the next run prints nothing of theirs.
TEST_F(DatabaseManagerWindow, AColumnRenamedOrDeletedTakesItsMergeObjectsAlong)
{
    for (const bool rename : {true, false}) {
        SCOPED_TRACE(rename ? "renamed" : "deleted");
        vlm::test::messages().clear();
        frmVLDoc *window = windowOnFew(DocumentType::Label);
        ASSERT_NE(window, nullptr);
        const std::shared_ptr<clsCollObj> objects = addMergeObjectsAboveARectangle(*window);
        EXPECT_TRUE(changeNameColumnAndOk(*window, rename));
        const QString question =
            rename ? "Deleting this field will result in losing those objects" : "is currently linked";
        EXPECT_TRUE(std::any_of(vlm::test::messages().shown().begin(), vlm::test::messages().shown().end(),
                                [&](const vlm::MessageRequest &box) { return box.text.contains(question); }));
        EXPECT_EQ(objects->getNumberOfObjects(), 1);
        EXPECT_EQ(objects->getObjectItem(1)->getObjectType(), ObjectType::Rectangle);
        EXPECT_EQ(source->getDatabaseObject()->fields("Few").size(), rename ? 2 : 1);
        expectNoMergeObjectPrinted(*window);
    }
}

// An envelope document made for many addresses keeps, after Yes to another
// associated table, the lines of its stored addresses that name no column
// of the old one.
TEST_F(DatabaseManagerWindow, YesToAnotherTableKeepsTheEnvelopesTypedLines)
{
    frmVLDoc *window = windowOnFew(DocumentType::Envelope);
    ASSERT_NE(window, nullptr);
    clsEnvelope stored;
    *stored.getSenderAddress() = QStringList{"Bob Baker", "<Name>", "1 High Street"};
    *stored.getReceiverAddress() = QStringList{"<name>", "<Town>", ""};
    window->getDocumentData()->assignDocumentSpecificData(&stored);

    EXPECT_TRUE(chooseManyAndOk(*window));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_EQ(source->getAssociatedTable(), "Many");
    const auto *envelope =
        dynamic_cast<clsEnvelope *>(window->getDocumentData()->getDocumentSpecificData().get());
    ASSERT_NE(envelope, nullptr);
    EXPECT_EQ(*envelope->getSenderAddress(), (QStringList{"Bob Baker", "1 High Street"}));
    EXPECT_EQ(*envelope->getReceiverAddress(), (QStringList{"<Town>", ""}));
}

} // namespace
