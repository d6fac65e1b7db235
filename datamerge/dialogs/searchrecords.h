#pragma once
// What the "Search Records" dialog does: one column of a table, one of
// three comparisons named for the column's kind, and a value make the
// search condition that the database manager shows records for.

#include <QList>
#include <QString>
#include <QStringList>

class clsDatabase;

namespace vlm {

class SearchRecords {
public:
    // What the OK button leaves to the dialog.
    enum class Outcome { StaysOpen, Hides, Unloads };

    // The table's columns (getTableFields), the first chosen.
    void initializeSearch(clsDatabase &databaseSettings, const QString &tableName);

    const QString &tableName() const { return table_; }
    const QStringList &columns() const { return columns_; }
    int column() const { return column_; }
    // Chooses a column: the three options are named for its kind (numbers
    // "&Greater than", "&Equal to", "&Less than"; dates "&Before", "O&n",
    // "&After", the value then coming from the date dialog only; texts
    // "&Starts With", "Co&ntains", "&Exact Match"). A column of another
    // kind is said in an information box and changes nothing.
    void chooseColumn(int index);

    const QStringList &optionCaptions() const { return captions_; }
    // 0 to 2; "Contains" (1) at the start.
    int option() const { return option_; }
    void setOption(int option) { option_ = option; }
    bool isDateColumn() const { return dateColumn_; }

    const QString &value() const { return value_; }
    void setValue(const QString &value) { value_ = value; }

    // "&OK": the value is checked for the column's kind, with a message
    // when it does not fit, and the condition is built.
    Outcome ok();
    // "&Cancel": no condition.
    void cancel() { condition_.clear(); }
    const QString &getSearchCondition() const { return condition_; }

private:
    QString table_;
    QStringList columns_;
    QList<int> types_;
    int column_ = -1;
    QStringList captions_{QStringLiteral("Starts With"), QStringLiteral("Contains"),
                          QStringLiteral("Exact Match")};
    int option_ = 1;
    bool dateColumn_ = false;
    QString value_;
    QString condition_;
};

} // namespace vlm
