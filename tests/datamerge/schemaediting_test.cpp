// Tables, columns and records of a data source's working copy as the
// database manager and its dialogs change them: the messages, the changed
// flag and the last error, and what the engine keeps.

#include "common/modColor.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/columnlists.h"
#include "datamerge/modDatabaseDriver.h"
#include "datamerge/recordediting.h"
#include "platform/bmpcodec.h"
#include "platform/picturebudget.h"
#include "tests/datamerge/datasourcefixture.h"
#include "tests/support/unreadablefiles.h"

#include <QElapsedTimer>

#include <sqlite3.h>

using namespace vlm;
using namespace vlm::test;

namespace {

// Each test gets a fresh working copy tied to a books database, whose table Books holds one record
// titled "Emma". The test also gets helpers that read values and shown messages back.
class Editing : public DataSourceTest {
protected:
    Editing()
        : DataSourceTest(memoryFolder())
    {
    }

    void SetUp() override
    {
        DataSourceTest::SetUp();
        // Every test below counts on this single Emma record: sample and added records land at
        // position 1 and after.
        ASSERT_TRUE(source.associateDatabase(makeBooks("books.db", {"Emma"})));
    }

    Database &database() { return *source.getDatabaseObject(); }
    QList<vlm::Field> columns(const QString &table) { return database().fields(table); }
    // A new recordset is opened on each call, so the value reflects the latest write even when an
    // earlier recordset has been closed or edited. The position is zero-based in the table's own
    // order.
    QVariant firstValue(const QString &table, const QString &column, int position = 0)
    {
        auto records = database().openRecordset(Query{table});
        records->setAbsolutePosition(position);
        return records->value(column);
    }
    // Only the texts of the shown messages are kept, so tests compare them without titles or
    // icons.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const MessageRequest &r : shown())
            texts.append(r.text);
        return texts;
    }
    // A file of the size given, its bytes counting up.
    QString pictureFile(const QString &name, int size)
    {
        // The byte at i is i*7 truncated to a char, plus i/256. The added term shifts each
        // 256-byte block, so a copy that is truncated or offset by a multiple of 256 no longer
        // compares equal.
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 7 + i / 256);
        writeBytes(file(name), bytes);
        return file(name);
    }

    clsDatabase source;
};

// Two different refusals are covered. The object with no database rejects table work, and the
// associated one rejects deleting a table with an empty name.
TEST_F(Editing, WithoutAnAssociatedDatabaseNothingChanges)
{
    clsDatabase none;
    const struct {
        const char *what;
        std::function<bool()> call;
        const char *message;
    } cases[] = {
        {"add table", [&] { return none.addTable("Sales", "Field1", 10, 50); },
         "Create a new database or open a database before adding tables"},
        {"rename table", [&] { return none.editTable("Sales", "Orders"); },
         "Create a new database or open a database before editing tables."},
        {"delete no table", [&] { return source.deleteTable(""); },
         "No table has been selected for deleting"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.call());
    }
    // After both calls on the same object, its last error holds the rename's text, so the second
    // failure replaces the first.
    EXPECT_EQ(none.getLastErrorMessage(), cases[1].message);
    EXPECT_EQ(source.getLastErrorMessage(), cases[2].message);
    EXPECT_FALSE(none.hasDatabaseChanged());
    EXPECT_FALSE(source.hasDatabaseChanged());
    // Adding a record with no database also fails and leaves some error text.
    EXPECT_TRUE(none.addRecord("Books", {"Title"}, {"x"}) == false && !none.getLastErrorMessage().isEmpty());
}

TEST_F(Editing, TablesAreAddedRenamedAndDeleted)
{
    ASSERT_TRUE(source.addTable("Sales 2", "Field1", FieldType::Text, 50));
    EXPECT_TRUE(source.hasDatabaseChanged());
    EXPECT_EQ(columns("Sales 2"), (QList<vlm::Field>{{"Field1", FieldType::Text, 50}}));

    // The stale text is set so the check below proves the refusal wrote its own message.
    source.setLastErrorMessage("old");
    // Table names are compared without regard to case, so "sales 2" collides with "Sales 2".
    EXPECT_FALSE(source.addTable("sales 2", "Field1", FieldType::Text, 50));
    EXPECT_TRUE(source.getLastErrorMessage().contains("already exists"));

    // A rename that changes only the case is accepted, even though the names compare equal.
    ASSERT_TRUE(source.editTable("Sales 2", "SALES 2")); // only the case changes
    ASSERT_TRUE(source.editTable("SALES 2", "Orders"));
    // A successful rename clears the last error.
    EXPECT_EQ(source.getLastErrorMessage(), "");
    EXPECT_FALSE(source.editTable("Nowhere", "Else"));
    EXPECT_FALSE(source.getLastErrorMessage().isEmpty());
    ASSERT_TRUE(source.deleteTable("Orders"));
    // Deleting the renamed table leaves only the fixture's Books table.
    EXPECT_EQ(database().tableNames(), QStringList{"Books"});
}

