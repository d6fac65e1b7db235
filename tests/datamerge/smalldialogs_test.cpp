// The small dialogs of the database manager through their presenters:
// "Add Table", "Add Fields", the record dialog and "Search Records".

#include "datamerge/clsValidation.h"
#include "tests/datamerge/managerfixture.h"

#include "tests/support/withlocale.h"

using namespace vlm;
using namespace vlm::test;

namespace {

// Counts what the dialogs ask the manager to show again.
class CountingRefresh final : public DatabaseManagerRefresh {
public:
    // Each override only records the call, so tests can check which table the dialogs asked to be
    // redrawn and how often.
    void resetUI() override { ++resets; }
    void fillGridWithAllRecords(const QString &table) override { grids.append(table); }
    void fillListWithFields(const QString &table) override { lists.append(table); }
    int resets = 0;
    QStringList grids, lists;
};

class SmallDialogs : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // Sales starts with a single Text column, Item, and no records. It is also the associated
        // table.
        associate({{"Sales", {{"Item", FieldType::Text, 40}}, {}}}, "Sales");
    }
    Database &database() { return *source->getDatabaseObject(); }
    // A new recordset is opened for each read, so values written by a dialog are seen at once.
    QVariant value(const QString &table, const QString &column, int position)
    {
        auto records = database().openRecordset(Query{table});
        records->setAbsolutePosition(position);
        return records->value(column);
    }
    CountingRefresh refresh;
};

TEST_F(SmallDialogs, AddTableMakesATableWithASampleRow)
{
    AddTable dialog(*source, &refresh);
    // Add stays disabled until a name is typed.
    EXPECT_FALSE(dialog.canAdd());
    dialog.setTableName("Sales 2");
    // A new table gets one Text column, Field1, of size 50, plus a sample row "ABC". A successful
    // add clears the name box and asks the manager to reset its UI once.
    ASSERT_TRUE(dialog.add());
    EXPECT_EQ(dialog.tableName(), "");
    EXPECT_EQ(database().fields("Sales 2"), (QList<Field>{{"Field1", FieldType::Text, 50}}));
    EXPECT_EQ(walk(*database().openRecordset(Query{"Sales 2"}), "Field1"), QStringList{"ABC"});
    EXPECT_EQ(refresh.resets, 1);

    // A hyphen breaks the naming rule, and "sales 2" clashes with "Sales 2" because case is
    // ignored. Both failures show an error and neither resets the UI.
    dialog.setTableName("Sales-3");
    EXPECT_FALSE(dialog.add());
    dialog.setTableName("sales 2");
    EXPECT_FALSE(dialog.add());
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown().at(0).title, "Error");
    EXPECT_TRUE(shown().at(0).text.startsWith("Table names can only consist of alphanumerals"));
    EXPECT_TRUE(shown().at(1).text.contains("already exists"));
    EXPECT_EQ(refresh.resets, 1);
}

