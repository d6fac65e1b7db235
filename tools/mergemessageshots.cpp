/*
 * Drives real merge and database code into its message boxes while ShotMessages is installed as
 * the message service. Each box is saved as a picture under the name expected just before the call
 * that raises it. A sample Photos database in a temporary program folder feeds three steps: a
 * one-card merged run, a change made behind the open copy, and a lock held by a raw SQLite
 * connection. Every step is an expect, the call, then shot(), whose result is and-ed into `saved`.
 * The previous service and program folder are restored at the end.
 */
#include "tools/mergemessageshots.h"

#include "common/modError.h"
#include "datamerge/clsDBPicture.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "printing/recordingsurface.h"
#include "printing/sheetcomposer.h"
#include "tools/shotmessages.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>

namespace vlm::tools {
namespace {

// Encodes into memory in the given format at quality 10 of 100.
QByteArray encoded(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, 10);
    return bytes;
}

// A table "Photos" of a name and a picture a record: a good one, one of
// 6000 x 6000, bytes that are no picture and a file's name.
void makePhotos(const QString &path)
{
    QImage small(40, 40, QImage::Format_RGB32);
    small.fill(qRgb(200, 30, 30));
    // 6000 by 6000 pixels, one byte each in greyscale.
    QImage large(6000, 6000, QImage::Format_Grayscale8);
    large.fill(128);
    auto database = Database::create(path);
    database->createTable(QStringLiteral("Photos"), {{QStringLiteral("Name"), FieldType::Text, 40},
                                                     {QStringLiteral("Photo"), FieldType::LongBinary, 0}});
    const auto records = database->openRecordset(Query{QStringLiteral("Photos")});
    // Carla's six bytes are repeated 20 times, giving 120 bytes.
    const QList<std::pair<QString, QByteArray>> rows = {
        {QStringLiteral("Ann"), encoded(small, "PNG")},
        {QStringLiteral("Bert"), encoded(large, "JPG")},
        {QStringLiteral("Carla"), QByteArray("\x01\x02\xfe\xff\x00\x10", 6).repeated(20)},
        {QStringLiteral("Dev"), QByteArrayLiteral("/home/dev/photos/dev.jpg")}};
    for (const auto &[name, photo] : rows) {
        records->addNew();
        records->setValue(0, name);
        records->setValue(1, photo);
        records->update();
    }
}

// Opens the file through a second connection and adds a record with only a name, leaving Photo
// unset.
void addRow(const QString &path, const QString &name)
{
    auto database = Database::open(path);
    const auto records = database->openRecordset(Query{QStringLiteral("Photos")});
    records->addNew();
    records->setValue(0, name);
    records->update();
}

} // namespace

bool saveMergeMessages(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save)
{
    ShotMessages messages(out, save);
    // install() returns the service it replaces, which is put back before returning.
    MessageService *const before = vlm::services::messageService.install(&messages);
    QTemporaryDir program;
    const QString programFolder = vlm::Paths::programFolder();
    vlm::Paths::setProgramFolder(program.path());
    const QString path = program.filePath(QStringLiteral("photos.db"));
    makePhotos(path);
    bool saved = true;

    // A merged run of the four records, one card each.
    clsDocument card;
    card.getPageSettings().setDocumentDimensions(1, 3.5, 2, 300);
    auto source = std::make_shared<clsDatabase>();
    saved = source->associateDatabase(path) && saved;
    source->setAssociatedTable(QStringLiteral("Photos"));
    card.setDatabaseSettings(source);
    clsDBPicture picture;
    picture.setFieldName(QStringLiteral("Photo"));
    picture.reshapeObject(20, 20, 200, 200);
    auto layer = std::make_shared<clsLayer>();
    card.getDocumentLayers().addLayer(layer);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::DatabasePicture, &picture);
    layer->addObjectToLayer(1, object);
    {
        // The block ends the recordset, printer and composer before the master is changed below.
        const std::unique_ptr<Recordset> records = source->getRecordsForCurrentQuery();
        RecordingSurface printer = RecordingSurface::printerOf(card.getPageSettings());
        SheetComposer composer(card, printer, CardKind::Merged, CardScale::Full, records.get());
        // The expected name and answer are set before composeRun, so the box it raises is answered
        // and saved under that name.
        messages.expect("message-run-pictures.png", MessageAnswer::Ok);
        composer.composeRun();
        saved = messages.shot() && saved;
    }

    // Another program adds a row while the copy is open: told before a run,
    // and at Refresh with edits of the user's own not saved.
    addRow(path, QStringLiteral("Edith"));
    messages.expect("message-master-changed.png", MessageAnswer::No);
    // The Print and Show uses raise different boxes; the Print one is answered No.
    source->offerChangedMaster(clsDatabase::MasterUse::Print);
    saved = messages.shot() && saved;
    source->setDatabaseChanged(true);
    messages.expect("message-master-changed-edits.png", MessageAnswer::Cancel);
    source->offerChangedMaster(clsDatabase::MasterUse::Show);
    saved = messages.shot() && saved;

    // Another connection holds the database: associating it is refused, as
    // the database manager shows it.
    sqlite3 *holder = nullptr;
    // The holder's exclusive transaction stays open until sqlite3_close, so the database is held
    // for every step in between. Closing with the transaction open rolls back the DELETE.
    sqlite3_open(QFile::encodeName(path).constData(), &holder);
    sqlite3_exec(holder, "BEGIN EXCLUSIVE; DELETE FROM Photos", nullptr, nullptr, nullptr);
    clsDatabase held;
    held.setDatabasePath(path); // as read from a design
    // If association succeeds anyway, the lock did not take hold, and the call is made false
    // without these pictures.
    if (!held.associateDatabase(path)) {
        messages.expect("message-database-locked.png", MessageAnswer::Ok);
        modError::showMessage(modError::ErrorKind, held.getLastErrorMessage());
        saved = messages.shot() && saved;
        // Print, while it is still held: nothing prints, and the Print
        // dialog says why.
        messages.expect("message-print-unread.png", MessageAnswer::Ok);
        // associateUnreadMaster must fail while the lock is held; a true result makes the call
        // false.
        saved = !held.associateUnreadMaster() && saved;
        // The text is built from the held source's unread master and its last error, followed by a
        // blank line and the closing sentence.
        modError::showMessage(modError::ErrorKind, clsDatabase::unreadRecordsText(held.getUnreadMaster(),
                                                                                  held.getLastErrorMessage())
                                                       + QStringLiteral("\r\n\r\nNothing was printed."));
        saved = messages.shot() && saved;
    } else {
        saved = false;
    }
    sqlite3_close(holder);

    // Both sources are closed before the temporary folder holding photos.db is removed on return.
    source->closeDatabase();
    held.closeDatabase();
    // An old folder equal to the executable's is restored as an empty string.
    vlm::Paths::setProgramFolder(programFolder == vlm::Paths::executableFolder() ? QString() : programFolder);
    vlm::services::messageService.install(before);
    return saved;
}

} // namespace vlm::tools
