// Every hostile document opens through the program's own reader (the
// vlmrender tool, which reads and draws it as the program does) within
// 10 s (three times that when built with AddressSanitizer) and 2 GB,
// measured on the child process, with the expected outcome.

#include "tests/support/programobjects.h"
#include "document/services.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeservices.h"
#include "tests/support/hostilefixtures.h"
#include "tests/support/smallfilesystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <vector>

namespace {

// A tool built with AddressSanitizer takes about three times the processor
// time of the plain one: its limits of time are the plain tool's times this.
#if defined(__SANITIZE_ADDRESS__)
constexpr double Slower = 3;
#else
constexpr double Slower = 1;
#endif

struct ToolRun {
    int status = -1;    // the exit status; -1 when the tool did not end by itself
    double seconds = 0; // processor time, user and system (a busy machine does not add to it)
    long peakKiB = 0;   // the largest resident size
    QByteArray said;    // its error output: the messages it showed
};

// The tool with these arguments, its error output kept in the file named.
// It may use at most 4 GB of address space (of resident memory when built
// with AddressSanitizer) and 10 s of processor time, so
// that a fault cannot take the machine down with it, and is ended after two
// minutes, so that one that blocks cannot hold the test up.
ToolRun runTool(const QStringList &arguments, const QString &errorOutput)
{
    const QByteArray tool =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender")).toLocal8Bit();
    std::vector<QByteArray> texts;
    for (const QString &argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char *> argv{const_cast<char *>(tool.constData())};
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const QByteArray errors = errorOutput.toLocal8Bit();
#if defined(__SANITIZE_ADDRESS__)
    const QByteArray sanitizerOptions = qgetenv("ASAN_OPTIONS") + ":hard_rss_limit_mb=4096";
#endif
    const pid_t child = fork();
    if (child == 0) {
        const int output = open(errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (output < 0 || dup2(output, STDERR_FILENO) < 0)
            _exit(126);
        const rlimit processor{rlim_t(10 * Slower), rlim_t(10 * Slower)};
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer reserves terabytes of address space for its
        // shadow before the tool starts; its own limit on the resident size
        // stands in for the limit on address space.
        setenv("ASAN_OPTIONS", sanitizerOptions.constData(), 1);
#else
        const rlimit memory{rlim_t(4) << 30, rlim_t(4) << 30};
        setrlimit(RLIMIT_AS, &memory);
#endif
        setrlimit(RLIMIT_CPU, &processor);
        alarm(120); // a tool that waits on something for ever ends, as no status
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execv(tool.constData(), argv.data());
        _exit(127);
    }
    ToolRun run;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return run;
    const auto secondsOf = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    run.seconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    run.peakKiB = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile said(errorOutput);
    if (said.open(QIODevice::ReadOnly))
        run.said = said.readAll();
    return run;
}

// A design that merges ten people from its database beside it, in a folder
// of its own, with the program's objects registered.
struct PeopleMerge {
    explicit PeopleMerge(void (*writeDatabase)(const QString &) = vlm::test::writeDatabaseOfTenPeople,
                         const QString &condition = {})
    {
        vlm::test::registerProgramObjectsFor(registrations);
        writeDatabase(database);
        vlm::test::writeBytes(file, vlm::test::documentMergingPeople(database, 0, 9, condition));
    }
    // The design printed into the PDF file named, one copy a record.
    ToolRun printOnce(const QString &pdf) const
    {
        return runTool(
            {file, QStringLiteral("--print"), pdf, QStringLiteral("--copies"), QStringLiteral("1")},
            folder.filePath(QStringLiteral("said")));
    }

    vlm::test::FakeServices registrations;
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("people.db"));
    const QString file = folder.filePath(QStringLiteral("merge.vlm"));
};

void printLimits(const char *name, const ToolRun &run)
{
    std::printf("%-45s %6.2f s %7ld MiB\n", name, run.seconds, run.peakKiB / 1024);
}

// The bytes of a file; empty when there is none.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page objects of a PDF file's bytes.
qsizetype pagesIn(const QByteArray &pdf)
{
    return pdf.count("/Type /Page") - pdf.count("/Type /Pages");
}

// What a document says of the pictures it keeps without showing them.
const char *const Unshown = "too large to be shown or cannot be read";

struct Fixture {
    const char *name;
    std::function<QByteArray()> make;
    int status;       // 0 drawn, 1 refused, 3 drawn without the pictures it could not show
    const char *says; // what its messages hold, or nullptr
};

TEST(HostileFiles, OpenWithinTenSecondsAndTwoGigabytes)
{
    const Fixture fixtures[] = {
        {"100,000 unnamed objects", [] { return vlm::test::documentWithUnnamedObjects(100000); }, 0, nullptr},
        {"1000 unnamed layers", [] { return vlm::test::documentWithUnnamedLayers(1000); }, 0, nullptr},
        {"boxes of 30000 x 30000", vlm::test::documentWithHugeBoxes, 0, nullptr},
        {"1-bit bitmaps of 16384 x 16384", vlm::test::documentWithHugeOneBitBitmaps, 3, Unshown},
        {"zero streams of just over 256 MiB", vlm::test::documentWithInflatingZeroStreams, 3, Unshown},
        {"a metafile of 16384 x 16384", vlm::test::documentWithHugeMetafile, 3, Unshown},
        {"a picture of 8200 x 8200", [] { return vlm::test::documentWithSquareOneBitPicture(8200); }, 3,
         Unshown},
        {"text at 1638 points and at the largest size", vlm::test::documentWithHugeText, 0, nullptr},
        {"2000 images of 1000 x 1000", vlm::test::documentWithManyLargeImages, 1, "Out of memory"},
        {"32767 x 32767 cells", [] { return vlm::test::documentOfCells(32767, 32767); }, 0,
         "asks for 32767 rows and 32767 columns of cards, but only 5 rows and 2 columns lie on its paper"},
        {"margins of 1e300 inches", vlm::test::documentWithFarMargins, 1, "its sheet cannot be drawn"},
        {"24 icons saying 256 x 256 around 5700 x 5700", vlm::test::documentWithUnderstatingIcons, 1,
         "Out of memory"},
        {"3500 paint layers of a card", vlm::test::documentWithPaintingsPastTheCeiling, 1, "Out of memory"},
        {"a metafile of 1,000,000 ellipses",
         [] { return vlm::test::documentWithMetafileOfEllipses(1000000); }, 3, Unshown},
        {"10,000 bullet paragraphs", [] { return vlm::test::documentWithBulletedText(10000); }, 0, nullptr},
        {"10,000 fonts", [] { return vlm::test::documentWithTextOfManyFonts(10000); }, 0, nullptr},
    };
    QTemporaryDir folder;
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const QString file = folder.filePath(QStringLiteral("hostile.vlm"));
        vlm::test::writeBytes(file, fixture.make());
        const ToolRun run = runTool({file, folder.filePath(QStringLiteral("hostile.png"))},
                                    folder.filePath(QStringLiteral("said")));
        EXPECT_EQ(run.status, fixture.status);
        if (fixture.says) {
            EXPECT_TRUE(run.said.contains(fixture.says)) << run.said.constData();
        }
        EXPECT_LT(run.seconds, 10.0 * Slower);
        EXPECT_LT(run.peakKiB, 2L << 20) << "KiB";
        printLimits(fixture.name, run);
    }
}

// What is no document file is refused at once, with the reason, and read
// no further: a link to a device that never ends, a FIFO that no one
// writes, a file larger than a document can be (sparse, so that it takes
// no disk).
TEST(HostileFiles, WhatIsNoDocumentFileIsRefusedAtOnce)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("hostile.vlm"));
    const struct {
        const char *name;
        std::function<bool()> make;
        const char *says;
    } cases[] = {
        {"a link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), file); },
         "It is not a regular file."},
        {"a link to /dev/urandom", [&] { return QFile::link(QStringLiteral("/dev/urandom"), file); },
         "It is not a regular file."},
        {"a FIFO", [&] { return mkfifo(QFile::encodeName(file).constData(), 0600) == 0; },
         "It is not a regular file."},
        {"a sparse file of 3 GB",
         [&] {
             QFile sparse(file);
             return sparse.open(QIODevice::WriteOnly) && sparse.resize(qint64(3) << 30);
         },
         "It is larger than 2147483647 bytes."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        ASSERT_TRUE(c.make());
        const ToolRun run = runTool({file, folder.filePath(QStringLiteral("hostile.png"))},
                                    folder.filePath(QStringLiteral("said")));
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.said.contains(c.says)) << run.said.constData();
        EXPECT_LT(run.seconds, 2.0 * Slower);
        EXPECT_LT(run.peakKiB, 512L << 10) << "KiB";
        printLimits(c.name, run);
    }
}

