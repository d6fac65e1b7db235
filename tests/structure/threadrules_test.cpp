// Every thread_local of the source tree lives in a file that the thread
// rules (platform/perthread.h) list, and every file they list keeps one:
// a drawing's per-thread state is named in one place.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

const QString sourceDir = QStringLiteral(VLM_SOURCE_DIR);
const QString rulesFile = QStringLiteral("platform/perthread.h");

QByteArray contentsOf(const QString &relative)
{
    QFile file(sourceDir + QLatin1Char('/') + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files of the rules' list of each thread's own state: the paths at
// the start of its lines, up to the list of shared atomics.
QSet<QString> listedFiles(const QByteArray &rules)
{
    const QString text = QString::fromUtf8(rules);
    const qsizetype from = text.indexOf(QLatin1String("Each thread's own"));
    const qsizetype to = text.indexOf(QLatin1String("Shared by every thread"));
    static const QRegularExpression entry(QStringLiteral(R"(^//   ([a-z0-9_]+/[A-Za-z0-9_/]+\.(?:cpp|h))\s)"),
                                          QRegularExpression::MultilineOption);
    QSet<QString> files;
    for (auto it = entry.globalMatch(text.mid(from, to - from)); it.hasNext();)
        files.insert(it.next().captured(1));
    return files;
}

// The source files (relative paths) that declare something thread_local,
// outside the build folders and this test.
QSet<QString> filesWithThreadLocals()
{
    static const QRegularExpression declared(QStringLiteral(R"(^[^/]*\bthread_local\b)"),
                                             QRegularExpression::MultilineOption);
    QSet<QString> files;
    QDirIterator it(sourceDir, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.c")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = it.next().mid(sourceDir.size() + 1);
        if (relative.startsWith(QLatin1String("build")) || relative.startsWith(QLatin1Char('.'))
            || relative == QLatin1String("tests/structure/threadrules_test.cpp"))
            continue;
        if (declared.match(QString::fromUtf8(contentsOf(relative))).hasMatch())
            files.insert(relative);
    }
    return files;
}

} // namespace

TEST(ThreadRules, EveryThreadLocalIsListed)
{
    const QSet<QString> listed = listedFiles(contentsOf(rulesFile));
    ASSERT_FALSE(listed.isEmpty()) << qPrintable(rulesFile) << " lists no file";
    const QSet<QString> found = filesWithThreadLocals();
    for (const QString &file : found)
        EXPECT_TRUE(listed.contains(file))
            << qPrintable(file) << " keeps a thread_local that " << qPrintable(rulesFile) << " does not list";
    for (const QString &file : listed)
        EXPECT_TRUE(found.contains(file))
            << qPrintable(rulesFile) << " lists " << qPrintable(file) << ", which keeps no thread_local";
}

TEST(ThreadRules, ListedFilesPointToTheRules)
{
    for (const QString &file : listedFiles(contentsOf(rulesFile)))
        EXPECT_TRUE(contentsOf(file).contains(rulesFile.toUtf8()))
            << qPrintable(file) << " does not point to " << qPrintable(rulesFile);
    EXPECT_TRUE(contentsOf(QStringLiteral("docs/ARCHITECTURE.md")).contains(rulesFile.toUtf8()));
}

TEST(ThreadRules, TheListReadsWhatItFinds)
{
    // A file the list names, and a thread_local in a comment or a string
    // of another file that is no declaration.
    const QSet<QString> listed = listedFiles("// Each thread's own\n"
                                             "//\n"
                                             "//   common/pool.cpp   pool(): the pool.\n"
                                             "//       platform/not.cpp at a deeper indent\n"
                                             "// Shared by every thread\n"
                                             "//   platform/atomics.cpp   counts\n");
    EXPECT_EQ(listed, QSet<QString>({QStringLiteral("common/pool.cpp")}));
}
