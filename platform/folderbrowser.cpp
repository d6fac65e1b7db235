#include "platform/folderbrowser.h"

#include "platform/services.h"

#include <QFileDialog>

namespace vlm {
namespace {

class QtFolderBrowser final : public FolderBrowser {
public:
    QString browseForFolder(const QString &startFolder, QWidget *owner, const QString &title) override
    {
        return QFileDialog::getExistingDirectory(owner, title, startFolder, QFileDialog::ShowDirsOnly);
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