// A stored search whose LIKE pattern holds 300,000 unclosed [ is read and
// run within 10 s: no name is like it, and the card prints once.
TEST(HostileFiles, MergesUnderALongLikePatternWithinTenSeconds)
{
    const PeopleMerge merge(vlm::test::writeDatabaseOfTenPeople, vlm::test::conditionWithALongLikePattern());
    const QString pdf = merge.folder.filePath(QStringLiteral("merge.pdf"));
    const ToolRun run = merge.printOnce(pdf);
    EXPECT_EQ(run.status, 0) << run.said.constData();
    EXPECT_LT(run.seconds, 10.0 * Slower);
    printLimits("a LIKE pattern of 300,000 [", run);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(pagesIn(printed.readAll()), 1) << run.said.constData(); // no record: the card once
}

// Pictures that cannot be read whole, or whose header would cost a reader
// minutes, are refused within a second of processor time wherever they
// come from: an image of a document opens without showing its picture (and
// says so), and a merged database picture prints nothing on each record's
// card, which the run names (status 3).
TEST(HostileFiles, PicturesThatCannotBeReadWholeAreRefusedWithinASecond)
{
    const QByteArray stripes = vlm::test::gifOfStripes(40, 30);
    const struct {
        const char *name;
        QByteArray file;
    } pictures[] = {
        {"a JPEG after 500,000 empty segments", vlm::test::jpegAfterEmptyMarkers(500000)},
        {"a GIF cut in half", stripes.left(stripes.size() / 2)},
        {"a GIF of LZW code size 12", vlm::test::gifOfStripes(40, 30, 12)},
        {"a GIF describing 65535 x 65535", vlm::test::gifOfStripes(40, 30, 2, QSize(65535, 65535))},
        {"a metafile's palette of 65535 entries in 8 bytes",
         vlm::test::metafileOfAPaletteOfMoreEntriesThanItHolds()},
        {"a metafile's font of height -32768", vlm::test::metafileOfAFontOfHeight(-32768)},
    };
    vlm::test::FakeServices registrations;
    vlm::test::registerProgramObjectsFor(registrations);
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("image.vlm"));
    const QString merge = folder.filePath(QStringLiteral("merge.vlm"));
    const QString database = folder.filePath(QStringLiteral("pictures.db"));
    const QString pdf = folder.filePath(QStringLiteral("merge.pdf"));
    const QString said = folder.filePath(QStringLiteral("said"));
    for (const auto &c : pictures) {
        SCOPED_TRACE(c.name);
        vlm::test::writeBytes(document, vlm::test::documentWithPictureFile(c.file));
        const ToolRun opened = runTool({document, folder.filePath(QStringLiteral("image.png"))}, said);
        EXPECT_EQ(opened.status, 3);
        EXPECT_TRUE(opened.said.contains(Unshown)) << opened.said.constData();
        EXPECT_LT(opened.seconds, 1.0 * Slower);
        printLimits(c.name, opened);

        vlm::test::writeDatabaseOfPictureFiles(database, c.file);
        vlm::test::writeBytes(merge, vlm::test::documentMergingPictures(database));
        const ToolRun printed = runTool(
            {merge, QStringLiteral("--print"), pdf, QStringLiteral("--copies"), QStringLiteral("1")}, said);
        EXPECT_EQ(printed.status, 3) << printed.said.constData();
        EXPECT_TRUE(printed.said.contains("These records print without their picture:\nrecord 1: "))
            << printed.said.constData();
        EXPECT_LT(printed.seconds, 1.0 * Slower);
        printLimits("  merged", printed);
        EXPECT_EQ(pagesIn(bytesOf(pdf)), 3);
    }
}

