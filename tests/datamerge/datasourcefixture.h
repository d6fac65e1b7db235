#pragma once
// Helpers for the data-source tests: a throw-away program folder (so the
// temp folder and the sample database live in it), a folder for master
// files, a scripted file dialog, and small database files made with the
// engine.

#include "common/modFileOperations.h"
#include "datamerge/databasefiledialog.h"
#include "datamerge/services.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "tests/support/bytes.h"
#include "tests/support/fakeservices.h"
#include "tests/support/recordsets.h"
#include "tests/support/scriptedmessages.h"
#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace vlm::test {

class ScriptedFileDialog final : public DatabaseFileDialog {
public:
    QString askSaveName(const QString &filter) override
    {
        filters.push_back(filter);
        if (names.empty())
            return {};
        const QString name = names.front();
        names.pop_front();
        return name;
    }

    QString askPictureFile() override
    {
        ++pictureQuestions;
        if (pictures.empty())
            return {};
        const QString name = pictures.front();
        pictures.pop_front();
        return name;
    }

    std::deque<QString> names;    // answers in order; none left is a cancel
    std::vector<QString> filters; // the filter of every question asked
    std::deque<QString> pictures; // the picture files chosen, in order
    int pictureQuestions = 0;
};

// Appends one record; values by column name.
inline void addRecord(Database &database, const QString &table, const QVariantMap &values)
{
    const std::unique_ptr<Recordset> records = database.openRecordset(Query{table});
    records->addNew();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        records->setValue(it.key(), it.value());
    records->update();
}

inline int recordCount(Database &database, const QString &table)
{
    return database.openRecordset(Query{table})->recordCount();
}

class DataSourceTest : public ::testing::Test {
protected:
    // The program folder and the masters in the folder given ("" for the
    // system's temporary folder).
    explicit DataSourceTest(const QString &under = {})
        : program_(under)
        , masters_(temporaryPattern(under))
    {
    }

    void SetUp() override { fakes.install(services::databaseFileDialog, &fileDialog); }

    QString file(const QString &name) const { return masters_.filePath(name); }
    QString tempFolder() const { return modFileOperations::getTempFolder(); }

    QStringList tempEntries() const
    {
        return QDir(tempFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QStringList masterEntries() const
    {
        return QDir(masters_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // A master holding one table "Books" (Title Text 50) with the titles given.
    QString makeBooks(const QString &name, const QStringList &titles = {})
    {
        const QString path = file(name);
        auto database = Database::create(path);
        database->createTable(QStringLiteral("Books"), {{QStringLiteral("Title"), FieldType::Text, 50}});
        for (const QString &title : titles)
            addRecord(*database, QStringLiteral("Books"), {{QStringLiteral("Title"), title}});
        return path;
    }

    const std::vector<MessageRequest> &shown() const { return messages().shown(); }

    ScriptedFileDialog fileDialog;
    FakeServices fakes;

private:
    TempProgramFolder program_;
    QTemporaryDir masters_;
};

} // namespace vlm::test
