// Every column type the engine numbers, once: its name, its kind and how
// its values are stored.

#include "platform/databaseengine.h"

#include <algorithm>
#include <iterator>

namespace vlm {
namespace {

using detail::ValueKind;

struct TypeRow {
    int code;
    const char *name;
    FieldKind kind;
    ValueKind stored;
};

constexpr TypeRow Types[] = {
    {FieldType::Integer, "Integer", FieldKind::Number, ValueKind::Whole},
    {FieldType::Long, "Long", FieldKind::Number, ValueKind::Whole},
    {FieldType::Currency, "Currency", FieldKind::Number, ValueKind::Real},
    {FieldType::Single, "Single", FieldKind::Number, ValueKind::Real},
    {FieldType::Double, "Double", FieldKind::Number, ValueKind::Real},
    {FieldType::Date, "Date", FieldKind::Date, ValueKind::Date},
    {FieldType::Binary, "Binary", FieldKind::Picture, ValueKind::Binary},
    {FieldType::Text, "Text", FieldKind::Text, ValueKind::Text},
    {FieldType::LongBinary, "LongBinary", FieldKind::Picture, ValueKind::Binary},
    // Long text is stored as text, but nothing of the program takes it.
    {FieldType::Memo, "Unsupported", FieldKind::Unusable, ValueKind::Text},
    {FieldType::BigInt, "BigInt", FieldKind::Number, ValueKind::Whole},
    {FieldType::Char, "Char", FieldKind::Text, ValueKind::Text},
    {FieldType::Numeric, "Numeric", FieldKind::Number, ValueKind::Real},
    {FieldType::Decimal, "Decimal", FieldKind::Number, ValueKind::Real},
    {FieldType::Float, "Float", FieldKind::Number, ValueKind::Real},
};

// A code of no row: unusable, and its values kept as numbers where they are.
constexpr TypeRow Unknown{0, "Unsupported", FieldKind::Unusable, ValueKind::Real};

const TypeRow &rowOf(int fieldType)
{
    const auto *row = std::find_if(std::begin(Types), std::end(Types),
                                   [fieldType](const TypeRow &r) { return r.code == fieldType; });
    return row == std::end(Types) ? Unknown : *row;
}

} // namespace

FieldKind fieldKind(int fieldType)
{
    return rowOf(fieldType).kind;
}

QString fieldTypeName(int fieldType)
{
    return QLatin1String(rowOf(fieldType).name);
}

namespace detail {

ValueKind valueKind(int fieldType)
{
    return rowOf(fieldType).stored;
}

} // namespace detail
} // namespace vlm
