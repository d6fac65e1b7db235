// Database files, their errors, and table definitions.

#include "tests/platform/databasefixture.h"
#include "tests/support/bytes.h"
#include "tests/support/specialfiles.h"
#include "tests/support/walholder.h"
#include "tests/support/withoutfilerights.h"

#include <QFile>
#include <QFileInfo>

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using vlm::test::readBytes;
using vlm::test::writeBytes;
using namespace vlm;
using namespace vlm::DbErrorNumber;
using vlm::test::errorOf;
using vlm::test::WalHolder;
using vlm::test::walk;
using vlm::test::writeWithSqlite;

namespace {

// Both fixtures are empty; they only group the tests under two names, while createDatabase, file
// and folderEntries come from DatabaseTest.
class DatabaseFiles : public vlm::test::DatabaseTest {};
class TableDefinitions : public vlm::test::DatabaseTest {};

} // namespace

TEST_F(DatabaseFiles, CreateOpenAndCloseKeepWhatWasWritten)
{
    auto db = createDatabase();
    ASSERT_TRUE(db->isOpen());
    EXPECT_TRUE(db->tableNames().isEmpty());
    db->createTable("Books", {{"Publisher", FieldType::Text, 255}});
    db->close();
    db->close(); // a second close does nothing
    EXPECT_FALSE(db->isOpen());
    // errorOf returns the number of the DatabaseError the call threw, or 0 when the call succeeds.
    EXPECT_EQ(errorOf([&] { db->tableNames(); }), ObjectClosed);
    EXPECT_EQ(errorOf([&] { db->openRecordset({"Books"}); }), ObjectClosed);

    // A closed database is one plain file that can be copied and reopened.
    EXPECT_EQ(folderEntries(), QStringList{"data.db"});
    // A SQLite file starts with these 16 bytes, the final NUL included.
    EXPECT_TRUE(readBytes(file("data.db")).startsWith(QByteArray("SQLite format 3\0", 16)));
    Database::copyFile(file("data.db"), file("copy.db"));
    auto copy = Database::open(file("copy.db"));
    EXPECT_EQ(copy->tableNames(), QStringList{"Books"});
    EXPECT_EQ(copy->path(), file("copy.db"));
}

TEST_F(DatabaseFiles, CreateNeverDeletesAFileThatWasNotConfirmed)
{
    createDatabase("kept.db")->createTable("Sales", {{"Field1", FieldType::Text, 50}});
    const QByteArray before = readBytes(file("kept.db"));

    // An existing non-empty file is refused with DatabaseExists, and its bytes and table stay
    // unchanged.
    EXPECT_EQ(errorOf([&] { Database::create(file("kept.db")); }), DatabaseExists);
    EXPECT_EQ(readBytes(file("kept.db")), before);
    EXPECT_EQ(Database::open(file("kept.db"))->tableNames(), QStringList{"Sales"});

    // Replacing is for callers that asked the user.
    EXPECT_TRUE(Database::create(file("kept.db"), ExistingFile::Replace)->tableNames().isEmpty());

    // An empty file (a fresh temporary name) holds nothing to lose.
    writeBytes(file("empty.db"), {});
    // An empty file is accepted without Replace; 0 means no error was thrown.
    EXPECT_EQ(errorOf([&] {
                  Database::create(file("empty.db"))->createTable("T", {{"F", FieldType::Long, 0}});
              }),
              0);
    EXPECT_EQ(Database::open(file("empty.db"))->tableNames(), QStringList{"T"});

    // A missing parent folder gives InvalidPath.
    EXPECT_EQ(errorOf([&] { Database::create(file("no such folder/new.db")); }), InvalidPath);
}

TEST_F(DatabaseFiles, OpenTellsMissingFilesAndNonDatabasesApart)
{
    writeBytes(file("letter.txt"), "Dear Sir,\r\nplease find enclosed...\r\n");
    writeBytes(file("empty.db"), {});
    QByteArray noise(4096, '\0');
    // Deterministic filler that does not start with SQLite's header.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    writeBytes(file("noise.db"), noise);
    QDir(file("")).mkdir("folder.db");

    const struct {
        const char *name;
        int number;
    } cases[] = {
        {"missing.db", FileNotFound}, {"letter.txt", NotADatabase}, {"empty.db", NotADatabase},
        {"noise.db", NotADatabase},   {"folder.db", NotADatabase},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Database::open(file(c.name));
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError &error) {
            EXPECT_EQ(error.number(), c.number);
            // Corruption gets one fixed message, while the other errors name the path.
            if (c.number == NotADatabase)
                EXPECT_EQ(error.description(), "Cannot open the database as it is corrupted.");
            else
                EXPECT_TRUE(error.description().contains(file(c.name)));
        }
    }
}

