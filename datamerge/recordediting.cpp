/*
 * Carries out the column and record edits declared in recordediting.h. Each function wraps its
 * work in vlm::handlingFailures or vlm::skippingFailures, so a thrown vlm::Error ends as a
 * message, a report or a false answer instead of leaving the function. addDBField checks its
 * inputs before asking the engine, and deleteRecordAt and appendPictureFile act on a record set
 * the caller has opened. addSampleRecord goes through the data source object rather than a record
 * set and reads that object's last error message after a failure.
 */
#include "datamerge/recordediting.h"

#include "common/failures.h"
#include "common/modError.h"
#include "common/modPictureBox.h"
#include "datamerge/clsDatabase.h"
#include "platform/bmpcodec.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/filecontents.h"
#include "platform/messages.h"
#include "platform/picturebudget.h"

#include <QDate>
#include <QFileInfo>

namespace DbErrorNumber = vlm::DbErrorNumber;

namespace modDatabaseDriver {
namespace {

// The placeholder of a picture file that is not there: the key colour, as
// a bitmap file of a scratch picture box holds it.
QByteArray placeholderPicture()
{
    // A 100 x 100 scratch box filled with the key colour; when none can be leased, NoResources is
    // thrown to the caller's failure wrapper instead of storing anything.
    vlm::PictureBoxLease box = modPictureBox::allocateScratchPictureBox(100, 100, modPictureBox::UseKeyColor);
    if (!box)
        throw vlm::Error(vlm::ErrorNumber::NoResources);
    return vlm::encodeBmp(box->image());
}

} // namespace

bool addDBField(vlm::Database *database, const QString &table, const QString &column, int fieldType,
                int32_t fieldSize)
{
    return vlm::handlingFailures(
        vlm::ErrorsAndMemory,
        [&] {
            if (!database)
                throw vlm::DatabaseError(DbErrorNumber::ObjectClosed, QStringLiteral("No database is open."));
            if (!vlm::isNewColumnType(fieldType))
                throw vlm::DatabaseError(DbErrorNumber::InvalidFieldType,
                                         QStringLiteral("Invalid field type"));
            // Only Text columns keep the size; any other type is added with size 0, so a Number
            // column asked for with size 50 gets 0.
            database->addColumn(
                table, vlm::Field{column, fieldType, fieldType == vlm::FieldType::Text ? fieldSize : 0});
        },
        [](const vlm::Error &error) {
            // A repeated field and too many fields get a plain error message; every other error,
            // including the ObjectClosed and InvalidFieldType thrown above, is reported under
            // "addDBField".
            if (error.number() == DbErrorNumber::FieldDefinedTwice)
                modError::showMessage(modError::ErrorKind,
                                      QStringLiteral("Cannot define field more than once"));
            else if (error.number() == DbErrorNumber::TooManyFields)
                modError::showMessage(modError::ErrorKind, error.description());
            else
                modError::reportError(QStringLiteral("addDBField"), error);
        });
}

bool deleteRecordAt(vlm::Recordset &records, int32_t position)
{
    return vlm::handlingFailures(
        vlm::ErrorsOnly,
        [&] {
            // The set is moved to the given position before the delete, and it is closed only
            // after the delete returns; the failure callback shows the error's description in an
            // error box.
            records.setAbsolutePosition(position);
            records.deleteRecord();
            records.close();
        },
        [](const vlm::Error &error) {
            vlm::MessageRequest box;
            box.text = error.description();
            box.icon = vlm::MessageIcon::Error;
            vlm::showMessageBox(box);
        });
}

void addSampleRecord(clsDatabase &databaseSettings, const QString &table, const QString &column,
                     int fieldType)
{
    QVariant sample;
    // Picture and Unusable kinds leave the QVariant invalid, so the added record holds Null in
    // that column.
    switch (vlm::fieldKind(fieldType)) {
    case vlm::FieldKind::Number: sample = 0.0; break;
    case vlm::FieldKind::Date: sample = QDate(2001, 1, 1); break;
    case vlm::FieldKind::Text: sample = QStringLiteral("ABC"); break;
    case vlm::FieldKind::Picture:
    case vlm::FieldKind::Unusable: break;
    }
    // A failed addRecord with an empty last error message shows nothing.
    if (!databaseSettings.addRecord(table, {column}, {sample})
        && !databaseSettings.getLastErrorMessage().isEmpty())
        modError::showMessage(modError::ErrorKind, databaseSettings.getLastErrorMessage());
}

bool appendPictureFile(const QString &path, vlm::Recordset &records, int column)
{
    // The lambda's true or false is the answer; a thrown error makes the wrapper answer without a
    // message of its own.
    return vlm::skippingFailures(vlm::ErrorsAndMemory, [&] {
        // A missing or empty path is not an error: the placeholder is stored and the answer is
        // true.
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            records.setValue(column, placeholderPicture());
            return true;
        }
        QString failure;
        // The read is capped at mostPictureFileBytes; when it refuses the file, the failure text
        // carries the reason into the message.
        const std::optional<QByteArray> read =
            vlm::readWholeFile(path, vlm::mostPictureFileBytes(), &failure);
        if (!read) {
            modError::showMessage(modError::ErrorKind,
                                  modPictureBox::unreadablePictureFileText(path, failure));
            return false;
        }
        const QByteArray &bytes = *read;
        // A file that reads as zero bytes is refused separately, with its own message, instead of
        // storing an empty value.
        if (bytes.isEmpty()) {
            modError::showMessage(modError::ErrorKind, path + QStringLiteral(" empty or not found."));
            return false;
        }
        records.setValue(column, bytes);
        return true;
    });
}

} // namespace modDatabaseDriver
