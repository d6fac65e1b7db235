/*
 * Turns SQLite's result codes and system errors into DatabaseError numbers with messages that name
 * the user's file, and wraps the SQLite handle, its prepared statements and its savepoints.
 * Connection::open opens a file and registers the vlm_jetlike function and the VLM_NOCASE
 * collation. Statements are then prepared on a Connection, filled with bindAll, advanced with step
 * and read with value or whole. Every failing code goes from failWith through failFromHandle to
 * failFromEngine, which throws. A Transaction opens a savepoint and rolls it back when it is
 * destroyed, unless commit was called first.
 */
#include "platform/databaseengine.h"

#include "platform/filecontents.h"
#include "platform/likepattern.h"

#include <algorithm>

#include <QFile>
#include <QStringView>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vlm::detail {
namespace {

using namespace DbErrorNumber;

// ---- errors ---------------------------------------------------------------

// The process that holds a write lock on the bytes of a file from start on:
// "sqlite3 (process 4242)"; "" when no other process does (the locks of this
// process never count) or the file cannot be opened.
QString processLocking(const QString &path, off_t start, off_t length)
{
    // Opened without waiting, so a FIFO cannot block. F_GETLK only asks and takes no lock, so a
    // read-only descriptor is enough.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = start;
    probe.l_len = length;
    // Asking about a write lock reports any conflicting lock, shared or exclusive; when nothing
    // conflicts, F_GETLK sets l_type to F_UNLCK.
    const bool asked = ::fcntl(fd, F_GETLK, &probe) == 0;
    ::close(fd);
    // A pid of zero or less names no process that /proc can describe, so it counts as no holder.
    if (!asked || probe.l_type == F_UNLCK || probe.l_pid <= 0)
        return {};
    // When comm cannot be read (for example, the process has gone), only the number is shown: pid
    // 4242 with comm "sqlite3" gives "sqlite3 (process 4242)", and without comm "process 4242".
    QFile comm(QStringLiteral("/proc/%1/comm").arg(probe.l_pid));
    const QString name =
        comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed() : QString();
    return name.isEmpty() ? QStringLiteral("process %1").arg(probe.l_pid)
                          : QStringLiteral("%1 (process %2)").arg(name).arg(probe.l_pid);
}

// Who holds the database locked, as SQLite locks it: the bytes from the
// gigabyte on of the file itself (its pending, reserved and shared locks)
// or, in write-ahead-log mode, the locks of its shared-memory file.
QString lockHolder(const QString &path)
{
    // One pending byte, one reserved byte and the 510 bytes of the shared range, 512 in all from
    // PendingByte on.
    constexpr off_t PendingByte = 0x40000000, LockBytes = 2 + 510;
    constexpr off_t FirstLogLock = 120, LogLocks = 8;
    // The main file is asked first. The -shm file is asked only when nobody holds those bytes,
    // because in write-ahead-log mode readers and writers lock only there.
    QString holder = processLocking(path, PendingByte, LockBytes);
    if (holder.isEmpty())
        holder = processLocking(path + QStringLiteral("-shm"), FirstLogLock, LogLocks);
    // Fits the sentence in failFromEngine: "... is locked: another program, sqlite3 (process
    // 4242), holds it."
    return holder.isEmpty() ? QStringLiteral("another program or window")
                            : QStringLiteral("another program, ") + holder + QStringLiteral(",");
}

// Maps the errno of a failed open: ENOENT to FileNotFound, the three permission codes to
// PermissionDenied, and anything else to DiskIo with the system's text. onDisk also names the
// master of a working copy.
[[noreturn]] void failFromSystem(int systemError, const DatabaseFileName &file)
{
    switch (systemError) {
    case ENOENT: fail(FileNotFound, QStringLiteral("Could not find file %1.").arg(file.onDisk()));
    case EACCES:
    case EPERM:
    case EROFS:
        fail(PermissionDenied,
             QStringLiteral("Permission denied: the file %1 cannot be opened for reading and writing.")
                 .arg(file.onDisk()));
    default:
        fail(DiskIo, QStringLiteral("Cannot open the file %1: %2.")
                         .arg(file.onDisk(), QString::fromLocal8Bit(std::strerror(systemError))));
    }
}

[[noreturn]] void failFromEngine(int rc, const QString &message, int systemError, int columnLimit,
                                 const DatabaseFileName &file)
{
    // rc is an extended code. Its low byte is the primary code this switch picks, and the full
    // value tells constraint kinds apart: SQLITE_CONSTRAINT_NOTNULL is 1299, and 1299 & 0xff is
    // 19, SQLITE_CONSTRAINT.
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        // SQLite's text reads "NOT NULL constraint failed: t.c", so the part after the first ": "
        // leaves "t.c" as the field.
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            fail(NullNotAllowed, QStringLiteral("The field '%1' cannot contain a Null value.")
                                     .arg(message.section(QStringLiteral(": "), 1)));
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            fail(DuplicateValue,
                 QStringLiteral(
                     "The change would create duplicate values in a unique index or primary key (%1).")
                     .arg(message));
        // Other constraint failures, such as CHECK or foreign key, fall through to EngineFailure
        // with SQLite's own text.
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // The message names file.user(), but the lock probe looks at file.path, the file SQLite
        // actually has open, since its locks lie there.
        fail(Locked, QStringLiteral("The database '%1' is locked: %2 holds it.")
                         .arg(file.user(), lockHolder(file.path)));
    case SQLITE_READONLY:
        fail(ReadOnly, QStringLiteral("Cannot update: the database %1 is read-only.").arg(file.onDisk()));
    case SQLITE_FULL:
        fail(DiskFull,
             QStringLiteral("There is not enough space on the disk for the database %1.").arg(file.onDisk()));
    case SQLITE_IOERR:
        // systemError is sqlite3_system_errno, 0 when the engine recorded none.
        fail(DiskIo, systemError == 0
                         ? QStringLiteral("Disk input or output error on the database %1.").arg(file.onDisk())
                         : QStringLiteral("Disk input or output error on the database %1: %2.")
                               .arg(file.onDisk(), QString::fromLocal8Bit(std::strerror(systemError))));
    case SQLITE_CORRUPT: fail(Corrupted, QStringLiteral("The database '%1' is damaged.").arg(file.user()));
    case SQLITE_NOTADB: fail(NotADatabase, QStringLiteral("Cannot open the database as it is corrupted."));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    // When no errno was recorded, EACCES is assumed, so the user sees PermissionDenied rather than
    // DiskIo.
    case SQLITE_AUTH: failFromSystem(systemError != 0 ? systemError : EACCES, file);
    case SQLITE_TOOBIG: fail(TextTooLong, QStringLiteral("The value is too large for the database."));
    // SQLITE_ERROR covers many failures, told apart by their text in this order, first match
    // winning: "table t already exists" gives TableExists.
    case SQLITE_ERROR:
        if (message.startsWith(QLatin1String("duplicate column name")))
            fail(FieldDefinedTwice, QStringLiteral("Cannot define field more than once (%1).").arg(message));
        if (message.startsWith(QLatin1String("too many columns")))
            fail(
                TooManyFields,
                QStringLiteral("Too many fields defined: a table holds at most %1 fields.").arg(columnLimit));
        if (message.contains(QLatin1String("already exists")))
            fail(TableExists, message);
        if (message.startsWith(QLatin1String("no such table")))
            fail(TableNotFound, message);
        if (message.contains(QLatin1String("no such column")))
            fail(UnknownColumn, message);
        if (message.contains(QLatin1String("reserved for internal use")))
            fail(InvalidName, message);
        break;
    default: break;
    }
    // Anything unmatched, unmatched constraint and SQLITE_ERROR cases included, ends here with
    // SQLite's message.
    fail(EngineFailure, message);
}

