#pragma once
// What the "Database" dialog does: it manages the data source of one
// document (its own clsDatabase, so every change is live) on four tabs:
// "Association" (the database file and the associated table), "Tables",
// "Fields" and "Records" (the records of one table, a page at a time,
// sorted by one column and filtered by a search condition). Saving copies
// the working copy back to the database file.
//
// The presenter keeps what the dialog shows in a view that the window
// draws after each change (changed() is called). Setting a list's choice
// from here runs that list's handler, as a click does, whenever the choice
// changes. Questions and messages go through the message service; the
// smaller dialogs are opened through DatabaseManagerDialogs.
//
// Where the dialog turns merge objects plain, barcodes bound to the lost
// columns are unbound too; edits and deletions act on the record that the
// chosen row shows, found by its identity; paging reads the pages of the
// shown query in its own order.
//
// Defined in: databasemanager.cpp and databasemanagerrecords.cpp (the Records tab).

#include "datamerge/clsPageNavigation.h"
#include "datamerge/dialogs/managerrefresh.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class clsDatabase;
class clsDocument;

namespace vlm {

class Recordset;

// The caller of the manager, as far as the manager changes what the caller
// shows.
class DatabaseManagerCaller {
public:
    virtual ~DatabaseManagerCaller() = default;
    // A document window shows the document.
    virtual bool hasDocumentWindow() const = 0;
    // Merge objects of the document were removed or unbound: the window
    // ends its selection and redraws.
    virtual void mergeObjectsConverted() = 0;
    // The new-document dialog that prepared the document takes the lines
    // that name columns out of its address boxes and resets its barcode
    // (clearFields).
    virtual void clearWizardFields() = 0;
};

// The smaller dialogs, each shown modally on the data source.
class DatabaseManagerDialogs {
public:
    virtual ~DatabaseManagerDialogs() = default;
    virtual void addTable(clsDatabase &source, DatabaseManagerRefresh &manager) = 0;
    virtual void addFields(clsDatabase &source, const QString &table, DatabaseManagerRefresh &manager) = 0;
    virtual void addRecord(clsDatabase &source, const QString &table, DatabaseManagerRefresh &manager) = 0;
    virtual void editRecord(clsDatabase &source, const QString &table, Recordset &records, int32_t position,
                            DatabaseManagerRefresh &manager) = 0;
    // The condition built, "" after Cancel.
    virtual QString searchRecords(clsDatabase &source, const QString &table) = 0;
};

// A list with its chosen entry (-1 for none).
struct ChoiceList {
    QStringList items;
    int chosen = -1;
    QString chosenText() const { return items.value(chosen); }
};

// One row of the records grid: the record's 1-based place in the shown
// query, its identity and the texts of its columns.
struct RecordRow {
    int position = 0;
    qint64 id = 0;
    QStringList cells;
};

struct DatabaseManagerView {
    int tab = 0;              // 0 Association, 1 Tables, 2 Fields, 3 Records
    bool tabsEnabled = false; // tabs 1 to 3
    bool saveEnabled = false; // the Save button and the menus Save and Save As
    bool tableMenuEnabled = false;
    bool fieldMenuEnabled = false;
    bool recordMenuEnabled = false;
    bool changeEnabled = false; // "chan&ge.."
    QString panel1, panel1Tag, panel2, panel2Tag;

    // Association
    QString databaseName;
    ChoiceList associatedTables;
    // Tables
    ChoiceList tables;
    QString tableName;
    bool deleteTableEnabled = false;
    // Fields
    ChoiceList fieldsTables;
    ChoiceList fields;
    QString fieldName, fieldType, fieldSize;
    bool deleteFieldEnabled = false;
    // Records
    ChoiceList recordsTables;
    ChoiceList sortColumns;
    bool ascending = true;
    QString recordsPerPage = QStringLiteral("100");
    QString recordPosition;
    bool previousEnabled = false, nextEnabled = false, deleteRecordEnabled = false;
    QStringList gridHeader; // the first heading empty, then the column names
    QList<RecordRow> gridRows;
    int selectedRow = -1; // a data row, from 0

    bool visible = true;
    bool exitStatus = false;
};

class DatabaseManager final : public DatabaseManagerRefresh {
public:
    explicit DatabaseManager(DatabaseManagerDialogs &dialogs);
    ~DatabaseManager() override;

