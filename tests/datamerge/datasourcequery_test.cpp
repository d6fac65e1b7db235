// Queries of a data source: the current query's text, search conditions as
// the search dialog builds them, the records they find, sort orders, record
// counts and the fallback for a query that cannot be run.

#include "datamerge/clsDatabase.h"
#include "datamerge/modDatabaseDriver.h"
#include "tests/datamerge/datasourcefixture.h"

#include <QLocale>

using namespace vlm;
using namespace vlm::test;

namespace {

// Sets the user's locale for one case.
class LocaleScope {
public:
    // QLocale::setDefault changes the locale that default-built QLocale objects use for the whole
    // process, so the destructor puts the system locale back; each loop pass makes its own scope,
    // so one case's locale ends before the next case starts.
    explicit LocaleScope(const char *name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleScope() { QLocale::setDefault(QLocale::system()); }
};

// Every test here starts from people.db, which has a People table of eight rows and an Empty
// table, with `source` bound to People. The names hold mixed case, a quote, LIKE and SQL wildcard
// characters and a statement-like text, and row 7 leaves Name, Born and Balance null.
class Queries : public DataSourceTest {
protected:
    void SetUp() override
    {
        DataSourceTest::SetUp();
        const QString path = file("people.db");
        {
            // The inner block ends this handle's lifetime before `source` opens the same file
            // below.
            auto database = Database::create(path);
            database->createTable("People", {{"Id", FieldType::Long, 0},
                                             {"Name", FieldType::Text, 50},
                                             {"Age", FieldType::Long, 0},
                                             {"Born", FieldType::Date, 0},
                                             {"Balance", FieldType::Double, 0}});
            database->createTable("Empty", {{"Name", FieldType::Text, 50}});
            // Name, Born and Balance are QVariant so that row 7 can carry nulls; dates go in as
            // ISO text.
            const struct {
                int id;
                QVariant name;
                int age;
                QVariant born, balance;
            } people[] = {
                {1, "Smith", 30, "1990-03-04", 12.5},
                {2, "smithers", 45, "1978-12-01", 100.0},
                {3, "O'Brien", 30, "2001-01-01", -3.25},
                {4, "Blacksmith", 22, "2001-04-03", 12.5},
                {5, "100% Cotton", 61, "2001-03-04", 0.0},
                {6, "'; DROP TABLE People; --", 18, "2010-07-15", 7.0},
                {7, QVariant(), 50, QVariant(), QVariant()},
                {8, "Sm_th", 33, "1999-09-09", 1.0},
            };
            for (const auto &p : people) {
                addRecord(*database, "People",
                          {{"Id", p.id},
                           {"Name", p.name},
                           {"Age", p.age},
                           {"Born", p.born},
                           {"Balance", p.balance}});
            }
        }
        // An ASSERT in SetUp ends the test before any case runs when the file cannot be
        // associated.
        ASSERT_TRUE(source.associateDatabase(path));
        source.setAssociatedTable("People");
    }

    // Walks the records of the query last set with setQueryString and returns the Id column as
    // text, in walk order, so the comparisons also check the order.
    QStringList idsOfCurrentQuery()
    {
        auto records = source.getRecordsForCurrentQuery();
        return walk(*records, "Id");
    }

    // Goes through getRecords, the path the dialogs use, naming the table each time; the default
    // sortOrder 2 means no order clause, as the QueryText cases show.
    QStringList idsOf(const QString &condition, const QString &sortColumn = {}, int sortOrder = 2)
    {
        auto records = source.getRecords("People", condition, sortColumn, sortOrder);
        return walk(*records, "Id");
    }

    clsDatabase source;
};

// Gives the expected Ids as strings because walk returns the column's values as text.
QStringList ids(std::initializer_list<int> numbers)
{
    QStringList list;
    for (const int n : numbers)
        list.append(QString::number(n));
    return list;
}

// The cases show the format: two spaces follow the table name, 0 writes ASC and 1 writes DESC.
// Order 2 without a sort field writes no order clause, and order 2 with a sort field yields an
// empty query.
TEST(QueryText, TheCurrentQueryIsWrittenAsStored)
{
    const struct {
        const char *table, *condition, *sortField;
        int sortOrder;
        const char *text;
    } cases[] = {
        {"Employees", "", "Name", 1, "select * from [Employees]  order by [Name] DESC"},
        {"Employees", "[Name] = 'O''Brien'", "Name", 0,
         "select * from [Employees]  where [Name] = 'O''Brien' order by [Name] ASC"},
        {"Employees", "[Age] > 30", "", 0, "select * from [Employees]  where [Age] > 30"},
        {"Employees", "", "", 2, "select * from [Employees] "},
        {"Employees", "[Age] > 30", "Name", 2, ""}, // no order: the whole table takes over
    };
    // A fresh clsDatabase per case keeps one case's stored parts from leaking into the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(modDatabaseDriver::buildQueryString(c.table, c.condition, c.sortField, c.sortOrder),
                  c.text);