// ---- SQL functions of our own ---------------------------------------------

// A text argument as the file stores it (UTF-8), without a copy.
QByteArrayView textArgument(sqlite3_value *value)
{
    // The text must be fetched before its length: sqlite3_value_text may convert the value, and
    // sqlite3_value_bytes then counts the converted UTF-8 bytes. The view lives only as long as
    // the value.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return QByteArrayView(text, sqlite3_value_bytes(value));
}

// vlm_jetlike(pattern, value): 1 when the value matches, Null for Null.
void jetLikeFunction(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // Either Null gives Null, so a WHERE clause rejects the row just as it does for LIKE with
    // Null.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Slot 0 keeps the compiled pattern of argument 0 between rows for as long as SQLite holds
    // that argument constant, so a constant pattern is compiled once per statement instead of once
    // per row.
    auto *pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<LikePattern> compiled;
    if (!pattern) {
        compiled = std::make_unique<LikePattern>(QString::fromUtf8(textArgument(arguments[0])));
        pattern = compiled.get();
    }
    const bool matches = pattern->matchesUtf8(textArgument(arguments[1]));
    // Ownership passes to SQLite, which deletes the pattern through the lambda. This comes after
    // the match because sqlite3_set_auxdata may call that destructor at once.
    if (compiled)
        sqlite3_set_auxdata(context, 0, compiled.release(),
                            [](void *p) { delete static_cast<LikePattern *>(p); });
    sqlite3_result_int(context, matches ? 1 : 0);
}

