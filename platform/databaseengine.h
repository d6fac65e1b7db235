#pragma once
// Inside the database layer: the SQLite connection that a database shares
// with its record sets, prepared statements, the mapping of SQLite's errors
// to DbErrorNumber, column types and the conversion of values between the
// caller's QVariant and what a column stores. Not for use outside platform/.

#include "platform/database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

#include <sys/types.h>

struct sqlite3;
struct sqlite3_stmt;

namespace vlm::detail {

[[noreturn]] void fail(int number, const QString &description);

// The DatabaseError of a system failure (errno) while a file was read,
// written or replaced ("read", "write", "replace").
[[noreturn]] void failFileAccess(int systemError, const QString &what, const QString &path);

// Refuses to write a database over what is at the path unless it is a
// regular file: a FIFO, a device or a folder is never unlinked or renamed
// over (DatabaseExists, with what it is).
void refuseUnlessRegularFile(mode_t mode, const QString &path);

// How the messages of a database name its file: the user's file, and the
// working copy of it that was opened in its place when there is one. A
// damaged content is the user's file's; a failure of the disk names where
// it happened as well.
struct DatabaseFileName {
    QString path;   // the file opened
    QString master; // the user's file of which it is a working copy; "" for the file itself

    QString user() const { return master.isEmpty() ? path : master; }
    // The user's file in quotes, followed by its working copy when there is one.
    QString onDisk() const;
};

// The DatabaseError of SQLite's result code rc on the handle (which may be
// nullptr) of the file.
[[noreturn]] void failFromHandle(sqlite3 *db, int rc, const DatabaseFileName &file);

// A name as an SQL identifier: in double quotes, inner quotes doubled.
QString quoteName(const QString &name);

// One column as the table declares it.
struct Column {
    Field field;
    QString declaredType;  // as the file holds it
    bool updatable = true; // false for generated columns
    bool notNull = false;
    QVariant defaultValue; // the default's SQL text, invalid when none
    int primaryKey = 0;    // position in the primary key, 0 when not part of it
};

// How the values of a column type are kept (the table of types,
// fieldkinds.cpp, holds this and the declared types below).
enum class ValueKind { Whole, Real, Date, Text, Binary };
ValueKind valueKind(int fieldType);

// The declared type of a new column; InvalidFieldType for a type code the
// engine does not know, TextTooLong for a Text or Char size outside 1-255.
QString declaredType(const Field &field);

// The FieldType code and size of a declared type.
Field fieldOfDeclaredType(const QString &name, const QString &declared);

// The caller's value as the column stores it (null, qlonglong, double,
// QString or QByteArray), with the checks of the column's type.
QVariant toStorage(const Column &column, const QVariant &value);

// True when two stored values of a date column hold the same date and time
// in any of the forms they may be stored in ("2000-01-02" and
// "2000-01-02 00:00:00"), so that an edit keeps a date it did not change as
// it was written.
bool sameStoredDate(const QVariant &stored, const QVariant &other);

// A stored value as the caller sees it: int (Integer, Long), qlonglong
// (BigInt, and a whole number stored as one in a column of a real kind such
// as Numeric or Decimal), double, QDateTime (UTC-specified, the stored date
// and time as they are), QString or QByteArray; an invalid QVariant for Null.
// Values that do not fit the column's type come back as stored.
QVariant fromStorage(int fieldType, const QVariant &stored);

// How dates are stored: "yyyy-MM-dd HH:mm:ss", which sorts as it should.
QString storageDateText(const QDateTime &dateTime);

// A date typed as numbers: year first, or day and month in the order given
// (the other order when that one is not a date), two-digit years 30-99 as
// 19xx and 00-29 as 20xx, an optional time. Invalid when none of these.
QDateTime parseNumericDate(const QString &text, bool dayFirst);

class Connection {
public:
    // Opens (or creates) a file; registers the "like" function and the
    // text collation that the generated SQL uses. A working copy names the
    // user's file that it copies, for the messages.
    static std::shared_ptr<Connection> open(const QString &path, bool create, const QString &master = {});

    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString &path() const { return file_.path; }
    const DatabaseFileName &file() const { return file_; }

    // The handle; ObjectClosed when closed.
    sqlite3 *handle() const;

    // Throws the DatabaseError for SQLite's result code rc.
    [[noreturn]] void failWith(int rc) const;

    void execute(const QString &sql, const QVariantList &values = {});
    qint64 lastInsertId() const;
    // A transaction (or a savepoint) is open.
    bool inTransaction() const;
    bool isReadOnly() const;

    // The stored spelling of a user table (names compare as SQLite compares
    // them); empty when there is none.
    QString tableName(const QString &name) const;
    // True when any table, index or view has that name.
    bool hasObject(const QString &name) const;
    // A name of the form base_n that no object has.
    QString unusedName(const QString &base) const;
    // The columns of a table in their order; empty for no such table.
    QList<Column> columns(const QString &table) const;

    // The first `bytes` bytes (or fewer, for a shorter value) of the text
    // or binary value in a column of the record with that rowid, as the
    // file stores it, read without the rest; nothing when the value cannot
    // be read so (no text or binary value, a generated column).
    std::optional<QByteArray> valueHead(const QString &table, const QString &column, qint64 rowid,
                                        qint64 bytes) const;
    // The file stores its texts as UTF-8 (not UTF-16).
    bool storesUtf8() const;

private:
    Connection(sqlite3 *db, DatabaseFileName file)
        : db_(db)
        , file_(std::move(file))
    {
    }

    sqlite3 *db_;
    DatabaseFileName file_;
};

class Statement {
public:
    Statement(const Connection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds storage values (see toStorage) to ?1, ?2, ...
    void bindAll(const QVariantList &values);
    // True when a row is ready, false when the statement is done.
    bool step();
    // Ready to run again (the bindings stay); a statement that was stepped
    // holds the file's lock until then.
    void reset();
    // A value of the current row as stored.
    QVariant value(int column) const;
    qint64 whole(int column) const;

private:
    const Connection &connection_;
    sqlite3_stmt *statement_ = nullptr;
};

// Groups edits so that either all of them happen or none does.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction(); // rolls back unless committed
    void commit();

private:
    Connection &connection_;
    bool done_ = false;
};

// A column by name, without regard to case; nullptr when there is none.
const Column *findColumn(const QList<Column> &columns, const QString &name);

// An expression that selects the record identity of the table with these
// columns: the first of rowid, _rowid_ and oid that no column takes, else
// the column that is the table's INTEGER PRIMARY KEY. Empty when it has
// none: a table WITHOUT ROWID, or one whose columns take all three names
// and none of which is its INTEGER PRIMARY KEY.
QString recordIdName(const Connection &connection, const QString &table, const QList<Column> &columns);

} // namespace vlm::detail
