// The database manager's Records tab through its presenter: pages, sorting,
// the cells by type, the print query, and adding, editing and deleting the
// records that the rows show.

#include "tests/datamerge/managerfixture.h"

#include "tests/support/withlocale.h"

using namespace vlm;
using namespace vlm::test;

namespace {

class Records : public ManagerTest {
protected:
    // "People" with the names given, in that order, and an age each.
    void people(const QStringList &names, const QString &associated = "People")
    {
        QList<QVariantList> rows;
        for (int i = 0; i < names.size(); ++i)
            rows.append({names.at(i), i});
        // A second table, "Other", holding one record "Pen" lets tests switch tables.
        associate({{"People", {{"Name", FieldType::Text, 30}, {"Age", FieldType::Long, 0}}, rows},
                   {"Other", {{"Item", FieldType::Text, 30}}, {{"Pen"}}}},
                  associated);
    }
    QStringList stored()
    {
        // Names come in the order the unsorted recordset gives them, which is the master's stored
        // order.
        return walk(*source->getDatabaseObject()->openRecordset(Query{"People"}), "Name");
    }
    int rowOf(const QString &name) const { return int(column(1).indexOf(name)); }
};

QStringList numbered(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names.append(QStringLiteral("Person %1").arg(i, 3, 10, QLatin1Char('0')));
    return names;
}

QStringList places(int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list.append(QString::number(i));
    return list;
}

TEST_F(Records, PagesOfAHundred)
{
    people(numbered(250));
    open();
    const DatabaseManagerView &view = manager.view();
    EXPECT_EQ(column(0), places(1, 100));
    EXPECT_FALSE(view.previousEnabled);
    EXPECT_TRUE(view.nextEnabled);
    // The position shows the last row of the page over the total, here 100 of 250.
    EXPECT_EQ(view.recordPosition, "100/250");
    manager.nextPage();
    EXPECT_EQ(column(0), places(101, 200));
    EXPECT_TRUE(view.previousEnabled && view.nextEnabled);
    manager.nextPage();
    EXPECT_EQ(column(0), places(201, 250));
    EXPECT_EQ(column(1).front(), "Person 201");
    EXPECT_FALSE(view.nextEnabled);
    EXPECT_TRUE(view.previousEnabled);
    EXPECT_EQ(view.recordPosition, "250/250");
    // Next on the last page leaves the rows unchanged.
    manager.nextPage();
    EXPECT_EQ(column(0), places(201, 250));
    manager.chooseRow(4);
    // Row 4 on the page that starts at 201 is record 205.
    EXPECT_EQ(view.recordPosition, "205/250");
    manager.previousPage();
    manager.previousPage();
    manager.previousPage();
    EXPECT_EQ(column(0), places(1, 100));
    EXPECT_FALSE(view.previousEnabled);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Records, NoRecordsAPageShowsTheHeaderOnly)
{
    people(numbered(5));
    open();
    // Zero, a negative count and non-numeric text each give no rows and disable both buttons.
    for (const char *perPage : {"0", "-3", "none"}) {
        SCOPED_TRACE(perPage);
        manager.setRecordsPerPageText(perPage);
        manager.refresh();
        EXPECT_EQ(manager.view().gridHeader, (QStringList{"", "Name", "Age"}));
        EXPECT_TRUE(manager.view().gridRows.isEmpty());
        EXPECT_FALSE(manager.view().nextEnabled || manager.view().previousEnabled);
    }
}

TEST_F(Records, TheLastRecordStays)
{
    people({"Ann"});
    open();
    // With one record, Delete is disabled, and a delete attempted anyway is refused with a
    // message.
    EXPECT_FALSE(manager.view().deleteRecordEnabled);
    manager.chooseRow(0);
    manager.deleteRecord();
    EXPECT_EQ(texts(),
              QStringList{"Cannot delete record. Atleast one record has to be present in a database."});
    EXPECT_EQ(stored(), QStringList{"Ann"});

    messages().clear();
    // Row -1 means no row is chosen.
    manager.chooseRow(-1);
    manager.deleteRecord();
    EXPECT_EQ(texts(), QStringList{"No row has been selected for deleting records"});
}

TEST_F(Records, EditAndDeleteActOnTheRecordTheRowShows)
{
    people({"Dora", "Bert", "Ann", "Carl", "Eve"});
    open();
    manager.chooseSortColumn(1); // Name, ascending
    EXPECT_EQ(column(1), (QStringList{"Ann", "Bert", "Carl", "Dora", "Eve"}));
    EXPECT_EQ(manager.view().panel2, "Sort On : Name");

    // After each change the rows keep the sort that the list shows.
    dialogs.records.push_back({"Abe", "9"});
    manager.addRecord();
    EXPECT_EQ(column(1), (QStringList{"Abe", "Ann", "Bert", "Carl", "Dora", "Eve"}));
    EXPECT_EQ(manager.view().sortColumns.chosenText(), "Name");
    EXPECT_EQ(manager.view().panel2, "Sort On : Name");
    // Sorted as Abe, Ann, Bert, so row 2 is Bert, whom the delete removes; the stored order keeps
    // insertion order without him.
    manager.chooseRow(2);
    manager.deleteRecord(); // Yes
    EXPECT_EQ(stored(), (QStringList{"Dora", "Ann", "Carl", "Eve", "Abe"}));
    EXPECT_EQ(column(1), (QStringList{"Abe", "Ann", "Carl", "Dora", "Eve"}));
    EXPECT_TRUE(source->hasDatabaseChanged());

    // A record added behind the dialog's back moves the rows of the query
    // opened again, but not the record a row stands for.
    manager.setAscending(false);
    EXPECT_EQ(column(1), (QStringList{"Eve", "Dora", "Carl", "Ann", "Abe"}));
    addRecord(*source->getDatabaseObject(), "People", {{"Name", "Zed"}});
    // Descending as Eve, Dora, and so on, so row 1 is Dora. The form shows her age 0, and the edit
    // renames her Bob, while Zed, added directly, now leads.
    manager.chooseRow(1);
    dialogs.edits.push_back({{0, "Bob"}});
    manager.editRecord();
    ASSERT_EQ(dialogs.editedRows.size(), 1u);
    EXPECT_EQ(dialogs.editedRows.front(), (QStringList{"Dora", "0"}));
    EXPECT_EQ(column(1), (QStringList{"Zed", "Eve", "Carl", "Bob", "Ann", "Abe"}));
    EXPECT_FALSE(manager.view().ascending);
    manager.chooseRow(rowOf("Carl"));
    manager.deleteRecord();
    EXPECT_EQ(stored(), (QStringList{"Bob", "Ann", "Eve", "Abe", "Zed"}));
}

TEST_F(Records, PagesAfterShowingAllFollowTheSortTheListKeeps)
{
    QStringList names = numbered(150);
    // Reversed names make the stored order descending, so sorting is what puts "Person 001" first.
    std::reverse(names.begin(), names.end());
    people(names);
    open();
    manager.chooseSortColumn(1);
    EXPECT_EQ(column(1).front(), "Person 001");
    manager.fillGridWithAllRecords("People"); // as after adding a record
    EXPECT_EQ(manager.view().sortColumns.chosenText(), "Name");
    EXPECT_EQ(column(1).front(), "Person 001");
    manager.nextPage();
    EXPECT_EQ(column(1).front(), "Person 101");
    EXPECT_EQ(column(1).back(), "Person 150");
    // Refresh drops the sort, so the stored order returns with "Person 150" first.
    manager.refresh(); // sorted by nothing
    EXPECT_EQ(manager.view().sortColumns.chosenText(), "*NONE*");
    EXPECT_EQ(column(1).front(), "Person 150");
}

// A row that another connection renames in the master is told at Refresh:
// No shows the working copy's rows (and the next Refresh asks again), Yes
// the master as it is now.
TEST_F(Records, RefreshTellsOfAMasterChangedElsewhereAndShowsItAsTheUserSays)
{
    people({"Ann", "Bob"});
    open();
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(source->getDatabasePath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "UPDATE People SET Name = 'Bea' WHERE Name = 'Bob'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    // No comes first and leaves the working copy's Bob, so the Yes pass is asked again and shows
    // Bea. After Yes, the next Refresh asks nothing.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        messages().clear();
        messages().answer(answer);
        manager.refresh();
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_TRUE(shown()[0].text.contains("was changed by another program since it was opened"));
        EXPECT_TRUE(shown()[0].text.contains("Do you want to show its records as they are now?"));
        EXPECT_EQ(column(1),
                  answer == MessageAnswer::Yes ? (QStringList{"Ann", "Bea"}) : (QStringList{"Ann", "Bob"}));
    }
    messages().clear();
    manager.refresh(); // read again: nothing to tell
    EXPECT_TRUE(shown().empty());
}

TEST_F(Records, CellsShowTheirValuesByType)
{
    // The German locale makes 12.5 show as "12,5". A date-only value shows without a time, a null
    // shows empty, and a Memo shows "Unsupported Data" even when null. Neither the binary column
    // nor the Memo column is offered for sorting.
    WithLocale locale(QLocale::German, QLocale::Germany);
    associate({{"All",
                {{"Whole", FieldType::Long, 0},
                 {"Real", FieldType::Double, 0},
                 {"When", FieldType::Date, 0},
                 {"Name", FieldType::Text, 20},
                 {"Photo", FieldType::LongBinary, 0},
                 {"Notes", FieldType::Memo, 0}},
                {{12, 12.5, QDate(2001, 1, 31), "O'Brien", QByteArray("BM"), "long text"},
                 {QVariant(), QVariant(), QDateTime(QDate(2002, 3, 4), QTime(13, 5), Qt::UTC), QVariant(),
                  QVariant(), QVariant()}}}},
              "All");
    open();
    ASSERT_EQ(manager.view().gridRows.size(), 2);
    EXPECT_EQ(manager.view().gridRows.at(0).cells,
              (QStringList{"12", "12,5", "2001-01-31", "O'Brien", "Binary Data", "Unsupported Data"}));
    EXPECT_EQ(manager.view().gridRows.at(1).cells,
              (QStringList{"", "", "2002-03-04 13:05:00", "", "", "Unsupported Data"}));
    EXPECT_EQ(manager.view().sortColumns.items, (QStringList{"*NONE*", "Whole", "Real", "When", "Name"}));
}

TEST_F(Records, OnlyTheAssociatedTableSetsThePrintQuery)
{
    people({"Ann", "Bert", "Carl"}, "People");
    open();
    // Column 0 is Name and option 1 is "contains"; the panel shows it as a like pattern.
    dialogs.searches.push_back({0, 1, "er"}); // Name contains "er"
    manager.find();
    EXPECT_EQ(column(1), QStringList{"Bert"});
    EXPECT_EQ(manager.view().panel1, "Search criteria :[Name] like '*er*'");
    EXPECT_EQ(source->getTotalRecordsForCurrentQuery(), 1);
    const QString printed = source->getCurrentQuery();

    manager.chooseRecordsTable(int(manager.view().recordsTables.items.indexOf("Other")));
    dialogs.searches.push_back({0, 2, "Pen"});
    manager.find();
    EXPECT_EQ(column(1), QStringList{"Pen"});
    // Searching a table other than the associated one leaves the print query as it was.
    EXPECT_EQ(source->getCurrentQuery(), printed);

    manager.find(); // cancelled: the shown records stay
    EXPECT_EQ(column(1), QStringList{"Pen"});
}

TEST_F(Records, AStoredQueryIsShownAgain)
{
    people({"Ann", "Bert", "Carl", "Dora"});
    source->setQueryTable("People");
    source->setSortField("Name");
    // Sort order 1 shows descending. The condition drops Ann, aged 0, so three records remain.
    source->setSortOrder(1);
    source->setSearchCondition("[Age] > 0");
    open();
    EXPECT_TRUE(shown().empty()) << texts().join("|").toStdString();
    EXPECT_EQ(column(1), (QStringList{"Dora", "Carl", "Bert"}));
    EXPECT_FALSE(manager.view().ascending);
    EXPECT_EQ(manager.view().sortColumns.chosenText(), "Name");
    EXPECT_EQ(manager.view().panel2, "Sort On : Name");
    EXPECT_EQ(source->getTotalRecordsForCurrentQuery(), 3);
}

TEST_F(Records, MessagesWithoutATableOrARow)
{
    associate(
        {{"Empty", {{"Name", FieldType::Text, 10}}, {}}, {"Full", {{"Name", FieldType::Text, 10}}, {{"x"}}}},
        "Empty");
    open();
    // Table 0 is the empty table, so Edit has no valid row and deleting row 0 has no row to act
    // on.
    manager.chooseRecordsTable(0);
    manager.editRecord();
    manager.chooseRow(0);
    manager.deleteRecord();
    EXPECT_EQ(texts(), (QStringList{"Add a record or select a valid row for editing.",
                                    "No row has been selected for deleting records"}));
    messages().clear();

    // A document without an associated database gives each action a message; nextPage and refresh
    // both say no table was chosen, and their message is titled Error.
    DatabaseManager none(dialogs);
    auto empty = std::make_shared<clsDocument>();
    none.initializeDatabaseContext(*empty, caller);
    none.addRecord();
    none.find();
    none.nextPage();
    none.refresh();
    none.deleteRecord();
    EXPECT_EQ(texts(), (QStringList{"No table has been selected to add a record to",
                                    "No table has been selected to search for records",
                                    "No table has been selected", "No table has been selected",
                                    "No table has been selected to delete a record from"}));
    EXPECT_EQ(shown().at(2).title, "Error");
}

} // namespace
