/*
 * Opens the folder chooser. A blank start folder means the home folder, and a cancelled chooser
 * gives "".
 */
#include "common/modBrowse.h"

#include "platform/filedialogs.h"

#include <QDir>

namespace modBrowse {

QString browseForFolder(const QString &startFolder, QWidget *owner, const QString &title)
{
    // A start folder of whitespace alone counts as none.
    const QString start = startFolder.trimmed().isEmpty() ? QDir::homePath() : startFolder;
    return vlm::fileDialogs().browseForFolder(owner, start, title).value_or(QString());
}

} // namespace modBrowse