TEST_F(SmallDialogs, AddFieldsAddsAColumnWithItsSampleRow)
{
    AddFields dialog(*source, "Sales", &refresh);
    // The size box is shown for the default type Text and hidden for Date.
    EXPECT_TRUE(dialog.isSizeShown());
    dialog.setTypeName("Date");
    EXPECT_FALSE(dialog.isSizeShown());
    EXPECT_FALSE(dialog.canAdd());
    dialog.setFieldName("Sold");
    // A successful add puts the type back to Text and clears the name. It writes one sample row
    // holding only the new Date value, then refreshes the field list and the grid for Sales.
    ASSERT_TRUE(dialog.add());
    EXPECT_EQ(dialog.typeName(), "Text");
    EXPECT_EQ(dialog.fieldName(), "");
    ASSERT_EQ(recordCount(database(), "Sales"), 1);
    EXPECT_EQ(value("Sales", "Sold", 0).toDateTime().date(), QDate(2001, 1, 1));
    EXPECT_FALSE(value("Sales", "Item", 0).isValid());
    EXPECT_EQ(refresh.lists, QStringList{"Sales"});
    EXPECT_EQ(refresh.grids, QStringList{"Sales"});

    // Each row shows one message. Sizes 300 and 0 fall outside the Text range, and Memo is not
    // offered. A hyphen breaks the naming rule, and "Sold" already exists.
    const struct {
        const char *name, *type, *size, *message;
    } refused[] = {
        {"Notes", "Text", "300", "Invalid field size"},
        {"Notes", "Text", "0", "Invalid field size"},
        {"Notes", "Memo", "50", "Invalid field type"},
        {"No-tes", "Text", "50",
         "Field names can only consist of alphanumerals,\r\nspaces or underscore (_), and it can "
         "not\r\nstart with a space."},
        {"Sold", "Long", "50", "Cannot define field more than once"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.message);
        messages().clear();
        dialog.setFieldName(r.name);
        dialog.setTypeName(r.type);
        dialog.setFieldSize(r.size);
        EXPECT_FALSE(dialog.add());
        EXPECT_EQ(texts(), QStringList{r.message});
    }
    EXPECT_EQ(database().fields("Sales").size(), 2);
    dialog.setFieldName("Notes");
    dialog.setTypeName("Text");
    // A fractional size is accepted and stored as 255, so 255 is within the Text range while 300
    // is not.
    dialog.setFieldSize("255.4");
    ASSERT_TRUE(dialog.add());
    EXPECT_EQ(database().fields("Sales").at(2), (Field{"Notes", FieldType::Text, 255}));
}

TEST_F(SmallDialogs, EveryTypeTheDialogOffersIsAddedReadBackAndShown)
{
    // A size of 20 is given for every type, but only Text keeps it. Long reads back 4, Double,
    // Currency and Date read back 8, and Picture reads back 0. The offered "Picture" is shown back
    // as "LongBinary".
    const struct {
        const char *offered;
        int code;
        int size; // as the column reads back
        const char *shown;
    } types[] = {
        {"Text", FieldType::Text, 20, "Text"},      {"Long", FieldType::Long, 4, "Long"},
        {"Double", FieldType::Double, 8, "Double"}, {"Currency", FieldType::Currency, 8, "Currency"},
        {"Date", FieldType::Date, 8, "Date"},       {"Picture", FieldType::LongBinary, 0, "LongBinary"},
    };
    QStringList names;
    for (const auto &t : types)
        names.append(t.offered);
    EXPECT_EQ(AddFields::typeNames(), names);
    AddFields dialog(*source, "Sales", &refresh);
    int added = 0;
    for (const auto &t : types) {
        SCOPED_TRACE(t.offered);
        // The lower-case offered name maps to the same code the dialog adds.
        EXPECT_EQ(clsValidation::getFieldTypeCode(QString::fromLatin1(t.offered).toLower()), t.code);
        EXPECT_TRUE(isNewColumnType(t.code));
        dialog.setFieldName(QStringLiteral("Added%1").arg(++added));
        dialog.setTypeName(t.offered);
        dialog.setFieldSize("20");
        ASSERT_TRUE(dialog.add()) << texts().join(' ').toStdString();
        const Field read = database().fields("Sales").constLast();
        EXPECT_EQ(read, (Field{QStringLiteral("Added%1").arg(added), t.code, t.size}));
        EXPECT_NE(fieldKind(read.type), FieldKind::Unusable);
        EXPECT_EQ(clsValidation::convertFieldTypeToString(read.type), t.shown);
    }
}

