// Stored search conditions and queries: reading them, writing them, and the
// records they find and their order in a real file.

#include "tests/platform/databasefixture.h"

#include <QLocale>

using namespace vlm;
using namespace vlm::DbErrorNumber;
using vlm::test::errorOf;
using vlm::test::walk;
using Op = SearchCondition::Op;

namespace {

// Builds a UTC date and time; the defaults give midnight, so at(2001, 1, 31) is the start of that
// day. Every expected date in these tests is made here so that parsed and stored values compare on
// the same footing.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC);
}

// Eight people, in the order they were added; some values are Null.
class PeopleTest : public vlm::test::DatabaseTest {
protected:
    // Each test gets a fresh data.db in the fixture's temporary folder, with four typed columns
    // and eight rows added one at a time. The tests rely on that insertion order: an unsorted
    // query lists Smith first and Agent 007 last.
    void SetUp() override
    {
        db_ = createDatabase();
        db_->createTable("People", {{"Name", FieldType::Text, 50},
                                    {"Age", FieldType::Long, 0},
                                    {"Born", FieldType::Date, 0},
                                    {"Price", FieldType::Currency, 0}});
        // The values are QVariant so that an empty {} stores Null. Sm*th has no Price, O'Brien has
        // no Age, and the quote-laden name has no Born. The sort tests show these Nulls first in
        // ascending order.
        const struct {
            const char *name;
            QVariant age, born, price;
        } people[] = {
            {"Smith", 30, at(1999, 12, 31), 12.5},       {"smithers", 41, at(2000, 1, 31), 3},
            {"Sm*th", 25, at(2000, 3, 4), {}},           {"O'Brien", {}, at(2001, 1, 1, 13, 5), 100},
            {"x'; DROP TABLE People; --", 30, {}, 0.25}, {"Jones", 19, at(1985, 6, 15), 7},
            {"SMITH", 30, at(2000, 4, 3), 12.5},         {"Agent 007", 50, at(2000, 1, 1), 1},
        };
        // One recordset adds every row; each row needs addNew, its setValue calls, then update
        // before the next addNew.
        auto records = db_->openRecordset({"People"});
        for (const auto &p : people) {
            records->addNew();
            records->setValue("Name", p.name);
            records->setValue("Age", p.age);
            records->setValue("Born", p.born);
            records->setValue("Price", p.price);
            records->update();
        }
    }

    // Opens the query and collects the Name column in the order the recordset walks it, so each
    // expectation checks both which records are found and their order.
    QStringList names(const Query &query) { return walk(*db_->openRecordset(query), "Name"); }

    // Replaced after close in FindDatesInEveryStoredFormAsDates, which reopens the file once
    // SQLite has rewritten it.
    std::unique_ptr<Database> db_;
};

// These empty subclasses only give the two groups of tests their own names over the same eight
// rows.
class SearchConditions : public PeopleTest {};
class SortOrders : public PeopleTest {};

} // namespace