// VLM_NOCASE: text compared without regard to case, as the old engine did.
// The texts come as the file stores them (UTF-8): ASCII is compared with
// its letters folded to lower case; from the first other character on, both
// texts are compared whole as Qt compares text without regard to case, which
// orders ASCII the same way.
int compareText(void *, int leftBytes, const void *left, int rightBytes, const void *right)
{
    const auto *a = static_cast<const unsigned char *>(left);
    const auto *b = static_cast<const unsigned char *>(right);
    // Walks the common prefix only; each byte of the shorter text is paired with the same position
    // in the longer.
    for (int i = 0; i < std::min(leftBytes, rightBytes); ++i) {
        // The first non-ASCII byte on either side sends both whole texts, ASCII head included, to
        // Qt; as the header says, Qt orders the ASCII part the same way.
        if (a[i] >= 0x80 || b[i] >= 0x80) {
            return QString::fromUtf8(static_cast<const char *>(left), leftBytes)
                .compare(QString::fromUtf8(static_cast<const char *>(right), rightBytes),
                         Qt::CaseInsensitive);
        }
        // Only A to Z are folded: "Apple" against "apricot" is equal through "ap", then 'p' < 'r'
        // gives -1.
        const int ca = a[i] >= 'A' && a[i] <= 'Z' ? a[i] + 32 : a[i];
        const int cb = b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i];
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    // Equal as far as the shorter goes: the shorter comes first, as in Qt.
    return leftBytes == rightBytes ? 0 : leftBytes < rightBytes ? -1 : 1;
}

} // namespace

// Every error path of the engine ends in this throw.
void fail(int number, const QString &description)
{
    throw DatabaseError(number, description);
}

