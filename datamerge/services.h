#pragma once
// The services of the database merge: what it asks of the main window. The
// entry says who installs it and what the merge does while none is.

#include "platform/service.h"

#include <functional>

class QString;

namespace vlm {

class DatabaseFileDialog;

// "Specify Database": the path of a database file to use, asked with the
// current path as the default; "" when the user cancels.
using DatabasePathPrompt = std::function<QString(const QString &path)>;

namespace services {

// The file dialogs of database and picture files
// (datamerge/databasefiledialog.h), for the main window's shared file dialog
// to install (frmMain installs fileDialogDatabaseNames at its load and
// removes it when it is destroyed);
// without one a save that needs a new file name saves nothing
// and no picture file is chosen.
inline Service<DatabaseFileDialog *> databaseFileDialog;

// The prompt for another database (askDatabasePath), for the data-source
// prompts to install; without one the database manager offers no change of
// database.
inline Service<DatabasePathPrompt> databasePathPrompt;

} // namespace services
} // namespace vlm