// Worked cases: a doubled quote reads as one, and numbers come back as double (30 becomes 30.0,
// 1e3 becomes 1000.0). #1/31/2001# and #31/1/2001# both give January 31, because 31 cannot be a
// month. The ambiguous #3/4/2024# reads month first, as March 4. Two-digit years split: 99 gives
// 1999 and 29 gives 2029. Empty or blank text gives a default condition.
TEST(SearchConditionText, ReadsEveryStoredForm)
{
    const struct {
        const char *text;
        SearchCondition expected;
    } cases[] = {
        {"[Name] like 'Sm*'", {"Name", Op::Like, "Sm*"}},
        {"  [Name]   LIKE   'a''b*'  ", {"Name", Op::Like, "a'b*"}},
        {"[Name] like 'x''; DROP TABLE Books; --'", {"Name", Op::Like, "x'; DROP TABLE Books; --"}},
        {"[Last Name] = 'O''Brien'", {"Last Name", Op::Equal, "O'Brien"}},
        {"[Name] = ''", {"Name", Op::Equal, ""}},
        {"[Age] > 30", {"Age", Op::Greater, 30.0}},
        {"[Age]=-2.5", {"Age", Op::Equal, -2.5}},
        {"[Price] < 1e3", {"Price", Op::Less, 1000.0}},
        {"[Price] < .5", {"Price", Op::Less, 0.5}},
        {"[Born] = #1/31/2001#", {"Born", Op::Equal, at(2001, 1, 31)}},
        {"[Born] = #31/1/2001#", {"Born", Op::Equal, at(2001, 1, 31)}},
        {"[Born] = #3/4/2024#", {"Born", Op::Equal, at(2024, 3, 4)}},
        {"[Born] > #2001-01-31 13:05:00#", {"Born", Op::Greater, at(2001, 1, 31, 13, 5)}},
        {"[Born] < #12/31/99 1:05 PM#", {"Born", Op::Less, at(1999, 12, 31, 13, 5)}},
        {"[Born] < #1/1/29#", {"Born", Op::Less, at(2029, 1, 1)}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto &c : cases) {
        // Puts the case text into any failure message, because all cases share one loop.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SearchCondition::parse(c.text), c.expected);
    }
}

// Everything outside the stored forms is refused with SyntaxError, and the description must quote
// the text. This covers >= and <>, a second clause, an unbracketed column, a comma decimal,
// trailing letters, and impossible dates such as day 32 or February 30.
TEST(SearchConditionText, RefusesAnythingElseAsUnparsable)
{
    for (const char *text : {
             "[Name] = 'x'; DROP TABLE Books; --'",
             "[Name] = 'a' --",
             "[Age] > 30 or 1=1",
             "[Age] >= 30",
             "[Age] <> 30",
             "[Age] > (select 1)",
             "Name = 'x'",
             "[] = 1",
             "[Name]",
             "[Name] = 'unterminated",
             "[Name] like 30",
             "[Price] > 12,5",
             "[Age] > 30abc",
             "[Born] = #32/13/2001#",
             "[Born] = #2001-02-30#",
             "[Born] = #tomorrow#",
         }) {
        SCOPED_TRACE(text);
        try {
            SearchCondition::parse(text);
            // Reached only when parse returns normally. An exception of another type escapes the
            // loop and is reported by the test framework.
            ADD_FAILURE() << "parsed";
        } catch (const DatabaseError &error) {
            EXPECT_EQ(error.number(), SyntaxError);
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(text)));
        }
    }
}

