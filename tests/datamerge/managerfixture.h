/*
 * Test support for the database manager. ScriptedManagerDialogs plays each small dialog through
 * its own presenter, using answers the test queues beforehand. CountingCaller records the
 * callbacks the manager makes. ManagerTest gives each test a document whose data source is
 * associated with a SQLite master built during the test. A test queues scripts, calls associate,
 * then calls open, which hands the document and caller to the manager and activates it. Each later
 * manager action that opens a dialog takes the front of that dialog's queue, and an empty queue
 * means the dialog is shown with nothing entered.
 */
#pragma once
// Helpers for the tests of the database manager and its small dialogs: the
// small dialogs scripted through their own presenters, a caller that counts
// what the manager asks of it, and a document whose data source is
// associated with a master made in the test.

#include "datamerge/clsDatabase.h"
#include "datamerge/clsDBField.h"
#include "datamerge/datamergeobjects.h"
#include "datamerge/dialogs/addfields.h"
#include "datamerge/dialogs/addtable.h"
#include "datamerge/dialogs/databasemanager.h"
#include "datamerge/dialogs/recordform.h"
#include "datamerge/dialogs/searchrecords.h"
#include "datamerge/services.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/objects/documentobjects.h"
#include "document/objects/objectfactory.h"
#include "document/services.h"
#include "tests/datamerge/datasourcefixture.h"
#include "tests/document/linkedobjects.h"

#include <sqlite3.h>

#include <deque>
#include <map>

namespace vlm::test {

// The small dialogs, each filled from its script and closed.
class ScriptedManagerDialogs final : public DatabaseManagerDialogs {
public:
    // Each value is given as the text typed into its box; the type name and size are strings for
    // AddFields to interpret.
    struct NewField {
        QString name, type, size;
    };
    // The column and option are indexes into the search dialog's lists, and value is the text
    // typed.
    struct Search {
        int column;
        int option;
        QString value;
    };

    std::deque<QStringList> tables;           // the names added, one "Add Table" each
    std::deque<std::vector<NewField>> fields; // the columns added, one "Add Fields" each
    std::deque<QStringList> records;          // the box texts, one "Add Record" each
    std::deque<std::map<int, QString>> edits; // boxes changed, one "Edit Record" each
    std::deque<Search> searches;              // "Search Records"; none left is a Cancel
    std::vector<QStringList> editedRows;      // the boxes each "Edit Record" showed
    // Counts every dialog opened, including those whose script was empty.
    int shown = 0;

