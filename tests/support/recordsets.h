#pragma once
// What a record set walk visits, for the tests of the database layer and
// of the data source.

#include "platform/databaserecordset.h"

#include <QStringList>

namespace vlm::test {

// The text of a column for every record of a set, from the first to the end.
inline QStringList walk(Recordset &records, const QString &column)
{
    QStringList values;
    if (records.recordCount() == 0)
        return values;
    for (records.moveFirst(); !records.isEOF(); records.moveNext())
        values.append(records.value(column).toString());
    return values;
}

} // namespace vlm::test
