#include "platform/databaserecordset.h"

#include "platform/databaseengine.h"

#include <QStringList>

#include <algorithm>

namespace vlm {

using namespace DbErrorNumber;
using detail::fail;
using detail::quoteName;

Recordset::Recordset(std::shared_ptr<detail::Connection> connection, const QString &table,
                     const QList<detail::Column> &columns, const QString &recordId, QVector<qint64> records)
    : connection_(std::move(connection))
    , table_(table)
    , columns_(std::make_unique<QList<detail::Column>>(columns))
    , recordId_(recordId)
    , records_(std::move(records))
{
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
    return int(records_.size());
}

bool Recordset::isBOF() const
{
    requireOpen();
    return records_.isEmpty() || position_ < 0;
}

bool Recordset::isEOF() const
{
    requireOpen();
    return records_.isEmpty() || position_ >= records_.size();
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
    if (records_.isEmpty())
        fail(NoCurrentRecord, QStringLiteral("No current record."));
    leaveRecord();
    position_ = 0;
}

void Recordset::moveLast()
{
    requireOpen();
    if (records_.isEmpty())
        fail(NoCurrentRecord, QStringLiteral("No current record."));
    leaveRecord();
    position_ = int(records_.size()) - 1;
}

void Recordset::moveNext()
{
    requireOpen();
    if (!currentDeleted_ && isEOF())
        fail(NoCurrentRecord, QStringLiteral("No current record."));
    // After a delete the record that followed already sits at this position.
    const int next = currentDeleted_ ? position_ : position_ + 1;
    leaveRecord();
    position_ = std::min(next, int(records_.size()));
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
    position_ = int(std::clamp<qint64>(target, -1, records_.size()));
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
    if (position < 0 || position >= records_.size())
        fail(InvalidArgument,
             QStringLiteral("Invalid record position %1 of %2 records.").arg(position).arg(records_.size()));
    leaveRecord();
    position_ = position;
}

qint64 Recordset::recordId() const
{
    requireOpen();
    requireCurrent();
    return records_.at(position_);
}

int Recordset::positionOf(qint64 recordId) const
{
    requireOpen();
    return int(records_.indexOf(recordId));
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
        const qint64 position = records_.at(position_) - 1;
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
    reading_->bindAll({records_.at(position_)});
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
    buffer_[index] = detail::toStorage(target, value);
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
        records_.append(connection_->lastInsertId());
    } else if (!names.isEmpty()) {
        QStringList assignments;
        for (int i = 0; i < names.size(); ++i)
            assignments.append(names.at(i) + QLatin1String(" = ?") + QString::number(i + 1));
        values.append(records_.at(position_));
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
                         {records_.at(position_)});
    records_.remove(position_);
    current_.reset();
    currentDeleted_ = true;
}

} // namespace vlm
