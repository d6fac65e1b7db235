// The shared library itself: its nine exports and nothing else, and libc
// as its only dependency.

#include "platform/paths.h"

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
    QStringList needed;
    const QRegularExpression entry(QStringLiteral("\\(NEEDED\\).*\\[(.*)\\]"));
    for (const QString &line : run(QStringLiteral("readelf"), {QStringLiteral("-d"), libraryPath()})) {
        const auto match = entry.match(line);
        if (match.hasMatch())
            needed << match.captured(1);
    }
    EXPECT_EQ(needed, QStringList{QStringLiteral("libc.so.6")});
}
