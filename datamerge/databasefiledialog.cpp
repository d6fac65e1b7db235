#include "datamerge/databasefiledialog.h"

namespace vlm {
namespace {

DatabaseFileDialog *&installed()
{
    static DatabaseFileDialog *dialog = nullptr;
    return dialog;
}

} // namespace

DatabaseFileDialog *databaseFileDialog()
{
    return installed();
}

void setDatabaseFileDialog(DatabaseFileDialog *dialog)
{
    installed() = dialog;
}

} // namespace vlm
