/*
 * Builds a temporary database of sample staff records, then opens the database dialogs over its
 * Staff table and hands each one to `save` for a picture. The program folder is pointed at a
 * temporary directory first, so makeStaff and the dialogs both work there, and it is put back
 * before returning. One clsDocument with a clsDatabase source drives frmDatabase. That manager's
 * presenter then serves the Add Table, Add Fields and record dialogs. Each save result is and-ed
 * into `saved`, so a single failed picture makes the call false without stopping the rest.
 */
#include "tools/databasedialogshots.h"

#include "common/modColor.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/databasemanager.h"
#include "datamerge/dialogs/frmAddFields.h"
#include "datamerge/dialogs/frmDatabase.h"
#include "datamerge/dialogs/frmDate.h"
#include "datamerge/dialogs/frmFields.h"
#include "datamerge/dialogs/frmRecord.h"
#include "datamerge/dialogs/frmSearch.h"
#include "datamerge/dialogs/frmTable.h"
#include "document/clsDocument.h"
#include "platform/bmpcodec.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/paths.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace {

// Answers the manager's callbacks with no effect and reports a document window as present.
class NoCaller final : public vlm::DatabaseManagerCaller {
public:
    bool hasDocumentWindow() const override { return true; }
    void mergeObjectsConverted() override {}
    void clearWizardFields() override {}
};

// A small portrait in a colour of its own, as a bitmap file holds it.
QByteArray photo(int i)
{
    QImage picture(48, 48, QImage::Format_RGB32);
    // The hue steps 37 degrees per record and wraps at 360. Since 37 and 360 share no factor, the
    // colours repeat only after 360 records, so all 120 sample records get distinct hues; record
    // 10, for example, gets 370 % 360 = 10.
    picture.fill(QColor::fromHsv((i * 37) % 360, 120, 230));
    QPainter painter(&picture);
    painter.setBrush(QColor(60, 60, 80));
    painter.drawEllipse(14, 6, 20, 20);
    painter.drawRoundedRect(8, 28, 32, 24, 8, 8);
    return vlm::encodeBmp(picture);
}

// Creates the database at `path` with a six-field Staff table and an empty Offices table, then
// adds 120 records whose values cycle through the fixed lists below.
void makeStaff(const QString &path)
{
    static const char *first[] = {"Ann",   "Bert", "Carla", "Dev",  "Edith",
                                  "Farid", "Gwen", "Hugo",  "Ines", "Jon"};
    static const char *last[] = {"Adams", "O'Brien", "Chen", "Dubois", "Evans", "Fischer", "Garcia", "Haas"};
    static const char *cities[] = {"Oslo", "Leeds", "Lyon", "Porto", "Graz", "Turku"};
    auto database = vlm::Database::create(path);
    database->createTable(QStringLiteral("Staff"), {{QStringLiteral("Name"), vlm::FieldType::Text, 40},
                                                    {QStringLiteral("City"), vlm::FieldType::Text, 30},
                                                    {QStringLiteral("Joined"), vlm::FieldType::Date, 0},
                                                    {QStringLiteral("Salary"), vlm::FieldType::Currency, 0},
                                                    {QStringLiteral("Photo"), vlm::FieldType::LongBinary, 0},
                                                    {QStringLiteral("Notes"), vlm::FieldType::Memo, 0}});
    database->createTable(QStringLiteral("Offices"), {{QStringLiteral("City"), vlm::FieldType::Text, 30}});
    const auto records = database->openRecordset(vlm::Query{QStringLiteral("Staff")});
    for (int i = 0; i < 120; ++i) {
        records->addNew();
        // First names cycle every 10 records and last names every 8, so full names repeat every
        // 40: record 0 and record 40 are both Ann Adams.
        records->setValue(
            0, QStringLiteral("%1 %2").arg(QLatin1String(first[i % 10]), QLatin1String(last[i % 8])));
        records->setValue(1, QLatin1String(cities[i % 6]));
        // Join dates are 23 days apart, so record 119 joins 2737 days after record 0.
        records->setValue(2, QDate(2010, 1, 1).addDays(i * 23));
        // Records 3, 10, 17 and so on leave Salary unset, and records 4, 9, 14 and so on leave
        // Photo unset.
        if (i % 7 != 3)
            records->setValue(3, 2500.0 + i * 12.5);
        if (i % 5 != 4)
            records->setValue(4, photo(i));
        records->setValue(5, QStringLiteral("Notes on person %1").arg(i + 1));
        // update() stores the record begun by addNew(), so each pass adds exactly one record.
        records->update();
    }
}

} // namespace

