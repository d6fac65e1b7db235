/*
 * Free functions over vlm::Database. They create a database file (a temporary one when no path is
 * given) and fill it with a starter table. They list and check the user tables and their fields,
 * and build the SQL text for record queries and search conditions. The two openRecordset overloads
 * open record sets through requireDatabase, so a null database throws DatabaseError instead of
 * being dereferenced. Table lookups run inside skippingFailures, and createDatabase and
 * createDefaultDatabase report their own errors.
 */
#include "datamerge/modDatabaseDriver.h"

#include "common/failures.h"
#include "common/modError.h"
#include "common/modFileOperations.h"
#include "common/numbertext.h"
#include "platform/paths.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <optional>

using vlm::DatabaseError;
namespace DbErrorNumber = vlm::DbErrorNumber;

namespace modDatabaseDriver {
namespace {

bool isUserTable(const QString &name)
{
    // Names starting with "msys", in any case, are left out of getTableNames and so of
    // deleteAllTables.
    return !name.startsWith(QLatin1String("msys"), Qt::CaseInsensitive);
}

// A date as the user typed or picked it: year first, or in the user's short
// or long date format; a two-digit year counts from 1930 to 2029.
QDate readDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    // A year-first text is tried first, so it reads the same in every locale.
    const QDate iso = QDate::fromString(trimmed, Qt::ISODate);
    if (iso.isValid())
        return iso;
    const QLocale locale;
    for (const QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat}) {
        const QString pattern = locale.dateFormat(format);
        // A four-digit-year format is used as it stands; if it fails, the next format is tried.
        if (pattern.contains(QLatin1String("yyyy"))) {
            const QDate date = locale.toDate(trimmed, pattern);
            if (date.isValid())
                return date;
            continue;
        }
        // A format with a two-digit year takes four digits as well.
        const QDate full =
            locale.toDate(trimmed, QString(pattern).replace(QLatin1String("yy"), QLatin1String("yyyy")));
        if (full.isValid())
            return full;
        const QDate date = locale.toDate(trimmed, pattern);
        if (date.isValid())
            return date.year() < 1930 ? date.addYears(100) : date;
    }
    return {};
}

// A text that a like pattern matches as it stands: each wildcard character
// in brackets.
QString likeLiteral(const QString &text)
{
    QString literal;
    for (const QChar c : text) {
        // Each of * ? # [ is wrapped in brackets, so "a*b" becomes "a[*]b" and matches only a
        // literal star.
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#') || c == QLatin1Char('['))
            literal += QLatin1Char('[') + c + QLatin1Char(']');
        else
            literal += c;
    }
    return literal;
}

vlm::Database &requireDatabase(vlm::Database *database)
{
    if (!database)
        throw DatabaseError(DbErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
    return *database;
}

} // namespace

QString getSampleDatabasePath()
{
    return vlm::Paths::writableFolder() + QStringLiteral("/templates/VellumoSample.db");
}

QString createDatabase(const QString &path)
{
    QString target = path;
    const auto onFailure = [&](const vlm::Error &error) {
        // Only a temporary file made here is deleted on failure; a path the caller gave is left
        // alone.
        if (path.isEmpty() && !target.isEmpty())
            modFileOperations::deleteFile(target);
        modError::reportError(QStringLiteral("createDatabase"), error);
    };
    // Of the system's errors, only the database's own come out of here.
    return vlm::handlingFailures(
        vlm::ErrorsOnly,
        [&] {
            if (target.isEmpty()) {
                const QString folder = modFileOperations::getTempFolder();
                target = modFileOperations::createTempFileName(folder, QStringLiteral("db"));
                if (target.isEmpty())
                    throw DatabaseError(
                        DbErrorNumber::InvalidPath,
                        QStringLiteral("Cannot create a file in the folder '%1'.").arg(folder));
            }
            // The path is returned only after the file is created.
            vlm::Database::create(target);
            return target;
        },
        onFailure);
}

bool createDefaultDatabase(const QString &dbPath)
{
    const QString path = createDatabase(dbPath);
    if (path.isEmpty())
        return false;
    // The new file is opened and filled; an error in either step is reported under
    // createDefaultDatabase.
    return vlm::reportingFailures(QStringLiteral("createDefaultDatabase"), vlm::ErrorsOnly,
                                  [&] { fillDefaultDatabase(*vlm::Database::open(path)); });
}

void fillDefaultDatabase(vlm::Database &database)
{
    database.createTable(QStringLiteral("Table1"), {{QStringLiteral("Field1"), vlm::FieldType::Text, 50}});
    // The starter table has one 50-character text column, and one row holding "ABC" is added
    // through addNew, setValue and update, in that order.
    const std::unique_ptr<vlm::Recordset> records =
        openRecordset(&database, vlm::Query{QStringLiteral("Table1")});
    records->addNew();
    records->setValue(QStringLiteral("Field1"), QStringLiteral("ABC"));
    records->update();
}

QStringList getTableNames(const vlm::Database *database)
{
    if (!database)
        return {};
    return vlm::skippingFailures([&] {
        QStringList names;
        for (const QString &name : database->tableNames()) {
            if (isUserTable(name))
                names.append(name);
        }
        return names;
    });
}

