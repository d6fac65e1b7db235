#pragma once
// What the small database dialogs ask of the database manager that opened
// them while they stay open: to show again what they changed.

#include <QString>

namespace vlm {

class DatabaseManagerRefresh {
public:
    virtual ~DatabaseManagerRefresh() = default;
    // The tabs anew from the data source (after a table was added).
    virtual void resetUI() = 0;
    // The table's records on the Records tab, from the first page, without
    // a search condition, in the order that the sort list keeps (unsorted
    // when it keeps none), so that the list and the rows agree.
    virtual void fillGridWithAllRecords(const QString &tableName) = 0;
    // The table's columns on the Fields tab.
    virtual void fillListWithFields(const QString &tableName) = 0;
};

} // namespace vlm