TEST_F(Editing, ANewTableTakesEveryTypeTheFieldDialogOffers)
{
    // Only the seven types the field dialog offers can start a new table. Every other code is
    // refused with "Invalid field type" and creates no table. Each table is named after its type
    // code, so the rows never collide.
    const struct {
        int type;
        bool added;
    } types[] = {{FieldType::Text, true},     {FieldType::Long, true},     {FieldType::Double, true},
                 {FieldType::Currency, true}, {FieldType::Date, true},     {FieldType::LongBinary, true},
                 {FieldType::Binary, true},   {FieldType::Integer, false}, {FieldType::Single, false},
                 {FieldType::BigInt, false},  {FieldType::Char, false},    {FieldType::Numeric, false},
                 {FieldType::Decimal, false}, {FieldType::Float, false},   {FieldType::Memo, false}};
    for (const auto &t : types) {
        SCOPED_TRACE(t.type);
        const QString table = QStringLiteral("T%1").arg(t.type);
        EXPECT_EQ(source.addTable(table, "First", t.type, 20), t.added);
        EXPECT_EQ(database().tableNames().contains(table), t.added);
        if (t.added)
            EXPECT_EQ(columns(table).value(0).type, t.type);
        else
            EXPECT_EQ(source.getLastErrorMessage(), "Invalid field type");
    }
}

TEST_F(Editing, ColumnsAreAddedRenamedAndDeletedButNeverTheLast)
{
    // The flag is cleared first, so setting it can only be the work of addField.
    source.setDatabaseChanged(false);
    ASSERT_TRUE(source.addField("Price", FieldType::Currency, 0, "Books"));
    EXPECT_TRUE(source.hasDatabaseChanged());
    // The sample record becomes position 1 and fills only Price, with 0.0 for Currency. Title
    // stays Null, and the older Emma record gets a Null Price.
    modDatabaseDriver::addSampleRecord(source, "Books", "Price", FieldType::Currency);
    ASSERT_EQ(recordCount(database(), "Books"), 2);
    EXPECT_EQ(firstValue("Books", "Price", 1), QVariant(0.0));
    EXPECT_FALSE(firstValue("Books", "Title", 1).isValid());
    EXPECT_FALSE(firstValue("Books", "Price", 0).isValid());

    source.setDatabaseChanged(false);
    // The duplicate check ignores case. It reports through a shown message rather than the last
    // error, and leaves the changed flag off.
    EXPECT_FALSE(source.addField("price", FieldType::Long, 0, "Books"));
    EXPECT_EQ(messageTexts(), QStringList{"Cannot define field more than once"});
    EXPECT_FALSE(source.hasDatabaseChanged());

    // With an associated table set, an empty table argument to editField and deleteField falls
    // back to Books.
    source.setAssociatedTable("Books");
    ASSERT_TRUE(source.editField("Price", "Cost", "")); // the associated table
    ASSERT_TRUE(source.deleteField("Title", "Books"));
    // A Currency column reads back with size 8, whatever size it was added with.
    EXPECT_EQ(columns("Books"), (QList<vlm::Field>{{"Cost", FieldType::Currency, 8}}));

    source.setDatabaseChanged(false);
    // Removing the only column left is refused. The column stays and the changed flag is not set.
    EXPECT_FALSE(source.deleteField("Cost", ""));
    EXPECT_EQ(source.getLastErrorMessage(),
              "This field cannot be deleted. Atleast one field has to be present in the table.");
    EXPECT_EQ(columns("Books").size(), 1);
    EXPECT_FALSE(source.hasDatabaseChanged());
    EXPECT_FALSE(source.editField("Nothing", "Something", "Books"));
    EXPECT_FALSE(source.getLastErrorMessage().isEmpty());
}

