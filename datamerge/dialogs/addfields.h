#pragma once
// What the "Add Fields" dialog does: it adds columns to one table one after
// another, each with one sample row in which only the new column is filled,
// and has the database manager show the table's columns and records again.

#include <QString>
#include <QStringList>

class clsDatabase;

namespace vlm {

class DatabaseManagerRefresh;

class AddFields {
public:
    // initializeAdd: the table whose name the dialog shows.
    AddFields(clsDatabase &databaseSettings, const QString &tableName, DatabaseManagerRefresh *manager)
        : source_(databaseSettings)
        , table_(tableName)
        , manager_(manager)
    {
    }

    // The type names of the type list: "Text", "Long", "Double",
    // "Currency", "Date", "Picture".
    static const QStringList &typeNames();

    const QString &tableName() const { return table_; }
    void setFieldName(const QString &name) { fieldName_ = name; }
    const QString &fieldName() const { return fieldName_; }
    void setTypeName(const QString &name) { typeName_ = name; }
    const QString &typeName() const { return typeName_; }
    void setFieldSize(const QString &size) { fieldSize_ = size; }
    const QString &fieldSize() const { return fieldSize_; }

    // "&Add" is there only for a field name; the size only for Text.
    bool canAdd() const { return !fieldName_.isEmpty(); }
    bool isSizeShown() const;

    // "&Add": the name rules for the table and the column, the type and
    // the size (the rounded number of the size box) checked with their
    // messages, then the column added. True when it was: the type goes back
    // to Text and the name box is emptied.
    bool add();

private:
    clsDatabase &source_;
    QString table_;
    DatabaseManagerRefresh *manager_;
    QString fieldName_;
    QString typeName_ = QStringLiteral("Text");
    QString fieldSize_ = QStringLiteral("50");
};

} // namespace vlm
