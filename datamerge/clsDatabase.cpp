/*
 * Keeps a document's data source. The master file the document names is never opened directly:
 * associateDatabase copies it to a working file in the temp folder and opens that copy, and
 * saveWorkingDatabase copies the working file back over a target. masterStamp_ holds the master's
 * content stamps, taken for the file and its "-wal" file whenever it is copied in or saved. This
 * lets mayReplaceMaster and offerChangedMaster notice when another program has changed the master.
 * The table, condition, sort and query settings are kept apart from the open database, stored as a
 * tagged block, and turned into record sets through modDatabaseDriver. Most failures leave their
 * text in lastErrorMessage_ and return false instead of throwing.
 */
#include "datamerge/clsDatabase.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modError.h"
#include "common/modFileOperations.h"
#include "common/modStringHandler.h"
#include "common/numbertext.h"
#include "datamerge/databasefiledialog.h"
#include "datamerge/modDatabaseDriver.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/warningquestion.h"

#include <QDir>
#include <QFileInfo>

using vlm::DatabaseError;
namespace DbErrorNumber = vlm::DbErrorNumber;

namespace {

// associateSampleDatabase compares lastErrorMessage_ against this exact text to choose its advice.
const QString corruptedText = QStringLiteral("Cannot open the database as it is corrupted.");

// Why a file could not be opened as a data source.
QString openFailureText(const DatabaseError &error)
{
    // Both NotADatabase and Corrupted are reported with the same corrupted-database text; every
    // other error gives its own description.
    if (error.number() == DbErrorNumber::NotADatabase || error.number() == DbErrorNumber::Corrupted)
        return corruptedText;
    return error.description();
}

QString newWorkingFile()
{
    // The result is empty when no temporary name can be made; associateDatabase checks for that
    // before copying.
    return modFileOperations::createTempFileName(modFileOperations::getTempFolder(),
                                                 QStringLiteral("tempDB"));
}

// One field of the settings block: "<NAME>value</NAME>".
QString blockField(QByteArrayView buffer, const QByteArray &name)
{
    // Tags out of order read as nothing.
    return vlm::skippingFailures(vlm::ErrorsOnly, [&] {
        // Tag names match without regard to case, and the value is decoded from the stored
        // Windows-1252 bytes.
        return vlm::fromStoredCp1252(modStringHandler::getTextBetween(
            buffer, "<" + name + ">", "</" + name + ">", 0, modStringHandler::TextCompare));
    });
}

QByteArray blockLine(const QByteArray &name, const QString &value)
{
    // Each field is one line ending in CR LF, and the value is encoded as Windows-1252.
    return "<" + name + ">" + vlm::toStoredCp1252(value) + "</" + name + ">\r\n";
}

struct SampleTable {
    QString name;
    QStringList columns;
};

const QList<SampleTable> &sampleTables()
{
    // Three tables whose columns populateWithSampleDatabase creates, each as text of 255
    // characters.
    static const QList<SampleTable> tables = {
        {QStringLiteral("Employees"),
         {QStringLiteral("Name"), QStringLiteral("Office Address"), QStringLiteral("Phone Number"),
          QStringLiteral("E-Mail"), QStringLiteral("Website Address"), QStringLiteral("Fax Number"),
          QStringLiteral("Custom"), QStringLiteral("Designation"), QStringLiteral("Company Name"),
          QStringLiteral("Postnet Zip")}},
        {QStringLiteral("Product"),
         {QStringLiteral("Manufacturer"), QStringLiteral("Product ID"), QStringLiteral("UPC Barcode")}},
        {QStringLiteral("Books"),
         {QStringLiteral("Publisher"), QStringLiteral("Book Title"), QStringLiteral("ISBN Code")}},
    };
    return tables;
}

} // namespace

clsDatabase::clsDatabase()
{
    initializeObject();
}

clsDatabase::~clsDatabase()
{
    // A destructor must not throw, so any failure while releasing the working copy is swallowed
    // and nothing is reported.
    try {
        releaseWorkingCopy(false);
    } catch (...) {
    }
}

void clsDatabase::initializeObject()
{
    // The earlier working copy is closed and deleted before a new temporary name replaces its
    // path; otherwise that file would be left behind.
    releaseWorkingCopy(false);
    workingDatabasePath_ = newWorkingFile();
    databaseChanged_ = false;
    databasePath_.clear();
    unreadMaster_.clear();
    associatedTable_.clear();
    queryTable_.clear();
    sortField_.clear();
    searchCondition_.clear();
    query_.clear();
    lastErrorMessage_.clear();
    sortOrder_ = 2;
    databaseNew_ = false;
    temporaryMaster_ = false;
}

