/*
 * Tests of column type codes drawn from vlm::fieldKind: valid is any kind but Unusable, and normal
 * is valid but not Picture.
 */
#include "datamerge/clsField.h"

#include "platform/database.h"

bool clsField::isValidFieldType(int vbFieldTypes)
{
    return vlm::fieldKind(vbFieldTypes) != vlm::FieldKind::Unusable;
}

bool clsField::isNormalFieldType(int vbFieldTypes)
{
    return isValidFieldType(vbFieldTypes) && !isPictureFieldType(vbFieldTypes);
}

bool clsField::isPictureFieldType(int vbFieldTypes)
{
    return vlm::fieldKind(vbFieldTypes) == vlm::FieldKind::Picture;
}

bool clsField::isValidFieldSize(int32_t fieldSize, int fieldType)
{
    // Size 0 or 256 fails for Text, and passes for any other type.
    return fieldType != vlm::FieldType::Text || (fieldSize >= 1 && fieldSize <= 255);
}
