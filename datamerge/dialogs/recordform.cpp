/*
 * Turns a table's columns into the rows of the record dialog and writes those rows back to the
 * data source. initializeAdd builds one Row per column, choosing its Entry from the column's field
 * kind; initializeEdit runs it first and then fills the rows from one record of the set. setText
 * marks a row as changed. save passes every row through readRow, which gives a name and value
 * pair, and collects the pairs into two parallel lists. Those lists go to addRecord or editRecord.
 * After a successful store the boxes are emptied and the manager's grid is refilled.
 */
#include "datamerge/dialogs/recordform.h"

#include "common/failures.h"
#include "common/modError.h"
#include "common/numbertext.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/clsValidation.h"
#include "datamerge/columnlists.h"
#include "datamerge/dialogs/dialogmessages.h"
#include "datamerge/dialogs/managerrefresh.h"
#include "datamerge/recordvalues.h"
#include "datamerge/modDatabaseDriver.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"

namespace vlm {
namespace {

const QString BinaryData = QStringLiteral("Binary Data");
const QString UnsupportedType = QStringLiteral("Unsupported Data Type");

// Number and Text columns both become Typed boxes. Unusable, and any kind the switch does not
// name, falls through to Unsupported.
RecordForm::Entry entryOf(int type)
{
    switch (fieldKind(type)) {
    case FieldKind::Date: return RecordForm::Entry::Date;
    case FieldKind::Picture: return RecordForm::Entry::Picture;
    case FieldKind::Number:
    case FieldKind::Text: return RecordForm::Entry::Typed;
    case FieldKind::Unusable: break;
    }
    return RecordForm::Entry::Unsupported;
}

} // namespace

void RecordForm::initializeAdd(clsDatabase &databaseSettings, const QString &tableName)
{
    source_ = &databaseSettings;
    table_ = tableName;
    mode_ = Mode::Add;
    records_ = nullptr;
    rows_.clear();
    for (const clsField &field :
         modDatabaseDriver::getTableFields(databaseSettings.getDatabaseObject().get(), tableName)) {
        Row row{field.getFieldName(), field.getFieldType(), entryOf(field.getFieldType()), {}};
        // An Unsupported row carries its message as text. emptyBoxes never clears it, and save
        // does not count it as filled.
        if (row.entry == Entry::Unsupported)
            row.text = UnsupportedType;
        rows_.append(row);
    }
    focusRow_ = 0;
}

void RecordForm::initializeEdit(clsDatabase &databaseSettings, const QString &tableName, Recordset &rs,
                                int32_t recCount)
{
    // initializeAdd resets the rows, sets the mode to Add and sets records_ to null, so the Edit
    // mode and the record must be set after it.
    initializeAdd(databaseSettings, tableName);
    mode_ = Mode::Edit;
    records_ = &rs;
    position_ = recCount;
    // The set is positioned before its values are read. The flags in cut mark the columns whose
    // value came back shortened; such a row becomes complete = false and so is not editable.
    rs.setAbsolutePosition(recCount);
    QList<bool> cut;
    const QVariantList values = rs.valuesStart(BoxCharacters, &cut);
    const QList<Field> fields = rs.fields();
    // Finds a row's column among the recordset's fields, ignoring case. It gives -1 when the
    // column is absent, and that row then keeps empty text.
    const auto columnOf = [&fields](const QString &name) {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    for (Row &row : rows_) {
        if (row.entry == Entry::Picture) {
            row.text = BinaryData;
        } else if (row.entry == Entry::Unsupported) {
            row.text = QStringLiteral("Unsupported Data");
        } else if (const int column = columnOf(row.column); column >= 0) {
            row.text = modDatabaseDriver::valueText(values.at(column), modDatabaseDriver::DateForm::Stored);
            row.complete = !cut.at(column);
        }
    }
}

QString RecordForm::caption() const
{
    return mode_ == Mode::Add ? QStringLiteral("Add Record") : QStringLiteral("Edit Record");
}

QString RecordForm::buttonCaption() const
{
    return mode_ == Mode::Add ? QStringLiteral("&Add Record") : QStringLiteral("&Update");
}

void RecordForm::setText(int row, const QString &text)
{
    // An index out of range is ignored. Text equal to what the box holds does not set changed, so
    // an Edit column whose text is retyped identically is still left as stored.
    if (row < 0 || row >= rows_.size() || rows_.at(row).text == text)
        return;
    rows_[row].text = text;
    rows_[row].changed = true;
}

bool RecordForm::readRow(const Row &row, QString &name, QVariant &value)
{
    name.clear();
    value = QVariant();
    // An unchanged Edit row, like an Unsupported one, gives an empty name and an invalid value.
    // save appends these as well, so the two lists stay parallel to rows_.
    if (mode_ == Mode::Edit && !row.changed)
        return true; // stays as it is stored
    switch (row.entry) {
    case Entry::Unsupported: return true;
    case Entry::Picture:
        // A picture row that still shows BinaryData gives no name, so the stored binary stays as
        // it is. Any other text, such as a chosen file path, is passed as the value.
        if (row.text != BinaryData) {
            name = row.column;
            value = row.text;
        }
        return true;
    case Entry::Date:
        // Date text is passed on unparsed; it comes from the date dialog.
        name = row.column;
        value = row.text;
        return true;
    case Entry::Typed: break;
    }
    name = row.column;
    if (fieldKind(row.type) == FieldKind::Text) {
        if (!clsValidation::isValidDatabaseString(row.text)) {
            dbmessages::showErrorBox(QStringLiteral("Cannot enter vertical bars(|) into a field"));
            return false;
        }
        value = row.text;
        return true;
    }
    // A blank number box gives the column's name with an invalid variant.
    if (row.text.trimmed().isEmpty())
        return true;
    const std::optional<double> number = parseDouble(row.text);
    // A refused number returns false, so save stops at this row and focuses it.
    if (!number) {
        modError::showMessage(modError::Information, QStringLiteral("Please enter a numeric value"));
        return false;
    }
    value = *number;
    return true;
}

RecordForm::Outcome RecordForm::save()
{
    // Edit closes after a store and Add stays open for the next record. A failed store keeps this
    // default, while the early returns below override it.
    Outcome outcome = mode_ == Mode::Edit ? Outcome::Closes : Outcome::StaysOpen;
    // save stands for "cmdAddRecord_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdAddRecord_Click"), [&] {
        if (!modDatabaseDriver::isTablePresent(source_->getDatabaseObject().get(), table_)) {
            modError::showMessage(modError::ErrorKind,
                                  QStringLiteral("An unexpected error has occured. Please try again."));
            outcome = Outcome::Closes;
            return;
        }
        QStringList names;
        QVariantList values;
        bool anyFilled = false;
        for (int i = 0; i < rows_.size(); ++i) {
            QString name;
            QVariant value;
            // The first refused row stops the loop. Nothing is written, and focusRow_ points at
            // that row.
            if (!readRow(rows_.at(i), name, value)) {
                focusRow_ = i;
                outcome = Outcome::StaysOpen;
                return;
            }
            names.append(name);
            values.append(value);
            // Text that is unchanged still counts. For example, an Edit record whose only column
            // still shows "ABC" passes this check, and so does a picture row showing BinaryData.
            anyFilled = anyFilled || (rows_.at(i).entry != Entry::Unsupported && !rows_.at(i).text.isEmpty());
        }
        focusRow_ = 0;
        if (!anyFilled) {
            modError::showMessage(modError::ErrorKind,
                                  QStringLiteral("Atleast one field has to be non-empty"));
            outcome = Outcome::StaysOpen;
            return;
        }
        // A picture file that cannot be stored has said so itself.
        source_->setLastErrorMessage(QString());
        const bool stored = mode_ == Mode::Add ? source_->addRecord(table_, names, values)
                                               : source_->editRecord(*records_, position_, names, values);
        // The boxes keep what was typed. An empty error message is not shown, since the store has
        // already said why.
        if (!stored) {
            if (!source_->getLastErrorMessage().isEmpty())
                modError::showMessage(modError::ErrorKind, source_->getLastErrorMessage());
            return;
        }
        // Emptying the boxes lets another record be typed.
        emptyBoxes();
        if (manager_)
            manager_->fillGridWithAllRecords(table_);
    });
    return outcome;
}

void RecordForm::emptyBoxes()
{
    // The changed flags are not reset here.
    for (Row &row : rows_) {
        if (row.entry != Entry::Unsupported)
            row.text.clear();
    }
}

} // namespace vlm
