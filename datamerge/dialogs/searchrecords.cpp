#include "datamerge/dialogs/searchrecords.h"

#include "common/failures.h"
#include "common/modError.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/columnlists.h"
#include "datamerge/modDatabaseDriver.h"
#include "platform/database.h"

namespace vlm {
namespace {

const QString Unsupported = QStringLiteral("There is no support for performing a query on this datatype");

} // namespace

SearchRecords::Kind SearchRecords::kindOf(int type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::BigInt:
    case FieldType::Numeric:
    case FieldType::Decimal:
    case FieldType::Float: return Kind::Number;
    case FieldType::Date: return Kind::Date;
    case FieldType::Text:
    case FieldType::Char: return Kind::Text;
    default: return Kind::Other;
    }
}

void SearchRecords::initializeSearch(clsDatabase &databaseSettings, const QString &tableName)
{
    table_ = tableName;
    columns_.clear();
    types_.clear();
    for (const clsField &field :
         modDatabaseDriver::getTableFields(databaseSettings.getDatabaseObject().get(), tableName)) {
        columns_.append(field.getFieldName());
        types_.append(field.getFieldType());
    }
    column_ = -1;
    if (!columns_.isEmpty())
        chooseColumn(0);
}

void SearchRecords::chooseColumn(int index)
{
    if (index < 0 || index >= columns_.size())
        return;
    column_ = index;
    switch (kindOf(types_.at(index))) {
    case Kind::Number:
        captions_ = {QStringLiteral("&Greater than"), QStringLiteral("&Equal to"),
                     QStringLiteral("&Less than")};
        dateColumn_ = false;
        break;
    case Kind::Date:
        captions_ = {QStringLiteral("&Before"), QStringLiteral("O&n"), QStringLiteral("&After")};
        dateColumn_ = true;
        break;
    case Kind::Text:
        captions_ = {QStringLiteral("&Starts With"), QStringLiteral("Co&ntains"),
                     QStringLiteral("&Exact Match")};
        dateColumn_ = false;
        break;
    case Kind::Other: modError::showMessage(modError::Information, Unsupported); break;
    }
}

SearchRecords::Outcome SearchRecords::ok()
{
    Outcome outcome = Outcome::StaysOpen;
    // ok stands for "cmdOK_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdOK_Click"), [&] {
        const auto say = [](const char *text) {
            modError::showMessage(modError::Information, QString::fromLatin1(text));
        };
        if (column_ < 0) {
            say("Please select a field for querying the database");
            return;
        }
        const int type = types_.at(column_);
        const Kind kind = kindOf(type);
        if (kind == Kind::Other) {
            modError::showMessage(modError::Information, Unsupported);
            condition_.clear();
            outcome = Outcome::Unloads;
            return;
        }
        const QString condition =
            modDatabaseDriver::buildSearchCondition(columns_.at(column_), type, option_ + 1, value_);
        if (condition.isEmpty()) {
            say(kind == Kind::Number ? "Please enter a numeric value"
                : kind == Kind::Date ? "Please enter a valid Date"
                                     : "Please enter a sub-string to search");
            return;
        }
        condition_ = condition;
        outcome = Outcome::Hides;
    });
    return outcome;
}

} // namespace vlm
