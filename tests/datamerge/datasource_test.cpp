// A document's data source: association, the working copy, saving back,
// the sample and default databases, and the settings block.

#include "datamerge/clsDatabase.h"
#include "datamerge/modDatabaseDriver.h"
#include "tests/datamerge/datasourcefixture.h"
#include "tests/support/hostilefixtures.h"
#include "tests/support/smalldisk.h"
#include "tests/support/walholder.h"
#include "tests/support/withoutfilerights.h"
#include "tests/support/lockholder.h"

#include <QFileInfo>

#include <csignal>
#include <optional>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vlm;
using namespace vlm::test;

namespace {

// Adds no members of its own; each TEST_F below runs under DataSourceTest's set-up and tear-down
// with a fresh fixture object, so the temp folder, the messages shown and the queued answers seen
// by one test are those that this test's own steps leave.
class DataSource : public DataSourceTest {};

// The exact text expected from getLastErrorMessage when a file exists but its content is not a
// database; cases whose file is missing, is a folder or is a pipe must give some other message
// that names the file instead.
const QString corrupted = QStringLiteral("Cannot open the database as it is corrupted.");

// While it lives, no file of this process may grow beyond `bytes`, as on a
// disk that is full.
class FileSizeLimit {
public:
    // Saves the current limits first so the destructor can put them back. SIGXFSZ is ignored
    // before the limit is lowered because, by default, a write past RLIMIT_FSIZE raises that
    // signal and ends the process; ignored, the write fails with EFBIG and the code under test
    // sees an ordinary write error.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit drops to `bytes`; the hard limit stays at the saved rlim_max,
        // because a process without privilege cannot raise its hard limit again once lowered, and
        // the destructor could not restore it.
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is restored before the signal's old handler, so no write in between can cross the
    // low limit while SIGXFSZ would again end the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    // The limits in force before construction, restored as they were on destruction.
    rlimit saved_{};
    // The SIGXFSZ disposition that std::signal returned, put back by the destructor.
    void (*previous_)(int) = nullptr;
};

// Opens the file at `path` directly rather than through a clsDatabase, so it reads what is on disk
// (for example the master after a save), not a working copy; returns the Title of each Books
// record in the order walk yields them.
QStringList titlesIn(const QString &path)
{
    auto database = Database::open(path);
    auto records = database->openRecordset(Query{QStringLiteral("Books")});
    return walk(*records, QStringLiteral("Title"));
}

// Reads through the source's open database object, which is the working copy (its path equals
// getWorkingDatabasePath), so unsaved edits show here but not in titlesIn(path); the source must
// be associated, since an unassociated one has no database object.
QStringList titlesIn(clsDatabase &source)
{
    auto records = source.getDatabaseObject()->openRecordset(Query{QStringLiteral("Books")});
    return walk(*records, QStringLiteral("Title"));
}

// Writes the record straight into the working copy, then sets the changed flag by hand so the
// source treats the edit as unsaved; the save and close tests below depend on that flag being true
// after each call.
void addTitle(clsDatabase &source, const QString &title)
{
    addRecord(*source.getDatabaseObject(), QStringLiteral("Books"), {{QStringLiteral("Title"), title}});
    source.setDatabaseChanged(true);
}

// The inner braces end both sources before the last checks, so the checks after the block see what
// their destructors left behind.
TEST_F(DataSource, ANewSourceOwnsAnEmptyWorkingFileAndRemovesItSilently)
{
    QString working;
    {
        // Even with no database, construction already makes a zero-length working file whose name
        // starts with tempDB in the temp folder.
        clsDatabase source;
        working = source.getWorkingDatabasePath();
        EXPECT_FALSE(source.isDatabaseAssociated());
        // The default sort order is 2, the same value an unassociated source writes in its DSSO
        // tag.
        EXPECT_EQ(source.getSortOrder(), 2);
        EXPECT_FALSE(source.hasDatabaseChanged());
        EXPECT_FALSE(source.isDatabaseNew());
        EXPECT_EQ(source.getDatabaseObject(), nullptr);
        EXPECT_FALSE(source.hasTables());
        EXPECT_EQ(QFileInfo(working).absolutePath(), QFileInfo(tempFolder()).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(working).fileName().startsWith("tempDB"));
        EXPECT_TRUE(QFileInfo(working).isFile());
        EXPECT_EQ(QFileInfo(working).size(), 0);

        // Each source has its own working file, so two live sources never share one path.
        clsDatabase other;
        EXPECT_NE(other.getWorkingDatabasePath(), working);
    }
    // The destructors deleted both empty working files and showed no message while doing so.
    EXPECT_FALSE(QFileInfo::exists(working));
    EXPECT_TRUE(tempEntries().isEmpty());
    EXPECT_TRUE(shown().empty());
}

TEST_F(DataSource, AssociatingWorksOnAPrivateCopyOfTheMaster)
{
    const QString master = makeBooks("books.db", {"Emma"});
    const QByteArray before = readBytes(master);
    clsDatabase source;
    // Set before associating, to show that a successful association clears the flag (checked just
    // below).
    source.setDatabaseChanged(true);

    ASSERT_TRUE(source.associateDatabase(master));
    EXPECT_TRUE(source.isDatabaseAssociated());
    EXPECT_EQ(source.getDatabasePath(), master);
    EXPECT_EQ(source.getAssociatedTable(), "Books");
    EXPECT_FALSE(source.hasDatabaseChanged());
    EXPECT_EQ(source.getLastErrorMessage(), "");
    // The open database is the private copy in the temp folder, not the master file itself.
    EXPECT_EQ(source.getDatabaseObject()->path(), source.getWorkingDatabasePath());
    EXPECT_EQ(QFileInfo(source.getWorkingDatabasePath()).absolutePath(),
              QFileInfo(tempFolder()).absoluteFilePath());
    // Still one temp entry: the copy of the master took over the path of the empty working file
    // instead of adding a second file.
    EXPECT_EQ(tempEntries().size(), 1); // the copy took the place of the empty file

    addTitle(source, "Persuasion");
    EXPECT_EQ(titlesIn(source), (QStringList{"Emma", "Persuasion"}));
    // The master's bytes are unchanged, because the edit went only into the working copy.
    EXPECT_EQ(readBytes(master), before);

    // Two sources on one master work on two copies.
    clsDatabase second;
    // A second source on the same master gets its own fresh copy, which holds only the master's
    // record and none of the first source's edits.
    ASSERT_TRUE(second.associateDatabase(master));
    EXPECT_EQ(titlesIn(second), QStringList{"Emma"});
    EXPECT_NE(second.getWorkingDatabasePath(), source.getWorkingDatabasePath());
}

TEST_F(DataSource, AnAssociatedTableTheFileLacksGivesWayToItsFirstUserTable)
{
    {
        auto database = Database::create(file("shop.db"));
        database->createTable("Product", {{"Manufacturer", FieldType::Text, 255}});
        database->createTable("Books", {{"Publisher", FieldType::Text, 255}});
        // A table whose name starts with MSys is created so it can be shown never to count as a
        // user table; together with msysACEs below, both spellings of the prefix are skipped.
        database->createTable("MSysObjects", {{"Name", FieldType::Text, 255}});
    }
    {
        auto database = Database::create(file("system only.db"));
        database->createTable("msysACEs", {{"Name", FieldType::Text, 255}});
    }
    const struct {
        const char *file, *stored, *associated;
    } cases[] = {
        {"shop.db", "Product", "Product"}, // present: kept
        {"shop.db", "Gone", "Books"},      // first user table, as the engine lists them
        {"shop.db", "product", "Books"},   // names compare with case
        {"shop.db", "", "Books"},          {"system only.db", "Books", ""}, // no user table
    };
    // Each case stores a table name as if read from a document, then associates; for example
    // "Gone" is absent from shop.db, so the first user table the engine lists (Books) takes its
    // place, and "product" does not match "Product" because names compare with case.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + c.stored);
        clsDatabase source;
        source.setAssociatedTable(c.stored);
        ASSERT_TRUE(source.associateDatabase(file(c.file)));
        EXPECT_EQ(source.getAssociatedTable(), c.associated);
        // getTableNames hides the MSys table although the file holds one.
        EXPECT_FALSE(
            modDatabaseDriver::getTableNames(source.getDatabaseObject().get()).contains("MSysObjects"));
    }
}

