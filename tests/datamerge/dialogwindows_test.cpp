// The database dialogs through their real widgets, found by their control
// names: the manager's states, paging and closing keys, and the main paths
// of the small dialogs; every control has a name that a screen reader reads.

#include "tests/datamerge/managerfixture.h"

#include "datamerge/dialogs/frmAddFields.h"
#include "datamerge/dialogs/frmDatabase.h"
#include "datamerge/dialogs/frmDate.h"
#include "datamerge/dialogs/frmRecord.h"
#include "datamerge/dialogs/frmSearch.h"
#include "datamerge/dialogs/frmTable.h"
#include "tests/support/modaldialog.h"
#include "tests/support/specialfiles.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace vlm;
using namespace vlm::test;

namespace {

// Looks the control up among all descendants by object name; a miss is recorded as a failure
// naming the control, and null is returned.
template <typename T> T *child(QWidget &parent, const char *name)
{
    T *found = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Every control that takes the focus, and the dialog, has a name for
// screen readers.
void expectAccessibleNames(QWidget &dialog)
{
    EXPECT_FALSE(dialog.accessibleName().isEmpty()) << dialog.objectName().toStdString();
    for (QWidget *control : dialog.findChildren<QWidget *>()) {
        // Tab bars, scroll bars, headers, menus and children whose names start with "qt_" are
        // parts Qt builds inside other widgets, so they are exempt.
        const bool part = control->inherits("QTabBar") || control->inherits("QScrollBar")
                          || control->inherits("QHeaderView") || control->inherits("QMenu")
                          || control->objectName().startsWith(QLatin1String("qt_")); // Qt's own parts
        // A QTabWidget is checked even though it may not take focus itself, since it is the
        // control a screen reader announces for its pages.
        const bool control_ = control->focusPolicy() != Qt::NoFocus || control->inherits("QTabWidget");
        if (control_ && !part) {
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << dialog.objectName().toStdString() << ": " << control->metaObject()->className() << " "
                << control->objectName().toStdString();
        }
    }
}

class DialogWindows : public ManagerTest {
protected:
    // Binds `source` to a People table (Name Text 30, Age Long) holding rows "Person 1", 1 up to
    // "Person count", count.
    void people(int count)
    {
        QList<QVariantList> rows;
        for (int i = 1; i <= count; ++i)
            rows.append({QStringLiteral("Person %1").arg(i), i});
        associate({{"People", {{"Name", FieldType::Text, 30}, {"Age", FieldType::Long, 0}}, rows}}, "People");
    }
    // The Records tab sorted by the sort list's first column (the name),
    // descending, through the keyboard and a click.
    static void sortByNameDescending(frmDatabase &dialog)
    {
        auto *sort = child<QComboBox>(dialog, "cboSort");
        sort->setFocus();
        // From "*NONE*" at index 0, one Down key selects the next entry, the Name column, the way
        // a keyboard user would.
        QTest::keyClick(sort, Qt::Key_Down);
        child<QRadioButton>(dialog, "optDescending")->click();
    }
};

// With no database only the first tab is usable. Save stays the default button while disabled, so
// Return does nothing until there is something to save.
TEST_F(DialogWindows, TheManagerWithoutADatabase)
{
    frmDatabase dialog;
    dialog.initializeDatabaseContext(*document, caller);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Database");
    EXPECT_EQ(child<QLineEdit>(dialog, "txtDatabaseName")->text(), "NONE");
    auto *tabs = child<QTabWidget>(dialog, "sstOptions");
    EXPECT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(3), "Records");
    EXPECT_TRUE(tabs->isTabEnabled(0));
    for (int tab = 1; tab <= 3; ++tab)
        EXPECT_FALSE(tabs->isTabEnabled(tab)) << tab;
    EXPECT_FALSE(child<QPushButton>(dialog, "cmdSave")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(dialog, "cmdSave")->isDefault());
    EXPECT_FALSE(child<QAction>(dialog, "mnuSaveAs")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(dialog, "cmdChangePath")->isEnabled()); // no prompt installed
    expectAccessibleNames(dialog);
}

// Database, Settings: a new database saved under a name that is a FIFO or
// a device (made with /dev/full's numbers), its replacing confirmed, is
// refused with the reason, and the FIFO and the device stay as they were.
TEST_F(DialogWindows, ANewDatabaseSavedOverAFifoOrADeviceLeavesIt)
{
    ASSERT_TRUE(vlm::test::makeFifo(file("pipe.db")));
    // An empty optional means the device was made, so it is added to the targets; otherwise the
    // optional holds the reason, used for the skip at the end.
    const std::optional<QString> noDevice = vlm::test::makeFullDevice(file("device.db"));
    QStringList targets{file("pipe.db")};
    if (!noDevice)
        targets.append(file("device.db"));
    // A new, unsaved database is what enables Save As.
    ASSERT_TRUE(source->associateNewDatabase({}));
    frmDatabase dialog;
    dialog.initializeDatabaseContext(*document, caller);
    dialog.show();
    for (const QString &target : targets) {
        SCOPED_TRACE(target.toStdString());
        messages().clear();
        fileDialog.names = {target};
        messages().answer(MessageAnswer::Yes); // "... already exists. Do you want to replace it?"
        auto *saveAs = child<QAction>(dialog, "mnuSaveAs");
        ASSERT_TRUE(saveAs->isEnabled());
        saveAs->trigger();
        // Two messages are recorded: the replace question answered Yes above, then the refusal.
        ASSERT_EQ(shown().size(), 2u);
        EXPECT_EQ(shown().back().icon, MessageIcon::Error);
        EXPECT_TRUE(shown().back().text.contains(target + "' is a device or a pipe, not a regular file"))
            << shown().back().text.toStdString();
        // The FIFO must still be a FIFO and the device still a device, so neither was replaced
        // with a file.
        EXPECT_TRUE(target == file("pipe.db") ? vlm::test::isFifo(target) : vlm::test::isFullDevice(target));
        EXPECT_TRUE(source->isDatabaseAssociated());
        // The source keeps its database but does not take the refused name as its path.
        EXPECT_NE(source->getDatabasePath(), target);
    }
    if (noDevice)
        GTEST_SKIP() << "the device case: " << noDevice->toStdString();
}

// 250 rows at 100 per page give pages of 100, 100 and 50. After two Next clicks the third page
// starts at record 201 in column 0, so selecting its row 3 shows 204/250. Sorting by name compares
// text, so "Person 99" comes first, ahead of "Person 250". Zero rows per page plus Refresh leaves
// no rows, keeps the three columns and resets the sort to *NONE*.
TEST_F(DialogWindows, TheManagerPagesThroughRecords)
{
    people(250);
    frmDatabase dialog;
    dialog.initializeDatabaseContext(*document, caller);
    dialog.show();
    auto *grid = child<QTableView>(dialog, "msgRecords");
    auto *next = child<QPushButton>(dialog, "cmdNext");
    auto *previous = child<QPushButton>(dialog, "cmdPrevious");
    EXPECT_EQ(grid->model()->rowCount(), 100);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Name");
    EXPECT_FALSE(previous->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(grid->model()->rowCount(), 50);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "201");
    EXPECT_EQ(grid->model()->index(49, 1).data().toString(), "Person 250");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());
    grid->selectRow(3);
    EXPECT_EQ(child<QLineEdit>(dialog, "txtRecordPosition")->text(), "204/250");

