// The "Database" dialog's frame, its Association, Tables and Fields tabs,
// and saving.

#include "datamerge/dialogs/databasemanager.h"

#include "common/clsMousePointer.h"
#include "common/failures.h"
#include "common/modError.h"
#include "datamerge/buttondialogs.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/clsValidation.h"
#include "datamerge/columnlists.h"
#include "datamerge/databasefiledialog.h"
#include "datamerge/dialogs/dialogmessages.h"
#include "datamerge/modDatabaseDriver.h"
#include "datamerge/services.h"
#include "document/clsDocument.h"
#include "document/clsEnvelope.h"
#include "document/fieldpresence.h"
#include "platform/databaserecordset.h"

namespace vlm {
namespace {

const QString TableChangeQuestion = QStringLiteral(
    "You are about to change the Assoicated Table\r\n\r\nYour documents may contain a few table-linked "
    "objects.\r\n"
    "Changing associated table will result in losing those objects.\r\n\r\nDo you wish to continue ?");
const QString AssociatedTableDeleteQuestion = QStringLiteral(
    "The selected table is an Assoicated Table\r\n\r\nYour documents contain a few table-linked objects.\r\n"
    "Deleting this table will result in losing those objects.\r\n\r\nDo you wish to continue ?");

void showError(const QString &text)
{
    modError::showMessage(modError::ErrorKind, text);
}

} // namespace

DatabaseManager::DatabaseManager(DatabaseManagerDialogs &dialogs)
    : dialogs_(dialogs)
{
    // Changing the database is offered only while a path prompt service is installed;
    // changeDatabase returns early without one as well.
    view_.changeEnabled = bool(services::databasePathPrompt.current());
}

DatabaseManager::~DatabaseManager() = default;

// Every public action ends here so the form can redraw from view_; without a listener nothing
// happens.
void DatabaseManager::notify()
{
    if (changed_)
        changed_();
}

void DatabaseManager::setChoice(ChoiceList &list, int index, void (DatabaseManager::*handler)(int))
{
    // An index outside the list clears the choice. Choosing the entry already chosen returns
    // before the handler, so cross-linked lists do not run their handlers again.
    const int chosen = index >= 0 && index < list.items.size() ? index : -1;
    if (chosen == list.chosen)
        return;
    list.chosen = chosen;
    // The handler runs only for a real entry; a cleared choice runs nothing.
    if (handler && chosen >= 0)
        (this->*handler)(chosen);
}

// ---- opening ------------------------------------------------------------------

void DatabaseManager::initializeDatabaseContext(clsDocument &documentData, DatabaseManagerCaller &caller)
{
    // Runs inside the failure wrapper, while notify below runs outside it, so the form refreshes
    // even when a step failed. The same pattern recurs in every action.
    reportingFailures(QStringLiteral("initializeDatabaseContext"), [&] {
        document_ = &documentData;
        caller_ = &caller;
        source_ = document_->getDatabaseSettings();
        // A document without data source settings gets new ones attached here, so later methods
        // may dereference source_.
        if (!source_) {
            source_ = std::make_shared<clsDatabase>();
            document_->setDatabaseSettings(source_);
        }
        view_.tab = 0;
        resetUI();
        restoreRecordsView();
    });
    notify();
}

void DatabaseManager::activate()
{
    // Only the first activation lines the lists up; later ones return at once.
    if (activated_)
        return;
    activated_ = true;
    // activate stands for "Form_Activate" in failure reports.
    reportingFailures(QStringLiteral("Form_Activate"), [&] {
        // Points the Fields, Records and Tables lists at the associated table, so the dialog opens
        // on it.
        if (!view_.associatedTables.chosenText().trimmed().isEmpty())
            setListsToTable(view_.associatedTables.chosen);
    });
    notify();
}

void DatabaseManager::setListsToTable(int index)
{
    // Order is Fields, Records, then Tables. chooseTable also rebuilds the first two lists when
    // their items differ from its own.
    setChoice(view_.fieldsTables, index, &DatabaseManager::chooseFieldsTable);
    setChoice(view_.recordsTables, index, &DatabaseManager::chooseRecordsTable);
    setChoice(view_.tables, index, &DatabaseManager::chooseTable);
}

// ---- the tabs -----------------------------------------------------------------

void DatabaseManager::resetUI()
{
    // Three states. With no path, NONE is shown and everything is disabled. With a path but no
    // tables, the lists are cleared while Save and the Table menu follow the association. With
    // tables, the lists are filled and the tabs and menus enabled.
    if (!source_->getDatabasePath().isEmpty()) {
        if (source_->hasTables()) {
            fillTableLists();
            view_.tabsEnabled = true;
            view_.fieldMenuEnabled = view_.recordMenuEnabled = view_.tableMenuEnabled = true;
            view_.saveEnabled = true;
        } else {
            clear();
        }
        associated_ = true;
    } else {
        clear();
        associated_ = false;
    }
    view_.databaseName = associated_ ? source_->getDatabasePath() : QStringLiteral("NONE");
    notify();
}

void DatabaseManager::clear()
{
    view_.tables = {};
    view_.tableName.clear();
    // Qt cannot show a disabled tab: the Association tab, the one that
    // works, stays in front.
    view_.tab = 0;
    view_.tabsEnabled = false;
    view_.fieldsTables = {};
    view_.recordsTables = {};
    view_.fields = {};
    view_.fieldName.clear();
    view_.fieldType.clear();
    view_.fieldSize.clear();
    view_.gridHeader.clear();
    view_.gridRows.clear();
    view_.selectedRow = -1;
    shownRecords_.reset();
    view_.fieldMenuEnabled = view_.recordMenuEnabled = false;
    // Saving and the Table menu follow the data source's own association flag, so a database
    // without tables can still get its first table and be saved.
    const bool associated = source_->isDatabaseAssociated();
    view_.saveEnabled = view_.tableMenuEnabled = associated;
    view_.associatedTables = {};
}

void DatabaseManager::fillTableLists()
{
    clsDatabase &source = *source_;
    const Database *database = source.getDatabaseObject().get();
    // The table last chosen in the Association list is kept while it still exists; otherwise the
    // data source's stored association is used.
    QString remembered = view_.associatedTables.chosenText();
    if (!modDatabaseDriver::isTablePresent(database, remembered))
        remembered = source.getAssociatedTable();

    const QStringList names = modDatabaseDriver::getTableNames(database);
    view_.tables = {names, -1};
    view_.associatedTables = {names, -1};
    view_.fieldsTables = {};
    view_.recordsTables = {};
    // Choosing the first table here also points the Fields and Records lists at it through
    // chooseTable.
    setChoice(view_.tables, 0, &DatabaseManager::chooseTable);
    // With no remembered name the first table is picked. A remembered name missing from the list
    // picks the last one, and an empty list gives -1 either way.
    if (remembered.isEmpty())
        view_.associatedTables.chosen = names.isEmpty() ? -1 : 0;
    else
        view_.associatedTables.chosen =
            names.contains(remembered) ? int(names.indexOf(remembered)) : int(names.size()) - 1;
    // A table can be deleted only while at least two are listed.
    view_.deleteTableEnabled = names.size() >= 2;
    // The choice is written back, so the data source's association names the table just shown as
    // chosen.
    if (!view_.associatedTables.chosenText().isEmpty())
        source.setAssociatedTable(view_.associatedTables.chosenText());
}

void DatabaseManager::selectTab(int tab)
{
    view_.tab = tab;
    notify();
}

// ---- merge objects ------------------------------------------------------------

bool DatabaseManager::hasPayload() const
{
    return document_ && document_->getDocumentSpecificData();
}

bool DatabaseManager::hasMergeObjects() const
{
    return document_ && document_->getDocumentLayers().areDBFieldsPresent();
}

bool DatabaseManager::confirmLosingObjects(const QString &question)
{
    // With document-specific data, the question carries a question icon and the wizard's fields
    // are cleared. Otherwise, only when merge objects exist, it carries an information icon and
    // all merge objects are removed. With neither, nothing is asked and the change goes ahead.
    if (hasPayload()) {
        if (!dbmessages::askYesNo(question, MessageIcon::Question))
            return false;
        clearWizardFields();
    } else if (hasMergeObjects()) {
        if (!dbmessages::askYesNo(question, MessageIcon::Information))
            return false;
        removeAllMergeObjects();
    }
    return true;
}

void DatabaseManager::clearWizardFields()
{
    if (caller_)
        caller_->clearWizardFields();
    // Only an envelope has address lines to clean. Each present set is replaced by what
    // withoutFieldLines returns for the current data source.
    if (auto *envelope = dynamic_cast<clsEnvelope *>(document_->getDocumentSpecificData().get())) {
        for (const clsEnvelope::AddressLines &lines :
             {envelope->getReceiverAddress(), envelope->getSenderAddress()}) {
            // An absent set of address lines is skipped.
            if (lines)
                *lines = vlm::withoutFieldLines(source_.get(), *lines);
        }
    }
}

void DatabaseManager::removeAllMergeObjects()
{
    // As the questions say: the objects of the table are lost.
    document_->getDocumentLayers().removeAllDBFields();
    // The caller, when there is one, is told after the layers have changed.
    if (caller_)
        caller_->mergeObjectsConverted();
}

void DatabaseManager::removeMissingColumns()
{
    // As the questions say: the objects of the column are lost.
    document_->getDocumentLayers().removeNonExistentFields(source_.get());
    if (caller_)
        caller_->mergeObjectsConverted();
}

// ---- Association --------------------------------------------------------------

void DatabaseManager::chooseAssociatedTable(int index)
{
    // chooseAssociatedTable stands for "cboAssociatedTable_Click" in failure reports.
    reportingFailures(QStringLiteral("cboAssociatedTable_Click"), [&] {
        // The earlier index is kept so the choice can be undone if the user declines.
        const int previous = view_.associatedTables.chosen;
        view_.associatedTables.chosen = index;
        const QString chosen = view_.associatedTables.chosenText();
        const QString old = source_->getAssociatedTable();
        // No question is asked when nothing was associated yet or the same table is chosen again.
        if (!old.isEmpty() && old != chosen && !confirmLosingObjects(TableChangeQuestion)) {
            const int back = int(view_.associatedTables.items.indexOf(old));
            // The list returns to the stored table, or to the earlier index when that table is no
            // longer listed.
            view_.associatedTables.chosen = back >= 0 ? back : previous;
            return;
        }
        // An empty choice changes nothing in the data source.
        if (chosen.isEmpty())
            return;
        source_->setAssociatedTable(chosen);
        setListsToTable(index);
    });
    notify();
}

void DatabaseManager::changeDatabase()
{
    // changeDatabase stands for "cmdChangePath_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdChangePath_Click"), [&] {
        const DatabasePathPrompt &prompt = services::databasePathPrompt.current();
        if (!prompt)
            return;
        const QString path = prompt(source_->getDatabasePath());
        // A cancelled prompt, or the same path again, does nothing, so no objects are given up for
        // it.
        if (path.isEmpty() || path == source_->getDatabasePath())
            return;
        // The user's consent, and the removal of linked objects, come before the new path is
        // tried.
        if (!confirmLosingObjects(TableChangeQuestion))
            return;
        warnOfUnstorablePath(path);
        if (!source_->associateDatabase(path))
            showError(source_->getLastErrorMessage());
        // resetUI runs whether or not the association worked, so the view shows whatever state the
        // data source kept.
        resetUI();
    });
    notify();
}

