#pragma once
// Whether a column exists in the table that the document's data source is
// associated with, as pasting objects asks it. The data source answers it;
// where no database is open there is no answerer, and no column counts as
// present.
//
// Defined in: fieldpresence.cpp (the address lines).

#include <QString>
#include <QStringList>

namespace vlm {

class FieldPresence {
public:
    virtual ~FieldPresence() = default;

    // True when the associated table of the open database has a column of
    // that name (compared without regard to case); false when the database
    // or the table is missing, or on any failure.
    virtual bool isFieldPresent(const QString &fieldName) const = 0;
};

// A line of an envelope's address names a column when, without its "<" and
// ">", it is the name of a present one; none does without an answerer.
bool namesField(const FieldPresence *fields, const QString &line);
// The lines that name no present column, in their order: what the user
// typed besides the columns, kept when the table changes.
QStringList withoutFieldLines(const FieldPresence *fields, const QStringList &lines);

} // namespace vlm
