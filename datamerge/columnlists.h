#pragma once
// The columns of a table as the dialogs and pickers list them: one clsField
// a column, in the table's order, with its name and size and a type code
// that is -1 where the list cannot use the column. An empty table name, a
// missing database or table, or a failure gives an empty list.

#include "datamerge/clsField.h"

#include <QList>
#include <QString>

namespace vlm {
class Database;
} // namespace vlm

namespace modDatabaseDriver {

// Every column; the code of each valid type (clsField::isValidFieldType).
QList<clsField> getTableFields(const vlm::Database *database, const QString &table);
// The columns a merge field, a barcode or the envelope wizard can show: the
// code of each valid type but the binary ones.
QList<clsField> getTextFields(const vlm::Database *database, const QString &table);
// The columns a merge picture can show: the code of the binary types only.
QList<clsField> getPictureFields(const vlm::Database *database, const QString &table);

} // namespace modDatabaseDriver
