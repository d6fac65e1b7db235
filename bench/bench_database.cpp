// The Records tab of the database manager on a table of 100,000 people:
// showing page 1 and page 1,000 at 100 records a page, unsorted and sorted
// by the name (a text column), and a "Contains" search on the name, each
// beside the same page read straight through SQLite's C API (a count and a
// LIMIT/OFFSET query reading every column of the page) on the same file in
// the same run. page1, page1Sorted and contains show the first page on
// tables of 100,000 and 200,000 people beside their SQLite queries
// (page1SQLite, ...): a first page costs what it shows, whatever the size.
// contains also runs on a table of 1,000,000 people beside SQLite's own
// LIKE. firstEditRecord opens the record dialog's form on the fifth row of
// the first page of 1,000,000 people, as a double click does, and updates
// the record with one box changed.
//
// Ours goes through the manager's presenter as the dialog does: showing a
// page is opening the query, counting it and filling the grid's page;
// page 1,000 is the ">>" that reaches it over the query already shown. The
// table is filled before the clock starts, in memory-backed storage where
// there is some.

#include "bench/countedmessages.h"
#include "common/modColor.h"
#include "datamerge/clsDatabase.h"
#include "datamerge/dialogs/databasemanager.h"
#include "datamerge/dialogs/recordform.h"
#include "document/clsDocument.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int Records = 100000;
constexpr int LargerTable = 200000;
constexpr int Million = 1000000;
constexpr int PerPage = 100;
const QString Table = QStringLiteral("People");
const QString Condition = QStringLiteral("[Name] like '*ann*'");

class NoCaller final : public vlm::DatabaseManagerCaller {
public:
    bool hasDocumentWindow() const override { return true; }
    void mergeObjectsConverted() override {}
    void clearWizardFields() override {}
};

// The search dialog answers the "Contains" condition; nothing else opens.
class SearchOnly final : public vlm::DatabaseManagerDialogs {
public:
    void addTable(clsDatabase &, vlm::DatabaseManagerRefresh &) override {}
    void addFields(clsDatabase &, const QString &, vlm::DatabaseManagerRefresh &) override {}
    void addRecord(clsDatabase &, const QString &, vlm::DatabaseManagerRefresh &) override {}
    void editRecord(clsDatabase &, const QString &, vlm::Recordset &, int32_t,
                    vlm::DatabaseManagerRefresh &) override
    {
    }
    QString searchRecords(clsDatabase &, const QString &) override { return Condition; }
};

// The record dialog as a double click opens it: the form filled from the
// record, one box changed, Update.
class EditOnly final : public vlm::DatabaseManagerDialogs {
public:
    void addTable(clsDatabase &, vlm::DatabaseManagerRefresh &) override {}
    void addFields(clsDatabase &, const QString &, vlm::DatabaseManagerRefresh &) override {}
    void addRecord(clsDatabase &, const QString &, vlm::DatabaseManagerRefresh &) override {}
    void editRecord(clsDatabase &source, const QString &table, vlm::Recordset &records, int32_t position,
                    vlm::DatabaseManagerRefresh &manager) override
    {
        vlm::RecordForm form(&manager);
        form.initializeEdit(source, table, records, position);
        form.setText(1, form.rows().at(1).text == QLatin1String("Edited") ? QStringLiteral("Again")
                                                                          : QStringLiteral("Edited"));
        updated = form.save() == vlm::RecordForm::Outcome::Closes;
    }
    QString searchRecords(clsDatabase &, const QString &) override { return {}; }
    bool updated = false;
};

QString memoryPattern()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/bench_database-XXXXXX") : QString();
}

// A master file with its people, made once a size; the program folder
// (whose temp folder holds the working copy) beside it.
class People {
public:
    explicit People(int records)
    {
        vlm::Paths::setProgramFolder(folder_.path());
        master_ = folder_.filePath(QStringLiteral("people.db"));
        vlm::Database::create(master_)->createTable(Table,
                                                    {{QStringLiteral("Name"), vlm::FieldType::Text, 50},
                                                     {QStringLiteral("City"), vlm::FieldType::Text, 50},
                                                     {QStringLiteral("Age"), vlm::FieldType::Long, 0},
                                                     {QStringLiteral("Salary"), vlm::FieldType::Double, 0}});
        static const char *first[] = {"Ann",  "Bert",   "Carla", "Dev", "Edith", "Farid",
                                      "Gwen", "Hannah", "Ines",  "Jon", "Joanna"};
        sqlite3 *db = open();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO People (Name, City, Age, Salary) VALUES (?1, ?2, ?3, ?4)", -1,
                           &insert, nullptr);
        for (int i = 0; i < records; ++i) {
            const QByteArray name = QStringLiteral("%1 Person%2")
                                        .arg(QLatin1String(first[(i * 7) % 11]))
                                        .arg((i * 7919) % records)
                                        .toUtf8();
            const QByteArray city = QStringLiteral("City %1").arg(i % 97).toUtf8();
            sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, city.constData(), int(city.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, 18 + i % 60);
            sqlite3_bind_double(insert, 4, 1000.0 + (i % 500) * 12.5);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ~People() { vlm::Paths::setProgramFolder({}); }

    const QString &master() const { return master_; }
    sqlite3 *open() const
    {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(master_).constData(), &db);
        return db;
    }

private:
    QTemporaryDir folder_{memoryPattern()};
    QString master_;
};