// Stored numbers beyond what the dialogs take are answered within a second
// of processor time: a first record of -2147483648 reads as the first, a
// resolution beyond 999 dpi or below 72 as the nearest the dialogs take;
// each prints the ten people once.
TEST(HostileFiles, StoredExtremesAreAnsweredWithinASecond)
{
    const struct {
        const char *name;
        QByteArray (*document)(const QString &);
    } cases[] = {
        {"a first record of -2147483648",
         [](const QString &path) { return vlm::test::documentMergingPeople(path, INT_MIN, 9); }},
        {"a resolution of 32768 dpi",
         [](const QString &path) { return vlm::test::documentMergingPeopleAtResolution(path, 32768); }},
        {"a resolution of 2147483647 dpi",
         [](const QString &path) { return vlm::test::documentMergingPeopleAtResolution(path, INT_MAX); }},
        {"a resolution of 0 dpi",
         [](const QString &path) { return vlm::test::documentMergingPeopleAtResolution(path, 0); }},
        {"a resolution of -2147483648 dpi",
         [](const QString &path) { return vlm::test::documentMergingPeopleAtResolution(path, INT_MIN); }},
    };
    const PeopleMerge merge;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vlm::test::writeBytes(merge.file, c.document(merge.database));
        const QString pdf = merge.folder.filePath(QStringLiteral("merge.pdf"));
        const ToolRun run = merge.printOnce(pdf);
        EXPECT_EQ(run.status, 0) << run.said.constData();
        EXPECT_LT(run.seconds, 1.0 * Slower);
        printLimits(c.name, run);
        EXPECT_EQ(pagesIn(bytesOf(pdf)), 10);
    }
}