TEST_F(DatabaseFiles, PermissionDeniedIsNotReportedAsCorruption)
{
    createDatabase("master.db")->createTable("Books", {{"Publisher", FieldType::Text, 255}});
    createDatabase("working.db")->createTable("Product", {{"Manufacturer", FieldType::Text, 255}});
    const QByteArray master = readBytes(file("master.db"));

    {
        // While the lock is held, both the open and a copy onto the file fail with
        // PermissionDenied rather than NotADatabase.
        vlm::test::LockedFile lock(file("master.db"));
        ASSERT_TRUE(lock.holds());
        EXPECT_EQ(errorOf([&] { Database::open(file("master.db")); }), PermissionDenied);
        EXPECT_EQ(errorOf([&] { Database::copyFile(file("working.db"), file("master.db")); }),
                  PermissionDenied);
    }
    EXPECT_EQ(readBytes(file("master.db")), master);
    EXPECT_EQ(folderEntries(), (QStringList{"master.db", "working.db"}));
}

TEST_F(DatabaseFiles, CopyReplacesTheTargetWholeOrNotAtAll)
{
    createDatabase("master.db")->createTable("Books", {{"Publisher", FieldType::Text, 255}});
    createDatabase("working.db")->createTable("Product", {{"Manufacturer", FieldType::Text, 255}});

    // The copy replaces the target's tables with the source's.
    Database::copyFile(file("working.db"), file("master.db"));
    EXPECT_EQ(Database::open(file("master.db"))->tableNames(), QStringList{"Product"});
    Database::copyFile(file("master.db"), file("master.db")); // onto itself: nothing happens
    EXPECT_EQ(Database::open(file("master.db"))->tableNames(), QStringList{"Product"});

    // Both failures leave the last good copy in place.
    EXPECT_EQ(errorOf([&] { Database::copyFile(file("missing.db"), file("master.db")); }), FileNotFound);
    EXPECT_EQ(errorOf([&] { Database::copyFile(file("working.db"), file("nowhere/master.db")); }),
              InvalidPath);
    EXPECT_EQ(Database::open(file("master.db"))->tableNames(), QStringList{"Product"});
    EXPECT_EQ(folderEntries(), (QStringList{"master.db", "working.db"})); // no half-written copies left
}

TEST_F(DatabaseFiles, OnlyARegularFileIsCopied)
{
    createDatabase("master.db")->createTable("Books", {{"Publisher", FieldType::Text, 255}});
    const QByteArray master = readBytes(file("master.db"));
    // A FIFO with mode 0600 and no writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("pipe.db")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(file("folder.db")));
    // A FIFO without a writer would block a plain read for ever, a device
    // that never ends would fill the disk.
    const QString folder = file("folder.db");
    for (const auto &[source, says] :
         {std::pair{file("pipe.db"), "a device or a pipe"},
          std::pair{QStringLiteral("/dev/zero"), "a device or a pipe"}, std::pair{folder, "a folder"}}) {
        SCOPED_TRACE(source.toStdString());
        // Each source is tried twice, once to get the number and once to read the message naming
        // what is there; the target's bytes stay unchanged after each try.
        EXPECT_EQ(errorOf([&] { Database::copyFile(source, file("master.db")); }), FileNotFound);
        try {
            Database::copyFile(source, file("master.db"));
        } catch (const vlm::DatabaseError &error) {
            EXPECT_TRUE(error.description().contains(QLatin1String(says)))
                << error.description().toStdString();
        }
        EXPECT_EQ(readBytes(file("master.db")), master);
    }
    // No partial copy is left beside the master and the FIFO.
    EXPECT_EQ(folderEntries(), (QStringList{"master.db", "pipe.db"}));
}

