#pragma once
// The hints of the hint pane: fixed texts by name, kept in the hint file of
// the program's resources (shell/resources/hints.txt). Each starts with its
// title, spaced out in capitals, and two empty lines.

#include <QString>
#include <QStringList>

namespace modHint {

// The text of the hint of that name; "" for an unknown name.
QString hintText(const QString &name);

// The hint with its title kept from breaking inside a word: the blanks
// between the letters of a title word become no-break spaces, the three
// blanks between words stay where a narrow pane may break the title.
QString unbrokenTitle(const QString &text);

// Puts the text into the main window's hint pane, shown or hidden; nothing
// without a main window.
void showHint(const QString &text);
// The hint of that name.
void showNamedHint(const QString &name);

} // namespace modHint
