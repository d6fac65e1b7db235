#pragma once
// What the record dialog does ("Add Record" and "Edit Record"): one box a
// column of the table, filled from the record when editing, and the values
// of the boxes written to the data source.
//
// Number boxes are read in the user's number format, as they are shown; an
// empty box stores Null in every column. A text with a vertical bar is
// refused. Date boxes take their value from the "Date" dialog and picture
// boxes the path of a file; binary columns show "Binary Data" when editing
// and stay as they are unless a file is chosen.
//
// When editing, a column whose box the user did not change stays as it is
// stored. A value longer than a box holds (BoxCharacters) shows its start
// in a box that cannot be changed; the rest is never read.

#include <QList>
#include <QString>

#include <cstdint>

class clsDatabase;

namespace vlm {

class DatabaseManagerRefresh;
class Recordset;

class RecordForm {
public:
    enum class Mode { Add = 1, Edit = 2 };
    // How a column's box is filled: typed, from the date dialog, from a
    // picture file, or not at all.
    enum class Entry { Typed, Date, Picture, Unsupported };

    struct Row {
        QString column;
        int type = 0;
        Entry entry = Entry::Typed;
        QString text;
        bool changed = false; // the user changed the box
        bool complete = true; // the box holds the whole value
        bool editable() const { return entry == Entry::Typed && complete; }
    };
    // The most characters a box holds (a line edit's own limit).
    static constexpr int BoxCharacters = 32767;

    // What a press of the add or update button leaves to the dialog.
    enum class Outcome { StaysOpen, Closes };

    explicit RecordForm(DatabaseManagerRefresh *manager)
        : manager_(manager)
    {
    }

    // A row for every column of the table (getTableFields), empty boxes.
    void initializeAdd(clsDatabase &databaseSettings, const QString &tableName);
    // The rows filled from the record at a 0-based position of the set,
    // which the dialog keeps for the update.
    void initializeEdit(clsDatabase &databaseSettings, const QString &tableName, Recordset &rs,
                        int32_t recCount);

    Mode mode() const { return mode_; }
    const QString &tableName() const { return table_; }
    QString caption() const;       // "Add Record" or "Edit Record"
    QString buttonCaption() const; // "&Add Record" or "&Update"
    const QList<Row> &rows() const { return rows_; }
    void setText(int row, const QString &text);

    // "&Add Record" or "&Update". Boxes that cannot be stored are said with
    // their message and nothing is written; the row to focus next is
    // focusRow().
    Outcome save();
    int focusRow() const { return focusRow_; }

private:
    // The value of a box as the data source takes it: an invalid variant
    // and false when the box is refused (a message has said why).
    bool readRow(const Row &row, QString &name, QVariant &value);
    void emptyBoxes();

    DatabaseManagerRefresh *manager_;
    clsDatabase *source_ = nullptr;
    QString table_;
    Mode mode_ = Mode::Add;
    QList<Row> rows_;
    Recordset *records_ = nullptr;
    int32_t position_ = 0;
    int focusRow_ = 0;
};

} // namespace vlm