void clsDatabase::releaseWorkingCopy(bool report)
{
    if (database_) {
        // The database is closed before its file is deleted.
        database_->close();
        database_.reset();
    }
    if (workingDatabasePath_.isEmpty() || !QFileInfo::exists(workingDatabasePath_))
        return; // nothing left to clean up
    // A failed delete is shown only when report is true; initializeObject and the destructor pass
    // false.
    if (!modFileOperations::deleteFile(workingDatabasePath_) && report)
        modError::showMessage(modError::Information, QStringLiteral("Error in cleaning up temporary files"));
}

bool clsDatabase::reopenWorkingCopy()
{
    try {
        // The working file is reopened with the master's path given alongside it. On failure
        // database_ is reset, so isDatabaseAssociated turns false.
        database_ = vlm::Database::open(workingDatabasePath_, databasePath_);
        return true;
    } catch (const DatabaseError &error) {
        database_.reset();
        lastErrorMessage_ = openFailureText(error);
        return false;
    }
}

void clsDatabase::closeDatabase()
{
    releaseWorkingCopy(true);
}

bool clsDatabase::isDatabaseAssociated() const
{
    // Associated means a master path and an open working database, both together.
    return !databasePath_.isEmpty() && database_ && database_->isOpen();
}

bool clsDatabase::isFieldPresent(const QString &fieldName) const
{
    return modDatabaseDriver::isFieldPresent(database_.get(), associatedTable_, fieldName);
}

void clsDatabase::setAssociatedTable(const QString &newTable)
{
    // Setting the same table keeps query_. A new table clears it, so getCurrentQuery rebuilds the
    // query from that table.
    if (newTable == associatedTable_)
        return;
    query_.clear();
    associatedTable_ = newTable;
}

void clsDatabase::associateDefaultTable()
{
    setAssociatedTable(modDatabaseDriver::getFirstTableName(database_.get()));
}

bool clsDatabase::associateDatabase(const QString &newPath)
{
    const QString fresh = newWorkingFile();
    try {
        if (fresh.isEmpty())
            throw DatabaseError(
                DbErrorNumber::InvalidPath,
                QStringLiteral("Cannot make a working copy of the database in the folder '%1'.")
                    .arg(modFileOperations::getTempFolder()));
        // The stamp is taken before copying but stored only once the copy has opened. The old
        // working copy is released only after that, so any failure leaves the current database
        // open and untouched.
        const MasterStamp stamp = masterStampOf(newPath);
        vlm::Database::copyFile(newPath, fresh);
        std::shared_ptr<vlm::Database> opened = vlm::Database::open(fresh, newPath);
        masterStamp_ = stamp;
        releaseWorkingCopy(true);
        database_ = std::move(opened);
        workingDatabasePath_ = fresh;
    } catch (const DatabaseError &error) {
        // The half-made copy is deleted. If nothing stays open and the failed path is the
        // document's own master, it is kept in unreadMaster_, so writeObject still stores it and
        // associateUnreadMaster can try it again.
        if (!fresh.isEmpty())
            modFileOperations::deleteFile(fresh);
        lastErrorMessage_ = openFailureText(error);
        if (!isDatabaseAssociated()) {
            // The stored master stays the one the document names.
            if (newPath == databasePath_)
                unreadMaster_ = newPath;
            databasePath_.clear();
        }
        return false;
    }
    databasePath_ = newPath;
    unreadMaster_.clear();
    databaseNew_ = false;
    databaseChanged_ = false;
    temporaryMaster_ = false;
    // The current table is kept when the new database has it; otherwise the first table is
    // associated.
    if (!modDatabaseDriver::isTablePresent(database_.get(), associatedTable_))
        associateDefaultTable();
    lastErrorMessage_.clear();
    return true;
}

bool clsDatabase::associateUnreadMaster()
{
    // True when there is nothing to retry. The path is passed as a copy so that newPath does not
    // alias the member that associateDatabase reassigns.
    return unreadMaster_.isEmpty() || associateDatabase(QString(unreadMaster_));
}

QString clsDatabase::unreadRecordsText(const QString &master, const QString &reason)
{
    return QStringLiteral("The records of the database '%1' could not be read:\r\n%2").arg(master, reason);
}