bool vlm::tools::saveDatabaseDialogs(const QDir &out,
                                     const std::function<bool(QWidget &, const QString &)> &save)
{
    // The temporary folder and staff.db inside it are removed when this function returns, after
    // the source has been closed.
    QTemporaryDir program;
    // The current program folder is kept so it can be restored at the end.
    const QString programFolder = vlm::Paths::programFolder();
    vlm::Paths::setProgramFolder(program.path());
    makeStaff(program.filePath(QStringLiteral("staff.db")));

    auto document = std::make_shared<clsDocument>();
    auto source = std::make_shared<clsDatabase>();
    // `saved` starts as the association result, so a sample that could not be attached makes the
    // whole call false.
    bool saved = source->associateDatabase(program.filePath(QStringLiteral("staff.db")));
    source->setAssociatedTable(QStringLiteral("Staff"));
    document->setDatabaseSettings(source);
    NoCaller caller;

    frmDatabase manager;
    manager.initializeDatabaseContext(*document, caller);
    manager.show();
    auto *tabs = manager.findChild<QTabWidget *>(QStringLiteral("sstOptions"));
    manager.presenter().chooseSortColumn(1); // by name
    manager.findChild<QTableView *>(QStringLiteral("msgRecords"))->selectRow(2);
    const char *names[] = {"association", "tables", "fields", "records"};
    // Each of the four tabs is made current in turn and saved as database-<name>.png, in the order
    // of `names`.
    for (int tab = 0; tab < 4; ++tab) {
        tabs->setCurrentIndex(tab);
        // save() is called before `&& saved` so that an earlier failure does not short-circuit the
        // later pictures.
        saved = save(manager, out.filePath(QStringLiteral("database-%1.png").arg(QLatin1String(names[tab]))))
                && saved;
    }
    manager.hide();

    // These dialogs take the manager's presenter. Locals are destroyed in reverse order, so the
    // manager outlives them.
    frmTable table(*source, &manager.presenter());
    saved = save(table, out.filePath(QStringLiteral("database-addtable.png"))) && saved;
    table.hide();
    frmAddFields fields(*source, QStringLiteral("Staff"), &manager.presenter());
    saved = save(fields, out.filePath(QStringLiteral("database-addfields.png"))) && saved;
    fields.hide();
    {
        // The block ends the recordset and the record dialog before the search dialog is built.
        // The record dialog edits record 1 of the fetched set.
        auto records = source->getRecords(QStringLiteral("Staff"), QString(), QString(), 2);
        frmRecord record(&manager.presenter());
        record.initializeEdit(*source, QStringLiteral("Staff"), *records, 1);
        saved = save(record, out.filePath(QStringLiteral("database-record.png"))) && saved;
    }
    frmSearch search;
    search.initializeSearch(*source, QStringLiteral("Staff"));
    saved = save(search, out.filePath(QStringLiteral("database-search.png"))) && saved;
    auto *searched = search.findChild<QComboBox *>(QStringLiteral("cboFields"));
    searched->setCurrentIndex(2); // Joined, a date
    // Setting the index from code does not emit activated(), which QComboBox emits only on a
    // user's choice, so it is emitted by hand for the dialog to react to the date field.
    emit searched->activated(2);
    saved = save(search, out.filePath(QStringLiteral("database-search-date.png"))) && saved;
    search.hide();
    frmDate date;
    saved = save(date, out.filePath(QStringLiteral("database-date.png"))) && saved;
    date.hide();
    frmFields picker;
    // The picker's result is and-ed in as well, so a document whose fields cannot be set also
    // fails the call.
    saved = picker.setDBFieldObject(*document) && saved;
    saved = save(picker, out.filePath(QStringLiteral("database-fields.png"))) && saved;
    picker.hide();

    // The source is closed before the temporary folder holding staff.db is removed.
    source->closeDatabase();
    // An old folder equal to the executable's is restored as an empty string.
    vlm::Paths::setProgramFolder(programFolder == vlm::Paths::executableFolder() ? QString() : programFolder);
    return saved;
}
