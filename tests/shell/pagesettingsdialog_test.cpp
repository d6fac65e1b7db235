// The page-settings dialog: lengths in the chosen unit, the layouts and
// their checks, the envelope's tabs and feeds, orientation with the
// automatic layout, Cancel and Default, the caption of the focused box,
// and the two callers.

#include "shell/print/frmPGSet.h"
#include "shell/print/printcommands.h"

#include "common/labelstockcatalogue.h"
#include "common/services.h"
#include "common/ucTextbox.h"
#include "document/clsLabels.h"
#include "platform/paths.h"
#include "tests/shell/printfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace printtest;

namespace {

// Helpers over PrintTest: a label window with a hand-set layout, a runner that drives the modal
// page-settings dialog, and input helpers for toolbars and length boxes.
class PageSettingsDialog : public PrintTest {
protected:
    // A label window laid out by hand: 2 x 3 cells of 2 x 1 inches.
    frmVLDoc *labelWindow()
    {
        frmVLDoc *window = newWindow(DocumentType::Label);
        clsPageSettings &page = window->getPageSettings();
        page.setDocumentDimensions(1, 2, 1, 300);
        // The Custom layout keeps the rows and columns set below instead of computing them; the
        // margins are in inches, 0.5 left and 0.75 top.
        page.setPageLayout(PageLayout::Custom);
        page.setNumOfRows(3);
        page.setNumOfCols(2);
        page.setLeftMargin(0.5);
        page.setTopMargin(0.75);
        return window;
    }
    // Runs the page-settings dialog of the window with the action on it.
    bool onPageSettings(frmVLDoc &window, const std::function<void(QDialog &)> &action)
    {
        // The action runs against the dialog while showPageSettings holds it modal; the value
        // returned is showPageSettings' result, true in these tests when OK was taken.
        return vlm::test::onModalDialog(action, [&] { return vlm::showPageSettings(window); });
    }
    static void press(QDialog &dialog, const char *toolbar, int button)
    {
        auto *bar = child<QToolBar>(dialog, toolbar);
        // button is a 0-based index into the toolbar's actions; the click goes to the widget the
        // toolbar made for that action.
        QTest::mouseClick(bar->widgetForAction(bar->actions().at(button)), Qt::LeftButton);
    }
    static void typeLength(QDialog &dialog, const char *name, const QString &whole)
    {
        auto *box = child<ucTextbox>(dialog, name);
        // The text goes to the first line edit inside the ucTextbox, which is focused first so the
        // keystrokes reach it.
        QLineEdit *integer = box->findChildren<QLineEdit *>().value(0);
        integer->setFocus();
        type(integer, whole);
    }
};

TEST_F(PageSettingsDialog, AColumnSpacingInMillimetresIsStoredInInches)
{
    frmVLDoc *window = labelWindow();
    const bool confirmed = onPageSettings(*window, [](QDialog &dialog) {
        auto *unit = child<QComboBox>(dialog, "cboPaperScaleMode");
        // Item 2 of the unit list is millimetres, spelled as the dialog spells it. Choosing it
        // shows lengths in mm: the 8.5-inch width as 215.9 mm and the 0.5-inch margin as 12.7 mm.
        ASSERT_EQ(unit->itemText(2), QStringLiteral("milimeters"));
        unit->setCurrentIndex(2);
        EXPECT_EQ(child<QLabel>(dialog, "lblPgSizeWidth")->text(), QStringLiteral("215.9 mm"));
        EXPECT_EQ(child<ucTextbox>(dialog, "txt_leftmargin")->getValue(), 12.7);
        typeLength(dialog, "txt_colSeperation", QStringLiteral("5"));
        click(dialog, "cmdOk");
    });
    EXPECT_TRUE(confirmed);
    const clsPageSettings &page = window->getPageSettings();
    // The 5 mm typed is stored as 5 / 25.4, about 0.19685 inches. The untouched margin stays 0.5.
    // The unit list's item 2 is kept as mode 3, and the 2 x 3 layout still gives 6 cells.
    EXPECT_DOUBLE_EQ(page.getColSeparation(), 5 / 25.4);
    EXPECT_DOUBLE_EQ(page.getLeftMargin(), 0.5);
    EXPECT_EQ(page.getPaperDisplayScaleMode(), 3);
    EXPECT_EQ(page.getNumOfRows(), 3);
    EXPECT_EQ(window->getPrintContext().getTotalCellsOnThePage(), 6);
}

TEST_F(PageSettingsDialog, NoRowsAreRefusedUnlessTheLayoutIsSingle)
{
    frmVLDoc *window = labelWindow();
    const bool refused = onPageSettings(*window, [this](QDialog &dialog) {
        type(child<QLineEdit>(dialog, "txtNoRows"), QStringLiteral("0"));
        click(dialog, "cmdOk");
        // Zero rows on OK shows one message and leaves the dialog open; Cancel then makes
        // showPageSettings return false, with the rows still 3.
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, QStringLiteral("Number of Rows or Columns cannot be 0"));
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "cmdCancel");
    });
    EXPECT_FALSE(refused);
    EXPECT_EQ(window->getPageSettings().getNumOfRows(), 3);

    vlm::test::messages().clear();
    const bool single = onPageSettings(*window, [](QDialog &dialog) {
        click(dialog, "optSingle");
        EXPECT_FALSE(child<QLineEdit>(dialog, "txtNoRows")->isEnabled());
        EXPECT_EQ(child<QLabel>(dialog, "lblDesc")->text(), QStringLiteral("Single Business Card/Label."));
        // The box is disabled under Single, so the zero is set directly; OK takes it without a
        // message and stores one row.
        child<QLineEdit>(dialog, "txtNoRows")->setText(QStringLiteral("0"));
        click(dialog, "cmdOk");
    });
    EXPECT_TRUE(single);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(window->getPageSettings().getPageLayout(), PageLayout::Single);
    EXPECT_EQ(window->getPageSettings().getNumOfRows(), 1);
}

