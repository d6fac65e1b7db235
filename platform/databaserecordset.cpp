#include "platform/databaserecordset.h"

#include "platform/databaseengine.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace vlm {

using namespace DbErrorNumber;
using detail::fail;
using detail::quoteName;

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
    constexpr int FirstWindow = 256;
    if (complete_ || through < records_.size())
        return;
    const int loaded = int(records_.size());
    const qint64 wanted = std::max<qint64>({FirstWindow, qint64(loaded) * 4, qint64(through) + 1 - loaded});
    const bool rest = loaded + wanted >= identities_.count / 2;
    QVariantList values = identities_.values;
    QString sql = identities_.sql;
    if (rest) {
        sql += QLatin1String(" LIMIT -1 OFFSET ?") + QString::number(values.size() + 1);
        values.append(qlonglong(loaded));
    } else {
        sql += QLatin1String(" LIMIT ?") + QString::number(values.size() + 1) + QLatin1String(" OFFSET ?")
               + QString::number(values.size() + 2);
        values.append(qlonglong(wanted));
        values.append(qlonglong(loaded));
    }
    detail::Statement statement(*connection_, sql);
    statement.bindAll(values);
    while (statement.step())
        records_.append(statement.whole(0));
    statement.reset();
    if (rest || records_.size() < loaded + wanted) {
        // The set ends where the records do (another program may have
        // changed the table since they were counted).
        complete_ = true;
        count_ = int(records_.size());
    }
}

qint64 Recordset::identityAt(int position) const
{
    loadIdentities(position);
    if (position >= records_.size())
        fail(RecordDeleted, QStringLiteral("The current record has been deleted."));
    return records_.at(position);
}

QVector<qint64> &Recordset::identitiesLoaded() const
{
    loadIdentities(std::numeric_limits<int>::max() - 1);
    return records_;
}

Recordset::~Recordset() = default;

Recordset::ReadRun::ReadRun(Recordset *records)
{
    if (!records || !records->isOpen() || records->connection_->inTransaction())
        return;
    records->connection_->execute(QStringLiteral("BEGIN"));
    connection_ = records->connection_;
}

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

void Recordset::close()
{
    closed_ = true;
    current_.reset();
    reading_.reset();
    mode_ = EditMode::None;
}

bool Recordset::isOpen() const
{
    return !closed_ && connection_->isOpen();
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

bool Recordset::isBOF() const
{
    requireOpen();
    return count_ == 0 || position_ < 0;
}

bool Recordset::isEOF() const
{
    requireOpen();
    return count_ == 0 || position_ >= count_;
}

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
    position_ = std::max(position_ - 1, -1);
}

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
    const qint64 start = currentDeleted_ && rows > 0 ? position_ - 1 : position_;
    const qint64 target = start + rows;
    leaveRecord();
    position_ = int(std::clamp<qint64>(target, -1, count_));
}

int Recordset::absolutePosition() const
{
    requireOpen();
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

int Recordset::positionOf(qint64 recordId) const
{
    requireOpen();
    return int(identitiesLoaded().indexOf(recordId));
}

// ---- values ---------------------------------------------------------------

void Recordset::requireCurrent() const
{
    if (currentDeleted_)
        fail(RecordDeleted, QStringLiteral("The current record has been deleted."));
    if (isBOF() || isEOF())
        fail(NoCurrentRecord, QStringLiteral("No current record."));
}

const QVariantList &Recordset::currentValues() const
{
    requireCurrent();
    if (current_)
        return *current_;
    QStringList names;
    for (const detail::Column &column : *columns_)
        names.append(quoteName(column.field.name));
    if (recordId_.isEmpty()) {
        // Numbered by position in the order of all values: read once, whole.
        if (!snapshot_) {
            detail::Statement all(*connection_, QLatin1String("SELECT ") + names.join(QLatin1String(", "))
                                                    + QLatin1String(" FROM ") + quoteName(table_)
                                                    + QLatin1String(" ORDER BY ")
                                                    + names.join(QLatin1String(", ")));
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
    if (!reading_) {
        reading_ = std::make_unique<detail::Statement>(
            *connection_, QLatin1String("SELECT ") + names.join(QLatin1String(", ")) + QLatin1String(" FROM ")
                              + quoteName(table_) + QLatin1String(" WHERE ") + recordId_
                              + QLatin1String(" = ?1"));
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
    const QVariant &stored = mode_ == EditMode::None ? currentValues().at(index) : buffer_.at(index);
    return detail::fromStorage(columns_->at(index).field.type, stored);
}

// ---- changes --------------------------------------------------------------

void Recordset::addNew()
{
    requireOpen();
    requireIdentity();
    mode_ = EditMode::Add;
    buffer_ = QVariantList(columns_->size());
    changed_ = QVector<bool>(columns_->size(), false);
}

void Recordset::edit()
{
    requireOpen();
    requireIdentity();
    const QVariantList values = currentValues();
    mode_ = EditMode::Edit;
    buffer_ = values;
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
    QVariant stored = detail::toStorage(target, value);
    if (mode_ == EditMode::Edit && detail::valueKind(target.field.type) == detail::ValueKind::Date
        && detail::sameStoredDate(buffer_.at(index), stored))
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
    if (mode_ == EditMode::Add) {
        QStringList placeholders;
        for (int i = 0; i < names.size(); ++i)
            placeholders.append(QLatin1Char('?') + QString::number(i + 1));
        connection_->execute(names.isEmpty()
                                 ? QLatin1String("INSERT INTO ") + table + QLatin1String(" DEFAULT VALUES")
                                 : QLatin1String("INSERT INTO ") + table + QLatin1String(" (")
                                       + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (")
                                       + placeholders.join(QLatin1String(", ")) + QLatin1Char(')'),
                             values);
        identitiesLoaded().append(connection_->lastInsertId());
        ++count_;
    } else if (!names.isEmpty()) {
        QStringList assignments;
        for (int i = 0; i < names.size(); ++i)
            assignments.append(names.at(i) + QLatin1String(" = ?") + QString::number(i + 1));
        values.append(identityAt(position_));
        identitiesLoaded();
        connection_->execute(QLatin1String("UPDATE ") + table + QLatin1String(" SET ")
                                 + assignments.join(QLatin1String(", ")) + QLatin1String(" WHERE ")
                                 + recordId_ + QLatin1String(" = ?") + QString::number(values.size()),
                             values);
    }
    mode_ = EditMode::None;
    current_.reset();
}

void Recordset::cancelUpdate()
{
    requireOpen();
    mode_ = EditMode::None;
}

void Recordset::deleteRecord()
{
    requireOpen();
    requireIdentity();
    requireCurrent();
    mode_ = EditMode::None;
    connection_->execute(QLatin1String("DELETE FROM ") + quoteName(table_) + QLatin1String(" WHERE ")
                             + recordId_ + QLatin1String(" = ?1"),
                         {identityAt(position_)});
    identitiesLoaded().remove(position_);
    --count_;
    current_.reset();
    currentDeleted_ = true;
}

} // namespace vlm
