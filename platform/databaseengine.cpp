#include "platform/databaseengine.h"

#include "platform/rounding.h"

#include <QFile>
#include <QLocale>
#include <QStringView>

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

namespace vlm::detail {
namespace {

using namespace DbErrorNumber;

// ---- errors ---------------------------------------------------------------

[[noreturn]] void failFromSystem(int systemError, const QString &path)
{
    switch (systemError) {
    case ENOENT:
        fail(FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    case EACCES:
    case EPERM:
    case EROFS:
        fail(PermissionDenied,
             QStringLiteral("Permission denied: the file '%1' cannot be opened for reading and writing.")
                 .arg(path));
    default:
        fail(DiskIo, QStringLiteral("Cannot open the file '%1': %2.")
                         .arg(path, QString::fromLocal8Bit(std::strerror(systemError))));
    }
}

[[noreturn]] void failFromEngine(int rc, const QString &message, int systemError, const QString &path)
{
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            fail(NullNotAllowed, QStringLiteral("The field '%1' cannot contain a Null value.")
                                     .arg(message.section(QStringLiteral(": "), 1)));
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            fail(DuplicateValue,
                 QStringLiteral("The change would create duplicate values in a unique index or primary key (%1).")
                     .arg(message));
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        fail(Locked, QStringLiteral("Could not update: the database '%1' is locked.").arg(path));
    case SQLITE_READONLY:
        fail(ReadOnly, QStringLiteral("Cannot update: the database '%1' is read-only.").arg(path));
    case SQLITE_FULL:
        fail(DiskFull, QStringLiteral("There is not enough space on the disk for the database '%1'.").arg(path));
    case SQLITE_IOERR:
        fail(DiskIo, QStringLiteral("Disk input or output error on the database '%1'.").arg(path));
    case SQLITE_CORRUPT:
        fail(Corrupted, QStringLiteral("The database '%1' is damaged.").arg(path));
    case SQLITE_NOTADB:
        fail(NotADatabase, QStringLiteral("Cannot open the database as it is corrupted."));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        failFromSystem(systemError != 0 ? systemError : EACCES, path);
    case SQLITE_TOOBIG:
        fail(TextTooLong, QStringLiteral("The value is too large for the database."));
    case SQLITE_ERROR:
        if (message.startsWith(QLatin1String("duplicate column name")))
            fail(FieldDefinedTwice, QStringLiteral("Cannot define field more than once (%1).").arg(message));
        if (message.contains(QLatin1String("already exists")))
            fail(TableExists, message);
        if (message.startsWith(QLatin1String("no such table")))
            fail(TableNotFound, message);
        if (message.contains(QLatin1String("no such column")))
            fail(UnknownColumn, message);
        if (message.contains(QLatin1String("reserved for internal use")))
            fail(InvalidName, message);
        break;
    default:
        break;
    }
    fail(EngineFailure, message);
}

// ---- numbers and dates ----------------------------------------------------

bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

bool isNumberType(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A number typed as text: the C form first, then the user's own form.
bool numberFromText(const QString &text, double *number)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    *number = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        *number = QLocale().toDouble(trimmed, &ok);
    return ok && std::isfinite(*number);
}

double realNumber(const Column &column, const QVariant &value)
{
    double number = 0;
    bool ok = false;
    if (isNumberType(value))
        number = value.toDouble(&ok);
    else if (value.typeId() == QMetaType::QString)
        ok = numberFromText(value.toString(), &number);
    if (!ok)
        fail(ConversionError, QStringLiteral("Cannot convert '%1' to a number for the field '%2'.")
                                  .arg(value.toString(), column.field.name));
    return number;
}

[[noreturn]] void failOverflow(const Column &column, const QVariant &value)
{
    fail(NumericOverflow, QStringLiteral("The value %1 does not fit the field '%2'.")
                              .arg(value.toString(), column.field.name));
}

qint64 wholeNumber(const Column &column, const QVariant &value)
{
    qint64 whole = 0;
    if (value.typeId() == QMetaType::ULongLong) {
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            failOverflow(column, value);
        whole = value.toLongLong();
    } else if (isNumberType(value) && value.typeId() != QMetaType::Double
               && value.typeId() != QMetaType::Float) {
        whole = value.toLongLong();
    } else if (bool exact = false; value.typeId() == QMetaType::QString
               && (whole = QLocale::c().toLongLong(value.toString().trimmed(), &exact), exact)) {
        // A whole number typed as text keeps all its digits.
    } else {
        const double rounded = roundHalfEven(realNumber(column, value), 0);
        if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
            failOverflow(column, value);
        whole = qint64(rounded);
    }
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
    if (column.field.type == FieldType::Integer) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    } else if (column.field.type == FieldType::Long) {
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
    }
    if (whole < low || whole > high)
        failOverflow(column, value);
    return whole;
}

bool localeIsDayFirst()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    return day >= 0 && month >= 0 && day < month;
}