// what is "read" or "write". ENOENT on a read means the file is missing; on a write it means a
// missing folder, so InvalidPath. When undecodableName has an explanation for the path, that text
// is used instead.
[[noreturn]] void failFileAccess(int systemError, const QString &what, const QString &path)
{
    switch (systemError) {
    case ENOENT:
        if (const std::optional<QString> undecodable = undecodableName(path))
            fail(FileNotFound, QStringLiteral("Cannot %1 '%2': %3").arg(what, path, *undecodable));
        fail(what == QLatin1String("read") ? FileNotFound : InvalidPath,
             what == QLatin1String("read") ? QStringLiteral("Could not find file '%1'.").arg(path)
                                           : QStringLiteral("'%1' is not a valid path.").arg(path));
    case EACCES:
    case EPERM:
    case EROFS: fail(PermissionDenied, QStringLiteral("Permission denied: cannot %1 '%2'.").arg(what, path));
    case ENOSPC:
    // A full quota counts as a full disk.
    case EDQUOT:
        fail(DiskFull, QStringLiteral("There is not enough space on the disk to write '%1'.").arg(path));
    default:
        fail(DiskIo, QStringLiteral("Cannot %1 '%2': %3.")
                         .arg(what, path, QString::fromLocal8Bit(std::strerror(systemError))));
    }
}

// A regular file returns without effect; anything else throws DatabaseExists with a message saying
// what is there.
void refuseUnlessRegularFile(mode_t mode, const QString &path)
{
    if (S_ISDIR(mode))
        fail(DatabaseExists, QStringLiteral("'%1' is a folder, which no database file replaces.").arg(path));
    if (!S_ISREG(mode))
        fail(DatabaseExists,
             QStringLiteral("'%1' is a device or a pipe, not a regular file: no database file replaces it.")
                 .arg(path));
}

