// Record sets: walking, positions and counts, values of every type with
// Null, large binary values, and adding, editing and deleting records.

#include "tests/platform/databasefixture.h"

#include <QLocale>
#include <QRandomGenerator>

#include <ctime>
#include <functional>
#include <limits>

using namespace vlm;
using namespace vlm::DbErrorNumber;
using vlm::test::errorOf;
using vlm::test::walk;

namespace {

// Fixture for record-set tests. itemsDatabase makes a fresh file holding table Items with Name
// (Text, up to 20) and Qty (Long). It adds one record per given name, in the given order, so an
// unsorted set walks them in that order. It never sets Qty, so every Qty starts Null; later checks
// rely on this when they expect "" from walk or an invalid value from a snapshot.
class Records : public vlm::test::DatabaseTest {
protected:
    // A table "Items" with a Text column "Name" holding the given names.
    std::unique_ptr<Database> itemsDatabase(const QStringList &items, const QString &name = "data.db")
    {
        auto db = createDatabase(name);
        // The field width 20 bounds Name. Qty's width 0 goes with a numeric type, as it does for
        // every non-text column in these tests.
        db->createTable("Items", {{"Name", FieldType::Text, 20}, {"Qty", FieldType::Long, 0}});
        auto records = db->openRecordset({"Items"});
        for (const QString &item : items) {
            // Each record needs addNew, then setValue, then update. Without update nothing is
            // written; cancelUpdate would drop it.
            records->addNew();
            records->setValue("Name", item);
            records->update();
        }
        // Only the database is returned. The local record set is destroyed here, so callers open
        // their own.
        return db;
    }
};

// Fixture for column-type tests. It adds nothing to DatabaseTest.
class FieldValues : public vlm::test::DatabaseTest {};

// Builds count one-letter names starting at "A"; for example, letters(3) gives "A", "B", "C".
// Tests compare positions against 'A' + position.
QStringList letters(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString(QChar('A' + i)));
    return names;
}

} // namespace

// Walks sets of 0, 1 and 7 records both ways and checks that each walk meets recordCount.
TEST_F(Records, CountsEqualWhatAWalkVisitsBothWays)
{
    for (int count : {0, 1, 7}) {
        SCOPED_TRACE(count);
        auto db = itemsDatabase(letters(count));
        auto records = db->openRecordset({"Items"});
        // An empty set opens both BOF and EOF. A non-empty set opens on its first record, so the
        // two flags are not both set.
        EXPECT_EQ(records->isBOF() && records->isEOF(), count == 0);

        int forward = 0;
        while (!records->isEOF()) {
            // The position equals the number of moveNext calls made so far, so the first record is
            // 0 and the seventh is 6.
            EXPECT_EQ(records->absolutePosition(), forward);
            EXPECT_EQ(records->value("Name").toString(), QString(QChar('A' + forward)));
            records->moveNext();
            ++forward;
        }
        // Once the walk has run past the last record, absolutePosition reports -1 rather than
        // count.
        EXPECT_EQ(records->absolutePosition(), -1);
        int backward = 0;
        // This guard is needed because moveLast on an empty set fails with NoCurrentRecord, as the
        // next test shows.
        if (count > 0) {
            for (records->moveLast(); !records->isBOF(); records->movePrevious())
                ++backward;
        }
        EXPECT_EQ(forward, count);
        EXPECT_EQ(backward, count);
        EXPECT_EQ(records->recordCount(), count);
        // The database is closed and its file removed so that the next count starts from a new
        // data.db rather than adding to the old records.
        db->close();
        QFile::remove(file("data.db"));
    }
}

// Movement and reads without a current record report NoCurrentRecord, and bad positions or field
// names report their own errors.
TEST_F(Records, MovingPastTheEndsAndOnAnEmptySetFails)
{
    auto emptyDb = itemsDatabase({}, "empty.db");
    auto empty = emptyDb->openRecordset({"Items"});
    // Each of the seven calls on the empty set must raise NoCurrentRecord. errorOf runs a call and
    // returns the error number it raised.
    for (const auto &call : std::initializer_list<std::function<void()>>{
             [&] { empty->moveLast(); }, [&] { empty->moveFirst(); }, [&] { empty->moveNext(); },
             [&] { empty->movePrevious(); }, [&] { empty->value("Name"); }, [&] { empty->edit(); },
             [&] { empty->deleteRecord(); }}) {
        EXPECT_EQ(errorOf(call), NoCurrentRecord);
    }

    auto db = itemsDatabase(letters(5));
    auto records = db->openRecordset({"Items"});
    // Positions start at 0, so position 3 is the fourth record, "D", read here by field index 0.
    records->setAbsolutePosition(3);
    EXPECT_EQ(records->value(0).toString(), "D");
    // move is relative: from 3, move(-2) lands on 1, "B". The lookup of "NAME" shows that field
    // names match regardless of case.
    records->move(-2);
    EXPECT_EQ(records->value("NAME").toString(), "B");
    // From position 1, move(10) overshoots the 5 records. This lands on EOF instead of failing,
    // but a further moveNext then fails.
    records->move(10);
    EXPECT_TRUE(records->isEOF());
    EXPECT_EQ(errorOf([&] { records->moveNext(); }), NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { records->value("Name"); }), NoCurrentRecord);
    // Stepping back from the first record goes to BOF, and EOF stays false, unlike the empty set
    // where both are true.
    records->moveFirst();
    records->movePrevious();
    EXPECT_TRUE(records->isBOF());
    EXPECT_FALSE(records->isEOF());
    EXPECT_EQ(errorOf([&] { records->movePrevious(); }), NoCurrentRecord);
    // With 5 records the valid positions are 0 to 4, so 5 and -1 are both InvalidArgument.
    EXPECT_EQ(errorOf([&] { records->setAbsolutePosition(5); }), InvalidArgument);
    EXPECT_EQ(errorOf([&] { records->setAbsolutePosition(-1); }), InvalidArgument);
    // Items has two columns, so the name "Colour" and the index 2 both fail as ItemNotFound.
    EXPECT_EQ(errorOf([&] { records->value("Colour"); }), ItemNotFound);
    EXPECT_EQ(errorOf([&] { records->value(2); }), ItemNotFound);
}

