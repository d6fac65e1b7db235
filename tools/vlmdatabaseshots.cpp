// vlmdatabaseshots OUT_FOLDER
//
// Pictures of the database dialogs for a person to look at (tools/
// databaseshots runs it on a virtual X display): the "Database" dialog on
// each of its four tabs over a sample table "Staff" of 120 people with a
// photo, a date, a salary and notes each, and the "Add Table", "Add
// Fields", record, "Search Records" and "Date" dialogs on the same table.
// The data lives in a throw-away program folder. A wrong command line ends
// with status 2, a picture that cannot be written with status 1.

#include "common/modColor.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/databasemanager.h"
#include "datamerge/dialogs/frmAddFields.h"
#include "datamerge/dialogs/frmDatabase.h"
#include "datamerge/dialogs/frmDate.h"
#include "datamerge/dialogs/frmRecord.h"
#include "datamerge/dialogs/frmSearch.h"
#include "datamerge/dialogs/frmTable.h"
#include "document/clsDocument.h"
#include "platform/bmpcodec.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/paths.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The database dialogs' caller, with no main window behind it: it reports that a document window
// exists and ignores the notices about merge objects and wizard fields.
class NoCaller final : public vlm::DatabaseManagerCaller {
public:
    bool hasDocumentWindow() const override { return true; }
    void mergeObjectsConverted() override {}
    void clearWizardFields() override {}
};

// A small portrait in a colour of its own, as a bitmap file holds it.
QByteArray photo(int i)
{
    // A 48 by 48 portrait: a head circle and a rounded body in one dark colour on a ground whose
    // hue steps 37 degrees per person and wraps at 360, so person 10 gets hue 370 % 360 = 10.
    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv((i * 37) % 360, 120, 230));
    QPainter painter(&picture);
    painter.setBrush(QColor(60, 60, 80));
    painter.drawEllipse(14, 6, 20, 20);
    painter.drawRoundedRect(8, 28, 32, 24, 8, 8);
    return vlm::encodeBmp(picture);
}

// Makes the database file with a six-column Staff table and a one-column Offices table, then fills
// Staff with 120 people.
void makeStaff(const QString &path)
{
    static const char *first[] = {"Ann", "Bert", "Carla", "Dev", "Edith", "Farid", "Gwen", "Hugo", "Ines", "Jon"};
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
    // The setValue indexes below follow the column order given to createTable: 0 Name, 1 City, 2
    // Joined, 3 Salary, 4 Photo, 5 Notes.
    const auto records = database->openRecordset(vlm::Query{QStringLiteral("Staff")});
    for (int i = 0; i < 120; ++i) {
        records->addNew();
        // First and last names cycle at different lengths, so a pairing repeats only every 40
        // people; person 13 is first[3] and last[5], "Dev Fischer".
        records->setValue(0, QStringLiteral("%1 %2").arg(QLatin1String(first[i % 10]), QLatin1String(last[i % 8])));
        records->setValue(1, QLatin1String(cities[i % 6]));
        // Each person joins 23 days after the one before, so person 119 joins 2737 days after the
        // first day of 2010.
        records->setValue(2, QDate(2010, 1, 1).addDays(i * 23));
        // The people with i % 7 == 3 (3, 10, 17, …) are left without a salary.
        if (i % 7 != 3)
            records->setValue(3, 2500.0 + i * 12.5);
        // Every fifth person (i = 4, 9, 14, …) is left without a photo.
        if (i % 5 != 4)
            records->setValue(4, photo(i));
        records->setValue(5, QStringLiteral("Notes on person %1").arg(i + 1));
        records->update();
    }
}

// The events are processed before the grab so that the shown window is laid out and painted. The
// path is printed even when the save fails.
bool save(QWidget &window, const QString &path)
{
    window.show();
    QApplication::processEvents();
    const bool saved = window.grab().save(path);
    std::printf("%s\n", qPrintable(path));
    return saved;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (application.arguments().size() != 2) {
        std::fprintf(stderr, "usage: vlmdatabaseshots OUT_FOLDER\n");
        return 2;
    }
    const QDir out(application.arguments().at(1));
    QDir().mkpath(out.path());
    // The temporary folder is deleted when main returns, and staff.db goes with it.
    QTemporaryDir program;
    vlm::Paths::setProgramFolder(program.path());
    modColor::initializeTransparentColors();
    makeStaff(program.filePath(QStringLiteral("staff.db")));

    auto document = std::make_shared<clsDocument>();
    auto source = std::make_shared<clsDatabase>();
    // A database that cannot be opened ends the program with status 1 and the database's own
    // message.
    if (!source->associateDatabase(program.filePath(QStringLiteral("staff.db")))) {
        std::fprintf(stderr, "vlmdatabaseshots: %s\n", qPrintable(source->getLastErrorMessage()));
        return 1;
    }
    source->setAssociatedTable(QStringLiteral("Staff"));
    // The manager reaches the Staff table through these document settings.
    document->setDatabaseSettings(source);
    NoCaller caller;
    bool saved = true;

    frmDatabase manager;
    manager.initializeDatabaseContext(document, caller);
    manager.show();
    auto *tabs = manager.findChild<QTabWidget *>(QStringLiteral("sstOptions"));
    manager.presenter().chooseSortColumn(1); // by name
    // The third row is selected, so that the records tab shows a selection.
    manager.findChild<QTableView *>(QStringLiteral("msgRecords"))->selectRow(2);
    const char *names[] = {"association", "tables", "fields", "records"};
    for (int tab = 0; tab < 4; ++tab) {
        tabs->setCurrentIndex(tab);
        // save runs before the && with the earlier result, so every picture is still tried after a
        // failure, while one failure keeps saved false.
        saved = save(manager, out.filePath(QStringLiteral("database-%1.png").arg(QLatin1String(names[tab])))) && saved;
    }
    // The remaining dialogs share the manager's presenter, so the manager must outlive them; only
    // its window is hidden.
    manager.hide();

    frmTable table(*source, &manager.presenter());
    saved = save(table, out.filePath(QStringLiteral("addtable.png"))) && saved;
    frmAddFields fields(*source, QStringLiteral("Staff"), &manager.presenter());
    saved = save(fields, out.filePath(QStringLiteral("addfields.png"))) && saved;
    auto records = source->getRecords(QStringLiteral("Staff"), QString(), QString(), 2);
    frmRecord record(&manager.presenter());
    // The record dialog edits the two Staff rows fetched just above, at index 1.
    record.initializeEdit(*source, QStringLiteral("Staff"), *records, 1);
    saved = save(record, out.filePath(QStringLiteral("record.png"))) && saved;
    frmSearch search;
    search.initializeSearch(*source, QStringLiteral("Staff"));
    saved = save(search, out.filePath(QStringLiteral("search.png"))) && saved;
    frmDate date;
    saved = save(date, out.filePath(QStringLiteral("date.png"))) && saved;
    // Status 0 only when every picture was written.
    return saved ? 0 : 1;
}