QString quoteName(const QString &name)
{
    // Embedded quotes are doubled: my"tab becomes "my""tab", so any name stays one identifier.
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// ---- connection -----------------------------------------------------------

QString DatabaseFileName::onDisk() const
{
    // For master data.db and working copy work.db: "'data.db' (its working copy 'work.db')".
    return master.isEmpty() ? QStringLiteral("'%1'").arg(path)
                            : QStringLiteral("'%1' (its working copy '%2')").arg(master, path);
}

std::shared_ptr<Connection> Connection::open(const QString &path, bool create, const QString &master)
{
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    // The Connection is built before rc is checked so that failWith can read the handle's message.
    // SQLite usually returns a handle even on failure, and the Connection's destructor closes it
    // as the throw unwinds.
    std::shared_ptr<Connection> connection(new Connection(db, {path, master}));
    if (rc != SQLITE_OK)
        connection->failWith(rc);
    // Extended codes are what let failFromEngine tell NOT NULL from UNIQUE failures.
    sqlite3_extended_result_codes(db, 1);
    // SQLITE_DIRECTONLY keeps the function to top-level SQL, out of triggers and views stored in a
    // file.
    sqlite3_create_function_v2(db, "vlm_jetlike", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                               nullptr, jetLikeFunction, nullptr, nullptr, nullptr);
    // The collation exists only on connections that register it; each Connection does so on
    // opening.
    sqlite3_create_collation_v2(db, "VLM_NOCASE", SQLITE_UTF8, nullptr, compareText, nullptr);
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
    // sqlite3_close fails while statements or blobs are still open; sqlite3_close_v2 then defers
    // the close until they are finalized. Either way this object drops the handle, and a second
    // close returns at the null check.
    if (sqlite3_close(db_) != SQLITE_OK)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3 *Connection::handle() const
{
    // Every use after close ends here with ObjectClosed.
    if (!db_)
        fail(ObjectClosed, QStringLiteral("The database '%1' is closed.").arg(file_.user()));
    return db_;
}

void failFromHandle(sqlite3 *db, int rc, const DatabaseFileName &file)
{
    // Without a handle (an open that failed before making one), only the generic text of rc is
    // available, with no system error and no column limit.
    const QString message =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    failFromEngine(db ? sqlite3_extended_errcode(db) : rc, message, db ? sqlite3_system_errno(db) : 0,
                   db ? sqlite3_limit(db, SQLITE_LIMIT_COLUMN, -1) : 0, file);
}

void Connection::failWith(int rc) const
{
    failFromHandle(db_, rc, file_);
}

bool Connection::inTransaction() const
{
    // Autocommit is off inside BEGIN or an open savepoint.
    return sqlite3_get_autocommit(handle()) == 0;
}

void Connection::execute(const QString &sql, const QVariantList &values)
{
    Statement statement(*this, sql);
    statement.bindAll(values);
    // Rows are discarded; step throws on failure, so the loop ends only at SQLITE_DONE.
    while (statement.step()) {
    }
}

QString Connection::tableName(const QString &name) const
{
    // The built-in NOCASE folds only ASCII: "customers" finds the stored "Customers". Rows named
    // sqlite_... are passed over, and "" means no user table.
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

std::optional<QByteArray> Connection::valueHead(const QString &table, const QString &column, qint64 rowid,
                                                qint64 bytes) const
{
    sqlite3_blob *blob = nullptr;
    // Opens the single cell read-only (flag 0), so at most `bytes` bytes are read without loading
    // the whole value. The open fails on a missing row or on a cell that is neither text nor blob.
    if (sqlite3_blob_open(handle(), "main", table.toUtf8().constData(), column.toUtf8().constData(), rowid, 0,
                          &blob)
        != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return std::nullopt;
    }
    const int whole = sqlite3_blob_bytes(blob);
    // The read is clamped to the value: asking 100 bytes of a 40-byte value reads 40, and a
    // negative count reads 0.
    QByteArray head(int(std::clamp<qint64>(bytes, 0, whole)), Qt::Uninitialized);
    const int rc = sqlite3_blob_read(blob, head.data(), int(head.size()), 0);
    sqlite3_blob_close(blob);
    if (rc != SQLITE_OK)
        return std::nullopt;
    return head;
}

bool Connection::storesUtf8() const
{
    Statement encoding(*this, QStringLiteral("PRAGMA encoding"));
    return encoding.step() && encoding.value(0).toString() == QLatin1String("UTF-8");
}

bool Connection::hasObject(const QString &name) const
{
    // Any schema object counts, whether table, index, view or trigger, so a new name clashes with
    // none of them.
    Statement statement(*this, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE"));
    statement.bindAll({name});
    return statement.step();
}

QString Connection::unusedName(const QString &base) const
{
    // Tries base_1, base_2 and so on: with "tmp_1" taken and "tmp_2" free, it returns "tmp_2".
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
        // hidden is 2 or 3 for generated columns: they are listed but marked not updatable below.
        if (hidden == 1)
            continue; // hidden columns of virtual tables are not part of "select *"
        Column column;
        column.declaredType = statement.value(1).toString();
        column.field = fieldOfDeclaredType(statement.value(0).toString(), column.declaredType);
        column.notNull = statement.whole(2) != 0;
        column.defaultValue = statement.value(3);
        // The column's 1-based position in the primary key, or 0 when it is not part of it.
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
    // Only the first statement in the text is compiled; the tail is ignored, so each execute runs
    // one statement.
    const int rc =
        sqlite3_prepare_v2(connection.handle(), text.constData(), int(text.size()), &statement_, nullptr);
    if (rc != SQLITE_OK)
        connection.failWith(rc);
}

Statement::~Statement()
{
    sqlite3_finalize(statement_);
}

void Statement::bindAll(const QVariantList &values)
{
    // Positional: element i goes to parameter ?(i+1).
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(statement_, i + 1);
        } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(statement_, i + 1, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(statement_, i + 1, value.toDouble());
        } else if (value.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the data, since bytes and text die at the end of
            // their branch.
            rc = sqlite3_bind_blob64(statement_, i + 1, bytes.constData(), sqlite3_uint64(bytes.size()),
                                     SQLITE_TRANSIENT);
        } else {
            const QString text = value.toString();
            // The length is in bytes: "abc" is 3 UTF-16 units, 6 bytes.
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
    // Every other code throws, so step returns only true for a row and false at the end.
    connection_.failWith(rc);
}

void Statement::reset()
{
    // Makes the statement runnable again from the start; its bindings stay.
    sqlite3_reset(statement_);
}

QVariant Statement::value(int column) const
{
    // The storage class in the current row picks the type: INTEGER gives qlonglong, FLOAT double,
    // TEXT QString, BLOB QByteArray and Null an invalid QVariant.
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement_, column));
    case SQLITE_TEXT: {
        // As the file holds it (UTF-8), decoded by Qt: far quicker on a long text than SQLite's own
        // conversion.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement_, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement_, column)));
    }
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(statement_, column));
        // An empty blob comes back as a null pointer; "" gives QByteArray a valid source for zero
        // bytes.
        return QVariant(QByteArray(data ? data : "", sqlite3_column_bytes(statement_, column)));
    }
    default: return {};
    }
}

