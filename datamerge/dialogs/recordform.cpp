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

RecordForm::Entry entryOf(int type)
{
    switch (type) {
    case FieldType::Date: return RecordForm::Entry::Date;
    case FieldType::Binary:
    case FieldType::LongBinary: return RecordForm::Entry::Picture;
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Text:
    case FieldType::BigInt:
    case FieldType::Char:
    case FieldType::Numeric:
    case FieldType::Decimal:
    case FieldType::Float: return RecordForm::Entry::Typed;
    default: return RecordForm::Entry::Unsupported;
    }
}

bool isTextType(int type)
{
    return type == FieldType::Text || type == FieldType::Char;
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
        if (row.entry == Entry::Unsupported)
            row.text = UnsupportedType;
        rows_.append(row);
    }
    focusRow_ = 0;
}

void RecordForm::initializeEdit(clsDatabase &databaseSettings, const QString &tableName, Recordset &rs,
                                int32_t recCount)
{
    initializeAdd(databaseSettings, tableName);
    mode_ = Mode::Edit;
    records_ = &rs;
    position_ = recCount;
    rs.setAbsolutePosition(recCount);
    for (Row &row : rows_) {
        if (row.entry == Entry::Picture)
            row.text = BinaryData;
        else if (row.entry == Entry::Unsupported)
            row.text = QStringLiteral("Unsupported Data");
        else
            row.text =
                modDatabaseDriver::valueText(rs.value(row.column), modDatabaseDriver::DateForm::Stored);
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
    if (row >= 0 && row < rows_.size())
        rows_[row].text = text;
}

bool RecordForm::readRow(const Row &row, QString &name, QVariant &value)
{
    name.clear();
    value = QVariant();
    switch (row.entry) {
    case Entry::Unsupported: return true;
    case Entry::Picture:
        if (row.text != BinaryData) {
            name = row.column;
            value = row.text;
        }
        return true;
    case Entry::Date:
        name = row.column;
        value = row.text;
        return true;
    case Entry::Typed: break;
    }
    name = row.column;
    if (isTextType(row.type)) {
        if (!clsValidation::isValidDatabaseString(row.text)) {
            dbmessages::showErrorBox(QStringLiteral("Cannot enter vertical bars(|) into a field"));
            return false;
        }
        value = row.text;
        return true;
    }
    if (row.text.trimmed().isEmpty())
        return true;
    const std::optional<double> number = parseDouble(row.text);
    if (!number) {
        modError::showMessage(modError::Information, QStringLiteral("Please enter a numeric value"));
        return false;
    }
    value = *number;
    return true;
}

RecordForm::Outcome RecordForm::save()
{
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
            if (!readRow(rows_.at(i), name, value)) {
                focusRow_ = i;
                outcome = Outcome::StaysOpen;
                return;
            }
            names.append(name);
            values.append(value);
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
        if (!stored) {
            if (!source_->getLastErrorMessage().isEmpty())
                modError::showMessage(modError::ErrorKind, source_->getLastErrorMessage());
            return;
        }
        emptyBoxes();
        if (manager_)
            manager_->fillGridWithAllRecords(table_);
    });
    return outcome;
}

void RecordForm::emptyBoxes()
{
    for (Row &row : rows_) {
        if (row.entry != Entry::Unsupported)
            row.text.clear();
    }
}

} // namespace vlm
