// Every column type the engine numbers, once, in one row: its name, its
// kind, how its values are stored, how a new column of it is declared and a
// declared type read back, and whether and how a user may add it.

#include "platform/databaseengine.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>

namespace vlm {
namespace {

using detail::ValueKind;
using namespace DbErrorNumber;
using detail::fail;

// One column type: its code and the name it is shown by, what the program
// makes of it and how its values are stored; the SQL type a new column of
// it is declared with (with its size, 1 to 255, where sized), the declared
// names read back as it besides SQLite's own affinity rules, and the size
// a column of it reports (a sized one reports its declared size); whether a
// new column may have it, and the name and place under which the Add
// Fields dialog offers it (none where the user cannot pick it).
struct TypeRow {
    int code;
    const char *name;
    FieldKind kind;
    ValueKind stored;
    const char *declared;
    bool sized;
    std::array<const char *, 4> readAs;
    int bytes;
    bool newColumn;
    const char *offeredAs;
    int offeredAt;
};

constexpr TypeRow Types[] = {
    {FieldType::Integer,
     "Integer",
     FieldKind::Number,
     ValueKind::Whole,
     "SMALLINT",
     false,
     {"SMALLINT", "SHORT"},
     2,
     false,
     nullptr,
     0},
    {FieldType::Long,
     "Long",
     FieldKind::Number,
     ValueKind::Whole,
     "INTEGER",
     false,
     {"LONG"},
     4,
     true,
     "Long",
     2},
    {FieldType::Currency,
     "Currency",
     FieldKind::Number,
     ValueKind::Real,
     "CURRENCY",
     false,
     {"CURRENCY"},
     8,
     true,
     "Currency",
     4},
    {FieldType::Single,
     "Single",
     FieldKind::Number,
     ValueKind::Real,
     "SINGLE",
     false,
     {"SINGLE"},
     4,
     false,
     nullptr,
     0},
    {FieldType::Double,
     "Double",
     FieldKind::Number,
     ValueKind::Real,
     "DOUBLE",
     false,
     {},
     8,
     true,
     "Double",
     3},
    {FieldType::Date,
     "Date",
     FieldKind::Date,
     ValueKind::Date,
     "DATETIME",
     false,
     {"DATETIME", "DATE", "TIME", "TIMESTAMP"},
     8,
     true,
     "Date",
     5},
    {FieldType::Binary,
     "Binary",
     FieldKind::Picture,
     ValueKind::Binary,
     "BINARY",
     false,
     {"BINARY"},
     0,
     true,
     nullptr,
     0},
    {FieldType::Text, "Text", FieldKind::Text, ValueKind::Text, "TEXT", true, {}, 0, true, "Text", 1},
    {FieldType::LongBinary,
     "LongBinary",
     FieldKind::Picture,
     ValueKind::Binary,
     "LONGBINARY",
     false,
     {"LONGBINARY"},
     0,
     true,
     "Picture",
     6},
    // Long text is stored as text, but nothing of the program takes it.
    {FieldType::Memo,
     "Unsupported",
     FieldKind::Unusable,
     ValueKind::Text,
     "LONGTEXT",
     false,
     {"LONGTEXT", "MEMO"},
     0,
     false,
     nullptr,
     0},
    {FieldType::BigInt,
     "BigInt",
     FieldKind::Number,
     ValueKind::Whole,
     "BIGINT",
     false,
     {"BIGINT"},
     8,
     false,
     nullptr,
     0},
    {FieldType::Char, "Char", FieldKind::Text, ValueKind::Text, "CHAR", true, {"CHAR"}, 0, false, nullptr, 0},
    {FieldType::Numeric,
     "Numeric",
     FieldKind::Number,
     ValueKind::Real,
     "NUMERIC",
     false,
     {},
     16,
     false,
     nullptr,
     0},
    {FieldType::Decimal,
     "Decimal",
     FieldKind::Number,
     ValueKind::Real,
     "DECIMAL",
     false,
     {"DECIMAL"},
     16,
     false,
     nullptr,
     0},
    {FieldType::Float,
     "Float",
     FieldKind::Number,
     ValueKind::Real,
     "FLOAT",
     false,
     {"FLOAT"},
     8,
     false,
     nullptr,
     0},
};

// A code of no row: unusable, and its values kept as numbers where they are.
constexpr TypeRow Unknown{
    0, "Unsupported", FieldKind::Unusable, ValueKind::Real, nullptr, false, {}, 0, false, nullptr, 0};

const TypeRow &rowOf(int fieldType)
{
    const auto *row = std::find_if(std::begin(Types), std::end(Types),
                                   [fieldType](const TypeRow &r) { return r.code == fieldType; });
    return row == std::end(Types) ? Unknown : *row;
}

// The type SQLite's own affinity rules, in its order, give a declared type
// that no row reads.
int affinityType(const QString &base)
{
    if (base.contains(QLatin1String("INT")))
        return FieldType::Long;
    if (base.contains(QLatin1String("CHAR")) || base.contains(QLatin1String("CLOB"))
        || base.contains(QLatin1String("TEXT")) || base.isEmpty())
        return FieldType::Text;
    if (base.contains(QLatin1String("BLOB")))
        return FieldType::LongBinary;
    if (base.contains(QLatin1String("REAL")) || base.contains(QLatin1String("FLOA"))
        || base.contains(QLatin1String("DOUB")))
        return FieldType::Double;
    return FieldType::Numeric;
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

bool isNewColumnType(int fieldType)
{
    return rowOf(fieldType).newColumn;
}

QList<OfferedFieldType> offeredFieldTypes()
{
    std::map<int, OfferedFieldType> offered;
    for (const TypeRow &row : Types)
        if (row.offeredAs)
            offered.emplace(row.offeredAt, OfferedFieldType{row.code, QLatin1String(row.offeredAs)});
    QList<OfferedFieldType> list;
    for (const auto &[place, type] : offered)
        list.append(type);
    return list;
}

namespace detail {

ValueKind valueKind(int fieldType)
{
    return rowOf(fieldType).stored;
}

QString declaredType(const Field &field)
{
    if (field.name.isEmpty())
        fail(InvalidName, QStringLiteral("A field needs a name."));
    const TypeRow &row = rowOf(field.type);
    if (!row.declared)
        fail(
            InvalidFieldType,
            QStringLiteral("Invalid field data type %1 for the field '%2'.").arg(field.type).arg(field.name));
    if (!row.sized)
        return QLatin1String(row.declared);
    if (field.size < 1 || field.size > 255)
        fail(TextTooLong, QStringLiteral("The size %1 of the field '%2' is not between 1 and 255.")
                              .arg(field.size)
                              .arg(field.name));
    return QStringLiteral("%1(%2)").arg(QLatin1String(row.declared)).arg(field.size);
}

Field fieldOfDeclaredType(const QString &name, const QString &declared)
{
    const QString upper = declared.trimmed().toUpper();
    const qsizetype open = upper.indexOf(QLatin1Char('('));
    const QString base = (open >= 0 ? upper.left(open) : upper).simplified();
    const TypeRow *found = nullptr;
    for (const TypeRow &row : Types)
        for (const char *readAs : row.readAs)
            if (readAs && base == QLatin1String(readAs))
                found = &row;
    const TypeRow &row = found ? *found : rowOf(affinityType(base));
    if (!row.sized)
        return Field{name, row.code, row.bytes};
    const int size = open < 0 ? 0
                              : upper.mid(open + 1)
                                    .section(QLatin1Char(')'), 0, 0)
                                    .section(QLatin1Char(','), 0, 0)
                                    .trimmed()
                                    .toInt();
    return Field{name, row.code, size};
}

} // namespace detail
} // namespace vlm
