/*
 * Tests the modFileOperations helpers against real folders made by TempProgramFolder: splitting
 * paths at either slash, matching names against wildcard patterns and finding files by mask. They
 * also cover deleting with or without regard to read-only permission, making unique empty
 * temporary files and cleaning the temp folder by occasion. The recent-files tests drive
 * updateRecentFiles, which keeps up to three document paths newest first in res.voi and shows them
 * through the RecentFilesMenu service. An empty argument loads the list as at start-up without
 * writing it. FakeMenu records what the menu would show, and MenuFixture installs it for one test.
 */
#include "common/modFileOperations.h"
#include "common/services.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeservices.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using vlm::test::readBytes;
using namespace modFileOperations;

namespace {

// The file is created or truncated and given the bytes. A failed ASSERT inside this void helper
// only leaves the helper, not the calling test.
void touch(const QString &path, const QByteArray &bytes = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QStringList filesIn(const QString &folder)
{
    // Hidden files are included and the names are sorted, so the list can be compared with a
    // sorted expected list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The menu as the main window would show it.
class FakeMenu final : public RecentFilesMenu {
public:
    // Entries 0 to 2 are the menu's three slots. Captions start empty and every slot starts
    // visible, so a test can see which ones the code hid.
    QString entryCaption(int index) const override { return captions[index]; }
    void showEntry(int index, const QString &caption) override
    {
        captions[index] = caption;
        visible[index] = true;
    }
    void hideEntry(int index) override { visible[index] = false; }
    void setMenuEnabled(bool on) override { enabled = on; }

    // The captions of the visible entries, in menu order.
    QStringList shown() const
    {
        QStringList list;
        for (int i = 0; i < 3; ++i)
            if (visible[i])
                list << captions[i];
        return list;
    }

    QString captions[3];
    bool visible[3] = {true, true, true};
    bool enabled = true;
};

// Installs a fresh menu for one test.
struct MenuFixture {
    // menu is declared before fakes, so the menu is destroyed after fakes and exists for as long
    // as fakes does.
    MenuFixture() { fakes.install(vlm::services::recentFilesMenu, &menu); }
    FakeMenu menu;
    vlm::test::FakeServices fakes;
};

} // namespace

TEST(FileOperations, SplitsPathsAtEitherSeparator)
{
    struct Case {
        QString path, fileName, folder, withoutTrailing;
    };
    const Case cases[] = {
        {"abc", "abc", "", "abc"},
        {"/home/ann/cards/one.vlm", "one.vlm", "/home/ann/cards/", "/home/ann/cards/one.vlm"},
        {"C:\\data\\stock.mdb", "stock.mdb", "C:\\data\\", "C:\\data\\stock.mdb"},
        {"C:\\", "", "C:\\", "C:"},
        {"/tmp/", "", "/tmp/", "/tmp"},
        {"/", "", "/", "/"},
        {"old\\mixed/new.vlm", "new.vlm", "old\\mixed/", "old\\mixed/new.vlm"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(getFileNamePart(c.path), c.fileName) << c.path.toStdString();
        EXPECT_EQ(getFolderPart(c.path), c.folder) << c.path.toStdString();
        EXPECT_EQ(removeTrailingBackslash(c.path), c.withoutTrailing) << c.path.toStdString();
    }
}

TEST(FileOperations, PatternsMatchAsOnWindows)
{
    struct Case {
        const char16_t *name, *pattern;
        bool matches;
    };
    // Matching ignores case and treats only * and ? as wildcards, so brackets match themselves.
    // *.* also matches a name with no dot, while $$*.t* needs an extension starting with t.
    const Case cases[] = {
        {u"$$x.tmp", u"$$*.*", true},
        {u"$$y", u"$$*.*", true},
        {u"$$tmp12.tmp", u"$$*.t*", true},
        {u"$$y.dat", u"$$*.t*", false},
        {u"$$y", u"$$*.t*", false},
        {u"Untitled3.vlm", u"untitl*.vlm", true},
        {u"UNTITLED.VLM", u"untitl*.vlm", true},
        {u"untitled3.vlm.bak", u"untitl*.vlm", false},
        {u"tempDB1A2B.tmp", u"$$*.*", false},
        {u"PIC.BMP", u"*.bmp", true},
        {u"a[1].vlm", u"a[1].vlm", true},
        {u"a1.vlm", u"a[1].vlm", false},
        {u"ab", u"a?", true},
        {u"a", u"a?", false},
        {u"abc", u"a*b*c", true},
        {u"acb", u"a*b*c*d", false},
        {u"notes.txt", u"*.*", true},
        {u"notes", u"*.*", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(matchesFilePattern(c.name, c.pattern), c.matches)
            << QString::fromUtf16(c.name).toStdString() << " ~ "
            << QString::fromUtf16(c.pattern).toStdString();
}

TEST(FileOperations, FileExistsByMask)
{
    vlm::test::TempProgramFolder folder;
    touch(folder.file("card.vlm"));
    touch(folder.file(".hidden.vlm"));
    QDir(folder.path()).mkdir("sub");
    struct Case {
        QString path;
        int mask;
        bool found;
    };
    // A pattern matches without regard to case (*.VLM finds card.vlm), but an exact name must
    // match the case on disk. Folders count only with WithFolders, names starting with a dot are
    // not found under NormalFiles, and a path through a file or a missing folder finds nothing.
    const Case cases[] = {
        {folder.file("card.vlm"), NormalFiles, true},
        {folder.file("card.vlm"), WithFolders, true},
        {folder.file("CARD.vlm"), NormalFiles, false}, // names on disk keep their case
        {folder.file("sub"), NormalFiles, false},
        {folder.file("sub"), WithFolders, true},
        {folder.file(".hidden.vlm"), NormalFiles, false},
        {folder.file("*.VLM"), NormalFiles, true},
        {folder.file("c?rd.*"), NormalFiles, true},
        {folder.file("*.xyz"), NormalFiles, false},
        {folder.file("s*"), NormalFiles, false},
        {folder.file("s*"), WithFolders, true},
        {folder.file(".h*"), NormalFiles, false},
        {folder.file("missing.vlm"), NormalFiles, false},
        {folder.file("nowhere/*.vlm"), NormalFiles, false},
        {folder.file("card.vlm/inside"), NormalFiles, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileExists(c.path, c.mask), c.found) << c.path.toStdString() << " mask " << c.mask;
    // None of these checks shows a box, even where the path cannot exist.
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

TEST(FileOperations, AFailedTestIsShownAndAnswersFalse)
{
    vlm::test::TempProgramFolder folder;
    // A 300-character name is long enough for the system to refuse it with ENAMETOOLONG, both as a
    // plain name and as the folder under a pattern.
    const QString tooLong = QString(300, QChar('n'));
    for (const QString &path : {folder.file(tooLong), folder.file(tooLong + "/*.vlm")}) {
        vlm::test::messages().clear();
        EXPECT_FALSE(fileExists(path));
        ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
        EXPECT_EQ(vlm::test::messages().shown()[0].icon, vlm::MessageIcon::Information);
        // The system's own description, in the user's language.
        EXPECT_EQ(vlm::test::messages().shown()[0].text, QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)));
    }
}

TEST(FileOperations, DeletingHonoursReadOnlyOnlyWhenAsked)
{
    vlm::test::TempProgramFolder folder;
    const QString locked = folder.file("locked.bmp");
    const QString open = folder.file("open.bmp");
    touch(locked);
    touch(open);
    // Taking away the owner's write permission makes the file read-only.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadGroup);

    // deleteFileIfNotReadOnly refuses and leaves the permissions as they were, while deleteFile
    // removes the file anyway.
    EXPECT_FALSE(deleteFileIfNotReadOnly(locked));
    EXPECT_TRUE(QFile::exists(locked));
    EXPECT_FALSE(QFile::permissions(locked) & QFileDevice::WriteOwner);
    EXPECT_TRUE(deleteFile(locked));
    EXPECT_FALSE(QFile::exists(locked));

    EXPECT_TRUE(deleteFileIfNotReadOnly(open));
    EXPECT_FALSE(QFile::exists(open));

    QDir(folder.path()).mkdir("sub");
    // Neither call deletes a missing file or a folder, and the folder is still there afterwards.
    for (const QString &path : {folder.file("missing.bmp"), folder.file("sub")}) {
        EXPECT_FALSE(deleteFile(path)) << path.toStdString();
        EXPECT_FALSE(deleteFileIfNotReadOnly(path)) << path.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder.file("sub")).isDir());
}

TEST(FileOperations, TemporaryNamesAreNewEmptyFiles)
{
    vlm::test::TempProgramFolder folder;
    QSet<QString> names;
    // Each of 200 calls in one folder must give a distinct new empty file, left on disk, named
    // with the prefix and ending in .tmp.
    for (int i = 0; i < 200; ++i) {
        const QString path = createTempFileName(folder.path(), "tempDB");
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
        EXPECT_TRUE(getFileNamePart(path).startsWith("tempDB"));
        EXPECT_TRUE(matchesFilePattern(getFileNamePart(path), u"tempDB*.tmp"));
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(QFileInfo(path).size(), 0);
        names.insert(path);
    }
    EXPECT_EQ(names.size(), 200);
    EXPECT_EQ(filesIn(folder.path()).size(), 200);
    // A save's scratch name is covered by the save-time clean-up mask.
    EXPECT_TRUE(matchesFilePattern(getFileNamePart(createTempFileName(folder.path(), "$$")), u"$$*.t*"));
    // A folder that does not exist gives an empty name.
    EXPECT_EQ(createTempFileName(folder.file("missing"), "vt"), QString());
}

TEST(FileOperations, CleaningTheTempFolderByOccasion)
{
    struct Case {
        QString occasion;
        QStringList kept;
    };
    const QStringList all = {"$$tmp1.tmp",    "$$x.tmp",   "$$y",           "$$y.dat",
                             "Untitled3.vlm", "notes.txt", "tempDB1A2B.tmp"};
    // load and exit remove every $$ file and Untitled3.vlm. save removes only the $$ names with an
    // extension starting with t. Load, differing only in case, removes just what save removes, and
    // notes.txt and tempDB1A2B.tmp are kept on every occasion.
    const Case cases[] = {
        {"load", {"notes.txt", "tempDB1A2B.tmp"}},
        {"exit", {"notes.txt", "tempDB1A2B.tmp"}},
        {"save", {"$$y", "$$y.dat", "Untitled3.vlm", "notes.txt", "tempDB1A2B.tmp"}},
        {"Load", {"$$y", "$$y.dat", "Untitled3.vlm", "notes.txt", "tempDB1A2B.tmp"}},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh program folder, and the files go into getTempFolder(), which lies
        // inside that folder's temp folder.
        vlm::test::TempProgramFolder folder;
        const QString own = getTempFolder();
        for (const QString &name : all)
            touch(own + "/" + name);
        cleanTempFolder(c.occasion);
        QStringList expected = c.kept;
        expected.sort();
        EXPECT_EQ(filesIn(own), expected) << c.occasion.toStdString();
    }
}

TEST(FileOperations, CleaningCreatesTheFoldersBesideTheProgram)
{
    vlm::test::TempProgramFolder folder;
    // A clean on load creates the templates and temp folders beside the program, and the temp
    // folder it cleans is a subfolder of temp. getTempFolder answers the same path when called
    // again.
    cleanTempFolder("load");
    EXPECT_TRUE(QFileInfo(folder.file("templates")).isDir());
    EXPECT_TRUE(QFileInfo(folder.file("temp")).isDir());
    const QString own = getTempFolder();
    EXPECT_EQ(QFileInfo(own).absolutePath(), QFileInfo(folder.file("temp")).absoluteFilePath());
    EXPECT_EQ(getTempFolder(), own);

    // A new program folder moves getTempFolder under that folder's own temp folder.
    vlm::test::TempProgramFolder another;
    EXPECT_TRUE(getTempFolder().startsWith(another.file("temp") + "/"));
}

TEST(RecentFiles, NewestFirstAndAtMostThree)
{
    vlm::test::TempProgramFolder folder;
    MenuFixture m;
    // B, named twice, moves back to the front rather than appearing twice, and each stored line
    // ends in CR LF.
    for (const char *doc : {"/docs/A.vlm", "/docs/B.vlm", "/docs/C.vlm", "/docs/B.vlm"})
        updateRecentFiles(doc);
    EXPECT_EQ(readBytes(folder.file("res.voi")), QByteArray("/docs/B.vlm\r\n/docs/C.vlm\r\n/docs/A.vlm\r\n"));
    EXPECT_EQ(m.menu.shown(), QStringList({"/docs/B.vlm", "/docs/C.vlm", "/docs/A.vlm"}));
    EXPECT_TRUE(m.menu.enabled);

    updateRecentFiles("/docs/D.vlm");
    // Café is stored with é as the single byte \xE9, yet the menu shows the name as given. With D
    // and Café added, A drops off the end of the list.
    updateRecentFiles(QString::fromUtf8("/docs/Café.vlm"));
    EXPECT_EQ(readBytes(folder.file("res.voi")),
              QByteArray("/docs/Caf\xE9.vlm\r\n/docs/D.vlm\r\n/docs/B.vlm\r\n"));
    EXPECT_EQ(m.menu.shown(),
              QStringList({QString::fromUtf8("/docs/Café.vlm"), "/docs/D.vlm", "/docs/B.vlm"}));
}

TEST(RecentFiles, SavingTheNewestAgainChangesNothing)
{
    vlm::test::TempProgramFolder folder;
    MenuFixture m;
    updateRecentFiles("/docs/A.vlm");
    updateRecentFiles("/docs/B.vlm");
    // Proof that the file is not touched: it would be rewritten otherwise.
    touch(folder.file("res.voi"), "/elsewhere/X.vlm\r\n");
    updateRecentFiles("/docs/B.vlm");
    EXPECT_EQ(readBytes(folder.file("res.voi")), QByteArray("/elsewhere/X.vlm\r\n"));
    EXPECT_EQ(m.menu.shown(), QStringList({"/docs/B.vlm", "/docs/A.vlm"}));
}

TEST(RecentFiles, StartUpLoadsOnlyDocumentLines)
{
    vlm::test::TempProgramFolder folder;
    MenuFixture m;
    // Only .vlm names in lower case are loaded, so OLD.VLM and notes.txt are skipped. Backslashes
    // come back as slashes, and only the first three documents are kept.
    touch(folder.file("res.voi"), "C:\\Cards\\OLD.VLM\r\nC:\\Cards\\one.vlm\r\n/docs/notes.txt\n/docs/"
                                  "two.vlm\r\n/docs/three.vlm\r\n/docs/four.vlm\r\n");
    updateRecentFiles("");
    EXPECT_EQ(m.menu.shown(), QStringList({"C:/Cards/one.vlm", "/docs/two.vlm", "/docs/three.vlm"}));
    EXPECT_TRUE(m.menu.enabled);
    // Loading does not rewrite the file.
    EXPECT_TRUE(readBytes(folder.file("res.voi")).startsWith("C:\\Cards\\OLD.VLM\r\n"));

    // A save keeps the line in capitals.
    touch(folder.file("res.voi"), "/docs/OLD.VLM\r\n/docs/one.vlm\r\n");
    // The save puts the new name first and keeps the existing lines as they are, OLD.VLM included,
    // though loading would skip it.
    updateRecentFiles("/docs/new.vlm");
    EXPECT_EQ(readBytes(folder.file("res.voi")),
              QByteArray("/docs/new.vlm\r\n/docs/OLD.VLM\r\n/docs/one.vlm\r\n"));
}

TEST(RecentFiles, NoListDisablesTheMenu)
{
    vlm::test::TempProgramFolder folder;
    MenuFixture m;
    // With no list file the menu is disabled and every entry hidden, and no file is created.
    updateRecentFiles("");
    EXPECT_FALSE(m.menu.enabled);
    EXPECT_TRUE(m.menu.shown().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.file("res.voi")));

    touch(folder.file("res.voi"), "/docs/one.vlm\r\n");
    updateRecentFiles("");
    EXPECT_TRUE(m.menu.enabled);
    EXPECT_EQ(m.menu.shown(), QStringList({"/docs/one.vlm"}));
}

TEST(RecentFiles, AListThatCannotBeReadLeavesTheMenuAlone)
{
    vlm::test::TempProgramFolder folder;
    MenuFixture m;
    updateRecentFiles("/docs/A.vlm");
    QFile::remove(folder.file("res.voi"));
    QDir(folder.path()).mkdir("res.voi"); // neither readable nor writable as a file
    // Both the save of B and the start-up load fail, so the menu keeps A from before and stays
    // enabled.
    updateRecentFiles("/docs/B.vlm");
    updateRecentFiles("");
    EXPECT_EQ(m.menu.shown(), QStringList({"/docs/A.vlm"}));
    EXPECT_TRUE(m.menu.enabled);
}

TEST(RecentFiles, NamesOutsideTheCodePageAndWithLineBreaksComeBackWhole)
{
    vlm::test::TempProgramFolder folder;
    const QString foreign = QString::fromUtf8("/docs/Жук 名前.vlm");
    // A name with a line break must not split the stored list, and characters outside the code
    // page must not turn into question marks.
    const QString broken = "/docs/two\r\nlines.vlm";
    {
        // This fixture ends with the block, so the start-up load below runs against a new menu.
        MenuFixture m;
        updateRecentFiles(foreign);
        updateRecentFiles(broken);
    }
    const QByteArray stored = readBytes(folder.file("res.voi"));
    EXPECT_EQ(stored.count("\r\n"), 2) << stored.toStdString(); // one line each
    EXPECT_FALSE(stored.contains('?'));
    MenuFixture started;
    updateRecentFiles("");
    // Newest first: the name with the line break was saved last.
    EXPECT_EQ(started.menu.shown(), QStringList({broken, foreign}));
}

TEST(RecentFiles, AListThatIsNoRegularFileOrTooLargeIsNotReadNorWrittenOver)
{
    vlm::test::TempProgramFolder folder;
    MenuFixture m;
    updateRecentFiles("/docs/A.vlm");
    const QString list = folder.file("res.voi");
    QFile::remove(list);
    // A FIFO takes the list's place, so the path exists but is no regular file.
    ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    updateRecentFiles(""); // returns at once: no writer is waited for
    updateRecentFiles("/docs/B.vlm");
    // The pipe is neither read nor replaced by a regular file, and the menu still shows A.
    EXPECT_FALSE(QFileInfo(list).isFile());
    EXPECT_EQ(m.menu.shown(), QStringList({"/docs/A.vlm"}));

    QFile::remove(list);
    // A list of 64 KiB plus a valid first line is ignored on load and is not overwritten by the
    // save of D.
    const QByteArray large = "/docs/C.vlm\r\n" + QByteArray(64 * 1024, 'x');
    touch(list, large);
    updateRecentFiles("");
    updateRecentFiles("/docs/D.vlm");
    EXPECT_EQ(readBytes(list), large);
    EXPECT_EQ(m.menu.shown(), QStringList({"/docs/A.vlm"}));
}

TEST(RecentFiles, AFullDiskKeepsTheListAndSaysWhy)
{
    vlm::test::TempProgramFolder folder;
    MenuFixture m;
    updateRecentFiles("/docs/A.vlm");
    vlm::test::FakeServices fakes;
    // The disk space service reports zero bytes left, so the save of B writes nothing, the menu
    // keeps A and one box ends with the out-of-space text.
    fakes.install(vlm::services::diskSpaceLeft, [](const QString &) { return qint64(0); });
    vlm::test::messages().clear();
    updateRecentFiles("/docs/B.vlm");
    EXPECT_EQ(readBytes(folder.file("res.voi")), QByteArray("/docs/A.vlm\r\n"));
    EXPECT_EQ(m.menu.shown(), QStringList({"/docs/A.vlm"}));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u);
    EXPECT_TRUE(vlm::test::messages().shown()[0].text.endsWith("There is not enough space on the disk."));
}
