// "Database Fields": the checklist of the associated table's columns that
// the envelope wizard fills an address from.

#include "datamerge/dialogs/frmWizardFields.h"
#include "tests/datamerge/managerfixture.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace vlm;
using namespace vlm::test;

namespace {

// The picker is a fixture member, so each test starts with a fresh dialog, and list() finds its
// checklist by object name.
class WizardFields : public ManagerTest {
protected:
    QListWidget *list() { return picker.findChild<QListWidget *>("lstFields"); }
    // Collects the texts of the messages the fixture recorded as shown, in the order they were
    // shown.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MessageRequest &request : shown())
            texts.append(request.text);
        return texts;
    }
    frmWizardFields picker;
};

// No column is checked until the user checks one: the first is current, for
// the keys to start from.
TEST_F(WizardFields, ListsTheTextColumnsWithNoneCheckedAndGivesTheCheckedAsTokens)
{
    // The LongBinary Photo column is left out, while the Long Zip column is listed with the text
    // columns.
    associate({{"People",
                {{"Name", FieldType::Text, 40},
                 {"Photo", FieldType::LongBinary, 0},
                 {"City", FieldType::Text, 40},
                 {"Zip", FieldType::Long, 0}},
                {}}},
              "People");
    EXPECT_EQ(picker.windowTitle(), "Database Fields");
    ASSERT_TRUE(picker.initializeFieldsDisplay(source));
    QStringList names;
    for (int i = 0; i < list()->count(); ++i)
        names.append(list()->item(i)->text());
    EXPECT_EQ(names, QStringList({"Name", "City", "Zip"}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(picker.getSelectedFields(), "");
    // A letter moves through the list and checks nothing; Space checks the
    // current column.
    picker.show();
    list()->setFocus();
    // The key C moves to City at row 1, the first name starting with that letter after the current
    // row.
    QTest::keyClick(list(), Qt::Key_C);
    EXPECT_EQ(list()->currentRow(), 1);
    EXPECT_EQ(picker.getSelectedFields(), "");
    QTest::keyClick(list(), Qt::Key_Space);
    EXPECT_EQ(picker.getSelectedFields(), "<City>");
    list()->item(2)->setCheckState(Qt::Checked);
    // Checked columns come in list order, each in angle brackets, with CR LF between them.
    EXPECT_EQ(picker.getSelectedFields(), "<City>\r\n<Zip>");
    // Checking columns leaves the OK flag unset, because only the OK button sets it.
    EXPECT_FALSE(picker.isOK());
}

TEST_F(WizardFields, SelectAllFollowsItsOwnState)
{
    associate({{"People", {{"Name", FieldType::Text, 40}, {"City", FieldType::Text, 40}}, {}}}, "People");
    ASSERT_TRUE(picker.initializeFieldsDisplay(source));
    // Each click flips the box and sets every column to match it, so the second click clears all
    // checks.
    auto *all = picker.findChild<QCheckBox *>("chkSelectAll");
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(picker.getSelectedFields(), "<Name>\r\n<City>");
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(picker.getSelectedFields(), "");
}

TEST_F(WizardFields, OkAndCancelSetTheFlagAndHide)
{
    associate({{"People", {{"Name", FieldType::Text, 40}}, {}}}, "People");
    ASSERT_TRUE(picker.initializeFieldsDisplay(source));
    picker.show();
    QTest::mouseClick(picker.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(picker.isOK());
    EXPECT_FALSE(picker.isVisible());
    // The dialog is shown again, so the test checks that Cancel both hides it and clears the flag
    // OK had set.
    picker.show();
    QTest::mouseClick(picker.findChild<QPushButton *>("cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(picker.isOK());
    EXPECT_FALSE(picker.isVisible());
}

TEST_F(WizardFields, SaysWhenThereIsNoDatabaseOrNoTable)
{
    std::shared_ptr<clsDatabase> none;
    // With no data source, initialization fails and shows the first message.
    EXPECT_FALSE(picker.initializeFieldsDisplay(none));
    EXPECT_NE(none, nullptr); // the caller receives the new empty data source
    associate({{"People", {{"Name", FieldType::Text, 40}}, {}}}, "People");
    // The database has no table with this name, so the call fails with the second message and
    // leaves the list empty.
    source->setAssociatedTable("Gone");
    EXPECT_FALSE(picker.initializeFieldsDisplay(source));
    EXPECT_EQ(shownTexts(), QStringList({"No database is associated with the active document",
                                         "Associated table not found."}));
    EXPECT_EQ(list()->count(), 0);
}

} // namespace
