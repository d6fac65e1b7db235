// The "Database" dialog's Records tab: the records of one table a page at a
// time, sorted, searched, added, edited and deleted.

#include "datamerge/dialogs/databasemanager.h"

#include "common/failures.h"
#include "common/modError.h"
#include "common/numbertext.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/columnlists.h"
#include "datamerge/dialogs/dialogmessages.h"
#include "datamerge/recordvalues.h"
#include "datamerge/modDatabaseDriver.h"
#include "datamerge/recordediting.h"
#include "platform/databaserecordset.h"
#include "platform/rounding.h"

#include <algorithm>

namespace vlm {
namespace {

// Lists, pages, sorts, searches and edits the records of the table chosen in the Records list.
// showRecords opens a record set for a table, condition, sort column and order and keeps it as the
// shown query (shown_ and shownRecords_). It then resets paging_ and fills the grid, and
// fillGridWithCurrentPage reads only the current page's rows from that set. Sorting, Find, Refresh
// and the list handlers change condition_, sortOrder_ and the panel tags before showing records
// again. Edits and deletions reopen the shown query, find the chosen row's record by its identity
// and then show all records of the table again.
const QString NoSort = QStringLiteral("*NONE*");
const QString SortPanel = QStringLiteral("Sort On : ");
const QString NoRecord = QStringLiteral("The currently selected table does not contain any record.");
// A cell shows this many characters of a value and "…" for the rest.
constexpr int CellCharacters = 1000;

void showError(const QString &text)
{
    modError::showMessage(modError::ErrorKind, text);
}

// The column that a sort list entry names; "" for none.
QString sortColumnOf(const QString &entry)
{
    return entry == NoSort ? QString() : entry;
}

} // namespace

int DatabaseManager::recordsPerPage() const
{
    // The text is rounded half to even, so 2.5 gives 2 and 3.5 gives 4; a negative result becomes
    // 0, and the upper bound keeps the conversion to int in range.
    const double perPage = roundHalfEven(leadingNumber(view_.recordsPerPage), 0);
    return int(std::clamp(perPage, 0.0, 2147483647.0));
}

// ---- showing ------------------------------------------------------------------

void DatabaseManager::showRecords(const QString &table, const QString &condition, const QString &sortColumn,
                                  int32_t sortOrder)
{
    // With no table nothing changes: the grid, the paging and the shown query stay as they were.
    if (table.isEmpty())
        return;
    std::unique_ptr<Recordset> records = source_->getRecords(table, condition, sortColumn, sortOrder);
    // Only the associated table's query is stored in the data source (names compared without
    // case); restoreRecordsView reads it back later.
    if (table.compare(source_->getAssociatedTable(), Qt::CaseInsensitive) == 0)
        source_->setQueryString(table, condition, sortColumn, sortOrder);
    const int count = records->recordCount();
    // The paging starts over for each query: page 1 when there are records, page 0 when there are
    // none.
    paging_ = clsPageNavigation();
    paging_.setTotalItems(count);
    paging_.setItemsPerPage(recordsPerPage());
    paging_.setCurrentPage(count > 0 ? 1 : 0);
    view_.panel1 = QStringLiteral("Search criteria :") + condition;
    view_.panel1Tag = condition;
    shown_ = {table, condition, sortColumn, sortOrder};
    shownRecords_ = std::move(records);
    fillGridWithCurrentPage();
    // Deleting is offered only when the page shows at least two rows; deleteRecord itself refuses
    // when the shown query holds a single record.
    view_.deleteRecordEnabled = view_.gridRows.size() >= 2;
}

void DatabaseManager::fillGridWithCurrentPage()
{
    view_.gridHeader.clear();
    view_.gridRows.clear();
    // The selection is always dropped, because the rows it pointed at are replaced.
    view_.selectedRow = -1;
    QList<clsField> columns;
    skippingFailures([&] {
        columns = modDatabaseDriver::getTableFields(source_->getDatabaseObject().get(), recordsTable());
        // The grid's first heading is empty and the column names follow it; the same column list
        // gives each cell's type below.
        view_.gridHeader.append(QString());
        for (const clsField &column : columns)
            view_.gridHeader.append(column.getFieldName());
    });
    // start and end are 0-based positions in the shown set; a row shows its position plus 1.
    const int start = paging_.getStartItem(paging_.getCurrentPage());
    const int end = paging_.getEndItem(paging_.getCurrentPage());
    skippingFailures([&] {
        // Saving closes the working copy and the record sets on it.
        if (shownRecords_ && !shownRecords_->isOpen())
            shownRecords_ =
                source_->getRecords(shown_.table, shown_.condition, shown_.sortColumn, shown_.sortOrder);
        // With no set or an empty set the grid keeps no rows, and the position text is set after
        // this block.
        if (!shownRecords_ || shownRecords_->recordCount() == 0)
            return;
        // The page's rows are read in one read transaction: the file is
        // locked once for the page, not once for each value read.
        const Recordset::ReadRun reading(shownRecords_.get());
        for (int j = start; j <= end; ++j) {
            shownRecords_->setAbsolutePosition(j);
            RecordRow row{j + 1, shownRecords_->recordId(), {}};
            // The start of each value, however long it is.
            QList<bool> cut;
            const QVariantList values = shownRecords_->valuesStart(CellCharacters, &cut);
            // A row gets as many cells as the shorter of the column list and the value list.
            for (int c = 0; c < columns.size() && c < values.size(); ++c) {
                const int type = columns.at(c).getFieldType();
                const bool binary = clsField::isPictureFieldType(type);
                // Picture columns never show their bytes: Null gives an empty cell and any other
                // value gives "Binary Data"; a column of type -1 gives "Unsupported Data".
                if (binary && values.at(c).isNull())
                    row.cells.append(QString()); // no picture: an empty cell as for any Null
                else if (binary)
                    row.cells.append(QStringLiteral("Binary Data"));
                else if (type == -1)
                    row.cells.append(QStringLiteral("Unsupported Data"));
                else
                    row.cells.append(
                        modDatabaseDriver::valueText(values.at(c), modDatabaseDriver::DateForm::Stored)
                        + (cut.at(c) ? QStringLiteral("\u2026") : QString()));
            }
            view_.gridRows.append(row);
            // The text ends as the last row's place, so a page showing items 101 to 200 of 250
            // leaves "200/250".
            view_.recordPosition = QStringLiteral("%1/%2").arg(j + 1).arg(paging_.getTotalItems());
        }
    });
    // With no rows read the text is "0/total", or "0/0" when the query is empty.
    if (view_.gridRows.isEmpty())
        view_.recordPosition = paging_.getTotalItems() > 0
                                   ? QStringLiteral("0/%1").arg(paging_.getTotalItems())
                                   : QStringLiteral("0/0");
    view_.nextEnabled = paging_.getCurrentPage() < paging_.getTotalPages();
    view_.previousEnabled = paging_.getCurrentPage() > 1;
}

void DatabaseManager::chooseRow(int row)
{
    // A row outside the grid clears the selection; with records present the position text then
    // keeps its last value.
    view_.selectedRow = row >= 0 && row < view_.gridRows.size() ? row : -1;
    if (paging_.getTotalItems() == 0)
        view_.recordPosition = QStringLiteral("0/0");
    else if (view_.selectedRow >= 0)
        view_.recordPosition =
            QStringLiteral("%1/%2")
                .arg(paging_.getStartItem(paging_.getCurrentPage()) + view_.selectedRow + 1)
                .arg(paging_.getTotalItems());
    notify();
}

void DatabaseManager::refillSortList(const QString &table)
{
    // The column is read before the list is cleared, so the sort can carry over to another table
    // that has a column of the same name.
    const QString remembered = sortColumnOf(view_.sortColumns.chosenText());
    view_.sortColumns = {};
    // With no table the list stays empty, and sortOrder_ and the sort panel keep their values.
    if (table.isEmpty())
        return;
    QStringList entries{NoSort};
    for (const clsField &column :
         modDatabaseDriver::getTableFields(source_->getDatabaseObject().get(), table)) {
        // Only normal field types can be sorted on; the first entry stays *NONE*.
        if (clsField::isNormalFieldType(column.getFieldType()))
            entries.append(column.getFieldName());
    }
    // The remembered column is kept only when the new table has it; otherwise entry 0 (*NONE*) is
    // chosen.
    const bool kept =
        !remembered.isEmpty()
        && modDatabaseDriver::isFieldPresent(source_->getDatabaseObject().get(), table, remembered);
    int chosen = 0;
    if (kept) {
        for (int i = 1; i < entries.size(); ++i) {
            if (entries.at(i).compare(remembered, Qt::CaseInsensitive) == 0)
                chosen = i;
        }
    }
    view_.sortColumns = {entries, chosen};
    // The sort list keeps its column and the order of its option, which the
    // next sort, Find and the stored query take.
    sortOrder_ = view_.ascending ? 0 : 1;
    const QString column = sortColumnOf(view_.sortColumns.chosenText());
    view_.panel2 = SortPanel + column;
    view_.panel2Tag = column;
}

void DatabaseManager::fillGridWithAllRecords(const QString &tableName)
{
    // The condition is cleared and the order reset to 2, but refillSortList then sets the order
    // from the ascending option and keeps a sort column the table still has; so "all records"
    // drops only the search condition.
    reportingFailures(QStringLiteral("fillGridWithAllRecords"), [&] {
        view_.panel2 = SortPanel;
        view_.panel2Tag.clear();
        sortOrder_ = 2;
        condition_.clear();
        const int index = int(view_.recordsTables.items.indexOf(tableName));
        // The choice is set directly, not through setChoice, so chooseRecordsTable, which calls
        // this method, is not run again.
        if (index >= 0)
            view_.recordsTables.chosen = index;
        refillSortList(tableName);
        showRecords(tableName, QString(), view_.panel2Tag, sortOrder_);
    });
    notify();
}

void DatabaseManager::restoreRecordsView()
{
    // Read first: showing the table's records stores a query of its own.
    const QString table = source_->getQueryTable();
    const QString field = source_->getSortField();
    const QString condition = source_->getSearchCondition();
    const int32_t order = source_->getSortOrder();
    // A stored query whose table is gone or unnamed leaves the tab as it is.
    if (table.isEmpty() || !modDatabaseDriver::isTablePresent(source_->getDatabaseObject().get(), table))
        return;
    // When the choice changes, chooseRecordsTable runs and shows all records first; the stored
    // sort and condition then override it below.
    setChoice(view_.recordsTables, int(view_.recordsTables.items.indexOf(table)),
              &DatabaseManager::chooseRecordsTable);
    // The stored sort is shown in the list and panel only when the table still has that column.
    if (modDatabaseDriver::isFieldPresent(source_->getDatabaseObject().get(), table, field)) {
        view_.ascending = order == 0;
        for (int i = 1; i < view_.sortColumns.items.size(); ++i) {
            if (view_.sortColumns.items.at(i).compare(field, Qt::CaseInsensitive) == 0)
                view_.sortColumns.chosen = i;
        }
        view_.panel2 = SortPanel + field;
        view_.panel2Tag = field;
    }
    condition_ = condition;
    sortOrder_ = order;
    view_.panel1 = QStringLiteral("Search Condition : ") + condition;
    view_.panel1Tag = condition;
    showRecords(table, condition, field, order);
}

// ---- the list, sorting and paging -----------------------------------------------

void DatabaseManager::chooseRecordsTable(int index)
{
    view_.recordsTables.chosen = index;
    fillGridWithAllRecords(recordsTable());
}

void DatabaseManager::sortRecords()
{
    // sortRecords stands for "cboSort_Click" in failure reports.
    reportingFailures(QStringLiteral("cboSort_Click"), [&] {
        const QString table = recordsTable();
        if (table.isEmpty())
            return;
        // The ascending option gives order 0, otherwise 1, matching restoreRecordsView reading
        // order 0 as ascending.
        sortOrder_ = view_.ascending ? 0 : 1;
        const QString column = sortColumnOf(view_.sortColumns.chosenText());
        view_.panel2 = SortPanel + column;
        view_.panel2Tag = column;
        // The current search condition is kept, so sorting reorders the found records only.
        showRecords(table, condition_, column, sortOrder_);
    });
    notify();
}

void DatabaseManager::chooseSortColumn(int index)
{
    view_.sortColumns.chosen = index;
    sortRecords();
}

void DatabaseManager::setAscending(bool ascending)
{
    view_.ascending = ascending;
    sortRecords();
}

void DatabaseManager::previousPage()
{
    turnPage(QStringLiteral("cmdPrevious_Click"), &clsPageNavigation::previousPage);
}

void DatabaseManager::nextPage()
{
    turnPage(QStringLiteral("cmdNext_Click"), &clsPageNavigation::nextPage);
}

void DatabaseManager::turnPage(const QString &procedure, void (clsPageNavigation::*turn)())
{
    reportingFailures(procedure, [&] {
        if (recordsTable().isEmpty()) {
            dbmessages::showErrorBox(QStringLiteral("No table has been selected"));
            return;
        }
        (paging_.*turn)();
        fillGridWithCurrentPage();
    });
    notify();
}

void DatabaseManager::refresh()
{
    // refresh stands for "cmdRefresh_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdRefresh_Click"), [&] {
        const QString table = recordsTable();
        if (table.isEmpty()) {
            dbmessages::showErrorBox(QStringLiteral("No table has been selected"));
            return;
        }
        // A false answer from offerChangedMaster stops the refresh with the grid unchanged.
        if (!source_->offerChangedMaster(clsDatabase::MasterUse::Show))
            return;
        condition_.clear();
        // Choosing *NONE* first makes refillSortList remember no column, so the refreshed grid is
        // unsorted as well as unfiltered.
        if (!view_.sortColumns.items.isEmpty())
            view_.sortColumns.chosen = 0;
        fillGridWithAllRecords(table);
    });
    notify();
}

