#pragma once
// The platform's folder browser as a service (services::folderBrowser):
// Qt's non-native folder dialog unless a test installed a scripted one.

#include <QString>

class QWidget;

namespace vlm {

class FolderBrowser {
public:
    virtual ~FolderBrowser() = default;
    // The folder chosen in a browser owned by the window, titled, starting
    // at the folder (the user's home folder when none is given); "" when the
    // user cancels.
    virtual QString browseForFolder(const QString &startFolder, QWidget *owner, const QString &title) = 0;
};

// The installed service; Qt's folder dialog unless another is installed.
FolderBrowser &folderBrowser();

} // namespace vlm
