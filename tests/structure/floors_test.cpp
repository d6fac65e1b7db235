// Every #include of the program's folders goes down the floors that the map
// (docs/ARCHITECTURE.md) gives, never up and never sideways to another
// folder of the same floor.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace {

// A compile-time macro that gives the root of the source tree. Both the map and the walked folders
// are found from it.
const QString sourceDir = QStringLiteral(VLM_SOURCE_DIR);

// The floors table of the map: folder name -> floor number.
QMap<QString, int> floorsOf(const QByteArray &map)
{
    // Matches only table rows whose first cell is a number and whose second is a backticked folder
    // ending in "/". The header and separator rows fall out. For example, "| 2 | `left/` | b |"
    // gives left -> 2. If a folder appears twice, the later row overwrites the earlier one.
    QMap<QString, int> floors;
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*(\d+)\s*\|\s*`([a-z0-9_]+)/`\s*\|)"),
                                        QRegularExpression::MultilineOption);
    for (auto it = row.globalMatch(QString::fromUtf8(map)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        floors.insert(match.captured(2), match.captured(1).toInt());
    }
    return floors;
}

QMap<QString, int> mapFloors()
{
    QFile map(sourceDir + QStringLiteral("/docs/ARCHITECTURE.md"));
    // An unreadable map gives an empty table, which the tests catch with ASSERT_FALSE(isEmpty()).
    if (!map.open(QIODevice::ReadOnly))
        return {};
    return floorsOf(map.readAll());
}

struct Include {
    QString file; // relative to the source tree
    int line;
    QString folder; // the first folder of the included path
};

// The project includes ("folder/...") of one source file.
QList<Include> includesOf(const QString &relative, const QByteArray &text)
{
    // Only quoted includes that start with a folder and a slash count. Angle-bracket includes and
    // bare "x.h" names are skipped. Capture 1 is that first folder, and the line numbers stored
    // are 1-based.
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([A-Za-z0-9_]+)/)"));
    QList<Include> found;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = include.match(QString::fromUtf8(lines[i]));
        if (match.hasMatch())
            found.append({relative, int(i + 1), match.captured(1)});
    }
    return found;
}

// Why an include breaks the floors, or an empty text when it keeps them.
QString breach(const QMap<QString, int> &floors, const QString &from, const QString &to)
{
    // An include within the same folder always passes, checked before the folder is looked up.
    if (from == to)
        return {};
    if (!floors.contains(to))
        return QStringLiteral("includes %1/, which is no floor of the program").arg(to);
    const int own = floors.value(from);
    const int other = floors.value(to);
    // A higher number is a higher floor. For example, low (1) including left (2) gives other 2 >
    // own 1, so it goes up.
    if (other > own)
        return QStringLiteral("goes up from floor %1 (%2/) to floor %3 (%4/)")
            .arg(own)
            .arg(from)
            .arg(other)
            .arg(to);
    if (other == own)
        return QStringLiteral("goes sideways on floor %1 from %2/ to %3/").arg(own).arg(from, to);
    return {};
}

TEST(Floors, TheMapNamesEveryFolderOfTheProgram)
{
    const QMap<QString, int> floors = mapFloors();
    ASSERT_FALSE(floors.isEmpty()) << "no floors table in docs/ARCHITECTURE.md";
    for (const char *folder : {"platform", "vlmimg", "common", "printsetup", "document", "datamerge",
                               "barcode", "printing", "editor", "shell"})
        EXPECT_TRUE(floors.contains(QLatin1String(folder))) << folder;
}

TEST(Floors, BreachesAreFoundUpAndSideways)
{
    const QMap<QString, int> floors =
        floorsOf("| floor | folder | what |\n|---|---|---|\n"
                 "| 1 | `low/` | a |\n| 2 | `left/` | b |\n| 2 | `right/` | c |\n");
    EXPECT_TRUE(breach(floors, QStringLiteral("left"), QStringLiteral("low")).isEmpty());
    EXPECT_TRUE(breach(floors, QStringLiteral("left"), QStringLiteral("left")).isEmpty());
    EXPECT_TRUE(
        breach(floors, QStringLiteral("low"), QStringLiteral("left")).contains(QLatin1String("goes up")));
    EXPECT_TRUE(
        breach(floors, QStringLiteral("left"), QStringLiteral("right")).contains(QLatin1String("sideways")));
    EXPECT_TRUE(
        breach(floors, QStringLiteral("left"), QStringLiteral("tests")).contains(QLatin1String("no floor")));

    const QList<Include> found =
        includesOf(QStringLiteral("left/a.cpp"), "#include \"low/x.h\"\n"
                                                 "#include <QString>\n"
                                                 "  #  include \"right/y.h\" // note\n");
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[1].folder, QStringLiteral("right"));
    EXPECT_EQ(found[1].line, 3);
}

TEST(Floors, EveryIncludeOfTheProgramGoesDown)
{
    const QMap<QString, int> floors = mapFloors();
    ASSERT_FALSE(floors.isEmpty());
    int files = 0;
    QStringList breaches;
    for (auto it = floors.cbegin(); it != floors.cend(); ++it) {
        // Walks only the folders the map names, recursively, reading .h, .cpp and .c files.
        QDirIterator walk(sourceDir + QLatin1Char('/') + it.key(),
                          {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.c")},
                          QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString path = walk.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            const QString relative = path.mid(sourceDir.size() + 1);
            for (const Include &include : includesOf(relative, file.readAll())) {
                // The including side is the top-level folder being walked, not the file's own
                // subfolder.
                const QString why = breach(floors, it.key(), include.folder);
                if (!why.isEmpty())
                    breaches.append(QStringLiteral("%1:%2 %3").arg(include.file).arg(include.line).arg(why));
            }
        }
    }
    // Guards against a wrong source root: an empty walk would otherwise find no breaches and pass.
    EXPECT_GT(files, 100);
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(QLatin1Char('\n')).toStdString();
}

} // namespace