// ---- Tables -------------------------------------------------------------------

void DatabaseManager::chooseTable(int index)
{
    // chooseTable stands for "lstTables_Click" in failure reports.
    reportingFailures(QStringLiteral("lstTables_Click"), [&] {
        view_.tables.chosen = index;
        const QString name = view_.tables.chosenText();
        view_.tableName = name;
        // The lists are filled anew when their tables differ.
        if (view_.fieldsTables.items != view_.tables.items)
            view_.fieldsTables = {view_.tables.items, -1};
        if (view_.recordsTables.items != view_.tables.items)
            view_.recordsTables = {view_.tables.items, -1};
        // The same index serves all three lists because they hold the same names in the same
        // order.
        setChoice(view_.fieldsTables, index, &DatabaseManager::chooseFieldsTable);
        setChoice(view_.recordsTables, index, &DatabaseManager::chooseRecordsTable);
    });
    notify();
}

void DatabaseManager::addTable()
{
    // addTable stands for "cmdAddTable_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdAddTable_Click"), [&] {
        dialogs_.addTable(*source_, *this);
        // resetUI after the dialog picks up every table it added.
        resetUI();
    });
    notify();
}

void DatabaseManager::renameTable()
{
    // renameTable stands for "cmdEditTable_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdEditTable_Click"), [&] {
        const QString selected = view_.tables.chosenText();
        if (view_.tables.items.isEmpty() || selected.isEmpty())
            return;
        const QString newName = view_.tableName;
        // An emptied name box is refilled with the selected name rather than taken as a rename.
        if (newName.isEmpty()) {
            view_.tableName = selected;
            return;
        }
        if (!clsValidation::isValidName(newName)) {
            showError(dbmessages::InvalidTableName);
            return;
        }
        if (!source_->editTable(selected, newName)) {
            showError(source_->getLastErrorMessage());
            // On failure the box returns to the old name.
            view_.tableName = selected;
            return;
        }
        // The association follows a rename of the associated table. This must come before resetUI,
        // whose fillTableLists falls back to the stored association once the old name is no longer
        // listed.
        if (selected == view_.associatedTables.chosenText())
            source_->setAssociatedTable(newName);
        resetUI();
        // The renamed table is selected again in the rebuilt list when it is there.
        const int renamed = int(view_.tables.items.indexOf(newName));
        if (renamed >= 0)
            setChoice(view_.tables, renamed, &DatabaseManager::chooseTable);
    });
    notify();
}

