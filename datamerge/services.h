#pragma once
// The services of the database merge: what it asks of the main window. The
// entry says who installs it and what the merge does while none is.

#include "platform/service.h"

namespace vlm {

class DatabaseFileDialog;

namespace services {

// The file dialog of a new database file (datamerge/databasefiledialog.h):
// the main window installs fileDialogDatabaseNames while it exists; without
// one a save that needs a new file name saves nothing.
inline Service<DatabaseFileDialog *> databaseFileDialog;

} // namespace services
} // namespace vlm
