// The database manager's frame and its Association, Tables and Fields
// tabs, driven through its presenter with the small dialogs scripted: what
// it shows, the questions before merge objects lose their columns, and
// saving.

#include "tests/datamerge/managerfixture.h"

#include "datamerge/buttondialogs.h"
#include "datamerge/modDatabaseDriver.h"
#include "document/clsEnvelope.h"
#include "document/documenttype.h"

#include <QDir>
#include <QFileInfo>

using namespace vlm;
using namespace vlm::test;

namespace {

// Drives a DatabaseManager through the ManagerTest fixture and reads the resulting
// DatabaseManagerView and the messages it showed. Each test first builds tables with associate(),
// may place merge fields or barcodes on layer 1, then calls open() and the presenter's actions.
// Answers to questions are queued with messages().answer() or choice() before the action that
// asks. Where no answer is queued, the scripted messages give Yes or the first button, as the
// inline comments note. The caller's counters record conversions and wizard clears. TitleColumn is
// the single 50-character text column that most of the tables share.
const QList<Field> TitleColumn{{"Title", FieldType::Text, 50}};

class Manager : public ManagerTest {};

TEST_F(Manager, WithoutADatabaseOnlyTheAssociationTabWorks)
{
    open();
    const DatabaseManagerView &view = manager.view();
    // open() runs before any associate(), so the source has no database and the view falls back to
    // "NONE" on the Association tab with every menu off.
    EXPECT_EQ(view.databaseName, "NONE");
    EXPECT_FALSE(view.tabsEnabled);
    EXPECT_EQ(view.tab, 0);
    EXPECT_FALSE(view.saveEnabled);
    EXPECT_FALSE(view.tableMenuEnabled || view.fieldMenuEnabled || view.recordMenuEnabled);
    EXPECT_TRUE(view.associatedTables.items.isEmpty());
    EXPECT_FALSE(manager.hasDatabaseBeenAssociated());
    // Opening without a database must not raise any message box.
    EXPECT_TRUE(shown().empty());
}

TEST_F(Manager, OpeningShowsTheAssociatedTableEverywhere)
{
    // Sales is associated although Books comes first. Its one 20-character Item column and empty
    // rows give the Fields tab Text/20.
    associate({{"Books", TitleColumn, {{"Emma"}}}, {"Sales", {{"Item", FieldType::Text, 20}}, {}}}, "Sales");
    open();
    const DatabaseManagerView &view = manager.view();
    // The name shown is the source's full database path, not just a table name.
    EXPECT_EQ(view.databaseName, source->getDatabasePath());
    EXPECT_TRUE(view.tabsEnabled && view.saveEnabled && view.tableMenuEnabled);
    EXPECT_EQ(view.associatedTables.items, (QStringList{"Books", "Sales"}));
    // Each table chooser (association, tables, fields, records) starts on the associated table
    // rather than on the first in the list.
    EXPECT_EQ(view.associatedTables.chosenText(), "Sales");
    EXPECT_EQ(view.tables.chosenText(), "Sales");
    EXPECT_EQ(view.tableName, "Sales");
    EXPECT_EQ(view.fieldsTables.chosenText(), "Sales");
    EXPECT_EQ(view.fields.items, QStringList{"Item"});
    EXPECT_EQ(view.fieldType, "Text");
    EXPECT_EQ(view.fieldSize, "20");
    EXPECT_EQ(view.recordsTables.chosenText(), "Sales");
    // The grid header starts with an empty column before the table's field names.
    EXPECT_EQ(view.gridHeader, (QStringList{"", "Item"}));
    EXPECT_TRUE(manager.hasDatabaseBeenAssociated());
}

TEST_F(Manager, ASingleTableCannotBeDeleted)
{
    associate({{"Books", TitleColumn, {{"Emma"}}}});
    open();
    // With one table the view disables deletion, yet a direct deleteTable call still answers with
    // a refusal and drops nothing.
    EXPECT_FALSE(manager.view().deleteTableEnabled);
    manager.deleteTable(); // the menu entry, which stays enabled
    EXPECT_EQ(texts(),
              QStringList{"Cannot delete table. Atleast one table has to be present in a database."});
    EXPECT_EQ(source->getDatabaseObject()->tableNames(), QStringList{"Books"});

    // The scripted table dialog gives the next addTable the name "Sales 2", and the space in it is
    // accepted.
    dialogs.tables.push_back({"Sales 2"});
    manager.addTable();
    EXPECT_EQ(manager.view().tables.items, (QStringList{"Books", "Sales 2"}));
    EXPECT_TRUE(manager.view().deleteTableEnabled);

    // Cleared so that texts() below holds only the confirmation question.
    messages().clear();
    manager.chooseTable(1);
    // No to the confirmation keeps the table. The second call, with nothing queued, confirms and
    // deletes it.
    messages().answer(MessageAnswer::No);
    manager.deleteTable();
    EXPECT_EQ(texts(), QStringList{"Are you sure, you want to delete the table [Sales 2] ? "});
    manager.deleteTable(); // Yes
    EXPECT_EQ(manager.view().tables.items, QStringList{"Books"});
    // Deleting marks the database changed, which is what later makes ok() ask to save.
    EXPECT_TRUE(source->hasDatabaseChanged());
}

TEST_F(Manager, RenamingTheAssociatedTableKeepsItAssociated)
{
    // Books carries a filtered query on Title, so the test can see the rename replace it with the
    // whole table.
    associate({{"Books", TitleColumn, {{"Emma"}, {"Persuasion"}}}, {"Sales", TitleColumn, {}}}, "Books");
    source->setQueryString("Books", "[Title] like 'E*'", "Title", 1);
    open();
    manager.setTableNameText("Novels");
    manager.renameTable();
    EXPECT_EQ(source->getAssociatedTable(), "Novels");
    EXPECT_EQ(manager.view().associatedTables.chosenText(), "Novels");
    EXPECT_EQ(manager.view().tables.chosenText(), "Novels");
    // The current query is the whole table under its new name.
    EXPECT_EQ(source->getTotalRecordsForCurrentQuery(), 2);
    // Both the order clause and the old table name are gone from the rebuilt query.
    EXPECT_FALSE(source->getCurrentQuery().contains("order by"));
    EXPECT_FALSE(source->getCurrentQuery().contains("Books"));

    // An empty message means only the error icon is checked. "Bad-Name" fails the presenter's own
    // name rule, while "SALES" is refused by the engine because Sales already exists.
    const struct {
        const char *name;
        QString message;
    } refused[] = {
        {"Bad-Name", "Table names can only consist of alphanumerals,\r\nspaces or underscore (_), and it can "
                     "not\r\nstart with a space."},
        {"SALES", ""},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        messages().clear();
        manager.setTableNameText(r.name);
        manager.renameTable();
        ASSERT_EQ(shown().size(), 1u);
        if (!r.message.isEmpty()) {
            EXPECT_EQ(shown().front().text, r.message);
        }
        EXPECT_EQ(shown().front().icon, MessageIcon::Error);
    }
    // Neither refused rename touched the database's tables.
    EXPECT_EQ(source->getDatabaseObject()->tableNames(), (QStringList{"Novels", "Sales"}));
    EXPECT_EQ(manager.view().tableName, "Novels"); // put back after the engine refused
    // An empty name leaves both the table and the shown name as they were.
    manager.setTableNameText("");
    manager.renameTable();
    EXPECT_EQ(manager.view().tableName, "Novels");
}

TEST_F(Manager, DeletingTheAssociatedTableAssociatesTheLastOne)
{
    // Beta, the middle of three tables, is associated and has a merge field bound to its Title
    // column.
    associate({{"Alpha", TitleColumn, {}}, {"Beta", TitleColumn, {}}, {"Gamma", TitleColumn, {}}}, "Beta");
    addMergeField("Title");
    open();
    manager.chooseTable(1);
    // Two questions follow: the delete confirmation, then the warning that the table is
    // associated. Both get the default Yes.
    manager.deleteTable(); // Yes, Yes
    ASSERT_EQ(texts().size(), 2);
    EXPECT_TRUE(texts().at(1).startsWith("The selected table is an Assoicated Table"));
    // The caller records exactly one conversion of the document's merge objects.
    EXPECT_EQ(caller.conversions, 1);
    // As the question says, the table's merge field is lost.
    EXPECT_EQ(document->getDocumentLayers().getLayerItem(1)->getObjects()->getNumberOfObjects(), 0);
    // After Beta goes, the last remaining table, Gamma, becomes associated rather than the first,
    // Alpha.
    EXPECT_EQ(source->getAssociatedTable(), "Gamma");
    EXPECT_EQ(manager.view().associatedTables.chosenText(), "Gamma");
}

TEST_F(Manager, DeletingATableStopsAtTheFirstNo)
{
    associate({{"Alpha", TitleColumn, {}}, {"Beta", TitleColumn, {}}}, "Beta");
    addMergeField("Title");
    open();
    manager.chooseTable(1);
    // Yes to the confirmation but No to the associated-table warning. Nothing is converted and no
    // table is dropped.
    messages().answer(MessageAnswer::Yes);
    messages().answer(MessageAnswer::No);
    manager.deleteTable();
    EXPECT_EQ(caller.conversions, 0);
    EXPECT_EQ(source->getDatabaseObject()->tableNames(), (QStringList{"Alpha", "Beta"}));

    caller.window = false; // without a document window nothing is deleted
    messages().clear();
    // Messages are cleared because only the table list is checked here, not which questions
    // appear.
    manager.deleteTable();
    EXPECT_EQ(source->getDatabaseObject()->tableNames(), (QStringList{"Alpha", "Beta"}));
}

TEST_F(Manager, ChoosingAnotherAssociatedTableAsksWhileMergeObjectsAreThere)
{
    associate({{"Alpha", TitleColumn, {}}, {"Beta", TitleColumn, {}}}, "Alpha");
    open();
    manager.chooseAssociatedTable(1); // no merge objects: no question
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(source->getAssociatedTable(), "Beta");
    // The Records and Fields tabs follow the newly associated table.
    EXPECT_EQ(manager.view().recordsTables.chosenText(), "Beta");
    EXPECT_EQ(manager.view().fieldsTables.chosenText(), "Beta");

    // Once a merge field and a barcode use Title, switching tables must ask first.
    const auto field = addMergeField("Title");
    const auto barcode = addBarcode("Title");
    // No leaves the chooser, the source's association and the merge field exactly as they were.
    messages().answer(MessageAnswer::No);
    manager.chooseAssociatedTable(0);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown().front().text.startsWith("You are about to change the Assoicated Table"));
    EXPECT_EQ(shown().front().icon, MessageIcon::Information);
    EXPECT_EQ(manager.view().associatedTables.chosenText(), "Beta");
    EXPECT_EQ(source->getAssociatedTable(), "Beta");
    EXPECT_EQ(field->getObjectType(), ObjectType::DatabaseField);

