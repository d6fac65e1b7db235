#pragma once
// How the data source asks the user for a file name: a service
// (services::databaseFileDialog) that the main window fills in with its
// shared file dialog and tests script.

#include <QString>

namespace vlm {

class DatabaseFileDialog {
public:
    virtual ~DatabaseFileDialog() = default;

    // A save dialog for a database file: the filter given (first entry
    // chosen), an empty file name, the user's working directory as start
    // folder, and a question before an existing file is replaced. The
    // implementation keeps the chosen folder as the working directory.
    // Returns the chosen path, "" when the user cancels.
    virtual QString askSaveName(const QString &filter) = 0;
};

// The save dialog of the platform's file dialogs (platform/filedialogs.h),
// owned by the main window, as the main window installs it.
DatabaseFileDialog &fileDialogDatabaseNames();

} // namespace vlm
