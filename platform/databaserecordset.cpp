/*
 * Implements the record set: positions map to record identities, read lazily in growing windows by
 * the set's identity query, and values are read per record by that identity. records_ holds the
 * identities read so far, added_ the records inserted through the set after them, and count_ the
 * total. keptOut_ and nextOffset_ keep later windows in step after a change or delete, so no
 * record is listed twice or skipped. current_ caches the current record's values until any move or
 * change. Changes run addNew or edit, then setValue into buffer_, then update, which writes only
 * the columns marked in changed_.
 */
#include "platform/databaserecordset.h"

#include "platform/databaseengine.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace vlm {

using namespace DbErrorNumber;
using detail::fail;
using detail::quoteName;

// complete_ starts true only for a set that counted no records, so an empty set never runs the
// window query.
Recordset::Recordset(std::shared_ptr<detail::Connection> connection, const QString &table,
                     const QList<detail::Column> &columns, const QString &recordId, Identities identities)
    : connection_(std::move(connection))
    , table_(table)
    , columns_(std::make_unique<QList<detail::Column>>(columns))
    , recordId_(recordId)
    , identities_(std::move(identities))
    , count_(identities_.count)
    , complete_(count_ == 0)
{
}

// Windows grow fourfold, and the rest is read at once past half the set, so
// that walking the whole set reads it in a few queries.
void Recordset::loadIdentities(int through) const
{
    // Example of the window sizes: with 1000 records, the first read asks for max(256, 0, 1) =
    // 256. The next, from 256 loaded, asks for max(256, 1024, 1) = 1024, and since 256 + 1024 >=
    // 500 it reads the rest with no limit.
    constexpr int FirstWindow = 256;
    // Nothing to read when the position is loaded already or the set holds all its identities.
    if (complete_ || through < records_.size())
        return;
    const int loaded = int(records_.size());
    const qint64 wanted = std::max<qint64>({FirstWindow, qint64(loaded) * 4, qint64(through) + 1 - loaded});
    const bool rest = loaded + wanted >= openedCount() / 2;
    // The identity query's own bound values come first, so the placeholders added below are
    // numbered after them. With two bound values, the first kept-out identity becomes ?3.
    QVariantList values = identities_.values;
    // Appends a value to bind and returns its 1-based placeholder, ?N, where N is its place in
    // `values`.
    const auto placeholder = [&values](const QVariant &value) {
        values.append(value);
        return QLatin1Char('?') + QString::number(values.size());
    };
    QString sql = QLatin1String("SELECT ") + identities_.identity + identities_.body;
    if (!keptOut_.isEmpty()) {
        QStringList kept;
        for (const qint64 id : keptOut_)
            kept.append(placeholder(id));
        // The body may already filter with WHERE, so the kept-out clause is joined with AND in
        // that case.
        sql += QLatin1String(identities_.filtered ? " AND " : " WHERE ") + identities_.identity
               + QLatin1String(" NOT IN (") + kept.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    sql += identities_.order;
    // In SQLite, LIMIT -1 means no limit, which reads every remaining identity in this one query.
    sql += rest ? QLatin1String(" LIMIT -1") : QLatin1String(" LIMIT ") + placeholder(qlonglong(wanted));
    // The offset counts rows as the query lists them now, without the kept-out records.
    // keepPlaceOfCurrent lowers it for each record it leaves out.
    sql += QLatin1String(" OFFSET ") + placeholder(qlonglong(nextOffset_));
    detail::Statement statement(*connection_, sql);
    statement.bindAll(values);
    while (statement.step())
        records_.append(statement.whole(0));
    statement.reset();
    // Advances by the rows actually read, which may be fewer than asked.
    nextOffset_ += records_.size() - loaded;
    // Fewer rows than asked means the query has no more. count_ is then recomputed from what was
    // really read, so it can differ from the count made at opening.
    if (rest || records_.size() < loaded + wanted) {
        // The set ends where the records do (another program may have
        // changed the table since they were counted).
        complete_ = true;
        count_ = int(records_.size() + added_.size());
    }
}

// Positions from openedCount up to count_ belong to records added through the set, held in added_
// in the order they were added. Example: 10 opened and 2 added, position 11 gives added_[1].
qint64 Recordset::identityAt(int position) const
{
    if (position >= openedCount() && position < count_)
        return added_.at(position - openedCount());
    loadIdentities(position);
    // A position still unread after its window was loaded means the table has fewer records than
    // were counted.
    if (position >= records_.size())
        fail(RecordDeleted, QStringLiteral("The current record has been deleted."));
    return records_.at(position);
}

// Returns false once the set is complete, because then no window is left that could list the
// record again.
bool Recordset::mayKeepOut() const
{
    // At most this many are left out of a query; past them the set is read
    // whole, and needs no query any more.
    constexpr int MostKeptOut = 200;
    if (!complete_ && keptOut_.size() >= MostKeptOut)
        loadIdentities(std::numeric_limits<int>::max() - 1);
    return !complete_;
}

// Must run before the record is changed or deleted. If mayKeepOut reads the rest of the set, it
// then sees the record in its old place, not where the change moves it.
void Recordset::keepPlaceOfCurrent()
{
    // Positions past records_ are added records, which update leaves out of the windows when they
    // are added.
    if (position_ >= records_.size())
        return; // one of the added records, left out already
    const qint64 id = records_.at(position_);
    if (keptOut_.contains(id) || !mayKeepOut())
        return;
    keptOut_.append(id);
    // The record was read, so it sits before the offset; leaving it out shifts every later row up
    // by one.
    --nextOffset_;
}

Recordset::~Recordset() = default;

// Begins a transaction only when none is open, and keeps the connection only then, so the
// destructor commits only what this run began.
Recordset::ReadRun::ReadRun(Recordset *records)
{
    if (!records || !records->isOpen() || !records->connection_ || records->connection_->inTransaction())
        return;
    records->connection_->execute(QStringLiteral("BEGIN"));
    connection_ = records->connection_;
}

// The destructor must not throw, so a failed COMMIT is swallowed.
Recordset::ReadRun::~ReadRun()
{
    if (!connection_ || !connection_->isOpen() || !connection_->inTransaction())
        return;
    try {
        connection_->execute(QStringLiteral("COMMIT"));
    } catch (const DatabaseError &) {
        // Only reads were made: nothing is lost when the end fails.
    }
}

// Drops the cached values and prepared statements at once; closed_ makes every later requireOpen
// fail.
void Recordset::close()
{
    closed_ = true;
    current_.reset();
    reading_.reset();
    readingStarts_.reset();
    mode_ = EditMode::None;
}

bool Recordset::isOpen() const
{
    // A record alone has no connection: it is open until it is closed.
    return !closed_ && (!connection_ || connection_->isOpen());
}

void Recordset::requireOpen() const
{
    if (!isOpen())
        fail(ObjectClosed, QStringLiteral("The record set of the table '%1' is closed.").arg(table_));
}

QList<Field> Recordset::fields() const
{
    requireOpen();
    QList<Field> fields;
    for (const detail::Column &column : *columns_)
        fields.append(column.field);
    return fields;
}

// ---- position -------------------------------------------------------------

int Recordset::recordCount() const
{
    requireOpen();
    return count_;
}

// An empty set is at its beginning and its end at once; otherwise position -1 is the beginning.
bool Recordset::isBOF() const
{
    requireOpen();
    return count_ == 0 || position_ < 0;
}

// Position count_ is the end, one past the last record.
bool Recordset::isEOF() const
{
    requireOpen();
    return count_ == 0 || position_ >= count_;
}

// Every move ends an unfinished addNew or edit and drops the cached values of the record left.
void Recordset::leaveRecord()
{
    current_.reset();
    mode_ = EditMode::None;
    currentDeleted_ = false;
}

void Recordset::moveFirst()
{
    requireOpen();
    if (count_ == 0)
        fail(NoCurrentRecord, QStringLiteral("No current record."));
    leaveRecord();
    position_ = 0;
}

void Recordset::moveLast()
{
    requireOpen();
    if (count_ == 0)
        fail(NoCurrentRecord, QStringLiteral("No current record."));
    leaveRecord();
    position_ = count_ - 1;
}

// Example: with 3 records at position 2, the next position is 3, which is isEOF. After deleting
// that last record, count_ is 2 and position 2 is isEOF as well.
void Recordset::moveNext()
{
    requireOpen();
    if (!currentDeleted_ && isEOF())
        fail(NoCurrentRecord, QStringLiteral("No current record."));
    // After a delete the record that followed already sits at this position.
    const int next = currentDeleted_ ? position_ : position_ + 1;
    leaveRecord();
    position_ = std::min(next, count_);
}

void Recordset::movePrevious()
{
    requireOpen();
    if (!currentDeleted_ && isBOF())
        fail(NoCurrentRecord, QStringLiteral("No current record."));
    leaveRecord();
    // After a delete this reaches the record before the deleted one, as position_ already holds
    // the one that followed it.
    position_ = std::max(position_ - 1, -1);
}

// move(0) only requires a current record and drops its edit and cached values. The sum is made in
// 64 bits and clamped to -1 through count_, so a huge `rows` cannot overflow.
void Recordset::move(int rows)
{
    requireOpen();
    if (rows == 0) {
        requireCurrent();
        leaveRecord();
        return;
    }
    if (!currentDeleted_ && (isBOF() || isEOF()))
        fail(NoCurrentRecord, QStringLiteral("No current record."));
    // After a delete a forward move counts from the place before, because the follower already
    // sits at position_. Example: deleted at 4, move(1) lands on 4 and move(2) on 5.
    const qint64 start = currentDeleted_ && rows > 0 ? position_ - 1 : position_;
    const qint64 target = start + rows;
    leaveRecord();
    position_ = int(std::clamp<qint64>(target, -1, count_));
}

int Recordset::absolutePosition() const
{
    requireOpen();
    // Also -1 after a delete, until the next move.
    if (currentDeleted_ || isBOF() || isEOF())
        return -1;
    return position_;
}

void Recordset::setAbsolutePosition(int position)
{
    requireOpen();
    if (position < 0 || position >= count_)
        fail(InvalidArgument,
             QStringLiteral("Invalid record position %1 of %2 records.").arg(position).arg(count_));
    leaveRecord();
    position_ = position;
}

qint64 Recordset::recordId() const
{
    requireOpen();
    requireCurrent();
    return identityAt(position_);
}

// Loads window after window until the identity is found or the set is complete. Each search starts
// where the previous one ended, so loaded identities are not searched twice.
int Recordset::positionOf(qint64 recordId) const
{
    requireOpen();
    for (qsizetype from = 0;;) {
        const qsizetype found = records_.indexOf(recordId, from);
        if (found >= 0)
            return int(found);
        if (complete_)
            break;
        from = records_.size();
        loadIdentities(int(from));
    }
    const qsizetype added = added_.indexOf(recordId);
    // Added records follow the opened ones, so the index in added_ is offset by openedCount.
    return added < 0 ? -1 : openedCount() + int(added);
}

// ---- values ---------------------------------------------------------------

void Recordset::requireCurrent() const
{
    // A deleted current record reports RecordDeleted before the BOF and EOF checks could report
    // NoCurrentRecord.
    if (currentDeleted_)
        fail(RecordDeleted, QStringLiteral("The current record has been deleted."));
    if (isBOF() || isEOF())
        fail(NoCurrentRecord, QStringLiteral("No current record."));
}

// Values stay cached in current_ until a move, update or delete resets them.
const QVariantList &Recordset::currentValues() const
{
    requireCurrent();
    if (current_)
        return *current_;
    // The columns' names, for a statement that is made once.
    const auto names = [this] {
        QStringList quoted;
        for (const detail::Column &column : *columns_)
            quoted.append(quoteName(column.field.name));
        return quoted;
    };
    // Without an identity column the stored identity is a 1-based place in the snapshot sorted by
    // all columns. Identity 1 is snapshot row 0.
    if (recordId_.isEmpty()) {
        // Numbered by position in the order of all values: read once, whole.
        if (!snapshot_) {
            const QString columns = names().join(QLatin1String(", "));
            detail::Statement all(*connection_, QLatin1String("SELECT ") + columns + QLatin1String(" FROM ")
                                                    + quoteName(table_) + QLatin1String(" ORDER BY ")
                                                    + columns);
            auto rows = std::make_unique<QVector<QVariantList>>();
            while (all.step()) {
                QVariantList values;
                for (int i = 0; i < columns_->size(); ++i)
                    values.append(all.value(i));
                rows->append(values);
            }
            snapshot_ = std::move(rows);
        }
        const qint64 position = identityAt(position_) - 1;
        if (position < 0 || position >= snapshot_->size())
            fail(RecordDeleted, QStringLiteral("The current record has been deleted."));
        current_ = snapshot_->at(position);
        return *current_;
    }
    // Prepared once and bound anew for each record the set reads.
    if (!reading_) {
        reading_ = std::make_unique<detail::Statement>(
            *connection_, QLatin1String("SELECT ") + names().join(QLatin1String(", "))
                              + QLatin1String(" FROM ") + quoteName(table_) + QLatin1String(" WHERE ")
                              + recordId_ + QLatin1String(" = ?1"));
    }
    // Reset on the way out, whatever happens, so that no lock stays held.
    struct Resetting {
        detail::Statement &statement;
        ~Resetting() { statement.reset(); }
    } resetting{*reading_};
    reading_->bindAll({identityAt(position_)});
    if (!reading_->step())
        fail(RecordDeleted, QStringLiteral("The current record has been deleted."));
    QVariantList values;
    for (int i = 0; i < columns_->size(); ++i)
        values.append(reading_->value(i));
    current_ = values;
    return *current_;
}

void Recordset::requireIdentity() const
{
    if (recordId_.isEmpty())
        fail(FieldNotUpdatable,
             QStringLiteral("The records of the table '%1' cannot be changed: it has no record identity.")
                 .arg(table_));
}

// Returns the first column whose name matches without regard to case; fail ends the call with a
// DatabaseError.
int Recordset::columnIndex(const QString &column) const
{
    for (int i = 0; i < columns_->size(); ++i) {
        if (columns_->at(i).field.name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    fail(ItemNotFound, QStringLiteral("There is no field '%1' in the table '%2'.").arg(column, table_));
}

int Recordset::checkedIndex(int column) const
{
    if (column < 0 || column >= columns_->size())
        fail(ItemNotFound, QStringLiteral("There is no field %1 in the table '%2'.").arg(column).arg(table_));
    return column;
}

QVariant Recordset::value(const QString &column) const
{
    requireOpen();
    return value(columnIndex(column));
}

QVariant Recordset::value(int column) const
{
    requireOpen();
    const int index = checkedIndex(column);
    // While adding every column comes from the buffer, where an unset one is invalid (Null). While
    // editing only the changed ones do; the rest come from storage.
    const bool buffered = mode_ == EditMode::Add || (mode_ == EditMode::Edit && changed_.at(index));
    return detail::fromStorage(columns_->at(index).field.type,
                               buffered ? buffer_.at(index) : storedValue(index));
}

QVariant Recordset::storedValue(int index) const
{
    // A table without an identity column is in memory as a whole, so there is no single-column
    // read for it.
    if (current_ || recordId_.isEmpty())
        return currentValues().at(index);
    requireCurrent();
    // Built anew on each call, and reads one column only, so a long value in another column is not
    // fetched.
    detail::Statement one(*connection_, QLatin1String("SELECT ") + quoteName(columns_->at(index).field.name)
                                            + QLatin1String(" FROM ") + quoteName(table_)
                                            + QLatin1String(" WHERE ") + recordId_ + QLatin1String(" = ?1"));
    one.bindAll({identityAt(position_)});
    if (!one.step())
        fail(RecordDeleted, QStringLiteral("The current record has been deleted."));
    QVariant value = one.value(0);
    one.reset();
    return value;
}

std::unique_ptr<Recordset> Recordset::currentRecordAlone() const
{
    requireOpen();
    // Numbered 1 and read whole, as a table without a record identity is.
    std::unique_ptr<Recordset> alone(new Recordset(nullptr, table_, *columns_, QString(), {}));
    alone->snapshot_ = std::make_unique<QVector<QVariantList>>();
    alone->complete_ = true;
    try {
        requireCurrent();
        QVariantList stored = mode_ == EditMode::Add ? buffer_ : currentValues();
        for (int i = 0; mode_ == EditMode::Edit && i < columns_->size(); ++i) {
            if (changed_.at(i))
                stored[i] = buffer_.at(i);
        }
        alone->snapshot_->append(stored);
        // Identity 1 points at snapshot row 0, the one record copied.
        alone->records_ = {1};
        alone->count_ = 1;
    } catch (const DatabaseError &) {
        // requireCurrent failed, so the set is empty: both BOF and EOF.
        alone->count_ = 0; // no current record
    }
    return alone;
}

namespace {

// A stored text or binary value cut to its first `length` characters or
// bytes; true when it was longer.
bool cutStart(QVariant &stored, int length)
{
    if (stored.typeId() == QMetaType::QString) {
        const QString text = stored.toString();
        if (text.size() <= length)
            return false;
        // Cutting after a high surrogate would split a pair, so one unit fewer is kept. Example:
        // length 3 with a pair starting at index 2 keeps 2 units.
        const qsizetype end = length > 0 && text.at(length - 1).isHighSurrogate() ? length - 1 : length;
        stored = text.left(end);
        return true;
    }
    if (stored.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = stored.toByteArray();
        if (bytes.size() <= length)
            return false;
        stored = bytes.left(length);
        return true;
    }
    return false;
}

} // namespace

QVariantList Recordset::storedStarts(int length) const
{
    // Each column yields two result columns: its value, or Null for text and blob, at 2i, and its
    // storage type at 2i+1. The long values are thus not read here.
    if (!readingStarts_) {
        // Each column's value unless it is a text or binary one, and its
        // type, without reading a long value.
        QStringList parts;
        for (const detail::Column &column : *columns_) {
            const QString name = quoteName(column.field.name);
            parts.append(QLatin1String("CASE WHEN typeof(") + name
                         + QLatin1String(") IN ('text', 'blob') THEN NULL ELSE ") + name
                         + QLatin1String(" END, typeof(") + name + QLatin1Char(')'));
        }
        readingStarts_ = std::make_unique<detail::Statement>(
            *connection_, QLatin1String("SELECT ") + parts.join(QLatin1String(", ")) + QLatin1String(" FROM ")
                              + quoteName(table_) + QLatin1String(" WHERE ") + recordId_
                              + QLatin1String(" = ?1"));
        // Asked once, together with preparing the statement.
        utf8_ = connection_->storesUtf8();
    }
    const qint64 id = identityAt(position_);
    QVariantList stored;
    QStringList types;
    {
        struct Resetting {
            detail::Statement &statement;
            ~Resetting() { statement.reset(); }
        } resetting{*readingStarts_};
        readingStarts_->bindAll({id});
        if (!readingStarts_->step())
            fail(RecordDeleted, QStringLiteral("The current record has been deleted."));
        for (int i = 0; i < columns_->size(); ++i) {
            stored.append(readingStarts_->value(2 * i));
            types.append(readingStarts_->value(2 * i + 1).toString());
        }
    }
    for (int i = 0; i < columns_->size(); ++i) {
        const bool text = types.at(i) == QLatin1String("text");
        if (!text && types.at(i) != QLatin1String("blob"))
            continue;
        // A UTF-16 unit takes at most three bytes: one more unit than asked
        // tells whether there is more.
        const std::optional<QByteArray> head =
            text && !utf8_ ? std::nullopt
                           : connection_->valueHead(table_, columns_->at(i).field.name, id,
                                                    (qint64(length) + 1) * (text ? 3 : 1));
        // No head comes back when the texts are not UTF-8 or valueHead cannot give one; then the
        // whole record is read.
        if (!head)
            stored[i] = currentValues().at(i); // read whole, as it cannot be read in part
        else
            stored[i] = text ? QVariant(QString::fromUtf8(*head)) : QVariant(*head);
    }
    return stored;
}

QVariantList Recordset::valuesStart(int characters, QList<bool> *cut) const
{
    requireOpen();
    requireCurrent();
    // A negative count is taken as 0, so every non-empty text or binary value comes back empty and
    // marked as cut.
    const int length = std::max(characters, 0);
    // While adding, the buffer is the record. When the values are already in memory they are used
    // whole; otherwise only their starts are read.
    QVariantList stored = mode_ == EditMode::Add            ? buffer_
                          : current_ || recordId_.isEmpty() ? currentValues() // in memory already
                                                            : storedStarts(length);
    for (int i = 0; mode_ == EditMode::Edit && i < columns_->size(); ++i) {
        if (changed_.at(i))
            stored[i] = buffer_.at(i);
    }
    QVariantList values;
    if (cut)
        cut->clear();
    for (int i = 0; i < columns_->size(); ++i) {
        QVariant value = stored.at(i);
        const bool longer = cutStart(value, length);
        if (cut)
            cut->append(longer);
        values.append(detail::fromStorage(columns_->at(i).field.type, value));
    }
    return values;
}

// ---- changes --------------------------------------------------------------

void Recordset::addNew()
{
    requireOpen();
    requireIdentity();
    mode_ = EditMode::Add;
    // Every column starts invalid (Null) and unchanged; the current position is kept.
    buffer_ = QVariantList(columns_->size());
    changed_ = QVector<bool>(columns_->size(), false);
}

void Recordset::edit()
{
    requireOpen();
    requireIdentity();
    requireCurrent();
    // Nothing of the record is read: an edit writes only what it is given.
    detail::Statement existing(*connection_, QLatin1String("SELECT 1 FROM ") + quoteName(table_)
                                                 + QLatin1String(" WHERE ") + recordId_
                                                 + QLatin1String(" = ?1"));
    existing.bindAll({identityAt(position_)});
    if (!existing.step())
        fail(RecordDeleted, QStringLiteral("The current record has been deleted."));
    // The check only confirms that the record still exists; none of its values are kept.
    existing.reset();
    mode_ = EditMode::Edit;
    buffer_ = QVariantList(columns_->size());
    changed_ = QVector<bool>(columns_->size(), false);
}

void Recordset::setValue(const QString &column, const QVariant &value)
{
    requireOpen();
    setValue(columnIndex(column), value);
}

void Recordset::setValue(int column, const QVariant &value)
{
    requireOpen();
    const int index = checkedIndex(column);
    if (mode_ == EditMode::None)
        fail(UpdateWithoutEdit, QStringLiteral("A value can only be set after addNew or edit."));
    const detail::Column &target = columns_->at(index);
    if (!target.updatable)
        fail(FieldNotUpdatable, QStringLiteral("The field '%1' cannot be updated.").arg(target.field.name));
    // toStorage converts the value to the column's storage form, or fails before anything is
    // buffered.
    QVariant stored = detail::toStorage(target, value);
    // A date equal to what would be written stays unmarked, so update leaves it unwritten. It
    // compares against the buffered value if already set, else the stored one.
    if (mode_ == EditMode::Edit && detail::valueKind(target.field.type) == detail::ValueKind::Date
        && detail::sameStoredDate(changed_.at(index) ? buffer_.at(index) : storedValue(index), stored))
        return; // the date as it is stored already
    buffer_[index] = std::move(stored);
    changed_[index] = true;
}

void Recordset::update()
{
    requireOpen();
    if (mode_ == EditMode::None)
        fail(UpdateWithoutEdit, QStringLiteral("Update without addNew or edit."));
    QStringList names;
    QVariantList values;
    for (int i = 0; i < columns_->size(); ++i) {
        if (changed_.at(i)) {
            names.append(quoteName(columns_->at(i).field.name));
            values.append(buffer_.at(i));
        }
    }
    const QString table = quoteName(table_);
    // Only columns marked changed are written; an add with none marked inserts the table's
    // defaults.
    if (mode_ == EditMode::Add) {
        // Asked before the INSERT: if the rest of the set is read now, the new record cannot
        // appear in records_ as well as in added_.
        const bool keepOut = mayKeepOut();
        QStringList placeholders;
        for (int i = 0; i < names.size(); ++i)
            placeholders.append(QLatin1Char('?') + QString::number(i + 1));
        connection_->execute(names.isEmpty()
                                 ? QLatin1String("INSERT INTO ") + table + QLatin1String(" DEFAULT VALUES")
                                 : QLatin1String("INSERT INTO ") + table + QLatin1String(" (")
                                       + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (")
                                       + placeholders.join(QLatin1String(", ")) + QLatin1Char(')'),
                             values);
        const qint64 id = connection_->lastInsertId();
        added_.append(id);
        if (keepOut)
            keptOut_.append(id); // wherever the query would place it
        // The new record is placed at the end of the set; position_ does not move, so the current
        // record stays.
        ++count_;
    } else if (!names.isEmpty()) {
        QStringList assignments;
        for (int i = 0; i < names.size(); ++i)
            assignments.append(names.at(i) + QLatin1String(" = ?") + QString::number(i + 1));
        // The identity is bound last, after the n new values, as ?n+1 in the WHERE.
        values.append(identityAt(position_));
        // An edit with no changed column writes nothing and keeps out nothing.
        keepPlaceOfCurrent();
        connection_->execute(QLatin1String("UPDATE ") + table + QLatin1String(" SET ")
                                 + assignments.join(QLatin1String(", ")) + QLatin1String(" WHERE ")
                                 + recordId_ + QLatin1String(" = ?") + QString::number(values.size()),
                             values);
    }
    mode_ = EditMode::None;
    // Reset so the next read fetches the values just written.
    current_.reset();
}

void Recordset::cancelUpdate()
{
    requireOpen();
    // The buffer is left as it is, but with mode None value() no longer reads it.
    mode_ = EditMode::None;
}

void Recordset::deleteRecord()
{
    requireOpen();
    requireIdentity();
    requireCurrent();
    mode_ = EditMode::None;
    const qint64 id = identityAt(position_);
    // Kept out before the DELETE runs, like an edit.
    keepPlaceOfCurrent();
    connection_->execute(QLatin1String("DELETE FROM ") + quoteName(table_) + QLatin1String(" WHERE ")
                             + recordId_ + QLatin1String(" = ?1"),
                         {id});
    // Removing the identity shifts every later position down by one, so position_ now holds the
    // follower.
    if (position_ < records_.size())
        records_.remove(position_);
    else
        added_.remove(position_ - openedCount());
    --count_;
    current_.reset();
    // Until the next move, reads give RecordDeleted and moves count from the deleted place.
    currentDeleted_ = true;
}

} // namespace vlm
