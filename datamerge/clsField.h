#pragma once
// One column of a table as the column lists give it: its name, its type
// code (FieldTypeCode, or -1 where the list cannot use the column) and its
// size as the engine gives it. With the tests of type codes that the lists,
// the dialogs and the pickers share.

#include <QString>

#include <cstdint>

class clsField {
public:
    clsField() = default;
    clsField(QString name, int16_t type, int32_t size)
        : name_(std::move(name))
        , type_(type)
        , size_(size)
    {
    }

    const QString &getFieldName() const { return name_; }
    void setFieldName(const QString &fieldName) { name_ = fieldName; }
    int16_t getFieldType() const { return type_; }
    void setFieldType(int16_t fieldType) { type_ = fieldType; }
    int32_t getFieldSize() const { return size_; }
    void setFieldSize(int32_t fieldSize) { size_ = fieldSize; }

    // A type the program handles: 3 to 11, 16 and 18 to 21.
    static bool isValidFieldType(int vbFieldTypes);
    // A valid type whose values read as text: every valid type but the
    // binary ones (9, 11).
    static bool isNormalFieldType(int vbFieldTypes);
    // A column of the binary types (9, 11), which pictures go into.
    static bool isPictureFieldType(int vbFieldTypes);
    // True for every type but Text; a Text column holds 1 to 255 characters.
    static bool isValidFieldSize(int32_t fieldSize, int fieldType);

    friend bool operator==(const clsField &, const clsField &) = default;

private:
    QString name_;
    int16_t type_ = -1;
    int32_t size_ = 0;
};
