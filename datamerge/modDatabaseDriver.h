#pragma once
// Plain functions over database files: making new files, listing tables and
// columns, the text of the current query, search conditions and the one
// place where record sets are opened.
//
// A user table is any table whose name does not begin with "msys" (in any
// case). Tables come in the order the engine lists them (alphabetical).

#include "platform/database.h"
#include "platform/databasequery.h"
#include "platform/databaserecordset.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace modDatabaseDriver {

// File-dialog filters ("caption|patterns|caption|patterns") for database files.
inline const QString DatabaseOpenFilter = QStringLiteral("SQLite Database|*.db;*.sqlite;*.sqlite3");
inline const QString DatabaseSaveFilter =
    QStringLiteral("SQLite Database|*.db;*.sqlite;*.sqlite3|All files|*.*");

// The sample database: templates/VellumoSample.db in the folder where the
// program writes its files.
QString getSampleDatabasePath();

// Creates an empty database file and returns its path. An empty path makes a
// new temporary file "db...tmp" in the program's temp folder. A file that
// already holds something is never replaced. Failures are reported under
// "createDatabase" and give "".
QString createDatabase(const QString &path);

// Creates a database file holding the default table (see fillDefaultDatabase).
// Failures are reported under "createDatabase" or "createDefaultDatabase".
bool createDefaultDatabase(const QString &dbPath);

// Adds the table "Table1" with one Text column "Field1" of size 50 and one
// record holding "ABC". Throws vlm::DatabaseError.
void fillDefaultDatabase(vlm::Database &database);

// The user tables; empty without a database or when listing fails.
QStringList getTableNames(const vlm::Database *database);
// The first user table; "" when there is none or listing fails.
QString getFirstTableName(const vlm::Database *database);
// True when a table has exactly that name (case-sensitive); False for an
// empty name, without a database, or on any failure.
bool isTablePresent(const vlm::Database *database, const QString &name);
// True when the table is present and has a column of that name (compared
// without regard to case); False without a database or on any failure.
bool isFieldPresent(const vlm::Database *database, const QString &table, const QString &column);
// Deletes every user table; False at the first failure.
bool deleteAllTables(vlm::Database *database);

// The text of the current query:
//   "select * from [table] "  (then " where " + condition when there is one)
//   and " order by [field] ASC" or " DESC" for sort order 0 or 1.
// A sort field with any other sort order gives "".
QString buildQueryString(const QString &table, const QString &condition, const QString &sortField,
                         int sortOrder);

// A search condition as the search dialog builds it, for a column of the
// given FieldTypeCode and option 1 to 3:
//   numbers (3-7, 16, 19-21): > = <   the value read as a number (the
//                                     user's decimal separator or a point)
//                                     and written in the C form (12.5)
//   dates (8):                < = >   the value read as a date (year first,
//                                     or the user's short or long date
//                                     format) and written #yyyy-MM-dd#
//   text (10, 18):   like 'v*', like '*v*', = 'v'   single quotes doubled;
//                                     in a like pattern the wildcards *, ?,
//                                     # and [ of the value are bracketed, so
//                                     the value matches as typed
// "" when the type cannot be searched, the option is not 1 to 3, or the
// value is not a number or date as the type needs (or is empty for text).
QString buildSearchCondition(const QString &column, int fieldType, int option, const QString &value);

// How the search dialog offers a column of a FieldTypeCode: the captions of
// options 1 to 3 (none for a type that cannot be searched), what it says of
// a value that makes no condition, and whether the value is picked from the
// date dialog rather than typed.
struct ColumnSearch {
    QStringList captions;
    QString badValue;
    bool datePicked = false;
};
ColumnSearch columnSearch(int fieldType);

// A record set over a query text of the shape buildQueryString makes (or
// over a query already in parts). Throws vlm::DatabaseError: ObjectClosed
// without a database, SyntaxError for any text of another shape, and the
// engine's errors for a table or column that does not fit.
std::unique_ptr<vlm::Recordset> openRecordset(vlm::Database *database, const QString &sql);
std::unique_ptr<vlm::Recordset> openRecordset(vlm::Database *database, const vlm::Query &query);

} // namespace modDatabaseDriver
