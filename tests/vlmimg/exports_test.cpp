// The shared library itself: its nine exports and nothing else, and libc
// as its only dependency (beside the sanitizer runtimes in a sanitized
// build, which then stand in for libc).

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString libraryPath()
{
    return vlm::Paths::executableFolder() + QStringLiteral("/libvlmimg.so");
}

QStringList run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// The libraries an ELF file names as NEEDED, in its order.
QStringList neededLibraries(const QString &path)
{
    QStringList needed;
    const QRegularExpression entry(QStringLiteral("\\(NEEDED\\).*\\[(.*)\\]"));
    for (const QString &line : run(QStringLiteral("readelf"), {QStringLiteral("-d"), path})) {
        const auto match = entry.match(line);
        if (match.hasMatch())
            needed << match.captured(1);
    }
    return needed;
}

} // namespace

TEST(Library, ExportsExactlyTheNineFunctions)
{
    ASSERT_TRUE(QFileInfo::exists(libraryPath()));
    QStringList names;
    for (const QString &line :
         run(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), libraryPath()}))
        names << line.split(u' ', Qt::SkipEmptyParts).last();
    names.sort();
    const QStringList expected = {"vlmBlendBlt",          "vlmClipLine",         "vlmEnlargeAndBlendBlt",
                                  "vlmEnlargeAndMaskBlt", "vlmEnlargeBlt",       "vlmMaskBlt",
                                  "vlmShrinkAndBlendBlt", "vlmShrinkAndMaskBlt", "vlmShrinkBlt"};
    EXPECT_EQ(names, expected) << names.join(u' ').toStdString();
}

TEST(Library, NeedsOnlyLibc)
{
    // A build under AddressSanitizer and UndefinedBehaviorSanitizer links
    // their runtimes into everything, this test too; they provide the C
    // functions the library calls, so libc itself may then drop from its list.
    const QRegularExpression runtime(QStringLiteral("^lib(asan|ubsan)\\.so\\.[0-9]+$"));
    const QStringList sanitizers =
        neededLibraries(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).filter(runtime);
    const QStringList needed = neededLibraries(libraryPath());
    ASSERT_FALSE(needed.isEmpty());
    for (const QString &library : needed)
        EXPECT_TRUE(library == QStringLiteral("libc.so.6") || sanitizers.contains(library))
            << library.toStdString()
            << " (this build's sanitizer runtimes: " << sanitizers.join(u' ').toStdString() << ")";
}