TEST_F(PageSettingsDialog, AnEnvelopeShowsItsTwoTabsAndTakesItsFeed)
{
    frmVLDoc *window = newWindow(DocumentType::Envelope);
    onPageSettings(*window, [](QDialog &dialog) {
        auto *tabs = child<QTabWidget>(dialog, "SSTab1");
        QStringList visible;
        // Only the tabs left visible are collected; an envelope shows two of them.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                visible.append(tabs->tabText(i));
        EXPECT_EQ(visible, QStringList({QStringLiteral("&Paper Size"), QStringLiteral("&Envelope Feed")}));
        auto *feeds = child<QToolBar>(dialog, "tlbDocumentFeed");
        ASSERT_EQ(feeds->actions().size(), 12);
        EXPECT_EQ(feeds->actions().at(3)->toolTip(), QStringLiteral("Portrait -  face down left"));
        // The feed toolbar has 12 actions, and action 11 is checked at opening. Pressing action 3
        // on tab 4 fills the note and stores feed 3.
        EXPECT_TRUE(feeds->actions().at(11)->isChecked()); // an envelope's own feed
        EXPECT_FALSE(child<QWidget>(dialog, "imgEnvelope")->isHidden());
        EXPECT_TRUE(child<QWidget>(dialog, "lblRowSeparation")->isHidden());
        tabs->setCurrentIndex(4);
        press(dialog, "tlbDocumentFeed", 3);
        EXPECT_FALSE(child<QLabel>(dialog, "lblNote")->text().isEmpty());
        click(dialog, "cmdOk");
    });
    EXPECT_EQ(window->getPageSettings().getDocumentFeed(), 3);
}

TEST_F(PageSettingsDialog, ACardsTabsAndUnitZeroOpeningInInches)
{
    frmVLDoc *window = newWindow(DocumentType::BusinessCard);
    // Unit mode 0 opens with inches chosen, and OK stores mode 1. A card hides tab 4 and the
    // label-only layout option.
    window->getPageSettings().setPaperDisplayScaleMode(0);
    onPageSettings(*window, [](QDialog &dialog) {
        auto *tabs = child<QTabWidget>(dialog, "SSTab1");
        EXPECT_FALSE(tabs->isTabVisible(4));
        EXPECT_TRUE(tabs->isTabVisible(2));
        EXPECT_TRUE(child<QWidget>(dialog, "optDefult_label")->isHidden()); // labels only
        EXPECT_EQ(child<QComboBox>(dialog, "cboPaperScaleMode")->currentText(), QStringLiteral("inches"));
        EXPECT_EQ(child<QLabel>(dialog, "lblPgSizeHeight")->text(), QStringLiteral("11.00 in"));
        click(dialog, "cmdOk");
    });
    EXPECT_EQ(window->getPageSettings().getPaperDisplayScaleMode(), 1);
}

