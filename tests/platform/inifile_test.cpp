/*
 * Tests an INI file reader and writer that works on raw bytes with Windows line ends. Each test
 * writes bytes to a file in a temporary folder and builds an IniFile on that path. Reads go
 * through value(), which gives an optional, or a default when one is passed. Writes go through
 * setValue() and then save(), after which the file's bytes are compared exactly and read back
 * through a fresh IniFile. The tests also check that save() refuses, and leaves the file as it
 * was, when the file is missing its folder, read-only, not a regular file, too large, or on a disk
 * without room.
 */
#include "platform/inifile.h"
#include "platform/services.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeservices.h"
#include "tests/support/tempfolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

using vlm::IniFile;
using vlm::test::readBytes;
using vlm::test::writeBytes;

namespace {

} // namespace

// Each case writes its own file bytes, then looks up one section and key through both overloads of
// value().
TEST(IniFile, FindsValuesAsTheProfileCallsDid)
{
    // Here std::nullopt means the key is absent, while an empty QString means the key is present
    // with nothing after the equals sign; the two overloads must tell these apart.
    struct Case {
        const char *what;
        QByteArray file;
        const char16_t *section;
        const char16_t *key;
        std::optional<QString> expected;
    };
    // A 600-character value checks that lookups return the whole line, however long it is.
    const QString longValue(600, QLatin1Char('x'));
    // Section and key names are compared without regard to case, and blanks around them are
    // trimmed. Only the first matching section is searched, and in it the first matching key wins.
    // In "first section wins", B sits only in the second [TOOL] section, so it is not found.
    // Everything after the first equals sign is the value. The byte E9 reads back as é and the
    // byte 80 as €. A file with bare line feeds, or with no final line end, still parses.
    const Case cases[] = {
        {"names ignore case", "[grid]\r\nsize=30\r\n", u"Grid", u"Size", QStringLiteral("30")},
        {"blanks around names and values", "  [ Business Card ]  \r\n  Scale Mode =  2  \r\n",
         u"business card", u"scale mode", QStringLiteral("2")},
        {"empty value is empty, not missing", "[Label]\r\nDPI=\r\n", u"Label", u"DPI", QString()},
        {"first key wins", "[Tool]\r\nLine Width=3\r\nline width=9\r\n", u"Tool", u"Line Width",
         QStringLiteral("3")},
        {"first section wins", "[Tool]\r\nA=1\r\n[TOOL]\r\nA=2\r\nB=5\r\n", u"Tool", u"B", std::nullopt},
        {"value keeps later equals signs", "[S]\r\nk=a=b\r\n", u"S", u"k", QStringLiteral("a=b")},
        {"key of another section", "[A]\r\nk=1\r\n[B]\r\nother=2\r\n", u"B", u"k", std::nullopt},
        {"key before any section", "k=1\r\n[S]\r\n", u"S", u"k", std::nullopt},
        {"missing section", "[S]\r\nk=1\r\n", u"T", u"k", std::nullopt},
        {"line feeds only", "[S]\nk=lf\n", u"S", u"k", QStringLiteral("lf")},
        {"code page bytes", "[S]\r\nk=Caf\xE9 \x80 5\r\n", u"S", u"k", QString::fromUtf8("Café € 5")},
        {"long value read whole", "[S]\r\nk=" + longValue.toLatin1() + "\r\n", u"S", u"k", longValue},
        {"no final line end", "[S]\r\nk=end", u"S", u"k", QStringLiteral("end")},
    };
    vlm::test::TempProgramFolder folder;
    const QString path = folder.file("vlm.ini");
    // Every case overwrites the same path, so each IniFile sees only that case's bytes.
    for (const Case &c : cases) {
        writeBytes(path, c.file);
        const IniFile ini(path);
        EXPECT_EQ(ini.value(c.section, c.key), c.expected) << c.what;
        // The default comes back only when the key is missing: for "empty value is empty, not
        // missing" the result is the empty string, not "dflt".
        EXPECT_EQ(ini.value(c.section, c.key, QStringLiteral("dflt")), c.expected.value_or("dflt")) << c.what;
    }
}