// The engine holds at most 2000 columns in a table: the 2000th is added, the
// next one refused in the program's words and the table left as it was.
TEST_F(Editing, AFieldPastTheMostATableHoldsIsRefusedAndSaidSo)
{
    const QString tooMany = QStringLiteral("Too many fields defined: a table holds at most 2000 fields.");
    // The helper builds Long columns F1 to Fn, so a table of exactly n columns can be made in one
    // call.
    const auto fieldsUpTo = [](int count) {
        QList<vlm::Field> fields;
        for (int i = 1; i <= count; ++i)
            fields.append({QStringLiteral("F%1").arg(i), FieldType::Long, 0});
        return fields;
    };
    const struct {
        int before;
        bool added;
    } cases[] = {{1999, true}, {2000, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before);
        const QString table = QStringLiteral("Wide%1").arg(c.before);
        // The table is created through the engine directly, and the flag is cleared just after, so
        // only addField decides it.
        database().createTable(table, fieldsUpTo(c.before));
        source.setDatabaseChanged(false);
        EXPECT_EQ(source.addField("Extra", FieldType::Text, 20, table), c.added);
        EXPECT_EQ(source.hasDatabaseChanged(), c.added);
        EXPECT_EQ(columns(table).size(), c.before + (c.added ? 1 : 0));
        EXPECT_EQ(messageTexts(), c.added ? QStringList() : QStringList{tooMany});
        // Clearing the messages between rows keeps each row's check to its own message.
        vlm::test::messages().clear();
    }
    // The engine itself refuses 2001 columns by throwing, with the same number and text, and no
    // partial table is left behind.
    try {
        database().createTable("Wider", fieldsUpTo(2001));
        ADD_FAILURE() << "a table of 2001 fields was made";
    } catch (const DatabaseError &refused) {
        EXPECT_EQ(refused.number(), DbErrorNumber::TooManyFields);
        EXPECT_EQ(refused.description(), tooMany);
    }
    EXPECT_FALSE(database().tableNames().contains("Wider"));
}

TEST_F(Editing, SampleRecordsFillOnlyTheirColumn)
{
    const struct {
        const char *column;
        int type;
        QVariant sample;
    } cases[] = {
        {"Name", FieldType::Text, QString("ABC")},
        {"Count", FieldType::Long, 0},
        {"Amount", FieldType::Double, 0.0},
        {"Born", FieldType::Date, QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC)},
        {"Photo", FieldType::LongBinary, QVariant()},
    };
    // The counter starts at 1 for Emma. Each sample record adds one, so the newest sits at
    // position row - 1.
    int row = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(source.addField(c.column, c.type, 50, "Books"));
        // The sample values are "ABC" for Text, 0 for Long, 0.0 for Double, midnight UTC on
        // 2001-01-01 for Date, and Null for LongBinary. Only the new column is filled, and Title
        // stays Null.
        modDatabaseDriver::addSampleRecord(source, "Books", c.column, c.type);
        ASSERT_EQ(recordCount(database(), "Books"), ++row);
        EXPECT_EQ(firstValue("Books", c.column, row - 1), c.sample);
        EXPECT_FALSE(firstValue("Books", "Title", row - 1).isValid());
    }
    // No sample record shows a message.
    EXPECT_TRUE(shown().empty());
}

