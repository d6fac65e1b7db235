#pragma once
// Helpers for the database tests: a throw-away folder, files written by
// SQLite directly (as another program would write them), and error numbers of
// a call.

#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "tests/support/recordsets.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace vlm::test {

// The DbErrorNumber a call throws, 0 when it succeeds.
inline int errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const DatabaseError &error) {
        return error.number();
    }
    return 0;
}

// Runs SQL on a file without the layer in between.
inline void writeWithSqlite(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text.toStdString();
}

class DatabaseTest : public ::testing::Test {
protected:
    QString file(const QString &name) const { return folder_.filePath(name); }

    std::unique_ptr<Database> createDatabase(const QString &name = QStringLiteral("data.db"))
    {
        return Database::create(file(name));
    }

    QStringList folderEntries() const
    {
        return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

private:
    QTemporaryDir folder_;
};

} // namespace vlm::test
