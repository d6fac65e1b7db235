#pragma once
// The one query shape the program asks the database for: the records of one
// table, filtered by at most one search condition and sorted by at most one
// column. A search condition is stored in documents as text in the engine's
// old form:
//
//   [column] like 'pattern'     pattern with * (any run), ? (one character),
//                                # (one digit), [abc] [a-z] [!abc] (one of,
//                                none of); [*] matches a star
//   [column] = 'text'           text compared without regard to case
//   [column] < number           also = and >; numbers in the C form (12.5)
//   [column] > #date#           also < and =; #2001-01-31#, #2001-01-31 13:05:00#
//                                or month first as #1/31/2001#
//
// Single quotes are doubled inside a text, closing brackets inside a name. `parse` reads exactly these forms
// and nothing else; any other text is refused with SyntaxError, so a stored
// condition is never executed as SQL.

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vlm {

// A table or column name as the stored forms write it: "[name]", a closing
// bracket inside doubled ("[Price [EUR]]]").
QString bracketedName(const QString &name);

// The sort order as documents store it (SortOrderCode).
enum class SortOrder { Ascending = 0, Descending = 1, None = 2 };

struct SearchCondition {
    enum class Op { Less, Equal, Greater, Like };

    QString column{}; // empty: no condition
    Op op = Op::Equal;
    QVariant value{}; // double (a number), QDateTime (a date) or QString (a text or pattern)

    bool isEmpty() const { return column.isEmpty(); }

    // The stored form, as in the table above.
    QString toText() const;

    // Reads a stored condition; a blank text gives an empty condition.
    // SyntaxError (DatabaseError) when the text is not one of the forms.
    static SearchCondition parse(const QString &text);

    friend bool operator==(const SearchCondition &, const SearchCondition &) = default;
};

struct Query {
    QString table{};
    SearchCondition condition{};
    QString sortColumn{};                  // empty: the order the records were added
    SortOrder sortOrder = SortOrder::None; // None with a sort column: unsorted

    // Reads "select * from [table]", optionally followed by " where " and a
    // condition, then optionally " order by [column]" with "asc" or "desc";
    // keywords in any case, blanks as they come. SyntaxError otherwise.
    static Query parse(const QString &text);

    friend bool operator==(const Query &, const Query &) = default;
};

} // namespace vlm
