/*
 * Filters address lines: a line names a column when, after every "<" and ">" is removed, it is a
 * non-empty name that the answerer reports present.
 */
#include "document/fieldpresence.h"

namespace vlm {

bool namesField(const FieldPresence *fields, const QString &line)
{
    if (!fields)
        return false;
    QString column = line;
    column.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    return !column.isEmpty() && fields->isFieldPresent(column);
}

QStringList withoutFieldLines(const FieldPresence *fields, const QStringList &lines)
{
    QStringList kept;
    for (const QString &line : lines)
        if (!namesField(fields, line))
            kept.append(line);
    return kept;
}

} // namespace vlm
