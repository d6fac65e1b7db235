#pragma once
// The data source of one document: the path of a database file (the
// master), a private working copy of it in the program's temp folder on
// which every read and edit is made, the associated table whose columns
// merge objects use, and the current query that printing walks.
//
// - Edits go to the working copy only; saveWorkingDatabase writes it back.
//   The master is replaced whole or not at all.
// - Associating another file first makes a working copy of it; the old
//   working copy (and any unsaved edits in it) goes only once the new one is
//   open. Callers offer to save while hasDatabaseChanged is set.
// - The document stores only the settings (writeObject), never the data.
// - Messages reach the user through the message service; destroying the
//   object removes its working file without a word.
//
// Defined in: clsDatabase.cpp (the source, its queries, its record), clsDatabaseEditing.cpp (edits).

#include "document/fieldpresence.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/filecontents.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class clsDatabase : public vlm::FieldPresence {
public:
    clsDatabase();
    ~clsDatabase() override;
    clsDatabase(const clsDatabase &) = delete;
    clsDatabase &operator=(const clsDatabase &) = delete;

    const QString &getLastErrorMessage() const { return lastErrorMessage_; }
    void setLastErrorMessage(const QString &message) { lastErrorMessage_ = message; }

    // A path is set and the working copy is open.
    bool isDatabaseAssociated() const;

    // The master was made by associateNewDatabase and not saved since.
    bool isDatabaseNew() const { return databaseNew_; }
    void setDatabaseNew(bool isDatabaseNew) { databaseNew_ = isDatabaseNew; }

    // The working copy holds edits that the master lacks. Set by every
    // edit; cleared by associating and by saving back.
    bool hasDatabaseChanged() const { return databaseChanged_; }
    void setDatabaseChanged(bool databaseChanged) { databaseChanged_ = databaseChanged; }

    // Another name (case-sensitive) empties the query, so that the current
    // query becomes the whole new table.
    void setAssociatedTable(const QString &newTable);
    const QString &getAssociatedTable() const { return associatedTable_; }
    // Whether the associated table of the open database has the column
    // (any case); false without a database or table.
    bool isFieldPresent(const QString &fieldName) const override;

    // The working copy's file: an empty file of its own from construction,
    // a copy of the master while associated.
    const QString &getWorkingDatabasePath() const { return workingDatabasePath_; }

    // The open working copy; nullptr when not associated. Saving back and
    // associating replace it (the old object is closed).
    std::shared_ptr<vlm::Database> getDatabaseObject() const { return database_; }

    // Creates a database file (a temporary one for an empty path) and
    // associates it; the new flag is set. A failure shows the last error
    // message in a box titled "Error".
    bool associateNewDatabase(const QString &newDatabasePath);

    // The first user table becomes the associated table ("" when none).
    void associateDefaultTable();

    // Makes newPath the master: a fresh working copy of it is made and
    // opened, the flags are cleared, and an associated table the file lacks
    // gives way to its first user table. On failure the last error message
    // says why: "Cannot open the database as it is corrupted." for a file
    // that is not a database, the engine's text naming the file when it is
    // missing or cannot be read; a source that was associated stays
    // associated with its master, working copy and edits, one that was not
    // is left without a path. The stored path (getDatabasePath) that could
    // not be read is kept as its unread master.
    bool associateDatabase(const QString &newPath);
    // The stored master that could not be read while no other was
    // associated (damaged, held by another program); empty once one is.
    // The settings block names it while there is no other.
    const QString &getUnreadMaster() const { return unreadMaster_; }
    // Before a run: the unread master is associated again, as it may be
    // readable now. True when it is, or there is none; false with the last
    // error saying why.
    bool associateUnreadMaster();
    // What the user is told of a master whose records could not be read.
    static QString unreadRecordsText(const QString &master, const QString &reason);

    // Associates the sample database, making it with its three tables when
    // the file is missing. The new flag ends False.
    bool associateSampleDatabase();

    // Writes the working copy over fileName ("" for the master) and makes
    // that file the master; the flags are cleared. Saving a master that was
    // made under a temporary name asks for a name first
    // (vlm::askDatabaseSaveName; no name saves nothing). A master that
    // another program changed since the working copy was made (or last
    // saved) is replaced only when the user says so (default No). A refusal
    // or a failure leaves the target as it was and the working copy open
    // with its edits; a failure is shown in an error box.
    bool saveWorkingDatabase(const QString &fileName);

    // What the working copy is about to be read for.
    enum class MasterUse { Print, Show };
    // Whether another program changed the master (its file or its
    // write-ahead log) since the working copy was made or last saved; false
    // while not associated.
    bool isMasterChangedElsewhere() const;
    // Before a run or a Refresh: a master changed elsewhere is told, and the
    // user chooses to print (or show) its records as they are now, or the
    // working copy's. Read again, the copy is made anew; unsaved edits are
    // first saved into the master (the user's changes replacing the other
    // program's) or kept, the working copy then read as it stands, as the
    // user says. False when the user cancels, or the master cannot be read
    // or saved (which is said).
    bool offerChangedMaster(MasterUse use);

    // The dialog query: the records of a table, filtered by a stored search
    // condition, sorted by a column (ascending for sort order 0, descending
    // for any other) or unsorted when sortColumn is "". A query that cannot
    // be opened shows a warning with the reason and "Resetting query." and
    // gives all records of the table, unsorted; when that fails too the
    // vlm::DatabaseError goes to the caller.
    std::unique_ptr<vlm::Recordset> getRecords(const QString &tableName, const QString &condition,
                                               const QString &sortColumn, int32_t sortOrder);
    // True when the unsorted dialog query has a record; False on any failure.
    bool hasRecords(const QString &tableName, const QString &condition);

    // True when the open database has a user table.
    bool hasTables() const;

    // ---- tables, columns and records of the working copy
    // Each answers True once the change is made, sets the changed flag and
    // empties the last error message; False leaves the reason in the last
    // error message (the engine's description unless said). An empty table
    // name for a column means the associated table.

    // A new table whose first column is given (addFieldInTableDefinition).
    // Not associated: "Create a new database or open a database before
    // adding tables".
    bool addTable(const QString &tableName, const QString &fieldName, int fieldType, int32_t fieldSize);
    // Appends a column to the definition of a table about to be made: the
    // types of vlm::isNewColumnType, a Text column of its
    // size. Any other type: "Invalid field type".
    bool addFieldInTableDefinition(const QString &fieldName, int fieldType, int32_t fieldSize,
                                   QList<vlm::Field> &tableDefinition);
    // Renames a table (also when only the case changes). Not associated:
    // "Create a new database or open a database before editing tables.".
    bool editTable(const QString &tableName, const QString &newTableName);
    // An empty name: "No table has been selected for deleting".
    bool deleteTable(const QString &tableName);
    // Through modDatabaseDriver::addDBField, whose messages tell failures.
    bool addField(const QString &fieldName, int fieldType, int32_t fieldSize, const QString &tableName);
    bool editField(const QString &oldFieldName, const QString &newFieldName, const QString &tableName);
    // A table's only column stays: "This field cannot be deleted. Atleast
    // one field has to be present in the table.".
    bool deleteField(const QString &fieldName, const QString &tableName);
    // A new record. columnNames and columnValues run parallel to the
    // table's columns in their order; an entry with an empty name is left
    // alone. A null or empty value stores Null; a binary column takes the
    // picture file that its value names (modDatabaseDriver::
    // appendPictureFile, whose failure ends the record with the last error
    // message as it was); any other value goes to the column as it is, and
    // the engine converts it or refuses it.
    bool addRecord(const QString &tableName, const QStringList &columnNames,
                   const QVariantList &columnValues);
    // The same changes to the record at a 0-based position of the set,
    // which is closed afterwards. A column that cannot be written is said
    // in an information box (its name and " is not updatable. Continuing
    // with other updates.") and the others are written.
    bool editRecord(vlm::Recordset &rs, int32_t recordCount, const QStringList &columnNames,
                    const QVariantList &columnValues);

    // Stores condition, sort field and sort order and makes the query text
    // modDatabaseDriver::buildQueryString of the four.
    void setQueryString(const QString &tableName, const QString &condition, const QString &sortField,
                        int32_t sortOrder);
    // The current query text; when it is empty it becomes the whole
    // associated table first.
    QString getCurrentQuery();
    // The number of records of the current query, counted anew each time;
    // 0 on any failure.
    int32_t getTotalRecordsForCurrentQuery();
    // A record set on the current query; failures throw vlm::DatabaseError.
    std::unique_ptr<vlm::Recordset> getRecordsForCurrentQuery();

    static QByteArray getBeginSaveTag() { return QByteArrayLiteral("<DBSET>"); }
    static QByteArray getEndSaveTag() { return QByteArrayLiteral("</DBSET>"); }

    // The DATABASE block: "<DBSET>" and one CRLF-ended line each for DSDP
    // (master path, or the unread master), DSTN (associated table), DSQT (query table), DSSF (sort
    // field), DSSO (sort order), DSSC (search condition) and DSA (associated,
    // "True" or "False"), then "</DBSET>". Values are written as they are.
    QByteArray writeObject() const;
    // Reads every field on its own (tags without regard to case): a missing
    // text field reads "", a sort order that is missing or not a number keeps
    // its value; DSA is not read. Never opens the database.
    void readObject(QByteArrayView buffer);

    void setDatabasePath(const QString &databasePath) { databasePath_ = databasePath; }
    const QString &getDatabasePath() const { return databasePath_; }
    void setQueryTable(const QString &tableName) { queryTable_ = tableName; }
    const QString &getQueryTable() const { return queryTable_; }
    void setSearchCondition(const QString &searchCondition) { searchCondition_ = searchCondition; }
    const QString &getSearchCondition() const { return searchCondition_; }
    void setSortOrder(int32_t sortOrder) { sortOrder_ = sortOrder; }
    int32_t getSortOrder() const { return sortOrder_; }
    void setSortField(const QString &sortField) { sortField_ = sortField; }
    const QString &getSortField() const { return sortField_; }
    void setQuery(const QString &sql) { query_ = sql; }
    const QString &getQuery() const { return query_; }

    // Copies the stored settings of another data source: database path,
    // associated table (through its setter), query table, sort field, sort
    // order and search condition. Its working copy stays its own.
    void assignObject(const clsDatabase &databaseSettings);

    // Deletes every user table of the open database; False when one cannot
    // be deleted (the last error says why) or none is open.
    bool clearDatabase();
    // Replaces the tables of the open database by the sample tables:
    // "Employees", "Product" and "Books", Text columns of size 255, no
    // records. False (with the last error) on failure.
    bool populateWithSampleDatabase();

    // The constructor's work: releases what the object holds, then a new
    // empty working file "tempDB...tmp" in the temp folder, no path, no
    // tables, sort order 2 (none), both flags False.
    void initializeObject();

    // Closes the working copy and deletes its file. A file that stays shows
    // "Error in cleaning up temporary files"; one already gone is fine.
    void closeDatabase();

