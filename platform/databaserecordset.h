#pragma once
// A record set: the records of one query, walked one at a time like the DAO
// record set the program was written against.
//
// - Right after opening, the first record is current; an empty set is at its
//   beginning and its end at once (isBOF and isEOF).
// - moveNext past the last record reaches the end (isEOF), movePrevious
//   before the first the beginning (isBOF); moving on from there, moveFirst
//   or moveLast on an empty set, and reading a value without a current
//   record give NoCurrentRecord.
// - Opening counts the records; the identities of the records are read a
//   window at a time as the set first reaches them, so a first page costs
//   what it shows, and so does a change on it: the windows read after a
//   change leave out the records that the set has changed, whose places it
//   knows already.
// - recordCount is exact at any time; absolutePosition is the 0-based
//   position of the current record (-1 without one) and selects a record
//   when set.
// - Values are QVariants: an invalid QVariant for Null; int for Integer and
//   Long, qlonglong for BigInt, double for Currency, Single, Double, Numeric,
//   Decimal and Float; QDateTime for Date (its date and time as stored, UTC
//   as the time spec so that no time zone shifts it); QString for Text, Char
//   and Memo; QByteArray for Binary and LongBinary, of any length.
// - Changes: addNew or edit, setValue for each column to change, then update
//   (cancelUpdate or any move drops them). Text given for a number is read in
//   the C form (12.5), else in the user's own form; text given for a date is
//   read year first (2001-01-31) or in the day and month order of the user's
//   short date format. A record added is placed at the end of the set and
//   the current record stays where it was; a deleted record leaves no current
//   record until the next move, and moveNext then reaches the record after it.
// - After close (or when the database closes) every call gives ObjectClosed.
// - A record's values are read with one statement prepared for the record
//   set; a ReadRun keeps one read transaction open for a run of reads.
// - A table without a record identity of its own (WITHOUT ROWID, or columns
//   that take the names rowid, _rowid_ and oid and no INTEGER PRIMARY KEY)
//   is read whole at its first read; its records cannot be changed
//   (FieldNotUpdatable from addNew, edit and deleteRecord).

#include "platform/database.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <optional>

namespace vlm {

namespace detail {
class Connection;
struct Column;
class Statement;
} // namespace detail

class Recordset {
public:
    // While it lives, the reads of the record set share one read
    // transaction: the file is locked once for the whole run (a print run)
    // and every record comes from the same moment. Nothing for no record
    // set, or while the database is in a transaction already (an edit).
    class ReadRun {
    public:
        explicit ReadRun(Recordset *records);
        ~ReadRun();
        ReadRun(const ReadRun &) = delete;
        ReadRun &operator=(const ReadRun &) = delete;

    private:
        std::shared_ptr<detail::Connection> connection_; // set while the run's transaction is open
    };

    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    void close();
    bool isOpen() const;

    const QString &tableName() const { return table_; }
    QList<Field> fields() const;

    int recordCount() const;
    bool isBOF() const;
    bool isEOF() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int rows); // relative to the current record
    int absolutePosition() const;
    void setAbsolutePosition(int position); // InvalidArgument outside 0 to recordCount - 1

    // The identity of the current record, which stays the record's own
    // whatever the order of a query (NoCurrentRecord or RecordDeleted
    // without one), and the position in this set of the record with that
    // identity (-1 when the set does not hold it).
    qint64 recordId() const;
    int positionOf(qint64 recordId) const;

    // The current record's value of a column (by name without regard to case,
    // or by 0-based index); ItemNotFound for no such column. While adding or
    // editing, the value about to be written.
    QVariant value(const QString &column) const;
    QVariant value(int column) const;
    // The current record's values, in the order of the columns, as value()
    // gives them, but each text cut to its first `characters` characters
    // (UTF-16 units, no pair split) and each binary value to as many bytes,
    // the rest not read into the program; `cut` says which were longer.
    // For showing the start of values of any length at once.
    QVariantList valuesStart(int characters, QList<bool> *cut) const;

