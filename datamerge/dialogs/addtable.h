#pragma once
// What the "Add Table" dialog does: it adds tables to a data source one
// after another, each with a Text column "Field1" of 50 characters holding
// one sample row "ABC", and has the database manager show each new table.

#include <QString>

class clsDatabase;

namespace vlm {

class DatabaseManagerRefresh;

class AddTable {
public:
    AddTable(clsDatabase &databaseSettings, DatabaseManagerRefresh *manager)
        : source_(databaseSettings)
        , manager_(manager)
    {
    }

    // The name typed into the box; "&Add" is there only for a name.
    void setTableName(const QString &name) { name_ = name; }
    const QString &tableName() const { return name_; }
    bool canAdd() const { return !name_.isEmpty(); }

    // "&Add". A name that isValidName refuses is said in a box titled
    // "Error"; a table the engine does not make, by the data source's last
    // error. True when the table was added: the box is emptied for the
    // next name.
    bool add();

private:
    clsDatabase &source_;
    DatabaseManagerRefresh *manager_;
    QString name_;
};

} // namespace vlm
