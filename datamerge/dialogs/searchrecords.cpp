/*
 * Holds the state behind the Search Records dialog: the table's column names and types, the chosen
 * column, the option and the value. chooseColumn asks columnSearch for the option captions. ok()
 * builds the condition with buildSearchCondition and, when that fails, asks columnSearch again to
 * tell a bad value from a column kind that cannot be searched. The option is 0-based here and
 * 1-based in the driver.
 */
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
    // With no columns, none stays chosen and ok() asks for one.
    column_ = -1;
    if (!columns_.isEmpty())
        chooseColumn(0);
}

void SearchRecords::chooseColumn(int index)
{
    if (index < 0 || index >= columns_.size())
        return;
    // The column is the one the list shows; OK then says that it cannot be searched.
    column_ = index;
    const modDatabaseDriver::ColumnSearch search = modDatabaseDriver::columnSearch(types_.at(index));
    // The column stays chosen, but the captions and date flag of the previous column are kept.
    if (search.captions.isEmpty()) {
        modError::showMessage(modError::Information, Unsupported);
        return;
    }
    captions_ = search.captions;
    dateColumn_ = search.datePicked;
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
        // The 0-based option becomes the driver's 1 to 3.
        const QString condition =
            modDatabaseDriver::buildSearchCondition(columns_.at(column_), type, option_ + 1, value_);
        if (condition.isEmpty()) {
            const modDatabaseDriver::ColumnSearch search = modDatabaseDriver::columnSearch(type);
            // A searchable kind means the value did not fit, so the dialog stays open with that
            // kind's message.
            if (!search.captions.isEmpty()) {
                modError::showMessage(modError::Information, search.badValue);
                return;
            }
            modError::showMessage(modError::Information, Unsupported);
            condition_.clear();
            // An unsearchable column clears the condition and unloads the dialog.
            outcome = Outcome::Unloads;
            return;
        }
        condition_ = condition;
        // Hides keeps the condition for getSearchCondition.
        outcome = Outcome::Hides;
    });
    return outcome;
}

} // namespace vlm