    auto *sort = child<QComboBox>(dialog, "cboSort");
    EXPECT_EQ(sort->itemText(0), "*NONE*");
    sortByNameDescending(dialog);
    EXPECT_EQ(child<QLabel>(dialog, "pnlSortColumn")->text(), "Sort On : Name");
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "Person 99");

    auto *perPage = child<QLineEdit>(dialog, "txtRecordsPerPage");
    perPage->selectAll();
    QTest::keyClicks(perPage, "0");
    QTest::mouseClick(child<QPushButton>(dialog, "cmdRefresh"), Qt::LeftButton);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->model()->columnCount(), 3);
    EXPECT_EQ(sort->currentText(), "*NONE*");
    expectAccessibleNames(dialog);
}

// The rows and the sort list agree after an edit through the record
// dialog: sorted by the name, descending, as before it.
TEST_F(DialogWindows, TheGridKeepsItsSortAfterAnEdit)
{
    people(12);
    frmDatabase dialog;
    dialog.initializeDatabaseContext(*document, caller);
    dialog.show();
    auto *grid = child<QTableView>(dialog, "msgRecords");
    // Reads the Name column, column 1, of every row in the order the grid shows it.
    const auto names = [grid] {
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown.append(grid->model()->index(row, 1).data().toString());
        return shown;
    };
    sortByNameDescending(dialog);
    ASSERT_EQ(names().mid(0, 3), (QStringList{"Person 9", "Person 8", "Person 7"}));
    // Descending order puts "Person 8" at row 1; that is the record edited below.
    grid->selectRow(1);
    // The first lambda drives the Edit Record dialog, and the second clicks the button that opens
    // it; txtField0 is the Name box and cmdAddRecord saves the edit.
    onModalDialog(
        [](QDialog &record) {
            EXPECT_EQ(record.windowTitle(), "Edit Record");
            auto *name = record.findChild<QLineEdit *>("txtField0");
            name->selectAll();
            QTest::keyClicks(name, "Person 99");
            QTest::mouseClick(record.findChild<QPushButton *>("cmdAddRecord"), Qt::LeftButton);
        },
        [&] {
            QTest::mouseClick(child<QPushButton>(dialog, "cmdEditRecord"), Qt::LeftButton);
            return 0;
        });
    EXPECT_EQ(child<QComboBox>(dialog, "cboSort")->currentText(), "Name");
    EXPECT_TRUE(child<QRadioButton>(dialog, "optDescending")->isChecked());
    EXPECT_EQ(child<QLabel>(dialog, "pnlSortColumn")->text(), "Sort On : Name");
    // "Person 8" is gone and "Person 99" leads, so the edited row was sorted again, still by name
    // and descending.
    QStringList expected{"Person 99", "Person 9", "Person 7",  "Person 6",  "Person 5",  "Person 4",
                         "Person 3",  "Person 2", "Person 12", "Person 11", "Person 10", "Person 1"};
    EXPECT_EQ(names(), expected);
}

