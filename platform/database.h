#pragma once
// The database engine of the data sources: SQLite 3 files behind a small
// layer shaped like the DAO objects the program was written against
// (database, table definitions, fields, record sets).
//
// - Tables are listed in alphabetical order without regard to case; SQLite's
//   own tables (sqlite_...) are not listed.
// - A column's type is one of the FieldType codes and survives in the
//   declared type of the column (SMALLINT, INTEGER, CURRENCY, SINGLE, DOUBLE,
//   DATETIME, BINARY, TEXT(n), LONGBINARY, LONGTEXT, BIGINT, CHAR(n),
//   NUMERIC, DECIMAL, FLOAT). Files made elsewhere are read by SQLite's
//   affinity rules: INT... Long, CHAR/CLOB/TEXT... Text, BLOB LongBinary,
//   REAL/FLOA/DOUB Double, DATE/TIME/TIMESTAMP Date, no type Text, anything
//   else Numeric.
// - Every name is quoted as an identifier and every value is bound; no text
//   from a user or a file becomes SQL.
// - Failures throw DatabaseError with a DbErrorNumber.
//
// Defined in: database.cpp, databasecopy.cpp (Database::copyFile) and
// fieldkinds.cpp (the table of column types).

#include "platform/databaseerror.h"
#include "platform/databasequery.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vlm {

namespace detail {
class Connection;
}
class Recordset;

// Column types, numbered as the engine numbers them (FieldTypeCode).
namespace FieldType {
constexpr int Integer = 3;  // 16-bit whole number
constexpr int Long = 4;     // 32-bit whole number
constexpr int Currency = 5; // kept to four decimals
constexpr int Single = 6;
constexpr int Double = 7;
constexpr int Date = 8; // date and time to the second
constexpr int Binary = 9;
constexpr int Text = 10; // at most `size` characters (1 to 255)
constexpr int LongBinary = 11;
constexpr int Memo = 12;   // long text; column lists show it as unusable
constexpr int BigInt = 16; // 64-bit whole number
constexpr int Char = 18;   // at most `size` characters (1 to 255)
constexpr int Numeric = 19;
constexpr int Decimal = 20;
constexpr int Float = 21;
} // namespace FieldType

// What the program makes of a column of a FieldType code; the column lists,
// the record dialog, the search and the stored values all ask this.
enum class FieldKind {
    Number,   // Integer, Long, Currency, Single, Double, BigInt, Numeric, Decimal, Float
    Date,     // Date
    Text,     // Text, Char
    Picture,  // Binary, LongBinary
    Unusable, // Memo and any code not above: no column list, dialog or search takes it
};
FieldKind fieldKind(int fieldType);

// The name a type is shown by ("Integer", "Long", ..., "Float"), and
// "Unsupported" for an unusable one.
QString fieldTypeName(int fieldType);

// Whether a new column may have that type: Text, Long, Double, Currency,
// Date, Binary and LongBinary.
bool isNewColumnType(int fieldType);

// The types the Add Fields dialog offers a user, in its order, under the
// names it shows them by ("Text", "Long", "Double", "Currency", "Date",
// "Picture").
struct OfferedFieldType {
    int code;
    QString name;
};
QList<OfferedFieldType> offeredFieldTypes();

// One column: its name, FieldType code and size. The size is the declared
// length of a Text or Char column (0 when a file made elsewhere declares
// none), the byte size of a fixed-size type, and 0 for binary and memo
// columns.
struct Field {
    QString name{};
    int type = FieldType::Text;
    int size = 0;

    friend bool operator==(const Field &, const Field &) = default;
};

// What `Database::create` does with a file already at the path.
enum class ExistingFile {
    Refuse,  // DatabaseExists; an empty file (nothing to lose) is taken over
    Replace, // the caller has confirmed that the file may be deleted
};

class Database {
public:
    // A new, empty database file. A folder that does not exist gives
    // InvalidPath; a path that names no regular file (a folder, a FIFO, a
    // device) DatabaseExists, and what is there stays.
    static std::unique_ptr<Database> create(const QString &path,
                                            ExistingFile existing = ExistingFile::Refuse);

    // Opens a file for reading and writing: FileNotFound when there is no
    // file, PermissionDenied when it cannot be read or written, NotADatabase
    // (with the text "Cannot open the database as it is corrupted.") when it
    // is not a database file. A working copy opened in the place of the
    // user's file (the master) names that file in the messages of its
    // failures: its content is the user's.
    static std::unique_ptr<Database> open(const QString &path, const QString &master = {});

    // Copies a database over another file through SQLite's backup, so that
    // the copy holds what any reader of the source sees (the records of its
    // write-ahead log too, which stay in the log: the source is not changed)
    // and the target is either the complete copy or left as it was. A
    // target that is a database takes the pages in place,
    // under SQLite's locking and in its own journal mode, so that another
    // program holding it open (in write-ahead-log mode as well) sees the
    // copy; any other regular file is replaced by a new database written beside
    // it as "<target>.partial-" and six characters, in rollback-journal
    // mode, and renamed over it; partial copies of the same target that a
    // save killed half-way left go first. The source's first bytes are read
    // before anything else: NotADatabase for a file that is no database,
    // FileNotFound (also for a source that is no regular file: a folder, a
    // FIFO, a device), DatabaseExists for a target that is no regular file
    // (left as it is), PermissionDenied (also for a target the user may not
    // write, which is left as it is), Locked when another program holds
    // either file locked for more than a few seconds, InvalidPath, DiskFull
    // or DiskIo on other failures.
    static void copyFile(const QString &source, const QString &target);

    // The file closes when the object and every record set opened on it are gone.
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Closes the file; record sets opened on it are closed too. Closing twice
    // does nothing. Every other call on a closed database gives ObjectClosed.
    void close();
    bool isOpen() const;
    QString path() const;

    // Table definitions.
    QStringList tableNames() const;
    QList<Field> fields(const QString &table) const; // ItemNotFound for no such table
    void createTable(const QString &table, const QList<Field> &columns);
    void renameTable(const QString &table, const QString &newName); // keeps the records
    void deleteTable(const QString &table);
    void addColumn(const QString &table, const Field &column); // FieldDefinedTwice
    void renameColumn(const QString &table, const QString &column, const QString &newName);
    void deleteColumn(const QString &table, const QString &column); // CannotDeleteField for the last one

    // A record set over the query. Records come in the order of the sort
    // column (text without regard to case), ties and unsorted queries in the
    // order the records were added, so every opening of the same query on
    // the same data gives the same order. TableNotFound, UnknownColumn or
    // TypeMismatch when the query does not fit the table.
    std::unique_ptr<Recordset> openRecordset(const Query &query);

private:
    explicit Database(std::shared_ptr<detail::Connection> connection);

    std::shared_ptr<detail::Connection> connection_;
};

} // namespace vlm
