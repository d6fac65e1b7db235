#include "datamerge/clsField.h"

#include "platform/database.h"

bool clsField::isValidFieldType(int vbFieldTypes)
{
    switch (vbFieldTypes) {
    case vlm::FieldType::Integer:
    case vlm::FieldType::Long:
    case vlm::FieldType::Currency:
    case vlm::FieldType::Single:
    case vlm::FieldType::Double:
    case vlm::FieldType::Date:
    case vlm::FieldType::Binary:
    case vlm::FieldType::Text:
    case vlm::FieldType::LongBinary:
    case vlm::FieldType::BigInt:
    case vlm::FieldType::Char:
    case vlm::FieldType::Numeric:
    case vlm::FieldType::Decimal:
    case vlm::FieldType::Float: return true;
    default: return false;
    }
}

bool clsField::isNormalFieldType(int vbFieldTypes)
{
    return isValidFieldType(vbFieldTypes) && !isPictureFieldType(vbFieldTypes);
}

bool clsField::isPictureFieldType(int vbFieldTypes)
{
    return vbFieldTypes == vlm::FieldType::Binary || vbFieldTypes == vlm::FieldType::LongBinary;
}

bool clsField::isValidFieldSize(int32_t fieldSize, int fieldType)
{
    return fieldType != vlm::FieldType::Text || (fieldSize >= 1 && fieldSize <= 255);
}