TEST_F(DataSource, AFileThatCannotBeAssociatedSaysWhy)
{
    writeBytes(file("letter.txt"), "Dear Sir,\r\n");
    writeBytes(file("empty.db"), {});
    QDir(file("")).mkdir("folder.db");
    // A named pipe: a copy that opened it to read would block, so association must reject it
    // before copying.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("pipe.db")).constData(), 0600), 0);
    const struct {
        const char *file;
        bool corrupt;
    } cases[] = {
        {"missing.db", false}, {"letter.txt", true}, {"empty.db", true},
        {"folder.db", false},  {"pipe.db", false}, // never copied: reading it would wait for ever
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        clsDatabase source;
        // The stored path is set first, as a document would set it, so the checks can show what
        // survives a failed association.
        source.setDatabasePath(file(c.file)); // as read from a document
        EXPECT_FALSE(source.associateDatabase(file(c.file)));
        EXPECT_FALSE(source.isDatabaseAssociated());
        // The live path is cleared, but getUnreadMaster and the DSDP tag still hold the stored
        // file, so saving the document keeps its link to that database.
        EXPECT_EQ(source.getDatabasePath(), "");
        // The design still names it: saved, it is the database it opens with.
        EXPECT_EQ(source.getUnreadMaster(), file(c.file));
        EXPECT_TRUE(source.writeObject().contains("<DSDP>" + file(c.file).toLatin1() + "</DSDP>"));
        // A file that opens but is not a database gives the fixed "corrupted" text; a file that
        // cannot be read at all gives a message naming the file.
        if (c.corrupt) {
            EXPECT_EQ(source.getLastErrorMessage(), corrupted);
        } else {
            EXPECT_NE(source.getLastErrorMessage(), corrupted);
            EXPECT_TRUE(source.getLastErrorMessage().contains(file(c.file)))
                << source.getLastErrorMessage().toStdString();
        }
        // One temp entry: the failed attempt left no partial copy beside the source's own empty
        // working file.
        EXPECT_EQ(tempEntries().size(), 1); // only the source's own empty working file
    }
    // A file chosen in place of the stored one is not kept when it fails.
    clsDatabase chosen;
    // The stored path (missing.db) differs from the file tried (letter.txt), so the failed choice
    // must not be kept as the unread master.
    chosen.setDatabasePath(file("missing.db"));
    EXPECT_FALSE(chosen.associateDatabase(file("letter.txt")));
    EXPECT_EQ(chosen.getUnreadMaster(), "");
    EXPECT_TRUE(shown().empty());
}

// Damage found while the working copy is read is the damage of the user's
// file, which the message names; the copy in temp is nothing the user chose.
TEST_F(DataSource, ADamagedTableIsReportedAsTheUsersFile)
{
    const QString master = file("people.db");
    writeDatabaseOfDamagedPeople(master);
    clsDatabase source;
    ASSERT_TRUE(source.associateDatabase(master));
    try {
        // The damage shows only when the records are walked, not at association, so the exception
        // is expected from the loop inside walk.
        auto records = source.getDatabaseObject()->openRecordset(Query{QStringLiteral("People")});
        walk(*records, QStringLiteral("Name"));
        ADD_FAILURE() << "the damaged table was read";
    } catch (const DatabaseError &damaged) {
        EXPECT_EQ(damaged.number(), DbErrorNumber::Corrupted);
        EXPECT_EQ(damaged.description(), QStringLiteral("The database '%1' is damaged.").arg(master));
    }
}

