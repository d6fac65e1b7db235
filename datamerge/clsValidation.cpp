#include "datamerge/clsValidation.h"

#include "platform/database.h"

bool clsValidation::isValidName(const QString &tableName)
{
    if (tableName.isEmpty() || tableName == QLatin1String(" "))
        return false;
    for (const QChar c : tableName) {
        const char16_t u = c.unicode();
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
    switch (vbFieldTypes) {
    case vlm::FieldType::Integer: return QStringLiteral("Integer");
    case vlm::FieldType::Long: return QStringLiteral("Long");
    case vlm::FieldType::Currency: return QStringLiteral("Currency");
    case vlm::FieldType::Single: return QStringLiteral("Single");
    case vlm::FieldType::Double: return QStringLiteral("Double");
    case vlm::FieldType::Date: return QStringLiteral("Date");
    case vlm::FieldType::Binary: return QStringLiteral("Binary");
    case vlm::FieldType::Text: return QStringLiteral("Text");
    case vlm::FieldType::LongBinary: return QStringLiteral("LongBinary");
    case vlm::FieldType::BigInt: return QStringLiteral("BigInt");
    case vlm::FieldType::Char: return QStringLiteral("Char");
    case vlm::FieldType::Numeric: return QStringLiteral("Numeric");
    case vlm::FieldType::Decimal: return QStringLiteral("Decimal");
    case vlm::FieldType::Float: return QStringLiteral("Float");
    default: return QStringLiteral("Unsupported");
    }
}

QString clsValidation::convertToNormalString(const QString &text)
{
    return QString(text).replace(QLatin1String("''"), QLatin1String("'"));
}

int clsValidation::getFieldTypeCode(const QString &fieldTypeName)
{
    static const struct {
        const char *name;
        int code;
    } names[] = {{"text", vlm::FieldType::Text},     {"long", vlm::FieldType::Long},
                 {"double", vlm::FieldType::Double}, {"currency", vlm::FieldType::Currency},
                 {"date", vlm::FieldType::Date},     {"picture", vlm::FieldType::LongBinary}};
    for (const auto &entry : names) {
        if (fieldTypeName.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.code;
    }
    return 0;
}
