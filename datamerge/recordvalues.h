#pragma once
// The values that merge objects take from the current record of a record
// set: a column's value as it stands, and as the text a merge field shows.
// Columns are looked up by name without regard to case.

#include "platform/databaserecordset.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace modDatabaseDriver {

// How a date reads as text: in the user's short date format, or year first
// as the data source stores dates (2001-01-31).
enum class DateForm { User, Stored };

// A stored value as text: Null as "", whole numbers as they are, reals in
// the user's number format without group separators (vlm::formatNumber, and
// read back by vlm::parseDouble), dates in the form given with the time when
// it is not midnight, texts as they stand, binary values as their code-page
// characters.
QString valueText(const QVariant &value, DateForm form);

// The current record's value of the column: an invalid QVariant for Null.
// None without a record set, for an empty name, or when the lookup fails (no
// such column, no current record, a closed set).
std::optional<QVariant> getRecordField(const vlm::Recordset *records, const QString &column);

// The current record's value of the column as a merge field shows it: Null
// as "", numbers in the user's number format, dates in the user's short
// date format (with the time when it is not midnight), text as it stands,
// binary values as their code-page characters. "" without a record set or
// for an empty name; the token "<" column ">" when the lookup fails (no such
// column, no current record), so that the card shows what it could not fill.
QString getMergeFieldValue(const vlm::Recordset *records, const QString &column);

} // namespace modDatabaseDriver