TEST_F(DataSource, AFileThatCannotBeReadIsNotCalledCorrupted)
{
    const QString master = makeBooks("locked.db");
    clsDatabase source;
    {
        // The lock lasts only for the inner block, so it is gone before the message is checked and
        // the file can be removed afterwards.
        LockedFile locked(master);
        ASSERT_TRUE(locked.holds());
        EXPECT_FALSE(source.associateDatabase(master));
    }
    // Matching "ermission" accepts both "Permission" and "permission", whichever case the system's
    // message uses.
    EXPECT_TRUE(source.getLastErrorMessage().contains("ermission"))
        << source.getLastErrorMessage().toStdString();
    EXPECT_TRUE(source.getLastErrorMessage().contains(master));
}

TEST_F(DataSource, AssociatingAnotherFileKeepsUnsavedEditsUntilTheNewOneIsOpen)
{
    const QString first = makeBooks("first.db", {"Emma"});
    writeBytes(file("broken.db"), "not a database");
    clsDatabase source;
    ASSERT_TRUE(source.associateDatabase(first));
    addTitle(source, "Persuasion");
    const QString working = source.getWorkingDatabasePath();

    // A missing file and a file that is not a database must both fail without touching the current
    // association, its unsaved edits or its working copy.
    for (const char *bad : {"missing.db", "broken.db"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(source.associateDatabase(file(bad)));
        EXPECT_TRUE(source.isDatabaseAssociated());
        EXPECT_EQ(source.getDatabasePath(), first);
        EXPECT_TRUE(source.hasDatabaseChanged());
        EXPECT_EQ(source.getWorkingDatabasePath(), working);
        EXPECT_EQ(titlesIn(source), (QStringList{"Emma", "Persuasion"}));
        // Exactly one temp entry, the original working file, so a failed attempt leaves no copy of
        // its own behind.
        EXPECT_EQ(tempEntries(), QStringList{QFileInfo(working).fileName()});
    }

    // A file that opens replaces the copy; the caller offered to save first.
    const QString second = makeBooks("second.db", {"Ivanhoe"});
    // Success drops the old working copy and its unsaved edit (Persuasion) without asking; the
    // first master still holds only Emma.
    ASSERT_TRUE(source.associateDatabase(second));
    EXPECT_EQ(source.getDatabasePath(), second);
    EXPECT_FALSE(source.hasDatabaseChanged());
    EXPECT_EQ(titlesIn(source), QStringList{"Ivanhoe"});
    EXPECT_FALSE(QFileInfo::exists(working));
    EXPECT_EQ(tempEntries().size(), 1);
    EXPECT_EQ(titlesIn(first), QStringList{"Emma"});
    EXPECT_TRUE(shown().empty());
}

TEST_F(DataSource, AMissingWorkingFileCountsAsClean)
{
    const QString master = makeBooks("books.db");
    {
        clsDatabase source;
        ASSERT_TRUE(source.associateDatabase(master));
        // The working file is deleted behind the source's back; closing must treat the missing
        // file as already cleaned up and show nothing.
        ASSERT_TRUE(QFile::remove(source.getWorkingDatabasePath()));
        source.closeDatabase();
        EXPECT_FALSE(source.isDatabaseAssociated());
    }
    {
        clsDatabase source; // a failed association, then the end of the object
        EXPECT_FALSE(source.associateDatabase(file("missing.db")));
        // Here the working file is the empty one made at construction, since the association
        // failed; the destructor must likewise stay silent when it is gone.
        ASSERT_TRUE(QFile::remove(source.getWorkingDatabasePath()));
    }
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(tempEntries().isEmpty());
}

TEST_F(DataSource, AWorkingFileThatStaysIsReportedByCloseButNotByTheDestructor)
{
    const QString master = makeBooks("books.db");
    QString working;
    {
        // Declared before the source, so it is destroyed after it (locals end in reverse order)
        // and the lock still holds while the destructor runs.
        std::optional<LockedFile> undeletable; // until the source is gone
        clsDatabase source;
        ASSERT_TRUE(source.associateDatabase(master));
        working = source.getWorkingDatabasePath();
        // The lock is taken only once the working path is known, after association has made the
        // copy.
        undeletable.emplace(working);
        ASSERT_TRUE(undeletable->holds());
        source.closeDatabase();
        // closeDatabase could not delete the locked working file and reported it once, with an
        // information icon.
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, "Error in cleaning up temporary files");
        EXPECT_EQ(shown()[0].icon, MessageIcon::Information);
    }
    // Still one message: the destructor tried the same file again but showed nothing.
    EXPECT_EQ(shown().size(), 1u);
    // The lock is released by now, so the leftover working file can be removed here.
    QFile::remove(working);
}

TEST_F(DataSource, SavingBackWritesTheEditsAndKeepsWorking)
{
    const QString master = makeBooks("books.db", {"Emma"});
    clsDatabase source;
    ASSERT_TRUE(source.associateDatabase(master));
    addTitle(source, "Persuasion");

    // Saving to the path the source already uses writes the copy back over the master and clears
    // the flag, but the source stays associated.
    ASSERT_TRUE(source.saveWorkingDatabase(source.getDatabasePath()));
    EXPECT_FALSE(source.hasDatabaseChanged());
    EXPECT_TRUE(source.isDatabaseAssociated());
    EXPECT_EQ(titlesIn(master), (QStringList{"Emma", "Persuasion"}));
    // Only books.db sits beside the master afterwards, so the save left no side file in that
    // folder.
    EXPECT_EQ(masterEntries(), QStringList{"books.db"});

    // Editing goes on in the copy after the save.
    addTitle(source, "Sanditon");
    EXPECT_EQ(titlesIn(master), (QStringList{"Emma", "Persuasion"}));

    // Under another name: that file becomes the master, the old one stays.
    ASSERT_TRUE(source.saveWorkingDatabase(file("copy.db")));
    EXPECT_EQ(source.getDatabasePath(), file("copy.db"));
    EXPECT_EQ(titlesIn(file("copy.db")), (QStringList{"Emma", "Persuasion", "Sanditon"}));
    EXPECT_EQ(titlesIn(master), (QStringList{"Emma", "Persuasion"}));
    EXPECT_TRUE(shown().empty());
}

