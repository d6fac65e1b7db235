#pragma once
// A database file that another program holds open in write-ahead-log mode:
// an SQLite connection of its own with automatic checkpoints off, so that
// the rows it commits stay in the "-wal" file beside the database (and out
// of its main file) for as long as it is open.

#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace vlm::test {

class WalHolder {
public:
    explicit WalHolder(const QString &path)
    {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db_), SQLITE_OK);
        run("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;");
    }
    ~WalHolder() { close(); }
    WalHolder(const WalHolder &) = delete;
    WalHolder &operator=(const WalHolder &) = delete;

    // Runs SQL as that program; a failure fails the test.
    void run(const char *sql)
    {
        char *message = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
    }

    // The first column of every row of a query, as that program reads it.
    QStringList column(const char *sql)
    {
        QStringList values;
        sqlite3_stmt *statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            values.append(
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
        return values;
    }

    // The program ends; as the last connection it checkpoints the log.
    void close()
    {
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3 *db_ = nullptr;
};

} // namespace vlm::test