// A path with no file behaves like an empty file: every key is absent and every default is
// returned.
TEST(IniFile, MissingFileReadsAsEmpty)
{
    vlm::test::TempProgramFolder folder;
    const IniFile ini(folder.file("none.ini"));
    EXPECT_FALSE(ini.value(u"Grid", u"Size").has_value());
    EXPECT_EQ(ini.value(u"Grid", u"Size", QStringLiteral("50")), QStringLiteral("50"));
}

TEST(IniFile, WritingKeepsTheRestOfTheFile)
{
    // In each case, `after` holds the exact bytes expected on disk, and `readBack` holds what a
    // fresh IniFile reads from them.
    struct Case {
        const char *what;
        QByteArray before;
        const char16_t *section;
        const char16_t *key;
        QString value;
        QByteArray after;
        QString readBack;
    };
    // An existing key is rewritten in place under the caller's spelling, "size=40", with its
    // padding dropped. Lines it does not touch stay byte for byte, including the comment line and
    // the raw E9 byte. A new key goes after the last key of its section, before any blank line. A
    // file with bare line feeds comes back with CR LF line ends and a final line end. A missing
    // section is added at the end of the file. Line breaks inside a value are turned into spaces.
    const Case cases[] = {
        {"in place, other lines untouched",
         "; mine\r\n[Grid]\r\n  Size = 30 \r\nColor=1\r\n[Other]\r\nx=\xE9\r\n", u"grid", u"size",
         QStringLiteral("40"), "; mine\r\n[Grid]\r\nsize=40\r\nColor=1\r\n[Other]\r\nx=\xE9\r\n",
         QStringLiteral("40")},
        {"new key at the end of its section, before the blank line",
         "[Grid]\r\nSize=30\r\n\r\n[Tool]\r\nA=1\r\n", u"Grid", u"Show", QStringLiteral("True"),
         "[Grid]\r\nSize=30\r\nShow=True\r\n\r\n[Tool]\r\nA=1\r\n", QStringLiteral("True")},
        {"new key in the last section", "[Grid]\nSize=30", u"Grid", u"type", QStringLiteral("2"),
         "[Grid]\r\nSize=30\r\ntype=2\r\n", QStringLiteral("2")},
        {"new section at the end", "[Grid]\r\nSize=30\r\n", u"Font", u"Font Name",
         QString::fromUtf8("Zapf €"), "[Grid]\r\nSize=30\r\n[Font]\r\nFont Name=Zapf \x80\r\n",
         QString::fromUtf8("Zapf €")},
        {"line breaks in a value stay on its line", "", u"Envelope", u"Note",
         QStringLiteral("one\r\ntwo\nthree"), "[Envelope]\r\nNote=one two three\r\n",
         QStringLiteral("one two three")},
    };
    vlm::test::TempProgramFolder folder;
    const QString path = folder.file("vlm.ini");
    for (const Case &c : cases) {
        writeBytes(path, c.before);
        IniFile ini(path);
        ini.setValue(c.section, c.key, c.value);
        // ASSERT stops the loop on a failed save, so the byte comparison never runs against a file
        // that was not written.
        ASSERT_TRUE(ini.save()) << c.what;
        EXPECT_EQ(readBytes(path), c.after) << c.what;
        // A fresh IniFile proves the saved bytes parse back to the value, rather than relying on
        // the writer's copy held in memory.
        EXPECT_EQ(IniFile(path).value(c.section, c.key), c.readBack) << c.what;
    }
}

TEST(IniFile, CreatesAMissingFileButNotAMissingFolder)
{
    vlm::test::TempProgramFolder folder;
    // No file exists yet, so save() must create it, with keys in the order they were set and CR LF
    // after each line.
    IniFile fresh(folder.file("new.ini"));
    fresh.setValue(u"Window", u"Hint", u"True");
    fresh.setValue(u"Window", u"Tips", u"False");
    EXPECT_TRUE(fresh.save());
    EXPECT_EQ(readBytes(folder.file("new.ini")), QByteArray("[Window]\r\nHint=True\r\nTips=False\r\n"));

    // save() does not create missing folders, so a path under a folder that does not exist fails.
    IniFile nowhere(folder.file("no/such/folder/vlm.ini"));
    nowhere.setValue(u"Window", u"Hint", u"True");
    EXPECT_FALSE(nowhere.save());
}

