/*
 * Converts values between what callers pass in and what the database stores, one column at a time.
 * toStorage chooses a path by the column's value kind. Whole numbers are range-checked against the
 * declared width, and reals are read from numbers or text, then rounded for Currency or narrowed
 * for Single. Dates become "yyyy-MM-dd HH:mm:ss" text, text is checked against its size, and
 * binary must already be bytes. fromStorage turns stored text or numbers back into ints, doubles,
 * QDateTime or bytes, and hands the stored value back unchanged when it cannot convert it.
 * Failures go through fail with a database error number and a message that names the field.
 */
#include "platform/databaseengine.h"

#include "platform/rounding.h"

#include <QLocale>
#include <QRegularExpression>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace vlm::detail {
namespace {

using namespace DbErrorNumber;

// ---- numbers and dates ----------------------------------------------------

bool isNull(const QVariant &value)
{
    // An invalid QVariant and a valid one holding null both count as null.
    return !value.isValid() || value.isNull();
}

bool isNumberType(const QVariant &value)
{
    // Bool counts as a number, so true and false take the number paths through QVariant's own
    // conversions.
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// A number typed as text: the C form first, then the user's own form.
bool numberFromText(const QString &text, double *number)
{
    bool ok = false;
    // The C locale is tried first, so text with a dot as the decimal point reads the same under
    // every locale; the user's locale is only the fallback.
    const QString trimmed = text.trimmed();
    *number = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        *number = QLocale().toDouble(trimmed, &ok);
    // A parse that yields infinity or NaN is refused, so only finite numbers come out.
    return ok && std::isfinite(*number);
}

double realNumber(const Column &column, const QVariant &value)
{
    double number = 0;
    bool ok = false;
    // Only number types and strings are tried; any other type, such as a date or bytes, leaves ok
    // false and fails below.
    if (isNumberType(value))
        number = value.toDouble(&ok);
    else if (value.typeId() == QMetaType::QString)
        ok = numberFromText(value.toString(), &number);
    if (!ok)
        fail(ConversionError, QStringLiteral("Cannot convert '%1' to a number for the field '%2'.")
                                  .arg(value.toString(), column.field.name));
    return number;
}

// Shared by the whole-number and Single paths; the message shows the value as it was given, not as
// it was converted.
[[noreturn]] void failOverflow(const Column &column, const QVariant &value)
{
    fail(
        NumericOverflow,
        QStringLiteral("The value %1 does not fit the field '%2'.").arg(value.toString(), column.field.name));
}

qint64 wholeNumber(const Column &column, const QVariant &value)
{
    qint64 whole = 0;
    // A ULongLong above qint64's maximum would wrap to a negative number in toLongLong, so it is
    // refused before the conversion.
    if (value.typeId() == QMetaType::ULongLong) {
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            failOverflow(column, value);
        whole = value.toLongLong();
    } else if (isNumberType(value) && value.typeId() != QMetaType::Double
               && value.typeId() != QMetaType::Float) {
        // Integer types convert exactly here; Double and Float go through rounding below instead.
        whole = value.toLongLong();
    } else if (bool exact = false;
               value.typeId() == QMetaType::QString
               && (whole = QLocale::c().toLongLong(value.toString().trimmed(), &exact), exact)) {
        // A whole number typed as text keeps all its digits.
    } else {
        // Everything else arrives here: floats, doubles, text with a fraction or exponent, and
        // text in the user's own format. A C-locale whole number in text never gets here, so a
        // value like "9007199254740993" keeps digits that a double would lose.
        const double rounded = roundHalfEven(realNumber(column, value), 0);
        // The upper bound 2^63 is exclusive because 2^63 itself does not fit qint64; the negated
        // test also rejects NaN.
        if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
            failOverflow(column, value);
        whole = qint64(rounded);
    }
    qint64 low = std::numeric_limits<qint64>::min();
    qint64 high = std::numeric_limits<qint64>::max();
    // Integer columns take 16-bit values and Long columns 32-bit ones; any other column keeps the
    // full qint64 range. For example, 40000 overflows an Integer field but fits a Long one.
    if (column.field.type == FieldType::Integer) {
        low = std::numeric_limits<qint16>::min();
        high = std::numeric_limits<qint16>::max();
    } else if (column.field.type == FieldType::Long) {
        low = std::numeric_limits<qint32>::min();
        high = std::numeric_limits<qint32>::max();
    }
    if (whole < low || whole > high)
        failOverflow(column, value);
    return whole;
}

// Compares where 'd' and 'M' first appear in the short date format, so "dd/MM/yyyy" gives true and
// "M/d/yy" gives false; a format lacking either letter counts as month first.
bool localeIsDayFirst()
{
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    return day >= 0 && month >= 0 && day < month;
}

QDateTime dateValue(const Column &column, const QVariant &value)
{
    QDateTime dateTime;
    // A QDate gets midnight; only strings are parsed, and any other type leaves dateTime invalid
    // so that it fails below.
    if (value.typeId() == QMetaType::QDateTime)
        dateTime = value.toDateTime();
    else if (value.typeId() == QMetaType::QDate)
        dateTime = QDateTime(value.toDate(), QTime(0, 0));
    else if (value.typeId() == QMetaType::QString)
        dateTime = parseNumericDate(value.toString(), localeIsDayFirst());
    if (!dateTime.isValid())
        fail(ConversionError, QStringLiteral("Cannot convert '%1' to a date for the field '%2'.")
                                  .arg(value.toString(), column.field.name));
    return dateTime;
}

// Here digits is the written length of the year: with one or two digits, years below 30 go to the
// 2000s and the rest to the 1900s, so 29 gives 2029 and 30 gives 1930.
int twoDigitYear(int year, int digits)
{
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// "13:05", "13:05:10", "1:05 PM"; the whole text must be the time.
bool parseTime(const QString &text, QTime *time)
{
    // Hours and minutes, optional seconds, then an optional AM/PM marker after any spaces; the
    // anchors make text such as "13:05 later" fail.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    int hour = match.capturedView(1).toInt();
    const QStringView half = match.capturedView(4);
    if (!half.isEmpty()) {
        // With a marker only 1 to 12 are hours, so "0:30 AM" and "13:00 PM" are refused.
        if (hour < 1 || hour > 12)
            return false;
        const bool afternoon = half.compare(QLatin1String("pm"), Qt::CaseInsensitive) == 0;
        // 12 AM becomes hour 0 and 12 PM stays 12, because 12 % 12 is 0 and 12 is added only for
        // PM; 1 PM gives 13.
        hour = hour % 12 + (afternoon ? 12 : 0);
    }
    *time = QTime(hour, match.capturedView(2).toInt(), match.capturedView(3).toInt());
    // Missing seconds read as 0; QTime rejects hour 24 or more, so "25:00" fails.
    return time->isValid();
}

} // namespace

// ---- column types ---------------------------------------------------------

// ---- values ---------------------------------------------------------------

QString storageDateText(const QDateTime &dateTime)
{
    // Milliseconds are dropped; parseNumericDate reads this form back because its first group has
    // four digits.
    return dateTime.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
           + dateTime.time().toString(QStringLiteral("HH:mm:ss"));
}

QDateTime parseNumericDate(const QString &text, bool dayFirst)
{
    // Three number groups separated by '-', '/' or '.', then optionally a time after spaces or a
    // 'T'.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,4})[-/.](\\d{1,2})[-/.](\\d{1,4})(?:[ T]+(.*))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return {};
    // Without a time part the result is midnight; a time part that parseTime refuses invalidates
    // the whole date.
    QTime time(0, 0);
    if (match.hasCaptured(4) && !parseTime(match.captured(4).trimmed(), &time))
        return {};

    const int a = match.capturedView(1).toInt();
    const int b = match.capturedView(2).toInt();
    const int c = match.capturedView(3).toInt();
    QDate date;
    // A four-digit first group is read as year-month-day, as in the storage form.
    if (match.capturedLength(1) == 4) {
        date = QDate(a, b, c);
    } else if (match.capturedLength(1) <= 2) {
        // With a short first group the year comes last, and the locale decides which of the first
        // two groups is the day. If that date is impossible the other order is tried, so
        // "13/05/2024" still reads as 13 May when month first.
        const int year = twoDigitYear(c, int(match.capturedLength(3)));
        date = dayFirst ? QDate(year, b, a) : QDate(year, a, b);
        if (!date.isValid())
            date = dayFirst ? QDate(year, a, b) : QDate(year, b, a);
    }
    // A three-digit first group takes neither branch and, like an impossible date, gives an
    // invalid result.
    if (!date.isValid())
        return {};
    // Marking the result UTC makes equal texts compare equal whatever the local time zone.
    return QDateTime(date, time, Qt::UTC);
}

QVariant toStorage(const Column &column, const QVariant &value)
{
    // Null is handled before the column type is looked at, so null never raises a conversion
    // failure in any column.
    if (isNull(value))
        return {};
    switch (valueKind(column.field.type)) {
    case ValueKind::Whole: return QVariant(qlonglong(wholeNumber(column, value)));
    case ValueKind::Real: {
        double number = realNumber(column, value);
        if (column.field.type == FieldType::Currency) {
            number = roundHalfEven(number, 4);
        } else if (column.field.type == FieldType::Single) {
            // Beyond FLT_MAX the float cast could not hold the value, so it counts as overflow.
            if (std::fabs(number) > FLT_MAX)
                failOverflow(column, value);
            // What a single-precision number holds, in its shortest decimal form.
            char digits[32];
            // to_chars writes the float's shortest round-trip text, and reading that back as a
            // double gives 0.1 rather than the widened float's 0.100000001490116.
            const auto written = std::to_chars(digits, digits + sizeof digits, float(number));
            std::from_chars(digits, written.ptr, number);
        }
        return QVariant(number);
    }
    // dateValue validates the value, and only its text form is stored.
    case ValueKind::Date: return QVariant(storageDateText(dateValue(column, value)));
    case ValueKind::Text: {
        const QString text = value.toString();
        // A size of 0 or less means no limit; the length is counted in QString's UTF-16 units.
        if (column.field.size > 0 && text.size() > column.field.size)
            fail(TextTooLong,
                 QStringLiteral("The text is longer than the %1 characters that the field '%2' holds.")
                     .arg(column.field.size)
                     .arg(column.field.name));
        return QVariant(text);
    }
    case ValueKind::Binary:
        // Only a QByteArray is accepted, with no conversion from strings, and it is stored as
        // given.
        if (value.typeId() != QMetaType::QByteArray)
            fail(ConversionError,
                 QStringLiteral("The field '%1' holds binary data only.").arg(column.field.name));
        return value;
    }
    return {};
}

bool sameStoredDate(const QVariant &stored, const QVariant &other)
{
    // Two stored strings match when both parse to the same moment, so "2024-05-01 00:00:00"
    // matches "2024-5-1"; two unparsable strings do not match.
    if (stored.typeId() != QMetaType::QString || other.typeId() != QMetaType::QString)
        return false;
    const QDateTime first = parseNumericDate(stored.toString(), false);
    return first.isValid() && first == parseNumericDate(other.toString(), false);
}

QVariant fromStorage(int fieldType, const QVariant &stored)
{
    // Only an invalid QVariant comes back empty here.
    if (!stored.isValid())
        return {};
    const int storedType = stored.typeId();
    const bool number = storedType == QMetaType::LongLong || storedType == QMetaType::Double;
    switch (valueKind(fieldType)) {
    case ValueKind::Whole: {
        // A stored double reaches the final else and is returned as stored; only 64-bit integers
        // and C-locale integer text are converted.
        bool ok = number;
        qlonglong whole = 0;
        if (storedType == QMetaType::LongLong)
            whole = stored.toLongLong();
        else if (storedType == QMetaType::QString)
            whole = QLocale::c().toLongLong(stored.toString(), &ok);
        else
            ok = false;
        if (!ok)
            return stored;
        // Columns other than BigInt yield int when the value fits; BigInt, and values outside
        // int's range, yield qlonglong.
        if (fieldType != FieldType::BigInt && whole >= std::numeric_limits<int>::min()
            && whole <= std::numeric_limits<int>::max())
            return QVariant(int(whole));
        return QVariant(whole);
    }
    case ValueKind::Real: {
        // A whole number stored as one keeps every digit, whatever the
        // column's declared type: a double holds only 15 of them.
        if (storedType == QMetaType::LongLong)
            return stored;
        // A double stays a double; text is read in the C locale, and anything unreadable, or
        // neither number nor string, is returned as stored.
        if (number)
            return QVariant(stored.toDouble());
        bool ok = false;
        const double real = QLocale::c().toDouble(stored.toString(), &ok);
        return ok && storedType == QMetaType::QString ? QVariant(real) : stored;
    }
    case ValueKind::Date: {
        // Non-text values and text that does not parse come back as stored; short forms are read
        // month first.
        if (storedType != QMetaType::QString)
            return stored;
        const QDateTime dateTime = parseNumericDate(stored.toString(), false);
        return dateTime.isValid() ? QVariant(dateTime) : stored;
    }
    // Bytes stay bytes in a text column; everything else becomes its string form.
    case ValueKind::Text: return storedType == QMetaType::QByteArray ? stored : QVariant(stored.toString());
    case ValueKind::Binary:
        // Text in a binary column becomes its UTF-8 bytes.
        return storedType == QMetaType::QString ? QVariant(stored.toString().toUtf8()) : stored;
    }
    return stored;
}

} // namespace vlm::detail