// Another program adds a record to the master while the working copy is
// open: saving asks first (No by default) and keeps the working copy either
// way; once the user lets it, the save replaces the master and asks no more.
TEST_F(DataSource, SavingOverAMasterChangedSinceItWasOpenedAsksFirst)
{
    const QString master = makeBooks("books.db", {"Emma"});
    clsDatabase source;
    ASSERT_TRUE(source.associateDatabase(master));
    addTitle(source, "Persuasion");
    // A separate connection commits to the master while the copy is open; this is what makes the
    // master count as changed elsewhere.
    addRecord(*Database::open(master), QStringLiteral("Books"),
              {{QStringLiteral("Title"), QStringLiteral("Outside")}});

    // The queued answer is given to the next question shown; No must refuse the save and leave
    // both files and the flag as they were.
    messages().answer(MessageAnswer::No);
    EXPECT_FALSE(source.saveWorkingDatabase(source.getDatabasePath()));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().back().text, "The database [ " + master
                                       + " ] was changed by another program since it was opened. Do you want "
                                         "to replace it with your changes?");
    EXPECT_EQ(shown().back().defaultButton, 1);
    EXPECT_EQ(titlesIn(master), (QStringList{"Emma", "Outside"}));
    EXPECT_TRUE(source.hasDatabaseChanged());
    EXPECT_EQ(titlesIn(source), (QStringList{"Emma", "Persuasion"}));

    messages().answer(MessageAnswer::Yes);
    // After Yes the master is replaced, and from then on it counts as the copy's own again.
    EXPECT_TRUE(source.saveWorkingDatabase(source.getDatabasePath()));
    EXPECT_EQ(titlesIn(master), (QStringList{"Emma", "Persuasion"}));
    addTitle(source, "Sanditon");
    EXPECT_TRUE(source.saveWorkingDatabase(source.getDatabasePath()));
    // Two messages in all: one question for each of the first two saves; the third save, made
    // after the Yes, asked nothing.
    EXPECT_EQ(shown().size(), 2u);
}