void DatabaseManager::deleteTable()
{
    reportingFailures(QStringLiteral("deleteTable"), [&] {
        const QString name = view_.tables.chosenText();
        if (name.isEmpty()) {
            showError(QStringLiteral("No table has been selected."));
            return;
        }
        // At least one table must remain.
        if (view_.tables.items.size() == 1) {
            showError(
                QStringLiteral("Cannot delete table. Atleast one table has to be present in a database."));
            return;
        }
        if (!dbmessages::askYesNo(QStringLiteral("Are you sure, you want to delete the table [") + name
                                  + QStringLiteral("] ? ")))
            return;
        // With document-specific data, the question is asked and the wizard's fields are cleared.
        // Otherwise, without a caller that has a document window, the table is not deleted. The
        // question is then asked only when the associated table, compared without case, has merge
        // objects.
        if (hasPayload()) {
            if (!dbmessages::askYesNo(AssociatedTableDeleteQuestion))
                return;
            clearWizardFields();
        } else {
            if (!caller_ || !caller_->hasDocumentWindow())
                return;
            if (name.compare(source_->getAssociatedTable(), Qt::CaseInsensitive) == 0 && hasMergeObjects()) {
                if (!dbmessages::askYesNo(AssociatedTableDeleteQuestion))
                    return;
                removeAllMergeObjects();
            }
        }
        if (!source_->deleteTable(name)) {
            showError(source_->getLastErrorMessage());
            return;
        }
        // resetUI rebuilds every list, which also moves the association to a listed table.
        resetUI();
    });
    notify();
}