bool clsDatabase::associateNewDatabase(const QString &newDatabasePath)
{
    const QString created = modDatabaseDriver::createDatabase(newDatabasePath);
    // An empty path back from createDatabase means nothing was created.
    if (created.isEmpty())
        return false;
    if (!associateDatabase(created)) {
        vlm::MessageRequest box;
        box.text = lastErrorMessage_;
        box.icon = vlm::MessageIcon::Error;
        box.title = QStringLiteral("Error");
        vlm::showMessageBox(box);
        return false;
    }
    databaseNew_ = true;
    // An empty requested path marks the master as temporary, so the next save to it asks for a
    // file name first.
    temporaryMaster_ = newDatabasePath.isEmpty();
    return true;
}

bool clsDatabase::associateSampleDatabase()
{
    const QString path = modDatabaseDriver::getSampleDatabasePath();
    bool associated = false;
    // An existing sample file is opened. A missing one has its folder made, is created, filled
    // with the sample tables, given its first table and saved, so the master holds the tables.
    if (QFileInfo::exists(path)) {
        associated = associateDatabase(path);
        if (!associated) {
            // A corrupted sample file gets the advice to delete it; any other failure shows its
            // own message.
            const QString advice = lastErrorMessage_ == corruptedText
                                       ? QStringLiteral("Please delete the file") + path
                                       : lastErrorMessage_;
            modError::showMessage(modError::ErrorKind,
                                  QStringLiteral("There was an error in opening the default database. \r\n")
                                      + advice);
        }
    } else {
        QDir().mkpath(QFileInfo(path).absolutePath());
        associated = associateNewDatabase(path);
        if (associated && !populateWithSampleDatabase()) {
            modError::showMessage(modError::ErrorKind, lastErrorMessage_);
            associated = false;
        }
        if (associated) {
            associateDefaultTable();
            associated = saveWorkingDatabase(path);
        }
    }
    // Reset on every path, so the sample never counts as a new database.
    databaseNew_ = false;
    return associated;
}

clsDatabase::MasterStamp clsDatabase::masterStampOf(const QString &path)
{
    // The "-wal" file is stamped as well, so a change that so far lives only in the write-ahead
    // log also counts as a change.
    return {vlm::contentStamp(path), vlm::contentStamp(path + QStringLiteral("-wal"))};
}

bool clsDatabase::mayReplaceMaster(const QString &target) const
{
    // Without a stamp, or when the target resolves to a different file from the master, no
    // question is asked.
    if (!masterStamp_
        || QFileInfo(target).canonicalFilePath() != QFileInfo(databasePath_).canonicalFilePath())
        return true;
    // A master that is gone, or that is no file now, has nothing to lose; the copy says why it fails.
    const MasterStamp now = masterStampOf(target);
    // No question is asked when the stamps are unchanged or the master is gone or not a file. Only
    // a real change since the stamp was taken asks the user before the file is written over.
    if (!now.file || !QFileInfo(target).isFile() || now == *masterStamp_)
        return true;
    return vlm::askBeforeWritingOver(
        QStringLiteral("The database [ ") + target
        + QStringLiteral(" ] was changed by another program since it was opened. "
                         "Do you want to replace it with your changes?"));
}

bool clsDatabase::isMasterChangedElsewhere() const
{
    if (!isDatabaseAssociated() || !masterStamp_)
        return false;
    const MasterStamp now = masterStampOf(databasePath_);
    // A master that no longer exists is not reported as changed.
    return now.file && now != *masterStamp_;
}

bool clsDatabase::offerChangedMaster(MasterUse use)
{
    if (!isMasterChangedElsewhere())
        return true;
    const QString doing = use == MasterUse::Print ? QStringLiteral("print") : QStringLiteral("show");
    vlm::MessageRequest question;
    question.icon = vlm::MessageIcon::Question;
    question.buttons = vlm::MessageButtons::YesNoCancel;
    const QString changed = QStringLiteral("The database [ ") + databasePath_
                            + QStringLiteral(" ] was changed by another program since it was opened");
    // With unsaved changes, Yes writes the working copy over the master. Without them, Yes reads
    // the master in afresh.
    if (databaseChanged_) {
        question.text =
            changed
            + QStringLiteral(", and your own changes to it are not saved.\r\n\r\n"
                             "Do you want to save your changes into it and %1 its records as they "
                             "are then? Your changes replace the other program's.\r\n"
                             "No %1s the records of your copy, your changes kept unsaved.")
                  .arg(doing);
        question.defaultButton = 1;
    } else {
        question.text = changed
                        + QStringLiteral(".\r\n\r\nDo you want to %1 its records as they are now?\r\n"
                                         "No %1s the records as they were when it was opened.")
                              .arg(doing);
    }
    switch (vlm::showMessageBox(question)) {
    // No carries on with the working copy as it stands.
    case vlm::MessageAnswer::No: return true;
    case vlm::MessageAnswer::Yes: break;
    // Cancel, or any other answer, stops the print or show.
    default: return false;
    }
    if (databaseChanged_) {
        // The user has just said that the save may write over the master.
        masterStamp_ = masterStampOf(databasePath_);
        return saveWorkingDatabase(QString());
    }
    // Copies the changed master into a new working copy; this branch has no unsaved changes to
    // lose.
    if (!associateDatabase(databasePath_)) {
        modError::showMessage(modError::ErrorKind, lastErrorMessage_);
        return false;
    }
    return true;
}