// Checks that each edit, add, cancel and delete touches only its own record, and verifies the
// result after reopening the file.
TEST_F(Records, AddEditAndDeleteChangeOnlyWhatWasAsked)
{
    auto db = itemsDatabase(letters(4));
    auto records = db->openRecordset({"Items"});

    // Position 1 is "B"; Qty is set to 12 here.
    records->setAbsolutePosition(1);
    records->edit();
    records->setValue("Qty", 12);
    EXPECT_EQ(records->value("Qty").toInt(), 12); // the value about to be written
    records->update();

    records->addNew();
    records->setValue("Name", "E");
    records->update();
    EXPECT_EQ(records->recordCount(), 5);
    EXPECT_EQ(records->value("Name").toString(), "B"); // the current record stays

    records->edit();
    records->setValue("Name", "never written");
    records->moveNext(); // moving drops the edit
    records->addNew();
    records->setValue("Name", "dropped");
    records->cancelUpdate();

    // Position 2 is "C".
    records->setAbsolutePosition(2);
    records->deleteRecord();
    // After deleteRecord the set still rests on the deleted record. Reads give RecordDeleted, the
    // position is -1 and the count drops from 5 to 4.
    EXPECT_EQ(errorOf([&] { records->value("Name"); }), RecordDeleted);
    EXPECT_EQ(records->absolutePosition(), -1);
    EXPECT_EQ(records->recordCount(), 4);
    // moveNext from a deleted record goes to the record that followed it, "D".
    records->moveNext();
    EXPECT_EQ(records->value("Name").toString(), "D");

    // Outside an edit or addNew, both update and setValue fail with UpdateWithoutEdit.
    EXPECT_EQ(errorOf([&] { records->update(); }), UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { records->setValue("Name", "X"); }), UpdateWithoutEdit);

    db->close();
    // Closing the database also closes the record sets opened from it.
    EXPECT_EQ(errorOf([&] { records->moveFirst(); }), ObjectClosed);
    auto reopened = Database::open(file("data.db"))->openRecordset({"Items"});
    // walk returns a column's values as strings in walk order, and a Null shows as "". The order
    // is A, B, D, E: C was deleted, and E was added last.
    EXPECT_EQ(walk(*reopened, "Name"), (QStringList{"A", "B", "D", "E"}));
    EXPECT_EQ(walk(*reopened, "Qty"), (QStringList{"", "12", "", ""}));
    reopened->close();
    EXPECT_EQ(errorOf([&] { reopened->recordCount(); }), ObjectClosed);
}

// A snapshot from currentRecordAlone is a one-record set whose values stay fixed once it is taken,
// even after the parent set moves, cancels or closes.
TEST_F(Records, ARecordAloneKeepsItsValuesWhileTheSetGoesOnAndCannotBeChanged)
{
    auto db = itemsDatabase(letters(3));
    auto records = db->openRecordset({"Items"});
    records->setAbsolutePosition(1);
    // Taken while the set is on "B", before any edit.
    const std::unique_ptr<Recordset> alone = records->currentRecordAlone();
    records->edit();
    records->setValue("Name", "editing");
    // Taken during an edit, so it holds the pending "editing" even though cancelUpdate drops it on
    // the set.
    const std::unique_ptr<Recordset> edited = records->currentRecordAlone();
    records->cancelUpdate();
    records->moveLast();
    auto other = db->openRecordset({"Items"});
    other->setAbsolutePosition(1);
    other->edit();
    other->setValue("Name", "changed");
    other->update();
    records->close();

    EXPECT_EQ(alone->recordCount(), 1);
    EXPECT_EQ(alone->value("Name").toString(), "B");
    EXPECT_EQ(alone->value(0).toString(), "B");
    EXPECT_FALSE(alone->value("Qty").isValid());            // Null
    EXPECT_EQ(edited->value("name").toString(), "editing"); // the value about to be written
    EXPECT_EQ(errorOf([&] { alone->value("Missing"); }), ItemNotFound);
    // A snapshot cannot be changed: edit fails with FieldNotUpdatable.
    EXPECT_EQ(errorOf([&] { alone->edit(); }), FieldNotUpdatable);

    // No current record on the set: the record alone has none either.
    auto emptyDb = itemsDatabase({}, "empty.db");
    // A snapshot taken with no current record has zero records, and reading it fails as the empty
    // set does.
    auto empty = emptyDb->openRecordset({"Items"});
    const std::unique_ptr<Recordset> none = empty->currentRecordAlone();
    EXPECT_EQ(none->recordCount(), 0);
    EXPECT_EQ(errorOf([&] { none->value("Name"); }), NoCurrentRecord);
}