// A merged print run over a database whose pictures are each far beyond a
// card's picture limit: every record prints without its picture (none of
// the records' size reaches the file), and the run names them (status 3).
// Without its database nothing prints (status 1), and the run says why.
TEST(HostileFiles, MergesHugeDatabasePicturesWithinTenSecondsAndTwoGigabytes)
{
    vlm::test::FakeServices registrations;
    vlm::test::registerProgramObjectsFor(registrations);
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("pictures.db"));
    vlm::test::writeDatabaseOfHugePictures(database);
    const QString file = folder.filePath(QStringLiteral("merge.vlm"));
    vlm::test::writeBytes(file, vlm::test::documentMergingPictures(database));
    const QString pdf = folder.filePath(QStringLiteral("merge.pdf"));

    const ToolRun run =
        runTool({file, QStringLiteral("--print"), pdf, QStringLiteral("--copies"), QStringLiteral("1")},
                folder.filePath(QStringLiteral("said")));
    EXPECT_EQ(run.status, 3) << run.said.constData();
    EXPECT_TRUE(
        run.said.contains("These records print without their picture:\nrecord 1: the picture of Photo "
                          "is 16384 x 16384 pixels"))
        << run.said.constData();
    EXPECT_LT(run.seconds, 10.0 * Slower);
    EXPECT_LT(run.peakKiB, 2L << 20) << "KiB";
    printLimits("3 merged records of 32 MB pictures", run);
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QByteArray bytes = printed.readAll();
    printed.close();
    EXPECT_EQ(pagesIn(bytes), 3); // a card a page
    EXPECT_LT(bytes.size(), 1 << 20);

    ASSERT_TRUE(QFile::remove(database));
    const ToolRun alone =
        runTool({file, QStringLiteral("--print"), pdf, QStringLiteral("--copies"), QStringLiteral("1")},
                folder.filePath(QStringLiteral("said")));
    EXPECT_EQ(alone.status, 1);
    EXPECT_TRUE(
        alone.said.contains("the records of its database " + database.toUtf8() + " could not be read"))
        << alone.said.constData();
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), bytes); // the last run's job, as it was
}

