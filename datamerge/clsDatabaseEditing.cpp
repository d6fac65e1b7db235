// The changes that the database manager and its dialogs make to the tables,
// columns and records of the working copy.

#include "datamerge/clsDatabase.h"

#include "common/failures.h"
#include "common/modError.h"
#include "datamerge/modDatabaseDriver.h"
#include "datamerge/recordediting.h"

#include <optional>

using vlm::DatabaseError;
namespace DbErrorNumber = vlm::DbErrorNumber;

namespace {

bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull()
           || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

bool clsDatabase::changeWorkingCopy(const std::function<bool()> &change)
{
    const bool changed = vlm::handlingFailures(vlm::ErrorsAndMemory, change, [this](const vlm::Error &error) {
        lastErrorMessage_ = error.description();
    });
    if (!changed)
        return false;
    databaseChanged_ = true;
    lastErrorMessage_.clear();
    return true;
}

bool clsDatabase::addFieldInTableDefinition(const QString &field_name, int field_type, int32_t field_size,
                                            QList<vlm::Field> &table_definition)
{
    if (!modDatabaseDriver::isNewColumnType(field_type)) {
        lastErrorMessage_ = QStringLiteral("Invalid field type");
        return false;
    }
    table_definition.append(vlm::Field{field_name, field_type, field_type == vlm::FieldType::Text ? field_size : 0});
    databaseChanged_ = true;
    lastErrorMessage_.clear();
    return true;
}

bool clsDatabase::addTable(const QString &table_name, const QString &field_name, int field_type, int32_t field_size)
{
    if (!isDatabaseAssociated()) {
        lastErrorMessage_ = QStringLiteral("Create a new database or open a database before adding tables");
        return false;
    }
    QList<vlm::Field> definition;
    if (!addFieldInTableDefinition(field_name, field_type, field_size, definition))
        return false;
    return changeWorkingCopy([&] {
        database_->createTable(table_name, definition);
        return true;
    });
}

bool clsDatabase::editTable(const QString &table_name, const QString &newTableName)
{
    if (!isDatabaseAssociated()) {
        lastErrorMessage_ = QStringLiteral("Create a new database or open a database before editing tables.");
        return false;
    }
    return changeWorkingCopy([&] {
        database_->renameTable(table_name, newTableName);
        return true;
    });
}

bool clsDatabase::deleteTable(const QString &table_name)
{
    if (table_name.isEmpty()) {
        lastErrorMessage_ = QStringLiteral("No table has been selected for deleting");
        return false;
    }
    return changeWorkingCopy([&] {
        if (!database_)
            throw DatabaseError(DbErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
        database_->deleteTable(table_name);
        return true;
    });
}

bool clsDatabase::addField(const QString &field_name, int field_type, int32_t field_size, const QString &table_name)
{
    if (!modDatabaseDriver::addDBField(database_.get(), table_name, field_name, field_type, field_size))
        return false;
    databaseChanged_ = true;
    lastErrorMessage_.clear();
    return true;
}

bool clsDatabase::editField(const QString &old_field_name, const QString &new_field_name, const QString &table_name)
{
    const QString table = table_name.isEmpty() ? associatedTable_ : table_name;
    return changeWorkingCopy([&] {
        if (!database_)
            throw DatabaseError(DbErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
        database_->renameColumn(table, old_field_name, new_field_name);
        return true;
    });
}

bool clsDatabase::deleteField(const QString &field_name, const QString &table_name)
{
    const QString table = table_name.isEmpty() ? associatedTable_ : table_name;
    const std::optional<bool> onlyColumn = vlm::handlingFailures(
        vlm::ErrorsAndMemory,
        [&]() -> std::optional<bool> {
            if (!database_)
                throw DatabaseError(DbErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
            return database_->fields(table).size() <= 1;
        },
        [this](const vlm::Error &error) { lastErrorMessage_ = error.description(); });
    if (!onlyColumn)
        return false;
    if (*onlyColumn) {
        lastErrorMessage_ =
            QStringLiteral("This field cannot be deleted. Atleast one field has to be present in the table.");
        return false;
    }
    return changeWorkingCopy([&] {
        database_->deleteColumn(table, field_name);
        return true;
    });
}

bool clsDatabase::writeRecordValues(vlm::Recordset &records, const QStringList &column_names,
                                    const QVariantList &column_values, bool editing)
{
    const QList<vlm::Field> fields = records.fields();
    for (qsizetype i = 0; i < column_names.size(); ++i) {
        if (column_names.at(i).isEmpty())
            continue;
        int column = 0;
        while (column < fields.size() && fields.at(column).name.compare(column_names.at(i), Qt::CaseInsensitive) != 0)
            ++column;
        if (column == fields.size())
            throw DatabaseError(DbErrorNumber::ItemNotFound, QStringLiteral("There is no field '%1' in the table '%2'.")
                                                                 .arg(column_names.at(i), records.tableName()));
        const QVariant value = column_values.value(i);
        const bool picture = fields.at(column).type == vlm::FieldType::Binary
                             || fields.at(column).type == vlm::FieldType::LongBinary;
        try {
            // A new record's empty box is Null in every column; an edited
            // record's picture box names the file to store.
            if (isEmptyValue(value) && !(editing && picture))
                records.setValue(column, QVariant());
            else if (picture && !modDatabaseDriver::appendPictureFile(value.toString(), records, column))
                return false;
            else if (!picture)
                records.setValue(column, value);
        } catch (const DatabaseError &error) {
            if (!editing || error.number() != DbErrorNumber::FieldNotUpdatable)
                throw;
            modError::showMessage(modError::Information,
                                  fields.at(column).name + QStringLiteral(" is not updatable. Continuing with other updates."));
        }
    }
    return true;
}

bool clsDatabase::addRecord(const QString &table_name, const QStringList &column_names,
                            const QVariantList &column_values)
{
    return changeWorkingCopy([&] {
        const std::unique_ptr<vlm::Recordset> records =
            modDatabaseDriver::openRecordset(database_.get(), vlm::Query{table_name});
        records->addNew();
        if (!writeRecordValues(*records, column_names, column_values, false))
            return false;
        records->update();
        records->close();
        return true;
    });
}

bool clsDatabase::editRecord(vlm::Recordset &rs, int32_t record_count, const QStringList &column_names,
                             const QVariantList &column_values)
{
    return changeWorkingCopy([&] {
        rs.setAbsolutePosition(record_count);
        rs.edit();
        if (!writeRecordValues(rs, column_names, column_values, true))
            return false;
        rs.update();
        rs.close();
        return true;
    });
}