        clsDatabase source;
        source.setAssociatedTable("Employees");
        source.setQueryString(c.table, c.condition, c.sortField, c.sortOrder);
        EXPECT_EQ(source.getQuery(), c.text);
        EXPECT_EQ(source.getSearchCondition(), c.condition);
        EXPECT_EQ(source.getSortField(), c.sortField);
        EXPECT_EQ(source.getSortOrder(), c.sortOrder);
        // For the last case getQuery is empty, so getCurrentQuery falls back to selecting the
        // whole associated table, written without the trailing space.
        EXPECT_EQ(source.getCurrentQuery(), *c.text ? QString(c.text) : QString("select * from [Employees]"));
    }
}

// The stored query survives setting the same table again; any other name, even "employees"
// differing only in case, empties it.
TEST(QueryText, AnotherAssociatedTableEmptiesTheQuery)
{
    clsDatabase source;
    source.setAssociatedTable("Employees");
    EXPECT_EQ(source.getCurrentQuery(), "select * from [Employees]");
    source.setQueryString("Employees", "", "Name", 0);
    source.setAssociatedTable("Employees");
    EXPECT_EQ(source.getCurrentQuery(), "select * from [Employees]  order by [Name] ASC");
    source.setAssociatedTable("employees");
    EXPECT_EQ(source.getQuery(), "");
    EXPECT_EQ(source.getCurrentQuery(), "select * from [employees]");
}

// The cases show the option codes. For text, 1 is starts with, 2 contains and 3 equals; LIKE uses
// *, the characters * [ ? # are bracketed and quotes are doubled. For numbers, 1 is >, 2 is = and
// 3 is <, after trimming and parsing in the user's locale. For dates, 1 is < and 3 is >, always
// written as #yyyy-mm-dd#.
TEST(SearchConditions, AreBuiltInOneFormWhateverTheUsersFormat)
{
    const struct {
        const char *locale, *column;
        int type, option;
        const char *value, *condition;
    } cases[] = {
        {"en_US", "Name", FieldType::Text, 1, "Sm", "[Name] like 'Sm*'"},
        {"en_US", "Name", FieldType::Char, 2, "it's", "[Name] like '*it''s*'"},
        {"en_US", "Name", FieldType::Text, 3, "O'Brien", "[Name] = 'O''Brien'"},
        {"en_US", "Name", FieldType::Text, 2, "5*[x]?#", "[Name] like '*5[*][[]x][?][#]*'"},
        {"en_US", "Name", FieldType::Text, 3, "a*b", "[Name] = 'a*b'"},
        {"en_US", "Age", FieldType::Long, 1, "30", "[Age] > 30"},
        {"en_US", "Age", FieldType::Integer, 3, " 7 ", "[Age] < 7"},
        {"en_US", "Balance", FieldType::Currency, 2, "-0.75", "[Balance] = -0.75"},
        {"de_DE", "Balance", FieldType::Double, 3, "12,5", "[Balance] < 12.5"},
        {"de_DE", "Balance", FieldType::Double, 1, "12.5", "[Balance] > 12.5"},
        {"en_US", "Born", FieldType::Date, 1, "1/1/01", "[Born] < #2001-01-01#"},
        {"en_US", "Born", FieldType::Date, 2, "1/31/45", "[Born] = #1945-01-31#"},
        {"en_GB", "Born", FieldType::Date, 3, "03/04/2024", "[Born] > #2024-04-03#"},
        {"en_US", "Born", FieldType::Date, 3, "03/04/2024", "[Born] > #2024-03-04#"},
        {"de_DE", "Born", FieldType::Date, 2, "2024-12-31", "[Born] = #2024-12-31#"},
        // Values that do not fit, and what cannot be searched.
        {"en_US", "Age", FieldType::Long, 1, "thirty", ""},
        {"en_US", "Age", FieldType::Long, 1, "", ""},
        {"en_US", "Born", FieldType::Date, 2, "31/31/2001", ""},
        {"en_US", "Name", FieldType::Text, 1, "", ""},
        {"en_US", "Name", FieldType::Text, 0, "Sm", ""},
        {"en_US", "Name", FieldType::Text, 4, "Sm", ""},
        {"en_US", "Photo", FieldType::LongBinary, 1, "x", ""},
        {"en_US", "Notes", FieldType::Memo, 2, "x", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.column + " " + c.value);
        // A German locale reads "12,5" as 12.5, and the next case shows "12.5" is still taken as
        // 12.5 there; en_GB reads 03/04/2024 day first.
        LocaleScope locale(c.locale);
        EXPECT_EQ(modDatabaseDriver::buildSearchCondition(c.column, c.type, c.option, c.value), c.condition);
    }
}

