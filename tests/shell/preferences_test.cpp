// "Preferences": loading from the ini file, the live handlers, OK's checks
// in their order, and OK writing the file and applying it.

#include "shell/frmPreferences.h"
#include "shell/stylepickers.h"
#include "tests/shell/mainwindowfixture.h"

#include "common/colorswatch.h"
#include "common/ucLabel.h"
#include "common/ucTextbox.h"
#include "common/ucSizes.h"
#include "editor/modToolboxImageControl.h"
#include "editor/palettepictures.h"
#include "editor/styletoolbars.h"
#include "printsetup/modPrinterDriver.h"
#include "platform/folderbrowser.h"
#include "platform/inifile.h"
#include "platform/pdffileprinter.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace vlm::test {
namespace {

// Stands in for the folder browser service. It records each title it is asked with and returns
// answer, and an empty answer plays the part of a cancelled browse.
class ChosenFolder final : public FolderBrowser {
public:
    QString browseForFolder(const QString &, QWidget *, const QString &title) override
    {
        // Titles pile up in call order, so two Browse clicks leave two entries for the title check
        // to compare.
        titles.append(title);
        return answer;
    }
    // Set before a click; cleared, it makes the dialog keep what its path box already holds.
    QString answer;
    QStringList titles;
};

// Gives every test one scripted printer, Office, as the default and the ChosenFolder as the folder
// browser, so the dialog fills its paper list and answers Browse without a printing system or a
// file dialog.
class Preferences : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ScriptedPrinter office;
        office.description.deviceName = QStringLiteral("Office");
        // Paper number 1 is Letter and 9 is A4; the Ok test picks index 1 of the paper list and
        // expects 9 in the file.
        office.papers = {{1, QStringLiteral("Letter"), {}}, {9, QStringLiteral("A4"), {}}};
        printers.addPrinter(office);
        printers.setDefaultPrinter(QStringLiteral("Office"));
        // The services point at these members, which live as long as the fixture.
        fakes.install(services::printerSystem, &printers);
        fakes.install(services::folderBrowser, &folders);
        // Cleared so each test counts only the messages its own dialog shows.
        messages().clear();
    }

    // The stored preferences as the program reads them at its start.
    static clsPreferences stored()
    {
        // A fresh object that reads the ini file, so a check sees what the dialog wrote, not the
        // running program's preferences.
        clsPreferences preferences;
        preferences.readPreferences();
        return preferences;
    }

    // Looks a widget up by its object name. A missing one is a non-fatal failure that carries the
    // name, and null is returned.
    template <typename T> static T *control(QWidget &dialog, const char *name)
    {
        T *found = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void ok(QWidget &dialog)
    {
        // Clicks the real button, so the dialog's own Ok handler and all its checks run.
        QTest::mouseClick(control<QPushButton>(dialog, "cmdOk"), Qt::LeftButton);
    }

    ScriptedPrinters printers;
    ChosenFolder folders;
};

TEST_F(Preferences, AWorkingDirectoryThatIsGoneOffersTheProgramFolder)
{
    // Writes an ini whose working directory does not exist before the dialog reads it.
    clsPreferences preferences;
    preferences.setWorkingDirectory(QStringLiteral("/no/such/folder"));
    preferences.writeObject();
    // Constructing the dialog is enough: loading shows the missing-folder message once and puts
    // the program folder in the box.
    frmPreferences dialog;
    ASSERT_EQ(messages().shown().size(), 1u);
    EXPECT_EQ(messages().shown()[0].text, QStringLiteral("Directory [ /no/such/folder ] does not exist."));
    EXPECT_EQ(control<QLineEdit>(dialog, "txtPath")->text(), QDir::cleanPath(Paths::programFolder()));

    // Browse: a chosen folder goes into the box, a cancelled browser keeps it.
    folders.answer = QDir::tempPath();
    // The browser answers with the temp folder, which goes into the box in clean-path form.
    QTest::mouseClick(control<QPushButton>(dialog, "cmdBrowse"), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(dialog, "txtPath")->text(), QDir::cleanPath(QDir::tempPath()));
    folders.answer.clear();
    // An empty answer leaves the box at the temp folder.
    QTest::mouseClick(control<QPushButton>(dialog, "cmdBrowse"), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(dialog, "txtPath")->text(), QDir::cleanPath(QDir::tempPath()));
    EXPECT_EQ(folders.titles, QStringList({"Browse", "Browse"}));
}

