/*
 * Serves the folder browser: the installed one when a test put one in, else a Qt folder dialog
 * that lists folders only, starts at the home folder when the start is blank or only spaces, and
 * answers the chosen path or "" on cancel.
 */
#include "platform/folderbrowser.h"

#include "platform/services.h"

#include <QDir>
#include <QFileDialog>

namespace vlm {
namespace {

class QtFolderBrowser final : public FolderBrowser {
public:
    QString browseForFolder(const QString &startFolder, QWidget *owner, const QString &title) override
    {
        const QString start = startFolder.trimmed().isEmpty() ? QDir::homePath() : startFolder;
        QFileDialog dialog(owner, title, start);
        dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
        dialog.setFileMode(QFileDialog::Directory);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        // cleanPath drops "." and ".." parts and a trailing slash: "/home/a/../b/" comes back as
        // "/home/b".
        return QDir::cleanPath(dialog.selectedFiles().constFirst());
    }
};

} // namespace

FolderBrowser &folderBrowser()
{
    static QtFolderBrowser qt;
    FolderBrowser *installed = services::folderBrowser.current();
    return installed ? *installed : qt;
}

} // namespace vlm