// A master that another connection changed while the copy was open is told
// before it is read for printing or shown, and the user chooses: its rows
// as they are now (a copy made anew, or the user's own edits saved into it
// first), the copy's, or nothing.
TEST_F(DataSource, AMasterChangedSinceTheCopyWasMadeIsToldAndReadAsTheUserSays)
{
    // Example: "edits kept" has an edit (Persuasion) and answers No, so the copy keeps Emma and
    // Persuasion, the master keeps Emma and Outside, the flag stays set and the master still
    // counts as changed elsewhere.
    const struct {
        const char *name;
        bool edited;
        MessageAnswer answer;
        bool goesOn;
        QStringList copy;   // the working copy afterwards
        QStringList master; // the master afterwards
    } cases[] = {
        {"read again", false, MessageAnswer::Yes, true, {"Emma", "Outside"}, {"Emma", "Outside"}},
        {"the copy as it was", false, MessageAnswer::No, true, {"Emma"}, {"Emma", "Outside"}},
        {"cancelled", false, MessageAnswer::Cancel, false, {"Emma"}, {"Emma", "Outside"}},
        {"edits saved", true, MessageAnswer::Yes, true, {"Emma", "Persuasion"}, {"Emma", "Persuasion"}},
        {"edits kept", true, MessageAnswer::No, true, {"Emma", "Persuasion"}, {"Emma", "Outside"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, because shown() keeps counting across the loop and each case
        // expects exactly one message.
        messages().clear();
        // Each case makes its own master file, so the record added from outside in one case cannot
        // reach the next.
        const QString master = makeBooks(QString::fromLatin1(c.name) + ".db", {"Emma"});
        clsDatabase source;
        ASSERT_TRUE(source.associateDatabase(master));
        // Right after association the master is unchanged, so offerChangedMaster lets printing go
        // on and asks nothing.
        EXPECT_FALSE(source.isMasterChangedElsewhere());
        EXPECT_TRUE(source.offerChangedMaster(clsDatabase::MasterUse::Print));
        EXPECT_TRUE(shown().empty());
        if (c.edited)
            addTitle(source, "Persuasion");
        addRecord(*Database::open(master), QStringLiteral("Books"),
                  {{QStringLiteral("Title"), QStringLiteral("Outside")}});
        EXPECT_TRUE(source.isMasterChangedElsewhere());

        messages().answer(c.answer);
        EXPECT_EQ(source.offerChangedMaster(clsDatabase::MasterUse::Print), c.goesOn);
        // Even when Yes saves the edits into the master, the save shows no second question of its
        // own.
        ASSERT_EQ(shown().size(), 1u); // the save asks nothing more
        const QString told =
            "The database [ " + master + " ] was changed by another program since it was opened";
        EXPECT_TRUE(shown()[0].text.startsWith(told)) << shown()[0].text.toStdString();
        // The warning about unsaved edits appears only when the copy was edited.
        EXPECT_EQ(shown()[0].text.contains("your own changes to it are not saved"), c.edited);
        EXPECT_EQ(shown()[0].buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(titlesIn(source), c.copy);
        EXPECT_EQ(titlesIn(master), c.master);
        // The flag stays set only when edits exist and were not saved by a Yes; Yes without edits
        // reads the master again and leaves no edits.
        EXPECT_EQ(source.hasDatabaseChanged(), c.edited && c.answer != MessageAnswer::Yes);
        // Once read again or saved, the master is the copy's again; a copy
        // kept is told again next time.
        EXPECT_EQ(source.isMasterChangedElsewhere(), c.answer != MessageAnswer::Yes);
    }
}

// A master that another program holds is named, with what holds it, never
// the working copy or the partial copy the program was writing.
TEST_F(DataSource, AMasterHeldByAnotherConnectionIsNamedNotTheWorkingCopy)
{
    const QString master = makeBooks("books.db", {"Emma"});
    // Another connection holds the master through the given statement, so the copy cannot be made
    // while it lasts.
    vlm::test::LockHolder holder(master, "DELETE FROM Books");
    ASSERT_TRUE(holder.held());
    clsDatabase source;
    EXPECT_FALSE(source.associateDatabase(master));
    // Released before the message check, so the retry below can succeed on the same source after
    // the failure.
    holder.letGo();
    EXPECT_EQ(source.getLastErrorMessage(),
              "The database '" + master + "' is locked: another program or window holds it.");
    EXPECT_TRUE(source.associateDatabase(master));
    EXPECT_EQ(titlesIn(source), QStringList{"Emma"});
}

TEST_F(DataSource, AMasterThatAnotherProgramHoldsInWalModeMergesAndKeepsTheEdits)
{
    const QString master = file("books.db");
    WalHolder other(master);
    // The table is created through the other connection, which holds the file open in WAL mode for
    // as long as it lives.
    other.run("CREATE TABLE Books (Title TEXT(50)); INSERT INTO Books VALUES ('Emma');");
    clsDatabase source;
    ASSERT_TRUE(source.associateDatabase(master));
    // The committed row may still sit in the write-ahead log and not yet in the main file, and the
    // copy must still include it.
    EXPECT_EQ(titlesIn(source), QStringList{"Emma"}); // committed, still in the log

    addTitle(source, "Persuasion");
    ASSERT_TRUE(source.saveWorkingDatabase(master));
    // The other connection, still open, sees the saved row, so the save went through the database
    // rather than over the file under it.
    EXPECT_EQ(other.column("SELECT Title FROM Books ORDER BY Title"), (QStringList{"Emma", "Persuasion"}));
    other.close();
    // Read after the other connection closed, the master still has both rows.
    EXPECT_EQ(titlesIn(master), (QStringList{"Emma", "Persuasion"}));
    EXPECT_TRUE(shown().empty());
}

TEST_F(DataSource, ASaveThatFailsLeavesTheMasterWholeAndTheEditsOpen)
{
    // The order of the enumerators matches the names array below, since int(failure) is used as
    // its index.
    enum class Failure { DiskFull, LockedMaster, ReadOnlyMaster };
    // Each kind of failure gets a fresh master and source, and messages are cleared, so each pass
    // expects exactly one message.
    for (const Failure failure : {Failure::DiskFull, Failure::LockedMaster, Failure::ReadOnlyMaster}) {
        const char *const names[] = {"full.db", "locked.db", "readonly.db"};
        SCOPED_TRACE(names[int(failure)]);
        messages().clear();
        const QString master = makeBooks(names[int(failure)], {"Emma"});
        const QByteArray before = readBytes(master);
        clsDatabase source;
        ASSERT_TRUE(source.associateDatabase(master));
        // Two hundred records make the working copy larger than the master, so writing it back
        // needs more bytes than the file-size limit allows in the disk-full case.
        for (int i = 0; i < 200; ++i)
            addTitle(source, QStringLiteral("Title number %1").arg(i));
        ASSERT_GT(QFileInfo(source.getWorkingDatabasePath()).size(), before.size());

        bool saved = true;
        if (failure == Failure::DiskFull) {
            // The limit equals the old master's size, so any write that makes a file larger fails;
            // the limit ends with this block, before the retry.
            FileSizeLimit full(before.size());
            saved = source.saveWorkingDatabase(master);
        } else if (failure == Failure::LockedMaster) {
            // The lock lives only in this block, so it is released before the retry below.
            LockedFile locked(master);
            ASSERT_TRUE(locked.holds());
            saved = source.saveWorkingDatabase(master);
        } else {
            ::chmod(QFile::encodeName(master).constData(), 0444);
            // The master is made read-only just before this save and writable again right after
            // it, so the later retry can write.
            saved = source.saveWorkingDatabase(master);
            ::chmod(QFile::encodeName(master).constData(), 0644);
            // Only the read-only case gives the system's own reason in the message; the other
            // cases are checked just for naming the master.
            EXPECT_TRUE(source.getLastErrorMessage().contains("Permission denied"))
                << source.getLastErrorMessage().toStdString();
        }
        EXPECT_FALSE(saved);
        // The master's bytes are exactly as before, so a failed save never leaves it half written.
        EXPECT_EQ(readBytes(master), before);
        // Filtered by the master's name: besides the master itself, no other file in that folder
        // has a name containing it.
        EXPECT_EQ(masterEntries().filter(QFileInfo(master).fileName()),
                  QStringList{QFileInfo(master).fileName()});
        EXPECT_TRUE(source.isDatabaseAssociated());
        EXPECT_TRUE(source.hasDatabaseChanged());
        // 201 records: Emma plus the two hundred added, still open in the working copy.
        EXPECT_EQ(titlesIn(source).size(), 201);
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].icon, MessageIcon::Error);
        EXPECT_EQ(shown()[0].text, source.getLastErrorMessage());
        EXPECT_TRUE(source.getLastErrorMessage().contains(master));

        // Once the cause is gone, the same save goes through.
        EXPECT_TRUE(source.saveWorkingDatabase(master));
        EXPECT_EQ(titlesIn(master).size(), 201);
    }
}

// On a disk that is full indeed the database's writes give the system's
// reason and name the user's file: the save back onto the master, and an
// edit of the working copy in the temp folder.
TEST_F(DataSource, WritesOntoARealFullDiskSayWhyAndNameTheUsersFile)
{
    // A file system of 1 << 20 bytes (1 MiB); without the right to mount one, the rest of the test
    // is skipped.
    const SmallDisk disk(1 << 20);
    if (!disk.isMounted())
        GTEST_SKIP() << "this process may not mount a file system";
    {
        SCOPED_TRACE("the master on the full disk");
        const QString master = disk.file("books.db");
        // The master is made in the usual folder and copied onto the small disk.
        ASSERT_TRUE(QFile::copy(makeBooks("books.db", {"Emma"}), master));
        const QByteArray before = readBytes(master);
        clsDatabase source;
        ASSERT_TRUE(source.associateDatabase(master));
        for (int i = 0; i < 200; ++i)
            addTitle(source, QStringLiteral("Title number %1").arg(i));
        // The disk is filled only after the edits, so they fit in the working copy and only the
        // save back meets the full disk.
        disk.fill();
        EXPECT_FALSE(source.saveWorkingDatabase(master));
        EXPECT_EQ(source.getLastErrorMessage(),
                  QStringLiteral("The database could not be saved; the working copy keeps the changes.\r\n"
                                 "There is not enough space on the disk for the database '%1'.")
                      .arg(master));
        EXPECT_EQ(readBytes(master), before);
        EXPECT_EQ(titlesIn(source).size(), 201);
        // Removes the file the fill left behind, so the second part starts with free space.
        ASSERT_TRUE(QFile::remove(disk.file("filler")));
    }
    {
        SCOPED_TRACE("the working copy on the full disk");
        // The working copy's folder follows the program folder, as the next assertion checks, so
        // pointing it at the small disk puts the copy there; it is restored afterwards.
        const QString programFolder = Paths::programFolder();
        Paths::setProgramFolder(disk.path());
        const QString master = makeBooks("full.db", {"Emma"});
        const QByteArray before = readBytes(master);
        {
            clsDatabase source;
            ASSERT_TRUE(source.associateDatabase(master));
            ASSERT_TRUE(source.getWorkingDatabasePath().startsWith(disk.path()));
            disk.fill();
            try {
                // Ten thousand records are far more than a full disk can take; the exception must
                // come before the loop ends.
                for (int i = 0; i < 10000; ++i)
                    addTitle(source, QStringLiteral("Title number %1").arg(i));
                ADD_FAILURE() << "the working copy grew on a full disk";
            } catch (const DatabaseError &full) {
                EXPECT_EQ(full.number(), DbErrorNumber::DiskFull);
                // The message names the user's master first and the working copy only in brackets.
                EXPECT_EQ(full.description(),
                          QStringLiteral("There is not enough space on the disk for the database '%1' (its "
                                         "working copy '%2').")
                              .arg(master, source.getWorkingDatabasePath()));
            }
        }
        EXPECT_EQ(readBytes(master), before);
        Paths::setProgramFolder(programFolder);
        modFileOperations::getTempFolder(); // the temp folder's lease leaves the disk
    }
}

TEST_F(DataSource, SavingWithoutADatabaseSaysSo)
{
    clsDatabase source;
    // With no database open, the save shows an error and creates no file at the target path.
    EXPECT_FALSE(source.saveWorkingDatabase(file("anywhere.db")));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "A database has to be created or opened for saving");
    EXPECT_EQ(shown()[0].icon, MessageIcon::Error);
    EXPECT_FALSE(QFileInfo::exists(file("anywhere.db")));
}