TEST_F(SmallDialogs, TheRecordDialogHasARowForEveryColumn)
{
    database().addColumn("Sales", {"Price", FieldType::Currency, 0});
    database().addColumn("Sales", {"Sold", FieldType::Date, 0});
    database().addColumn("Sales", {"Photo", FieldType::LongBinary, 0});
    database().addColumn("Sales", {"Notes", FieldType::Memo, 0});
    RecordForm form(&refresh);
    form.initializeAdd(*source, "Sales");
    EXPECT_EQ(form.caption(), "Add Record");
    EXPECT_EQ(form.buttonCaption(), "&Add Record");
    ASSERT_EQ(form.rows().size(), 5);
    using Entry = RecordForm::Entry;
    // Item and Currency get typed boxes, Sold a date entry and Photo a picture entry. Memo is
    // unsupported and gets a fixed text.
    const Entry entries[] = {Entry::Typed, Entry::Typed, Entry::Date, Entry::Picture, Entry::Unsupported};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(form.rows().at(i).entry, entries[i]) << i;
    EXPECT_EQ(form.rows().at(4).text, "Unsupported Data Type");

    form.setText(0, "O'Brien's pen");
    form.setText(1, "12.5");
    // Adding keeps the form open for the next record. It clears the typed boxes, but the
    // unsupported row's text stays.
    EXPECT_EQ(form.save(), RecordForm::Outcome::StaysOpen);
    EXPECT_EQ(value("Sales", "Item", 0), "O'Brien's pen");
    EXPECT_EQ(value("Sales", "Price", 0), 12.5);
    EXPECT_FALSE(value("Sales", "Sold", 0).isValid()); // an empty date box
    EXPECT_FALSE(value("Sales", "Notes", 0).isValid());
    EXPECT_EQ(form.rows().at(0).text, "");
    EXPECT_EQ(form.rows().at(4).text, "Unsupported Data Type");
    EXPECT_EQ(refresh.grids, QStringList{"Sales"});

    // With every box now empty, the save is refused with a message and no record is added.
    EXPECT_EQ(form.save(), RecordForm::Outcome::StaysOpen);
    EXPECT_EQ(texts(), QStringList{"Atleast one field has to be non-empty"});
    EXPECT_EQ(recordCount(database(), "Sales"), 1);

    auto records = database().openRecordset(Query{"Sales"});
    RecordForm edit(&refresh);
    edit.initializeEdit(*source, "Sales", *records, 0);
    EXPECT_EQ(edit.caption(), "Edit Record");
    EXPECT_EQ(edit.buttonCaption(), "&Update");
    QStringList shownTexts;
    for (const RecordForm::Row &row : edit.rows())
        shownTexts.append(row.text);
    // When editing, the picture row shows "Binary Data" and the unsupported row shows "Unsupported
    // Data" in place of their values.
    EXPECT_EQ(shownTexts, (QStringList{"O'Brien's pen", "12.5", "", "Binary Data", "Unsupported Data"}));
    edit.setText(2, "2001-01-01");
    // Editing closes the form after saving. The untouched "Binary Data" row leaves Photo as it
    // was.
    EXPECT_EQ(edit.save(), RecordForm::Outcome::Closes);
    EXPECT_EQ(value("Sales", "Item", 0), "O'Brien's pen");
    EXPECT_EQ(value("Sales", "Sold", 0).toDateTime().date(), QDate(2001, 1, 1));
    EXPECT_FALSE(value("Sales", "Photo", 0).isValid()); // "Binary Data" leaves the column alone
}