// The database is marked changed, so Escape asks first. With choice 2 the dialog stays open, and
// with choice 1 it closes, accepted, with exit status true. mnuClose on a second dialog asks
// again, closes and leaves the exit status false.
TEST_F(DialogWindows, EscapeIsOkAndCloseLeavesTheExitStatus)
{
    people(3);
    source->setDatabaseChanged(true);
    frmDatabase dialog;
    dialog.initializeDatabaseContext(*document, caller);
    dialog.show();
    messages().choice(2);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages().asked().size(), 1u);
    messages().choice(1);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.getExitStatus());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    frmDatabase closing;
    closing.initializeDatabaseContext(*document, caller);
    closing.show();
    child<QAction>(closing, "mnuClose")->trigger();
    EXPECT_FALSE(closing.isVisible());
    EXPECT_FALSE(closing.getExitStatus());
    EXPECT_EQ(messages().asked().size(), 2u);
}

TEST_F(DialogWindows, TheManagerOpensTheAddTableDialog)
{
    people(1);
    frmDatabase dialog;
    dialog.initializeDatabaseContext(*document, caller);
    dialog.show();
    // Tab 1 holds cmdAddTable; Escape in the table dialog closes it after the one name was added.
    child<QTabWidget>(dialog, "sstOptions")->setCurrentIndex(1);
    onModalDialog(
        [](QDialog &table) {
            EXPECT_EQ(table.objectName(), "frmTable");
            QTest::keyClicks(table.findChild<QLineEdit *>("txtTableName"), "Sales 2");
            QTest::mouseClick(table.findChild<QPushButton *>("cmdAdd"), Qt::LeftButton);
            QTest::keyClick(&table, Qt::Key_Escape);
        },
        [&] {
            QTest::mouseClick(child<QPushButton>(dialog, "cmdAddTable"), Qt::LeftButton);
            return 0;
        });
    auto *tables = child<QListWidget>(dialog, "lstTables");
    ASSERT_EQ(tables->count(), 2);
    EXPECT_EQ(tables->item(1)->text(), "Sales 2");
    EXPECT_TRUE(child<QPushButton>(dialog, "cmdDeleteTable")->isEnabled());
}

// Add stays disabled while the name is empty. Return presses it as the default button, then the
// box clears and Add disables again, with the dialog left open for another name; names are capped
// at 50 characters.
TEST_F(DialogWindows, AddTableTakesOneNameAfterAnother)
{
    people(1);
    frmTable dialog(*source, nullptr);
    dialog.show();
    auto *name = child<QLineEdit>(dialog, "txtTableName");
    auto *add = child<QPushButton>(dialog, "cmdAdd");
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(name->maxLength(), 50);
    QTest::keyClicks(name, "Sales 2");
    EXPECT_TRUE(add->isEnabled());
    QTest::keyClick(name, Qt::Key_Return); // the default button
    EXPECT_EQ(name->text(), "");
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(source->getDatabaseObject()->tableNames(), (QStringList{"People", "Sales 2"}));
    expectAccessibleNames(dialog);
}