void DatabaseManager::find()
{
    // find stands for "cmdFind_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdFind_Click"), [&] {
        const QString table = recordsTable();
        if (table.isEmpty()) {
            showError(QStringLiteral("No table has been selected to search for records"));
            return;
        }
        condition_ = dialogs_.searchRecords(*source_, table);
        // Cancel returns "", which still clears condition_: the grid stays, but the next sort
        // shows all records.
        if (!condition_.isEmpty())
            showRecords(table, condition_, view_.panel2Tag, sortOrder_);
    });
    notify();
}

// ---- adding, editing and deleting ---------------------------------------------

std::unique_ptr<Recordset> DatabaseManager::reopenShownRecords(const QString &table, const QString &noRecords)
{
    // Checked first without a condition, so an empty table gets NoRecord rather than the message
    // for a query that finds nothing.
    if (!source_->hasRecords(table, QString())) {
        showError(NoRecord);
        return nullptr;
    }
    // A fresh set shows the file as it is now, not the grid's possibly older set; it opens
    // shown_.table, which is the table passed in whenever the grid shows the chosen table.
    std::unique_ptr<Recordset> records =
        source_->getRecords(shown_.table, shown_.condition, shown_.sortColumn, shown_.sortOrder);
    if (records->recordCount() == 0) {
        showError(noRecords);
        return nullptr;
    }
    return records;
}