// Each condition is checked three ways: through getRecords, through hasRecords, and as the current
// query after a round trip through a stored document. Example: option 2 "SMITH" finds Smith (1),
// smithers (2) and Blacksmith (4) regardless of case, while "%" and "Sm_" match only names holding
// those characters.
TEST_F(Queries, ConditionsFindExactlyTheirRecords)
{
    const struct {
        const char *locale, *column;
        int type, option;
        const char *value;
        QStringList found;
    } cases[] = {
        {"en_US", "Name", FieldType::Text, 1, "smith", ids({1, 2})},    // starts with, any case
        {"en_US", "Name", FieldType::Text, 2, "SMITH", ids({1, 2, 4})}, // contains
        {"en_US", "Name", FieldType::Text, 3, "o'brien", ids({3})},     // exact, any case
        {"en_US", "Name", FieldType::Text, 3, "Nobody", ids({})},
        {"en_US", "Name", FieldType::Text, 2, "%", ids({5})}, // no SQL wildcards
        {"en_US", "Name", FieldType::Text, 1, "Sm_", ids({8})},
        {"en_US", "Name", FieldType::Text, 1, "S?ith", ids({})}, // typed wildcards match themselves
        {"en_US", "Name", FieldType::Text, 3, "'; DROP TABLE People; --", ids({6})},
        {"en_US", "Name", FieldType::Text, 2, "'; DROP TABLE", ids({6})},
        {"en_US", "Age", FieldType::Long, 1, "30", ids({2, 5, 7, 8})},
        {"en_US", "Age", FieldType::Long, 2, "30", ids({1, 3})},
        {"en_US", "Age", FieldType::Long, 3, "30", ids({4, 6})},
        {"en_US", "Balance", FieldType::Double, 3, "12.5", ids({3, 5, 6, 8})},
        {"de_DE", "Balance", FieldType::Double, 2, "12,5", ids({1, 4})},
        {"en_US", "Born", FieldType::Date, 1, "2001-01-01", ids({1, 2, 8})},
        {"en_US", "Born", FieldType::Date, 2, "1/1/01", ids({3})},
        {"en_GB", "Born", FieldType::Date, 2, "03/04/2001", ids({4})}, // day first
        {"en_US", "Born", FieldType::Date, 2, "03/04/2001", ids({5})}, // month first
        {"en_GB", "Born", FieldType::Date, 3, "03/04/2001", ids({6})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.column + " " + c.value);
        LocaleScope locale(c.locale);
        const QString condition =
            modDatabaseDriver::buildSearchCondition(c.column, c.type, c.option, c.value);
        // An empty condition would select the whole table, so the test stops rather than compare
        // against it.
        ASSERT_FALSE(condition.isEmpty());

        EXPECT_EQ(idsOf(condition), c.found);
        EXPECT_EQ(source.hasRecords("People", condition), !c.found.isEmpty());

        // Read back from a document, the condition finds the same records.
        clsDatabase written, stored;
        written.setSearchCondition(condition);
        // `stored` gets its condition only from `written`'s serialized form, so this checks that
        // the condition survives the stored document unchanged.
        stored.readObject(written.writeObject());
        source.setQueryString("People", stored.getSearchCondition(), "", 2);
        EXPECT_EQ(idsOfCurrentQuery(), c.found);
        EXPECT_EQ(source.getTotalRecordsForCurrentQuery(), c.found.size());
    }
    // Eight rows still present after the statement-like search values shows that those searches
    // left the table as it was.
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_EQ(recordCount(*source.getDatabaseObject(), "People"), 8);
}

