#pragma once
// The columns of a table as the dialogs and pickers list them: one clsField
// a column, in the table's order, with its name and size and a type code
// that is -1 where the list cannot use the column. An empty table name, a
// missing database or table, or a failure gives an empty list.

#include "datamerge/clsField.h"
#include "document/fieldpresence.h"

#include <QList>
#include <QString>

class clsDatabase;

namespace vlm {
class Database;

// The columns of a data source's associated table, as the layer walkers and
// pasting ask for them: none while no database is open.
class AssociatedTableColumns final : public FieldPresence {
public:
    explicit AssociatedTableColumns(const clsDatabase &source)
        : source_(source)
    {
    }
    bool isFieldPresent(const QString &fieldName) const override;

private:
    const clsDatabase &source_;
};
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