TEST(SearchConditionText, WritesTheStoredFormWhateverTheUsersNumberFormat)
{
    // Keeps the default locale so it can be restored at the end. The German locale set next uses a
    // comma as its decimal separator, so any locale-dependent formatting would write 12,5.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Brackets inside a column name are escaped by doubling each ']': "Price [EUR]" becomes [Price
    // [EUR]]], and "]]" becomes []]]]]. A date without a time is written as yyyy-MM-dd, and a time
    // adds hh:mm:ss. Both QDate and QDateTime values are accepted.
    const struct {
        SearchCondition condition;
        const char *text;
    } cases[] = {
        {{"Price", Op::Greater, 12.5}, "[Price] > 12.5"},
        {{"Qty", Op::Equal, 3}, "[Qty] = 3"},
        {{"Qty", Op::Less, -0.001}, "[Qty] < -0.001"},
        {{"Name", Op::Equal, "O'Brien"}, "[Name] = 'O''Brien'"},
        {{"Name", Op::Like, "*'*"}, "[Name] like '*''*'"},
        {{"Born", Op::Less, at(2001, 1, 31)}, "[Born] < #2001-01-31#"},
        {{"Born", Op::Equal, QDate(2024, 3, 4)}, "[Born] = #2024-03-04#"},
        {{"Born", Op::Equal, at(2001, 1, 31, 13, 5)}, "[Born] = #2001-01-31 13:05:00#"},
        {{"Price [EUR]", Op::Greater, 1}, "[Price [EUR]]] > 1"},
        {{"]]", Op::Equal, "]"}, "[]]]]] = ']'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.condition.toText(), QString(c.text));
        // Round trip: text written by toText must parse back into a condition that writes the same
        // text again.
        const SearchCondition back = SearchCondition::parse(c.condition.toText());
        EXPECT_EQ(back.toText(), QString(c.text));
    }
    // A default condition writes empty text, matching how empty text parses to a default
    // condition.
    EXPECT_EQ(SearchCondition{}.toText(), QString());
    QLocale::setDefault(saved);
}

// Keywords ignore case, and spaces next to brackets are optional. A query without ASC or DESC
// sorts ascending, and one without order by keeps the default sort. A quoted value may contain
// "order by". In [Items]] the doubled ']' keeps the bracket open, so the rest becomes part of the
// table name.
TEST(QueryText, ReadsTheQueriesThatDocumentsAndDialogsBuild)
{
    const struct {
        const char *text;
        Query expected;
    } cases[] = {
        {"select * from [Employees]", {"Employees"}},
        {"select * from [Employees]  order by [Name] DESC", {"Employees", {}, "Name", SortOrder::Descending}},
        {"select * from [Employees]  where [Name] like 'S*' order by [Name] ASC",
         {"Employees", {"Name", Op::Like, "S*"}, "Name", SortOrder::Ascending}},
        {"Select * from [Employees] where [Name] = 'a order by [x]' order by [Name] asc",
         {"Employees", {"Name", Op::Equal, "a order by [x]"}, "Name", SortOrder::Ascending}},
        {"SELECT*FROM[My Table]ORDER BY[Col]", {"My Table", {}, "Col", SortOrder::Ascending}},
        {"select * from [People]  where [Age] > 30", {"People", {"Age", Op::Greater, 30.0}}},
        {"select * from [Items]] order by [Name]", {"Items] order by [Name"}},
        {"select * from [Price [EUR]]] where [a]]b] = 1 order by []]]",
         {"Price [EUR]", {"a]b", Op::Equal, 1.0}, "]", SortOrder::Ascending}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Query::parse(c.text), c.expected);
    }
    // Refused: trailing statements, other statements, column lists, unbracketed tables, an empty
    // where, a bad sort keyword, two conditions, and brackets left open by doubled ']'.
    for (const char *text :
         {"select * from [T]; drop table T", "delete from [T]", "select Name from [T]", "select * from T",
          "select * from [T] where", "select * from [T] order [Name]", "select * from [T] order by [Name] up",
          "select * from [T] where [A] = 1 or [B] = 2", "select * from [T]] order by [Name]]",
          "select * from [T]]]]"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(errorOf([&] { Query::parse(text); }), SyntaxError);
    }
}

// Like patterns use * ? # [ ] and [!]: [*] matches a literal star, # one digit, and % is literal,
// so 'Smith%' finds nothing. Equality on text ignores case, so 'smith' finds Smith and SMITH but
// not smithers. Null matches nothing, which is why O'Brien never appears in the Age cases. Like on
// Age compares the number's text.
TEST_F(SearchConditions, FindExactlyTheRightRecords)
{
    const struct {
        const char *condition;
        QStringList expected;
    } cases[] = {
        {"[Name] like 'Sm*'", {"Smith", "smithers", "Sm*th", "SMITH"}},
        {"[Name] like '*th'", {"Smith", "Sm*th", "SMITH"}},
        {"[Name] like 'Sm[*]th'", {"Sm*th"}},
        {"[Name] like 'Sm?th'", {"Smith", "Sm*th", "SMITH"}},
        {"[Name] like '*#'", {"Agent 007"}},
        {"[Name] like '[!S]*'", {"O'Brien", "x'; DROP TABLE People; --", "Jones", "Agent 007"}},
        {"[Name] like '[i-k]*'", {"Jones"}},
        {"[Name] like '*''*'", {"O'Brien", "x'; DROP TABLE People; --"}},
        {"[Name] like 'Smith%'", {}},
        {"[Name] = 'smith'", {"Smith", "SMITH"}},
        {"[Name] = 'o''brien'", {"O'Brien"}},
        {"[Name] = 'x''; DROP TABLE People; --'", {"x'; DROP TABLE People; --"}},
        {"[Name] like 'x''; DROP TABLE People; --'", {"x'; DROP TABLE People; --"}},
        {"[Age] > 30", {"smithers", "Agent 007"}},
        {"[Age] = 30", {"Smith", "x'; DROP TABLE People; --", "SMITH"}},
        {"[Age] < 30", {"Sm*th", "Jones"}},
        {"[Age] like '3*'", {"Smith", "x'; DROP TABLE People; --", "SMITH"}},
        {"[Price] = 12.5", {"Smith", "SMITH"}},
        {"[Price] < 1", {"x'; DROP TABLE People; --"}},
        {"[Born] < #2000-01-01#", {"Smith", "Jones"}},
        {"[Born] = #1999-12-31#", {"Smith"}},
        {"[Born] = #2001-01-01 13:05:00#", {"O'Brien"}},
        {"[Born] = #2001-01-01#", {}},
        {"[Born] > #2/1/2000#", {"Sm*th", "O'Brien", "SMITH"}},
        {"[Born] = #3/4/2000#", {"Sm*th"}},
        {"[Born] = #31/1/2000#", {"smithers"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.condition);
        const Query query{"People", SearchCondition::parse(c.condition)};
        EXPECT_EQ(names(query), c.expected);
        // The record count must agree with the number of records the walk visits.
        EXPECT_EQ(db_->openRecordset(query)->recordCount(), c.expected.size());
    }
    // After every query the table still exists with all eight rows, so the quote-laden conditions
    // were matched only as values.
    EXPECT_EQ(db_->tableNames(), QStringList{"People"});
    EXPECT_EQ(db_->openRecordset({"People"})->recordCount(), 8);
}

// A character outside the Basic Multilingual Plane takes two UTF-16 units in a QString, yet ? and
// [ ] must treat it as one character.
TEST_F(SearchConditions, CharactersBeyondTheBasicPlaneAreOneCharacterEach)
{
    {
        // The block ends this recordset before the queries below open their own.
        auto records = db_->openRecordset({"People"});
        records->addNew();
        records->setValue("Name", QStringLiteral("Smile \U0001F600 face"));
        records->update();
    }
    const struct {
        const char *condition;
        QStringList expected;
    } cases[] = {
        {"[Name] like '*\U0001F600*'", {"Smile \U0001F600 face"}},
        {"[Name] like 'Smile ? face'", {"Smile \U0001F600 face"}},
        {"[Name] like 'Smile [\U0001F600] face'", {"Smile \U0001F600 face"}},
        {"[Name] like 'Smile [!\U0001F600] face'", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.condition);
        // The conditions are read as UTF-8 text.
        EXPECT_EQ(names({"People", SearchCondition::parse(QString::fromUtf8(c.condition))}), c.expected);
    }
}

// Other tools store a date without its time ("2005-12-10"): it is the same
// day as the program's "2005-12-10 00:00:00", and Before leaves the day out.
TEST_F(SearchConditions, FindDatesInEveryStoredFormAsDates)
{
    // The file is closed while SQLite replaces its rows, then opened afresh so that the layer
    // reads the new contents.
    db_->close();
    vlm::test::writeWithSqlite(file("data.db"),
                               "DELETE FROM People;"
                               "INSERT INTO People (Name, Born) VALUES ('short', '2005-12-10'),"
                               " ('long', '2005-12-10 00:00:00'), ('afternoon', '2005-12-10 14:30:00'),"
                               " ('eve', '2005-12-09'), ('next', '2005-12-11 00:00:00'), ('none', NULL),"
                               " ('garbage', 'soon');");
    db_ = Database::open(file("data.db"));
    // A date-only value equals the same day at midnight. < #2005-12-10# finds only eve; > finds
    // afternoon and next. The Null row and the unreadable 'soon' match no case.
    const struct {
        const char *condition;
        QStringList expected;
    } cases[] = {
        {"[Born] = #2005-12-10#", {"short", "long"}},
        {"[Born] = #12/10/2005#", {"short", "long"}},
        {"[Born] < #2005-12-10#", {"eve"}},
        {"[Born] > #2005-12-10#", {"afternoon", "next"}},
        {"[Born] = #2005-12-10 14:30:00#", {"afternoon"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(names({"People", SearchCondition::parse(c.condition)}), c.expected);
    }
}

// Each query must fail with its own error number. Comparing the text column with a number, the
// number column with the text "30", the date column with a number, or the text column with a date
// gives TypeMismatch.
TEST_F(SearchConditions, ThatDoNotFitTheTableAreRefused)
{
    const struct {
        Query query;
        int number;
    } cases[] = {
        {{"Nobody"}, TableNotFound},
        {{"People", {"Height", Op::Greater, 2.0}}, UnknownColumn},
        {{"People", {}, "Height", SortOrder::Ascending}, UnknownColumn},
        {{"People", {"Name", Op::Greater, 2.0}}, TypeMismatch},
        {{"People", {"Age", Op::Equal, "30"}}, TypeMismatch},
        {{"People", {"Born", Op::Equal, 2000.0}}, TypeMismatch},
        {{"People", {"Name", Op::Equal, at(2000, 1, 1)}}, TypeMismatch},
    };
    for (const auto &c : cases) {
        // The trace names the condition text and the sort column, the parts that vary between
        // cases.
        SCOPED_TRACE(c.query.condition.toText().toStdString() + " " + c.query.sortColumn.toStdString());
        EXPECT_EQ(errorOf([&] { db_->openRecordset(c.query); }), c.number);
    }
}

// Names sort ignoring case, with ties in record order: Smith (1st) comes before SMITH (7th) in
// both directions. Column names match regardless of case. Nulls come first ascending and last
// descending. SortOrder::None or an empty column keeps record order.
TEST_F(SortOrders, FollowTheColumnAndKeepTiesInRecordOrder)
{
    const struct {
        const char *column;
        SortOrder order;
        QStringList expected;
    } cases[] = {
        {"Name",
         SortOrder::Ascending,
         {"Agent 007", "Jones", "O'Brien", "Sm*th", "Smith", "SMITH", "smithers",
          "x'; DROP TABLE People; --"}},
        {"name",
         SortOrder::Descending,
         {"x'; DROP TABLE People; --", "smithers", "Smith", "SMITH", "Sm*th", "O'Brien", "Jones",
          "Agent 007"}},
        {"Age",
         SortOrder::Ascending,
         {"O'Brien", "Jones", "Sm*th", "Smith", "x'; DROP TABLE People; --", "SMITH", "smithers",
          "Agent 007"}},
        {"Age",
         SortOrder::Descending,
         {"Agent 007", "smithers", "Smith", "x'; DROP TABLE People; --", "SMITH", "Sm*th", "Jones",
          "O'Brien"}},
        {"Born",
         SortOrder::Ascending,
         {"x'; DROP TABLE People; --", "Jones", "Smith", "Agent 007", "smithers", "Sm*th", "SMITH",
          "O'Brien"}},
        {"Price",
         SortOrder::None,
         {"Smith", "smithers", "Sm*th", "O'Brien", "x'; DROP TABLE People; --", "Jones", "SMITH",
          "Agent 007"}},
        {"",
         SortOrder::Ascending,
         {"Smith", "smithers", "Sm*th", "O'Brien", "x'; DROP TABLE People; --", "Jones", "SMITH",
          "Agent 007"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(names({"People", {}, c.column, c.order}), c.expected);
    }
}

// Non-ASCII words must sort as a case-insensitive QString::compare orders them, with ties kept in
// insertion order; std::stable_sort computes that expectation. Equality with ZOË finds only zoë,
// so case is ignored beyond ASCII while accents still count.
TEST_F(SortOrders, TextsBeyondASCIISortAsTextWithoutRegardToCase)
{
    const QStringList added{QStringLiteral("zo\u00EB"),
                            "Zoe",
                            QStringLiteral("\u00C9mile"),
                            "ab",
                            QStringLiteral("\u00E9clair"),
                            "Ab_",
                            "AB",
                            "a",
                            QStringLiteral("a\u00E9"),
                            "a["};
    // A separate file in the same temporary folder, so the People rows are not involved.
    auto db = Database::create(file("texts.db"));
    db->createTable("Words", {{"Word", FieldType::Text, 20}});
    auto records = db->openRecordset({"Words"});
    for (const QString &word : added) {
        records->addNew();
        records->setValue("Word", word);
        records->update();
    }
    QStringList expected = added;
    std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(walk(*db->openRecordset({"Words", {}, "Word", SortOrder::Ascending}), "Word"), expected);
    EXPECT_EQ(
        walk(*db->openRecordset({"Words", SearchCondition::parse("[Word] = 'ZO\u00CB'")}), "Word").size(), 1);
}

TEST_F(SortOrders, StayInRecordOrderWhenAnIndexWouldOrderOtherwise)
{
    // A file made elsewhere may index a column; SQLite then walks the index.
    vlm::test::writeWithSqlite(file("data.db"),
                               "CREATE INDEX ByAge ON People (Age); CREATE INDEX ByName ON People (Name);");
    // With both indexes present, filtered queries still list matches in record order, and the
    // descending Age sort keeps its 30-year-old ties as Smith, x', SMITH.
    EXPECT_EQ(names({"People", SearchCondition::parse("[Age] > 20")}),
              (QStringList{"Smith", "smithers", "Sm*th", "x'; DROP TABLE People; --", "SMITH", "Agent 007"}));
    EXPECT_EQ(names({"People", SearchCondition::parse("[Name] > 'R'")}),
              (QStringList{"Smith", "smithers", "Sm*th", "x'; DROP TABLE People; --", "SMITH"}));
    EXPECT_EQ(names({"People", SearchCondition::parse("[Age] > 20"), "Age", SortOrder::Descending}),
              (QStringList{"Agent 007", "smithers", "Smith", "x'; DROP TABLE People; --", "SMITH", "Sm*th"}));
}

TEST_F(SortOrders, AreTheSameForEveryOpeningOfTheSameQuery)
{
    // Count, preview and each print pass open the query anew: every opening
    // must put the same record at the same position, ties included.
    {
        // Deletes the second record (smithers) and appends smith, aged 30, to create a three-way
        // tie on Name that only record order can break.
        auto records = db_->openRecordset({"People"});
        records->moveFirst();
        records->moveNext();
        records->deleteRecord(); // smithers
        records->addNew();
        records->setValue("Name", "smith");
        records->setValue("Age", 30);
        records->update();
    }
    const Query query{"People", SearchCondition::parse("[Age] = 30"), "Name", SortOrder::Ascending};
    const QStringList first = names(query);
    EXPECT_EQ(first, (QStringList{"Smith", "SMITH", "smith", "x'; DROP TABLE People; --"}));
    // Three fresh openings each visit the positions backwards; setAbsolutePosition is zero-based,
    // as first.at(position) shows. Every opening must put the same name at each position.
    for (int pass = 0; pass < 3; ++pass) {
        auto records = db_->openRecordset(query);
        for (int position = first.size() - 1; position >= 0; --position) {
            records->setAbsolutePosition(position);
            EXPECT_EQ(records->value("Name").toString(), first.at(position));
        }
    }
}