// Text starts with size 50 and shows the size box. Picture hides it and is stored as LongBinary
// with size 0. After OK the form goes back to Text with the size shown.
TEST_F(DialogWindows, AddFieldsShowsTheSizeForTextOnly)
{
    people(1);
    frmAddFields dialog(*source, "People", nullptr);
    dialog.show();
    EXPECT_EQ(child<QLabel>(dialog, "lblTableName")->text(), "People");
    auto *type = child<QComboBox>(dialog, "cboFieldType");
    auto *size = child<QLineEdit>(dialog, "txtFieldSize");
    EXPECT_EQ(type->currentText(), "Text");
    EXPECT_EQ(size->text(), "50");
    EXPECT_TRUE(size->isVisible());
    type->setCurrentText("Picture");
    EXPECT_FALSE(size->isVisible());
    QTest::keyClicks(child<QLineEdit>(dialog, "txtFieldName"), "Photo");
    QTest::mouseClick(child<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    EXPECT_EQ(source->getDatabaseObject()->fields("People").last(),
              (Field{"Photo", FieldType::LongBinary, 0}));
    EXPECT_EQ(type->currentText(), "Text");
    EXPECT_TRUE(size->isVisible());
    expectAccessibleNames(dialog);
}

TEST_F(DialogWindows, TheRecordDialogBuildsItsRows)
{
    // Row n of the record dialog belongs to field n: txtField1 is the date, txtField2 the picture,
    // and the Memo field in txtField3 is shown as unsupported.
    associate({{"Sales",
                {{"Item", FieldType::Text, 20},
                 {"Sold", FieldType::Date, 0},
                 {"Photo", FieldType::LongBinary, 0},
                 {"Notes", FieldType::Memo, 0}},
                {}}},
              "Sales");
    writeBytes(file("photo.bmp"), "BM picture");
    // The scripted file dialog hands out this one picture path when cmdPicture2 asks.
    fileDialog.pictures = {file("photo.bmp")};
    frmRecord dialog(nullptr);
    dialog.initializeAdd(*source, "Sales");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Add Record");
    EXPECT_EQ(child<QLineEdit>(dialog, "txtTableName")->text(), "Sales");
    EXPECT_TRUE(child<QLineEdit>(dialog, "txtField1")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(dialog, "txtField3")->text(), "Unsupported Data Type");
    QTest::keyClicks(child<QLineEdit>(dialog, "txtField0"), "Pen's");
    onModalDialog(
        [](QDialog &date) { QTest::mouseClick(date.findChild<QPushButton *>("cmdOK"), Qt::LeftButton); },
        [&] {
            QTest::mouseClick(child<QPushButton>(dialog, "cmdDate1"), Qt::LeftButton);
            return 0;
        });
    // OK in the date dialog without a change writes today's date as ISO text.
    EXPECT_EQ(child<QLineEdit>(dialog, "txtField1")->text(), QDate::currentDate().toString(Qt::ISODate));
    QTest::mouseClick(child<QPushButton>(dialog, "cmdPicture2"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(dialog, "txtField2")->text(), file("photo.bmp"));
    // Adding keeps the dialog open and clears the boxes for the next record; the picture is stored
    // as the file's bytes, not its path.
    QTest::mouseClick(child<QPushButton>(dialog, "cmdAddRecord"), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(child<QLineEdit>(dialog, "txtField0")->text(), "");
    auto records = source->getDatabaseObject()->openRecordset(Query{"Sales"});
    ASSERT_EQ(records->recordCount(), 1);
    EXPECT_EQ(records->value("Item"), "Pen's");
    EXPECT_EQ(records->value("Sold").toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(records->value("Photo").toByteArray(), QByteArray("BM picture"));
    EXPECT_TRUE(shown().empty());
    expectAccessibleNames(dialog);
}

// Date and picture boxes take no typing and look it; a click on one, or
// Space or F4 in it, opens its chooser, as its button does.
TEST_F(DialogWindows, TheRecordDialogsChooserBoxesOpenTheirChoosers)
{
    // Chooser boxes are read-only, painted in the window colour and show no I-beam cursor, so
    // typed text never reaches them. A click, Space or F4 opens the date dialog, and cancelling it
    // empties the box.
    associate(
        {{"Sales",
          {{"Item", FieldType::Text, 20}, {"Sold", FieldType::Date, 0}, {"Photo", FieldType::LongBinary, 0}},
          {}}},
        "Sales");
    writeBytes(file("photo.bmp"), "BM picture");
    fileDialog.pictures = {file("photo.bmp")};
    frmRecord dialog(nullptr);
    dialog.initializeAdd(*source, "Sales");
    dialog.show();
    auto *item = child<QLineEdit>(dialog, "txtField0");
    auto *sold = child<QLineEdit>(dialog, "txtField1");
    auto *photo = child<QLineEdit>(dialog, "txtField2");
    for (QLineEdit *box : {sold, photo, child<QLineEdit>(dialog, "txtTableName")}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
        EXPECT_NE(box->cursor().shape(), Qt::IBeamCursor);
    }
    EXPECT_NE(item->palette().color(QPalette::Base), item->palette().color(QPalette::Window));
    QTest::keyClicks(sold, "2001-02-03");
    QTest::keyClicks(photo, "/tmp/x.bmp");
    EXPECT_EQ(sold->text(), "");
    EXPECT_EQ(photo->text(), "");

    const auto pickDate = [&](const std::function<void()> &open) {
        onModalDialog(
            [](QDialog &date) {
                EXPECT_EQ(date.objectName(), "frmDate");
                QTest::mouseClick(date.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
            },
            [&] {
                open();
                return 0;
            });
    };
    pickDate([&] { QTest::mouseClick(sold, Qt::LeftButton); });
    EXPECT_EQ(sold->text(), QDate::currentDate().toString(Qt::ISODate));
    onModalDialog([](QDialog &date) { QTest::keyClick(&date, Qt::Key_Escape); },
                  [&] {
                      QTest::keyClick(sold, Qt::Key_Space);
                      return 0;
                  });
    EXPECT_EQ(sold->text(), "") << "Cancel in the date dialog empties the box";
    pickDate([&] { QTest::keyClick(sold, Qt::Key_F4); });
    // F4 on the picture box takes the queued path from the scripted file dialog, so no modal
    // dialog needs handling.
    QTest::keyClick(photo, Qt::Key_F4);
    EXPECT_EQ(photo->text(), file("photo.bmp"));
    QTest::keyClicks(item, "Pen");
    // Return in an ordinary box presses the default Add button and stores the record.
    QTest::keyClick(item, Qt::Key_Return);
    auto records = source->getDatabaseObject()->openRecordset(Query{"Sales"});
    ASSERT_EQ(records->recordCount(), 1);
    EXPECT_EQ(records->value("Sold").toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(records->value("Photo").toByteArray(), QByteArray("BM picture"));
    EXPECT_TRUE(shown().empty());
}

// Name comes first, so Contains is checked and the date button is hidden. One Down key selects
// Age, which relabels option 0 as Greater than, giving "[Age] > 7". Escape in the date dialog
// leaves its date empty.
TEST_F(DialogWindows, SearchAndDateDialogs)
{
    people(9);
    frmSearch search;
    search.initializeSearch(*source, "People");
    search.show();
    auto *fields = child<QComboBox>(search, "cboFields");
    EXPECT_EQ(fields->count(), 2);
    EXPECT_EQ(child<QRadioButton>(search, "optCriteria1")->text(), "Co&ntains");
    EXPECT_TRUE(child<QRadioButton>(search, "optCriteria1")->isChecked());
    EXPECT_FALSE(child<QPushButton>(search, "cmdDate")->isVisible());
    fields->setFocus();
    QTest::keyClick(fields, Qt::Key_Down);
    EXPECT_EQ(child<QRadioButton>(search, "optCriteria0")->text(), "&Greater than");
    child<QRadioButton>(search, "optCriteria0")->click();
    QTest::keyClicks(child<QLineEdit>(search, "txtSearchValue"), "7");
    QTest::mouseClick(child<QPushButton>(search, "cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(search.getSearchCondition(), "[Age] > 7");
    expectAccessibleNames(search);

    frmDate date;
    date.show();
    QTest::keyClick(&date, Qt::Key_Escape);
    EXPECT_EQ(date.getDate(), "");
    expectAccessibleNames(date);
}

} // namespace
