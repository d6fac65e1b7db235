#pragma once
// The document named on the program's command line. There are no switches:
// the first word (or quoted text) is the document's path when it ends in
// ".vlm", and the rest of the line is ignored.

#include <QString>
#include <QStringList>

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

} // namespace vlm