// A new database or a copy is never written over what is no regular file:
// a FIFO or a device (made here with /dev/full's numbers) is neither
// unlinked nor renamed over, replacing confirmed or not, and the refusal
// says what is there.
TEST_F(DatabaseFiles, NoDatabaseIsWrittenOverAFifoOrADevice)
{
    createDatabase("working.db")->createTable("Books", {{"Publisher", FieldType::Text, 255}});
    ASSERT_TRUE(vlm::test::makeFifo(file("pipe.db")));
    // makeFullDevice returns a reason when it could not make the device; the device target is
    // added only when it returns none.
    const std::optional<QString> noDevice = vlm::test::makeFullDevice(file("device.db"));
    QStringList targets{file("pipe.db")};
    if (!noDevice)
        targets.append(file("device.db"));
    // kept checks that the target is still a FIFO or the device, meaning it was neither unlinked
    // nor renamed over.
    const auto kept = [&](const QString &target) {
        return target == file("pipe.db") ? vlm::test::isFifo(target) : vlm::test::isFullDevice(target);
    };
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        const std::function<void()> writes[] = {
            [&] { Database::create(target); },
            [&] { Database::create(target, ExistingFile::Replace); },
            [&] { Database::copyFile(file("working.db"), target); },
        };
        for (const auto &write : writes) {
            try {
                write();
                ADD_FAILURE() << "written";
            } catch (const DatabaseError &error) {
                // All three writes, the confirmed Replace included, fail with DatabaseExists.
                EXPECT_EQ(error.number(), DatabaseExists);
                EXPECT_TRUE(error.description().contains("a device or a pipe, not a regular file"))
                    << error.description().toStdString();
            }
            EXPECT_TRUE(kept(target));
        }
    }
    // Counts hidden and system entries too: working.db plus the targets, and nothing more.
    EXPECT_EQ(QDir(file(""))
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                  .size(),
              targets.size() + 1); // no partial copy left beside them
    // The skip comes only after the FIFO checks have run, and it reports why the device was
    // missing.
    if (noDevice)
        GTEST_SKIP() << "the device case: " << noDevice->toStdString();
}

TEST_F(DatabaseFiles, AMasterTheUserMayNotWriteIsNotReplaced)
{
    createDatabase("working.db")->createTable("Product", {{"Manufacturer", FieldType::Text, 255}});
    // Each mode leaves the owner without write permission.
    for (const int mode : {0444, 0400, 0555}) {
        SCOPED_TRACE(mode);
        createDatabase("master.db")->createTable("Books", {{"Publisher", FieldType::Text, 255}});
        const QByteArray master = readBytes(file("master.db"));
        const QByteArray path = QFile::encodeName(file("master.db"));
        ASSERT_EQ(::chmod(path.constData(), mode_t(mode)), 0);

        EXPECT_EQ(errorOf([&] { Database::copyFile(file("working.db"), file("master.db")); }),
                  PermissionDenied);
        EXPECT_EQ(readBytes(file("master.db")), master);
        struct stat st {};
        ASSERT_EQ(::stat(path.constData(), &st), 0);
        // The failed copy leaves the permission bits as they were.
        EXPECT_EQ(int(st.st_mode & 07777), mode);
        EXPECT_EQ(folderEntries(), (QStringList{"master.db", "working.db"}));

        // Writable again, it is replaced.
        ASSERT_EQ(::chmod(path.constData(), 0644), 0);
        Database::copyFile(file("working.db"), file("master.db"));
        EXPECT_EQ(Database::open(file("master.db"))->tableNames(), QStringList{"Product"});
        // Removed so the next mode starts from a newly created master.
        QFile::remove(file("master.db"));
    }
}