    manager.chooseAssociatedTable(0); // Yes: the field goes, as the question says; the barcode stays unbound
    EXPECT_EQ(source->getAssociatedTable(), "Alpha");
    const std::shared_ptr<clsCollObj> &objects = document->getDocumentLayers().getLayerItem(1)->getObjects();
    ASSERT_EQ(objects->getNumberOfObjects(), 1);
    EXPECT_EQ(objects->getObjectItem(1), barcode);
    // linked being false means the barcode lost its column binding but stayed on the layer.
    EXPECT_FALSE(dynamic_cast<FakeBarcode &>(*barcode->getObjectData()).linked);
    EXPECT_EQ(caller.conversions, 1);
}

// The addresses lose the lines that name a column of the old table; what
// the user typed besides stays.
TEST_F(Manager, APreparedDocumentClearsTheWizardsFieldsInstead)
{
    // An envelope's data is assigned to the document and caller.window is false. Switching
    // therefore clears the wizard's address lines instead of converting merge objects.
    associate({{"Alpha", TitleColumn, {}}, {"Beta", TitleColumn, {}}}, "Alpha");
    clsEnvelope envelope;
    envelope.getReceiverAddress()->append("<Title>");
    *envelope.getSenderAddress() = QStringList{"Bob Baker", "<title>", "", "<Nobody>"};
    document->getPageSettings().setDocumentType(DocumentType::Envelope);
    document->assignDocumentSpecificData(&envelope);
    caller.window = false;
    open();
    manager.chooseAssociatedTable(1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().icon, MessageIcon::Question);
    // The caller records one wizard clear for the change.
    EXPECT_EQ(caller.wizardClears, 1);
    const auto &payload = dynamic_cast<clsEnvelope &>(*document->getDocumentSpecificData());
    EXPECT_TRUE(payload.getReceiverAddress()->isEmpty());
    EXPECT_EQ(*payload.getSenderAddress(), (QStringList{"Bob Baker", "", "<Nobody>"}));
}