// recordId identifies a record across sets of different order, and positionOf turns an id into a
// position in a given set.
TEST_F(Records, IdentitiesFindTheSameRecordInAnotherOrder)
{
    // The mixed case shows that sorting ignores case. A byte order descending would give "b", "a",
    // "D", "C", but the expected order is "D", "C", "b", "a".
    auto db = itemsDatabase({"b", "C", "a", "D"});
    auto added = db->openRecordset({"Items"});
    auto sorted = db->openRecordset({"Items", {}, "Name", SortOrder::Descending});
    EXPECT_EQ(walk(*sorted, "Name"), (QStringList{"D", "C", "b", "a"}));

    // In the unsorted set, position 1 is "C", the second name added.
    added->setAbsolutePosition(1); // "C"
    const qint64 c = added->recordId();
    // positionOf returns "C"'s place in the sorted order, 1, and that place is used to move there.
    sorted->setAbsolutePosition(sorted->positionOf(c));
    EXPECT_EQ(sorted->absolutePosition(), 1);
    EXPECT_EQ(sorted->value("Name").toString(), "C");

    // Once the record is deleted, its id finds nothing: positionOf returns -1 both here and in a
    // freshly opened set.
    sorted->deleteRecord();
    EXPECT_EQ(errorOf([&] { sorted->recordId(); }), RecordDeleted);
    EXPECT_EQ(sorted->positionOf(c), -1);
    EXPECT_EQ(db->openRecordset({"Items"})->positionOf(c), -1);
    // Past the end there is no record at all, so the error changes from RecordDeleted to
    // NoCurrentRecord.
    sorted->moveLast();
    sorted->moveNext();
    EXPECT_EQ(errorOf([&] { sorted->recordId(); }), NoCurrentRecord);
}

// A column that SQLite computes is read like the others but refuses writes; other columns of the
// same record stay editable.
TEST_F(Records, GeneratedColumnsCannotBeUpdated)
{
    // This creates the file, then closes it by destroying the database object so that SQLite can
    // write into it directly.
    createDatabase().reset();
    vlm::test::writeWithSqlite(
        file("data.db"),
        "CREATE TABLE Lines (Qty INT, Price DOUBLE, Total DOUBLE GENERATED ALWAYS AS (Qty * Price));"
        "INSERT INTO Lines (Qty, Price) VALUES (3, 2.5);");
    // The opened database is a temporary, and the set is used after the statement ends.
    auto records = Database::open(file("data.db"))->openRecordset({"Lines"});
    EXPECT_EQ(records->fields().size(), 3);
    // Total is computed as Qty * Price = 3 * 2.5 = 7.5.
    EXPECT_DOUBLE_EQ(records->value("Total").toDouble(), 7.5);
    records->edit();
    // The refused setValue leaves the edit open, so Qty can still be set. After update, Total
    // reads 4 * 2.5 = 10.0.
    EXPECT_EQ(errorOf([&] { records->setValue("Total", 1.0); }), FieldNotUpdatable);
    records->setValue("Qty", 4);
    records->update();
    EXPECT_DOUBLE_EQ(records->value("Total").toDouble(), 10.0);
}