QDateTime dateValue(const Column &column, const QVariant &value)
{
    QDateTime dateTime;
    if (value.typeId() == QMetaType::QDateTime)
        dateTime = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        dateTime = QDateTime(value.toDate(), QTime(0, 0));
    else if (value.typeId() == QMetaType::QString)
        dateTime = parseNumericDate(value.toString(), localeIsDayFirst());
    if (!dateTime.isValid())
        fail(ConversionError, QStringLiteral("Cannot convert '%1' to a date for the field '%2'.")
                                  .arg(value.toString(), column.field.name));
    return dateTime;
}

int twoDigitYear(int year, int digits)
{
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// "13:05", "13:05:10", "1:05 PM"; the whole text must be the time.
bool parseTime(const QString &text, QTime *time)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    int hour = match.capturedView(1).toInt();
    const QStringView half = match.capturedView(4);
    if (!half.isEmpty()) {
        if (hour < 1 || hour > 12)
            return false;
        const bool afternoon = half.compare(QLatin1String("pm"), Qt::CaseInsensitive) == 0;
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    *time = QTime(hour, match.capturedView(2).toInt(), match.capturedView(3).toInt());
    return time->isValid();
}

// ---- SQL functions of our own ---------------------------------------------

QString textArgument(sqlite3_value *value)
{
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(value));
    return QString::fromUtf16(text, sqlite3_value_bytes16(value) / 2);
}

// vlm_jetlike(pattern, value): 1 when the value matches, Null for Null.
void jetLikeFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    auto *expression = static_cast<QRegularExpression *>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<QRegularExpression> compiled;
    if (!expression) {
        compiled = std::make_unique<QRegularExpression>(jetPatternExpression(textArgument(arguments[0])));
        expression = compiled.get();
    }
    const bool matches = expression->match(textArgument(arguments[1])).hasMatch();
    if (compiled)
        sqlite3_set_auxdata(context, 0, compiled.release(),
                            [](void *p) { delete static_cast<QRegularExpression *>(p); });
    sqlite3_result_int(context, matches ? 1 : 0);
}

// VLM_NOCASE: text compared without regard to case, as the old engine did.
int compareText(void *, int leftBytes, const void *left, int rightBytes, const void *right)
{
    const QStringView a(static_cast<const char16_t *>(left), leftBytes / 2);
    const QStringView b(static_cast<const char16_t *>(right), rightBytes / 2);
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

void fail(int number, const QString &description)
{
    throw DatabaseError(number, description);
}

QString quoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// ---- column types ---------------------------------------------------------

ValueKind valueKind(int fieldType)
{
    switch (fieldType) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::BigInt:
        return ValueKind::Whole;
    case FieldType::Date:
        return ValueKind::Date;
    case FieldType::Binary:
    case FieldType::LongBinary:
        return ValueKind::Binary;
    case FieldType::Text:
    case FieldType::Char:
    case FieldType::Memo:
        return ValueKind::Text;
    default:
        return ValueKind::Real;
    }
}

QString declaredType(const Field &field)
{
    if (field.name.isEmpty())
        fail(InvalidName, QStringLiteral("A field needs a name."));
    const auto sized = [&field](const char *name) {
        if (field.size < 1 || field.size > 255)
            fail(InvalidArgument, QStringLiteral("The size %1 of the field '%2' is not between 1 and 255.")
                                      .arg(field.size)
                                      .arg(field.name));
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(field.size);
    };
    switch (field.type) {
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INTEGER");
    case FieldType::Currency: return QStringLiteral("CURRENCY");
    case FieldType::Single: return QStringLiteral("SINGLE");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Binary: return QStringLiteral("BINARY");
    case FieldType::Text: return sized("TEXT");
    case FieldType::LongBinary: return QStringLiteral("LONGBINARY");
    case FieldType::Memo: return QStringLiteral("LONGTEXT");
    case FieldType::BigInt: return QStringLiteral("BIGINT");
    case FieldType::Char: return sized("CHAR");
    case FieldType::Numeric: return QStringLiteral("NUMERIC");
    case FieldType::Decimal: return QStringLiteral("DECIMAL");
    case FieldType::Float: return QStringLiteral("FLOAT");
    default:
        fail(InvalidFieldType, QStringLiteral("Invalid field data type %1 for the field '%2'.")
                                   .arg(field.type)
                                   .arg(field.name));
    }
}