TEST_F(Manager, ChangingTheDatabaseAsksForAPathAndShowsTheNewOne)
{
    associate({{"Alpha", TitleColumn, {}}}, "Alpha");
    // other.db holds a Books table with one row, so the switch can be seen in the table list.
    const QString other = makeBooks("other.db", {"Emma"});
    QStringList asked;
    // The fake prompt records each path it is offered. It cancels the first time by returning an
    // empty string and chooses other.db the second time.
    fakes.install(services::databasePathPrompt, [&](const QString &path) {
        asked.append(path);
        return asked.size() == 1 ? QString() : other;
    });
    // Whether Change is enabled is settled when the manager is initialized, so a new one is built
    // after the prompt is installed.
    DatabaseManager prompted(dialogs);
    prompted.initializeDatabaseContext(*document, caller);
    EXPECT_TRUE(prompted.view().changeEnabled);
    EXPECT_FALSE(manager.view().changeEnabled); // made while no prompt was there
    prompted.changeDatabase();                  // cancelled
    // A cancelled prompt keeps the current database.
    EXPECT_EQ(prompted.view().databaseName, file("master.db"));
    prompted.changeDatabase();
    // Both prompts were offered the master path, because the cancel changed nothing.
    EXPECT_EQ(asked, (QStringList{file("master.db"), file("master.db")}));
    EXPECT_EQ(prompted.view().databaseName, other);
    // The new database's only table, Books, becomes the associated table.
    EXPECT_EQ(source->getAssociatedTable(), "Books");
    EXPECT_EQ(prompted.view().tables.items, QStringList{"Books"});
}