// Merge cells whose pictures or texts no card can show: each record prints
// without its picture (said, status 3) or with "!Text is too big!", judged
// before the cell is unpacked or laid out.
TEST(HostileFiles, MergesCellsTooBigForACardWithinTenSecondsAndTwoGigabytes)
{
    vlm::test::FakeServices registrations;
    vlm::test::registerProgramObjectsFor(registrations);
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("cells.db"));
    const struct {
        const char *name;
        void (*writeDatabase)(const QString &);
        QByteArray (*document)(const QString &);
        int status;
    } cases[] = {
        {"3 merged PNG bombs of 5790 x 5790", vlm::test::writeDatabaseOfPictureBombs,
         [](const QString &path) {
             vlm::test::writeDatabaseOfPictureBombs(path);
             return vlm::test::documentMergingPictures(path);
         },
         3},
        {"3 merged texts of 100 MB", vlm::test::writeDatabaseOfPeopleWithHugeNames,
         [](const QString &path) {
             vlm::test::writeDatabaseOfTenPeople(path);
             return vlm::test::documentMergingPeople(path, 0, 9);
         },
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = folder.filePath(QStringLiteral("merge.vlm"));
        vlm::test::writeBytes(file, c.document(database));
        c.writeDatabase(database);
        const QString pdf = folder.filePath(QStringLiteral("merge.pdf"));
        const ToolRun run =
            runTool({file, QStringLiteral("--print"), pdf, QStringLiteral("--copies"), QStringLiteral("1")},
                    folder.filePath(QStringLiteral("said")));
        EXPECT_EQ(run.status, c.status) << run.said.constData();
        EXPECT_LT(run.seconds, 10.0 * Slower);
        EXPECT_LT(run.peakKiB, 2L << 20) << "KiB";
        printLimits(c.name, run);
        QFile printed(pdf);
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        EXPECT_EQ(pagesIn(printed.readAll()), 3);
    }
}

// Sheets of more cells than lie on the paper print the cells on the paper
// only, each a lookup after the first; a sheet whose margins no page can
// hold is refused.
TEST(HostileFiles, PrintSheetsWithinTenSecondsAndTwoGigabytes)
{
    const struct {
        const char *name;
        QByteArray document;
        QStringList quantity;
        int status;
        const char *says;
        bool prints;
    } cases[] = {
        {"32767 x 32767 cells, 32767 copies",
         vlm::test::documentOfCells(32767, 32767),
         {QStringLiteral("--copies"), QStringLiteral("32767")},
         0,
         "asks for 32767 rows and 32767 columns",
         true},
        {"100 x 100 cells, one sheet",
         vlm::test::documentOfCells(100, 100),
         {QStringLiteral("--sheets"), QStringLiteral("1")},
         0,
         "asks for 100 rows and 100 columns",
         true},
        {"margins of 1e300 inches",
         vlm::test::documentWithFarMargins(),
         {QStringLiteral("--copies"), QStringLiteral("1")},
         1,
         "its sheet cannot be drawn",
         false},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = folder.filePath(QStringLiteral("cells.vlm"));
        const QString pdf = folder.filePath(QStringLiteral("cells.pdf"));
        QFile::remove(pdf);
        vlm::test::writeBytes(file, c.document);
        const ToolRun run =
            runTool(QStringList{file, QStringLiteral("--print"), pdf} + c.quantity, folder.filePath("said"));
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.said.contains(c.says)) << run.said.constData();
        EXPECT_LT(run.seconds, 10.0 * Slower);
        EXPECT_LT(run.peakKiB, 2L << 20) << "KiB";
        printLimits(c.name, run);
        QFile printed(pdf);
        if (!c.prints) {
            EXPECT_FALSE(printed.exists());
            continue;
        }
        ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        EXPECT_EQ(pagesIn(bytes), 1);
        EXPECT_EQ(bytes.count("/Subtype /Image"), 1); // the one card, drawn in each cell on the paper
    }
}

} // namespace