// ---- Fields -------------------------------------------------------------------

void DatabaseManager::chooseFieldsTable(int index)
{
    view_.fieldsTables.chosen = index;
    // Fills the Fields tab's column list for the table at that index.
    fillListWithFields(view_.fieldsTables.chosenText());
}

void DatabaseManager::fillListWithFields(const QString &tableName)
{
    reportingFailures(QStringLiteral("fillListWithFields"), [&] {
        const QList<clsField> columns =
            modDatabaseDriver::getTableFields(source_->getDatabaseObject().get(), tableName);
        QStringList names;
        for (const clsField &column : columns)
            names.append(column.getFieldName());
        // Rebuilt with no choice, so the setChoice below runs chooseField for the first column
        // whenever there is one.
        view_.fields = {names, -1};
        view_.fieldName.clear();
        view_.fieldType.clear();
        view_.fieldSize.clear();
        setChoice(view_.fields, 0, &DatabaseManager::chooseField);
        // A column can be deleted only while at least two remain.
        view_.deleteFieldEnabled = columns.size() > 1;
    });
    notify();
}

void DatabaseManager::chooseField(int index)
{
    // chooseField stands for "lstFields_Click" in failure reports.
    reportingFailures(QStringLiteral("lstFields_Click"), [&] {
        view_.fields.chosen = index;
        // Columns are read again rather than kept, so the boxes show the table as it is now. The
        // index matches because fillListWithFields lists the same columns in the same order.
        const QList<clsField> columns = modDatabaseDriver::getTableFields(source_->getDatabaseObject().get(),
                                                                          view_.fieldsTables.chosenText());
        // An index outside the columns leaves the detail boxes as they were.
        if (index < 0 || index >= columns.size())
            return;
        const clsField &column = columns.at(index);
        view_.fieldType = clsValidation::convertFieldTypeToString(column.getFieldType());
        view_.fieldSize = QString::number(column.getFieldSize());
        view_.fieldName = column.getFieldName();
    });
    notify();
}