// The tables made, by their number of records. They go before main returns,
// while the folder setting that each one sets and clears is still there.
std::map<int, std::unique_ptr<People>> &tables()
{
    static std::map<int, std::unique_ptr<People>> made;
    return made;
}

// Made at its first use, before any clock starts.
People &people(int records = Records)
{
    std::unique_ptr<People> &table = tables()[records];
    if (!table)
        table = std::make_unique<People>(records);
    return *table;
}

// The manager open on the table, as the dialog is when it shows.
struct Manager {
    explicit Manager(int records, vlm::DatabaseManagerDialogs *opened = nullptr)
        : manager(opened ? *opened : dialogs)
    {
        source->associateDatabase(people(records).master());
        source->setAssociatedTable(Table);
        document->setDatabaseSettings(source);
        manager.initializeDatabaseContext(*document, caller);
    }
    std::shared_ptr<clsDocument> document = std::make_shared<clsDocument>();
    std::shared_ptr<clsDatabase> source = std::make_shared<clsDatabase>();
    NoCaller caller;
    SearchOnly dialogs;
    vlm::DatabaseManager manager;
};

enum class Order { Unsorted, ByName, Search };

void ours(benchmark::State &state, Order order, int page, int records = Records)
{
    vlm::bench::CountedMessages messages;
    vlm::services::messageService.install(&messages);
    Manager open(records);
    vlm::DatabaseManager &manager = open.manager;
    const auto show = [&] {
        if (order == Order::Unsorted)
            manager.refresh();
        else if (order == Order::ByName)
            manager.chooseSortColumn(1);
        else
            manager.find();
    };
    for (auto _ : state) {
        if (page == 1) {
            show();
        } else {
            state.PauseTiming();
            show();
            for (int p = 2; p < page; ++p)
                manager.nextPage();
            state.ResumeTiming();
            manager.nextPage();
        }
        benchmark::DoNotOptimize(manager.view().gridRows.size());
    }
    if (manager.view().gridRows.size() != PerPage
        || manager.view().gridRows.front().position != (page - 1) * PerPage + 1)
        state.SkipWithError("the page shown is not the one asked for");
    if (messages.count > 0)
        state.SkipWithError("a message box was shown");
    vlm::services::messageService.install(nullptr);
}

// The same page straight through SQLite: a count of the query, then the
// page read with LIMIT and OFFSET, every column of every row taken as text.
void reference(benchmark::State &state, Order order, int page, int records = Records)
{
    sqlite3 *db = people(records).open();
    const char *where = order == Order::Search ? " WHERE Name LIKE '%ann%'" : "";
    const char *sort = order == Order::ByName ? " ORDER BY Name COLLATE NOCASE, rowid" : " ORDER BY rowid";
    const QByteArray count = QByteArray("SELECT count(*) FROM People") + where;
    const QByteArray rows =
        QByteArray("SELECT Name, City, Age, Salary FROM People") + where + sort + " LIMIT ?1 OFFSET ?2";
    int64_t read = 0;
    for (auto _ : state) {
        if (page == 1) {
            sqlite3_stmt *counting = nullptr;
            sqlite3_prepare_v2(db, count.constData(), -1, &counting, nullptr);
            sqlite3_step(counting);
            benchmark::DoNotOptimize(sqlite3_column_int64(counting, 0));
            sqlite3_finalize(counting);
        }
        sqlite3_stmt *reading = nullptr;
        sqlite3_prepare_v2(db, rows.constData(), -1, &reading, nullptr);
        sqlite3_bind_int(reading, 1, PerPage);
        sqlite3_bind_int(reading, 2, (page - 1) * PerPage);
        read = 0;
        while (sqlite3_step(reading) == SQLITE_ROW) {
            for (int c = 0; c < 4; ++c)
                benchmark::DoNotOptimize(sqlite3_column_text(reading, c));
            ++read;
        }
        sqlite3_finalize(reading);
    }
    sqlite3_close(db);
    if (read != PerPage)
        state.SkipWithError("the page is not full");
}