TEST_F(Preferences, OkChecksInItsOrder)
{
    // name labels the trace; edit changes a freshly made dialog; message is the one message Ok
    // must show; tab is the page that must be current afterwards, or -1 to skip that check.
    struct Case {
        const char *name;
        std::function<void(QWidget &)> edit;
        const char *message;
        int tab;
    } cases[] = {
        {"no working directory", [](QWidget &d) { control<QLineEdit>(d, "txtPath")->clear(); },
         "No working directory has been specified.", 0},
        {"a folder that is gone",
         [](QWidget &d) { control<QLineEdit>(d, "txtPath")->setText(QStringLiteral("/no/such/folder")); },
         "Specified directory does not exist.", 0},
        {"grid 4", [](QWidget &d) { control<QLineEdit>(d, "txtSizeOfGrid")->setText(QStringLiteral("4")); },
         "Grid size should be between 5 and 100.", 1},
        {"grid 101",
         [](QWidget &d) { control<QLineEdit>(d, "txtSizeOfGrid")->setText(QStringLiteral("101")); },
         "Grid size should be between 5 and 100.", 1},
        {"no grid size", [](QWidget &d) { control<QLineEdit>(d, "txtSizeOfGrid")->clear(); },
         "Grid size should be between 5 and 100.", 1},
        {"a barcode without width",
         [](QWidget &d) {
             control<QLineEdit>(d, "txtPath")->clear(); // the first check still comes first
             control<QLineEdit>(d, "txtPath")->setText(QDir::tempPath());
             // Barcode and card get the same sizes here, yet the barcode message is the one shown.
             control<ucSizes>(d, "ucszBarcode")->setSizes(0, 0, 100, 300);
             control<ucSizes>(d, "ucszBusinessCard")->setSizes(0, 0, 100, 300);
         },
         "Barcode width cannot be zero", -1},
        {"a card without height",
         [](QWidget &d) { control<ucSizes>(d, "ucszBusinessCard")->setSizes(0, 100, 0, 300); },
         "Business card height cannot be zero", -1},
        {"an envelope at 71 dpi", [](QWidget &d) { control<ucSizes>(d, "ucszEnvelope")->setDPI(71); },
         "Document DPI cannot be less than 72", -1},
    };
    // A new dialog for each case, so one case's edits never reach the next.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmPreferences dialog;
        dialog.show();
        // Cleared after construction, so a message from loading doesn't count.
        messages().clear();
        c.edit(dialog);
        ok(dialog);
        ASSERT_EQ(messages().shown().size(), 1u);
        EXPECT_EQ(messages().shown()[0].text, QLatin1String(c.message));
        // A failed check keeps the dialog open.
        EXPECT_TRUE(dialog.isVisible());
        if (c.tab >= 0) {
            // The dialog switches to the tab holding the field that failed.
            EXPECT_EQ(control<QTabWidget>(dialog, "SSTabPerference")->currentIndex(), c.tab);
        }
        if (c.tab == 1) {
            // The rejected grid entry doesn't stay: the box reads 10 after Ok.
            EXPECT_EQ(control<QLineEdit>(dialog, "txtSizeOfGrid")->text(), QStringLiteral("10"));
        }
        if (c.tab == 0) {
            // A rejected path is replaced by the program folder.
            EXPECT_EQ(control<QLineEdit>(dialog, "txtPath")->text(), QDir::cleanPath(Paths::programFolder()));
        }
    }
}

// Both ends of the 5 to 100 range are accepted: the dialog closes and the size reaches the file.
TEST_F(Preferences, GridSizes5And100AreTaken)
{
    for (const char *size : {"5", "100"}) {
        SCOPED_TRACE(size);
        frmPreferences dialog;
        dialog.show();
        control<QLineEdit>(dialog, "txtSizeOfGrid")->setText(QLatin1String(size));
        ok(dialog);
        EXPECT_FALSE(dialog.isVisible());
        // The literal's number, for example 100, is compared with what the file holds.
        EXPECT_EQ(stored().getGridSize(), QByteArray(size).toInt());
    }
}