// Tables made elsewhere whose record identity is not the plain rowid: each
// reads every record, filtered and sorted; only one with a rowid of its own
// under some name can be changed.
TEST_F(Records, TablesWithoutAPlainRowidReadEveryRecord)
{
    // Each case names a table shape, the SQL that makes it, a column filled with each record's
    // name, and whether edit and delete must succeed. Under SQLite's rules, a rowid table can
    // reach its rowid under any of rowid, _rowid_ or oid not taken by a column, and an INTEGER
    // PRIMARY KEY is that rowid.
    const struct {
        const char *name;
        const char *table;
        const char *key; // a column that takes each record's own value
        bool changeable;
    } cases[] = {
        {"without rowid", "CREATE TABLE T (Code TEXT PRIMARY KEY, Name TEXT) WITHOUT ROWID", "Code", false},
        {"columns named rowid, _rowid_ and oid",
         "CREATE TABLE T (rowid TEXT, _rowid_ TEXT, oid TEXT, Name TEXT)", "oid", false},
        {"the same and an integer key",
         "CREATE TABLE T (rowid, _rowid_, oid, Id INTEGER PRIMARY KEY, Name TEXT)", "oid", true},
        {"a column named rowid", "CREATE TABLE T (rowid TEXT, Name TEXT)", "rowid", true},
        {"a key named vlm_position",
         "CREATE TABLE T (vlm_position TEXT PRIMARY KEY, Name TEXT) WITHOUT ROWID", "vlm_position", false},
    };
    // Each case rebuilds data.db from nothing, with three records.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file("data.db"));
        QString sql = QLatin1String(c.table) + QLatin1Char(';');
        for (const char *name : {"Emma", "Dune", "Sanditon"})
            sql += QStringLiteral("INSERT INTO T (%1, Name) VALUES ('%2', '%2');").arg(c.key, name);
        vlm::test::writeWithSqlite(file("data.db"), sql.toUtf8().constData());
        auto db = Database::open(file("data.db"));
        // All shapes read all three records, sort them by Name, and filter them to one.
        EXPECT_EQ(db->openRecordset({"T"})->recordCount(), 3);
        EXPECT_EQ(walk(*db->openRecordset({"T", {}, "Name", SortOrder::Ascending}), "Name"),
                  (QStringList{"Dune", "Emma", "Sanditon"}));
        auto one = db->openRecordset({"T", SearchCondition::parse("[Name] = 'Emma'")});
        EXPECT_EQ(walk(*one, "Name"), QStringList{"Emma"});
        one->moveFirst();
        // errorOf returns 0 when the call raises nothing, so changeable tables must accept edit
        // and the others must give FieldNotUpdatable.
        EXPECT_EQ(errorOf([&] { one->edit(); }), c.changeable ? 0 : FieldNotUpdatable);
        if (c.changeable) {
            one->setValue("Name", "Persuasion");
            one->update();
        }
        // In changeable tables the record, now "Persuasion", is deleted, which leaves 2 records;
        // in the others delete is refused and 3 remain.
        EXPECT_EQ(errorOf([&] { one->deleteRecord(); }), c.changeable ? 0 : FieldNotUpdatable);
        EXPECT_EQ(db->openRecordset({"T"})->recordCount(), c.changeable ? 2 : 3);
    }
}

// Writes one record with a value of every field type and one left all Null, then reopens the file
// and checks each value's type and content.
TEST_F(FieldValues, KeepTheirTypeAndNullThroughTheFile)
{
    // Columns, values and expected types are matched by index, so the three lists must stay the
    // same length and in the same order.
    const QList<Field> columns{
        {"Small", FieldType::Integer, 0}, {"Whole", FieldType::Long, 0},  {"Money", FieldType::Currency, 0},
        {"Ratio", FieldType::Single, 0},  {"Real", FieldType::Double, 0}, {"When", FieldType::Date, 0},
        {"Bytes", FieldType::Binary, 0},  {"Name", FieldType::Text, 50},  {"Photo", FieldType::LongBinary, 0},
        {"Notes", FieldType::Memo, 0},    {"Big", FieldType::BigInt, 0},  {"Code", FieldType::Char, 3},
        {"Num", FieldType::Numeric, 0},   {"Dec", FieldType::Decimal, 0}, {"Flt", FieldType::Float, 0},
    };
    const QDateTime when(QDate(2001, 1, 31), QTime(13, 5, 9), Qt::UTC);
    const QVariantList values{
        -32768,
        2147483647,
        12.5,
        0.1,
        1.0 / 3.0,
        when,
        QByteArray("\0\1\2", 3),
        "O'Brien",
        QByteArray("\xff\xd8"),
        QString(5000, 'n'),
        qlonglong(1) << 40,
        "abc",
        19.25,
        -7.125,
        6.02e23,
    };
    {
        // The block scope destroys the database and set before the file is reopened below.
        auto db = createDatabase();
        db->createTable("Everything", columns);
        auto records = db->openRecordset({"Everything"});
        records->addNew();
        for (int i = 0; i < values.size(); ++i)
            records->setValue(i, values.at(i));
        records->update();
        // No setValue between addNew and update leaves every field of the second record Null.
        records->addNew(); // all Null
        records->update();
    }
    auto records = Database::open(file("data.db"))->openRecordset({"Everything"});
    // Integer and Long read back as Int; Currency, Single, Double, Numeric, Decimal and Float read
    // back as Double. Binary and LongBinary read back as QByteArray; Text, Memo and Char as
    // QString. BigInt reads back as LongLong and Date as QDateTime.
    const QList<int> expectedTypes{QMetaType::Int,        QMetaType::Int,      QMetaType::Double,
                                   QMetaType::Double,     QMetaType::Double,   QMetaType::QDateTime,
                                   QMetaType::QByteArray, QMetaType::QString,  QMetaType::QByteArray,
                                   QMetaType::QString,    QMetaType::LongLong, QMetaType::QString,
                                   QMetaType::Double,     QMetaType::Double,   QMetaType::Double};
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(columns.at(i).name.toStdString());
        const QVariant value = records->value(i);
        EXPECT_EQ(value.typeId(), expectedTypes.at(i));
        EXPECT_EQ(value, values.at(i));
    }
    // The stored time is read back as 13:05:09, with no shift.
    EXPECT_EQ(records->value("When").toDateTime().time(), QTime(13, 5, 9));
    records->moveNext();
    for (int i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(columns.at(i).name.toStdString());
        // A Null field reads back as an invalid QVariant in every column type.
        EXPECT_FALSE(records->value(i).isValid());
    }
}