TEST_F(PageSettingsDialog, LandscapeRecomputesTheAutomaticLayoutAtOnce)
{
    frmVLDoc *window = newWindow(DocumentType::BusinessCard); // 3.5 x 2 inches, laid out automatically
    ASSERT_EQ(window->getPageSettings().getPageLayout(), PageLayout::AutoCalculate);
    // The automatic layout's rows and columns before the change, so the test can show the dialog
    // recomputes them as soon as Landscape is clicked.
    const int32_t rows = window->getPageSettings().getNumOfRows();
    const int32_t columns = window->getPageSettings().getNumOfCols();
    onPageSettings(*window, [&](QDialog &dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "txtNoRows")->text(), QString::number(rows));
        click(dialog, "optLandscape");
        EXPECT_EQ(child<QLabel>(dialog, "lblPgSizeWidth")->text(), QStringLiteral("11.00 in"));
        // The rows and columns texts are joined, so the check passes when either one has changed.
        EXPECT_NE(child<QLineEdit>(dialog, "txtNoRows")->text()
                      + child<QLineEdit>(dialog, "txtNoCol")->text(),
                  QString::number(rows) + QString::number(columns));
        click(dialog, "cmdOk");
    });
    // A fresh clsPageSettings set to orientation 2 with the automatic layout gives the expected
    // rows and columns without going through the dialog.
    clsPageSettings landscape;
    landscape.setPrintOrientation(2);
    landscape.setPageLayout(PageLayout::AutoCalculate);
    EXPECT_EQ(window->getPageSettings().getPrintOrientation(), 2);
    EXPECT_EQ(window->getPageSettings().getNumOfRows(), landscape.getNumOfRows());
    EXPECT_EQ(window->getPageSettings().getNumOfCols(), landscape.getNumOfCols());
}

TEST_F(PageSettingsDialog, TheSpinsStayWithinTheBoxAndTheCatalogueLaysOutItsStock)
{
    clsLabels labels;
    // The stock database under templates beside the executable is opened and installed as the
    // label stock catalogue that the dialog reads.
    labels.setFileName(vlm::Paths::executableFolder() + QStringLiteral("/templates/vlml.vdb"));
    ASSERT_FALSE(labels.GetfileName().isEmpty());
    labels.openFile();
    vlm::test::FakeServices catalogue;
    catalogue.install(vlm::services::labelStockCatalogue, &labels);
    frmVLDoc *window = labelWindow();
    window->getPageSettings().setLabelCategory(QStringLiteral("Avery"));
    window->getPageSettings().setLabelProduct(QStringLiteral("5160"));
    // Category and product name a stock, but the Custom layout keeps the window's own 2 x 3 until
    // the database option is chosen in the dialog.
    window->getPageSettings().setPageLayout(PageLayout::Custom); // the stock chosen, not its layout
    const bool confirmed = onPageSettings(*window, [](QDialog &dialog) {
        child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(2);
        struct Case {
            const char *box;
            const char *spinner;
            const char *button;
            const char *from;
            const char *shown; // after two presses
        };
        // Two presses up from 998 stop at 999, and two down from 1 stop at 0, so the spins keep
        // the boxes between 0 and 999.
        const Case cases[] = {{"txtNoRows", "jspRows", "cmdUp", "998", "999"},
                              {"txtNoCol", "jspCols", "cmdDown", "1", "0"}};
        for (const Case &c : cases) {
            auto *box = child<QLineEdit>(dialog, c.box);
            box->setText(QString::fromLatin1(c.from));
            auto *press =
                child<QWidget>(dialog, c.spinner)->findChild<QToolButton *>(QString::fromLatin1(c.button));
            QTest::mousePress(press, Qt::LeftButton);
            QTest::mousePress(press, Qt::LeftButton);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.box;
        }
        click(dialog, "optDefult_label");
        EXPECT_EQ(child<QLabel>(dialog, "lblDesc")->text(),
                  QStringLiteral("Reads number of Rows, Columns and Margins from a Database."));
        EXPECT_FALSE(child<QLineEdit>(dialog, "txtNoRows")->isEnabled());
        EXPECT_FALSE(child<ucTextbox>(dialog, "txt_leftmargin")->isEnabled());
        // The database layout disables the row and margin boxes and fills them from the chosen
        // stock: 10 rows and 3 columns.
        EXPECT_EQ(child<QLineEdit>(dialog, "txtNoRows")->text(), QStringLiteral("10"));
        EXPECT_EQ(child<QLineEdit>(dialog, "txtNoCol")->text(), QStringLiteral("3"));
        press(dialog, "tlbBorders", 2);
        click(dialog, "cmdOk");
    });
    EXPECT_TRUE(confirmed);
    const clsPageSettings &page = window->getPageSettings();
    EXPECT_EQ(page.getPageLayout(), PageLayout::LabelStock);
    EXPECT_EQ(page.getNumOfRows(), 10);
    EXPECT_EQ(page.getNumOfCols(), 3);
    // After OK the layout is LabelStock with 10 x 3 = 30 cells, a left margin of 0.15625 inches
    // from the database, and crop marks 2 from the borders toolbar's action 2.
    EXPECT_DOUBLE_EQ(page.getLeftMargin(), 0.15625);
    EXPECT_EQ(page.getCropMarks(), 2);
    EXPECT_EQ(window->getPrintContext().getTotalCellsOnThePage(), 30);
}

