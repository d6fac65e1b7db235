#pragma once
// A database file that another program holds: an SQLite connection of its
// own in an exclusive transaction whose change is not committed, so that no
// other connection reads or writes the file until it lets go (the change
// then never happened).

#include <QFile>
#include <QString>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

namespace vlm::test {

class LockHolder {
public:
    // Holds the file once the change (SQL of that program) is made in the
    // transaction; held() says whether it could.
    LockHolder(const QString &path, const char *change)
    {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db_), SQLITE_OK);
        const std::string sql = std::string("BEGIN EXCLUSIVE; ") + change;
        held_ = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() { letGo(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    bool held() const { return held_; }

    // The program ends without committing.
    void letGo()
    {
        sqlite3_close(db_);
        db_ = nullptr;
        held_ = false;
    }

private:
    sqlite3 *db_ = nullptr;
    bool held_ = false;
};

} // namespace vlm::test