namespace {

// The picture and the print job of the same document.
QStringList bothForms(const QString &document, const QString &stem)
{
    return {document, stem + QStringLiteral(".png"), document, QStringLiteral("--print"),
            stem + QStringLiteral(".pdf")};
}

} // namespace

// An output that can take no file (a FIFO that no one reads, a device that
// takes every write and keeps none, a folder) is refused at once with the
// reason, in either form, before anything is drawn.
TEST(HostileFiles, AnOutputThatTakesNoFileIsRefusedAtOnce)
{
    vlm::test::FakeServices registrations;
    vlm::test::registerProgramObjectsFor(registrations);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("card.vlm"));
    vlm::test::writeBytes(file, vlm::test::documentWithUnnamedObjects(10));
    const auto at = [&](const char *name) { return folder.filePath(QLatin1String(name)); };
    ASSERT_EQ(mkfifo(QFile::encodeName(at("fifo.png")).constData(), 0600), 0);
    ASSERT_EQ(mkfifo(QFile::encodeName(at("fifo.pdf")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), at("full.png")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), at("full.pdf")));
    ASSERT_TRUE(QDir().mkpath(at("folder.png")));
    ASSERT_TRUE(QDir().mkpath(at("folder.pdf")));
    const struct {
        const char *name;
        QStringList arguments;
        const char *says;
    } cases[] = {
        {"a FIFO for the picture", {file, at("fifo.png")}, "It is not a regular file."},
        {"a FIFO for the print job", {file, "--print", at("fifo.pdf")}, "It is not a regular file."},
        {"a link to /dev/full for the picture", {file, at("full.png")}, "It is not a regular file."},
        {"a link to /dev/full for the print job",
         {file, "--print", at("full.pdf")},
         "It is not a regular file."},
        {"a folder for the picture", {file, at("folder.png")}, "It is a folder, not a file."},
        {"a folder for the print job", {file, "--print", at("folder.pdf")}, "It is a folder, not a file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = runTool(c.arguments, folder.filePath(QStringLiteral("said")));
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.said.contains(c.says)) << run.said.constData();
        EXPECT_LT(run.seconds, 1.0 * Slower);
        printLimits(c.name, run);
    }
    EXPECT_TRUE(QFileInfo(at("folder.png")).isDir());
    EXPECT_EQ(
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList{"card.vlm", "fifo.pdf", "fifo.png", "folder.pdf", "folder.png", "full.pdf", "full.png",
                     "said"}));
}