TEST_F(PageSettingsDialog, CancelLeavesTheSettingsAndDefaultResetsTheCopy)
{
    frmVLDoc *window = labelWindow();
    window->getPageSettings().setPaperSizeNumber(9);
    // The settings' serialised bytes before the dialog; Cancel must leave them unchanged.
    const QByteArray before = window->getPageSettings().writeObject();
    const bool confirmed = onPageSettings(*window, [](QDialog &dialog) {
        EXPECT_EQ(child<QComboBox>(dialog, "cboPaperSizes")->currentText(), QStringLiteral("A4"));
        click(dialog, "optLandscape");
        press(dialog, "tlbBorders", 2);
        click(dialog, "cmdDefault");
        // Default resets the dialog's copy to the database layout. Escape then cancels, so
        // landscape, borders and default all leave the window untouched.
        EXPECT_TRUE(child<QRadioButton>(dialog, "optDefult_label")->isChecked());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(window->getPageSettings().writeObject(), before);

    // OK without a change keeps the document's own paper.
    EXPECT_TRUE(onPageSettings(*window, [](QDialog &dialog) { click(dialog, "cmdOk"); }));
    // Paper size number 9 shows as A4, and OK with no change keeps 9 and the same bytes.
    EXPECT_EQ(window->getPageSettings().getPaperSizeNumber(), 9);
    EXPECT_EQ(window->getPageSettings().writeObject(), before);
}

TEST_F(PageSettingsDialog, TheFocusedBoxsCaptionIsBold)
{
    frmVLDoc *window = labelWindow();
    onPageSettings(*window, [](QDialog &dialog) {
        dialog.activateWindow(); // focus moves only in the active window
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        child<QTabWidget>(dialog, "SSTab1")->setCurrentIndex(1);
        // Tab 1 holds the margins. A box's caption turns bold while the box holds focus and goes
        // back to normal when focus moves on.
        auto *caption = child<QLabel>(dialog, "lblTopMargin");
        EXPECT_FALSE(caption->font().bold());
        child<ucTextbox>(dialog, "txt_topmargin")->findChildren<QLineEdit *>().value(0)->setFocus();
        EXPECT_TRUE(caption->font().bold());
        child<ucTextbox>(dialog, "txt_leftmargin")->findChildren<QLineEdit *>().value(0)->setFocus();
        EXPECT_FALSE(caption->font().bold());
        EXPECT_TRUE(child<QLabel>(dialog, "lblLeftMargin")->font().bold());
        click(dialog, "cmdHelp");
        click(dialog, "cmdCancel");
    });
    // Help records context 135, the only context asked for.
    EXPECT_EQ(vlm::test::help().contexts(), std::vector<int32_t>{135});
}

TEST_F(PageSettingsDialog, ThePreparedDocumentOfANewDocumentTakesTheSettings)
{
    // showPageSettings also takes a clsDocument with no window; the Custom label layout lets the
    // typed column count stand.
    clsDocument prepared;
    prepared.getPageSettings().setDocumentType(DocumentType::Label);
    prepared.getPageSettings().setPageLayout(PageLayout::Custom);
    const bool confirmed = vlm::test::onModalDialog(
        [](QDialog &dialog) {
            type(child<QLineEdit>(dialog, "txtNoCol"), QStringLiteral("4"));
            click(dialog, "cmdOk");
        },
        [&] { return vlm::showPageSettings(prepared); });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(prepared.getPageSettings().getNumOfCols(), 4);
    // The print context follows at once: 4 columns times the prepared rows.
    EXPECT_EQ(prepared.getPrintContext().getTotalCellsOnThePage(),
              4 * prepared.getPageSettings().getNumOfRows());
}

TEST_F(PageSettingsDialog, AChangedDefaultPrinterIsToldAtOpeningAndAtThePaper)
{
    frmVLDoc *window = labelWindow();
    // Changing the default printer before opening gives one message, without an icon, as the
    // dialog opens.
    printers.setDefaultPrinter("Office");
    onPageSettings(*window, [this](QDialog &dialog) {
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].text, QStringLiteral("Default Printer has been changed."));
        EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::None);
        printers.setDefaultPrinter("Edge");
        auto *papers = child<QComboBox>(dialog, "cboPaperSizes");
        papers->setCurrentIndex(0);
        // setCurrentIndex alone does not emit activated, so the signal is sent as a user's choice
        // would send it. With the printer changed again, the dialog shows an information message
        // and refills the papers with Edge's two.
        emit papers->activated(0);
        ASSERT_EQ(shown().size(), 2u);
        EXPECT_EQ(shown()[1].text, QStringLiteral("Printer settings has changed."));
        EXPECT_EQ(shown()[1].icon, vlm::MessageIcon::Information);
        EXPECT_EQ(papers->count(), 2); // Edge's papers again
        click(dialog, "cmdCancel");
    });
}

} // namespace