int32_t DatabaseManager::chosenRecordPosition(Recordset &records) const
{
    // selectedRow must index a grid row; each caller rejects -1 before this point.
    return records.positionOf(view_.gridRows.at(view_.selectedRow).id);
}

void DatabaseManager::addRecord()
{
    reportingFailures(QStringLiteral("addRecord"), [&] {
        const QString table = recordsTable();
        if (table.isEmpty()) {
            showError(QStringLiteral("No table has been selected to add a record to"));
            return;
        }
        dialogs_.addRecord(*source_, table, *this);
        // After the dialog the grid shows all records of the table, so a new record that a search
        // would hide is still listed.
        fillGridWithAllRecords(table);
    });
    notify();
}

void DatabaseManager::editRecord()
{
    reportingFailures(QStringLiteral("editRecord"), [&] {
        // A data source without tables returns with no message.
        if (!source_->hasTables())
            return;
        const QString table = recordsTable();
        if (table.isEmpty()) {
            showError(QStringLiteral("No table has been selected to edit a record from"));
            return;
        }
        if (view_.selectedRow < 0) {
            showError(QStringLiteral("Add a record or select a valid row for editing."));
            return;
        }
        const std::unique_ptr<Recordset> records =
            reopenShownRecords(table, QStringLiteral("No records present for editing."));
        if (!records)
            return;
        const int32_t position = chosenRecordPosition(*records);
        // -1 means the chosen record is no longer in the shown query; the grid is refilled so that
        // it matches the file again.
        if (position < 0) {
            showError(QStringLiteral("Add a record or select a valid row for editing."));
            fillGridWithAllRecords(table);
            return;
        }
        dialogs_.editRecord(*source_, table, *records, position, *this);
        fillGridWithAllRecords(table);
    });
    notify();
}

