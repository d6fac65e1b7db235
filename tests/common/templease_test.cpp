/*
 * Checks that each running copy of the program leases its own folder under the temp root, with a
 * lock file beside it, and that FolderLease::removeAbandoned clears folders and locks no holder
 * keeps while not following links out of the root in the cases tried. To have a real second copy,
 * this test binary starts itself with kHoldIn set. The OtherProgram environment then claims a temp
 * folder before any test runs, prints it on one line and waits, and RunningCopy reads that line
 * back. Killing that child skips its clean-up, so the next sweep shows what becomes of a folder
 * left by a copy that died. The mode test checks that folders, locks and working copies are open
 * to their owner alone.
 */
#include "common/folderlease.h"
#include "common/modFileOperations.h"
#include "platform/paths.h"
#include "tests/support/tempfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

// When this binary is started as "the other program", it claims its temp
// folder in the program folder named by the environment, prints the folder
// and holds it until its input closes or it is killed; no test runs.
constexpr char kHoldIn[] = "VLM_TEST_HOLD_TEMP_IN";
// Prefix of the holder's one output line. RunningCopy matches it and cuts it off with sizeof
// kFolderLine - 1, the prefix length without the closing null, here 20 characters.
constexpr char kFolderLine[] = "holding temp folder ";

// Registered as a global environment, so its SetUp runs before any test. In an ordinary run the
// variable is unset and it returns at once.
class OtherProgram : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray programFolder = qgetenv(kHoldIn);
        if (programFolder.isEmpty())
            return;
        // Takes the parent's program folder, so this copy's temp folder lands under the same temp
        // root as the parent's.
        vlm::Paths::setProgramFolder(QString::fromLocal8Bit(programFolder));
        const QString own = modFileOperations::getTempFolder();
        // The path goes out in the local 8-bit encoding, which RunningCopy undoes with
        // QFile::decodeName.
        std::printf("%s%s\n", kFolderLine, QFile::encodeName(own).constData());
        // Output to a pipe is buffered; without the flush the parent would wait out its timeout
        // for this line.
        std::fflush(stdout);
        char buffer[64];
        // Blocks until the parent's end of the input closes, keeping the claimed folder in use
        // meanwhile.
        while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
        }
        // std::_Exit skips static destructors and atexit handlers, so no test runs and nothing of
        // the lease's own clean-up runs here either.
        std::_Exit(0);
    }
};

// Google Test takes ownership of the environment. The variable exists so that the call runs during
// static initialisation, before main.
const auto *otherProgram = ::testing::AddGlobalTestEnvironment(new OtherProgram);

// Another running copy of the program with the same program folder.
class RunningCopy {
public:
    // Starts this test binary as the holder and waits for its folder line. On any timeout the
    // folder stays empty, which the test asserts against.
    explicit RunningCopy(const QString &programFolder)
    {
        // The child keeps the parent's whole environment and gets the holder variable on top.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kHoldIn), programFolder);
        process_.setProcessEnvironment(env);
        // The framework sets environments up only when a test is selected;
        // the holder ends before it runs.
        process_.start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=TempFolderLease.HoldersKeepTheirFoldersAndOnlyAbandonedOnesGo")});
        if (!process_.waitForStarted(10000))
            return;
        // Its test framework may print first.
        while (process_.canReadLine() || process_.waitForReadyRead(10000)) {
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith(kFolderLine)) {
                // trimmed() has dropped the newline, so what follows the 20-character prefix is
                // the path alone.
                tempFolder_ = QFile::decodeName(line.mid(sizeof kFolderLine - 1));
                return;
            }
        }
    }
    // Killing here keeps a failed assertion from leaving the holder running.
    ~RunningCopy() { kill(); }

    const QString &tempFolder() const { return tempFolder_; }

    // Ends it the hard way: nothing of its own clean-up runs.
    void kill()
    {
        // A second kill, as from the destructor after an explicit one, does nothing.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            // Waits up to 10 seconds for the child to end, so a sweep that follows finds it gone.
            process_.waitForFinished(10000);
        }
    }

private:
    QProcess process_;
    QString tempFolder_;
};

// Creates an empty file or truncates one. ASSERT_TRUE in this void helper returns only from the
// helper, so the calling test goes on.
void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

bool isDir(const QString &path)
{
    return QFileInfo(path).isDir();
}

} // namespace