Field fieldOfDeclaredType(const QString &name, const QString &declared)
{
    const QString upper = declared.trimmed().toUpper();
    const qsizetype open = upper.indexOf(QLatin1Char('('));
    const QString base = (open >= 0 ? upper.left(open) : upper).simplified();
    int declaredSize = 0;
    if (open >= 0)
        declaredSize = upper.mid(open + 1).section(QLatin1Char(')'), 0, 0).section(QLatin1Char(','), 0, 0)
                           .trimmed().toInt();

    static const struct { const char *name; int type; } exact[] = {
        {"SMALLINT", FieldType::Integer}, {"SHORT", FieldType::Integer},
        {"LONG", FieldType::Long},        {"CURRENCY", FieldType::Currency},
        {"SINGLE", FieldType::Single},    {"DATETIME", FieldType::Date},
        {"DATE", FieldType::Date},        {"TIME", FieldType::Date},
        {"TIMESTAMP", FieldType::Date},   {"BINARY", FieldType::Binary},
        {"LONGBINARY", FieldType::LongBinary}, {"LONGTEXT", FieldType::Memo},
        {"MEMO", FieldType::Memo},        {"BIGINT", FieldType::BigInt},
        {"CHAR", FieldType::Char},        {"DECIMAL", FieldType::Decimal},
        {"FLOAT", FieldType::Float},
    };
    int type = -1;
    for (const auto &entry : exact) {
        if (base == QLatin1String(entry.name))
            type = entry.type;
    }
    if (type < 0) {
        // SQLite's own affinity rules, in its order.
        if (base.contains(QLatin1String("INT")))
            type = FieldType::Long;
        else if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("CLOB"))
                 || base.contains(QLatin1String("TEXT")) || base.isEmpty())
            type = FieldType::Text;
        else if (base.contains(QLatin1String("BLOB")))
            type = FieldType::LongBinary;
        else if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA"))
                 || base.contains(QLatin1String("DOUB")))
            type = FieldType::Double;
        else
            type = FieldType::Numeric;
    }

    int size = 0;
    switch (type) {
    case FieldType::Text:
    case FieldType::Char: size = declaredSize; break;
    case FieldType::Integer: size = 2; break;
    case FieldType::Long:
    case FieldType::Single: size = 4; break;
    case FieldType::Currency:
    case FieldType::Double:
    case FieldType::Date:
    case FieldType::BigInt:
    case FieldType::Float: size = 8; break;
    case FieldType::Numeric:
    case FieldType::Decimal: size = 16; break;
    default: size = 0; break;
    }
    return Field{name, type, size};
}

// ---- values ---------------------------------------------------------------

QString storageDateText(const QDateTime &dateTime)
{
    return dateTime.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
           + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
}