TEST_F(Editing, RecordsKeepTheirValuesByType)
{
    ASSERT_TRUE(source.addTable("Sales", "Item", FieldType::Text, 50));
    for (const auto &[name, type] : {std::pair{"Price", FieldType::Currency}, {"Sold", FieldType::Date}})
        ASSERT_TRUE(source.addField(name, type, 0, "Sales"));
    // Char is not a type addTable or addField accepts, so the column goes in through the engine to
    // test how records store such a column.
    database().addColumn("Sales", {"Code", FieldType::Char, 5});

    source.setDatabaseChanged(false);
    // The apostrophe and vertical bar are stored as given. 12.5 goes into Currency, and the ISO
    // date text becomes midnight UTC.
    ASSERT_TRUE(source.addRecord("Sales", {"Item", "Price", "Sold", "Code"},
                                 {QString("O'Brien's | pen"), 12.5, QString("2001-01-31"), QString("AB12")}));
    EXPECT_TRUE(source.hasDatabaseChanged());
    // Empty texts store Null in the Currency and Date columns. The pair with an empty column name
    // is skipped, so Code stays Null too.
    ASSERT_TRUE(source.addRecord("Sales", {"Item", "Price", "Sold", ""},
                                 {QString("ink"), QString(), QString(), QString("x")}));
    EXPECT_EQ(firstValue("Sales", "Item"), "O'Brien's | pen");
    EXPECT_EQ(firstValue("Sales", "Price"), 12.5);
    EXPECT_EQ(firstValue("Sales", "Sold"), QVariant(QDateTime(QDate(2001, 1, 31), QTime(0, 0), Qt::UTC)));
    EXPECT_EQ(firstValue("Sales", "Code"), "AB12"); // a Char column keeps its text
    for (const char *column : {"Price", "Sold", "Code"})
        EXPECT_FALSE(firstValue("Sales", column, 1).isValid()) << column;

    // Sixty characters do not fit the 50-character Item column, so the record is refused, an error
    // is set and the count stays at 2.
    EXPECT_FALSE(source.addRecord("Sales", {"Item"}, {QString(60, 'x')}));
    EXPECT_FALSE(source.getLastErrorMessage().isEmpty());
    EXPECT_EQ(recordCount(database(), "Sales"), 2);

    // Position 0 of this ordering is the "ink" record, as the checks on stored position 1 show.
    // "ink" sorts ahead of "O'Brien's | pen" here.
    auto records = database().openRecordset(Query{"Sales", {}, "Item", SortOrder::Ascending});
    // The pair with an empty column name is ignored, so Item keeps "ink". An invalid QVariant sets
    // Price to Null, and the date text replaces Sold.
    ASSERT_TRUE(source.editRecord(*records, 0, {"", "Price", "Sold", ""},
                                  {QString("never"), QVariant(), QString("2002-02-02"), QVariant()}));
    // editRecord closes the recordset it was given, so the caller must reopen it before reading
    // again.
    EXPECT_FALSE(records->isOpen());
    EXPECT_EQ(firstValue("Sales", "Item", 1), "ink");
    EXPECT_FALSE(firstValue("Sales", "Price", 1).isValid());
    EXPECT_EQ(firstValue("Sales", "Sold", 1).toDateTime().date(), QDate(2002, 2, 2));
}

TEST_F(Editing, PicturesAreStoredByteForByte)
{
    ASSERT_TRUE(source.addTable("Photos", "Name", FieldType::Text, 20));
    ASSERT_TRUE(source.addField("Picture", FieldType::LongBinary, 0, "Photos"));
    // The sizes sit at and past 65535 and 65536, so a copy cut at a 16-bit length would show as a
    // mismatch.
    const int sizes[] = {65535, 65536, 70000};
    for (const int size : sizes) {
        const QString path = pictureFile(QStringLiteral("p%1.bin").arg(size), size);
        // Passing a path for a LongBinary column stores the file's bytes, not the path text.
        ASSERT_TRUE(source.addRecord("Photos", {"Name", "Picture"}, {QString::number(size), path}));
    }
    auto records = database().openRecordset(Query{"Photos"});
    for (const int size : sizes) {
        SCOPED_TRACE(size);
        EXPECT_EQ(records->value("Picture").toByteArray(),
                  readBytes(file(QStringLiteral("p%1.bin").arg(size))));
        records->moveNext();
    }
}

TEST_F(Editing, AMissingPictureStoresTheKeyColouredPlaceholder)
{
    ASSERT_TRUE(source.addTable("Photos", "Name", FieldType::Text, 20));
    ASSERT_TRUE(source.addField("Picture", FieldType::LongBinary, 0, "Photos"));
    modColor::initializeTransparentColors(); // a screen of 24 bits
    // The temporary entries are compared before and after, to check that making the placeholder
    // leaves nothing behind.
    const QStringList before = tempEntries();
    // A path to a file that does not exist still stores a record, holding a placeholder picture
    // instead of failing.
    ASSERT_TRUE(source.addRecord("Photos", {"Name", "Picture"}, {QString("gone"), file("nowhere.jpg")}));
    ASSERT_TRUE(source.addRecord("Photos", {"Name", "Picture"}, {QString("none"), QString()}));
    EXPECT_EQ(tempEntries(), before);

    // The placeholder decodes as a 100 by 100 BMP. Both corners hold the transparency key colour
    // set up above.
    const std::optional<QImage> placeholder = decodeBmp(firstValue("Photos", "Picture").toByteArray());
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->size(), QSize(100, 100));
    const QRgb key = qRgb(0, 1, 0);
    ASSERT_EQ(modColor::transparentKeyColor(), 0x000100u);
    EXPECT_EQ(placeholder->pixel(0, 0), key);
    EXPECT_EQ(placeholder->pixel(99, 99), key);
    EXPECT_FALSE(firstValue("Photos", "Picture", 1).isValid()); // an empty path stores Null

    writeBytes(file("empty.jpg"), {});
    source.setLastErrorMessage("before");
    // An empty file is refused with a shown message, and the last error keeps "before". No third
    // record is stored.
    EXPECT_FALSE(source.addRecord("Photos", {"Name", "Picture"}, {QString("empty"), file("empty.jpg")}));
    EXPECT_EQ(messageTexts(), QStringList{file("empty.jpg") + " empty or not found."});
    EXPECT_EQ(source.getLastErrorMessage(), "before");
    EXPECT_EQ(recordCount(database(), "Photos"), 2);
}