TEST_F(DatabaseFiles, ACopyRemovesTheStalePartialCopiesOfItsTarget)
{
    createDatabase("master.db")->createTable("Books", {{"Publisher", FieldType::Text, 255}});
    createDatabase("working.db")->createTable("Product", {{"Manufacturer", FieldType::Text, 255}});
    // stays says whether a stale-partial cleanup keeps the entry: only an unlocked file named
    // "<target>.partial-" plus six characters is removed.
    const struct {
        const char *name;
        bool stays;
    } entries[] = {
        {"master.db.partial-Ab12Cd", false}, // left by a save that was killed
        {"master.db.partial-Ef34Gh", true},  // being written by another save (locked below)
        {"other.db.partial-Ab12Cd", true},   // another master's
        {"master.db.partial-Ab12C", true},   // not a name a save gives
        {"master.db.backup", true},          {"outside.txt", true},
    };
    for (const auto &e : entries)
        writeBytes(file(e.name), "partial");
    // A symbolic link with a partial's name pointing at outside.txt; the copy leaves both the link
    // and its target's contents alone.
    ASSERT_TRUE(QFile::link(file("outside.txt"), file("master.db.partial-Zz99Yy")));
    const int held = ::open(QFile::encodeName(file("master.db.partial-Ef34Gh")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    // A non-blocking exclusive flock on one partial stands for a save in progress, and the copy
    // must not remove it.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    Database::copyFile(file("working.db"), file("master.db"));
    ::close(held);
    EXPECT_EQ(Database::open(file("master.db"))->tableNames(), QStringList{"Product"});
    for (const auto &e : entries)
        EXPECT_EQ(QFileInfo::exists(file(e.name)), e.stays) << e.name;
    EXPECT_TRUE(QFileInfo(file("master.db.partial-Zz99Yy")).isSymLink());
    EXPECT_EQ(readBytes(file("outside.txt")), "partial");
}

TEST_F(DatabaseFiles, ACopyHoldsTheRecordsOfAWriteAheadLog)
{
    // WalHolder keeps master.db open in write-ahead-log mode through another connection, so the
    // new rows exist only in master.db-wal.
    WalHolder other(file("master.db"));
    other.run("CREATE TABLE Books (Title TEXT); INSERT INTO Books VALUES ('Dune'), ('Emma');");
    ASSERT_GT(QFileInfo(file("master.db-wal")).size(), 0); // the rows are in the log only

    Database::copyFile(file("master.db"), file("copy.db"));
    auto copy = Database::open(file("copy.db"));
    EXPECT_EQ(walk(*copy->openRecordset({"Books"}), "Title"), (QStringList{"Dune", "Emma"}));
    copy->close();
    // The copy is a file of its own, in rollback-journal mode.
    EXPECT_EQ(readBytes(file("copy.db")).mid(18, 2), QByteArray("\1\1"));
    EXPECT_FALSE(QFileInfo::exists(file("copy.db-wal")));
    // The holder's connection still reads its own rows.
    EXPECT_EQ(other.column("SELECT Title FROM Books"), (QStringList{"Dune", "Emma"}));
}

TEST_F(DatabaseFiles, ACopyOntoADatabaseThatAnotherProgramHoldsReachesThatProgram)
{
    WalHolder other(file("master.db"));
    other.run("CREATE TABLE Books (Title TEXT); INSERT INTO Books VALUES ('Dune'), ('Emma');");
    // A working copy is edited (one row changed, one added) and then copied back onto the held
    // master.
    Database::copyFile(file("master.db"), file("working.db"));
    {
        auto working = Database::open(file("working.db"));
        auto records = working->openRecordset({"Books"});
        records->edit();
        records->setValue("Title", "Dune Messiah");
        records->update();
        records->addNew();
        records->setValue("Title", "Persuasion");
        records->update();
    }

    Database::copyFile(file("working.db"), file("master.db"));
    // The holder's open connection reads the copied rows, both the edit and the addition.
    EXPECT_EQ(other.column("SELECT Title FROM Books ORDER BY Title"),
              (QStringList{"Dune Messiah", "Emma", "Persuasion"}));
    other.run("INSERT INTO Books VALUES ('Sanditon')"); // it goes on writing its own file
    other.close();
    // Reopened after the holder closes, the file holds the copied rows and the holder's later
    // insert.
    EXPECT_EQ(
        walk(*Database::open(file("master.db"))->openRecordset({"Books", {}, "Title", SortOrder::Ascending}),
             "Title"),
        (QStringList{"Dune Messiah", "Emma", "Persuasion", "Sanditon"}));
    EXPECT_EQ(folderEntries(), (QStringList{"master.db", "working.db"}));
}

TEST_F(DatabaseFiles, AFileThatIsNoDatabaseIsRefusedByItsFirstBytes)
{
    writeBytes(file("empty.db"), {});
    writeBytes(file("letter.db"), "Dear Sir,\r\nplease find enclosed...\r\n");
    // Three gigabytes that take no room: a copy of them would.
    {
        // A sparse file that starts with a ZIP signature; resize extends it to 3 << 30 =
        // 3221225472 bytes.
        QFile big(file("big.db"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write("PK\3\4");
        ASSERT_TRUE(big.resize(qint64(3) << 30));
    }
    for (const char *name : {"empty.db", "letter.db", "big.db"}) {
        SCOPED_TRACE(name);
        // Each source is refused as NotADatabase, and no copy.db appears.
        EXPECT_EQ(errorOf([&] { Database::copyFile(file(name), file("copy.db")); }), NotADatabase);
        EXPECT_EQ(folderEntries(), (QStringList{"big.db", "empty.db", "letter.db"}));
    }
}

TEST_F(TableDefinitions, AreListedAlphabeticallyWithoutRegardToCase)
{
    auto db = createDatabase();
    for (const char *name : {"Employees", "Product", "Books", "apple", "Zebra", "MSysObjects"})
        db->createTable(name, {{"Field1", FieldType::Text, 50}});
    db->close();
    // SQLite's own bookkeeping table appears with AUTOINCREMENT; it is no table definition.
    writeWithSqlite(file("data.db"), "CREATE TABLE counter (id INTEGER PRIMARY KEY AUTOINCREMENT, n INT);"
                                     "INSERT INTO counter (n) VALUES (1);");
    // Sorted without regard to case, so "apple" comes before "Books". counter is listed, while the
    // sqlite_sequence table that AUTOINCREMENT creates is not.
    const QStringList expected{"apple", "Books", "counter", "Employees", "MSysObjects", "Product", "Zebra"};
    EXPECT_EQ(Database::open(file("data.db"))->tableNames(), expected);
}

TEST_F(TableDefinitions, FieldTypesSurviveTheFile)
{
    // Each type is given with the size it reads back with.
    const QList<Field> columns{
        {"Small", FieldType::Integer, 2},    {"Whole", FieldType::Long, 4},
        {"Money", FieldType::Currency, 8},   {"Ratio", FieldType::Single, 4},
        {"Real", FieldType::Double, 8},      {"When", FieldType::Date, 8},
        {"Bytes", FieldType::Binary, 0},     {"Name", FieldType::Text, 50},
        {"Photo", FieldType::LongBinary, 0}, {"Notes", FieldType::Memo, 0},
        {"Big", FieldType::BigInt, 8},       {"Code", FieldType::Char, 3},
        {"Num", FieldType::Numeric, 16},     {"Dec", FieldType::Decimal, 16},
        {"Flt", FieldType::Float, 8},
    };
    createDatabase()->createTable("Everything", columns);
    EXPECT_EQ(Database::open(file("data.db"))->fields("Everything"), columns);
    // Field lookup ignores the case of the table name.
    EXPECT_EQ(Database::open(file("data.db"))->fields("EVERYTHING"), columns);
}

TEST_F(TableDefinitions, FilesMadeElsewhereAreReadByTheirDeclaredTypes)
{
    createDatabase().reset();
    writeWithSqlite(
        file("data.db"),
        "CREATE TABLE t (a VARCHAR(40), b INT, c REAL, d BLOB, e, f BOOLEAN, g TIMESTAMP,"
        " h MEMO, i text, j SHORT, k CLOB, l \"unsigned big int\", m DOUBLE PRECISION, n DECIMAL(10,2))");
    // Declared types map by name: VARCHAR(40) gives Text 40, a column with no type gives Text 0,
    // and BOOLEAN gives Numeric 16.
    const QList<Field> expected{
        {"a", FieldType::Text, 40},      {"b", FieldType::Long, 4},     {"c", FieldType::Double, 8},
        {"d", FieldType::LongBinary, 0}, {"e", FieldType::Text, 0},     {"f", FieldType::Numeric, 16},
        {"g", FieldType::Date, 8},       {"h", FieldType::Memo, 0},     {"i", FieldType::Text, 0},
        {"j", FieldType::Integer, 2},    {"k", FieldType::Text, 0},     {"l", FieldType::Long, 4},
        {"m", FieldType::Double, 8},     {"n", FieldType::Decimal, 16},
    };
    EXPECT_EQ(Database::open(file("data.db"))->fields("t"), expected);
}

TEST_F(TableDefinitions, RefuseWhatTheEngineCannotDefine)
{
    auto db = createDatabase();
    db->createTable("Sales", {{"Field1", FieldType::Text, 50}});
    // Each call must throw the listed error number; successful steps inside a case, such as
    // creating Other or Single, stay done.
    const struct {
        const char *what;
        std::function<void()> call;
        int number;
    } cases[] = {
        {"existing table",
         [&] {
             // Table names collide regardless of case.
             db->createTable("SALES", {{"A", FieldType::Long, 0}});
         },
         TableExists},
        {"no columns", [&] { db->createTable("Empty", {}); }, NoFieldDefined},
        {"column twice",
         [&] {
             db->createTable("Twice", {{"A", FieldType::Long, 0}, {"a", FieldType::Text, 5}});
         },
         FieldDefinedTwice},
        {"unknown type",
         [&] {
             db->createTable("Odd", {{"A", 1, 0}});
         },
         InvalidFieldType},
        {"text too wide",
         [&] {
             // 256 is one past the 255 that the other tests accept, and a size of 0 is refused as
             // well.
             db->createTable("Wide", {{"A", FieldType::Text, 256}});
         },
         TextTooLong},
        {"text of no size",
         [&] {
             db->createTable("Narrow", {{"A", FieldType::Text, 0}});
         },
         TextTooLong},
        {"no table name",
         [&] {
             db->createTable("", {{"A", FieldType::Long, 0}});
         },
         InvalidName},
        {"reserved name",
         [&] {
             // Names starting with sqlite_ are reserved by SQLite.
             db->createTable("sqlite_mine", {{"A", FieldType::Long, 0}});
         },
         InvalidName},
        {"column added twice",
         [&] {
             db->addColumn("Sales", {"FIELD1", FieldType::Long, 0});
         },
         FieldDefinedTwice},
        {"column too wide",
         [&] {
             db->addColumn("Sales", {"Wide", FieldType::Text, 256});
         },
         TextTooLong},
        {"column of no table",
         [&] {
             db->addColumn("Nowhere", {"A", FieldType::Long, 0});
         },
         ItemNotFound},
        {"fields of no table", [&] { db->fields("Nowhere"); }, ItemNotFound},
        {"rename onto a table",
         [&] {
             db->createTable("Other", {{"A", FieldType::Long, 0}});
             // Renaming onto an existing name that differs only in case counts as a collision.
             db->renameTable("Other", "sales");
         },
         TableExists},
        {"rename no table", [&] { db->renameTable("Nowhere", "Somewhere"); }, ItemNotFound},
        {"delete no table", [&] { db->deleteTable("Nowhere"); }, ItemNotFound},
        {"rename onto a column",
         [&] {
             db->addColumn("Sales", {"Qty", FieldType::Long, 0});
             db->renameColumn("Sales", "Qty", "field1");
         },
         FieldDefinedTwice},
        {"rename no column", [&] { db->renameColumn("Sales", "Nothing", "Something"); }, ItemNotFound},
        {"delete the last column",
         [&] {
             // Deleting a table's only column is refused, and the column stays.
             db->createTable("Single", {{"Only", FieldType::Long, 0}});
             db->deleteColumn("Single", "Only");
         },
         CannotDeleteField},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(c.call), c.number);
    }
    // Single and its column survive; a Long created with size 0 reads back as 4.
    EXPECT_EQ(db->fields("Single"), (QList<Field>{{"Only", FieldType::Long, 4}}));
    // Other and Single were created inside the cases; the list comes back sorted.
    EXPECT_EQ(db->tableNames(), (QStringList{"Other", "Sales", "Single"}));
}

TEST_F(TableDefinitions, SchemaEditsKeepTheRecords)
{
    {
        auto db = createDatabase();
        db->createTable("Sales", {{"Item", FieldType::Text, 50}, {"Qty", FieldType::Long, 0}});
        auto records = db->openRecordset({"Sales"});
        for (const auto &[item, qty] : {std::pair{"Pens", 10}, {"Ink", 3}, {"Paper", 500}}) {
            records->addNew();
            records->setValue("Item", item);
            records->setValue("Qty", qty);
            records->update();
        }
        db->renameTable("Sales", "Orders");
        db->renameTable("Orders", "ORDERS"); // only the case changes
        db->renameColumn("ORDERS", "Item", "Article");
        // A Currency added with size 0 reads back as 8.
        db->addColumn("ORDERS", {"Price", FieldType::Currency, 0});
        db->deleteColumn("ORDERS", "Qty");
    }
    auto db = Database::open(file("data.db"));
    EXPECT_EQ(db->tableNames(), QStringList{"ORDERS"});
    EXPECT_EQ(db->fields("ORDERS"),
              (QList<Field>{{"Article", FieldType::Text, 50}, {"Price", FieldType::Currency, 8}}));
    auto records = db->openRecordset({"ORDERS"});
    EXPECT_EQ(vlm::test::walk(*records, "Article"), (QStringList{"Pens", "Ink", "Paper"}));
    records->moveFirst();
    // The added column is null in the rows that already existed.
    EXPECT_TRUE(records->value("Price").isNull());

    db->deleteTable("ORDERS");
    EXPECT_TRUE(db->tableNames().isEmpty());
}

TEST_F(TableDefinitions, DeletingAKeyOrIndexedColumnRebuildsTheTable)
{
    createDatabase().reset();
    // Deleting B2 leaves rowids 1, 3 and 4, so the rebuilt table can be checked for keeping
    // identities.
    writeWithSqlite(
        file("data.db"),
        "CREATE TABLE Parts (Code TEXT(10) PRIMARY KEY, Serial INTEGER UNIQUE, Name TEXT(30) NOT NULL "
        "DEFAULT 'none',"
        " Bin INT, Shelf INT);"
        "CREATE INDEX ByBin ON Parts (Bin DESC);"
        "CREATE INDEX ByShelf ON Parts (Shelf, Serial);"
        "INSERT INTO Parts VALUES ('A1', 7, 'Bolt', 3, 1), ('B2', 8, 'Nut', 1, 2), ('C3', 9, 'Washer', 2, 1);"
        "DELETE FROM Parts WHERE Code = 'B2';"
        "INSERT INTO Parts VALUES ('D4', 10, 'Screw', 5, 2);");
    auto db = Database::open(file("data.db"));
    db->deleteColumn("Parts", "Serial"); // unique and part of ByShelf
    db->deleteColumn("Parts", "Code");   // the primary key
    EXPECT_EQ(db->fields("Parts"), (QList<Field>{{"Name", FieldType::Text, 30},
                                                 {"Bin", FieldType::Long, 4},
                                                 {"Shelf", FieldType::Long, 4}}));
    EXPECT_EQ(vlm::test::walk(*db->openRecordset({"Parts"}), "Name"),
              (QStringList{"Bolt", "Washer", "Screw"}));
    db->close();

    // Record identities, the index that did not use the column, and the
    // column's NOT NULL and default survive.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file("data.db")).constData(), &raw), SQLITE_OK);
    // Joins the first column of every row, each followed by ';'.
    const auto single = [raw](const char *sql) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr);
        QString result;
        while (sqlite3_step(statement) == SQLITE_ROW)
            result +=
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))) + ";";
        sqlite3_finalize(statement);
        return result;
    };
    // Row identities survive the rebuild, gap included.
    EXPECT_EQ(single("SELECT rowid || Name FROM Parts ORDER BY rowid"), "1Bolt;3Washer;4Screw;");
    // ByShelf used Serial and is gone; ByBin remains.
    EXPECT_EQ(single("SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name"), "ByBin;");
    // ByBin's key column is still descending.
    EXPECT_EQ(single("SELECT \"desc\" FROM pragma_index_xinfo('ByBin') WHERE key = 1"), "1;");
    // Name keeps NOT NULL (1) and its default 'none'.
    EXPECT_EQ(single("SELECT \"notnull\" || dflt_value FROM pragma_table_info('Parts') WHERE name = 'Name'"),
              "1'none';");
    sqlite3_close(raw);
}