TEST(TempFolderLease, HoldersKeepTheirFoldersAndOnlyAbandonedOnesGo)
{
    vlm::test::TempProgramFolder folder;
    const QString root = folder.file("temp");
    // Two leases on one root stand for two running copies; each must get a folder of its own.
    auto first = std::make_unique<vlm::FolderLease>(root);
    auto second = std::make_unique<vlm::FolderLease>(root);
    ASSERT_TRUE(first->isValid());
    ASSERT_TRUE(second->isValid());
    EXPECT_NE(first->path(), second->path());
    EXPECT_TRUE(isDir(first->path()));
    EXPECT_TRUE(QDir(first->path()).isEmpty());
    touch(first->path() + "/tempDB0001.tmp");
    touch(second->path() + "/tempDB0002.tmp");

    // Left behind by programs that ended: a folder whose lock file nobody
    // holds, a folder without a lock file, a lock file without a folder.
    const QString stale = root + "/run1-0000abcd";
    QDir().mkdir(stale);
    touch(stale + ".lock");
    touch(stale + "/$$tmp.tmp");
    const QString unlocked = root + "/run2-0000beef";
    QDir().mkdir(unlocked);
    const QString lonelyLock = root + "/run3-0000cafe.lock";
    touch(lonelyLock);
    // Not ours to judge.
    QDir().mkdir(root + "/mine");
    touch(root + "/loose.txt");

    // The sweep runs while both leases are held; their folders and the files in them must survive
    // it.
    vlm::FolderLease::removeAbandoned(root);
    EXPECT_TRUE(QFile::exists(first->path() + "/tempDB0001.tmp"));
    EXPECT_TRUE(QFile::exists(second->path() + "/tempDB0002.tmp"));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(stale + ".lock"));
    EXPECT_FALSE(QFileInfo::exists(unlocked));
    EXPECT_FALSE(QFileInfo::exists(lonelyLock));
    EXPECT_TRUE(isDir(root + "/mine"));
    EXPECT_TRUE(QFile::exists(root + "/loose.txt"));

    // A holder that lets go removes its folder and lock; the other stays.
    const QString released = second->path();
    // Destroying the lease releases it: its folder goes with the file inside, and its lock file
    // too.
    second.reset();
    EXPECT_FALSE(QFileInfo::exists(released));
    EXPECT_FALSE(QFileInfo::exists(released + ".lock"));
    EXPECT_TRUE(QFile::exists(first->path() + "/tempDB0001.tmp"));
    // A sweep after the release must not take the remaining holder for abandoned.
    vlm::FolderLease::removeAbandoned(root);
    EXPECT_TRUE(QFile::exists(first->path() + "/tempDB0001.tmp"));
}