TEST_F(SmallDialogs, NumberBoxesAreReadAsTheyAreShown)
{
    // Under the German locale a comma is the decimal mark, so number boxes are read and shown that
    // way.
    WithLocale locale(QLocale::German, QLocale::Germany);
    database().addColumn("Sales", {"Price", FieldType::Double, 0});
    database().addColumn("Sales", {"Count", FieldType::Long, 0});
    database().addColumn("Sales", {"Code", FieldType::Char, 5});
    addRecord(database(), "Sales", {{"Item", "Pen"}, {"Price", 12.5}, {"Count", 7}});

    const struct {
        const char *price, *count;
        bool stored;
        const char *message;
    } cases[] = {
        {"12abc", "1", false, "Please enter a numeric value"},
        {"abc", "1", false, "Please enter a numeric value"},
        {"1234,5", "", true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.price);
        messages().clear();
        RecordForm form(&refresh);
        form.initializeAdd(*source, "Sales");
        // Rows 1 to 3 are Price, Count and Code, following the column order after Item.
        form.setText(1, c.price);
        form.setText(2, c.count);
        form.setText(3, "AB");
        const int before = recordCount(database(), "Sales");
        form.save();
        EXPECT_EQ(recordCount(database(), "Sales"), before + (c.stored ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(texts(), QStringList{c.message});
            EXPECT_EQ(form.focusRow(), 1);
        }
    }
    // The stored record is at position 1 after the fixture's Pen. "1234,5" became 1234.5, the
    // empty Count is Null, and the Char box kept "AB".
    EXPECT_EQ(value("Sales", "Price", 1), 1234.5);
    EXPECT_FALSE(value("Sales", "Count", 1).isValid());
    EXPECT_EQ(value("Sales", "Code", 1), "AB");

    // Shown as 12,5 and saved back as it was; an emptied number box is Null.
    auto records = database().openRecordset(Query{"Sales"});
    RecordForm edit(&refresh);
    edit.initializeEdit(*source, "Sales", *records, 0);
    EXPECT_EQ(edit.rows().at(1).text, "12,5");
    edit.setText(2, "");
    edit.save();
    // The unchanged "12,5" saves back as 12.5, while the emptied Count box becomes Null.
    EXPECT_EQ(value("Sales", "Price", 0), 12.5);
    EXPECT_FALSE(value("Sales", "Count", 0).isValid());
}

TEST_F(SmallDialogs, TextsWithAVerticalBarAreRefused)
{
    RecordForm form(&refresh);
    form.initializeAdd(*source, "Sales");
    // A vertical bar in any text is refused, the form stays open and nothing is stored.
    form.setText(0, "a|b");
    EXPECT_EQ(form.save(), RecordForm::Outcome::StaysOpen);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().text, "Cannot enter vertical bars(|) into a field");
    EXPECT_EQ(shown().front().title, "Error");
    EXPECT_EQ(recordCount(database(), "Sales"), 0);

    // The table is removed under the open form, so the save fails unexpectedly. The form then
    // closes with a generic error message.
    database().deleteTable("Sales");
    database().createTable("Other", {{"A", FieldType::Text, 5}});
    form.setText(0, "x");
    EXPECT_EQ(form.save(), RecordForm::Outcome::Closes);
    EXPECT_EQ(shown().back().text, "An unexpected error has occured. Please try again.");
}

TEST_F(SmallDialogs, PicturesComeFromTheChosenFile)
{
    database().addColumn("Sales", {"Photo", FieldType::LongBinary, 0});
    writeBytes(file("photo.jpg"), QByteArray("\xFF\xD8 a picture", 11));
    RecordForm form(&refresh);
    form.initializeAdd(*source, "Sales");
    // Row 1 is the Photo column, and its text names the file whose bytes are stored.
    form.setText(1, file("photo.jpg"));
    form.save();
    EXPECT_EQ(value("Sales", "Photo", 0).toByteArray(), readBytes(file("photo.jpg")));

    writeBytes(file("empty.jpg"), {});
    form.setText(0, "Pen");
    form.setText(1, file("empty.jpg"));
    // An empty picture file is refused with one message, the form stays open and no second record
    // is added.
    EXPECT_EQ(form.save(), RecordForm::Outcome::StaysOpen);
    EXPECT_EQ(texts(), QStringList{file("empty.jpg") + " empty or not found."}); // said once
    EXPECT_EQ(recordCount(database(), "Sales"), 1);
}

class Searches : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        // Six people are stored. Two have Null birth dates, names differ in case and punctuation,
        // and names hold % and * to check these are matched literally.
        associate({{"People",
                    {{"Id", FieldType::Long, 0},
                     {"Name", FieldType::Text, 40},
                     {"Age", FieldType::Long, 0},
                     {"Born", FieldType::Date, 0},
                     {"Photo", FieldType::LongBinary, 0}},
                    {{1, "O'Brien", 4, QDate(2001, 1, 1), QVariant()},
                     {2, "o'brien-smith", 5, QDate(2001, 1, 2), QVariant()},
                     {3, "Smith", 6, QDate(2001, 1, 1), QVariant()},
                     {4, "100% Cotton", 12, QDate(1999, 5, 6), QVariant()},
                     {5, "100 Cotton", 50, QVariant(), QVariant()},
                     {6, "Star*", 7, QVariant(), QVariant()}}}},
                  "People");
    }
    // The matching records' Id values are returned in table order, so each case lists its expected
    // ids.
    QStringList found(const QString &condition)
    {
        return walk(*source->getRecords("People", condition, "", 2), "Id");
    }
};