// A picture file named for a record that is no regular file, or larger
// than a picture can be, is refused at once with the reason and stores
// nothing: no wait on a FIFO, no end of a device.
TEST_F(Editing, APictureThatCannotBeAFileOfPicturesIsRefusedAtOnce)
{
    ASSERT_TRUE(source.addTable("Photos", "Name", FieldType::Text, 20));
    ASSERT_TRUE(source.addField("Picture", FieldType::LongBinary, 0, "Photos"));
    // Each of the four cases gives a path and the failure text expected in the message. The size
    // limit is passed so that one case can be larger than a picture may be.
    const auto cases = makeUnreadableFiles(file(QString()), ".jpg", mostPictureFileBytes());
    ASSERT_EQ(cases.size(), 4);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        messages().clear();
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(source.addRecord("Photos", {"Name", "Picture"}, {QString("x"), c.path}));
        // The one-second limit checks the refusal happens at once, without waiting on the file.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(
            messageTexts(),
            QStringList{QStringLiteral("The picture file \"%1\" cannot be read: %2").arg(c.path, c.failure)});
        EXPECT_EQ(recordCount(database(), "Photos"), 0);
    }
}

TEST_F(Editing, AColumnThatCannotBeWrittenIsSkippedWithAWord)
{
    // The table is made with raw SQLite because a generated column cannot be created through the
    // working copy. The handle from Database::create is released first so SQLite can open the
    // file.
    const QString path = file("lines.db");
    Database::create(path).reset();
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(
            raw,
            "CREATE TABLE Lines (Qty INT, Price DOUBLE, Total DOUBLE GENERATED ALWAYS AS (Qty * Price));"
            "INSERT INTO Lines (Qty, Price) VALUES (3, 2.5);",
            nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(raw);
    ASSERT_TRUE(source.associateDatabase(path));

    auto records = database().openRecordset(Query{"Lines"});
    // Qty and Price are written, but the generated Total is not. The program shows one information
    // message and carries on, and Total recomputes to 4 × 2.5 = 10.
    ASSERT_TRUE(source.editRecord(*records, 0, {"Qty", "Price", "Total"}, {4, 2.5, 1.0}));
    EXPECT_EQ(messageTexts(), QStringList{"Total is not updatable. Continuing with other updates."});
    EXPECT_EQ(shown().front().icon, MessageIcon::Information);
    EXPECT_DOUBLE_EQ(firstValue("Lines", "Total").toDouble(), 10.0);
}

TEST_F(Editing, DeletingARecordByItsPosition)
{
    ASSERT_TRUE(source.addRecord("Books", {"Title"}, {QString("Persuasion")}));
    // In descending title order "Persuasion" comes before "Emma", so position 0 is the added
    // record.
    auto records = database().openRecordset(Query{"Books", {}, "Title", SortOrder::Descending});
    EXPECT_TRUE(modDatabaseDriver::deleteRecordAt(*records, 0));
    // Deleting by position closes the recordset, just as editRecord does.
    EXPECT_FALSE(records->isOpen());
    EXPECT_EQ(walk(*database().openRecordset(Query{"Books"}), "Title"), QStringList{"Emma"});

    auto again = database().openRecordset(Query{"Books"});
    // Position 5 is beyond the one remaining record. The delete fails and shows exactly one error
    // message with the program's title.
    EXPECT_FALSE(modDatabaseDriver::deleteRecordAt(*again, 5));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().icon, MessageIcon::Error);
    EXPECT_EQ(shown().front().title, "Vellumo");
}

} // namespace