void DatabaseManager::addField()
{
    // addField stands for "cmdAddField_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdAddField_Click"), [&] {
        const QString table = view_.fieldsTables.chosenText();
        if (table.isEmpty()) {
            showError(QStringLiteral("No table has been selected to add a field to"));
            return;
        }
        dialogs_.addFields(*source_, table, *this);
        // Both views are refilled after the dialog closes, covering every column it added.
        fillListWithFields(table);
        fillGridWithAllRecords(table);
    });
    notify();
}

void DatabaseManager::renameField()
{
    // renameField stands for "cmdEditField_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdEditField_Click"), [&] {
        const QString table = view_.fieldsTables.chosenText();
        if (view_.fieldsTables.items.isEmpty() || table.isEmpty())
            return;
        const QString selected = view_.fields.chosenText();
        const QString newName = view_.fieldName;
        // An empty new name, or no selected column, restores the box instead of renaming.
        if (newName.isEmpty() || selected.isEmpty()) {
            view_.fieldName = selected;
            return;
        }
        if (!clsValidation::isValidName(newName)) {
            dbmessages::showErrorBox(dbmessages::InvalidFieldName);
            return;
        }
        // Marks that the old column's merge objects must go once the rename succeeds.
        bool remove = false;
        if (hasPayload()) {
            if (!dbmessages::askYesNo(
                    QStringLiteral("Your documents may contain a few objects linked with this field.\r\n"
                                   "Changing this field will result in losing those objects.\r\n\r\n"
                                   "Do you wish to continue ?"))) {
                view_.fieldName = selected;
                return;
            }
            clearWizardFields();
        } else if (caller_ && caller_->hasDocumentWindow()
                   && document_->getDocumentLayers().isDBFieldPresent(selected)
                   && table.compare(source_->getAssociatedTable(), Qt::CaseInsensitive) == 0) {
            // Asked only when a document window is open, the layers hold objects of this column,
            // and the table is the associated one, compared without case.
            if (!dbmessages::askYesNo(
                    QStringLiteral("Your documents may contain a few objects linked with this field.\r\n"
                                   "Deleting this field will result in losing those objects.\r\n\r\n"
                                   "Do you wish to continue ?"))) {
                view_.fieldName = selected;
                return;
            }
            remove = true;
        }
        // Objects are removed only after a successful rename. A failure shows the data source's
        // message and keeps them.
        if (!source_->editField(selected, newName, table)) {
            showError(source_->getLastErrorMessage());
        } else if (remove) {
            removeMissingColumns();
        }
        // Grid and list are refilled whether or not the rename worked. The list then selects the
        // new name, or clears its choice when that name is absent, since indexOf gives -1.
        fillGridWithAllRecords(table);
        fillListWithFields(table);
        setChoice(view_.fields, int(view_.fields.items.indexOf(newName)), &DatabaseManager::chooseField);
    });
    notify();
}