TEST_F(DataSource, ANewDatabaseWithoutANameAsksForOneWhenSaved)
{
    clsDatabase source;
    // An empty name creates a temporary database in the temp folder whose name starts with db,
    // counted as new until saved.
    ASSERT_TRUE(source.associateNewDatabase(""));
    EXPECT_TRUE(source.isDatabaseNew());
    const QString temporary = source.getDatabasePath();
    EXPECT_EQ(QFileInfo(temporary).absolutePath(), QFileInfo(tempFolder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith("db"));
    EXPECT_FALSE(source.hasTables());
    source.getDatabaseObject()->createTable("Books", {{"Title", FieldType::Text, 50}});
    addTitle(source, "Emma");
    const QByteArray unnamed = readBytes(temporary);

    // Cancelled, and without any dialog: nothing is written.
    EXPECT_FALSE(source.saveWorkingDatabase(source.getDatabasePath()));
    // The save just before this failed because the fake dialog had no name queued; with the dialog
    // service removed entirely, saving also fails without writing.
    fakes.install(vlm::services::databaseFileDialog, nullptr);
    EXPECT_FALSE(source.saveWorkingDatabase(source.getDatabasePath()));
    fakes.install(vlm::services::databaseFileDialog, &fileDialog);
    // Neither failed save wrote anything, so the unnamed file and the flags are unchanged.
    EXPECT_EQ(readBytes(temporary), unnamed);
    EXPECT_TRUE(source.hasDatabaseChanged());
    EXPECT_TRUE(source.isDatabaseNew());

    // Queues the name the fake dialog will return, so this save writes there and the source adopts
    // that path.
    fileDialog.names.push_back(file("named.db"));
    ASSERT_TRUE(source.saveWorkingDatabase(source.getDatabasePath()));
    EXPECT_EQ(source.getDatabasePath(), file("named.db"));
    EXPECT_EQ(titlesIn(file("named.db")), QStringList{"Emma"});
    EXPECT_FALSE(source.isDatabaseNew());
    EXPECT_FALSE(source.hasDatabaseChanged());
    // One filter recorded for each dialog shown: the cancelled save and this one; the save with no
    // dialog service recorded none.
    ASSERT_EQ(fileDialog.filters.size(), 2u);
    EXPECT_EQ(fileDialog.filters[1], modDatabaseDriver::DatabaseSaveFilter);
    EXPECT_TRUE(fileDialog.filters[1].contains("*.sqlite3"));

    // Named once, later saves go straight to that file.
    addTitle(source, "Persuasion");
    EXPECT_TRUE(source.saveWorkingDatabase(source.getDatabasePath()));
    // Still two: a database that has been named saves without a dialog.
    EXPECT_EQ(fileDialog.filters.size(), 2u);
    EXPECT_EQ(titlesIn(file("named.db")), (QStringList{"Emma", "Persuasion"}));
    EXPECT_TRUE(shown().empty());
}

TEST_F(DataSource, ANewDatabaseNeverReplacesAFileThatHoldsSomething)
{
    const QString existing = makeBooks("books.db", {"Emma"});
    const QByteArray before = readBytes(existing);
    clsDatabase source;
    // A file that already holds a database is refused; it stays byte for byte as it was, with one
    // error message.
    EXPECT_FALSE(source.associateNewDatabase(existing));
    EXPECT_FALSE(source.isDatabaseAssociated());
    EXPECT_EQ(readBytes(existing), before);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].text.startsWith("Error in : createDatabase\r\n"));

    // A named new database is created where asked and is new until saved.
    messages().clear();
    // A name that does not yet exist is created at once, yet stays new until the first save, which
    // needs no dialog.
    ASSERT_TRUE(source.associateNewDatabase(file("fresh.db")));
    EXPECT_TRUE(source.isDatabaseNew());
    EXPECT_EQ(source.getDatabasePath(), file("fresh.db"));
    EXPECT_TRUE(source.saveWorkingDatabase(file("fresh.db")));
    EXPECT_FALSE(source.isDatabaseNew());
    EXPECT_TRUE(fileDialog.filters.empty());
    EXPECT_TRUE(shown().empty());
}

