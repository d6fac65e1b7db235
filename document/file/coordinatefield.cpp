/*
 * Writes four whole numbers as one "|"-joined tagged field, and reads such a field back part by
 * part into values the caller has already set.
 */
#include "document/file/coordinatefield.h"

#include "common/numbertext.h"
#include "common/taggedrecord.h"
#include "document/file/recordnumber.h"

#include <QList>

namespace vlm {

QByteArray writeCoordinates(const std::array<int32_t, 4> &values)
{
    QByteArray text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += '|';
        text += QByteArray::number(values[i]);
    }
    TaggedWriter field;
    field.add("COORDI", QByteArrayView(text));
    return field.result();
}

void readCoordinates(QByteArrayView buffer, std::array<int32_t, 4> &values)
{
    readCoordinateValues(TaggedReader(buffer).bytes("COORDI"), values);
}

void readCoordinateValues(QByteArrayView text, std::array<int32_t, 4> &values)
{
    if (text.isEmpty())
        return;
    const QList<QByteArray> parts = text.toByteArray().split('|');
    // Parts are trimmed, and any beyond the fourth are ignored. For example, "10| 20|x" sets
    // values 0 and 1 and leaves 2 and 3 as they were.
    for (qsizetype i = 0; i < parts.size() && size_t(i) < values.size(); ++i) {
        if (const std::optional<int32_t> value =
                recordLong(leadingNumber(QString::fromLatin1(parts[i].trimmed()))))
            values[size_t(i)] = *value;
    }
}

} // namespace vlm
