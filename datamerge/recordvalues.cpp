/*
 * Turns stored values into text and looks up the current record's values for merge fields.
 * valueText picks a form by the QVariant's type. getRecordField turns a failed lookup into no
 * value. getMergeFieldValue combines the two, always with DateForm::User.
 */
#include "datamerge/recordvalues.h"

#include "common/numbertext.h"
#include "platform/cp1252.h"
#include "platform/databaseerror.h"

#include <QDateTime>
#include <QLocale>

namespace modDatabaseDriver {
namespace {

// A time in the user's long time format without the time zone, which a
// stored time does not have.
QString timeText(const QTime &time)
{
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Drops the time-zone letter and then trims the space it leaves, so "h:mm:ss t" becomes
    // "h:mm:ss".
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

} // namespace

QString valueText(const QVariant &value, DateForm form)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    // Both integer types go through toLongLong, so no decimal part is ever written.
    case QMetaType::LongLong: return QString::number(value.toLongLong());
    case QMetaType::Double: return vlm::formatNumber(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        // Midnight decides whether a time is added: 2001-01-31 00:00 stored gives "2001-01-31",
        // while 14:05 that day gives "2001-01-31 14:05:00".
        const bool midnight = moment.time() == QTime(0, 0);
        if (form == DateForm::Stored)
            return midnight ? moment.date().toString(Qt::ISODate)
                            : moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QString text = QLocale().toString(moment.date(), QLocale::ShortFormat);
        if (!midnight)
            text += QLatin1Char(' ') + timeText(moment.time());
        return text;
    }
    case QMetaType::QByteArray: return vlm::fromCp1252(value.toByteArray());
    default: return value.toString();
    }
}

std::optional<QVariant> getRecordField(const vlm::Recordset *records, const QString &column)
{
    if (!records || column.isEmpty())
        return std::nullopt;
    try {
        // Only vlm::DatabaseError is turned into no value; any other exception passes to the
        // caller.
        return records->value(column);
    } catch (const vlm::DatabaseError &) {
        return std::nullopt;
    }
}

QString getMergeFieldValue(const vlm::Recordset *records, const QString &column)
{
    if (!records || column.isEmpty())
        return QString();
    const std::optional<QVariant> value = getRecordField(records, column);
    // A failed lookup gives the token "<Name>"; a Null value is found and reaches valueText, which
    // gives "".
    if (!value)
        return QLatin1Char('<') + column + QLatin1Char('>');
    return valueText(*value, DateForm::User);
}

} // namespace modDatabaseDriver