TEST_F(Searches, EachFindsExactlyItsRows)
{
    const struct {
        int column, option;
        const char *value;
        QStringList ids;
    } cases[] = {
        {1, 1, "O'BRIEN", {"1", "2"}},     // contains, without regard to case
        {1, 0, "o'brien", {"1", "2"}},     // starts with
        {1, 2, "o'brien", {"1"}},          // exact match
        {2, 0, "5", {"3", "4", "5", "6"}}, // greater than
        {2, 1, "5", {"2"}},
        {2, 2, "5", {"1"}},
        {3, 1, "2001-01-01", {"1", "3"}}, // on
        {3, 0, "2001-01-02", {"1", "3", "4"}},
        {1, 1, "%", {"4"}},
        {1, 1, "*", {"6"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        SearchRecords search;
        search.initializeSearch(*source, "People");
        search.chooseColumn(c.column);
        search.setOption(c.option);
        search.setValue(c.value);
        ASSERT_EQ(search.ok(), SearchRecords::Outcome::Hides);
        EXPECT_EQ(found(search.getSearchCondition()), c.ids);
    }
    EXPECT_TRUE(shown().empty());
}

TEST_F(Searches, OptionsAreNamedForTheColumnsKind)
{
    SearchRecords search;
    search.initializeSearch(*source, "People");
    EXPECT_EQ(search.columns(), (QStringList{"Id", "Name", "Age", "Born", "Photo"}));
    EXPECT_EQ(search.optionCaptions(), (QStringList{"&Greater than", "&Equal to", "&Less than"}));
    // The option starts at 1, the middle choice.
    EXPECT_EQ(search.option(), 1);
    search.chooseColumn(3);
    EXPECT_EQ(search.optionCaptions(), (QStringList{"&Before", "O&n", "&After"}));
    EXPECT_TRUE(search.isDateColumn());
    search.chooseColumn(1);
    EXPECT_EQ(search.optionCaptions(), (QStringList{"&Starts With", "Co&ntains", "&Exact Match"}));
    EXPECT_FALSE(search.isDateColumn());
    // Choosing the Photo column shows the no-support message but leaves the captions as for text.
    search.chooseColumn(4);
    EXPECT_EQ(texts(), QStringList{"There is no support for performing a query on this datatype"});
    EXPECT_EQ(search.optionCaptions().at(0), "&Starts With");
    search.setValue("x");
    // Pressing OK on that column shows the message again, unloads the dialog and leaves an empty
    // condition.
    EXPECT_EQ(search.ok(), SearchRecords::Outcome::Unloads);
    EXPECT_EQ(search.getSearchCondition(), "");
    EXPECT_EQ(texts(), QStringList(2, "There is no support for performing a query on this datatype"));
}

TEST_F(Searches, ValuesThatDoNotFitKeepTheDialogOpen)
{
    const struct {
        int column;
        const char *value, *message;
    } cases[] = {
        {2, "five", "Please enter a numeric value"},
        {3, "", "Please enter a valid Date"},
        {1, "", "Please enter a sub-string to search"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        messages().clear();
        SearchRecords search;
        search.initializeSearch(*source, "People");
        search.chooseColumn(c.column);
        search.setValue(c.value);
        EXPECT_EQ(search.ok(), SearchRecords::Outcome::StaysOpen);
        EXPECT_EQ(texts(), QStringList{c.message});
        EXPECT_EQ(shown().back().icon, MessageIcon::Information);
    }
    SearchRecords cancelled;
    cancelled.initializeSearch(*source, "People");
    cancelled.setValue("1");
    // Cancelling leaves no condition, even though a value was typed.
    cancelled.cancel();
    EXPECT_EQ(cancelled.getSearchCondition(), "");
}

} // namespace
