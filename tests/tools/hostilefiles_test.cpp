// Every hostile document opens through the program's own reader (the
// vlmrender tool, which reads and draws it as the program does) within
// 10 s and 2 GB, measured on the child process, with the expected outcome.

#include "tests/support/hostilefixtures.h"
#include "tests/support/bytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

struct ToolRun {
    int status = -1;    // the exit status; -1 when the tool did not end by itself
    double seconds = 0; // processor time, user and system (a busy machine does not add to it)
    long peakKiB = 0;   // the largest resident size
};

// The tool on the file, its picture thrown away. It may use at most 4 GB of
// address space and 10 s of processor time, so that a fault cannot take
// the machine down with it.
ToolRun render(const QString &file, const QString &picture)
{
    const QByteArray tool =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/vlmrender")).toLocal8Bit();
    const QByteArray in = file.toLocal8Bit(), out = picture.toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        const rlimit memory{rlim_t(4) << 30, rlim_t(4) << 30};
        const rlimit processor{10, 10};
        setrlimit(RLIMIT_AS, &memory);
        setrlimit(RLIMIT_CPU, &processor);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const char *arguments[] = {tool.constData(), in.constData(), out.constData(), nullptr};
        execv(tool.constData(), const_cast<char **>(arguments));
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
    return run;
}

struct Fixture {
    const char *name;
    std::function<QByteArray()> make;
    int status; // 0 drawn, 1 refused
};

TEST(HostileFiles, OpenWithinTenSecondsAndTwoGigabytes)
{
    const Fixture fixtures[] = {
        {"100,000 unnamed objects", [] { return vlm::test::documentWithUnnamedObjects(100000); }, 0},
        {"1000 unnamed layers", [] { return vlm::test::documentWithUnnamedLayers(1000); }, 0},
        {"boxes of 30000 x 30000", vlm::test::documentWithHugeBoxes, 0},
        {"1-bit bitmaps of 16384 x 16384", vlm::test::documentWithHugeOneBitBitmaps, 0},
        {"zero streams of 256 MiB", vlm::test::documentWithInflatingZeroStreams, 0},
        {"a metafile of 16384 x 16384", vlm::test::documentWithHugeMetafile, 0},
        {"text at 1638 points and at the largest size", vlm::test::documentWithHugeText, 0},
        {"2000 images of 1000 x 1000", vlm::test::documentWithManyLargeImages, 1},
    };
    QTemporaryDir folder;
    for (const Fixture &fixture : fixtures) {
        SCOPED_TRACE(fixture.name);
        const QString file = folder.filePath(QStringLiteral("hostile.vlm"));
        vlm::test::writeBytes(file, fixture.make());
        const ToolRun run = render(file, folder.filePath(QStringLiteral("hostile.png")));
        EXPECT_EQ(run.status, fixture.status);
        EXPECT_LT(run.seconds, 10.0);
        EXPECT_LT(run.peakKiB, 2L << 20) << "KiB";
        std::printf("%-45s %6.2f s %7ld MiB\n", fixture.name, run.seconds, run.peakKiB / 1024);
    }
}

} // namespace
