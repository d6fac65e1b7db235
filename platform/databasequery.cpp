/*
 * Reads and writes the text forms of search conditions and queries. A Reader walks the text from
 * left to right, and readCondition builds one SearchCondition from a bracketed column, an operator
 * and a literal. SearchCondition::parse and Query::parse then require the reader to be at the end
 * of the text, and fail with SyntaxError otherwise. toText writes a condition in the forms the
 * reader reads: names in brackets with "]]", text in quotes with "''", dates between '#', and
 * numbers in their shortest form.
 */
#include "platform/databasequery.h"

#include "platform/databaseengine.h"

#include <QLocale>
#include <QRegularExpression>

#include <optional>

namespace vlm {
namespace {

// Reads the stored forms from left to right; every read skips blanks first.
class Reader {
public:
    explicit Reader(const QString &text)
        : text_(text)
    {
    }

    bool atEnd()
    {
        skipBlanks();
        return position_ >= text_.size();
    }

    // A word in any case, not followed by another letter or digit.
    bool keyword(QLatin1String word)
    {
        skipBlanks();
        if (QStringView(text_).mid(position_, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype after = position_ + word.size();
        // The word must end there, so keyword("by") does not match the start of "bytes".
        if (after < text_.size()
            && (text_.at(after).isLetterOrNumber() || text_.at(after) == QLatin1Char('_')))
            return false;
        // The position moves only on a match, so a failed read leaves the reader where it was,
        // apart from the blanks it skipped.
        position_ = after;
        return true;
    }

    bool symbol(QChar c)
    {
        skipBlanks();
        if (position_ >= text_.size() || text_.at(position_) != c)
            return false;
        ++position_;
        return true;
    }

    // "[name]" with "]]" for a closing bracket inside.
    std::optional<QString> bracketedName()
    {
        skipBlanks();
        if (position_ >= text_.size() || text_.at(position_) != QLatin1Char('['))
            return std::nullopt;
        QString name;
        // For example, "[a]]b]" reads as the name "a]b"; "[]" and a bracket that never closes are
        // refused and leave the position as it was.
        for (qsizetype i = position_ + 1; i < text_.size(); ++i) {
            if (text_.at(i) != QLatin1Char(']')) {
                name += text_.at(i);
            } else if (i + 1 < text_.size() && text_.at(i + 1) == QLatin1Char(']')) {
                name += QLatin1Char(']');
                ++i;
            } else {
                if (name.isEmpty())
                    return std::nullopt;
                position_ = i + 1;
                return name;
            }
        }
        return std::nullopt;
    }

    // 'text' with '' for a quote inside.
    std::optional<QString> textLiteral()
    {
        skipBlanks();
        if (position_ >= text_.size() || text_.at(position_) != QLatin1Char('\''))
            return std::nullopt;
        QString value;
        for (qsizetype i = position_ + 1; i < text_.size(); ++i) {
            if (text_.at(i) != QLatin1Char('\'')) {
                value += text_.at(i);
            } else if (i + 1 < text_.size() && text_.at(i + 1) == QLatin1Char('\'')) {
                value += QLatin1Char('\'');
                ++i;
            } else {
                position_ = i + 1;
                return value;
            }
        }
        return std::nullopt;
    }

    // #date#
    std::optional<QDateTime> dateLiteral()
    {
        skipBlanks();
        if (position_ >= text_.size() || text_.at(position_) != QLatin1Char('#'))
            return std::nullopt;
        // The date ends at the next '#', and the text between is read with the month before the
        // day when the year does not come first.
        const qsizetype close = text_.indexOf(QLatin1Char('#'), position_ + 1);
        if (close < 0)
            return std::nullopt;
        const QDateTime date =
            detail::parseNumericDate(text_.mid(position_ + 1, close - position_ - 1), false);
        if (!date.isValid())
            return std::nullopt;
        position_ = close + 1;
        return date;
    }

    // A number in the C form, not followed by a letter, digit or separator.
    std::optional<double> numberLiteral()
    {
        // The lookahead refuses a number that runs on into a letter, digit, point or comma, such
        // as "12abc", "1.2.3" or "1,5", instead of reading only its start.
        static const QRegularExpression pattern(
            QStringLiteral("[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?(?![\\w.,])"));
        skipBlanks();
        const QRegularExpressionMatch match = pattern.match(text_, position_, QRegularExpression::NormalMatch,
                                                            QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return std::nullopt;
        bool ok = false;
        // The text is converted in the C locale, so the decimal point is always '.'. If the
        // conversion fails, the position stays where it was.
        const double number = QLocale::c().toDouble(match.capturedView(), &ok);
        if (!ok)
            return std::nullopt;
        position_ = match.capturedEnd();
        return number;
    }

private:
    void skipBlanks()
    {
        while (position_ < text_.size() && text_.at(position_).isSpace())
            ++position_;
    }

    // The reader keeps a reference, so the text must outlive it.
    const QString &text_;
    qsizetype position_ = 0;
};

std::optional<SearchCondition> readCondition(Reader &reader)
{
    SearchCondition condition;
    const std::optional<QString> column = reader.bracketedName();
    if (!column)
        return std::nullopt;
    condition.column = *column;

    // Only these four operators are read. "<=" fails, because no literal starts at '='.
    if (reader.symbol(QLatin1Char('<')))
        condition.op = SearchCondition::Op::Less;
    else if (reader.symbol(QLatin1Char('=')))
        condition.op = SearchCondition::Op::Equal;
    else if (reader.symbol(QLatin1Char('>')))
        condition.op = SearchCondition::Op::Greater;
    else if (reader.keyword(QLatin1String("like")))
        condition.op = SearchCondition::Op::Like;
    else
        return std::nullopt;

    // A like needs a text literal. The other operators try text first, then a date, then a number.
    if (const auto text = reader.textLiteral())
        condition.value = *text;
    else if (condition.op == SearchCondition::Op::Like)
        return std::nullopt;
    else if (const auto date = reader.dateLiteral())
        condition.value = *date;
    else if (const auto number = reader.numberLiteral())
        condition.value = *number;
    else
        return std::nullopt;
    return condition;
}

} // namespace

QString bracketedName(const QString &name)
{
    QString inside = name;
    inside.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + inside + QLatin1Char(']');
}

QString SearchCondition::toText() const
{
    // An empty condition is written as empty text.
    if (isEmpty())
        return {};
    QString text = bracketedName(column);
    switch (op) {
    case Op::Less: text += QLatin1String(" < "); break;
    case Op::Equal: text += QLatin1String(" = "); break;
    case Op::Greater: text += QLatin1String(" > "); break;
    case Op::Like: text += QLatin1String(" like "); break;
    }
    // The type of the value decides the form of its literal.
    if (value.typeId() == QMetaType::QString) {
        QString literal = value.toString();
        literal.replace(QLatin1Char('\''), QLatin1String("''"));
        text += QLatin1Char('\'') + literal + QLatin1Char('\'');
    } else if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        // A QDate counts as midnight. The time is written only when it is not midnight, so the
        // result is "#2000-01-02#" but "#2000-01-02 13:05:00#".
        const QDateTime dateTime =
            value.typeId() == QMetaType::QDate ? QDateTime(value.toDate(), QTime(0, 0)) : value.toDateTime();
        QString literal = dateTime.date().toString(QStringLiteral("yyyy-MM-dd"));
        if (dateTime.time() != QTime(0, 0))
            literal += QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
        text += QLatin1Char('#') + literal + QLatin1Char('#');
    } else {
        text += QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    return text;
}

SearchCondition SearchCondition::parse(const QString &text)
{
    // Blank text yields an empty condition rather than a failure.
    if (text.trimmed().isEmpty())
        return {};
    Reader reader(text);
    const std::optional<SearchCondition> condition = readCondition(reader);
    // Text left after a valid condition also fails, as in "[a] = 1 x".
    if (!condition || !reader.atEnd())
        detail::fail(DbErrorNumber::SyntaxError,
                     QLatin1String("Cannot parse the search condition '") + text + QLatin1String("'."));
    return *condition;
}

Query Query::parse(const QString &text)
{
    const auto refuse = [&text]() {
        detail::fail(DbErrorNumber::SyntaxError,
                     QLatin1String("Cannot parse the query '") + text + QLatin1String("'."));
    };
    Reader reader(text);
    Query query;
    // Keywords are read in any case. For example, "SELECT * FROM [Orders] WHERE [Qty] > 5 ORDER BY
    // [Qty] DESC" gives table Orders, the condition Qty > 5, and a descending sort on Qty.
    if (!reader.keyword(QLatin1String("select")) || !reader.symbol(QLatin1Char('*'))
        || !reader.keyword(QLatin1String("from")))
        refuse();
    const std::optional<QString> table = reader.bracketedName();
    if (!table)
        refuse();
    query.table = *table;
    if (reader.keyword(QLatin1String("where"))) {
        const std::optional<SearchCondition> condition = readCondition(reader);
        if (!condition)
            refuse();
        query.condition = *condition;
    }
    if (reader.keyword(QLatin1String("order"))) {
        // "order" must be followed by "by" and a bracketed column. Otherwise the query is refused.
        const std::optional<QString> column =
            reader.keyword(QLatin1String("by")) ? reader.bracketedName() : std::nullopt;
        if (!column)
            refuse();
        query.sortColumn = *column;
        // Ascending is the default, and an explicit "asc" is read and passes without effect.
        query.sortOrder = SortOrder::Ascending;
        if (reader.keyword(QLatin1String("desc")))
            query.sortOrder = SortOrder::Descending;
        else
            reader.keyword(QLatin1String("asc"));
    }
    // Anything left over is refused, such as a second where clause or a where clause after the
    // order clause.
    if (!reader.atEnd())
        refuse();
    return query;
}

} // namespace vlm
