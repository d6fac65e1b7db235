#pragma once
// How the data source asks the user for file names: a service
// (services::databaseFileDialog) that the main window fills in with its
// shared file dialog and tests script; and the questions asked about a
// chosen name.

#include <QString>

namespace vlm {

class DatabaseFileDialog {
public:
    virtual ~DatabaseFileDialog() = default;

    // A save dialog for a database file: the filter given (first entry
    // chosen), an empty file name and the user's working directory as start
    // folder; it does not ask about an existing file (askDatabaseSaveName
    // does). Returns the chosen path, "" when the user cancels.
    virtual QString askSaveName(const QString &filter) = 0;

    // An open dialog for a picture file to store in a binary column: the
    // filter "JPEG Files|*.jpg|Bitmap Images|*.bmp|Icon Files|*.ico|Gif
    // Files|*.gif", an empty file name, the working directory as start
    // folder. Returns the chosen path, "" when the user cancels.
    virtual QString askPictureFile() = 0;

    // Both keep the folder of a chosen file as the working directory.
};

// The platform's file dialogs (platform/filedialogs.h) as the main window
// installs them.
DatabaseFileDialog &fileDialogDatabaseNames();

// The name to save a database under: asked through the installed dialog
// with modDatabaseDriver::DatabaseSaveFilter ("" without one, or when the
// user cancels); a file already there is replaced only when the user
// answers Yes; a path that the document file cannot store (it keeps paths
// in Windows-1252) is taken after a warning.
QString askDatabaseSaveName();

// The warning about a path that the document file cannot store; nothing for
// one it can.
void warnOfUnstorablePath(const QString &path);

} // namespace vlm