    const DatabaseManagerView &view() const { return view_; }
    // Called after every change of the view.
    void setChangedListener(std::function<void()> listener) { changed_ = std::move(listener); }

    // ---- opening
    // Keeps the document and takes its data source, resets the tabs and
    // shows the records of the data source's stored query again.
    void initializeDatabaseContext(clsDocument &documentData, DatabaseManagerCaller &caller);
    // When the dialog first shows: the associated table chosen in the
    // Tables, Fields and Records lists.
    void activate();
    std::shared_ptr<clsDatabase> getDatabaseSettings() const { return source_; }
    bool getExitStatus() const { return view_.exitStatus; }
    bool hasDatabaseBeenAssociated() const { return associated_; }
    void setDatabaseAsAssociated(bool associate) { associated_ = associate; }

    // ---- DatabaseManagerRefresh
    void resetUI() override;
    void fillGridWithAllRecords(const QString &tableName) override;
    void fillListWithFields(const QString &tableName) override;

    // ---- the frame
    void selectTab(int tab);
    void save();       // the menu "&Save" (Ctrl+S)
    void saveButton(); // "&Save": the same with the wait cursor and "Saving Database ..."
    void saveAs();     // the menu "Save &As"
    void ok();         // "&Ok" and Escape
    void close();      // the menu "&Close"

    // ---- Association
    void chooseAssociatedTable(int index);
    void changeDatabase();

    // ---- Tables
    void chooseTable(int index);
    void setTableNameText(const QString &text) { view_.tableName = text; }
    void addTable();
    void renameTable();
    void deleteTable();

    // ---- Fields
    void chooseFieldsTable(int index);
    void chooseField(int index);
    void setFieldNameText(const QString &text) { view_.fieldName = text; }
    void addField();
    void renameField();
    void deleteField();

    // ---- Records
    void chooseRecordsTable(int index);
    void chooseSortColumn(int index);
    void setAscending(bool ascending);
    void setRecordsPerPageText(const QString &text) { view_.recordsPerPage = text; }
    void chooseRow(int row);
    void previousPage();
    void nextPage();
    void refresh();
    void find();
    void addRecord();
    void editRecord();
    void deleteRecord();

private:
    struct ShownQuery {
        QString table, condition, sortColumn;
        int32_t sortOrder = 2;
    };

    void notify();
    void clear();
    void fillTableLists();
    bool saveDatabase();
    bool saveAsDatabase();
    // Sets a list's choice; runs the handler when the choice changes.
    void setChoice(ChoiceList &list, int index, void (DatabaseManager::*handler)(int));
    void setListsToTable(int index);

    bool hasPayload() const;
    bool hasMergeObjects() const;
    // The question before merge objects may lose their table: with a
    // payload (question icon) Yes takes the lines that name a column out of
    // the wizard's and the envelope's addresses; else, when the document
    // holds merge objects (information icon), Yes removes its database
    // fields and pictures and unbinds its barcodes. True to go on.
    bool confirmLosingObjects(const QString &question);
    void clearWizardFields();
    void removeAllMergeObjects();
    void removeMissingColumns();

    // Records
    QString recordsTable() const { return view_.recordsTables.chosenText(); }
    void showRecords(const QString &table, const QString &condition, const QString &sortColumn,
                     int32_t sortOrder);
    void fillGridWithCurrentPage();
    // "<<" and ">>": the page turned and the grid filled from the shown query.
    void turnPage(const QString &procedure, void (clsPageNavigation::*turn)());
    void sortRecords();
    void restoreRecordsView();
    void refillSortList(const QString &table);
    int recordsPerPage() const;
    // The shown query opened again for an edit or a deletion; nullptr, after
    // a message, when the table or the query has no records.
    std::unique_ptr<Recordset> reopenShownRecords(const QString &table, const QString &noRecords);
    // The position of the chosen row's record in the set; -1 when the set
    // does not hold it.
    int32_t chosenRecordPosition(Recordset &records) const;

    DatabaseManagerDialogs &dialogs_;
    DatabaseManagerCaller *caller_ = nullptr;
    clsDocument *document_ = nullptr;
    std::shared_ptr<clsDatabase> source_;
    DatabaseManagerView view_;
    std::function<void()> changed_;
    bool associated_ = false;
    bool activated_ = false;

    QString condition_;
    int32_t sortOrder_ = 2;
    clsPageNavigation paging_;
    ShownQuery shown_;
    std::unique_ptr<Recordset> shownRecords_;
};

} // namespace vlm
