// "Specify Database" through its widgets: the sample database, a file
// browsed for or typed, a new database made on the user's Yes, Cancel.

#include "tests/datamerge/datasourcefixture.h"
#include "tests/support/modaldialog.h"
#include "tests/support/recordsets.h"
#include "tests/support/scripteddialogs.h"

#include "common/clsPreferences.h"
#include "datamerge/dialogs/frmDatabasePath.h"
#include "datamerge/modDatabaseDriver.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vlm;
using namespace vlm::test;

namespace {

// Opens the "Specify Database" prompt through askDatabasePath and works it with real widget clicks
// and key presses while it runs modally. Each test gives ask() an initial path and an action that
// inspects the dialog and ends it with OK, Cancel or Escape. The value ask() returns is the path
// the prompt answered, and it is empty on Cancel. Scripted message answers and file-dialog choices
// are queued before ask() runs, and the messages shown are checked afterwards. Widgets are found
// by object name, so these tests depend on the dialog's names such as txtDBPath and cmdBrowse.
class SpecifyDatabase : public DataSourceTest {
protected:
    // Opens the prompt on the path, lets the action work on the dialog and
    // answers what the prompt returns.
    QString ask(const QString &path, const std::function<void(QDialog &)> &action)
    {
        // onModalDialog runs the action against the dialog while askDatabasePath blocks, then
        // returns the prompt's result.
        return onModalDialog(action, [&] { return askDatabasePath(path); });
    }
    static QLineEdit &box(QDialog &dialog) { return *dialog.findChild<QLineEdit *>("txtDBPath"); }
    static void click(QDialog &dialog, const char *name)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(name), Qt::LeftButton);
    }
};

TEST_F(SpecifyDatabase, WithoutAPathTheSampleIsCheckedAndCancelAnswersNothing)
{
    // An empty path selects the sample option. The box then shows the sample's path, and both the
    // box and Browse are disabled.
    const QString chosen = ask({}, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Specify Database");
        EXPECT_TRUE(dialog.findChild<QRadioButton *>("optSample")->isChecked());
        EXPECT_EQ(dialog.findChild<QRadioButton *>("optOpen")->text(), "Open*");
        EXPECT_EQ(box(dialog).text(), modDatabaseDriver::getSampleDatabasePath());
        EXPECT_FALSE(box(dialog).isEnabled());
        EXPECT_FALSE(dialog.findChild<QPushButton *>("cmdBrowse")->isEnabled());
        EXPECT_TRUE(dialog.findChild<QLabel *>("lblNote")->text().contains("new.db"));
        EXPECT_TRUE(dialog.findChild<QPushButton *>("OKButton")->isDefault());
        click(dialog, "CancelButton");
    });
    // Cancel makes the prompt answer an empty string.
    EXPECT_EQ(chosen, "");

    // Escape is Cancel too.
    EXPECT_EQ(ask({}, [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }), "");
}

TEST_F(SpecifyDatabase, AnotherPathChecksOpenAndOkTakesTheFile)
{
    // For an existing file other than the sample, Open is checked and the box is editable.
    const QString books = makeBooks("books.db");
    const QString chosen = ask(books, [&](QDialog &dialog) {
        EXPECT_TRUE(dialog.findChild<QRadioButton *>("optOpen")->isChecked());
        EXPECT_EQ(box(dialog).text(), books);
        EXPECT_TRUE(box(dialog).isEnabled());
        click(dialog, "OKButton");
    });
    EXPECT_EQ(chosen, books);
    EXPECT_TRUE(shown().empty());

    // Choosing the sample shows its path again and takes it.
    const QString sample = modDatabaseDriver::getSampleDatabasePath();
    // The sample's folder and a default database are created first, so choosing the sample returns
    // it without a create question.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(sample).path()));
    ASSERT_TRUE(modDatabaseDriver::createDefaultDatabase(sample));
    EXPECT_EQ(ask(books,
                  [](QDialog &dialog) {
                      dialog.findChild<QRadioButton *>("optSample")->click();
                      EXPECT_FALSE(box(dialog).isEnabled());
                      click(dialog, "OKButton");
                  }),
              sample);
    EXPECT_TRUE(shown().empty());
}

TEST_F(SpecifyDatabase, ANewPathBecomesADefaultDatabaseOnlyOnYes)
{
    const QString fresh = file("new.db");
    auto typed = [&](QDialog &dialog) {
        dialog.findChild<QRadioButton *>("optOpen")->click();
        box(dialog).setText(fresh);
        click(dialog, "OKButton"); // the first answer: No, the dialog stays
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(QFileInfo::exists(fresh));
        click(dialog, "OKButton"); // then Yes
    };
    // Answers are used in order: No for the first OK and Yes for the second.
    messages().answer(MessageAnswer::No);
    messages().answer(MessageAnswer::Yes);
    EXPECT_EQ(ask({}, typed), fresh);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0].text, "Database does not exist. Do you want to create a new one ? ");
    EXPECT_EQ(shown()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(shown()[0].icon, MessageIcon::Information);
    EXPECT_EQ(shown()[0].title, "Vellumo");
    // A newly created database holds one table, Table1, with one row whose Field1 is "ABC".
    auto database = Database::open(fresh);
    EXPECT_EQ(database->tableNames(), QStringList{"Table1"});
    EXPECT_EQ(walk(*database->openRecordset(Query{"Table1"}), "Field1"), QStringList{"ABC"});
}

TEST_F(SpecifyDatabase, AnEmptyBoxSaysSoAndBrowseFillsTheBox)
{
    const QString books = makeBooks("books.db");
    // The scripted open dialog answers Browse with books.db and filter index 1.
    test::fileDialogs().answerOpen(FileChoice{books, 1});
    const QString chosen = ask({}, [&](QDialog &dialog) {
        dialog.findChild<QRadioButton *>("optOpen")->click();
        box(dialog).clear();
        // With the box empty, OK shows "Enter a valid file path" and the dialog stays open.
        click(dialog, "OKButton");
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "cmdBrowse");
        EXPECT_EQ(box(dialog).text(), books);
        click(dialog, "OKButton");
    });
    EXPECT_EQ(chosen, books);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "Enter a valid file path");
    ASSERT_EQ(test::fileDialogs().opensShown().size(), 1u);
    const FileDialogRequest &asked = test::fileDialogs().opensShown()[0];
    // The Browse dialog requires an existing file and offers a single pattern covering the three
    // database extensions.
    EXPECT_TRUE(asked.mustExist);
    ASSERT_EQ(asked.filters.size(), 1);
    EXPECT_EQ(asked.filters[0].pattern, "*.db;*.sqlite;*.sqlite3");
    // Browsing stores the chosen file's folder, with a trailing slash, as the working directory.
    EXPECT_EQ(getApplicationPreferences().getWorkingDirectory(), QFileInfo(books).path() + "/");
}

} // namespace