TEST_F(Manager, ColumnsAreListedRenamedAndDeleted)
{
    // Photo is a LongBinary column with size 0, beside two 30-character text columns.
    associate(
        {{"Cards",
          {{"Name", FieldType::Text, 30}, {"City", FieldType::Text, 30}, {"Photo", FieldType::LongBinary, 0}},
          {}}},
        "Cards");
    open();
    EXPECT_EQ(manager.view().fields.items, (QStringList{"Name", "City", "Photo"}));
    // With three columns, deleting a field is allowed.
    EXPECT_TRUE(manager.view().deleteFieldEnabled);
    manager.chooseField(2);
    // The field type is shown by its FieldType name.
    EXPECT_EQ(manager.view().fieldType, "LongBinary");
    EXPECT_EQ(manager.view().fieldName, "Photo");

    manager.setFieldNameText("Picture");
    manager.renameField();
    EXPECT_EQ(manager.view().fields.items, (QStringList{"Name", "City", "Picture"}));
    EXPECT_EQ(manager.view().fields.chosenText(), "Picture");
    // A hyphen breaks the naming rule, so the rename is refused with an "Error" box.
    manager.setFieldNameText("No-Good");
    manager.renameField();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().title, "Error");

    // The field dialog returns two definitions. Price (Currency) is added, while Notes as a
    // 300-character Text is refused with "Invalid field size".
    dialogs.fields.push_back({{"Price", "Currency", "50"}, {"Notes", "Text", "300"}});
    messages().clear();
    manager.addField();
    EXPECT_EQ(texts(), QStringList{"Invalid field size"});
    EXPECT_EQ(manager.view().fields.items, (QStringList{"Name", "City", "Picture", "Price"}));
    EXPECT_EQ(manager.view().gridRows.size(), 1); // the sample row of the new column
}

TEST_F(Manager, DeletingAColumnUnbindsWhatUsedIt)
{
    // Cards has one row, Ann in Oslo. A merge field on each column and a barcode on City are
    // placed before opening.
    associate({{"Cards", {{"Name", FieldType::Text, 30}, {"City", FieldType::Text, 30}}, {{"Ann", "Oslo"}}}},
              "Cards");
    const auto name = addMergeField("Name");
    const auto city = addMergeField("City");
    const auto barcode = addBarcode("City");
    open();
    manager.chooseField(1);
    manager.deleteField(); // Yes to both questions
    ASSERT_EQ(texts().size(), 2);
    EXPECT_EQ(texts().at(0), "Are you sure, you want to delete the field  [City]");
    EXPECT_EQ(
        texts().at(1),
        "City\r\nis currently linked with a few objects in the document\r\n\r\nDo you wish to continue ? ");
    // Only one column remains in the database.
    EXPECT_EQ(source->getDatabaseObject()->fields("Cards").size(), 1);
    // The merge field of the column goes (it would print "<City>"); the
    // barcode stays unbound, the other column's field as it was.
    EXPECT_EQ(objectsOfLayer(), (QList{barcode, name}));
    // The barcode survives the column's removal but is unbound.
    EXPECT_FALSE(dynamic_cast<FakeBarcode &>(*barcode->getObjectData()).linked);
    EXPECT_EQ(name->getObjectType(), ObjectType::DatabaseField);
    EXPECT_EQ(caller.conversions, 1);
    EXPECT_EQ(manager.view().fields.items, QStringList{"Name"});
    // With one field left, the view disables deletion.
    EXPECT_FALSE(manager.view().deleteFieldEnabled);

    messages().clear();
    // A direct call still refuses with a message instead of deleting the last field.
    manager.deleteField();
    EXPECT_EQ(texts(), QStringList{"Cannot delete field. Atleast one field has to be present in a table"});
}