private:
    // Closes the database and deletes the working file; with report, a file
    // that cannot be deleted is said in an information box.
    void releaseWorkingCopy(bool report);
    // Opens the working copy again after it was closed for copying.
    bool reopenWorkingCopy();
    // Runs a change of the working copy: True sets the changed flag and
    // empties the last error; a failure leaves its description there; False
    // (a message has told why) changes neither.
    bool changeWorkingCopy(const std::function<bool()> &change);
    // The record's values from the lists, as addRecord and editRecord give them.
    // Whether the save may write over the target: anything but the master,
    // a master unchanged since the working copy was made or saved, or one the
    // user lets the save replace.
    bool mayReplaceMaster(const QString &target) const;
    bool writeRecordValues(vlm::Recordset &records, const QStringList &columnNames,
                           const QVariantList &columnValues, bool editing);

    QString databasePath_;
    QString associatedTable_;
    QString workingDatabasePath_;
    std::shared_ptr<vlm::Database> database_;
    bool databaseNew_ = false;
    bool databaseChanged_ = false;
    bool temporaryMaster_ = false; // the master is a temporary file that the user never named
    // The master (and the write-ahead log of another program that holds it in
    // that mode) as the working copy was made or last saved.
    struct MasterStamp {
        std::optional<vlm::FileStamp> file;
        std::optional<vlm::FileStamp> log;
        bool operator==(const MasterStamp &) const = default;
    };
    static MasterStamp masterStampOf(const QString &path);
    std::optional<MasterStamp> masterStamp_;
    QString lastErrorMessage_;
    QString unreadMaster_;
    QString query_;
    QString queryTable_;
    QString searchCondition_;
    QString sortField_;
    int32_t sortOrder_ = 2;
};