void DatabaseManager::deleteField()
{
    // deleteField stands for "cmdDeleteField_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdDeleteField_Click"), [&] {
        if (!source_->hasTables())
            return;
        const QString table = view_.fieldsTables.chosenText();
        const QString name = view_.fields.chosenText();
        if (table.isEmpty()) {
            showError(QStringLiteral("No table has been selected to delete a field from"));
            return;
        }
        if (name.isEmpty()) {
            showError(QStringLiteral("A field has to be selected for deletion"));
            return;
        }
        // At least one column must remain in a table.
        if (view_.fields.items.size() == 1) {
            showError(QStringLiteral("Cannot delete field. Atleast one field has to be present in a table"));
            return;
        }
        if (!dbmessages::askYesNo(QStringLiteral("Are you sure, you want to delete the field ")
                                  + QStringLiteral(" [") + name + QStringLiteral("]")))
            return;
        const QString linked =
            name
            + QStringLiteral("\r\nis currently linked with a few objects in the document\r\n\r\n"
                             "Do you wish to continue ? ");
        bool remove = false;
        // With document-specific data, the question is asked and the wizard's fields are cleared.
        // Otherwise a document window is needed, and the question is asked only when the layers
        // hold objects of this column.
        if (hasPayload()) {
            if (!dbmessages::askYesNo(linked))
                return;
            clearWizardFields();
        } else {
            if (!caller_ || !caller_->hasDocumentWindow())
                return;
            if (document_->getDocumentLayers().isDBFieldPresent(name)) {
                if (!dbmessages::askYesNo(linked))
                    return;
                remove = true;
            }
        }
        if (!source_->deleteField(name, table)) {
            showError(source_->getLastErrorMessage());
            return;
        }
        // Runs only after the column is gone from the data source, so the objects still linked to
        // it are the ones removed.
        if (remove)
            removeMissingColumns();
        // When the table is no longer there after the delete, the whole view is rebuilt instead of
        // its columns refilled.
        if (!modDatabaseDriver::isTablePresent(source_->getDatabaseObject().get(), table)) {
            resetUI();
            return;
        }
        fillListWithFields(table);
        fillGridWithAllRecords(table);
    });
    notify();
}

// ---- saving -------------------------------------------------------------------

bool DatabaseManager::saveDatabase()
{
    // Nothing changed counts as saved, which lets ok close without asking.
    if (!source_->hasDatabaseChanged())
        return true;
    // A new database has no file of its own yet, so it goes through Save As.
    if (source_->isDatabaseNew())
        return saveAsDatabase();
    return source_->saveWorkingDatabase(source_->getDatabasePath());
}

bool DatabaseManager::saveAsDatabase()
{
    const QString name = askDatabaseSaveName();
    if (name.isEmpty())
        return false;
    const bool saved = source_->saveWorkingDatabase(name);
    // The shown name is read back from the data source after the attempt, whether or not it
    // succeeded.
    view_.databaseName = source_->getDatabasePath();
    return saved;
}

void DatabaseManager::save()
{
    // save stands for "mnuSave_Click" in failure reports.
    reportingFailures(QStringLiteral("mnuSave_Click"), [&] { saveDatabase(); });
    notify();
}

void DatabaseManager::saveButton()
{
    // saveButton stands for "cmdSave_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdSave_Click"), [&] {
        clsMousePointer pointer;
        pointer.showWaitingState();
        const QString panel = view_.panel1;
        // The status text is set and the form notified before the save, so the user sees it while
        // saving runs; it and the cursor are restored afterwards.
        view_.panel1 = QStringLiteral("Saving Database ...");
        notify();
        saveDatabase();
        view_.panel1 = panel;
        pointer.restorePreviousState();
    });
    notify();
}

void DatabaseManager::saveAs()
{
    // saveAs stands for "mnuSaveAs_Click" in failure reports.
    reportingFailures(QStringLiteral("mnuSaveAs_Click"), [&] { saveAsDatabase(); });
    notify();
}

void DatabaseManager::ok()
{
    // ok stands for "cmdOk_Click" in failure reports.
    reportingFailures(QStringLiteral("cmdOk_Click"), [&] {
        // With unsaved changes, Cancel keeps the dialog open and Save must succeed before it
        // closes. Any other answer closes without saving.
        if (source_->hasDatabaseChanged()) {
            const int choice = modDatabaseDriver::showButtonDialog(modDatabaseDriver::frmSaveReminder());
            if (choice == SaveChoiceCode::Cancel)
                return;
            if (choice == SaveChoiceCode::Save && !saveDatabase())
                return;
        }
        // exitStatus marks a close through OK; close only hides the dialog and leaves it as it
        // was.
        view_.exitStatus = true;
        view_.visible = false;
    });
    notify();
}

void DatabaseManager::close()
{
    view_.visible = false;
    notify();
}

} // namespace vlm
