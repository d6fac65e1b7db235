/*
 * Implements Database on top of a shared detail::Connection to an SQLite file: creating and
 * opening files, listing and changing table definitions, and opening recordsets. Most methods
 * first resolve the caller's table name to its stored spelling with requireTable, check the names
 * and columns, then run SQL built with quoteName. Errors are reported through fail with
 * DbErrorNumber codes. Deleting a column falls back to rebuildWithout when SQLite's DROP COLUMN
 * refuses. openRecordset turns a Query into a FROM/WHERE/ORDER BY body with numbered placeholders,
 * counts the matches once, and hands the body to Recordset, which reads identities from it.
 */
#include "platform/database.h"

#include "platform/databaseengine.h"
#include "platform/databaserecordset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

namespace vlm {

using namespace DbErrorNumber;
using detail::Column;
using detail::fail;
using detail::failFileAccess;
using detail::quoteName;

namespace {

// Marks the files this program makes ("VLM1"); files made elsewhere open too.
constexpr int applicationId = 0x564C4D31;

// The quoted names of the columns, in the order the list gives them.
QStringList quotedNames(const QList<Column> &columns)
{
    QStringList names;
    for (const Column &column : columns)
        names.append(quoteName(column.field.name));
    return names;
}

// A column definition for a rebuilt table: the declared type when it is a
// plain type name, else ours; a default only when it is a plain literal.
QString rebuiltDefinition(const Column &column)
{
    // Accepts a name with an optional size, such as "VARCHAR(255)" or "DECIMAL(10, 2)"; any other
    // declared type is replaced by the one detail::declaredType writes for the field.
    static const QRegularExpression plainType(
        QStringLiteral("^[A-Za-z][A-Za-z0-9_ ]*(\\(\\s*[+-]?\\d+\\s*(,\\s*[+-]?\\d+\\s*)?\\))?$"));
    static const QRegularExpression plainLiteral(
        QStringLiteral("^(NULL|TRUE|FALSE|CURRENT_DATE|CURRENT_TIME|CURRENT_TIMESTAMP|"
                       "[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?|'([^']|'')*'|[xX]'[0-9A-Fa-f]*')$"),
        QRegularExpression::CaseInsensitiveOption);
    QString definition = quoteName(column.field.name) + QLatin1Char(' ');
    // An empty declared type stays empty, so the column is again created without a type.
    if (column.declaredType.isEmpty() || plainType.match(column.declaredType).hasMatch()) {
        definition += column.declaredType;
    } else {
        Field field = column.field;
        // A text or char field of size 0 is given size 255 before its type is written.
        if ((field.type == FieldType::Text || field.type == FieldType::Char) && field.size == 0)
            field.size = 255;
        definition += detail::declaredType(field);
    }
    if (column.notNull)
        definition += QLatin1String(" NOT NULL");
    const QString defaultValue = column.defaultValue.toString();
    // Only a valid default that is a plain literal (42, 'abc', X'0A', CURRENT_TIMESTAMP) is
    // carried over; any other default is dropped.
    if (column.defaultValue.isValid() && plainLiteral.match(defaultValue).hasMatch())
        definition += QLatin1String(" DEFAULT ") + defaultValue;
    return definition;
}

struct IndexColumn {
    int columnId;
    QString name;
    bool descending;
    QString collation;
};

struct Index {
    QString name;
    bool unique;
    QString origin; // "c" made by CREATE INDEX, "u" by a UNIQUE constraint, "pk"
    bool partial;
    QList<IndexColumn> columns;
};

// Every index of the table with its key columns in index order; "key = 1" leaves out the auxiliary
// columns that index_xinfo also lists.
QList<Index> indexesOf(const detail::Connection &connection, const QString &table)
{
    QList<Index> indexes;
    detail::Statement list(
        connection, QStringLiteral("SELECT name, \"unique\", origin, partial FROM pragma_index_list(?1)"));
    list.bindAll({table});
    while (list.step()) {
        indexes.append(Index{
            list.value(0).toString(), list.whole(1) != 0, list.value(2).toString(), list.whole(3) != 0, {}});
    }
    for (Index &index : indexes) {
        detail::Statement info(connection, QStringLiteral("SELECT cid, name, \"desc\", coll FROM "
                                                          "pragma_index_xinfo(?1) WHERE key = 1"));
        info.bindAll({index.name});
        while (info.step()) {
            index.columns.append(IndexColumn{int(info.whole(0)), info.value(1).toString(), info.whole(2) != 0,
                                             info.value(3).toString()});
        }
    }
    return indexes;
}

// A negative column id (rowid or expression) also counts as a use, so such an index is never
// carried into a rebuilt table. Names compare without case, as SQLite compares them.
bool usesColumn(const Index &index, const QString &column)
{
    return std::any_of(index.columns.cbegin(), index.columns.cend(), [&column](const IndexColumn &c) {
        return c.columnId < 0 || c.name.compare(column, Qt::CaseInsensitive) == 0;
    });
}

// With the order included, each column gets its collation and DESC, for CREATE INDEX. UNIQUE
// constraints take the names alone.
QString indexColumnList(const Index &index, bool withOrder)
{
    QStringList parts;
    for (const IndexColumn &column : index.columns) {
        QString part = quoteName(column.name);
        if (withOrder) {
            part += QLatin1String(" COLLATE ") + quoteName(column.collation);
            if (column.descending)
                part += QLatin1String(" DESC");
        }
        parts.append(part);
    }
    return parts.join(QLatin1String(", "));
}

// Deletes a column where SQLite's own DROP COLUMN cannot (a primary key,
// unique or indexed column): a new table with the other columns takes over
// the records, their identities and the indexes that do not use the column.
void rebuildWithout(detail::Connection &connection, const QString &table, const QList<Column> &columns,
                    const QString &dropped)
{
    QList<Column> kept;
    for (const Column &column : columns) {
        // A computed column aborts the rebuild, since the copy could not write it.
        if (!column.updatable)
            fail(CannotDeleteField, QStringLiteral("The table '%1' has computed fields.").arg(table));
        if (column.field.name.compare(dropped, Qt::CaseInsensitive) != 0)
            kept.append(column);
    }
    QList<Column> key;
    for (const Column &column : kept) {
        if (column.primaryKey > 0)
            key.append(column);
    }
    // The primaryKey value is the column's position in the key (0 means not in the key), so a
    // composite key keeps its column order.
    std::sort(key.begin(), key.end(),
              [](const Column &a, const Column &b) { return a.primaryKey < b.primaryKey; });
    // A single INTEGER primary key already carries the record identity as an ordinary copied
    // column.
    const bool keyIsRecordId =
        key.size() == 1
        && key.first().declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;

    const QList<Index> indexes = indexesOf(connection, table);
    QStringList definitions;
    for (const Column &column : kept)
        definitions.append(rebuiltDefinition(column));
    if (!key.isEmpty())
        definitions.append(QLatin1String("PRIMARY KEY (") + quotedNames(key).join(QLatin1String(", "))
                           + QLatin1Char(')'));
    // Only non-partial UNIQUE constraints ("u") that avoid the dropped column are rebuilt as table
    // constraints; the "pk" index is covered by the PRIMARY KEY clause.
    for (const Index &index : indexes) {
        if (index.origin == QLatin1String("u") && !index.partial && !usesColumn(index, dropped))
            definitions.append(QLatin1String("UNIQUE (") + indexColumnList(index, false) + QLatin1Char(')'));
    }

    // The records keep their identities where the table has a rowid of its own.
    const QString recordId = detail::recordIdName(connection, table, columns);
    const QString names = quotedNames(kept).join(QLatin1String(", "));
    // The rowid is copied as an extra column only when the key does not already carry it and
    // recordIdName gives a name that does not start with '"'.
    const bool keepsIdentity =
        !keyIsRecordId && !recordId.isEmpty() && !recordId.startsWith(QLatin1Char('"'));
    const QString copied = keepsIdentity ? recordId + QLatin1String(", ") + names : names;
    // The new table is built under a name no object uses, so it cannot clash before the rename.
    const QString building = connection.unusedName(table);

    // Create, copy, drop, rename and the remade indexes run in one transaction that is committed
    // only at the end.
    detail::Transaction transaction(connection);
    connection.execute(QLatin1String("CREATE TABLE ") + quoteName(building) + QLatin1String(" (")
                       + definitions.join(QLatin1String(", ")) + QLatin1Char(')'));
    connection.execute(QLatin1String("INSERT INTO ") + quoteName(building) + QLatin1String(" (") + copied
                       + QLatin1String(") SELECT ") + copied + QLatin1String(" FROM ") + quoteName(table));
    // The old table is dropped before the rename so its name is free; its indexes go with it,
    // which is why they are remade afterwards.
    connection.execute(QLatin1String("DROP TABLE ") + quoteName(table));
    connection.execute(QLatin1String("ALTER TABLE ") + quoteName(building) + QLatin1String(" RENAME TO ")
                       + quoteName(table));
    for (const Index &index : indexes) {
        // Only indexes made by CREATE INDEX that are not partial and avoid the dropped column are
        // remade; the others are lost.
        if (index.origin != QLatin1String("c") || index.partial || usesColumn(index, dropped))
            continue;
        connection.execute(QLatin1String(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ")
                           + quoteName(index.name) + QLatin1String(" ON ") + quoteName(table)
                           + QLatin1String(" (") + indexColumnList(index, true) + QLatin1Char(')'));
    }
    transaction.commit();
}

// Integer and floating types only; a bool is not counted as a number and so falls through to a
// type mismatch.
bool isNumberValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// The WHERE clause of a condition on a column; its values go to `values`.
QString conditionClause(const Column &column, const SearchCondition &condition, QVariantList &values)
{
    const detail::ValueKind kind = detail::valueKind(column.field.type);
    const QString name = quoteName(column.field.name);
    const auto mismatch = [&column]() {
        fail(TypeMismatch, QStringLiteral("Data type mismatch in the search condition on the field '%1'.")
                               .arg(column.field.name));
    };
    // Numbered after the values already collected, so the first value gets "?1".
    const QString placeholder = QLatin1Char('?') + QString::number(values.size() + 1);
    if (condition.op == SearchCondition::Op::Like) {
        // LIKE needs a string value on a column that is not binary. The pattern is passed first,
        // as vlm_jetlike(pattern, field).
        if (kind == detail::ValueKind::Binary || condition.value.typeId() != QMetaType::QString)
            mismatch();
        values.append(condition.value.toString());
        return QLatin1String("vlm_jetlike(") + placeholder + QLatin1String(", ") + name + QLatin1Char(')');
    }
    // Any operator other than Less or Equal is taken as greater-than.
    const QString op = condition.op == SearchCondition::Op::Less    ? QStringLiteral(" < ")
                       : condition.op == SearchCondition::Op::Equal ? QStringLiteral(" = ")
                                                                    : QStringLiteral(" > ");
    if (isNumberValue(condition.value)) {
        // Numbers are bound as doubles and compare only with whole or real columns.
        if (kind != detail::ValueKind::Whole && kind != detail::ValueKind::Real)
            mismatch();
        values.append(condition.value.toDouble());
        return name + op + placeholder;
    }
    if (condition.value.typeId() == QMetaType::QDateTime || condition.value.typeId() == QMetaType::QDate) {
        if (kind != detail::ValueKind::Date)
            mismatch();
        // A date alone becomes midnight of that day.
        const QDateTime dateTime = condition.value.typeId() == QMetaType::QDate
                                       ? QDateTime(condition.value.toDate(), QTime(0, 0))
                                       : condition.value.toDateTime();
        // Compared as points in time, so that a date stored in the short form
        // of other tools ("2005-12-10") is the same day as the program's own.
        values.append(detail::storageDateText(dateTime));
        return QLatin1String("julianday(") + name + QLatin1Char(')') + op + QLatin1String("julianday(")
               + placeholder + QLatin1Char(')');
    }
    // What is left is a string on a text column, compared without case through VLM_NOCASE; any
    // other value type is a mismatch.
    if (condition.value.typeId() != QMetaType::QString || kind != detail::ValueKind::Text)
        mismatch();
    values.append(condition.value.toString());
    return name + op + placeholder + QLatin1String(" COLLATE VLM_NOCASE");
}

} // namespace

// ---- files ----------------------------------------------------------------

Database::Database(std::shared_ptr<detail::Connection> connection)
    : connection_(std::move(connection))
{
}

Database::~Database() = default;

// An existing path is refused when it is a directory, or when it is a non-empty file and existing
// is Refuse. Otherwise it must be a regular file and is unlinked, so an empty file is replaced
// even under Refuse.
std::unique_ptr<Database> Database::create(const QString &path, ExistingFile existing)
{
    const QFileInfo info(path);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || (st.st_size > 0 && existing == ExistingFile::Refuse))
            fail(DatabaseExists, QStringLiteral("The database '%1' already exists.").arg(path));
        detail::refuseUnlessRegularFile(st.st_mode, path);
        if (::unlink(QFile::encodeName(path).constData()) != 0)
            failFileAccess(errno, QStringLiteral("replace"), path);
    }
    // The parent directory is checked only after any existing file has been dealt with.
    if (!info.absoluteDir().exists())
        fail(InvalidPath, QStringLiteral("'%1' is not a valid path.").arg(info.absolutePath()));
    std::shared_ptr<detail::Connection> connection = detail::Connection::open(path, true);
    // Stamps the new file with applicationId.
    connection->execute(QStringLiteral("PRAGMA application_id = %1").arg(applicationId));
    return std::unique_ptr<Database>(new Database(connection));
}

