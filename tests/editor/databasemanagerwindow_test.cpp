// The database manager opened for a document window: merge objects that it
// removes go from the window, which is redrawn, and with Ok the document
// takes the data source back and counts the records that printing will walk.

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
#include "tests/support/modaldialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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
        auto database = vlm::Database::create(path);
        for (const auto &[table, count] : {std::pair{"Few", 2}, {"Many", 5}}) {
            database->createTable(table, {{"Name", vlm::FieldType::Text, 20}});
            auto records = database->openRecordset(vlm::Query{table});
            for (int i = 0; i < count; ++i) {
                records->addNew();
                records->setValue("Name", QStringLiteral("N%1").arg(i));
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
    // "[Name]" once their table is gone, and a rectangle.
    clsDBField field;
    field.setFieldName("Name");
    clsDBPicture picture;
    picture.setFieldName("Name");
    clsRectangle rectangle;
    const std::shared_ptr<clsCollObj> &objects = window->getDocLayers().getCurrentLayer()->getObjects();
    for (const auto &[type, object] : std::vector<std::pair<int32_t, const vlm::DrawingObject *>>{
             {ObjectType::DatabaseField, &field},
             {ObjectType::Rectangle, &rectangle},
             {ObjectType::DatabasePicture, &picture}}) {
        auto envelope = std::make_shared<clsObject>();
        envelope->setObjectData(type, object);
        envelope->setSelected(true);
        std::shared_ptr<clsObject> added = envelope;
        objects->addObject(added);
    }

    EXPECT_TRUE(chooseManyAndOk(*window));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.contains("losing those objects"));
    // Yes to losing them: the merge objects are gone, nothing else.
    ASSERT_EQ(objects->getNumberOfObjects(), 1);
    EXPECT_EQ(objects->getObjectItem(1)->getObjectType(), ObjectType::Rectangle);
    EXPECT_FALSE(objects->getObjectItem(1)->isSelected());
    EXPECT_FALSE(window->getDocLayers().areDBFieldsPresent());
    EXPECT_EQ(source->getAssociatedTable(), "Many");
    EXPECT_EQ(window->getDatabaseSettings(), source);
    EXPECT_EQ(window->getDocumentData()->getPrintContext().getTotalRecords(), 5);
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