// Whole numbers in NUMERIC and DECIMAL columns come back as 64-bit integers, with no rounding
// through double.
TEST_F(FieldValues, WholeNumbersInColumnsOfARealKindKeepEveryDigit)
{
    // A double holds 15 digits; SQLite stores these as the integers they are.
    test::writeWithSqlite(file("data.db"),
                          "CREATE TABLE T(Num NUMERIC, Dec DECIMAL(19, 0), Real DOUBLE, Ratio NUMERIC);"
                          "INSERT INTO T VALUES(1234567890123456, 1234567890123456, 2.5, 0.125);"
                          "INSERT INTO T VALUES(12345678901234567, 12345678901234567, 2.5, 0.125);"
                          "INSERT INTO T VALUES(123456789012345678, 123456789012345678, 2.5, 0.125);"
                          "INSERT INTO T VALUES(9223372036854775807, -9223372036854775807, 2.5, 0.125);");
    const QStringList numbers{"1234567890123456", "12345678901234567", "123456789012345678",
                              "9223372036854775807"};
    auto records = Database::open(file("data.db"))->openRecordset({"T"});
    for (const QString &number : numbers) {
        SCOPED_TRACE(number.toStdString());
        // Num must come back as LongLong: as a double, the larger values lose their last digits.
        EXPECT_EQ(records->value("Num").typeId(), QMetaType::LongLong);
        EXPECT_EQ(records->value("Num").toString(), number);
        EXPECT_EQ(records->value("Dec").toString().remove('-'), number);
        // Fractions stay the doubles they are.
        EXPECT_EQ(records->value("Real"), QVariant(2.5));
        EXPECT_EQ(records->value("Ratio"), QVariant(0.125));
        records->moveNext();
    }
}

// setValue converts values to the column type, using the default locale for text, or refuses them
// with a specific error.
TEST_F(FieldValues, AreConvertedOrRefusedByTheColumnType)
{
    const QLocale saved;
    // The German locale uses a decimal comma and day.month.year dates, which the "12,5" and
    // "31.01.2001" cases rely on.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto db = createDatabase();
    db->createTable("T", {{"Small", FieldType::Integer, 0},
                          {"Whole", FieldType::Long, 0},
                          {"Money", FieldType::Currency, 0},
                          {"Ratio", FieldType::Single, 0},
                          {"When", FieldType::Date, 0},
                          {"Name", FieldType::Text, 5},
                          {"Photo", FieldType::LongBinary, 0},
                          {"Big", FieldType::BigInt, 0}});
    const QDateTime jan31(QDate(2001, 1, 31), QTime(0, 0), Qt::UTC);
    // Worked cases: Currency rounds 1.23456 to 1.2346. Long rounds 2.5 to 2 and 3.5 to 4. The
    // BigInt text 9007199254740993 stays exact, though a double would give 9007199254740992. Long
    // refuses 2147483648.0, one past its largest value, and Text of width 5 refuses six
    // characters. A number of 0 means success.
    const struct {
        const char *column;
        QVariant given;
        QVariant stored;
        int number;
    } cases[] = {
        {"Money", "12.5", 12.5, 0},
        {"Money", "12,5", 12.5, 0},    // the user's own decimal comma
        {"Money", 1.23456, 1.2346, 0}, // four decimals
        {"Whole", 2.5, 2, 0},          // halves to even
        {"Whole", "3.5", 4, 0},
        {"Ratio", 1.23456789, 1.2345679, 0}, // single precision
        {"When", "2001-01-31", jan31, 0},
        {"When", "31.01.2001", jan31, 0}, // the user's day-first order
        {"When", "1/31/2001", jan31, 0},  // 31 cannot be a month
        {"When", QDate(2001, 1, 31), jan31, 0},
        {"When", "2001-01-31 13:05", QDateTime(QDate(2001, 1, 31), QTime(13, 5), Qt::UTC), 0},
        {"Name", "abcde", "abcde", 0},
        {"Name", 42, "42", 0},
        {"Big", "9007199254740993", qlonglong(9007199254740993LL), 0},
        {"Whole", "abc", {}, ConversionError},
        {"Whole", "", {}, ConversionError},
        {"Whole", 2147483648.0, {}, NumericOverflow},
        {"Small", 40000, {}, NumericOverflow},
        {"When", "31/31/2001", {}, ConversionError},
        {"When", "soon", {}, ConversionError},
        {"Name", "abcdef", {}, TextTooLong},
        {"Photo", "not bytes", {}, ConversionError},
    };
    auto records = db->openRecordset({"T"});
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.given.toString().toStdString());
        records->addNew();
        EXPECT_EQ(errorOf([&] { records->setValue(c.column, c.given); }), c.number);
        if (c.number == 0) {
            records->update();
            // The set stays on its current record after update, so moveLast is needed to reach the
            // record just added.
            records->moveLast();
            EXPECT_EQ(records->value(c.column), c.stored);
        } else {
            records->cancelUpdate();
        }
    }
    QLocale::setDefault(saved);
}