TEST(IniFile, ReadOnlyFileIsLeftAlone)
{
    vlm::test::TempProgramFolder folder;
    const QString path = folder.file("vlm.ini");
    writeBytes(path, "[Grid]\r\nSize=30\r\n");
    // Removing every write permission makes save() fail, and the check that follows proves the
    // bytes were not touched.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    IniFile ini(path);
    ini.setValue(u"Grid", u"Size", u"99");
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(readBytes(path), QByteArray("[Grid]\r\nSize=30\r\n"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(IniFile, WhatIsNoRegularFileOrTooLargeIsNeitherReadNorWrittenOver)
{
    vlm::test::TempProgramFolder folder;
    // A FIFO would block a plain open until a writer came along. The constructor must return
    // without reading it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("fifo.ini")).constData(), 0600), 0);
    // A symbolic link to /dev/zero, which never ends, must be refused rather than read forever.
    ASSERT_TRUE(QFile::link("/dev/zero", folder.file("zero.ini")));
    QByteArray large = "[Grid]\r\nSize=30\r\n";
    // SizeBudget bytes of padding on top of the header put the file over the budget, so it is not
    // read at all.
    large += QByteArray(IniFile::SizeBudget, 'x');
    writeBytes(folder.file("large.ini"), large);
    for (const char *name : {"fifo.ini", "zero.ini", "large.ini"}) {
        SCOPED_TRACE(name);
        IniFile ini(folder.file(name)); // returns at once, without a writer for the FIFO
        EXPECT_EQ(ini.value(u"Grid", u"Size"), std::nullopt);
        ini.setValue(u"Grid", u"Size", u"99");
        QString failure;
        EXPECT_FALSE(ini.save(&failure));
        // A file that was never read is also never written, so an edit cannot wipe out content the
        // reader never saw. save() reports the reason through its out parameter.
        EXPECT_TRUE(failure.startsWith("It was not read, so it is left as it is: ")) << failure.toStdString();
    }
    // The link must still be a link, and must not have been replaced by a regular file.
    EXPECT_TRUE(QFileInfo(folder.file("zero.ini")).isSymLink());
    EXPECT_EQ(readBytes(folder.file("large.ini")), large);
}

TEST(IniFile, AFullDiskKeepsTheFileAndSaysWhy)
{
    vlm::test::TempProgramFolder folder;
    const QString path = folder.file("vlm.ini");
    writeBytes(path, "[Grid]\r\nSize=30\r\n");
    vlm::test::FakeServices fakes;
    // The installed fake says only 4 bytes are free, fewer than the new contents need, so save()
    // must give up before it changes the file.
    fakes.install(vlm::services::diskSpaceLeft, [](const QString &) { return qint64(4); });
    IniFile ini(path);
    ini.setValue(u"Grid", u"Size", u"99");
    QString failure;
    EXPECT_FALSE(ini.save(&failure));
    EXPECT_EQ(failure, "There is not enough space on the disk.");
    EXPECT_EQ(readBytes(path), QByteArray("[Grid]\r\nSize=30\r\n"));
}

TEST(IniFile, AValueOutsideTheCodePageComesBack)
{
    vlm::test::TempProgramFolder folder;
    const QString path = folder.file("vlm.ini");
    // Cyrillic and CJK characters fall outside the single-byte code page, yet they must survive a
    // round trip through the file.
    const QString value = QString::fromUtf8("/home/Жук/名前");
    IniFile ini(path);
    ini.setValue(u"Working Directory", u"Path", value);
    ini.setValue(u"Envelope", u"Note", u"Café");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(IniFile(path).value(u"Working Directory", u"Path"), value);
    // A value inside the code page is still written as single bytes, so "Café" ends in the byte
    // E9.
    EXPECT_TRUE(readBytes(path).contains("Note=Caf\xE9\r\n")); // as the code page holds it
}