// Ages are 30, 45, 30, 22, 61, 18, 50, 33 for ids 1–8, so ascending gives 6, 4, 1, 3, 8, 2, 7, 5.
// Ids 1 and 3 keep their insertion order in both directions. Row 7's null Born sorts before 1978.
// With the smiths condition, order 2 by Age gives the whole table for the current query, but 2
// (45), 1 (30), 4 (22) for the dialog.
TEST_F(Queries, SortOrdersAreStableAndCountsMatchTheWalk)
{
    const QString smiths = modDatabaseDriver::buildSearchCondition("Name", FieldType::Text, 2, "smith");
    const struct {
        QString condition;
        const char *sortField;
        int sortOrder;
        QStringList current; // the current query
        QStringList dialog;  // the dialog query with the same input
    } cases[] = {
        {"", "Age", 0, ids({6, 4, 1, 3, 8, 2, 7, 5}), ids({6, 4, 1, 3, 8, 2, 7, 5})},
        {"", "Age", 1, ids({5, 7, 2, 8, 1, 3, 4, 6}), ids({5, 7, 2, 8, 1, 3, 4, 6})},  // ties as added
        {"", "Born", 0, ids({7, 2, 1, 8, 3, 5, 4, 6}), ids({7, 2, 1, 8, 3, 5, 4, 6})}, // no date first
        {smiths, "Name", 0, ids({4, 1, 2}), ids({4, 1, 2})},                           // text without case
        {smiths, "Name", 1, ids({2, 1, 4}), ids({2, 1, 4})},
        // Order "none" with a column: the whole table for printing, descending
        // for the dialog.
        {smiths, "Age", 2, ids({1, 2, 3, 4, 5, 6, 7, 8}), ids({2, 1, 4})},
        {"", "", 2, ids({1, 2, 3, 4, 5, 6, 7, 8}), ids({1, 2, 3, 4, 5, 6, 7, 8})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.condition.toStdString() + " / " + c.sortField + " " + std::to_string(c.sortOrder));
        source.setQueryString("People", c.condition, c.sortField, c.sortOrder);
        const QStringList first = idsOfCurrentQuery();
        EXPECT_EQ(first, c.current);
        EXPECT_EQ(source.getTotalRecordsForCurrentQuery(), first.size());
        // A second walk of a new recordset must repeat the same order, including the ties.
        EXPECT_EQ(idsOfCurrentQuery(), first); // every pass walks the same order
        EXPECT_EQ(idsOf(c.condition, c.sortField, c.sortOrder), c.dialog);
    }
    EXPECT_TRUE(messages().shown().empty());
}

