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

#include <sys/stat.h>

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

TEST_F(FileContents, WhatCannotBeWrittenOverSaysWhy)
{
    QDir().mkpath(file("folder.vlm"));
    EXPECT_EQ(vlm::replaceWholeFile(file("folder.vlm"), "x"), "It is a folder, not a file.");
    EXPECT_EQ(vlm::replaceWholeFile(file("none/x.vlm"), "x"), vlm::describeFileError(ENOENT));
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