TEST_F(Preferences, OkWritesTheIniFileThatTheNextStartReadsAndAppliesIt)
{
    frmMain &w = loadedWindow();
    // The hint pane is made visible first, so that it being hidden after Ok shows the new settings
    // were applied.
    getApplicationPreferences().setHintWindowVisibililty(true);
    w.resetUIAccordingToPreferences(getApplicationPreferences());
    // Parented to the main window whose hint pane is checked at the end.
    frmPreferences dialog(&w);
    dialog.show();
    control<QCheckBox>(dialog, "chkHintWindow")->setChecked(false);
    control<QCheckBox>(dialog, "chkShowToolTips")->setChecked(false);
    // Index 1 of the paper list is the scripted A4, stored as paper number 9.
    control<QComboBox>(dialog, "cboPaperSizeNumber")->setCurrentIndex(1);
    control<QComboBox>(dialog, "cbo_stamp")->setCurrentIndex(3);
    control<QComboBox>(dialog, "cboFeedStyle")->setCurrentIndex(4);
    // The LINE_GRID button is stored as grid style 2, as checked below.
    vlm::toolbarButton(control<QToolBar>(dialog, "tlbGridStyle"), QStringLiteral("LINE_GRID"))->trigger();
    // Swapping the colours stores them swapped.
    const Color foreground = dialog.getObject().getForegroundColor();
    const Color background = dialog.getObject().getBackgroundColor();
    QTest::mouseClick(control<QToolButton>(dialog, "imgSwap"), Qt::LeftButton);
    ok(dialog);
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_FALSE(dialog.isVisible());

    // Read back through a fresh object, as the next start reads it.
    const clsPreferences next = stored();
    EXPECT_FALSE(next.isHintWindowVisible());
    EXPECT_FALSE(next.isTipsWindowVisible());
    EXPECT_EQ(next.getPaperSizeNumber(), 9);
    EXPECT_EQ(next.getEnvelopeStamp(), 3);
    EXPECT_EQ(next.getEnvelopeFeedStyle(), 4);
    EXPECT_EQ(next.getGridStyle(), 2);
    EXPECT_EQ(next.getForegroundColor(), background);
    EXPECT_EQ(next.getBackgroundColor(), foreground);
    // The running program has them too, and the hint pane follows.
    EXPECT_EQ(getApplicationPreferences().getForegroundColor(), background);
    // The main window's hint pane is hidden, so Ok applied the settings to the running window as
    // well as to the file.
    EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("picHint"))->isHidden());
}

TEST_F(Preferences, AFontThatIsNotInstalledShowsAsTheFamilyDrawnAndStaysStoredUntilAnotherIsChosen)
{
    // The preferred font of a new installation, which Debian does not have;
    // fontconfig draws it in Liberation Sans.
    ASSERT_FALSE(QFontDatabase::families().contains(QStringLiteral("Arial"))) << "this machine has Arial";
    ASSERT_EQ(getApplicationPreferences().getFontName(), "Arial");
    frmMain &w = loadedWindow();
    {
        frmPreferences dialog(&w);
        dialog.show();
        QComboBox *names = control<QComboBox>(dialog, "cboFontNames");
        // The combo shows the family actually drawn in place of Arial.
        EXPECT_EQ(names->currentText(), "Liberation Sans");
        ok(dialog);
        EXPECT_EQ(stored().getFontName(), "Arial") << "Ok untouched writes no other font";
    }
    // A second dialog, opened after the first one's Ok left Arial stored.
    frmPreferences dialog(&w);
    dialog.show();
    QComboBox *names = control<QComboBox>(dialog, "cboFontNames");
    const int serif = names->findText(QStringLiteral("DejaVu Serif"));
    ASSERT_GE(serif, 0);
    names->setCurrentIndex(serif);
    // Emits activated as a user's choice would, since setCurrentIndex by itself does not emit that
    // signal.
    names->activated(serif);
    ok(dialog);
    EXPECT_EQ(stored().getFontName(), "DejaVu Serif");
}