    void addTable(clsDatabase &source, DatabaseManagerRefresh &manager) override
    {
        ++shown;
        AddTable dialog(source, &manager);
        // All names in one script go through a single dialog, each set and added in turn. An empty
        // script adds nothing.
        for (const QString &name : next(tables)) {
            dialog.setTableName(name);
            dialog.add();
        }
    }
    void addFields(clsDatabase &source, const QString &table, DatabaseManagerRefresh &manager) override
    {
        ++shown;
        AddFields dialog(source, table, &manager);
        for (const NewField &field : next(fields)) {
            dialog.setFieldName(field.name);
            dialog.setTypeName(field.type);
            dialog.setFieldSize(field.size);
            dialog.add();
        }
    }
    void addRecord(clsDatabase &source, const QString &table, DatabaseManagerRefresh &manager) override
    {
        ++shown;
        // The manager is passed as the refresh target the form reports to.
        RecordForm dialog(&manager);
        dialog.initializeAdd(source, table);
        const QStringList texts = next(records);
        // Text i goes into box i, in the order the form lists its rows.
        for (int i = 0; i < texts.size(); ++i)
            dialog.setText(i, texts.at(i));
        dialog.save();
    }
    void editRecord(clsDatabase &source, const QString &table, Recordset &rs, int32_t position,
                    DatabaseManagerRefresh &manager) override
    {
        ++shown;
        RecordForm dialog(&manager);
        dialog.initializeEdit(source, table, rs, position);
        // Records the boxes as the form loaded them, before any edit, so tests can check what it
        // showed, such as a shortened long value.
        QStringList texts;
        for (const RecordForm::Row &row : dialog.rows())
            texts.append(row.text);
        editedRows.push_back(texts);
        // The map is keyed by row index, so only the boxes named are changed and the rest stay as
        // loaded.
        for (const auto &[row, text] : next(edits))
            dialog.setText(row, text);
        dialog.save();
    }
    QString searchRecords(clsDatabase &source, const QString &table) override
    {
        ++shown;
        SearchRecords dialog;
        dialog.initializeSearch(source, table);
        // With no search queued, an empty condition is returned without pressing OK; this stands
        // for Cancel.
        if (searches.empty())
            return {};
        const Search search = searches.front();
        searches.pop_front();
        dialog.chooseColumn(search.column);
        dialog.setOption(search.option);
        dialog.setValue(search.value);
        dialog.ok();
        return dialog.getSearchCondition();
    }

private:
    // Pops and returns the front of the queue, or a default-constructed T when the queue is empty.
    template <typename T> static T next(std::deque<T> &script)
    {
        if (script.empty())
            return {};
        T front = script.front();
        script.pop_front();
        return front;
    }
};

class CountingCaller final : public DatabaseManagerCaller {
public:
    // The window flag starts true, so the manager is told a document window exists unless a test
    // clears it.
    bool hasDocumentWindow() const override { return window; }
    void mergeObjectsConverted() override { ++conversions; }
    void clearWizardFields() override { ++wizardClears; }

    bool window = true;
    int conversions = 0;
    int wizardClears = 0;
};

class ManagerTest : public DataSourceTest {
protected:
    ManagerTest()
        : DataSourceTest(memoryFolder())
    {
    }

    // objectCreators is kept before any factory registers. Barcodes are mapped to FakeBarcode so
    // that addBarcode's objects can be built.
    void SetUp() override
    {
        DataSourceTest::SetUp();
        fakes.keep(services::objectCreators);
        registerDocumentObjects();
        registerDataMergeObjects();
        ObjectFactory::registerType(ObjectType::Barcode, [] { return std::make_shared<FakeBarcode>(); });
        document = std::make_shared<clsDocument>();
        source = std::make_shared<clsDatabase>();
        // The source becomes the document's data source here, so associate and the tests act on
        // the document's own settings.
        document->setDatabaseSettings(source);
    }

    // Associates the document's data source with a new master holding the
    // tables given (name, then its columns), each with the records given.
    struct Table {
        QString name;
        QList<Field> columns;
        QList<QVariantList> rows;
    };
    // Table definitions are given as a name, columns and rows. An empty associated name leaves the
    // table that associateDatabase chose.
    void associate(const QList<Table> &tables, const QString &associated = {})
    {
        const QString path = file("master.db");
        {
            // The inner scope ends the Database object's lifetime before insertRows opens the file
            // with raw SQLite.
            auto database = Database::create(path);
            for (const Table &table : tables)
                database->createTable(table.name, table.columns);
        }
        insertRows(path, tables);
        ASSERT_TRUE(source->associateDatabase(path));
        if (!associated.isEmpty())
            source->setAssociatedTable(associated);
    }