void DatabaseManager::deleteRecord()
{
    reportingFailures(QStringLiteral("deleteRecord"), [&] {
        const QString table = recordsTable();
        if (table.isEmpty()) {
            dbmessages::showErrorBox(QStringLiteral("No table has been selected to delete a record from"));
            return;
        }
        if (view_.selectedRow < 0) {
            showError(QStringLiteral("No row has been selected for deleting records"));
            return;
        }
        const std::unique_ptr<Recordset> records =
            reopenShownRecords(table, QStringLiteral("No records present for deletion."));
        if (!records)
            return;
        // The count is that of the shown query, so a search that finds one record blocks deletion
        // even in a larger table.
        if (records->recordCount() == 1) {
            showError(
                QStringLiteral("Cannot delete record. Atleast one record has to be present in a database."));
            return;
        }
        if (!dbmessages::askYesNo(
                QStringLiteral("Are you sure, you want to delete the currently selected record ? ")))
            return;
        // The record is found only after the question is answered, just before deleting.
        const int32_t position = chosenRecordPosition(*records);
        if (position < 0) {
            fillGridWithAllRecords(table);
            return;
        }
        // A failed deletion leaves the changed flag and the grid as they were.
        if (modDatabaseDriver::deleteRecordAt(*records, position)) {
            source_->setDatabaseChanged(true);
            fillGridWithAllRecords(table);
        }
    });
    notify();
}

} // namespace vlm