QDateTime parseNumericDate(const QString &text, bool dayFirst)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,4})[-/.](\\d{1,2})[-/.](\\d{1,4})(?:[ T]+(.*))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    QTime time(0, 0);
    if (match.hasCaptured(4) && !parseTime(match.captured(4).trimmed(), &time))
        return {};

    const int a = match.capturedView(1).toInt();
    const int b = match.capturedView(2).toInt();
    const int c = match.capturedView(3).toInt();
    QDate date;
    if (match.capturedLength(1) == 4) {
        date = QDate(a, b, c);
    } else if (match.capturedLength(1) <= 2) {
        const int year = twoDigitYear(c, int(match.capturedLength(3)));
        date = dayFirst ? QDate(year, b, a) : QDate(year, a, b);
        if (!date.isValid())
            date = dayFirst ? QDate(year, a, b) : QDate(year, b, a);
    }
    if (!date.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

QVariant toStorage(const Column &column, const QVariant &value)
{
    if (isNull(value))
        return {};
    switch (valueKind(column.field.type)) {
    case ValueKind::Whole:
        return QVariant(qlonglong(wholeNumber(column, value)));
    case ValueKind::Real: {
        double number = realNumber(column, value);
        if (column.field.type == FieldType::Currency) {
            number = roundHalfEven(number, 4);
        } else if (column.field.type == FieldType::Single) {
            if (std::fabs(number) > FLT_MAX)
                failOverflow(column, value);
            // What a single-precision number holds, in its shortest decimal form.
            char digits[32];
            const auto written = std::to_chars(digits, digits + sizeof digits, float(number));
            std::from_chars(digits, written.ptr, number);
        }
        return QVariant(number);
    }
    case ValueKind::Date:
        return QVariant(storageDateText(dateValue(column, value)));
    case ValueKind::Text: {
        const QString text = value.toString();
        if (column.field.size > 0 && text.size() > column.field.size)
            fail(TextTooLong, QStringLiteral("The text is longer than the %1 characters that the field '%2' holds.")
                                  .arg(column.field.size)
                                  .arg(column.field.name));
        return QVariant(text);
    }
    case ValueKind::Binary:
        if (value.typeId() != QMetaType::QByteArray)
            fail(ConversionError, QStringLiteral("The field '%1' holds binary data only.").arg(column.field.name));
        return value;
    }
    return {};
}

QVariant fromStorage(int fieldType, const QVariant &stored)
{
    if (!stored.isValid())
        return {};
    const int storedType = stored.typeId();
    const bool number = storedType == QMetaType::LongLong || storedType == QMetaType::Double;
    switch (valueKind(fieldType)) {
    case ValueKind::Whole: {
        bool ok = number;
        qlonglong whole = 0;
        if (storedType == QMetaType::LongLong)
            whole = stored.toLongLong();
        else if (storedType == QMetaType::QString)
            whole = QLocale::c().toLongLong(stored.toString(), &ok);
        else
            ok = false;
        if (!ok)
            return stored;
        if (fieldType != FieldType::BigInt && whole >= std::numeric_limits<int>::min()
            && whole <= std::numeric_limits<int>::max())
            return QVariant(int(whole));
        return QVariant(whole);
    }
    case ValueKind::Real: {
        if (number)
            return QVariant(stored.toDouble());
        bool ok = false;
        const double real = QLocale::c().toDouble(stored.toString(), &ok);
        return ok && storedType == QMetaType::QString ? QVariant(real) : stored;
    }
    case ValueKind::Date: {
        if (storedType != QMetaType::QString)
            return stored;
        const QDateTime dateTime = parseNumericDate(stored.toString(), false);
        return dateTime.isValid() ? QVariant(dateTime) : stored;
    }
    case ValueKind::Text:
        return storedType == QMetaType::QByteArray ? stored : QVariant(stored.toString());
    case ValueKind::Binary:
        return storedType == QMetaType::QString ? QVariant(stored.toString().toUtf8()) : stored;
    }
    return stored;
}

QRegularExpression jetPatternExpression(const QString &pattern)
{
    const auto classCharacter = [](QChar c) {
        return QStringLiteral("\\x{%1}").arg(c.unicode(), 0, 16);
    };
    QString expression = QStringLiteral("\\A(?:");
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('*')) {
            expression += QLatin1String(".*");
        } else if (c == QLatin1Char('?')) {
            expression += QLatin1Char('.');
        } else if (c == QLatin1Char('#')) {
            expression += QLatin1String("[0-9]");
        } else if (c == QLatin1Char('[') && pattern.indexOf(QLatin1Char(']'), i + 1) > i) {
            const qsizetype close = pattern.indexOf(QLatin1Char(']'), i + 1);
            QString list = pattern.mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue; // "[]" matches the empty text
            const bool negated = list.startsWith(QLatin1Char('!')) && list.size() > 1;
            if (negated)
                list.remove(0, 1);
            expression += negated ? QLatin1String("[^") : QLatin1String("[");
            for (qsizetype k = 0; k < list.size(); ++k) {
                const bool range = k + 2 < list.size() && list.at(k + 1) == QLatin1Char('-')
                                   && list.at(k) <= list.at(k + 2);
                expression += classCharacter(list.at(k));
                if (range) {
                    expression += QLatin1Char('-') + classCharacter(list.at(k + 2));
                    k += 2;
                }
            }
            expression += QLatin1Char(']');
        } else {
            expression += QRegularExpression::escape(QString(c));
        }
    }
    expression += QLatin1String(")\\z");
    return QRegularExpression(expression, QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
}

// ---- connection -----------------------------------------------------------

