/*
 * Reads named hint texts once from the program's resources and puts them into the main window's
 * hint pane. readHints parses the resource file into name and text pairs, hints() caches them for
 * the program's life, and hintText looks up a name. showNamedHint joins that lookup to showHint.
 */
#include "shell/modHint.h"

#include "shell/frmMain.h"
#include "shell/modMain.h"

#include <QFile>

#include <utility>
#include <vector>

// Resources of a static library are registered by hand.
static void registerHintResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace modHint {
namespace {

using Hints = std::vector<std::pair<QString, QString>>;

// A line starting with "@@ " opens a hint named by the rest of the line, trimmed. The lines after
// it, up to the next marker, form its text, joined with line breaks. Lines before the first marker
// are dropped, and a file that cannot be opened gives no hints.
Hints readHints()
{
    registerHintResources();
    QFile file(QStringLiteral(":/shell/hints.txt"));
    Hints hints;
    if (!file.open(QIODevice::ReadOnly))
        return hints;
    const QString marker = QStringLiteral("@@ ");
    QStringList lines;
    const auto finish = [&] {
        if (!hints.empty())
            hints.back().second = lines.join(QLatin1Char('\n'));
        lines.clear();
    };
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(marker)) {
            finish();
            hints.emplace_back(line.mid(marker.size()).trimmed(), QString());
        } else if (!hints.empty()) {
            lines.append(line);
        }
    }
    // The file's last line break ends the last hint's last line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    finish();
    return hints;
}

const Hints &hints()
{
    // The file is parsed only on first use.
    static const Hints all = readHints();
    return all;
}

} // namespace

QString hintText(const QString &name)
{
    // The search is linear; when a name repeats, the first hint with it wins.
    for (const auto &[key, text] : hints())
        if (key == name)
            return text;
    return {};
}

QString unbrokenTitle(const QString &text)
{
    QString unbroken = text;
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    const qsizetype titleEnd = end < 0 ? text.size() : end;
    // Only the first line is changed, and only single blanks with a non-blank on each side. "H E L
    // P   T O P" keeps its triple blank, and the single blanks become no-break spaces.
    for (qsizetype i = 1; i + 1 < titleEnd; ++i)
        if (text[i] == QLatin1Char(' ') && text[i - 1] != QLatin1Char(' ') && text[i + 1] != QLatin1Char(' '))
            unbroken[i] = QChar::Nbsp;
    return unbroken;
}

void showHint(const QString &text)
{
    if (frmMain *window = modMain::mainWindow())
        window->setHintText(text);
}

void showNamedHint(const QString &name)
{
    showHint(hintText(name));
}

} // namespace modHint