// An edit writes back a date the user did not change as it was stored,
// whatever form another tool gave it, and a changed one in the program's form.
TEST_F(FieldValues, AnEditKeepsAnUnchangedDateAsItWasStored)
{
    // The table is made by the program, then closed so that SQLite can insert dates as plain
    // 'YYYY-MM-DD' text.
    auto db = createDatabase();
    db->createTable("T", {{"Name", FieldType::Text, 20}, {"When", FieldType::Date, 0}});
    db->close();
    vlm::test::writeWithSqlite(file("data.db"),
                               "INSERT INTO T VALUES ('a', '2000-01-02'), ('b', '2000-01-02');");
    db = Database::open(file("data.db"));
    auto records = db->openRecordset({"T"});
    // The first record gets the same date it already holds; the second gets a different one.
    for (const char *given : {"2000-01-02", "2000-01-03"}) {
        records->edit();
        records->setValue("Name", "edited");
        records->setValue("When", given);
        records->update();
        // This moves on to the second record for the next pass.
        records->moveNext();
    }
    db->close();
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file("data.db")).constData(), &raw), SQLITE_OK);
    sqlite3_stmt *statement = nullptr;
    // The raw stored text is read in rowid order, bypassing the program's conversions.
    sqlite3_prepare_v2(raw, "SELECT Name, \"When\" FROM T ORDER BY rowid", -1, &statement, nullptr);
    QStringList rows;
    while (sqlite3_step(statement) == SQLITE_ROW)
        rows.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))) + " "
                    + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1))));
    sqlite3_finalize(statement);
    sqlite3_close(raw);
    // Giving the stored date again counts as unchanged, so the text written by SQLite survives the
    // edit of Name.
    EXPECT_EQ(rows, (QStringList{"edited 2000-01-02", "edited 2000-01-03 00:00:00"}));
}

// Binary values of sizes up to 300000 bytes, including 0 and sizes either side of 65536, are
// written to both binary types and read back intact.
TEST_F(FieldValues, LargeBinaryValuesComeBackByteForByte)
{
    const QList<int> sizes{0, 65535, 65536, 70000, 300000};
    QList<QByteArray> pictures;
    for (int size : sizes) {
        // Random bytes, so no size is helped by repeated content.
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(QRandomGenerator::global()->bounded(256));
        pictures.append(bytes);
    }
    {
        auto db = createDatabase();
        db->createTable("Pictures", {{"Name", FieldType::Text, 20},
                                     {"Photo", FieldType::LongBinary, 0},
                                     {"Thumb", FieldType::Binary, 0}});
        auto records = db->openRecordset({"Pictures"});
        for (const QByteArray &picture : pictures) {
            records->addNew();
            records->setValue("Photo", picture);
            records->setValue("Thumb", picture);
            records->update();
        }
    }
    auto records = Database::open(file("data.db"))->openRecordset({"Pictures"});
    // ASSERT stops here if the count is wrong, since the loop below indexes sizes by record.
    ASSERT_EQ(records->recordCount(), sizes.size());
    // The loop advances the set once per size, so record i holds pictures[i].
    for (int i = 0; i < sizes.size(); ++i, records->moveNext()) {
        SCOPED_TRACE(sizes.at(i));
        for (const char *column : {"Photo", "Thumb"}) {
            const QVariant value = records->value(column);
            ASSERT_EQ(value.typeId(), QMetaType::QByteArray);
            EXPECT_EQ(value.toByteArray().size(), sizes.at(i));
            EXPECT_TRUE(value.toByteArray() == pictures.at(i));
        }
    }
}