TEST_F(DataSource, TheSampleDatabaseIsMadeWhenMissingAndReusedWhenPresent)
{
    const QString path = modDatabaseDriver::getSampleDatabasePath();
    EXPECT_EQ(QFileInfo(path).fileName(), "VellumoSample.db");
    EXPECT_EQ(QFileInfo(path).dir().dirName(), "templates");
    // The sample file must not exist yet, so the first association has to create it.
    ASSERT_FALSE(QFileInfo::exists(path));

    // Tables and columns in the order the engine must list them; every column is text of size 255
    // and every table starts empty.
    const QList<std::pair<QString, QStringList>> expected = {
        {"Books", {"Publisher", "Book Title", "ISBN Code"}},
        {"Employees",
         {"Name", "Office Address", "Phone Number", "E-Mail", "Website Address", "Fax Number", "Custom",
          "Designation", "Company Name", "Postnet Zip"}},
        {"Product", {"Manufacturer", "Product ID", "UPC Barcode"}},
    };
    {
        clsDatabase source;
        ASSERT_TRUE(source.associateSampleDatabase());
        EXPECT_EQ(source.getDatabasePath(), path);
        EXPECT_FALSE(source.isDatabaseNew());
        EXPECT_FALSE(source.hasDatabaseChanged());
        EXPECT_EQ(source.getAssociatedTable(), "Books");
    }
    {
        auto sample = Database::open(path);
        QStringList tables;
        for (const auto &[table, columns] : expected)
            tables.append(table);
        EXPECT_EQ(sample->tableNames(), tables);
        for (const auto &[table, columns] : expected) {
            SCOPED_TRACE(table.toStdString());
            QStringList names;
            for (const Field &field : sample->fields(table)) {
                names.append(field.name);
                EXPECT_EQ(field.type, FieldType::Text);
                EXPECT_EQ(field.size, 255);
            }
            EXPECT_EQ(names, columns);
            EXPECT_EQ(recordCount(*sample, table), 0);
        }
        // One record is added so that the second association can tell a reused file (one record)
        // from a re-created one (none).
        addRecord(*sample, "Books", {{"Publisher", "Chapman"}});
    }

    clsDatabase again;
    ASSERT_TRUE(again.associateSampleDatabase());
    EXPECT_EQ(recordCount(*again.getDatabaseObject(), "Books"), 1); // the file was reused
    EXPECT_TRUE(shown().empty());
}

TEST_F(DataSource, ASampleFileThatIsNotADatabaseAsksToBeDeleted)
{
    const QString path = modDatabaseDriver::getSampleDatabasePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The sample path holds bytes that are not a database; association must refuse it and leave
    // the file untouched.
    writeBytes(path, "garbage");
    clsDatabase source;
    EXPECT_FALSE(source.associateSampleDatabase());
    EXPECT_FALSE(source.isDatabaseAssociated());
    ASSERT_EQ(shown().size(), 1u);
    // The text is compared exactly, including where the path is joined on.
    EXPECT_EQ(shown()[0].text,
              "There was an error in opening the default database. \r\nPlease delete the file" + path);
    EXPECT_EQ(shown()[0].icon, MessageIcon::Error);
    EXPECT_EQ(readBytes(path), "garbage");
}

TEST_F(DataSource, TheDefaultDatabaseHoldsOneTableWithOneRecord)
{
    ASSERT_TRUE(modDatabaseDriver::createDefaultDatabase(file("default.db")));
    {
        auto database = Database::open(file("default.db"));
        // The default database has just Table1, with one text field of size 50 holding a single
        // record, ABC.
        EXPECT_EQ(database->tableNames(), QStringList{"Table1"});
        EXPECT_EQ(database->fields("Table1"), (QList<Field>{{"Field1", FieldType::Text, 50}}));
        auto records = database->openRecordset(Query{"Table1"});
        EXPECT_EQ(walk(*records, "Field1"), QStringList{"ABC"});
    }
    // Making the default database leaves nothing in the temp folder.
    EXPECT_TRUE(tempEntries().isEmpty());

    const QByteArray before = readBytes(file("default.db"));
    // A second call onto the same file refuses, leaves the bytes as they were and shows one
    // createDatabase error.
    EXPECT_FALSE(modDatabaseDriver::createDefaultDatabase(file("default.db")));
    EXPECT_EQ(readBytes(file("default.db")), before);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_TRUE(shown()[0].text.startsWith("Error in : createDatabase\r\n"));
}

TEST_F(DataSource, ClearingDeletesEveryUserTable)
{
    {
        auto database = Database::create(file("three.db"));
        for (const char *table : {"Alpha", "Beta", "Gamma"})
            database->createTable(table, {{"Name", FieldType::Text, 50}});
    }
    clsDatabase source;
    // Without an open database, clearing does nothing and returns false.
    EXPECT_FALSE(source.clearDatabase()); // none open
    ASSERT_TRUE(source.associateDatabase(file("three.db")));
    EXPECT_TRUE(source.hasTables());
    EXPECT_TRUE(source.clearDatabase());
    EXPECT_FALSE(source.hasTables());
    // Clearing counts as an edit of the working copy, so it sets the changed flag.
    EXPECT_TRUE(source.hasDatabaseChanged());
    // The three tables are dropped only from the copy; the master still lists all three.
    EXPECT_EQ(Database::open(file("three.db"))->tableNames().size(), 3); // the master is untouched
}