TEST_F(Manager, RenamingAColumnInUseRemovesItsMergeObjects)
{
    associate({{"Cards", {{"Name", FieldType::Text, 30}, {"City", FieldType::Text, 30}}, {}}}, "Cards");
    addMergeField("City");
    const auto barcode = addBarcode("City");
    open();
    manager.chooseField(1);
    manager.setFieldNameText("Town");
    // No to the in-use warning abandons the rename and puts "City" back in the name box.
    messages().answer(MessageAnswer::No);
    manager.renameField();
    EXPECT_EQ(manager.view().fieldName, "City");
    EXPECT_EQ(source->getDatabaseObject()->fields("Cards").at(1).name, "City");
    // The new name must be typed again because the No reset the box.
    manager.setFieldNameText("Town");
    manager.renameField(); // Yes
    EXPECT_EQ(source->getDatabaseObject()->fields("Cards").at(1).name, "Town");
    // The City merge field is removed, while the barcode remains.
    EXPECT_EQ(objectsOfLayer(), QList{barcode}); // the field goes, as the question says
    EXPECT_FALSE(dynamic_cast<FakeBarcode &>(*barcode->getObjectData()).linked);
}

TEST_F(Manager, OkAsksToSaveOnlyAChangedDatabase)
{
    associate({{"Books", TitleColumn, {{"Emma"}}}}, "Books");
    // The master's bytes are kept to show later that Remind Later writes nothing.
    const QByteArray master = readBytes(file("master.db"));
    open();
    // An unchanged database closes without a question, and the exit status is true.
    manager.ok();
    EXPECT_TRUE(messages().asked().empty());
    EXPECT_FALSE(manager.view().visible);
    EXPECT_TRUE(manager.getExitStatus());

    // A second manager on the same document and caller sees the record added next as a change.
    DatabaseManager changed(dialogs);
    changed.initializeDatabaseContext(*document, caller);
    ASSERT_TRUE(source->addRecord("Books", {"Title"}, {QString("Persuasion")}));
    // Index 2 is Cancel, which is also the reminder's cancel button. The dialog stays visible and
    // the exit status stays false.
    messages().choice(2); // "&Cancel"
    changed.ok();
    ASSERT_EQ(messages().asked().size(), 1u);
    const ChoiceRequest &reminder = messages().asked().front();
    EXPECT_EQ(reminder.title, "Database Modified");
    EXPECT_EQ(reminder.buttons, (QStringList{"&Save Now", "&Remind Later", "&Cancel"}));
    EXPECT_EQ(reminder.cancelButton, 2);
    EXPECT_TRUE(changed.view().visible);
    EXPECT_FALSE(changed.getExitStatus());

    messages().choice(-1); // the close box counts as Cancel
    changed.ok();
    EXPECT_TRUE(changed.view().visible);

    messages().choice(1); // "&Remind Later"
    changed.ok();
    EXPECT_FALSE(changed.view().visible);
    EXPECT_TRUE(changed.getExitStatus());
    // Remind Later closes the manager but neither writes the file nor clears the changed flag.
    EXPECT_EQ(readBytes(file("master.db")), master);
    EXPECT_TRUE(source->hasDatabaseChanged());

    DatabaseManager saving(dialogs);
    saving.initializeDatabaseContext(*document, caller);
    // Nothing is queued, so the first choice, Save Now, writes both rows to the master and clears
    // the changed flag.
    saving.ok(); // "&Save Now"
    EXPECT_FALSE(saving.view().visible);
    EXPECT_FALSE(source->hasDatabaseChanged());
    EXPECT_EQ(walk(*Database::open(file("master.db"))->openRecordset(Query{"Books"}), "Title"),
              (QStringList{"Emma", "Persuasion"}));
}

