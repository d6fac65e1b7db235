/*
 * Maps a variant to text by its type: invalid or null gives nothing, integers are written plainly,
 * doubles go through formatNumber, and a date-time at midnight gives its ISO date alone. Any other
 * type uses toString.
 */
#include "datamerge/dialogs/valuetext.h"

#include "common/numbertext.h"

#include <QDateTime>

namespace vlm {

QString storedValueText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return formatNumber(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.time() == QTime(0, 0) ? moment.date().toString(Qt::ISODate)
                                            : moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        return value.toString();
    }
}

} // namespace vlm