TEST_F(DataSource, TheSettingsBlockIsWrittenAsStored)
{
    const QString master = makeBooks("books.db");
    clsDatabase source;
    ASSERT_TRUE(source.associateDatabase(master));
    source.setQueryTable("Books");
    source.setSortField("Title");
    source.setSortOrder(1);
    source.setSearchCondition("[Title] = 'O''Brien'");

    // Tags are written in a fixed order, each followed by CRLF, and values go in as stored; the
    // doubled quote in the condition is not escaped again.
    EXPECT_EQ(source.writeObject(), "<DBSET>\r\n<DSDP>" + master.toLatin1()
                                        + "</DSDP>\r\n"
                                          "<DSTN>Books</DSTN>\r\n<DSQT>Books</DSQT>\r\n<DSSF>Title</DSSF>\r\n"
                                          "<DSSO>1</DSSO>\r\n<DSSC>[Title] = 'O''Brien'</DSSC>\r\n"
                                          "<DSA>True</DSA>\r\n</DBSET>");
    EXPECT_EQ(clsDatabase::getBeginSaveTag(), "<DBSET>");
    EXPECT_EQ(clsDatabase::getEndSaveTag(), "</DBSET>");

    clsDatabase unassociated;
    // An unassociated source writes its defaults: sort order 2, an empty condition and False.
    EXPECT_TRUE(unassociated.writeObject().endsWith(
        "<DSSO>2</DSSO>\r\n<DSSC></DSSC>\r\n<DSA>False</DSA>\r\n</DBSET>"));
}

TEST_F(DataSource, APathOutsideTheCodePageComesBack)
{
    clsDatabase written;
    // Characters outside Latin-1 must still read back unchanged through writeObject and
    // readObject.
    written.setDatabasePath(QString::fromUtf8("/data/Жук 名前.db"));
    written.setAssociatedTable(QString::fromUtf8("Таблица"));
    clsDatabase read;
    read.readObject(written.writeObject());
    EXPECT_EQ(read.getDatabasePath(), written.getDatabasePath());
    EXPECT_EQ(read.getAssociatedTable(), written.getAssociatedTable());
}

TEST_F(DataSource, TheSettingsBlockReadsBackFieldByField)
{
    clsDatabase written;
    written.setDatabasePath(QStringLiteral("/data/caf\u00e9/clients.db"));
    written.setAssociatedTable(QStringLiteral("Cr\u00e8me"));
    written.setQueryTable("Clients");
    written.setSortField("Name");
    written.setSortOrder(0);
    written.setSearchCondition("[Name] like '*smith*'");
    const QByteArray block = written.writeObject();
    // A character within Latin-1 takes one byte in the block.
    EXPECT_TRUE(block.contains("caf\xe9")); // one byte a character

    clsDatabase read;
    read.readObject(block);
    EXPECT_EQ(read.getDatabasePath(), written.getDatabasePath());
    EXPECT_EQ(read.getAssociatedTable(), written.getAssociatedTable());
    EXPECT_EQ(read.getQueryTable(), "Clients");
    EXPECT_EQ(read.getSortField(), "Name");
    EXPECT_EQ(read.getSortOrder(), 0);
    EXPECT_EQ(read.getSearchCondition(), "[Name] like '*smith*'");
    EXPECT_FALSE(read.isDatabaseAssociated()); // reading never opens the database

    // Example: "sort order not a number" reads x for DSSO, so the sort order stays at its default
    // 2, while the table T is still read.
    const struct {
        const char *name;
        QByteArray block;
        int sortOrder;
        const char *table, *path, *condition;
    } cases[] = {
        {"sort order not a number", "<DBSET>\r\n<DSTN>T</DSTN>\r\n<DSSO>x</DSSO>\r\n</DBSET>", 2, "T", "",
         ""},
        {"no table", "<DBSET>\r\n<DSSO>1</DSSO>\r\n</DBSET>", 1, "", "", ""},
        {"tags in any case", "<dbset>\r\n<dsdp>/a.db</DsDp>\r\n<dssc>[A] > 1</DSSC>\r\n<dsso>0</dsso>", 0, "",
         "/a.db", "[A] > 1"},
        {"an old path", "<DSDP>C:\\data\\clients.mdb</DSDP>", 2, "", "C:/data/clients.mdb", ""},
        {"tags out of order", "</DSTN>x<DSTN><DSSO>1</DSSO>", 1, "", "", ""},
    };
    // Each source starts with the table "Before", so the cases show that reading replaces it even
    // when the block has no DSTN tag; "no table" ends with an empty table.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        clsDatabase source;
        source.setAssociatedTable("Before");
        source.readObject(c.block);
        EXPECT_EQ(source.getSortOrder(), c.sortOrder);
        EXPECT_EQ(source.getAssociatedTable(), c.table);
        EXPECT_EQ(source.getDatabasePath(), c.path);
        EXPECT_EQ(source.getSearchCondition(), c.condition);
    }
}

TEST_F(DataSource, AssigningCopiesTheStoredSettingsOnly)
{
    const QString master = makeBooks("books.db");
    clsDatabase from;
    ASSERT_TRUE(from.associateDatabase(master));
    from.setSortField("Title");
    from.setSortOrder(1);
    from.setSearchCondition("[Title] like 'E*'");
    from.setQueryTable("Books");
    from.setDatabaseChanged(true);

    clsDatabase to;
    // Only the settings written to a document are copied: path, table, sort field and order,
    // condition and query table.
    to.assignObject(from);
    EXPECT_EQ(to.getDatabasePath(), master);
    EXPECT_EQ(to.getAssociatedTable(), "Books");
    EXPECT_EQ(to.getSortField(), "Title");
    EXPECT_EQ(to.getSortOrder(), 1);
    EXPECT_EQ(to.getSearchCondition(), "[Title] like 'E*'");
    EXPECT_EQ(to.getQueryTable(), "Books");
    // The working copy, the open database and the flags stay each object's own.
    EXPECT_FALSE(to.isDatabaseAssociated());
    EXPECT_FALSE(to.hasDatabaseChanged());
    // The target keeps its own working file; assigning shares neither the file nor the open
    // database.
    EXPECT_NE(to.getWorkingDatabasePath(), from.getWorkingDatabasePath());
}

} // namespace
