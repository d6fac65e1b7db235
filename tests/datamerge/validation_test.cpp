// The name and text checks of the database dialogs, the type tests of the
// column record, and the column lists over a table of every type.

#include "datamerge/clsField.h"
#include "datamerge/clsValidation.h"
#include "datamerge/columnlists.h"
#include "tests/datamerge/datasourcefixture.h"

using namespace vlm;

namespace {

// The cases show that an empty or all-blank name fails while a leading blank passes, and that any
// character besides unaccented letters, digits, blanks and underscores fails the name, including
// é, a hyphen, a bar and an apostrophe.
TEST(Validation, NamesAreLettersDigitsBlanksAndUnderscores)
{
    const struct {
        const char *name;
        bool valid;
    } cases[] = {
        {"Sales 2", true}, {"_x", true},   {" abc", true},         {"Table_1", true}, {"", false},
        {" ", false},      {"a-b", false}, {"Pr\u00e9nom", false}, {"a|b", false},    {"it's", false},
    };
    // Each failing case streams its name, so the report shows which name broke.
    for (const auto &c : cases)
        EXPECT_EQ(clsValidation::isValidName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

TEST(Validation, TextsForConditionsAndRecords)
{
    // Each apostrophe is doubled for condition and record texts and halved back, so the two
    // conversions undo each other on this text. A lone apostrophe is still a valid database
    // string, but a bar is not.
    EXPECT_EQ(clsValidation::convertToValidString("O'Brien's"), "O''Brien''s");
    EXPECT_EQ(clsValidation::convertToNormalString("O''Brien''s"), "O'Brien's");
    EXPECT_TRUE(clsValidation::isValidDatabaseString("O'Brien"));
    EXPECT_FALSE(clsValidation::isValidDatabaseString("a|b"));
}

// The table is named Unsupported for code 12 and for codes outside the table, such as -1 and 2,
// and those codes fail every type test and give FieldKind::Unusable. The two binary codes are
// valid but not normal, and they are the only picture types.
TEST(Validation, TypeCodesNamesAndSizes)
{
    const struct {
        int code;
        const char *name;
        bool valid, normal, picture;
        FieldKind kind;
    } types[] = {
        {3, "Integer", true, true, false, FieldKind::Number},
        {4, "Long", true, true, false, FieldKind::Number},
        {5, "Currency", true, true, false, FieldKind::Number},
        {6, "Single", true, true, false, FieldKind::Number},
        {7, "Double", true, true, false, FieldKind::Number},
        {8, "Date", true, true, false, FieldKind::Date},
        {9, "Binary", true, false, true, FieldKind::Picture},
        {10, "Text", true, true, false, FieldKind::Text},
        {11, "LongBinary", true, false, true, FieldKind::Picture},
        {12, "Unsupported", false, false, false, FieldKind::Unusable},
        {16, "BigInt", true, true, false, FieldKind::Number},
        {18, "Char", true, true, false, FieldKind::Text},
        {19, "Numeric", true, true, false, FieldKind::Number},
        {20, "Decimal", true, true, false, FieldKind::Number},
        {21, "Float", true, true, false, FieldKind::Number},
        {-1, "Unsupported", false, false, false, FieldKind::Unusable},
        {2, "Unsupported", false, false, false, FieldKind::Unusable},
    };
    for (const auto &t : types) {
        // One row feeds five expectations, so the trace tags each failure with the row's code.
        SCOPED_TRACE(t.code);
        EXPECT_EQ(clsValidation::convertFieldTypeToString(t.code), t.name);
        EXPECT_EQ(clsField::isValidFieldType(t.code), t.valid);
        EXPECT_EQ(clsField::isNormalFieldType(t.code), t.normal);
        EXPECT_EQ(clsField::isPictureFieldType(t.code), t.picture);
        EXPECT_EQ(fieldKind(t.code), t.kind);
    }

    // Size matters only for text (code 10), where 1 through 255 pass and 0, 256 and 300 fail. For
    // the Long and Double codes 4 and 7, any size passes, even 0, -5 or 100000.
    const struct {
        int32_t size;
        int type;
        bool valid;
    } sizes[] = {{0, 10, false},   {1, 10, true}, {255, 10, true}, {256, 10, false},
                 {300, 10, false}, {0, 4, true},  {-5, 4, true},   {100000, 7, true}};
    for (const auto &s : sizes)
        EXPECT_EQ(clsField::isValidFieldSize(s.size, s.type), s.valid) << s.size << " " << s.type;

    // Offered names match in any case, so "LONG" gives 4 and "double" gives 7. "picture" maps to
    // the LongBinary code 11, and an unknown name such as "Memo" or an empty one gives 0.
    const struct {
        const char *name;
        int code;
    } offered[] = {{"Text", 10}, {"LONG", 4},     {"double", 7}, {"Currency", 5},
                   {"Date", 8},  {"picture", 11}, {"Memo", 0},   {"", 0}};
    for (const auto &o : offered)
        EXPECT_EQ(clsValidation::getFieldTypeCode(o.name), o.code) << o.name;
}

class ColumnLists : public vlm::test::DataSourceTest {};

TEST_F(ColumnLists, GiveEveryColumnInOrderWithTheCodesTheirListCanUse)
{
    // The table has one column of each kind, so each list must keep all six columns in creation
    // order.
    auto database = Database::create(file("types.db"));
    database->createTable("Everything", {{"Whole", FieldType::Long, 0},
                                         {"Photo", FieldType::LongBinary, 0},
                                         {"Name", FieldType::Text, 40},
                                         {"Notes", FieldType::Memo, 0},
                                         {"Bytes", FieldType::Binary, 0},
                                         {"When", FieldType::Date, 0}});
    // Each field is a name, a type code and a size. Memo comes back as code -1. Long and Date
    // report sizes 4 and 8, although both were created with size 0.
    const QList<clsField> all{{"Whole", 4, 4},  {"Photo", 11, 0}, {"Name", 10, 40},
                              {"Notes", -1, 0}, {"Bytes", 9, 0},  {"When", 8, 8}};
    // The text list blanks only the two picture codes to -1, while the picture list keeps only
    // those two and blanks the rest. Sizes are left as they are in both lists, and the lowercase
    // table name is still found.
    const QList<clsField> text{{"Whole", 4, 4},  {"Photo", -1, 0}, {"Name", 10, 40},
                               {"Notes", -1, 0}, {"Bytes", -1, 0}, {"When", 8, 8}};
    const QList<clsField> pictures{{"Whole", -1, 4}, {"Photo", 11, 0}, {"Name", -1, 40},
                                   {"Notes", -1, 0}, {"Bytes", 9, 0},  {"When", -1, 8}};
    EXPECT_EQ(modDatabaseDriver::getTableFields(database.get(), "Everything"), all);
    EXPECT_EQ(modDatabaseDriver::getTextFields(database.get(), "everything"), text);
    EXPECT_EQ(modDatabaseDriver::getPictureFields(database.get(), "Everything"), pictures);

    // An empty name, an unknown table, a null database and a closed database each give an empty
    // list.
    EXPECT_TRUE(modDatabaseDriver::getTableFields(database.get(), "").isEmpty());
    EXPECT_TRUE(modDatabaseDriver::getTableFields(database.get(), "Nowhere").isEmpty());
    EXPECT_TRUE(modDatabaseDriver::getTextFields(nullptr, "Everything").isEmpty());
    database->close();
    EXPECT_TRUE(modDatabaseDriver::getPictureFields(database.get(), "Everything").isEmpty());
}

} // namespace