std::unique_ptr<Database> Database::open(const QString &path, const QString &master)
{
    const detail::DatabaseFileName file{path, master};
    const QFileInfo info(path);
    // A missing file, a directory or an empty file is refused before SQLite sees it.
    if (!info.exists())
        fail(FileNotFound, QStringLiteral("Could not find file %1.").arg(file.onDisk()));
    if (!info.isFile() || info.size() == 0)
        fail(NotADatabase, QStringLiteral("Cannot open the database as it is corrupted."));
    std::shared_ptr<detail::Connection> connection = detail::Connection::open(path, false, master);
    // SQLite opens lazily, so reading the schema here makes a file that is no database fail at
    // open.
    connection->execute(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    // A connection that could only read is refused, because a Database is always opened for
    // writing.
    if (connection->isReadOnly())
        fail(PermissionDenied,
             QStringLiteral("Permission denied: the file %1 cannot be opened for reading and writing.")
                 .arg(file.onDisk()));
    return std::unique_ptr<Database>(new Database(connection));
}

void Database::close()
{
    connection_->close();
}

bool Database::isOpen() const
{
    return connection_->isOpen();
}

QString Database::path() const
{
    return connection_->path();
}

// ---- table definitions ----------------------------------------------------

QStringList Database::tableNames() const
{
    detail::Statement statement(*connection_,
                                QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table'"));
    QStringList names;
    while (statement.step()) {
        const QString name = statement.value(0).toString();
        // SQLite's internal tables are skipped.
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            names.append(name);
    }
    // Sorted without case, with ties broken by exact spelling, so "Abc" comes before "abc" and
    // both come before "b".
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

namespace {

// The stored spelling of a table name; ItemNotFound when no table has it.
QString requireTable(const detail::Connection &connection, const QString &table)
{
    const QString stored = connection.tableName(table);
    if (stored.isEmpty())
        fail(ItemNotFound, QStringLiteral("There is no table '%1' in the database.").arg(table));
    return stored;
}

const Column &requireColumn(const QList<Column> &columns, const QString &table, const QString &column)
{
    const Column *found = detail::findColumn(columns, column);
    if (!found)
        fail(ItemNotFound, QStringLiteral("There is no field '%1' in the table '%2'.").arg(column, table));
    return *found;
}

void requireName(const QString &name, const char *what)
{
    if (name.isEmpty())
        fail(InvalidName, QStringLiteral("A %1 needs a name.").arg(QLatin1String(what)));
}

} // namespace

QList<Field> Database::fields(const QString &table) const
{
    QList<Field> fields;
    for (const Column &column : connection_->columns(requireTable(*connection_, table)))
        fields.append(column.field);
    return fields;
}

void Database::createTable(const QString &table, const QList<Field> &columns)
{
    requireName(table, "table");
    // Any schema object of that name blocks the table, not only another table.
    if (connection_->hasObject(table))
        fail(TableExists, QStringLiteral("Table '%1' already exists.").arg(table));
    if (columns.isEmpty())
        fail(NoFieldDefined, QStringLiteral("No field defined: cannot create the table '%1'.").arg(table));
    QStringList definitions;
    for (int i = 0; i < columns.size(); ++i) {
        // Duplicate field names are checked without case, as SQLite checks them, before anything
        // is created.
        for (int k = 0; k < i; ++k) {
            if (columns.at(k).name.compare(columns.at(i).name, Qt::CaseInsensitive) == 0)
                fail(FieldDefinedTwice,
                     QStringLiteral("Cannot define field '%1' more than once.").arg(columns.at(i).name));
        }
        definitions.append(quoteName(columns.at(i).name) + QLatin1Char(' ')
                           + detail::declaredType(columns.at(i)));
    }
    connection_->execute(QLatin1String("CREATE TABLE ") + quoteName(table) + QLatin1String(" (")
                         + definitions.join(QLatin1String(", ")) + QLatin1Char(')'));
}

void Database::renameTable(const QString &table, const QString &newName)
{
    const QString stored = requireTable(*connection_, table);
    requireName(newName, "table");
    // The exact same spelling is a no-op.
    if (stored == newName)
        return;
    // The stored name matches the new name, so the two differ only in case. The table passes
    // through an unused name inside one transaction.
    if (connection_->tableName(newName) == stored) {
        // Only the case changes, which SQLite takes for a clash with itself.
        const QString between = connection_->unusedName(stored);
        detail::Transaction transaction(*connection_);
        connection_->execute(QLatin1String("ALTER TABLE ") + quoteName(stored) + QLatin1String(" RENAME TO ")
                             + quoteName(between));
        connection_->execute(QLatin1String("ALTER TABLE ") + quoteName(between) + QLatin1String(" RENAME TO ")
                             + quoteName(newName));
        transaction.commit();
        return;
    }
    if (connection_->hasObject(newName))
        fail(TableExists, QStringLiteral("Table '%1' already exists.").arg(newName));
    connection_->execute(QLatin1String("ALTER TABLE ") + quoteName(stored) + QLatin1String(" RENAME TO ")
                         + quoteName(newName));
}

void Database::deleteTable(const QString &table)
{
    connection_->execute(QLatin1String("DROP TABLE ") + quoteName(requireTable(*connection_, table)));
}

void Database::addColumn(const QString &table, const Field &column)
{
    const QString stored = requireTable(*connection_, table);
    // The new field's name is checked without case against the existing columns.
    if (detail::findColumn(connection_->columns(stored), column.name))
        fail(FieldDefinedTwice, QStringLiteral("Cannot define field '%1' more than once.").arg(column.name));
    connection_->execute(QLatin1String("ALTER TABLE ") + quoteName(stored) + QLatin1String(" ADD COLUMN ")
                         + quoteName(column.name) + QLatin1Char(' ') + detail::declaredType(column));
}

void Database::renameColumn(const QString &table, const QString &column, const QString &newName)
{
    const QString stored = requireTable(*connection_, table);
    const QList<Column> columns = connection_->columns(stored);
    const Column &old = requireColumn(columns, stored, column);
    requireName(newName, "field");
    // Renaming to the same spelling does nothing.
    if (old.field.name == newName)
        return;
    const Column *clash = detail::findColumn(columns, newName);
    // findColumn finds the old column itself on a case-only rename; only a different column is a
    // clash.
    if (clash && clash != &old)
        fail(FieldDefinedTwice, QStringLiteral("Cannot define field '%1' more than once.").arg(newName));
    connection_->execute(QLatin1String("ALTER TABLE ") + quoteName(stored) + QLatin1String(" RENAME COLUMN ")
                         + quoteName(old.field.name) + QLatin1String(" TO ") + quoteName(newName));
}

void Database::deleteColumn(const QString &table, const QString &column)
{
    const QString stored = requireTable(*connection_, table);
    const QList<Column> columns = connection_->columns(stored);
    const Column &dropped = requireColumn(columns, stored, column);
    // A table is never left without fields.
    if (columns.size() == 1)
        fail(CannotDeleteField,
             QStringLiteral("Cannot delete the field '%1': a table needs at least one field.")
                 .arg(dropped.field.name));
    try {
        connection_->execute(QLatin1String("ALTER TABLE ") + quoteName(stored)
                             + QLatin1String(" DROP COLUMN ") + quoteName(dropped.field.name));
    } catch (const DatabaseError &refused) {
        // Only EngineFailure and UnknownColumn from DROP COLUMN lead to the rebuild; any other
        // error propagates unchanged.
        if (refused.number() != EngineFailure && refused.number() != UnknownColumn)
            throw;
        try {
            rebuildWithout(*connection_, stored, columns, dropped.field.name);
        } catch (const DatabaseError &failed) {
            // A failed rebuild is reported as CannotDeleteField, carrying the rebuild's own
            // description.
            fail(CannotDeleteField, QStringLiteral("Cannot delete the field '%1': %2")
                                        .arg(dropped.field.name, failed.description()));
        }
    }
}

// ---- queries --------------------------------------------------------------

std::unique_ptr<Recordset> Database::openRecordset(const Query &query)
{
    const QString table = connection_->tableName(query.table);
    // Here a missing table is TableNotFound, unlike the ItemNotFound that the definition methods
    // give.
    if (table.isEmpty())
        fail(TableNotFound, QStringLiteral("Cannot find the table '%1'.").arg(query.table));
    const QList<Column> columns = connection_->columns(table);
    const QString recordId = detail::recordIdName(*connection_, table, columns);

    // A table without a record identity of its own numbers its records in
    // the order of all their values: the same records, the same numbers.
    QString identity = recordId;
    QString source = quoteName(table);
    if (recordId.isEmpty()) {
        // Underscores are appended until no column has the name, so a table with a column
        // vlm_position numbers its records as vlm_position_.
        identity = QStringLiteral("vlm_position");
        while (detail::findColumn(columns, identity))
            identity += QLatin1Char('_');
        const QString names = quotedNames(columns).join(QLatin1String(", "));
        source = QLatin1String("(SELECT row_number() OVER (ORDER BY ") + names + QLatin1String(") AS ")
                 + identity + QLatin1String(", ") + names + QLatin1String(" FROM ") + quoteName(table)
                 + QLatin1Char(')');
    }

    QString body = QLatin1String(" FROM ") + source;
    QVariantList values;
    // At most one search condition is applied; its column must exist.
    if (!query.condition.isEmpty()) {
        const Column *column = detail::findColumn(columns, query.condition.column);
        if (!column)
            fail(UnknownColumn,
                 QStringLiteral("Unknown field '%1' in the search condition.").arg(query.condition.column));
        body += QLatin1String(" WHERE ") + conditionClause(*column, query.condition, values);
    }
    QString order = QLatin1String(" ORDER BY ");
    // Sorting needs both a field and an order; text is sorted without case through VLM_NOCASE.
    if (!query.sortColumn.isEmpty() && query.sortOrder != SortOrder::None) {
        const Column *column = detail::findColumn(columns, query.sortColumn);
        if (!column)
            fail(UnknownColumn, QStringLiteral("Unknown sort field '%1'.").arg(query.sortColumn));
        order += quoteName(column->field.name) + QLatin1String(" COLLATE VLM_NOCASE ")
                 + QLatin1String(query.sortOrder == SortOrder::Descending ? "DESC" : "ASC")
                 + QLatin1String(", ");
    }
    // The identity always ends the order, so records with equal sort values still come in one
    // fixed order.
    order += identity;

    // The records are counted now; their identities are read a window at a
    // time as the set reaches them, so that opening costs what it shows.
    detail::Statement counting(*connection_, QLatin1String("SELECT count(*)") + body);
    counting.bindAll(values);
    counting.step();
    const qint64 count = counting.whole(0);
    counting.reset();
    // The count is capped at the largest int.
    return std::unique_ptr<Recordset>(
        new Recordset(connection_, table, columns, recordId,
                      Recordset::Identities{identity, body, !query.condition.isEmpty(), order, values,
                                            int(std::min<qint64>(count, std::numeric_limits<int>::max()))}));
}

} // namespace vlm