// On a disk that is full, or that fills half-way through, the picture and
// the PDF file printed there before stay whole, and the run ends with the
// system's reason and status 1. The disk is a small file system of the
// test's own.
TEST(HostileFiles, AFullDiskLeavesTheEarlierPictureAndPdfWhole)
{
    const vlm::test::SmallFileSystem disk(2048);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.skipReason();
    vlm::test::FakeServices registrations;
    vlm::test::registerProgramObjectsFor(registrations);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("cards.vlm"));
    vlm::test::writeBytes(file, vlm::test::documentOfCells(2, 2));
    const QString said = folder.filePath(QStringLiteral("said"));
    const QStringList forms = bothForms(file, disk.filePath(QStringLiteral("earlier")));
    const QList<QStringList> runs = {forms.mid(0, 2), forms.mid(2, 3)};
    QList<QByteArray> earlier;
    for (const QStringList &arguments : runs) {
        const ToolRun run = runTool(arguments, said);
        ASSERT_EQ(run.status, 0) << run.said.constData();
        earlier.append(bytesOf(arguments.last()));
        ASSERT_GT(earlier.last().size(), 100);
    }
    ASSERT_TRUE(disk.fill());
    const qint64 filled = QFileInfo(disk.filePath(QStringLiteral("filler"))).size();
    // Full, and then room for a part of the file only.
    for (const qint64 room : {qint64(0), qint64(8192)}) {
        ASSERT_TRUE(QFile::resize(disk.filePath(QStringLiteral("filler")), filled - room));
        for (qsizetype i = 0; i < runs.size(); ++i) {
            SCOPED_TRACE(runs[i].join(' ').toStdString() + " with bytes of room: " + std::to_string(room));
            // Each more than the room: a picture of 4200 x 2400 pixels, and
            // 8192 pages.
            const QStringList arguments =
                runs[i]
                + (i == 0 ? QStringList{QStringLiteral("--zoom"), QStringLiteral("400")}
                          : QStringList{QStringLiteral("--copies"), QStringLiteral("32767")});
            const ToolRun run = runTool(arguments, said);
            EXPECT_EQ(run.status, 1);
            EXPECT_TRUE(run.said.contains("There is not enough space on the disk.")) << run.said.constData();
            EXPECT_TRUE(bytesOf(runs[i].last()) == earlier[i]);
        }
        EXPECT_EQ(QDir(disk.filePath(QString())).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{"earlier.pdf", "earlier.png", "filler"}));
    }
}

// A print merged over a database beside which a program that ended left
// its write-ahead log prints the log's records and changes neither the
// database nor its log.
TEST(HostileFiles, AMergedPrintLeavesTheDatabaseAndItsLeftLogAsTheyWere)
{
    const PeopleMerge merge(vlm::test::writeDatabaseOfTenPeopleInALeftLog);
    const QString log = merge.database + QStringLiteral("-wal");
    const QByteArray master = bytesOf(merge.database), logged = bytesOf(log);
    ASSERT_GT(logged.size(), 0);
    const QString pdf = merge.folder.filePath(QStringLiteral("merge.pdf"));
    const ToolRun run = merge.printOnce(pdf);
    EXPECT_EQ(run.status, 0) << run.said.constData();
    EXPECT_EQ(pagesIn(bytesOf(pdf)), 10);
    EXPECT_TRUE(bytesOf(merge.database) == master);
    EXPECT_TRUE(bytesOf(log) == logged);
}

// A print run killed half-way leaves its working copy of the database in
// its temp folder; the next run clears the folder away.
TEST(HostileFiles, ThePrintAfterAKilledOneClearsWhatTheKilledOneLeft)
{
    const PeopleMerge merge;
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender");
    const QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/temp"));

    QProcess killed;
    killed.start(tool,
                 {merge.file, QStringLiteral("--print"), merge.folder.filePath(QStringLiteral("killed.pdf")),
                  QStringLiteral("--copies"), QStringLiteral("32767")});
    ASSERT_TRUE(killed.waitForStarted(10000));
    const QString prefix = QStringLiteral("run%1-").arg(killed.processId());
    QString left;
    for (int waited = 0; left.isEmpty() && waited < 60000; waited += 20) {
        for (const QString &name : temp.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (name.startsWith(prefix) && !QDir(temp.filePath(name)).isEmpty())
                left = temp.filePath(name);
        if (left.isEmpty())
            QThread::msleep(20);
    }
    killed.kill();
    killed.waitForFinished(10000);
    ASSERT_FALSE(left.isEmpty()) << "the run made no working copy";
    ASSERT_TRUE(QFileInfo(left).isDir()); // what the killed run left

    const ToolRun next = merge.printOnce(merge.folder.filePath(QStringLiteral("next.pdf")));
    EXPECT_EQ(next.status, 0) << next.said.constData();
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_FALSE(QFileInfo::exists(left + QStringLiteral(".lock")));
    EXPECT_FALSE(QFileInfo::exists(merge.folder.filePath(QStringLiteral("killed.pdf"))));
}