QString getFirstTableName(const vlm::Database *database)
{
    // With no user tables, or no database, value(0) gives an empty name.
    return getTableNames(database).value(0);
}

bool isTablePresent(const vlm::Database *database, const QString &name)
{
    if (!database || name.isEmpty())
        return false;
    // Unlike isFieldPresent's column match, the table name is matched with case, and system tables
    // are included.
    return vlm::skippingFailures([&] { return database->tableNames().contains(name, Qt::CaseSensitive); });
}

bool isFieldPresent(const vlm::Database *database, const QString &table, const QString &column)
{
    if (!isTablePresent(database, table))
        return false;
    return vlm::skippingFailures([&] {
        for (const vlm::Field &field : database->fields(table)) {
            if (field.name.compare(column, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    });
}

bool deleteAllTables(vlm::Database *database)
{
    if (!database)
        return false;
    return vlm::skippingFailures([&] {
        // Only the tables getTableNames lists are deleted.
        for (const QString &name : getTableNames(database))
            database->deleteTable(name);
        return true;
    });
}

QString buildQueryString(const QString &table, const QString &condition, const QString &sortField,
                         int sortOrder)
{
    // For example, table T, condition "a>1", sort field b and order 1 give "select * from " plus
    // the bracketed T, a space, " where a>1", then " order by " plus the bracketed b and " DESC".
    // A sort field with an order other than 0 or 1 gives an empty query.
    const QString wherePart = condition.isEmpty() ? QString() : QLatin1String(" where ") + condition;
    const QString base =
        QLatin1String("select * from ") + vlm::bracketedName(table) + QLatin1Char(' ') + wherePart;
    if (sortField.isEmpty())
        return base;
    if (sortOrder == 0)
        return base + QLatin1String(" order by ") + vlm::bracketedName(sortField) + QLatin1String(" ASC");
    if (sortOrder == 1)
        return base + QLatin1String(" order by ") + vlm::bracketedName(sortField) + QLatin1String(" DESC");
    return {};
}

QString buildSearchCondition(const QString &column, int fieldType, int option, const QString &value)
{
    using Op = vlm::SearchCondition::Op;
    // An option outside 1 to 3 gives an empty condition, and so does any value that fails its
    // kind's check below.
    if (option < 1 || option > 3)
        return {};
    vlm::SearchCondition condition;
    condition.column = column;
    switch (vlm::fieldKind(fieldType)) {
    case vlm::FieldKind::Number: {
        const std::optional<double> number = vlm::parseDouble(value);
        if (!number || !std::isfinite(*number))
            return {};
        // Numbers are refused when NaN or infinite. Option 1 gives greater, 2 equal and 3 less.
        condition.op = option == 1 ? Op::Greater : option == 2 ? Op::Equal : Op::Less;
        condition.value = *number;
        break;
    }
    case vlm::FieldKind::Date: {
        const QDate date = readDate(value);
        if (!date.isValid())
            return {};
        // The date options run the other way: 1 (before) gives less and 3 (after) gives greater.
        condition.op = option == 1 ? Op::Less : option == 2 ? Op::Equal : Op::Greater;
        condition.value = date;
        break;
    }
    case vlm::FieldKind::Text:
        if (value.isEmpty())
            return {};
        // Options 1 and 2 match with like on the escaped text: "5*" becomes "5[*]*" for
        // starts-with and "*5[*]*" for contains. Option 3 compares the raw text for equality.
        condition.op = option == 3 ? Op::Equal : Op::Like;
        condition.value = option == 1   ? likeLiteral(value) + QLatin1Char('*')
                          : option == 2 ? QLatin1Char('*') + likeLiteral(value) + QLatin1Char('*')
                                        : value;
        break;
    case vlm::FieldKind::Picture:
    case vlm::FieldKind::Unusable: return {};
    }
    return condition.toText();
}

ColumnSearch columnSearch(int fieldType)
{
    switch (vlm::fieldKind(fieldType)) {
    case vlm::FieldKind::Number:
        // Each kind gives its three captions and its bad-value message; only dates set the
        // date-picked flag.
        return {{QStringLiteral("&Greater than"), QStringLiteral("&Equal to"), QStringLiteral("&Less than")},
                QStringLiteral("Please enter a numeric value")};
    case vlm::FieldKind::Date:
        return {{QStringLiteral("&Before"), QStringLiteral("O&n"), QStringLiteral("&After")},
                QStringLiteral("Please enter a valid Date"),
                true};
    case vlm::FieldKind::Text:
        return {{QStringLiteral("&Starts With"), QStringLiteral("Co&ntains"), QStringLiteral("&Exact Match")},
                QStringLiteral("Please enter a sub-string to search")};
    case vlm::FieldKind::Picture:
    case vlm::FieldKind::Unusable: break;
    }
    // Empty captions tell callers that the column kind cannot be searched.
    return {};
}

std::unique_ptr<vlm::Recordset> openRecordset(vlm::Database *database, const QString &sql)
{
    // The SQL text is parsed into a Query before it is opened.
    return requireDatabase(database).openRecordset(vlm::Query::parse(sql));
}

std::unique_ptr<vlm::Recordset> openRecordset(vlm::Database *database, const vlm::Query &query)
{
    return requireDatabase(database).openRecordset(query);
}

} // namespace modDatabaseDriver
