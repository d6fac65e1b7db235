/*
 * Turns numbers and Booleans into text for display and reads them back from user text. The
 * formatters use the current locale's decimal point without group separators, and most drop
 * trailing zeros. The parsers are strict: one comma or dot as the separator, nothing back on any
 * other character, and parseLong and parseInteger narrow parseDouble's value by range.
 * leadingNumber is lenient instead, reading a number from the front of the text and giving 0 when
 * there is none.
 */
#include "common/numbertext.h"

#include "common/modConversion.h"
#include "platform/rounding.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vlm {

QString formatNumber(double value)
{
    // Whole values below 1e15 in magnitude are printed as plain integers, untouched by the locale.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<long long>(value));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'g', 15);
    // When 15 significant digits come out in exponent form for a value between 1e-15 and 1e15,
    // fixed notation with 15 decimals is used and its trailing zeros and point are dropped: 1e-5
    // becomes "0.00001".
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive) && std::fabs(value) >= 1e-15
        && std::fabs(value) < 1e15) {
        text = locale.toString(value, 'f', 15);
        const QChar point = locale.decimalPoint().at(0);
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text;
}

QString formatDecimals(double value, int maxDecimals)
{
    const int decimals = std::clamp(maxDecimals, 0, 15);
    double rounded = roundHalfEven(value, decimals);
    if (rounded == 0)
        rounded = 0; // no "-0"
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(rounded, 'f', decimals);
    // Trailing zeros and then a bare point go: 2.504 with 2 decimals is "2.50", shown as "2.5",
    // and 3 is "3".
    if (decimals > 0) {
        const QString point = locale.decimalPoint();
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

QString formatOneOrTwoDecimals(double value)
{
    QString text = formatDecimals(value, 2);
    const QString point = QLocale().decimalPoint();
    // Restores one decimal when formatDecimals dropped them all, so 3 gives "3.0" while 2.5 and
    // 2.57 stay as they are.
    if (!text.contains(point))
        text += point + QLatin1Char('0');
    return text;
}

QString formatLength(int scaleMode, double pixels, int dpi)
{
    // Pixels are whole numbers; other scale modes are converted at the given resolution and shown
    // with one or two decimals.
    if (scaleMode == modConversion::Pixels)
        return QString::number(roundHalfEven(pixels));
    return formatOneOrTwoDecimals(modConversion::convertPixelsToUnit(scaleMode, pixels, dpi));
}

QString formatFixedDecimals(double value, int decimals)
{
    // Unlike formatDecimals, trailing zeros are kept: 2.5 with 3 decimals is "2.500".
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value == 0 ? 0.0 : value, 'f', std::clamp(decimals, 0, 15)); // no "-0"
}

QString formatBoolean(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<double> parseDouble(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QString normal;
    normal.reserve(t.size());
    // At most one separator, comma or dot, is taken and turned into a dot, so "3,5" reads as 3.5
    // and "1,234.5" is refused; a space or grouping mark inside the number is refused too.
    bool separator = false;
    for (QChar c : t) {
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            if (separator)
                return std::nullopt;
            separator = true;
            normal += QLatin1Char('.');
        } else if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('e')
                   || c == QLatin1Char('E')) {
            normal += c;
        } else {
            return std::nullopt;
        }
    }
    bool ok = false;
    // The C locale reads the normalised text; a value out of range or not finite gives nothing.
    const double v = QLocale::c().toDouble(normal, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int32_t> parseLong(QStringView text)
{
    const auto v = parseDouble(text);
    if (!v)
        return std::nullopt;
    // The range check uses the nearest integer, so a value that rounds into range is kept; the
    // value returned is rounded half to even, "2.5" giving 2.
    const double r = std::nearbyint(*v);
    if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return roundHalfEven(*v);
}

std::optional<int16_t> parseInteger(QStringView text)
{
    const auto v = parseLong(text);
    // Values outside the 16-bit range give nothing rather than wrapping.
    if (!v || *v > 32767 || *v < -32768)
        return std::nullopt;
    return static_cast<int16_t>(*v);
}

std::optional<bool> parseBoolean(QStringView text)
{
    const QStringView t = text.trimmed();
    // "true" and "false" in any case are tried first; otherwise any number counts, nonzero as
    // true, so "-1" is true and "yes" gives nothing.
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    const auto v = parseDouble(t);
    if (!v)
        return std::nullopt;
    return *v != 0;
}

double leadingNumber(QStringView text)
{
    QString digits;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n
               && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') || text[i] == QLatin1Char('\r')
                   || text[i] == QLatin1Char('\n')))
            ++i;
    };
    // Leading spaces, tabs and line breaks are skipped, then one sign is kept.
    skipBlanks();
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        digits += text[i++];
    bool point = false, any = false;
    // Digits are ASCII only and one point is allowed; spaces and tabs between them are passed
    // over, so "1 2.5" reads as 12.5, and any other character ends the number.
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
            any = true;
        } else if (c == QLatin1Char('.') && !point) {
            digits += c;
            point = true;
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            continue;
        } else {
            break;
        }
    }
    // Without a digit, as in "-" or ".", the value is 0.
    if (!any)
        return 0;
    // An exponent directly after the digits: E or D, optional sign, digits.
    if (i < n
        && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E') || text[i] == QLatin1Char('d')
            || text[i] == QLatin1Char('D'))) {
        // Since blanks were already passed, "1 e3" still takes the exponent, giving 1000; a D is
        // written as e, and an E with no digits after it, as in "1e", is left off, giving 1.
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            exponent += text[j++];
        const qsizetype start = j;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128)
            exponent += text[j++];
        if (j > start)
            digits += exponent;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(digits, &ok);
    // A value the C locale cannot hold, such as "1e999", gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace vlm
