#pragma once
// Whether a column exists in the table that the document's data source is
// associated with, as pasting objects asks it. The data source answers it;
// where no database is open there is no answerer, and no column counts as
// present.

#include <QString>

namespace vlm {

class FieldPresence {
public:
    virtual ~FieldPresence() = default;

    // True when the associated table of the open database has a column of
    // that name (compared without regard to case); false when the database
    // or the table is missing, or on any failure.
    virtual bool isFieldPresent(const QString &fieldName) const = 0;
};

} // namespace vlm
