/*
 * Backs the Add Table dialog. add checks the name and creates the table with a 50-character Text
 * column named Field1. It seeds a sample row in that column and has the manager rebuild its view,
 * each step only after the one before succeeds.
 */
#include "datamerge/dialogs/addtable.h"

#include "common/failures.h"
#include "common/modError.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/clsValidation.h"
#include "datamerge/dialogs/dialogmessages.h"
#include "datamerge/dialogs/managerrefresh.h"
#include "datamerge/recordediting.h"

namespace vlm {

bool AddTable::add()
{
    // add stands for "cmdAdd_Click" in failure reports.
    return reportingFailures(QStringLiteral("cmdAdd_Click"), [&] {
        // Checked before the data source is touched, so a refused name never reaches addTable.
        if (!clsValidation::isValidName(name_)) {
            dbmessages::showErrorBox(dbmessages::InvalidTableName);
            return false;
        }
        const QString column = QStringLiteral("Field1");
        if (!source_.addTable(name_, column, FieldType::Text, 50)) {
            modError::showMessage(modError::ErrorKind, source_.getLastErrorMessage());
            return false;
        }
        modDatabaseDriver::addSampleRecord(source_, name_, column, FieldType::Text);
        if (manager_)
            manager_->resetUI();
        // Emptied only on success, which disables Add until the next name is typed.
        name_.clear();
        return true;
    });
}

} // namespace vlm
