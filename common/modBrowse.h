#pragma once
// The folder browser, as the preferences dialog asks for the working
// directory.

#include <QString>

class QWidget;

namespace modBrowse {

// The folder browser owned by the window, with the title and the start
// folder selected (the user's home folder when none is given): the chosen
// folder's path, "" when the user cancels.
QString browseForFolder(const QString &startFolder, QWidget *owner, const QString &title);

} // namespace modBrowse