TEST_F(Manager, SaveAsOntoAnExistingFileAsksFirst)
{
    associate({{"Books", TitleColumn, {{"Emma"}}}}, "Books");
    const QString existing = makeBooks("existing.db", {"Other"});
    const QByteArray before = readBytes(existing);
    open();
    // One scripted name is used per saveAs call, and both point at the existing file.
    fileDialog.names = {existing, existing};
    // No to the replace question leaves the existing file byte for byte and keeps the master path
    // shown.
    messages().answer(MessageAnswer::No);
    manager.saveAs();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().text, existing + " already exists.\r\nDo you want to replace it?");
    EXPECT_EQ(readBytes(existing), before);
    EXPECT_EQ(manager.view().databaseName, file("master.db"));

    // Yes replaces it: the source now uses that path, and its Books table holds the master's Emma
    // instead of Other.
    messages().answer(MessageAnswer::Yes);
    manager.saveAs();
    EXPECT_EQ(source->getDatabasePath(), existing);
    EXPECT_EQ(manager.view().databaseName, existing);
    EXPECT_EQ(walk(*Database::open(existing)->openRecordset(Query{"Books"}), "Title"), QStringList{"Emma"});
    // The save dialog offers the driver's save filter first.
    EXPECT_EQ(fileDialog.filters.front(), modDatabaseDriver::DatabaseSaveFilter);
}

TEST_F(Manager, APathTheDocumentCannotStoreIsTakenAfterAWarning)
{
    associate({{"Books", TitleColumn, {{"Emma"}}}}, "Books");
    open();
    // The file is still saved and used, but only after a Warning whose text starts with the path.
    const QString named = file(QStringLiteral("\u540D\u524D.db")); // not in Windows-1252
    fileDialog.names = {named};
    manager.saveAs();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().icon, MessageIcon::Warning);
    EXPECT_TRUE(shown().front().text.startsWith(named + "\r\n"));
    EXPECT_EQ(source->getDatabasePath(), named);
    EXPECT_TRUE(QFileInfo::exists(named));

    messages().clear();
    // A plain name raises no warning.
    fileDialog.names = {file("plain.db")};
    manager.saveAs();
    EXPECT_TRUE(shown().empty());
}

TEST_F(Manager, AFailedSaveIsSaidOnceAndOkStaysOpen)
{
    associate({{"Books", TitleColumn, {{"Emma"}}}}, "Books");
    open();
    // Adding a record marks the database changed, so ok() will try to save.
    ASSERT_TRUE(source->addRecord("Books", {"Title"}, {QString("Persuasion")}));
    // The master gives way to a folder of its name, which no copy replaces.
    ASSERT_TRUE(QFile::remove(file("master.db")));
    // A folder now sits where the master file was, so writing the master fails.
    ASSERT_TRUE(QDir().mkdir(file("master.db")));

    // The failed save shows one error, and the dialog stays open with a false exit status. The
    // database is still changed and still associated.
    manager.ok(); // "&Save Now"
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().icon, MessageIcon::Error);
    EXPECT_TRUE(manager.view().visible);
    EXPECT_FALSE(manager.getExitStatus());
    EXPECT_TRUE(source->hasDatabaseChanged());
    EXPECT_TRUE(source->isDatabaseAssociated());

    // The Save button fails the same way and shows a second error, while the status panel keeps
    // its search-criteria label.
    manager.saveButton();
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(manager.view().panel1, "Search criteria :");

    // With the folder gone, save succeeds silently and clears the changed flag.
    ASSERT_TRUE(QDir().rmdir(file("master.db")));
    manager.save();
    EXPECT_FALSE(source->hasDatabaseChanged());
    EXPECT_EQ(shown().size(), 2u);
}

TEST_F(Manager, CloseHidesWithoutAskingOrChangingTheExitStatus)
{
    associate({{"Books", TitleColumn, {}}}, "Books");
    open();
    // The database is marked changed to show that close ignores pending changes.
    source->setDatabaseChanged(true);
    manager.close();
    EXPECT_FALSE(manager.view().visible);
    EXPECT_FALSE(manager.getExitStatus());
    // Close asks nothing, even though the database has changed.
    EXPECT_TRUE(messages().asked().empty());
}

} // namespace