TEST_F(Preferences, TheDefaultBarcodeTypeIsChosenByItsNameAndStoredByItsNumber)
{
    frmPreferences dialog;
    dialog.show();
    QComboBox *types = control<QComboBox>(dialog, "cboBarcodeType");
    ASSERT_NE(types, nullptr);
    // The combo lists the types by name, and each item's data holds its type number, equal to its
    // row.
    const QStringList names = {"UPC-A", "POSTNET", "EAN-13",       "ISBN",
                               "ISSN",  "CODE-39", "SUPPLEMENT 5", "SUPPLEMENT 2"};
    ASSERT_EQ(types->count(), names.size());
    for (int i = 0; i < types->count(); ++i) {
        EXPECT_EQ(types->itemText(i), names[i]);
        EXPECT_EQ(types->itemData(i).toInt(), i) << "the type number of " << names[i].toStdString();
    }
    // CODE-39 is the sixth item, so the file gets type number 5.
    types->setCurrentIndex(types->findText(QStringLiteral("CODE-39")));
    ok(dialog);
    EXPECT_TRUE(messages().shown().empty());
    EXPECT_EQ(stored().getbarcodeType(), 5);
}

TEST_F(Preferences, CancelLeavesTheFileAndTheProgramAsTheyWere)
{
    // Writes the default preferences so the file exists and its bytes can be compared after
    // Cancel.
    clsPreferences preferences;
    preferences.writeObject();
    const QByteArray before = [] {
        QFile file(Paths::iniPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    const Color foreground = getApplicationPreferences().getForegroundColor();
    frmPreferences dialog;
    dialog.show();
    // The scripted colour chooser answers rgb(1, 2, 3) to the next request.
    colorChooser().answer(rgb(1, 2, 3));
    // Clicking the swatch opens the chooser, and the dialog's own object takes the colour at once.
    QTest::mouseClick(control<QWidget>(dialog, "picForegroundColor"), Qt::LeftButton);
    EXPECT_EQ(dialog.getObject().getForegroundColor(), rgb(1, 2, 3));
    // Escape rejects the dialog, which closes it without Ok's write.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    QFile file(Paths::iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(getApplicationPreferences().getForegroundColor(), foreground);
}

TEST_F(Preferences, TheDrawingDefaultButtonsOpenTheirPickersOnTheDialogsOwnPreferences)
{
    // Kept so the end can show that Cancel left the program's values alone.
    const int32_t lineStyle = getApplicationPreferences().getLineStyle();
    const int32_t borderWidth = getApplicationPreferences().getBorderWidth();
    frmPreferences dialog;
    dialog.show();
    auto *draw = control<QToolBar>(dialog, "tlbToolBoxProperties");
    // Triggers a toolbar button and expects a style picker to appear, then picks its button at
    // index. Deferred deletes are then run so the closed picker is gone before the dialog is asked
    // for it again.
    auto pick = [&](QToolBar *toolbar, const char *button, int index) {
        vlm::toolbarButton(toolbar, QLatin1String(button))->trigger();
        vlm::StylePicker *picker = dialog.stylePicker();
        ASSERT_TRUE(picker) << button;
        // The picker edits the dialog's copy, not the application preferences; this is what lets
        // Cancel drop the changes.
        ASSERT_EQ(picker->getObject(), &dialog.getObject());
        picker->buttons().at(index)->trigger();
        // Runs the pending deleteLater calls, without which stylePicker would still answer with
        // the old picker.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dialog.stylePicker());
    };
    // "Dash" makes the line one dot wide; the button shows the dashed line.
    pick(draw, "LINE STYLE", 2);
    EXPECT_EQ(dialog.getObject().getLineStyle(), 1);
    EXPECT_EQ(dialog.getObject().getLineWidth(), 1);
    QAction *lineStyleButton = vlm::toolbarButton(draw, QStringLiteral("LINE STYLE"));
    // The button's data holds the picture key of the chosen style.
    EXPECT_EQ(lineStyleButton->data().toString(), QStringLiteral("LINE DASH"));
    // The same picture as the main window's style palette shows.
    EXPECT_EQ(lineStyleButton->icon().pixmap(vlm::PalettePictureSize).toImage(),
              vlm::palettePicture(QStringLiteral("LINE DASH")).toImage());
    // A border three dots wide is solid.
    pick(draw, "BORDER WIDTH", 2);
    EXPECT_EQ(dialog.getObject().getBorderWidth(), 3);
    EXPECT_EQ(dialog.getObject().getBorderStyle(), 0);
    pick(control<QToolBar>(dialog, "tlbShapeTypes"), "SHAPE TYPE", 2);
    EXPECT_EQ(dialog.getObject().getShapeStyle(), 2);
    // The shape button's key comes from the same lookup the toolbox image control uses, for style
    // 2.
    EXPECT_EQ(vlm::toolbarButton(control<QToolBar>(dialog, "tlbShapeTypes"), QStringLiteral("SHAPE TYPE"))
                  ->data()
                  .toString(),
              modToolboxImageControl::getStylePictureKey(QStringLiteral("SHAPE TYPE"), 2));
    // Cancel drops them: the program keeps its own.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(getApplicationPreferences().getLineStyle(), lineStyle);
    EXPECT_EQ(getApplicationPreferences().getBorderWidth(), borderWidth);
    // The shape style never reached the file: it still holds what a newly made object carries.
    EXPECT_EQ(stored().getShapeStyle(), clsPreferences().getShapeStyle());
}

TEST_F(Preferences, ALabelStockFillsTheLabelSizeThatCannotBeTyped)
{
    frmMain &w = loadedWindow();
    frmPreferences dialog(&w);
    dialog.show();
    auto *sizes = control<ucSizes>(dialog, "ucszLabel");
    // The label's width and height boxes are disabled, so only a stock choice can set them.
    for (const char *box : {"txtWidth", "txtHeight"})
        EXPECT_FALSE(control<QWidget>(*sizes, box)->isEnabled()) << box;
    auto *picker = control<ucLabel>(dialog, "ucLabelDB");
    auto *categories = control<QComboBox>(*picker, "cboCategory");
    auto *products = control<QComboBox>(*picker, "cboProduct");
    // Walks the categories until one lists at least two products, so that a product can be chosen.
    for (int i = 0; i < categories->count() && products->count() < 2; ++i)
        categories->setCurrentIndex(i);
    ASSERT_GT(products->count(), 1);
    // Choosing the last product fills the size control and the dialog's label product.
    products->setCurrentIndex(products->count() - 1);
    const int dpi = dialog.getObject().sizeOf(clsPreferences::Label).getDPI();
    EXPECT_EQ(dialog.getObject().getLabelProduct(), picker->getLabelProduct());
    EXPECT_GT(sizes->getWidth(), 0);
    // Pixels at the label resolution.
    EXPECT_EQ(sizes->getDPI(), dpi);
    // The dialog's stored label width equals the control's, both in pixels at the label
    // resolution.
    EXPECT_DOUBLE_EQ(dialog.getObject().sizeOf(clsPreferences::Label).getWidth(), sizes->getWidth());
}

// Without a printing system the papers are the PDF file printer's.
TEST_F(Preferences, WithoutAPrinterThePaperListKeepsTheStoredNumber)
{
    // An empty printer system replaces the fixture's Office printer for this test.
    ScriptedPrinters none;
    fakes.install(services::printerSystem, &none);
    clsPreferences preferences;
    // Paper 9 is in the file before the dialog reads it.
    preferences.setPaperSizeNumber(9);
    preferences.writeObject();
    frmPreferences dialog;
    dialog.show();
    EXPECT_TRUE(messages().shown().empty());
    auto *papers = control<QComboBox>(dialog, "cboPaperSizeNumber");
    // With no printer the list holds the PDF file printer's papers.
    EXPECT_EQ(papers->count(), vlm::pdfFilePapers().size());
    EXPECT_EQ(papers->currentText(), QStringLiteral("A4"));
    ok(dialog);
    // Ok keeps 9, so the stored number survives having no printer.
    EXPECT_EQ(stored().getPaperSizeNumber(), 9);
}

TEST_F(Preferences, TheDialogIsModalAndTheGridDefaultsComeBack)
{
    frmPreferences dialog;
    // Checked before any show, on the dialog as constructed.
    EXPECT_TRUE(dialog.isModal());
    control<QLineEdit>(dialog, "txtSizeOfGrid")->setText(QStringLiteral("77"));
    control<QCheckBox>(dialog, "chkShowGrid")->setChecked(false);
    // Default puts the grid fields back: size 50, the grid shown and DOTTED_GRID checked.
    QTest::mouseClick(control<QPushButton>(dialog, "cmdDefault"), Qt::LeftButton);
    EXPECT_EQ(control<QLineEdit>(dialog, "txtSizeOfGrid")->text(), QStringLiteral("50"));
    EXPECT_TRUE(control<QCheckBox>(dialog, "chkShowGrid")->isChecked());
    EXPECT_TRUE(vlm::toolbarButton(control<QToolBar>(dialog, "tlbGridStyle"), QStringLiteral("DOTTED_GRID"))
                    ->isChecked());
}

} // namespace
} // namespace vlm::test
