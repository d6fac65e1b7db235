// Whole files read and written in one go: what a full disk, a FIFO, a
// device and an oversized file do to them, and what a write leaves behind.

#include "platform/filecontents.h"
#include "platform/services.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeservices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using vlm::test::readBytes;
using vlm::test::writeBytes;

class FileContents : public ::testing::Test {
protected:
    QString file(const QString &name) const { return folder.filePath(name); }
    QStringList entries() const
    {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The disk holds that many more bytes from now on.
    void diskSpace(qint64 bytes)
    {
        fakes.install(vlm::services::diskSpaceLeft, [bytes](const QString &) { return bytes; });
    }

    QTemporaryDir folder;
    vlm::test::FakeServices fakes;
};

TEST_F(FileContents, AFullDiskKeepsTheFileAndSaysWhy)
{
    const QByteArray before(3000, 'o');
    const QByteArray after(20000, 'n');
    for (const qint64 space : {qint64(0), qint64(4096), qint64(8192), qint64(after.size() - 1)}) {
        SCOPED_TRACE(space);
        writeBytes(file("card.vlm"), before);
        diskSpace(space);
        EXPECT_EQ(vlm::replaceWholeFile(file("card.vlm"), after), "There is not enough space on the disk.");
        EXPECT_EQ(readBytes(file("card.vlm")), before);
        EXPECT_EQ(entries(), QStringList{"card.vlm"}); // nothing left beside it
    }
    diskSpace(after.size());
    EXPECT_EQ(vlm::replaceWholeFile(file("card.vlm"), after), std::nullopt);
    EXPECT_EQ(readBytes(file("card.vlm")), after);
}

TEST_F(FileContents, ANewFileOnAFullDiskIsNotMade)
{
    diskSpace(10);
    EXPECT_TRUE(vlm::replaceWholeFile(file("new.vlm"), QByteArray(100, 'x')).has_value());
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(FileContents, ANameOfTheLongestLengthIsWritten)
{
    // 255 bytes, the most a name may have: the file written first beside it
    // must have a shorter name.
    const QString name = QString(251, QLatin1Char('c')) + ".vlm";
    EXPECT_EQ(vlm::replaceWholeFile(file(name), "whole"), std::nullopt);
    EXPECT_EQ(readBytes(file(name)), "whole");
    EXPECT_EQ(entries(), QStringList{name});
}

TEST_F(FileContents, TheFileKeepsItsPermissionsAndALinkItsTarget)
{
    writeBytes(file("shared.vlm"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(file("shared.vlm")).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(file("shared.vlm"), file("link.vlm")));
    EXPECT_EQ(vlm::replaceWholeFile(file("link.vlm"), "new"), std::nullopt);
    EXPECT_TRUE(QFileInfo(file("link.vlm")).isSymLink());
    EXPECT_EQ(readBytes(file("shared.vlm")), "new");
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(file("shared.vlm")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A new file takes the usual permissions under the process's mask, and
// finding them changes the mask at no moment: files that another thread
// makes all the while take the mask as it is.
TEST_F(FileContents, ANewFileTakesTheMaskThatTheLookupLeavesAlone)
{
    const mode_t saved = ::umask(027);
    std::atomic<bool> done{false};
    std::thread writes([&] {
        while (!done)
            vlm::WholeFileWriter writer(file("written.vlm"));
    });
    int wrong = 0;
    for (int i = 0; i < 20000 && wrong == 0; ++i) {
        const QByteArray made = QFile::encodeName(file(QStringLiteral("made%1").arg(i % 16)));
        const int fd = ::open(made.constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || (st.st_mode & 0777) != 0640)
            ++wrong;
        ::close(fd);
        ::unlink(made.constData());
    }
    done = true;
    writes.join();
    ::umask(saved);
    EXPECT_EQ(wrong, 0) << "a file took another mask while the lookup ran";

    ::umask(027);
    EXPECT_EQ(vlm::replaceWholeFile(file("new.vlm"), "new"), std::nullopt);
    ::umask(saved);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file("new.vlm")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FileContents, WhatCannotBeWrittenOverSaysWhy)
{
    QDir().mkpath(file("folder.vlm"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("fifo.pdf")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/full", file("full.png")));
    const struct {
        QString path;
        QString failure;
    } cases[] = {
        {file("folder.vlm"), "It is a folder, not a file."},
        {file("none/x.vlm"), vlm::describeFileError(ENOENT)},
        // Refused without waiting for a reader, and without a write that
        // the device would take for done.
        {file("fifo.pdf"), "It is not a regular file."},
        {"/dev/full", "It is not a regular file."},
        {file("full.png"), "It is not a regular file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(vlm::replaceWholeFile(c.path, "x"), c.failure);
        // A writer in parts says so before anything is written.
        const vlm::WholeFileWriter parts(c.path);
        EXPECT_EQ(parts.failure(), c.failure);
    }
    EXPECT_EQ(entries(),
              (QStringList{"folder.vlm", "full.png"})); // nothing beside them (a FIFO is not listed)
}

TEST_F(FileContents, AFileWrittenInPartsTakesItsPlaceWholeOrNotAtAll)
{
    const QByteArray before(3000, 'o');
    // Parts small enough to be gathered and one larger than what is gathered.
    const QList<QByteArray> parts = {QByteArray(10, 'a'), QByteArray(70000, 'b'), QByteArray(5000, 'c')};
    const QByteArray after = parts.join();
    for (const qint64 space : {qint64(0), qint64(10), qint64(70000), after.size() - 1, after.size()}) {
        SCOPED_TRACE(space);
        writeBytes(file("cards.pdf"), before);
        diskSpace(space);
        {
            vlm::WholeFileWriter writer(file("cards.pdf"));
            for (const QByteArray &part : parts)
                writer.write(part);
            EXPECT_EQ(readBytes(file("cards.pdf")), before); // nothing over it while it is written
            const std::optional<QString> failure = writer.commit();
            if (space < after.size()) {
                EXPECT_EQ(failure, "There is not enough space on the disk.");
                EXPECT_EQ(writer.failure(), "There is not enough space on the disk.");
            } else {
                EXPECT_EQ(failure, std::nullopt);
            }
        }
        EXPECT_EQ(readBytes(file("cards.pdf")), space < after.size() ? before : after);
        EXPECT_EQ(entries(), QStringList{"cards.pdf"});
    }

    // A writer that goes uncommitted leaves the file as it was.
    {
        vlm::WholeFileWriter dropped(file("cards.pdf"));
        EXPECT_TRUE(dropped.write("new"));
        EXPECT_EQ(entries().size(), 2); // the new file beside it
    }
    EXPECT_EQ(readBytes(file("cards.pdf")), after);
    EXPECT_EQ(entries(), QStringList{"cards.pdf"});
}

TEST_F(FileContents, TheSameFileIsKnownHoweverItsPathIsSpelled)
{
    writeBytes(file("design.vlm"), "design");
    writeBytes(file("other.vlm"), "design");
    ASSERT_TRUE(QFile::link(file("design.vlm"), file("link.vlm")));
    ASSERT_EQ(::link(QFile::encodeName(file("design.vlm")).constData(),
                     QFile::encodeName(file("hard.vlm")).constData()),
              0);
    QDir().mkpath(file("sub"));
    const struct {
        QString path;
        bool same;
    } cases[] = {
        {file("design.vlm"), true},
        {file("link.vlm"), true},
        {file("hard.vlm"), true},
        {file("sub/../design.vlm"), true},
        {folder.path() + "/./design.vlm", true},
        {file("other.vlm"), false}, // the same bytes, another file
        {file("missing.vlm"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(vlm::isSameFile(file("design.vlm"), c.path), c.same);
        EXPECT_EQ(vlm::isSameFile(c.path, file("design.vlm")), c.same);
    }
    EXPECT_TRUE(vlm::isSameFile(file("missing.vlm"), file("sub/../missing.vlm"))); // by the path alone
}

TEST_F(FileContents, OnlyARegularFileWithinTheBudgetIsRead)
{
    writeBytes(file("small"), "12345");
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", file("zero")));
    QDir().mkpath(file("folder"));
    struct Case {
        const char *name;
        qint64 budget;
        std::optional<QByteArray> bytes;
        const char *failure;
    };
    const Case cases[] = {
        {"small", 5, QByteArray("12345"), ""},
        {"small", 4, std::nullopt, "It is larger than 4 bytes."},
        {"fifo", 100, std::nullopt, "It is not a regular file."}, // without waiting for a writer
        {"zero", 100, std::nullopt, "It is not a regular file."},
        {"folder", 100, std::nullopt, "It is a folder, not a file."},
        {"missing", 100, std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString failure;
        EXPECT_EQ(vlm::readWholeFile(file(c.name), c.budget, &failure), c.bytes);
        if (c.failure)
            EXPECT_EQ(failure, c.failure);
        else
            EXPECT_EQ(failure, vlm::describeFileError(ENOENT));
    }
}

// A file whose name is not UTF-8 text is read under a name that holds
// replacement characters, which names no file: the reason is its name.
TEST_F(FileContents, AFileNameThatIsNotUtf8IsSaidToBeTheReason)
{
    const QByteArray folderName = QFile::encodeName(folder.path()) + '/';
    for (const QByteArray &name : {QByteArray("card\xff\xfe.vlm"), QByteArray("card\xef\xbf\xbd.vlm")}) {
        const int fd = ::open((folderName + name).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "12345", 5), 5);
        ::close(fd);
    }
    const QString undecodable =
        QStringLiteral("Its name holds bytes that are not UTF-8 text (shown as \uFFFD), so it cannot be "
                       "opened under that name. Give the file a new name.");
    struct Case {
        const char *what;
        QString path;
        std::optional<QByteArray> bytes;
        QString failure;
    };
    const Case cases[] = {
        {"not UTF-8", QFile::decodeName(folderName + "card\xff\xfe.vlm"), std::nullopt, undecodable},
        // A replacement character that the name really holds is read.
        {"a replacement character", file(QStringLiteral("card\uFFFD.vlm")), QByteArray("12345"), ""},
        {"missing", file("gone.vlm"), std::nullopt, vlm::describeFileError(ENOENT)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString failure;
        EXPECT_EQ(vlm::readWholeFile(c.path, 100, &failure), c.bytes);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(vlm::undecodableName(c.path),
                  c.failure == undecodable ? std::optional(undecodable) : std::nullopt);
    }
    // A name that Qt's own folder removal cannot spell.
    ::unlink((folderName + "card\xff\xfe.vlm").constData());
}

TEST_F(FileContents, AStampTellsAnotherWriteFromTheSameFile)
{
    writeBytes(file("card.vlm"), "first");
    const std::optional<vlm::FileStamp> first = vlm::fileStamp(file("card.vlm"));
    ASSERT_TRUE(first);
    EXPECT_EQ(vlm::fileStamp(file("card.vlm")), first);
    EXPECT_EQ(vlm::replaceWholeFile(file("card.vlm"), "first"), std::nullopt); // same bytes, another file
    EXPECT_NE(vlm::fileStamp(file("card.vlm")), first);
    EXPECT_EQ(vlm::fileStamp(file("missing")), std::nullopt);
}

} // namespace