namespace {

// The SQLite result of a write from another program, which does not wait
// for a lock.
int writeFromElsewhere(const QString &path, const char *sql)
{
    // The connection is separate from the program's. With no busy timeout set, sqlite3_exec
    // returns SQLITE_BUSY at once when the file is locked. The function returns -1 if the file
    // cannot be opened.
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return -1;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

} // namespace

// Outside a ReadRun the set holds no lock between reads. Inside one, the file is locked against
// writers until the run object is destroyed.
TEST_F(Records, AReadRunHoldsOneReadTransactionAndReadsWithoutOneHoldNothing)
{
    auto db = itemsDatabase(letters(4));
    const QString path = file("data.db");
    auto records = db->openRecordset({"Items"});

    // Reading record by record takes the file's lock only while a record is
    // read: another program may write in between, and the next read sees it.
    EXPECT_EQ(records->value("Name").toString(), "A");
    // A write between two reads succeeds, and the next read sees "b".
    EXPECT_EQ(writeFromElsewhere(path, "UPDATE Items SET Name = 'b' WHERE Name = 'B'"), SQLITE_OK);
    records->moveNext();
    EXPECT_EQ(records->value("Name").toString(), "b");

    {
        // A run: the records read during it come from one moment, so the
        // file stays locked for writers until the run ends.
        Recordset::ReadRun run(records.get());
        records->moveNext();
        EXPECT_EQ(records->value("Name").toString(), "C");
        // While the run lasts, the outside write fails with SQLITE_BUSY, and the set still reads
        // "D" as it was when the run began.
        EXPECT_EQ(writeFromElsewhere(path, "UPDATE Items SET Name = 'd' WHERE Name = 'D'"), SQLITE_BUSY);
        records->moveNext();
        EXPECT_EQ(records->value("Name").toString(), "D");
        records->moveFirst();
        EXPECT_EQ(records->value("Name").toString(), "A");
    }
    // Once the run's scope ends, the same write succeeds and the set reads the new "d".
    EXPECT_EQ(writeFromElsewhere(path, "UPDATE Items SET Name = 'd' WHERE Name = 'D'"), SQLITE_OK);
    records->moveLast();
    EXPECT_EQ(records->value("Name").toString(), "d");

    // Edits made during a run are kept when it ends; no record set, or a
    // closed one, makes no run.
    {
        Recordset::ReadRun run(records.get());
        records->edit();
        records->setValue("Qty", 7);
        records->update();
    }
    // A new set's first record, "A", still has a Null Qty. Only the last record got 7, and that
    // change survived the end of the run.
    EXPECT_EQ(db->openRecordset({"Items"})->value("Qty"), QVariant());
    auto again = db->openRecordset({"Items"});
    again->moveLast();
    EXPECT_EQ(again->value("Qty").toInt(), 7);
    {
        // A run over a null set must do nothing on construction or destruction.
        Recordset::ReadRun none(nullptr);
    }
    records->close();
    {
        Recordset::ReadRun closed(records.get());
    }
    // A successful write here shows that the runs over the null and closed sets left no lock.
    EXPECT_EQ(writeFromElsewhere(path, "UPDATE Items SET Qty = 1"), SQLITE_OK);
}

namespace {

// A table "Big" of `count` records written straight through SQLite, with a
// sort key that repeats (ties keep the order the records were added in).
QString bigTable(const QString &path, int count)
{
    vlm::Database::create(path)->createTable("Big",
                                             {{"Key", FieldType::Long, 0}, {"Name", FieldType::Text, 20}});
    QByteArray sql = "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                     + QByteArray::number(count)
                     + ") INSERT INTO Big (Key, Name) SELECT (i * 7919) % 97, 'n' || i FROM n; COMMIT;";
    vlm::test::writeWithSqlite(path, sql.constData());
    return path;
}

// Returns the first column of each row of sql, as text, in the order SQLite gives it. This is the
// reference order compared against walks.
QStringList sqliteOrder(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    QStringList names;
    while (sqlite3_step(statement) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return names;
}

} // namespace

// A set larger than the windows it reads its records in: every way through
// it meets the records in the query's order, and changes made after a part
// of it was read keep their places as in a set read whole.
TEST_F(Records, ALargeSetIsTheSameWhicheverWayItIsWalked)
{
    // 5000 records, more than the set reads at once, so walks cross window boundaries.
    const QString path = bigTable(file("big.db"), 5000);
    // Ties on Key fall back to rowid, which is the order records were added, matching the set's
    // sort.
    const QStringList byKey = sqliteOrder(path, "SELECT Name FROM Big ORDER BY Key, rowid");
    auto db = Database::open(path);
    const Query sorted{"Big", {}, "Key", SortOrder::Ascending};
    EXPECT_EQ(walk(*db->openRecordset(sorted), "Name"), byKey);

    auto records = db->openRecordset(sorted);
    EXPECT_EQ(records->recordCount(), 5000);
    // Positions jump between distant windows and back to 0; each must match the reference order.
    for (int position : {4999, 3, 1500, 257, 0}) {
        SCOPED_TRACE(position);
        records->setAbsolutePosition(position);
        EXPECT_EQ(records->value("Name").toString(), byKey.at(position));
    }
    records = db->openRecordset(sorted);
    records->setAbsolutePosition(300);
    // positionOf on the current record's own id gives back its own position.
    EXPECT_EQ(records->positionOf(records->recordId()), 300);
    records->deleteRecord();
    // After deleting position 300, moveNext reaches the record the reference has at 301.
    records->moveNext();
    EXPECT_EQ(records->value("Name").toString(), byKey.at(301));
    // An added record with Key 0 would sort near the start, but it appears last in this set. The
    // count returns to 5000, since one record was deleted and one added.
    records->addNew();
    records->setValue("Key", 0);
    records->setValue("Name", "added");
    records->update();
    EXPECT_EQ(records->recordCount(), 5000);
    records->moveLast();
    EXPECT_EQ(records->value("Name").toString(), "added");

    // Changes made while only the first window is read keep their places
    // in the windows read after them: an edit that moves a record to the
    // end of the sort, a delete, an add (which the sort would put first).
    QStringList expected = sqliteOrder(path, "SELECT Name FROM Big ORDER BY Key, rowid");
    // A fresh set has read only its first window when position 10 is changed.
    records = db->openRecordset(sorted);
    records->setAbsolutePosition(10);
    records->edit();
    // 96 is the largest key, so a fresh sort would move this record to the end, but this set keeps
    // it at 10.
    records->setValue("Key", 96);
    records->setValue("Name", "moved");
    records->update();
    expected[10] = "moved";
    records->setAbsolutePosition(200);
    records->deleteRecord();
    expected.removeAt(200);
    records->addNew();
    records->setValue("Key", 0);
    records->setValue("Name", "added first");
    records->update();
    expected.append("added first");
    EXPECT_EQ(walk(*records, "Name"), expected);
    QStringList backwards;
    // Walking backward must meet the same order as walking forward.
    for (records->moveLast(); !records->isBOF(); records->movePrevious())
        backwards.prepend(records->value("Name").toString());
    EXPECT_EQ(backwards, expected);

    // The pattern 'n1*' is matched like SQL's LIKE 'n1%'. An unsorted set follows rowid order.
    const Query found{"Big", SearchCondition::parse("[Name] like 'n1*'")};
    EXPECT_EQ(walk(*db->openRecordset(found), "Name"),
              sqliteOrder(path, "SELECT Name FROM Big WHERE Name LIKE 'n1%' ORDER BY rowid"));
}

// Opening a set and reading its first hundred records costs what SQLite's
// own count and LIMIT query cost, and what the same hundred records cost in
// a table of only a hundred, not a read of every record's identity. The
// table of a hundred measures this program's own work on a page, so that a
// build whose code runs slower than SQLite's (under the sanitizers) compares
// alike.
TEST_F(Records, AFirstPageCostsWhatItShowsNotTheWholeTable)
{
    // Compares the thread CPU time of opening a set of 200000 records, reading 100 Names and
    // counting, against SQLite doing a count and a LIMIT 100 query, plus the same work on a
    // 100-record table.
    constexpr int Rows = 200000, Page = 100;
    const QString path = bigTable(file("big.db"), Rows);
    // The thread's own processor time, so that other work on the machine
    // does not count.
    const auto best = [](const std::function<void()> &run) {
        const auto now = [] {
            timespec time{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
            // Seconds times 1000000000 plus nanoseconds gives one nanosecond count; for example, 2
            // s and 5 ns gives 2000000005.
            return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
        };
        qint64 fastest = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 5; ++i) {
            const qint64 start = now();
            run();
            fastest = std::min(fastest, now() - start);
        }
        return fastest;
    };
    // Opens the file once, outside the timing. Each timed run opens a new set, reads Page names
    // and checks recordCount against the table's size.
    const auto firstPage = [&](const QString &table, int count) {
        auto db = Database::open(table);
        return best([&] {
            auto records = db->openRecordset({"Big"});
            // On the 100-record table the hundredth moveNext reaches EOF, which is allowed because
            // nothing is read after it.
            for (int i = 0; i < Page; ++i, records->moveNext())
                ASSERT_FALSE(records->value("Name").isNull());
            ASSERT_EQ(records->recordCount(), count);
        });
    };
    const qint64 page = firstPage(bigTable(file("page.db"), Page), Page);
    const qint64 ours = firstPage(path, Rows);
    sqlite3 *raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    // The SQLite baseline is one count query plus the first 100 rows in rowid order, on the same
    // 200000-record file.
    const qint64 sqlite = best([&] {
        for (const char *sql :
             {"SELECT count(*) FROM Big", "SELECT Key, Name FROM Big ORDER BY rowid LIMIT 100"}) {
            sqlite3_stmt *statement = nullptr;
            sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW)
                ASSERT_NE(sqlite3_column_text(statement, 0), nullptr);
            sqlite3_finalize(statement);
        }
    });
    // The bound allows three times the SQLite and page costs combined, so slower builds still
    // compare against work of their own speed.
    sqlite3_close(raw);
    // Reading every identity first was over 15 times SQLite's cost.
    EXPECT_LT(ours, 3 * (sqlite + page))
        << ours << " ns against SQLite's " << sqlite << " ns and a page's " << page << " ns";
}