    // The current record alone, its values read now (while adding or
    // editing, those about to be written), as a record set of that one
    // record that asks the database nothing more: it can be read on another
    // thread while this set goes on, as a print run hands each card's record
    // to the thread that draws it. Its record cannot be changed
    // (FieldNotUpdatable). A record that cannot be read gives a set without
    // a current record.
    std::unique_ptr<Recordset> currentRecordAlone() const;

    void addNew();
    void edit();
    // FieldNotUpdatable for a generated column; ConversionError,
    // NumericOverflow or TextTooLong when the value does not fit.
    void setValue(const QString &column, const QVariant &value);
    void setValue(int column, const QVariant &value);
    void update();
    void cancelUpdate();
    void deleteRecord();

private:
    friend class Database;
    // The query that lists the records' identities in the set's order (the
    // identity's expression, what follows SELECT up to the ORDER BY, whether
    // that has a WHERE, and the ORDER BY), its bound values, and how many
    // records it found when the set was opened.
    struct Identities {
        QString identity;
        QString body;
        bool filtered = false;
        QString order;
        QVariantList values;
        int count = 0;
    };
    Recordset(std::shared_ptr<detail::Connection> connection, const QString &table,
              const QList<detail::Column> &columns, const QString &recordId, Identities identities);

    enum class EditMode { None, Edit, Add };

    void requireOpen() const;
    int columnIndex(const QString &column) const;
    int checkedIndex(int column) const;
    void leaveRecord();
    void requireCurrent() const;
    // FieldNotUpdatable for a table without a record identity of its own.
    void requireIdentity() const;
    const QVariantList &currentValues() const;
    // One column's stored value of the current record, read alone unless
    // the record's values are read already.
    QVariant storedValue(int index) const;
    // The current record's stored values, each text or binary one cut to
    // its first `length` characters or bytes and one more.
    QVariantList storedStarts(int length) const;
    // The identity of the record at a position, read with its window when
    // the set reaches it first.
    qint64 identityAt(int position) const;
    void loadIdentities(int through) const;
    // The records of the set that were not added through it; the added
    // ones follow them.
    int openedCount() const { return count_ - int(added_.size()); }
    // Whether the windows still to read may leave out one more record
    // (else the set is read whole first, and needs no more windows).
    bool mayKeepOut() const;
    // Before the current record is changed or deleted: the windows still to
    // read leave it out, as it has its place already.
    void keepPlaceOfCurrent();

    std::shared_ptr<detail::Connection> connection_;
    QString table_;
    std::unique_ptr<QList<detail::Column>> columns_;
    QString recordId_;
    Identities identities_;
    mutable int count_ = 0; // the records of the set, those added through it included
    // The identities read so far, from the first record on; all of them once
    // `complete_`. The records added through the set follow them.
    mutable QVector<qint64> records_;
    mutable bool complete_ = false;
    QVector<qint64> added_;
    // Records changed through the set before it was read whole: the query
    // of the windows leaves them out, and the next window starts at this
    // offset of what it lists.
    QList<qint64> keptOut_;
    mutable qint64 nextOffset_ = 0;
    int position_ = 0; // -1 before the first record, records_.size() after the last
    bool currentDeleted_ = false;
    bool closed_ = false;
    mutable std::optional<QVariantList> current_;
    mutable std::unique_ptr<detail::Statement> reading_; // the current record's values, by record identity
    mutable std::unique_ptr<detail::Statement> readingStarts_; // their starts (valuesStart)
    mutable bool utf8_ = true; // the file's texts are UTF-8, whose bytes storedStarts reads
    // Without a record identity (recordId_ empty) the records are numbered
    // from 1 in the order of all their values, and read whole at the first read.
    mutable std::unique_ptr<QVector<QVariantList>> snapshot_;
    EditMode mode_ = EditMode::None;
    QVariantList buffer_; // storage values while adding or editing
    QVector<bool> changed_;
};

} // namespace vlm
