/*
 * Stateless checks and conversions of names and texts. Names pass an ASCII-only whitelist, and
 * single quotes are doubled and undoubled. Texts are tested for a vertical bar. Field type codes
 * and names are mapped through the platform's offered types.
 */
#include "datamerge/clsValidation.h"

#include "platform/database.h"

bool clsValidation::isValidName(const QString &tableName)
{
    if (tableName.isEmpty() || tableName == QLatin1String(" "))
        return false;
    for (const QChar c : tableName) {
        const char16_t u = c.unicode();
        // Only the ASCII ranges count, so accented letters and other scripts fail even where QChar
        // would call them letters.
        const bool allowed = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')
                             || u == ' ' || u == '_';
        if (!allowed)
            return false;
    }
    return true;
}

QString clsValidation::convertToValidString(const QString &text)
{
    return QString(text).replace(QLatin1Char('\''), QLatin1String("''"));
}

bool clsValidation::isValidDatabaseString(const QString &text)
{
    return !text.contains(QLatin1Char('|'));
}

QString clsValidation::convertFieldTypeToString(int vbFieldTypes)
{
    return vlm::fieldTypeName(vbFieldTypes);
}

QString clsValidation::convertToNormalString(const QString &text)
{
    // Undoes convertToValidString: "it''s" becomes "it's".
    return QString(text).replace(QLatin1String("''"), QLatin1String("'"));
}

int clsValidation::getFieldTypeCode(const QString &fieldTypeName)
{
    // The first offered type whose name matches, without regard to case, gives the code.
    for (const vlm::OfferedFieldType &type : vlm::offeredFieldTypes())
        if (fieldTypeName.compare(type.name, Qt::CaseInsensitive) == 0)
            return type.code;
    return 0;
}