qint64 Connection::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle());
}

bool Connection::isReadOnly() const
{
    // sqlite3_db_readonly gives 1, 0 or -1 (no such database); only 1 counts as read-only.
    return sqlite3_db_readonly(handle(), "main") == 1;
}

qint64 Statement::whole(int column) const
{
    // SQLite's own conversion applies: Null reads as 0.
    return sqlite3_column_int64(statement_, column);
}

// ---- transactions ---------------------------------------------------------

Transaction::Transaction(Connection &connection)
    : connection_(connection)
{
    // A savepoint rather than BEGIN, so it nests inside a transaction already open and starts one
    // when none is.
    connection_.execute(QStringLiteral("SAVEPOINT vlm_edit"));
}

Transaction::~Transaction()
{
    if (done_)
        return;
    try {
        // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE then removes
        // it. Errors are swallowed because this may run while an exception unwinds.
        connection_.execute(QStringLiteral("ROLLBACK TO vlm_edit"));
        connection_.execute(QStringLiteral("RELEASE vlm_edit"));
    } catch (const DatabaseError &) {
        // The failure that brought us here is the one the caller reports.
    }
}

void Transaction::commit()
{
    // Commits when the savepoint is outermost, otherwise folds into the enclosing one. done_ is
    // set only after success, so a failed RELEASE is still rolled back by the destructor.
    connection_.execute(QStringLiteral("RELEASE vlm_edit"));
    done_ = true;
}

// ---- helpers --------------------------------------------------------------

const Column *findColumn(const QList<Column> &columns, const QString &name)
{
    for (const Column &column : columns) {
        // Qt's case-insensitive comparison, not only ASCII. The first match wins, and the pointer
        // is valid while the list is unchanged.
        if (column.field.name.compare(name, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

QString recordIdName(const Connection &connection, const QString &table, const QList<Column> &columns)
{
    QString name;
    // The first of these names that no column shadows: with columns "rowid" and "oid", "_rowid_"
    // is chosen.
    for (const char *candidate : {"rowid", "_rowid_", "oid"}) {
        if (!findColumn(columns, QLatin1String(candidate))) {
            name = QLatin1String(candidate);
            break;
        }
    }
    if (name.isEmpty()) {
        const auto key =
            std::find_if(columns.cbegin(), columns.cend(), [](const Column &c) { return c.primaryKey > 0; });
        const bool oneKey =
            key != columns.cend()
            && std::none_of(key + 1, columns.cend(), [](const Column &c) { return c.primaryKey > 0; });
        // Only a single-column key declared exactly INTEGER aliases the rowid in SQLite; "INT" or
        // a composite key does not, and "" is returned.
        if (!oneKey || key->declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) != 0)
            return {};
        name = quoteName(key->field.name);
    }
    // Preparing is enough: the probe is never stepped, and preparing fails for a table with no
    // rowid.
    try {
        // A table WITHOUT ROWID has no rowid under any name.
        Statement probe(connection, QLatin1String("SELECT ") + name + QLatin1String(" FROM ")
                                        + quoteName(table) + QLatin1String(" LIMIT 0"));
    } catch (const DatabaseError &) {
        return {};
    }
    return name;
}

} // namespace vlm::detail