// A condition the engine rejects makes getRecords warn once and return ids 1–8 in insertion order,
// not by Age, so the sort is dropped as well. The current-query path has no such fallback: its
// count is 0 and fetching throws DatabaseError.
TEST_F(Queries, AQueryThatCannotRunFallsBackToTheWholeTable)
{
    const char *conditions[] = {
        "[Nope] = 1",          // no such column
        "[Age] = 'thirty'",    // a text for a number
        "[Name] = 'x' or 1=1", // more than one condition
        "1; DROP TABLE People",
        "[Balance] > 12,5", // a decimal comma
    };
    for (const char *condition : conditions) {
        SCOPED_TRACE(condition);
        messages().clear();
        EXPECT_EQ(idsOf(condition, "Age", 0), ids({1, 2, 3, 4, 5, 6, 7, 8}));
        ASSERT_EQ(messages().shown().size(), 1u);
        EXPECT_EQ(messages().shown()[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(messages().shown()[0].text.endsWith("\r\nResetting query."));
        // The warning must hold some text in front of the fixed suffix, not the suffix alone.
        EXPECT_GT(messages().shown()[0].text.size(), QString("\r\nResetting query.").size());

        source.setQueryString("People", condition, "", 2);
        EXPECT_EQ(source.getTotalRecordsForCurrentQuery(), 0);
        EXPECT_THROW(source.getRecordsForCurrentQuery(), DatabaseError);
    }
    // Still eight rows after the conditions that carry DROP TABLE text.
    EXPECT_EQ(recordCount(*source.getDatabaseObject(), "People"), 8);

    // A table that is gone fails to the caller after the warning.
    messages().clear();
    // For a missing table getRecords still shows the warning but then throws, while hasRecords
    // answers false without throwing.
    EXPECT_THROW(source.getRecords("Gone", "", "", 2), DatabaseError);
    EXPECT_EQ(messages().shown().size(), 1u);
    EXPECT_FALSE(source.hasRecords("Gone", ""));
}

// Only ] is doubled inside brackets: "Price [EUR]" becomes [Price [EUR]]] and "Amount] x" becomes
// [Amount]] x]. The lookalike name stays one quoted name, so the query reads its own table and
// returns id 99, not People's rows.
TEST_F(Queries, NamesWithBracketsFindTheirOwnTableAndColumn)
{
    Database &database = *source.getDatabaseObject();
    const QString priced = QStringLiteral("Price [EUR]"), amount = QStringLiteral("Amount] x");
    const QString lookalike = QStringLiteral("People] order by [Name");
    database.createTable(priced, {{amount, FieldType::Long, 0}});
    database.createTable(lookalike, {{"Id", FieldType::Long, 0}});
    for (const int value : {3, 1, 2})
        addRecord(database, priced, {{amount, value}});
    addRecord(database, lookalike, {{"Id", 99}});

    source.setAssociatedTable(priced);
    EXPECT_EQ(source.getCurrentQuery(), "select * from [Price [EUR]]]");
    EXPECT_EQ(source.getTotalRecordsForCurrentQuery(), 3);
    // Option 1 on a Long column means > 1, so of the values 3, 1, 2 only 3 and 2 remain, shown
    // DESC.
    source.setQueryString(priced, modDatabaseDriver::buildSearchCondition(amount, FieldType::Long, 1, "1"),
                          amount, 1);
    EXPECT_EQ(source.getCurrentQuery(),
              "select * from [Price [EUR]]]  where [Amount]] x] > 1 order by [Amount]] x] DESC");
    EXPECT_EQ(walk(*source.getRecordsForCurrentQuery(), amount), QStringList({"3", "2"}));

    source.setAssociatedTable(lookalike);
    EXPECT_EQ(walk(*source.getRecordsForCurrentQuery(), "Id"), QStringList{"99"}) << "not the table People";
}

// An empty table and a source with no database both count 0 and report no records. Only the
// unassociated source throws when its records are fetched; the empty table returns an empty
// recordset.
TEST_F(Queries, AnEmptyTableHasNoRecordsToCount)
{
    EXPECT_FALSE(source.hasRecords("Empty", ""));
    EXPECT_TRUE(source.hasRecords("People", ""));
    source.setAssociatedTable("Empty");
    EXPECT_EQ(source.getCurrentQuery(), "select * from [Empty]");
    EXPECT_EQ(source.getTotalRecordsForCurrentQuery(), 0);
    EXPECT_EQ(source.getRecordsForCurrentQuery()->recordCount(), 0);

    clsDatabase unassociated;
    unassociated.setAssociatedTable("People");
    EXPECT_EQ(unassociated.getTotalRecordsForCurrentQuery(), 0);
    EXPECT_FALSE(unassociated.hasRecords("People", ""));
    EXPECT_THROW(unassociated.getRecordsForCurrentQuery(), DatabaseError);
}

// Column names match regardless of case, while table names must match exactly; an empty table name
// or a null database gives false.
TEST_F(Queries, ColumnsArePresentByNameWithoutRegardToCase)
{
    Database *database = source.getDatabaseObject().get();
    const struct {
        Database *database;
        const char *table, *column;
        bool present;
    } cases[] = {
        {database, "People", "Name", true},  {database, "People", "bALANCE", true},
        {database, "People", "Nope", false}, {database, "people", "Name", false}, // tables compare with case
        {database, "", "Name", false},       {nullptr, "People", "Name", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(modDatabaseDriver::isFieldPresent(c.database, c.table, c.column), c.present);
    }
    EXPECT_TRUE(modDatabaseDriver::isTablePresent(database, "People"));
    // No trimming: a trailing space makes another name.
    EXPECT_FALSE(modDatabaseDriver::isTablePresent(database, "People "));
    // People was created before Empty, so the first name given is not the first one created.
    EXPECT_EQ(modDatabaseDriver::getFirstTableName(database), "Empty");
    EXPECT_EQ(modDatabaseDriver::getTableNames(nullptr), QStringList{});
}

} // namespace