void BM_Page1_Unsorted(benchmark::State &state)
{
    ours(state, Order::Unsorted, 1);
}
void BM_Page1_Unsorted_SQLite(benchmark::State &state)
{
    reference(state, Order::Unsorted, 1);
}
void BM_Page1000_Unsorted(benchmark::State &state)
{
    ours(state, Order::Unsorted, 1000);
}
void BM_Page1000_Unsorted_SQLite(benchmark::State &state)
{
    reference(state, Order::Unsorted, 1000);
}
void BM_Page1_ByName(benchmark::State &state)
{
    ours(state, Order::ByName, 1);
}
void BM_Page1_ByName_SQLite(benchmark::State &state)
{
    reference(state, Order::ByName, 1);
}
void BM_Page1000_ByName(benchmark::State &state)
{
    ours(state, Order::ByName, 1000);
}
void BM_Page1000_ByName_SQLite(benchmark::State &state)
{
    reference(state, Order::ByName, 1000);
}
void BM_Contains(benchmark::State &state)
{
    ours(state, Order::Search, 1);
}
void BM_Contains_SQLite(benchmark::State &state)
{
    reference(state, Order::Search, 1);
}

void page1(benchmark::State &state)
{
    ours(state, Order::Unsorted, 1, int(state.range(0)));
}
void page1SQLite(benchmark::State &state)
{
    reference(state, Order::Unsorted, 1, int(state.range(0)));
}
void page1Sorted(benchmark::State &state)
{
    ours(state, Order::ByName, 1, int(state.range(0)));
}
void page1SortedSQLite(benchmark::State &state)
{
    reference(state, Order::ByName, 1, int(state.range(0)));
}
void contains(benchmark::State &state)
{
    ours(state, Order::Search, 1, int(state.range(0)));
}
void containsSQLite(benchmark::State &state)
{
    reference(state, Order::Search, 1, int(state.range(0)));
}

void firstEditRecord(benchmark::State &state)
{
    vlm::bench::CountedMessages messages;
    vlm::services::messageService.install(&messages);
    EditOnly dialogs;
    Manager open(int(state.range(0)), &dialogs);
    vlm::DatabaseManager &manager = open.manager;
    manager.refresh();
    constexpr int Row = 4;
    const qint64 id = manager.view().gridRows.at(Row).id;
    for (auto _ : state) {
        state.PauseTiming();
        manager.chooseRow(Row);
        dialogs.updated = false;
        state.ResumeTiming();
        manager.editRecord();
    }
    const QString city = manager.view().gridRows.at(Row).cells.at(1);
    if (!dialogs.updated || manager.view().gridRows.at(Row).id != id
        || (city != QLatin1String("Edited") && city != QLatin1String("Again")))
        state.SkipWithError("the record was not updated in its place");
    if (messages.count > 0)
        state.SkipWithError("a message box was shown");
    vlm::services::messageService.install(nullptr);
}

BENCHMARK(BM_Page1_Unsorted)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Page1_Unsorted_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Page1000_Unsorted)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Page1000_Unsorted_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Page1_ByName)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Page1_ByName_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Page1000_ByName)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Page1000_ByName_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Contains)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Contains_SQLite)->Unit(benchmark::kMillisecond)->Iterations(5);
#define VLM_BY_TABLE_SIZE(name)                                                                              \
    BENCHMARK(name)                                                                                          \
        ->ArgName("records")                                                                                 \
        ->Arg(Records)                                                                                       \
        ->Arg(LargerTable)                                                                                   \
        ->Unit(benchmark::kMillisecond)                                                                      \
        ->Iterations(10)
VLM_BY_TABLE_SIZE(page1);
VLM_BY_TABLE_SIZE(page1SQLite);
VLM_BY_TABLE_SIZE(page1Sorted);
VLM_BY_TABLE_SIZE(page1SortedSQLite);
VLM_BY_TABLE_SIZE(contains)->Arg(Million);
VLM_BY_TABLE_SIZE(containsSQLite)->Arg(Million);
BENCHMARK(firstEditRecord)->ArgName("records")->Arg(Million)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    modColor::initializeTransparentColors();
    benchmark::Initialize(&argc, argv);
    people(Records);
    people(LargerTable);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tables().clear();
    return 0;
}