    // The rows go in in one transaction, as the engine stores their values.
    static void insertRows(const QString &path, const QList<Table> &tables)
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        // BEGIN and COMMIT wrap every insert in one transaction; their results are not checked.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (const Table &table : tables) {
            for (const QVariantList &row : table.rows) {
                QStringList names, marks;
                // Values map to columns by position. For example, row {"Ann", 0} in People gives
                // INSERT INTO "People" ("Name","Age") VALUES (?,?). A shorter row names only its
                // first columns.
                for (int i = 0; i < row.size(); ++i) {
                    names.append('"' + table.columns.at(i).name + '"');
                    marks.append(QStringLiteral("?"));
                }
                const QByteArray sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                           .arg(table.name, names.join(','), marks.join(','))
                                           .toUtf8();
                sqlite3_stmt *statement = nullptr;
                ASSERT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr), SQLITE_OK);
                for (int i = 0; i < row.size(); ++i)
                    bindValue(statement, i + 1, row.at(i));
                EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
                sqlite3_finalize(statement);
            }
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    static void bindValue(sqlite3_stmt *statement, int at, const QVariant &value)
    {
        // Binds by the QVariant's type. Int and LongLong bind as int64, QByteArray as a blob, and
        // an invalid QVariant as NULL. Anything else binds as its string text. SQLITE_TRANSIENT
        // makes SQLite copy each buffer, because the local arrays die when the case ends.
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong: sqlite3_bind_int64(statement, at, value.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(statement, at, value.toDouble()); break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            sqlite3_bind_blob(statement, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
        case QMetaType::QDateTime: {
            // A QDate becomes midnight, so QDate(2001, 1, 31) is stored as "2001-01-31 00:00:00".
            const QDateTime moment = value.typeId() == QMetaType::QDate
                                         ? QDateTime(value.toDate(), QTime(0, 0))
                                         : value.toDateTime();
            const QByteArray text = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
            sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            if (!value.isValid()) {
                sqlite3_bind_null(statement, at);
            } else {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(statement, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
    }

    void open()
    {
        // The context must be given before activate, which fills the view from it.
        manager.initializeDatabaseContext(*document, caller);
        manager.activate();
    }

    // A merge field on the column, and a barcode bound to a column, in the
    // document's one layer.
    std::shared_ptr<clsObject> addMergeField(const QString &column)
    {
        clsDBField field;
        field.setFieldName(column);
        return addObject(ObjectType::DatabaseField, field);
    }
    std::shared_ptr<clsObject> addBarcode(const QString &column)
    {
        FakeBarcode barcode;
        barcode.field = column;
        return addObject(ObjectType::Barcode, barcode);
    }
    std::shared_ptr<clsObject> addObject(int32_t type, const DrawingObject &data)
    {
        clsCollLayers &layers = document->getDocumentLayers();
        // Creates the one layer if the document has none. Layers and objects are numbered from 1.
        if (layers.getNumberOfLayers() == 0) {
            clsCollLayers::Layer layer;
            layers.addLayer(layer);
        }
        auto envelope = std::make_shared<clsObject>();
        // The type decides what kind of object data the envelope takes from the given
        // DrawingObject.
        envelope->setObjectData(type, &data);
        std::shared_ptr<clsObject> added = envelope;
        layers.getLayerItem(1)->getObjects()->addObject(added);
        return envelope;
    }

    // The objects of the first layer, from position 1.
    QList<std::shared_ptr<clsObject>> objectsOfLayer() const
    {
        QList<std::shared_ptr<clsObject>> objects;
        const clsCollObj &layer = *document->getDocumentLayers().getLayerItem(1)->getObjects();
        for (int32_t o = 1; o <= layer.getNumberOfObjects(); ++o)
            objects.append(layer.getObjectItem(o));
        return objects;
    }

    QStringList texts() const
    {
        QStringList all;
        for (const MessageRequest &r : shown())
            all.append(r.text);
        return all;
    }
    // The first cell of each shown data row (its place) or a column's cells.
    QStringList column(int index) const
    {
        QStringList cells;
        for (const RecordRow &row : manager.view().gridRows)
            cells.append(index == 0 ? QString::number(row.position) : row.cells.value(index - 1));
        return cells;
    }

    ScriptedManagerDialogs dialogs;
    CountingCaller caller;
    // dialogs is declared before manager, so it is already constructed when the manager is given
    // it.
    DatabaseManager manager{dialogs};
    std::shared_ptr<clsDocument> document;
    std::shared_ptr<clsDatabase> source;
};

} // namespace vlm::test
