#pragma once
// A stored value as the database manager's grid and the record dialog show
// it: numbers in the user's number format without group separators (and
// read back in the same form), dates year first as the data source stores
// them (with the time when it is not midnight), texts as they stand, Null
// as nothing.

#include <QString>
#include <QVariant>

namespace vlm {

QString storedValueText(const QVariant &value);

} // namespace vlm
