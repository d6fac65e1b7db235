#pragma once
// The program's command line: the document named on it, and the options it
// answers before any window. The first word (or quoted text) is the
// document's path when it ends in ".vlm", and the rest of the line is
// ignored; an argument starting with "-" is an option: "--help" and
// "--version" are answered on standard output and start nothing, any other
// (Qt's own, such as "-platform", are taken by Qt before) is refused.

#include <QString>
#include <QStringList>

#include <optional>

namespace vlm {

// The path of the command line's document, or "": leading blanks are
// skipped; a token starting with a double quote runs to the next double
// quote (none: ""), any other token to the next blank (a double quote inside
// it: ""); the token is trimmed and kept only when it ends in ".vlm",
// whatever the case.
QString commandLineDocument(const QString &commandLine);

// The program's arguments, already split by the system, written back as one
// command line: an argument that holds a blank, or is empty, is quoted.
QString commandLineOf(const QStringList &arguments);

// What the options among the arguments ask: to start, the help or the
// version (either anywhere on the line wins), or a refusal of the first
// option the program does not know ("-" alone is no option).
struct ProgramOptions {
    enum Answer { Start, Help, Version, Unknown } answer = Start;
    QString unknown; // the refused option
};
ProgramOptions programOptions(const QStringList &arguments);

// Answers the options: the help or the version on standard output (status
// 0), a refused option on standard error (status 2); nothing to start the
// program. Before Qt has taken its own options (beforeQt), an option
// unknown here is left for the second call.
std::optional<int> answerProgramOptions(const QStringList &arguments, bool beforeQt);

} // namespace vlm
