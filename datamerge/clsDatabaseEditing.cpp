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

// A variant that is invalid or null, or a string with no characters, counts as empty; a number 0
// or a string of spaces does not.
bool isEmptyValue(const QVariant &value)
{
    return !value.isValid() || value.isNull()
           || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

// handlingFailures runs the change and passes any error of the kinds vlm::ErrorsAndMemory covers
// to the handler, whose description becomes the last error. The flag and the cleared message
// follow only a True result, so a change that returns False after showing its own message keeps
// lastErrorMessage_ as it was.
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

// Only the definition list grows here and nothing is written to the database, yet the changed flag
// is set. A size is kept only for Text: a Text column of size 50 records 50, any other type given
// 50 records 0.
bool clsDatabase::addFieldInTableDefinition(const QString &fieldName, int fieldType, int32_t fieldSize,
                                            QList<vlm::Field> &tableDefinition)
{
    if (!vlm::isNewColumnType(fieldType)) {
        lastErrorMessage_ = QStringLiteral("Invalid field type");
        return false;
    }
    tableDefinition.append(
        vlm::Field{fieldName, fieldType, fieldType == vlm::FieldType::Text ? fieldSize : 0});
    databaseChanged_ = true;
    lastErrorMessage_.clear();
    return true;
}

// The first column is checked before anything is made, so an invalid type leaves the database
// untouched with "Invalid field type"; the table is then created with that single column.
bool clsDatabase::addTable(const QString &tableName, const QString &fieldName, int fieldType,
                           int32_t fieldSize)
{
    if (!isDatabaseAssociated()) {
        lastErrorMessage_ = QStringLiteral("Create a new database or open a database before adding tables");
        return false;
    }
    QList<vlm::Field> definition;
    if (!addFieldInTableDefinition(fieldName, fieldType, fieldSize, definition))
        return false;
    return changeWorkingCopy([&] {
        database_->createTable(tableName, definition);
        return true;
    });
}

bool clsDatabase::editTable(const QString &tableName, const QString &newTableName)
{
    if (!isDatabaseAssociated()) {
        lastErrorMessage_ = QStringLiteral("Create a new database or open a database before editing tables.");
        return false;
    }
    // Errors of the rename leave the engine's description in the last error and the changed flag
    // as it was.
    return changeWorkingCopy([&] {
        database_->renameTable(tableName, newTableName);
        return true;
    });
}

bool clsDatabase::deleteTable(const QString &tableName)
{
    if (tableName.isEmpty()) {
        lastErrorMessage_ = QStringLiteral("No table has been selected for deleting");
        return false;
    }
    // No association test comes first here, unlike addTable and editTable: a missing database
    // becomes an ObjectClosed error inside the change, so "No database is open." reaches the last
    // error message.
    return changeWorkingCopy([&] {
        if (!database_)
            throw DatabaseError(DbErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
        database_->deleteTable(tableName);
        return true;
    });
}

bool clsDatabase::addField(const QString &fieldName, int fieldType, int32_t fieldSize,
                           const QString &tableName)
{
    // Failures are not caught here but reported by addDBField itself, which gets the raw pointer
    // (null while no database is open) and the table name as given; a False return leaves the last
    // error message untouched.
    if (!modDatabaseDriver::addDBField(database_.get(), tableName, fieldName, fieldType, fieldSize))
        return false;
    databaseChanged_ = true;
    lastErrorMessage_.clear();
    return true;
}

bool clsDatabase::editField(const QString &oldFieldName, const QString &newFieldName,
                            const QString &tableName)
{
    // An empty table name falls back to the associated table, which may itself be empty.
    const QString table = tableName.isEmpty() ? associatedTable_ : tableName;
    return changeWorkingCopy([&] {
        if (!database_)
            throw DatabaseError(DbErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
        database_->renameColumn(table, oldFieldName, newFieldName);
        return true;
    });
}

bool clsDatabase::deleteField(const QString &fieldName, const QString &tableName)
{
    const QString table = tableName.isEmpty() ? associatedTable_ : tableName;
    // The column count is read apart from the change, so a failed read leaves the engine's text
    // and returns False without touching the changed flag; an empty result marks that failure.
    const std::optional<bool> onlyColumn = vlm::handlingFailures(
        vlm::ErrorsAndMemory,
        [&]() -> std::optional<bool> {
            if (!database_)
                throw DatabaseError(DbErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
            // One column (or none) refuses the delete; two columns give size 2, so the delete goes
            // ahead.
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
        database_->deleteColumn(table, fieldName);
        return true;
    });
}

// Each named entry is matched to a column of the set by name without regard to case, and an
// unknown name throws ItemNotFound, which ends the whole change. Values are taken by position; a
// position past the end of columnValues reads as an invalid QVariant and so is empty.
bool clsDatabase::writeRecordValues(vlm::Recordset &records, const QStringList &columnNames,
                                    const QVariantList &columnValues, bool editing)
{
    const QList<vlm::Field> fields = records.fields();
    for (qsizetype i = 0; i < columnNames.size(); ++i) {
        if (columnNames.at(i).isEmpty())
            continue;
        int column = 0;
        while (column < fields.size()
               && fields.at(column).name.compare(columnNames.at(i), Qt::CaseInsensitive) != 0)
            ++column;
        if (column == fields.size())
            throw DatabaseError(DbErrorNumber::ItemNotFound,
                                QStringLiteral("There is no field '%1' in the table '%2'.")
                                    .arg(columnNames.at(i), records.tableName()));
        const QVariant value = columnValues.value(i);
        // For a picture column a non-empty value goes to appendPictureFile, whose False stops the
        // loop before the remaining columns are written.
        const bool picture = vlm::fieldKind(fields.at(column).type) == vlm::FieldKind::Picture;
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
            // Only while editing is a FieldNotUpdatable error absorbed and the loop continued; in
            // a new record every error, and in an edit any other error, propagates.
            if (!editing || error.number() != DbErrorNumber::FieldNotUpdatable)
                throw;
            modError::showMessage(modError::Information,
                                  fields.at(column).name
                                      + QStringLiteral(" is not updatable. Continuing with other updates."));
        }
    }
    return true;
}

bool clsDatabase::addRecord(const QString &tableName, const QStringList &columnNames,
                            const QVariantList &columnValues)
{
    return changeWorkingCopy([&] {
        const std::unique_ptr<vlm::Recordset> records =
            modDatabaseDriver::openRecordset(database_.get(), vlm::Query{tableName});
        records->addNew();
        // A False here returns before update, so the new record is not stored and the changed flag
        // stays clear.
        if (!writeRecordValues(*records, columnNames, columnValues, false))
            return false;
        records->update();
        records->close();
        return true;
    });
}

bool clsDatabase::editRecord(vlm::Recordset &rs, int32_t recordCount, const QStringList &columnNames,
                             const QVariantList &columnValues)
{
    return changeWorkingCopy([&] {
        // recordCount is the 0-based position, so 0 is the first record of rs; the set is closed
        // only when every step succeeds.
        rs.setAbsolutePosition(recordCount);
        rs.edit();
        if (!writeRecordValues(rs, columnNames, columnValues, true))
            return false;
        rs.update();
        rs.close();
        return true;
    });
}
