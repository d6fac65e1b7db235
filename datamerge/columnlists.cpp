/*
 * Builds the column lists for the pickers from one routine. That routine reads a table's fields
 * and keeps each type code only where the given predicate accepts it. The three public functions
 * differ only in the predicate they pass.
 */
#include "datamerge/columnlists.h"

#include "common/failures.h"
#include "datamerge/modDatabaseDriver.h"
#include "platform/database.h"

namespace modDatabaseDriver {
namespace {

QList<clsField> columns(const vlm::Database *database, const QString &table, bool (*usable)(int))
{
    if (!database || table.isEmpty())
        return {};
    // The read runs inside skippingFailures with ErrorsOnly, which is how a failure ends in the
    // empty list the header promises.
    return vlm::skippingFailures(vlm::ErrorsOnly, [&] {
        QList<clsField> list;
        for (const vlm::Field &field : database->fields(table))
            list.append(clsField(field.name, int16_t(usable(field.type) ? field.type : -1), field.size));
        return list;
    });
}

} // namespace

QList<clsField> getTableFields(const vlm::Database *database, const QString &table)
{
    return columns(database, table, &clsField::isValidFieldType);
}

QList<clsField> getTextFields(const vlm::Database *database, const QString &table)
{
    return columns(database, table, &clsField::isNormalFieldType);
}

QList<clsField> getPictureFields(const vlm::Database *database, const QString &table)
{
    return columns(database, table, &clsField::isPictureFieldType);
}

} // namespace modDatabaseDriver