std::shared_ptr<Connection> Connection::open(const QString &path, bool create)
{
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    std::shared_ptr<Connection> connection(new Connection(db, path));
    if (rc != SQLITE_OK)
        connection->failWith(rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_create_function_v2(db, "vlm_jetlike", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                               nullptr, jetLikeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "VLM_NOCASE", SQLITE_UTF16, nullptr, compareText, nullptr);
    return connection;
}

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    if (!db_)
        return;
    if (sqlite3_close(db_) != SQLITE_OK)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3 *Connection::handle() const
{
    if (!db_)
        fail(ObjectClosed, QStringLiteral("The database '%1' is closed.").arg(path_));
    return db_;
}

void Connection::failWith(int rc) const
{
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    failFromEngine(db_ ? sqlite3_extended_errcode(db_) : rc, message, db_ ? sqlite3_system_errno(db_) : 0, path_);
}

void Connection::execute(const QString &sql, const QVariantList &values)
{
    Statement statement(*this, sql);
    statement.bindAll(values);
    while (statement.step()) {
    }
}

QString Connection::tableName(const QString &name) const
{
    Statement statement(*this, QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' "
                                              "AND name = ?1 COLLATE NOCASE"));
    statement.bindAll({name});
    while (statement.step()) {
        const QString stored = statement.value(0).toString();
        if (!stored.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            return stored;
    }
    return {};
}

bool Connection::hasObject(const QString &name) const
{
    Statement statement(*this, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE"));
    statement.bindAll({name});
    return statement.step();
}

QString Connection::unusedName(const QString &base) const
{
    for (int n = 1;; ++n) {
        const QString name = base + QLatin1Char('_') + QString::number(n);
        if (!hasObject(name))
            return name;
    }
}

QList<Column> Connection::columns(const QString &table) const
{
    Statement statement(*this, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden "
                                              "FROM pragma_table_xinfo(?1)"));
    statement.bindAll({table});
    QList<Column> columns;
    while (statement.step()) {
        const qint64 hidden = statement.whole(5);
        if (hidden == 1)
            continue; // hidden columns of virtual tables are not part of "select *"
        Column column;
        column.declaredType = statement.value(1).toString();
        column.field = fieldOfDeclaredType(statement.value(0).toString(), column.declaredType);
        column.notNull = statement.whole(2) != 0;
        column.defaultValue = statement.value(3);
        column.primaryKey = int(statement.whole(4));
        column.updatable = hidden == 0;
        columns.append(column);
    }
    return columns;
}

// ---- statements -----------------------------------------------------------

Statement::Statement(const Connection &connection, const QString &sql)
    : connection_(connection)
{
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(connection.handle(), text.constData(), int(text.size()), &statement_, nullptr);
    if (rc != SQLITE_OK)
        connection.failWith(rc);
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

void Statement::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        int rc = SQLITE_OK;
        if (isNull(value)) {
            rc = sqlite3_bind_null(statement_, i + 1);
        } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(statement_, i + 1, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(statement_, i + 1, value.toDouble());
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(statement_, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
        } else {
            const QString text = value.toString();
            rc = sqlite3_bind_text16(statement_, i + 1, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            connection_.failWith(rc);
    }
}

bool Statement::step()
{
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    connection_.failWith(rc);
}

QVariant Statement::value(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement_, column));
    case SQLITE_TEXT: {
        const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(statement_, column));
        return QVariant(QString::fromUtf16(text, sqlite3_column_bytes16(statement_, column) / 2));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement_, column));
        return QVariant(QByteArray(data ? data : "", sqlite3_column_bytes(statement_, column)));
    }
    default:
        return {};
    }
}

qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle());
}

bool Connection::isReadOnly() const
{
    return sqlite3_db_readonly(handle(), "main") == 1;
}

qint64 Statement::whole(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

// ---- transactions ---------------------------------------------------------

Transaction::Transaction(Connection &connection)
    : connection_(connection)
{
    connection_.execute(QStringLiteral("SAVEPOINT vlm_edit"));
}

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        connection_.execute(QStringLiteral("ROLLBACK TO vlm_edit"));
        connection_.execute(QStringLiteral("RELEASE vlm_edit"));
    } catch (const DatabaseError &) {
        // The failure that brought us here is the one the caller reports.
    }
}

void Transaction::commit()
{
    connection_.execute(QStringLiteral("RELEASE vlm_edit"));
    done_ = true;
}

// ---- helpers --------------------------------------------------------------

const Column *findColumn(const QList<Column> &columns, const QString &name)
{
    for (const Column &column : columns) {
        if (column.field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

QString recordIdName(const QList<Column> &columns)
{
    for (const char *candidate : {"rowid", "_rowid_", "oid"}) {
        if (!findColumn(columns, QLatin1String(candidate)))
            return QLatin1String(candidate);
    }
    fail(EngineFailure, QStringLiteral("The table has no record identity that can be selected."));
}

} // namespace vlm::detail