// Each case plants entries in a fresh root and sweeps. It then checks that the files beside the
// root survive and that each named entry is gone or kept.
TEST(TempFolderLease, TheSweepRemovesOnlyRealFoldersAndNeverFollowsALink)
{
    struct Case {
        const char *name;
        // Puts entries into the root; `outside` is a folder beside it.
        std::function<void(const QString &root, const QString &outside)> plant;
        QStringList gone; // entries of the root the sweep removes
        QStringList kept; // entries of the root it leaves
    };
    // QFile::link makes a symbolic link here; a failed ASSERT ends only this lambda.
    const auto link = [](const QString &target, const QString &path) {
        ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
    };
    const std::vector<Case> cases = {
        {"a link of a lease's name to a folder, no lock beside it",
         [&](const QString &root, const QString &outside) { link(outside, root + "/run4-0000dead"); },
         {},
         {"run4-0000dead"}},
        {"a link of a lease's name with a lock nobody holds",
         [&](const QString &root, const QString &outside) {
             // The unheld lock goes, but the link named like a lease folder stays.
             link(outside, root + "/run4-0000dead");
             touch(root + "/run4-0000dead.lock");
         },
         {"run4-0000dead.lock"},
         {"run4-0000dead"}},
        {"a link of a lease's name to the program folder",
         [&](const QString &root, const QString &) {
             // The link points at the program folder, the root's own parent; a sweep that followed
             // it would delete the root with everything else.
             link(QFileInfo(root).absolutePath(), root + "/run7-00000bad");
         },
         {},
         {"run7-00000bad"}},
        {"an abandoned folder holding links to a folder and a file",
         [&](const QString &root, const QString &outside) {
             // A real folder without a lock is removed whole, and the links inside it go as links:
             // outside, which they point at, keeps its files.
             QDir().mkdir(root + "/run5-0000feed");
             link(outside, root + "/run5-0000feed/folder");
             link(outside + "/keep.txt", root + "/run5-0000feed/file");
             QDir().mkpath(root + "/run5-0000feed/a/b");
             link(outside, root + "/run5-0000feed/a/b/deeper");
         },
         {"run5-0000feed"},
         {}},
        {"a lock that is a link to a file, its folder missing",
         [&](const QString &root, const QString &outside) {
             // A lock that is a link stays, though a plain lock file with no folder is removed in
             // the first test.
             link(outside + "/keep.txt", root + "/run6-0000f00d.lock");
         },
         {},
         {"run6-0000f00d.lock"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh program folder per case keeps one case's entries out of the next.
        vlm::test::TempProgramFolder folder;
        const QString root = folder.file("temp");
        const QString outside = folder.file("outside");
        ASSERT_TRUE(QDir().mkpath(root));
        // outside also gets a nested file, so a sweep that recursed through a link would reach
        // deep/keep.txt.
        ASSERT_TRUE(QDir().mkpath(outside + "/deep"));
        touch(outside + "/keep.txt");
        touch(outside + "/deep/keep.txt");
        c.plant(root, outside);

        vlm::FolderLease::removeAbandoned(root);
        EXPECT_TRUE(QFile::exists(outside + "/keep.txt"));
        EXPECT_TRUE(QFile::exists(outside + "/deep/keep.txt"));
        // exists() follows a link to its target, so an entry counts as present if exists() or
        // isSymLink() holds; a removed link must fail both.
        for (const QString &name : c.gone)
            EXPECT_FALSE(QFileInfo(root + "/" + name).exists() || QFileInfo(root + "/" + name).isSymLink())
                << name.toStdString();
        for (const QString &name : c.kept)
            EXPECT_TRUE(QFileInfo(root + "/" + name).exists() || QFileInfo(root + "/" + name).isSymLink())
                << name.toStdString();
    }
}

TEST(TempFolderLease, TempFoldersLocksAndWorkingCopiesAreTheUsersOwn)
{
    const auto mode = [](const QString &path) {
        // Returns the permission bits alone, with the file type masked out. On a failed stat it
        // returns -1, so a missing path fails the check with a value no mode has.
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    vlm::test::TempProgramFolder folder;
    // The start-up clean-up for "load" leaves the temp root in place, and the next check expects
    // it at 0700.
    modFileOperations::cleanTempFolder("load");
    EXPECT_EQ(mode(vlm::Paths::tempFolder()), 0700);
    const QString own = modFileOperations::getTempFolder();
    EXPECT_EQ(mode(own), 0700);
    EXPECT_EQ(mode(own + ".lock"), 0600);
    // createTempFileName creates the file it names, so its mode can be read.
    EXPECT_EQ(mode(modFileOperations::createTempFileName(own, "tempDB")), 0600);

    // A lease on a root under a missing folder creates the path and gives the root 0700.
    const vlm::FolderLease lease(folder.file("missing/root"));
    ASSERT_TRUE(lease.isValid());
    EXPECT_EQ(mode(folder.file("missing/root")), 0700);
}

TEST(TempFolderLease, AStartingCopyLeavesARunningCopysFilesAlone)
{
    vlm::test::TempProgramFolder folder;
    // The holder uses this test's program folder, so both copies share one temp root.
    RunningCopy other(folder.path());
    ASSERT_FALSE(other.tempFolder().isEmpty());
    ASSERT_TRUE(isDir(other.tempFolder()));
    // Files named like this copy's own working copy and scratch file, put into the other copy's
    // folder.
    const QString theirs = other.tempFolder() + "/tempDB1A2B.tmp";
    const QString theirScratch = other.tempFolder() + "/$$tmp1.tmp";
    touch(theirs);
    touch(theirScratch);

    // This program starts: it cleans the temp folder for "load".
    const QString own = modFileOperations::getTempFolder();
    EXPECT_NE(own, other.tempFolder());
    EXPECT_EQ(QFileInfo(own).absolutePath(), QFileInfo(other.tempFolder()).absolutePath());
    touch(own + "/$$x.tmp");
    touch(own + "/tempDB9999.tmp");
    // The clean-up removes the scratch file from this copy's folder and keeps its working copy.
    // The other copy's folder is left whole.
    modFileOperations::cleanTempFolder("load");
    EXPECT_TRUE(QFile::exists(theirs));
    EXPECT_TRUE(QFile::exists(theirScratch));
    EXPECT_FALSE(QFile::exists(own + "/$$x.tmp"));
    EXPECT_TRUE(QFile::exists(own + "/tempDB9999.tmp"));

    // The other copy is killed; the next start clears what it left.
    other.kill();
    // Killed without its clean-up, the other copy left its folder and lock unheld, and this start
    // removes its folder.
    modFileOperations::cleanTempFolder("load");
    EXPECT_FALSE(QFileInfo::exists(other.tempFolder()));
    EXPECT_TRUE(QFile::exists(own + "/tempDB9999.tmp"));
}