bool clsDatabase::saveWorkingDatabase(const QString &fileName)
{
    if (!isDatabaseAssociated()) {
        modError::showMessage(modError::ErrorKind,
                              QStringLiteral("A database has to be created or opened for saving"));
        return false;
    }
    QString target = fileName.isEmpty() ? databasePath_ : fileName;
    // A temporary master is never overwritten silently: a name is asked for, and an empty answer
    // cancels the save.
    if (temporaryMaster_ && target == databasePath_) {
        target = vlm::askDatabaseSaveName();
        if (target.isEmpty())
            return false;
    }

    if (!mayReplaceMaster(target))
        return false;

    // The working database is closed so that its file can be copied; it is reopened afterwards
    // whether or not the copy succeeds.
    database_->close();
    try {
        vlm::Database::copyFile(workingDatabasePath_, target);
    } catch (const DatabaseError &error) {
        const QString failure =
            QStringLiteral("The database could not be saved; the working copy keeps the changes.\r\n")
            + error.description();
        const bool reopened = reopenWorkingCopy();
        // If the reopen fails as well, its message is added after the save failure.
        lastErrorMessage_ = reopened ? failure : failure + QStringLiteral("\r\n") + lastErrorMessage_;
        modError::showMessage(modError::ErrorKind, lastErrorMessage_);
        return false;
    }
    databasePath_ = target;
    databaseNew_ = false;
    databaseChanged_ = false;
    temporaryMaster_ = false;
    // The stamp is taken after the copy, so this save is not later mistaken for another program's
    // change.
    masterStamp_ = masterStampOf(target);
    if (!reopenWorkingCopy()) {
        modError::showMessage(modError::ErrorKind, lastErrorMessage_);
        return false;
    }
    lastErrorMessage_.clear();
    return true;
}

std::unique_ptr<vlm::Recordset> clsDatabase::getRecords(const QString &tableName, const QString &condition,
                                                        const QString &sortColumn, int32_t sortOrder)
{
    vlm::Query query;
    query.table = tableName;
    try {
        query.condition = vlm::SearchCondition::parse(condition);
        if (!sortColumn.isEmpty()) {
            query.sortColumn = sortColumn;
            // A sort order of 0 sorts ascending, and any other value descending; without a sort
            // column the order is ignored.
            query.sortOrder = sortOrder == 0 ? vlm::SortOrder::Ascending : vlm::SortOrder::Descending;
        }
        return modDatabaseDriver::openRecordset(database_.get(), query);
    } catch (const DatabaseError &error) {
        // A condition that will not parse, or a query the driver rejects, is shown as a warning.
        // The whole table is then opened unfiltered and unsorted, outside the try, so an error
        // there reaches the caller.
        modError::showMessage(modError::Warning,
                              error.description() + QStringLiteral("\r\nResetting query."));
    }
    vlm::Query whole;
    whole.table = tableName;
    return modDatabaseDriver::openRecordset(database_.get(), whole);
}

bool clsDatabase::hasRecords(const QString &tableName, const QString &condition)
{
    return vlm::skippingFailures([&] {
        // The sort order passed here is unused, because no sort column is given. A set that is
        // both at BOF and at EOF holds no records.
        const std::unique_ptr<vlm::Recordset> records = getRecords(tableName, condition, QString(), 2);
        return !(records->isBOF() && records->isEOF());
    });
}

bool clsDatabase::hasTables() const
{
    return !modDatabaseDriver::getTableNames(database_.get()).isEmpty();
}

