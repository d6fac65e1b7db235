#pragma once
// The system's file dialogs as a service (services::fileDialogs): the save
// dialog and the open dialog (the program's own, with a preview below the
// file list when the caller gives one). Qt's non-native save dialog and the
// program's open dialog (platform/openfiledialog.h) unless a test installed
// scripted ones. The folder browser is platform/folderbrowser.h.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace vlm {

// One entry of a dialog's list of file types: "Corvane Vellumo (*.vlm)"
// with the pattern "*.vlm".
struct FileFilter {
    QString description;
    QString pattern;
};

// The picture that the open dialog's preview shows for a file; none when
// the file gives none (the preview then stays as it was).
using FilePreview = std::function<std::optional<QImage>(const QString &path)>;

struct FileDialogRequest {
    QWidget *owner = nullptr;
    QString title;
    QString folder;               // where the dialog starts
    QList<FileFilter> filters;    // at least one
    int filterIndex = 1;          // the type chosen at the start, counted from 1
    bool mustExist = false;       // open dialogs: only an existing file is taken
    bool confirmOverwrite = true; // save dialogs: ask before a file there is replaced
    FilePreview preview;          // open dialogs: none shows no preview
};

struct FileChoice {
    QString path;
    int filterIndex = 1; // the type chosen, counted from 1
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The save dialog; it asks before a file that is there is replaced
    // unless the request says not to.
    // Nothing when the user cancels.
    virtual std::optional<FileChoice> saveFile(const FileDialogRequest &request) = 0;
    // The open dialog; nothing when the user cancels.
    virtual std::optional<FileChoice> openFile(const FileDialogRequest &request) = 0;
    // An open dialog choosing many existing files at once: their full
    // paths; nothing when the user cancels or chooses none.
    virtual std::optional<QStringList> openFiles(const FileDialogRequest &request) = 0;
};

// The installed dialogs, else the system's.
FileDialogs &fileDialogs();
// The system's dialogs, whatever is installed (for tests of the real ones).
FileDialogs &systemFileDialogs();

// The filter list of a Visual Basic style filter text, "description|pattern"
// pairs joined by "|" ("MS Access Database|*.mdb"); a pair without its
// pattern is dropped.
QList<FileFilter> parseFileFilters(const QString &filterText);

} // namespace vlm