void clsDatabase::setQueryString(const QString &tableName, const QString &condition, const QString &sortField,
                                 int32_t sortOrder)
{
    searchCondition_ = condition;
    sortField_ = sortField;
    sortOrder_ = sortOrder;
    // Only the condition and sort settings are kept for writeObject; tableName goes into query_
    // alone, and associatedTable_ is left unchanged.
    query_ = modDatabaseDriver::buildQueryString(tableName, condition, sortField, sortOrder);
}

QString clsDatabase::getCurrentQuery()
{
    if (query_.isEmpty())
        query_ = QStringLiteral("select * from ") + vlm::bracketedName(associatedTable_);
    return query_;
}

int32_t clsDatabase::getTotalRecordsForCurrentQuery()
{
    return vlm::skippingFailures([&]() -> int32_t {
        const std::unique_ptr<vlm::Recordset> records = getRecordsForCurrentQuery();
        // An empty set returns 0 at once. Otherwise the cursor visits the last record and comes
        // back to the first before the count is read.
        if (records->recordCount() == 0)
            return 0;
        records->moveLast();
        records->moveFirst();
        return records->recordCount();
    });
}

std::unique_ptr<vlm::Recordset> clsDatabase::getRecordsForCurrentQuery()
{
    return modDatabaseDriver::openRecordset(database_.get(), getCurrentQuery());
}

QByteArray clsDatabase::writeObject() const
{
    QByteArray block = getBeginSaveTag() + "\r\n";
    // When no master is open, the unread one is stored, so a master that failed to open is not
    // dropped from the document.
    block += blockLine("DSDP", databasePath_.isEmpty() ? unreadMaster_ : databasePath_);
    block += blockLine("DSTN", associatedTable_);
    block += blockLine("DSQT", queryTable_);
    block += blockLine("DSSF", sortField_);
    block += blockLine("DSSO", QString::number(sortOrder_));
    block += blockLine("DSSC", searchCondition_);
    // Records whether a database was associated at the time of writing.
    block += blockLine("DSA", vlm::formatBoolean(isDatabaseAssociated()));
    block += getEndSaveTag();
    return block;
}

void clsDatabase::readObject(QByteArrayView buffer)
{
    // Only settings are read here and no database is opened. setAssociatedTable clears query_ when
    // the table differs.
    databasePath_ = vlm::Paths::fromStored(blockField(buffer, "DSDP"));
    setAssociatedTable(blockField(buffer, "DSTN"));
    queryTable_ = blockField(buffer, "DSQT");
    sortField_ = blockField(buffer, "DSSF");
    // A missing or unparsable sort order leaves the current one in place.
    if (const std::optional<int32_t> order = vlm::parseLong(blockField(buffer, "DSSO")))
        sortOrder_ = *order;
    searchCondition_ = blockField(buffer, "DSSC");
}

void clsDatabase::assignObject(const clsDatabase &databaseSettings)
{
    // Only the settings are copied; the other object's working copy and open database stay with
    // it.
    databasePath_ = databaseSettings.databasePath_;
    setAssociatedTable(databaseSettings.associatedTable_);
    queryTable_ = databaseSettings.queryTable_;
    sortField_ = databaseSettings.sortField_;
    sortOrder_ = databaseSettings.sortOrder_;
    searchCondition_ = databaseSettings.searchCondition_;
}

bool clsDatabase::clearDatabase()
{
    if (!database_) {
        lastErrorMessage_ = QStringLiteral("No database is open.");
        return false;
    }
    // The database counts as changed only when it had tables, and then even if deleting them
    // failed.
    const bool hadTables = hasTables();
    const bool cleared = modDatabaseDriver::deleteAllTables(database_.get());
    if (hadTables)
        databaseChanged_ = true;
    if (!cleared)
        lastErrorMessage_ = QStringLiteral("The tables of the database could not be deleted.");
    return cleared;
}

bool clsDatabase::populateWithSampleDatabase()
{
    if (!clearDatabase())
        return false;
    try {
        for (const SampleTable &table : sampleTables()) {
            QList<vlm::Field> columns;
            for (const QString &column : table.columns)
                columns.append(vlm::Field{column, vlm::FieldType::Text, 255});
            database_->createTable(table.name, columns);
            // Set after each table, so a failure midway still leaves the database marked as
            // changed.
            databaseChanged_ = true;
        }
    } catch (const DatabaseError &error) {
        lastErrorMessage_ = error.description();
        return false;
    }
    lastErrorMessage_.clear();
    return true;
}
