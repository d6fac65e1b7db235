// The print dialog: the printer it shows and prints on, the copies it
// offers, the read-only options, a run into the printer's PDF file, the
// printer setup, and the print command without printers.

#include "shell/print/frmPreview.h"
#include "shell/print/frmPrinter.h"
#include "shell/print/printcommands.h"

#include "datamerge/clsDBField.h"
#include "datamerge/datamergeobjects.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "printsetup/clsPrintContext.h"
#include "tests/printing/pdfraster.h"
#include "tests/shell/printfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/lockholder.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <cstdio>
#include <functional>

using namespace printtest;

namespace {

// Fixture on PrintTest whose tests expect the current printer "Edge", with driver "Edge to edge"
// on port "lp0", to print into a PDF file of its own that pdfOf("Edge") names. pdfOf("Office")
// names the file of the second printer, "Office".
class PrintDialog : public PrintTest {
protected:
    // Opens a business card window with a custom layout of rows by columns in landscape. The
    // default 5 × 2 gives 10 cards a sheet, the count a collated run without replicas offers.
    frmVLDoc *cardWindow(int32_t rows = 5, int32_t columns = 2)
    {
        frmVLDoc *window = newWindow(DocumentType::BusinessCard);
        // The settings are changed through the reference and then handed back with
        // assignPageSettings, the step that makes the window take the change.
        clsPageSettings &page = window->getPageSettings();
        page.setPageLayout(PageLayout::Custom);
        page.setNumOfRows(rows);
        page.setNumOfCols(columns);
        page.setPrintOrientation(modPrinterDriver::Landscape);
        window->assignPageSettings(&page);
        return window;
    }
    // A window of 2 x 2 cards of a merge field of "Name" over that many
    // names; with copies, each record that many times, interleaved. The
    // merge's objects are registered for the test.
    frmVLDoc *namesWindow(int records, int32_t copies = 0)
    {
        printerFakes.keep(vlm::services::objectCreators);
        vlm::registerDataMergeObjects();
        frmVLDoc *window = cardWindow(2, 2);
        attachNames(*window, records);
        clsDBField name;
        name.setFieldName("Name");
        auto field = std::make_shared<clsObject>();
        field->setObjectData(ObjectType::DatabaseField, &name);
        window->getDocLayers().getLayerItem(1)->addObjectToLayer(1, field);
        // With copies, the range covers every record, 0 to records − 1, and each record prints
        // copies times. For example, 6 records with 2 copies give 12 cards.
        if (copies > 0) {
            clsPrintContext &context = window->getPrintContext();
            context.setStartRecord(0);
            context.setEndRecord(records - 1);
            context.setReplicas(copies);
            context.setPrintSequence(PrintSequence::Interleaved);
        }
        return window;
    }
    // Gives a label's text when a QLabel has the name, and otherwise the line edit's. One helper
    // then reads both the labels and the text boxes, such as txtReplicas.
    static QString text(QWidget &dialog, const char *name)
    {
        if (auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name)))
            return label->text();
        return child<QLineEdit>(dialog, name)->text();
    }
};

TEST_F(PrintDialog, OffersTheContextsCopiesOrTheDefault)
{
    // Each case gives the context's replicas and sequence, and the copies the dialog should offer.
    struct Case {
        const char *name;
        int32_t replicas;
        int32_t sequence;
        const char *copies;
    };
    // Seven replicas are shown as they are. Without replicas, interleaved offers 1 and collated
    // offers a full sheet, 5 rows × 2 columns = 10.
    const Case cases[] = {{"replicas", 7, PrintSequence::Collated, "7"},
                          {"interleaved without replicas", 0, PrintSequence::Interleaved, "1"},
                          {"collated without replicas", 0, PrintSequence::Collated, "10"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmVLDoc *window = cardWindow();
        window->getPrintContext().setReplicas(c.replicas);
        window->getPrintContext().setPrintSequence(c.sequence);
        frmPrinter dialog(*window);
        // The title ends in a space after "Printer".
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Printer "));
        EXPECT_EQ(text(dialog, "txtReplicas"), QString::fromLatin1(c.copies));
        // The copies box only shows the options' number; it is changed through the print options
        // dialog.
        EXPECT_FALSE(child<QLineEdit>(dialog, "txtReplicas")->isEnabled());
        EXPECT_EQ(child<QCheckBox>(dialog, "chkCollated")->isChecked(),
                  c.sequence == PrintSequence::Collated);
        // A design without a database counts as one record.
        EXPECT_EQ(text(dialog, "lblTotalRecords"), QStringLiteral("1"));
        EXPECT_EQ(text(dialog, "lblPrinterName"), QStringLiteral("Edge"));
        EXPECT_EQ(text(dialog, "lblDriver"), QStringLiteral("Driver : Edge to edge"));
        EXPECT_EQ(text(dialog, "lblPort"), QStringLiteral("Port [ lp0]"));
        // A dialog that has not printed reports the cancel action.
        EXPECT_TRUE(dialog.isCancelAction());
    }
}

TEST_F(PrintDialog, APrinterWithoutADriverNameShowsNone)
{
    // Re-adding "Edge" with an empty driver and port leaves only the fixed text around them in the
    // labels.
    printers.addPrinter({{"Edge", "", ""}, {{1, "Letter", Letter}}, 1});
    ASSERT_TRUE(modPrinterDriver::selectPrinter(QStringLiteral("Edge")));
    frmVLDoc *window = cardWindow();
    frmPrinter dialog(*window);
    EXPECT_EQ(text(dialog, "lblDriver"), QStringLiteral("Driver : "));
    EXPECT_EQ(text(dialog, "lblPort"), QStringLiteral("Port [ ]"));
}

TEST_F(PrintDialog, PrintsIntoThePrintersFileAndCloses)
{
    // Counting PDF pages needs poppler-utils, so the test is skipped without them.
    if (!sheettest::havePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    frmVLDoc *window = cardWindow(2, 2);
    // A 2 × 2 sheet holds 4 cards, so 5 replicas take 2 sheets: 4 on the first, 1 on the second.
    window->getPrintContext().setReplicas(5);
    const bool printed = vlm::test::onModalDialog([](QDialog &dialog) { click(dialog, "cmdPrint"); },
                                                  [&] { return vlm::showPrintDialog(*window); });
    EXPECT_TRUE(printed);
    EXPECT_EQ(sheettest::pdfPageCount(pdfOf("Edge")), 2);
    // Only the current printer's file is written; Office's is never created.
    EXPECT_FALSE(QFile::exists(pdfOf("Office")));
    EXPECT_TRUE(shown().empty());
}

TEST_F(PrintDialog, AnInterleavedMergeIntoAPdfPrinterKeepsEveryPass)
{
    if (!sheettest::havePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    frmVLDoc *window = namesWindow(6, 2);
    const bool printed = vlm::test::onModalDialog([](QDialog &dialog) { click(dialog, "cmdPrint"); },
                                                  [&] { return vlm::showPrintDialog(*window); });
    EXPECT_TRUE(printed);
    // Each pass of 6 records takes 2 sheets of 4 (4 + 2), and the two copies make two passes, so
    // there are 4 pages in all, not 3 full sheets of 12 cards.
    EXPECT_EQ(sheettest::pdfPageCount(pdfOf("Edge")), 4); // two passes of six records on sheets of four
    EXPECT_TRUE(shown().empty());
}

// Rows that another connection adds to the master while the window is open
// are told before the run; Yes prints them (a sheet of copies each, one
// more), No the rows the window's copy holds, Cancel nothing.
TEST_F(PrintDialog, AMasterChangedWhileTheWindowIsOpenIsToldAndPrintsAsTheUserSays)
{
    if (!sheettest::havePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    // Each case pairs the answer to the question with whether the run prints and how many pages it
    // makes. Without copies each record takes a sheet of its own, so 5 rows give 5 pages and the
    // window's 4 give 4.
    const struct {
        const char *name;
        vlm::MessageAnswer answer;
        bool printed;
        int pages;
    } cases[] = {
        {"as it is now", vlm::MessageAnswer::Yes, true, 5},
        {"the window's copy", vlm::MessageAnswer::No, true, 4},
        {"cancelled", vlm::MessageAnswer::Cancel, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Messages and the printer's file are cleared for each case, so the page count and the
        // question checked are this case's own.
        vlm::test::messages().clear();
        QFile::remove(pdfOf("Edge"));
        frmVLDoc *window = namesWindow(4);
        ASSERT_EQ(window->getPrintContext().getTotalRecords(), 4);

        // Another connection adds a fifth row to the master.
        {
            std::unique_ptr<vlm::Database> other = vlm::Database::open(output.filePath("people.db"));
            std::unique_ptr<vlm::Recordset> adding = other->openRecordset(vlm::Query{"People"});
            adding->addNew();
            adding->setValue("Name", QStringLiteral("Person 4"));
            adding->update();
        }
        // The scripted answer is given to the question the Print is expected to ask.
        vlm::test::messages().answer(c.answer);
        const bool printed = vlm::test::onModalDialog(
            [&](QDialog &dialog) {
                click(dialog, "cmdPrint");
                // After Cancel the print dialog is still open, so it is cancelled to let
                // showPrintDialog return.
                if (dialog.isVisible()) // cancelled: the dialog stays
                    click(dialog, "cmdCancel");
            },
            [&] { return vlm::showPrintDialog(*window); });
        EXPECT_EQ(printed, c.printed);
        ASSERT_FALSE(shown().empty());
        EXPECT_TRUE(shown()[0].text.contains("was changed by another program since it was opened"))
            << shown()[0].text.toStdString();
        EXPECT_TRUE(shown()[0].text.contains("Do you want to print its records as they are now?"));
        if (c.printed) {
            EXPECT_EQ(sheettest::pdfPageCount(pdfOf("Edge")), c.pages);
        } else {
            EXPECT_FALSE(QFile::exists(pdfOf("Edge")));
        }
        // Only Yes takes the master as it is now, with 5 rows; No and Cancel leave the window's
        // count of 4.
        EXPECT_EQ(window->getPrintContext().getTotalRecords(), c.answer == vlm::MessageAnswer::Yes ? 5 : 4);
    }
}

// A merged design whose database could not be attached, and that another
// connection holds at the Print, prints nothing while the lock holds, from
// the Print dialog and from the preview's, and says why before any paper is
// used; the dialog stays. Once the lock is gone, the same Print attaches it
// and prints its records.
TEST_F(PrintDialog, AMergedDesignWhoseRecordsCannotBeReadPrintsNothingAndSaysWhy)
{
    if (!sheettest::havePoppler())
        GTEST_SKIP() << "poppler-utils is not installed";
    frmVLDoc *window = namesWindow(6, 2);

    // The window's data source could not attach its database (moved aside
    // for a moment: each attempt under the lock waits for it some seconds).
    const QString master = output.filePath("people.db");
    const QString aside = output.filePath("aside.db");
    ASSERT_TRUE(QFile::rename(master, aside));
    auto unread = std::make_shared<clsDatabase>();
    unread->setDatabasePath(master); // as read from the design
    unread->setAssociatedTable("People");
    ASSERT_FALSE(unread->associateDatabase(master));
    // The file is put back before the lock is taken, so the later Print finds it, held by another
    // connection.
    ASSERT_TRUE(QFile::rename(aside, master));
    window->setDatabaseSettings(unread);
    // LockHolder keeps the master locked with a DELETE that is never committed, so no row is lost
    // when the lock is let go.
    vlm::test::LockHolder holder(master, "DELETE FROM People");
    ASSERT_TRUE(holder.held());

    // The exact message, with "\r\n" line breaks and the path twice, that both the print dialog
    // and the preview must show.
    const QString reason =
        QStringLiteral("The records of the database '%1' could not be read:\r\nThe database "
                       "'%1' is locked: another program or window holds it.\r\n\r\n"
                       "Nothing was printed.")
            .arg(master);
    // Print is refused while the dialog stays open; Cancel then ends it, so showPrintDialog
    // returns false.
    const auto printRefused = [&](QDialog &dialog) {
        EXPECT_EQ(dialog.objectName(), "frmPrinter");
        click(dialog, "cmdPrint");
        EXPECT_TRUE(dialog.isVisible());
        click(dialog, "cmdCancel");
    };
    vlm::test::messages().clear();
    EXPECT_FALSE(vlm::test::onModalDialog(printRefused, [&] { return vlm::showPrintDialog(*window); }));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text.toStdString(), reason.toStdString());
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Error);
    EXPECT_FALSE(QFile::exists(pdfOf("Edge")));

    vlm::test::messages().clear();
    vlm::test::onModalDialog(
        [&](QDialog &preview) {
            // The preview's Print opens the print dialog as a modal dialog of its own, which
            // printRefused handles before the preview is rejected.
            vlm::test::onModalDialog(printRefused, [&] {
                click(preview, "cmdPrint");
                return true;
            });
            preview.reject();
        },
        [&] {
            vlm::showPreview(*window);
            return true;
        });
    ASSERT_FALSE(shown().empty());
    // Only the last message is checked, since the preview may show others before the Print.
    EXPECT_EQ(shown().back().text.toStdString(), reason.toStdString());
    EXPECT_FALSE(QFile::exists(pdfOf("Edge")));

    // With the lock released, the same Print attaches the database and prints the 6 records twice:
    // 2 passes of 2 sheets, 4 pages.
    holder.letGo(); // its change was never committed
    vlm::test::messages().clear();
    EXPECT_TRUE(vlm::test::onModalDialog([](QDialog &dialog) { click(dialog, "cmdPrint"); },
                                         [&] { return vlm::showPrintDialog(*window); }));
    EXPECT_TRUE(shown().empty());
    // The failed attach is done again by the run itself, so the window's data source ends up
    // associated.
    EXPECT_TRUE(window->getDatabaseSettings()->isDatabaseAssociated());
    EXPECT_EQ(sheettest::pdfPageCount(pdfOf("Edge")), 4); // two passes of six records on sheets of four
}

TEST_F(PrintDialog, AfterTheDefaultChangedItShowsAndPrintsOnTheNewOneWithTheDocumentsPaper)
{
    frmVLDoc *window = cardWindow(1, 1);
    window->getPrintContext().setReplicas(1);
    // The default is changed after the window is open, so the dialog tells of the change as it
    // opens and shows Office.
    printers.setDefaultPrinter("Office");
    const bool printed = vlm::test::onModalDialog(
        [this](QDialog &dialog) {
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(shown()[0].text, QStringLiteral("Default Printer has been changed."));
            EXPECT_EQ(text(dialog, "lblPrinterName"), QStringLiteral("Office"));
            EXPECT_EQ(text(dialog, "lblDriver"), QStringLiteral("Driver : Laser"));
            click(dialog, "cmdPrint");
        },
        [&] { return vlm::showPrintDialog(*window); });
    EXPECT_TRUE(printed);
    EXPECT_TRUE(QFile::exists(pdfOf("Office")));
    EXPECT_FALSE(QFile::exists(pdfOf("Edge")));
    EXPECT_EQ(modPrinterDriver::getCurrentPrinter()->deviceName, QStringLiteral("Office"));
    if (sheettest::havePoppler()) {
        // At 10 pixels per inch, Letter in landscape, 11 by 8.5 inches, gives 110 by 85: the
        // document's paper and orientation on the new printer.
        const QImage page = sheettest::pdfPage(pdfOf("Office"), 1, 10);
        EXPECT_EQ(page.size(), QSize(110, 85)) << "Letter in landscape";
    }
}

TEST_F(PrintDialog, ARunThatFailsIsToldAndKeepsTheDialogOpen)
{
    struct Case {
        const char *name;
        // Each case changes the scripted printers just before Print and gives the text the error
        // must contain.
        std::function<void(vlm::ScriptedPrinters &)> fault;
        const char *told;
    };
    const Case cases[] = {
        {"a printer that cannot print", [](vlm::ScriptedPrinters &p) { p.setOutputFile("Edge", QString()); },
         "Printer Error"},
        {"a printer that refuses jobs",
         [](vlm::ScriptedPrinters &p) { p.setRefusal("Edge", "The printer \"Edge\" does not accept jobs."); },
         "Nothing was printed on \"Edge\": The printer \"Edge\" does not accept jobs."},
        // Last: it leaves the system without the printer.
        {"a printer that has gone", [](vlm::ScriptedPrinters &p) { p.removePrinter("Edge"); },
         "Printer Error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vlm::test::messages().clear();
        // The output file and the refusal are set back for each case, since an earlier case may
        // have changed them.
        printers.setOutputFile("Edge", pdfOf("Edge"));
        printers.setRefusal("Edge", QString());
        frmVLDoc *window = cardWindow(1, 1);
        clsPageSettings page = window->getPageSettings();
        // Paper number 9 is A4, which Edge offers, so the check after the failure can tell that
        // the document's A4 width was kept.
        page.setPaperSizeNumber(9, true); // A4, which Edge offers
        window->assignPageSettings(&page);
        c.fault(printers);
        const bool printed = vlm::test::onModalDialog(
            [&](QDialog &dialog) {
                click(dialog, "cmdPrint");
                // A failed run keeps the dialog open and shows one error, so the user can try
                // again or cancel.
                EXPECT_TRUE(dialog.isVisible());
                ASSERT_EQ(shown().size(), 1u);
                EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Error);
                EXPECT_TRUE(shown()[0].text.contains(QString::fromUtf8(c.told)))
                    << shown()[0].text.toStdString();
                click(dialog, "cmdCancel");
            },
            [&] { return vlm::showPrintDialog(*window); });
        EXPECT_FALSE(printed);
        // No output file may be left by a failed run.
        EXPECT_FALSE(QFile::exists(pdfOf("Edge")));
        EXPECT_DOUBLE_EQ(window->getPageSettings().getPaperWidth(), A4.paperWidth)
            << "the document's paper kept";
    }
}

TEST_F(PrintDialog, APausedQueueIsToldAfterItTookTheJob)
{
    // A paused queue still takes the job; the notice comes after the run, as information, and the
    // dialog closes.
    const QString paused =
        QStringLiteral("The printer \"Edge\" is paused: the job waits in its queue until the "
                       "printer is resumed.");
    printers.setNotice("Edge", paused);
    frmVLDoc *window = cardWindow(1, 1);
    window->getPrintContext().setReplicas(1);
    const bool printed = vlm::test::onModalDialog([](QDialog &dialog) { click(dialog, "cmdPrint"); },
                                                  [&] { return vlm::showPrintDialog(*window); });
    EXPECT_TRUE(printed);
    EXPECT_TRUE(QFile::exists(pdfOf("Edge")));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, paused);
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Information);
}

TEST_F(PrintDialog, PrintSetupShowsTheDocumentsPaperAndOrientationAndTakesThePrinter)
{
    frmVLDoc *window = cardWindow();
    clsPageSettings page = window->getPageSettings();
    // The document is on A4 while the printer starts on Letter; the setup must be opened on the
    // document's paper 9 and landscape, on the current device "Edge".
    page.setPaperSizeNumber(9, true); // A4, while the printer starts on Letter
    window->assignPageSettings(&page);
    frmPrinter dialog(*window);
    // The scripted setup returns "Office" with no file, and the dialog must show it without
    // telling of a default change.
    vlm::test::printerSetup().answer(vlm::PrinterSetupChoice{"Office", {}});
    click(dialog, "cmdProperties");
    ASSERT_EQ(vlm::test::printerSetup().shown().size(), 1u);
    EXPECT_EQ(vlm::test::printerSetup().shown()[0].deviceName, QStringLiteral("Edge"));
    EXPECT_EQ(vlm::test::printerSetup().shown()[0].orientation, modPrinterDriver::Landscape);
    EXPECT_EQ(vlm::test::printerSetup().shown()[0].paperNumber, 9);
    EXPECT_EQ(text(dialog, "lblPrinterName"), QStringLiteral("Office"));
    EXPECT_TRUE(shown().empty()) << "the choice is no change of the default to tell";

    // A failing setup shows "Printer error" as an error.
    vlm::test::printerSetup().fail();
    click(dialog, "cmdProperties");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, QStringLiteral("Printer error"));
    EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Error);

    // The third opening gets no scripted answer; the expectation that the message count stays at 1
    // treats it as cancelled.
    click(dialog, "cmdProperties"); // cancelled: nothing said
    EXPECT_EQ(shown().size(), 1u);
}

// The printer setup window itself, on the two printers that print into
// files of their own (no print queues of the machine's).
class PrinterSetupWindow : public PrintDialog {
protected:
    void SetUp() override
    {
        PrintDialog::SetUp();
        printerFakes.install(vlm::services::printerSetup, nullptr);
    }
    // Chooses the printer and presses OK.
    static void choose(QDialog &setup, const QString &printer)
    {
        EXPECT_EQ(setup.windowTitle(), QStringLiteral("Vellumo page setup"));
        auto *printers = child<QComboBox>(setup, "cboPrinter");
        const int entry = printers->findText(printer);
        ASSERT_GE(entry, 0) << printer.toStdString();
        printers->setFocus();
        while (printers->currentIndex() != entry)
            QTest::keyClick(printers, entry > printers->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        click(setup, "cmdOK");
    }
};

TEST_F(PrinterSetupWindow, OffersEveryPrinterAndThePdfFileWithTheirOwnPapers)
{
    frmVLDoc *window = cardWindow();
    frmPrinter dialog(*window);
    vlm::test::onModalDialog(
        [](QDialog &setup) {
            // The list holds both scripted printers and then the PDF file printer, and it opens on
            // the current one, "Edge".
            auto *printers = child<QComboBox>(setup, "cboPrinter");
            QStringList names;
            for (int i = 0; i < printers->count(); ++i)
                names.append(printers->itemText(i));
            EXPECT_EQ(names, (QStringList{"Edge", "Office", "Print to File (PDF)"}));
            EXPECT_EQ(printers->currentText(), "Edge");
            // The document's paper and orientation, which every run applies:
            // shown, not offered.
            EXPECT_TRUE(child<QRadioButton>(setup, "optLandscape")->isChecked())
                << "the document's orientation";
            EXPECT_FALSE(child<QRadioButton>(setup, "optLandscape")->isEnabled());
            EXPECT_FALSE(child<QRadioButton>(setup, "optPortrait")->isEnabled());
            auto *papers = child<QComboBox>(setup, "cboPaper");
            EXPECT_FALSE(papers->isEnabled());
            // The paper list, shown but disabled, holds Edge's 2 papers and is on the document's
            // Letter. Office has 1, while the PDF printer lists more than 20 named papers, A4
            // among them.
            EXPECT_EQ(papers->count(), 2);
            EXPECT_EQ(papers->currentText(), "Letter");
            EXPECT_TRUE(child<QLabel>(setup, "lblPaperNote")->text().startsWith("The document's paper"));
            EXPECT_FALSE(child<QLineEdit>(setup, "txtOutputFile")->isEnabled());

            printers->setCurrentIndex(1);
            EXPECT_EQ(papers->count(), 1);
            EXPECT_EQ(papers->currentText(), "Letter");
            // The PDF file takes every named paper and needs its file.
            printers->setCurrentIndex(2);
            EXPECT_GT(papers->count(), 20);
            EXPECT_GE(papers->findText("A4"), 0);
            EXPECT_TRUE(child<QLineEdit>(setup, "txtOutputFile")->isEnabled());
            // With the PDF printer, OK stays disabled until a file name is typed.
            EXPECT_FALSE(child<QPushButton>(setup, "cmdOK")->isEnabled());
            type(child<QLineEdit>(setup, "txtOutputFile"), "/tmp/x.pdf");
            EXPECT_TRUE(child<QPushButton>(setup, "cmdOK")->isEnabled());
            // Escape closes the setup as a cancel, so the current printer stays "Edge" and nothing
            // is said.
            QTest::keyClick(&setup, Qt::Key_Escape);
            EXPECT_FALSE(setup.isVisible());
        },
        [&] {
            click(dialog, "cmdProperties");
            return true;
        });
    // Cancelled: the printer stays, nothing said.
    EXPECT_EQ(modPrinterDriver::getCurrentPrinter()->deviceName, "Edge");
    EXPECT_TRUE(shown().empty());
}

TEST_F(PrinterSetupWindow, TheChosenPrinterBecomesTheDefaultAndTakesTheJobUnderTheDocumentsCaption)
{
    frmVLDoc *window = cardWindow(1, 1);
    window->getPrintContext().setReplicas(1);
    frmPrinter dialog(*window);
    // The dialog is shown so the test can tell that Print closes it.
    dialog.show();
    vlm::test::onModalDialog([](QDialog &setup) { choose(setup, "Office"); },
                             [&] {
                                 click(dialog, "cmdProperties");
                                 return true;
                             });
    EXPECT_TRUE(shown().empty()) << "the choice is no change of the default to tell";
    EXPECT_EQ(text(dialog, "lblPrinterName"), "Office");
    EXPECT_EQ(text(dialog, "lblDriver"), "Driver : Laser");
    EXPECT_EQ(text(dialog, "lblPort"), "Port [ lp1]");
    // Choosing in the setup makes the chosen printer the program's default without a message, and
    // the next dialog opens on it.
    EXPECT_EQ(modPrinterDriver::getDefaultPrinterName(), "Office");

    click(dialog, "cmdPrint");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QFile::exists(pdfOf("Office")));
    EXPECT_FALSE(QFile::exists(pdfOf("Edge")));
    if (sheettest::havePoppler()) {
        // The job takes the document window's caption as its title, read back from the PDF.
        EXPECT_EQ(sheettest::pdfTitle(pdfOf("Office")), window->caption());
    }

    // The next print dialog opens on it without a word.
    frmPrinter next(*window);
    EXPECT_EQ(text(next, "lblPrinterName"), "Office");
    EXPECT_TRUE(shown().empty());
}

TEST_F(PrinterSetupWindow, OpensOnTheDocumentsPaperAndTheChosenPrinterIsTheProgramsAtTheNextStart)
{
    frmVLDoc *window = cardWindow(1, 1);
    clsPageSettings page = window->getPageSettings();
    // The document is on A4 in portrait; Edge starts on Letter and Office has no A4, so Office's
    // paper list has nothing selected (index −1) and the note explains why.
    page.setPaperSizeNumber(9, true); // A4; Edge starts on Letter, Office has none
    page.setPrintOrientation(modPrinterDriver::Portrait);
    window->assignPageSettings(&page);
    {
        frmPrinter dialog(*window);
        vlm::test::onModalDialog(
            [](QDialog &setup) {
                EXPECT_EQ(child<QComboBox>(setup, "cboPaper")->currentText(), "A4");
                EXPECT_TRUE(child<QRadioButton>(setup, "optPortrait")->isChecked());
                auto *printers = child<QComboBox>(setup, "cboPrinter");
                printers->setCurrentIndex(printers->findText("Office"));
                EXPECT_EQ(child<QComboBox>(setup, "cboPaper")->currentIndex(), -1);
                EXPECT_EQ(child<QLabel>(setup, "lblPaperNote")->text(),
                          "This printer does not offer the document's paper: choose another printer, or "
                          "another paper in Page Setup.");
                choose(setup, "Office");
            },
            [&] {
                click(dialog, "cmdProperties");
                return true;
            });
    }
    // The program's own settings keep it; the system's default stays.
    EXPECT_EQ(printers.defaultPrinterName(), QStringLiteral("Edge"));
    // Installing the printers again stands for the next start. The program's default is then
    // "Office", read from its settings, and the next dialog opens on it without a word.
    printerFakes.install(vlm::services::printerSystem, &printers); // the next start
    EXPECT_EQ(modPrinterDriver::getDefaultPrinterName(), QStringLiteral("Office"));
    EXPECT_EQ(modPrinterDriver::getCurrentPrinter()->deviceName, QStringLiteral("Office"));
    frmPrinter next(*window);
    EXPECT_EQ(text(next, "lblPrinterName"), QStringLiteral("Office"));
    EXPECT_TRUE(shown().empty());
}

TEST_F(PrinterSetupWindow, ThePdfFileChoicePrintsIntoTheFileNamed)
{
    frmVLDoc *window = cardWindow(2, 2);
    window->getPrintContext().setReplicas(5);
    const QString file = output.filePath("chosen/cards.pdf");
    QDir().mkpath(output.filePath("chosen"));
    frmPrinter dialog(*window);
    dialog.show();
    vlm::test::onModalDialog(
        [&](QDialog &setup) {
            // The file is chosen through the browse button's save dialog.
            vlm::test::fileDialogs().answerSave(vlm::FileChoice{file});
            auto *printers = child<QComboBox>(setup, "cboPrinter");
            printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            click(setup, "cmdBrowse");
            ASSERT_EQ(vlm::test::fileDialogs().savesShown().size(), 1u);
            EXPECT_EQ(vlm::test::fileDialogs().savesShown()[0].filters[0].pattern, "*.pdf");
            EXPECT_EQ(child<QLineEdit>(setup, "txtOutputFile")->text(), file);
            choose(setup, "Print to File (PDF)");
        },
        [&] {
            click(dialog, "cmdProperties");
            return true;
        });
    EXPECT_EQ(text(dialog, "lblPrinterName"), "Print to File (PDF)");
    // For the PDF printer the port shows the chosen file.
    EXPECT_EQ(text(dialog, "lblPort"), "Port [ " + file + "]");

    click(dialog, "cmdPrint");
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(pdfOf("Edge")));
    if (sheettest::havePoppler()) {
        // The 5 replicas on sheets of 4 make 2 pages in the chosen file, titled with the window's
        // caption.
        EXPECT_EQ(sheettest::pdfPageCount(file), 2);
        EXPECT_EQ(sheettest::pdfTitle(file), window->caption());
    }

    // The setup opens on the file again.
    vlm::test::onModalDialog(
        [&](QDialog &setup) {
            EXPECT_EQ(child<QComboBox>(setup, "cboPrinter")->currentText(), "Print to File (PDF)");
            EXPECT_EQ(child<QLineEdit>(setup, "txtOutputFile")->text(), file);
            click(setup, "cmdCancel");
        },
        [&] {
            // A new dialog on the same window opens the setup on the PDF printer and the same
            // file.
            frmPrinter again(*window);
            click(again, "cmdProperties");
            return true;
        });
}

TEST_F(PrintDialog, ItsEditPageSetupAndPreviewOpenTheirDialogsOnTheWindow)
{
    frmVLDoc *window = cardWindow();
    frmPrinter dialog(*window);
    vlm::test::onModalDialog(
        [](QDialog &options) {
            EXPECT_EQ(options.objectName(), QStringLiteral("frmBulkPrinting"));
            // The options set 12 specified copies, and the print dialog is expected to show them
            // again in txtReplicas at once.
            click(options, "optSpecifyReplicas");
            type(child<QLineEdit>(options, "txtCopies"), QStringLiteral("12"));
            click(options, "cmdOK");
        },
        [&] {
            click(dialog, "cmdBulkPrint");
            return 0;
        });
    EXPECT_EQ(text(dialog, "txtReplicas"), QStringLiteral("12")); // the options shown again
    EXPECT_EQ(window->getPrintContext().getReplicas(), 12);

    vlm::test::onModalDialog(
        [](QDialog &pageSettings) {
            EXPECT_EQ(pageSettings.objectName(), QStringLiteral("frmPGSet"));
            // Three columns entered in page setup reach the window's page settings.
            type(child<QLineEdit>(pageSettings, "txtNoCol"), QStringLiteral("3"));
            click(pageSettings, "cmdOk");
        },
        [&] {
            click(dialog, "cmdPageSetup");
            return 0;
        });
    EXPECT_EQ(window->getPageSettings().getNumOfCols(), 3);

    vlm::test::onModalDialog(
        [](QDialog &preview) {
            EXPECT_EQ(preview.objectName(), QStringLiteral("frmPreview"));
            // A preview opened from the print dialog cannot print, and it shows the 12 copies as
            // "12 cards".
            EXPECT_FALSE(child<QWidget>(preview, "cmdPrint")->isEnabled());
            EXPECT_EQ(child<QLabel>(preview, "lblCopies")->text(), QStringLiteral("12 cards"));
            QTest::keyClick(&preview, Qt::Key_Escape);
        },
        [&] {
            click(dialog, "cmdPrintPreview");
            return 0;
        });
    click(dialog, "cmdHelp");
    // Help opens context 136 once.
    EXPECT_EQ(vlm::test::help().contexts(), std::vector<int32_t>{136});
    EXPECT_TRUE(shown().empty());
}

TEST_F(PrintDialog, WithoutAPrintingSystemItPrintsIntoAPdfFile)
{
    // With both printers removed and no default, the PDF file printer is the only one, with no
    // file, so the port shows empty.
    printers.removePrinter("Edge");
    printers.removePrinter("Office");
    printers.setDefaultPrinter("");
    frmVLDoc *window = cardWindow(2, 2);
    window->getPrintContext().setReplicas(5);
    const QString file = output.filePath("cards.pdf");
    const bool printed = vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            // The PDF file printer is the one there is.
            EXPECT_EQ(text(dialog, "lblPrinterName"), QStringLiteral("Print to File (PDF)"));
            EXPECT_EQ(text(dialog, "lblPort"), QStringLiteral("Port [ ]"));
            // The single message comes from the printers the test began with: the default "Edge"
            // was removed.
            ASSERT_EQ(shown().size(), 1u); // from the printers the test began with
            EXPECT_EQ(shown()[0].text, QStringLiteral("Default Printer has been changed."));
            vlm::test::messages().clear();
            // Print with no file chosen keeps the dialog open and asks for a file in Print Setup.
            click(dialog, "cmdPrint"); // no file chosen yet
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(
                shown()[0].text,
                QStringLiteral("No PDF file has been chosen to print into. Choose one in Print Setup."));
            // The scripted setup gives the PDF printer with the file, which the port label then
            // shows.
            vlm::test::printerSetup().answer(vlm::PrinterSetupChoice{"Print to File (PDF)", file});
            click(dialog, "cmdProperties");
            EXPECT_EQ(text(dialog, "lblPort"), "Port [ " + file + "]");
            click(dialog, "cmdPrint");
            EXPECT_FALSE(dialog.isVisible());
        },
        [&] { return vlm::showPrintDialog(*window); });
    EXPECT_TRUE(printed);
    // The run adds no message; the one left is the no-file message shown after the clear.
    EXPECT_EQ(shown().size(), 1u);
    ASSERT_TRUE(QFile::exists(file));
    if (sheettest::havePoppler()) {
        // 5 replicas on a 2 × 2 sheet make 2 pages.
        EXPECT_EQ(sheettest::pdfPageCount(file), 2);
    }
}

// Print to File over a file that is there: the question, whose default
// keeps the file, unless this window printed it during this run.
TEST_F(PrinterSetupWindow, PrintAsksBeforeWritingOverAFileTheWindowDidNotPrint)
{
    const QString file = output.filePath("cards.pdf");
    const QByteArray before = QByteArrayLiteral("another program's file");
    {
        QFile other(file);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(before);
    }
    const auto bytes = [&] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    // The question names the file and uses "\r\n", and its default button 1 is No, so pressing
    // Enter keeps the file.
    const QString question = file + " already exists.\r\nDo you want to replace it?";
    frmVLDoc *first = cardWindow(1, 1);
    first->getPrintContext().setReplicas(1);
    frmPrinter dialog(*first);
    dialog.show();
    vlm::test::onModalDialog(
        [&](QDialog &setup) {
            auto *printers = child<QComboBox>(setup, "cboPrinter");
            printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
            type(child<QLineEdit>(setup, "txtOutputFile"), file);
            choose(setup, "Print to File (PDF)");
        },
        [&] {
            click(dialog, "cmdProperties");
            return true;
        });

    // No, the default: nothing written, the dialog stays.
    click(dialog, "cmdPrint");
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, question);
    EXPECT_EQ(shown()[0].buttons, vlm::MessageButtons::YesNo);
    EXPECT_EQ(shown()[0].defaultButton, 1);
    EXPECT_TRUE(dialog.isVisible());
    // After the default No, the other program's bytes are untouched and the dialog stays.
    EXPECT_EQ(bytes(), before);

    // Yes: written over.
    vlm::test::messages().clear();
    vlm::test::messages().answer(vlm::MessageAnswer::Yes);
    click(dialog, "cmdPrint");
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_FALSE(dialog.isVisible());
    // Yes writes the PDF over the file and closes the dialog.
    EXPECT_TRUE(bytes().startsWith("%PDF"));

    // The same window again: its own file, no question.
    vlm::test::messages().clear();
    frmPrinter again(*first);
    again.show();
    // The window printed this file during the run, so printing it again asks nothing.
    click(again, "cmdPrint");
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(again.isVisible());

    // Another document into the file the first printed: asked.
    frmVLDoc *second = cardWindow(1, 1);
    second->getPrintContext().setReplicas(1);
    frmPrinter other(*second);
    other.show();
    // The bytes the first window wrote are kept so the test can show that the second window's
    // unanswered question leaves them as they were.
    const QByteArray firsts = bytes();
    click(other, "cmdPrint");
    ASSERT_EQ(shown().size(), 1u);
    // A file another window printed counts as not this window's own.
    EXPECT_EQ(shown()[0].text, question);
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(bytes(), firsts);
}

// A file the window printed into and another program then replaced, wrote
// or touched is asked about again (default No keeps the other program's);
// one left as the window wrote it is not.
TEST_F(PrintDialog, PrintAsksAgainBeforeWritingOverAFileChangedSinceTheWindowPrintedIt)
{
    const QString file = output.filePath("cards.pdf");
    struct Case {
        const char *name;
        std::function<void()> change;
    };
    // Each case changes the file after the window printed it: a rename over it, a write in place,
    // or a new modification time alone.
    const QByteArray theirs = QByteArrayLiteral("another program's file");
    const auto write = [&](const QString &path, const QByteArray &bytes) {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly | QIODevice::Truncate));
        other.write(bytes);
    };
    const Case cases[] = {
        {"replaced by another file",
         [&] {
             write(file + ".new", theirs);
             ASSERT_TRUE(::rename(QFile::encodeName(file + ".new"), QFile::encodeName(file)) == 0);
         }},
        {"written over in place", [&] { write(file, theirs); }},
        {"touched",
         [&] {
             QFile touched(file);
             ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
             // Only the modification time moves, an hour back, and the bytes stay as the window
             // wrote them; this is still counted as a change.
             ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                             QFileDevice::FileModificationTime));
         }},
    };
    const auto bytes = [&] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no file and a new window, so its first Print asks nothing.
        QFile::remove(file);
        frmVLDoc *window = cardWindow(1, 1);
        window->getPrintContext().setReplicas(1);
        frmPrinter dialog(*window);
        dialog.show();
        // The scripted setup chooses the PDF printer and the file; the first Print writes it
        // without a question.
        vlm::test::printerSetup().answer(vlm::PrinterSetupChoice{"Print to File (PDF)", file});
        click(dialog, "cmdProperties");
        click(dialog, "cmdPrint");
        ASSERT_TRUE(bytes().startsWith("%PDF"));
        ASSERT_TRUE(shown().empty());

        c.change();
        const QByteArray changed = bytes();
        frmPrinter again(*window);
        again.show();
        click(again, "cmdPrint");
        ASSERT_EQ(shown().size(), 1u);
        // The changed file gets its own wording, naming the change since this window printed into
        // it, again with default No.
        EXPECT_EQ(shown()[0].text, file
                                       + " was changed by another program since this window printed into "
                                         "it.\r\nDo you want to replace it?");
        EXPECT_EQ(shown()[0].defaultButton, 1);
        EXPECT_TRUE(again.isVisible());
        // Unanswered, the question leaves the file as the change made it.
        EXPECT_EQ(bytes(), changed);
        vlm::test::messages().clear();
    }
}

// Print to File into a place that cannot take the file: the reason is said,
// no file is left, and the dialog stays open to choose another file.
TEST_F(PrinterSetupWindow, AFileThatCannotBeWrittenIsSaidAndTheDialogStaysUsable)
{
    QFile plain(output.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // "plain.txt" is a file, so a path under it has no folder, and "taken.pdf" is a folder where
    // the PDF file should go.
    QDir().mkpath(output.filePath("taken.pdf"));
    struct Case {
        const char *name;
        QString file;
        QString reason;
    };
    const Case cases[] = {
        {"a folder that does not exist", output.filePath("missing/cards.pdf"),
         "the folder \"" + output.filePath("missing") + "\" does not exist"},
        {"a folder under a file", output.filePath("plain.txt/cards.pdf"),
         "the folder \"" + output.filePath("plain.txt") + "\" does not exist"},
        {"a folder in the file's place", output.filePath("taken.pdf"), {}},
    };
    // A single dialog serves every case and the final good file, to show that it stays usable
    // after each failure.
    frmVLDoc *window = cardWindow(1, 1);
    window->getPrintContext().setReplicas(1);
    frmPrinter dialog(*window);
    dialog.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vlm::test::messages().clear();
        vlm::test::onModalDialog(
            [&](QDialog &setup) {
                auto *printers = child<QComboBox>(setup, "cboPrinter");
                printers->setCurrentIndex(printers->findText("Print to File (PDF)"));
                type(child<QLineEdit>(setup, "txtOutputFile"), c.file);
                choose(setup, "Print to File (PDF)");
            },
            [&] {
                click(dialog, "cmdProperties");
                return true;
            });
        click(dialog, "cmdPrint");
        EXPECT_TRUE(dialog.isVisible());
        // The dialog still reports the cancel action, since nothing was printed.
        EXPECT_TRUE(dialog.isCancelAction());
        ASSERT_EQ(shown().size(), 1u);
        EXPECT_EQ(shown()[0].icon, vlm::MessageIcon::Error);
        const QString said = shown()[0].text;
        EXPECT_TRUE(said.startsWith("The PDF file \"" + c.file + "\" cannot be written: "))
            << said.toStdString();
        if (!c.reason.isEmpty()) {
            EXPECT_TRUE(said.endsWith(c.reason + ".")) << said.toStdString();
        }
        // No file may be left at the path, whether or not the path already held a folder.
        EXPECT_FALSE(QFileInfo(c.file).isFile());
    }
    // Another file, and the same dialog prints.
    const QString file = output.filePath("cards.pdf");
    vlm::test::onModalDialog(
        [&](QDialog &setup) {
            // The setup opens on the PDF printer again, so only the file is typed before OK.
            type(child<QLineEdit>(setup, "txtOutputFile"), file);
            click(setup, "cmdOK");
        },
        [&] {
            click(dialog, "cmdProperties");
            return true;
        });
    click(dialog, "cmdPrint");
    EXPECT_FALSE(dialog.isVisible());
    // Printing into the writable file closes the dialog, and it no longer reports the cancel
    // action.
    EXPECT_FALSE(dialog.isCancelAction());
    EXPECT_TRUE(QFileInfo(file).isFile());
}

// Both dialogs show the record range the run prints: a design without a
// database prints its one design, record 0 of 1.
TEST_F(PrintDialog, BothDialogsShowTheSameEndingRecord)
{
    struct Case {
        const char *name;
        // The range is zero-based: 3 names end at record 2, and an empty table or no database ends
        // at 0.
        int records; // -1 without a database
        const char *end;
    };
    const Case cases[] = {{"no database", -1, "0"}, {"an empty table", 0, "0"}, {"three names", 3, "2"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        frmVLDoc *window = cardWindow();
        if (c.records >= 0)
            attachNames(*window, c.records);
        frmPrinter printer(*window);
        EXPECT_EQ(text(printer, "txtEndRec"), QString::fromLatin1(c.end));
        EXPECT_EQ(text(printer, "txtStartRec"), QStringLiteral("0"));
        vlm::test::onModalDialog(
            [&](QDialog &options) {
                EXPECT_EQ(child<QLineEdit>(options, "txtEndRec")->text(), QString::fromLatin1(c.end));
                // The options show the same end record and the same total as the print dialog.
                EXPECT_EQ(child<QLineEdit>(options, "txtTotalRecords")->text(),
                          text(printer, "lblTotalRecords"));
                click(options, "cmdCancel");
            },
            [&] {
                click(printer, "cmdBulkPrint");
                return 0;
            });
    }
}

TEST_F(PrintDialog, OpenedFromThePreviewItsDocumentButtonsAreOff)
{
    frmVLDoc *window = cardWindow();
    frmPrinter dialog(*window);
    // The call turns off the buttons that open the document's own dialogs, while Print stays
    // available.
    dialog.disableDocumentButtons();
    for (const char *name : {"cmdPageSetup", "cmdPrintPreview", "cmdBulkPrint"})
        EXPECT_FALSE(child<QWidget>(dialog, name)->isEnabled()) << name;
    EXPECT_TRUE(child<QWidget>(dialog, "cmdPrint")->isEnabled());
}

} // namespace

namespace {

// The controls that a screen reader finds without a name, on every tab.
QStringList unnamedControls(QDialog &dialog)
{
    QStringList unnamed;
    const auto check = [&] {
        for (QWidget *control : dialog.findChildren<QWidget *>()) {
            // Controls that take no focus or are hidden within the dialog are skipped, so labels
            // and controls on other tabs are not counted here.
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&dialog))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            // The '&' of a mnemonic is removed before the check, so a name that is only a mnemonic
            // mark counts as no name.
            if (!accessible
                || accessible->text(QAccessible::Name).remove(QLatin1Char('&')).trimmed().isEmpty())
                unnamed << dialog.objectName() + QLatin1Char(' ') + control->metaObject()->className()
                               + QLatin1Char(' ') + control->objectName();
        }
    };
    check();
    // Every tab is made current in turn, because its controls are visible to the dialog only then.
    for (QTabWidget *tabs : dialog.findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check();
        }
    // Controls outside the tabs are checked on every pass, so duplicates are removed.
    unnamed.removeDuplicates();
    return unnamed;
}

// The Collated box only shows the print options' setting: a reader hears a
// read-only check box with nothing to press, and the Tab key passes it by.
TEST_F(PrintDialog, TheCollatedBoxIsReadOnlyToAScreenReader)
{
    frmPrinter printer(*cardWindow());
    auto *collated = printer.findChild<QCheckBox *>(QStringLiteral("chkCollated"));
    ASSERT_NE(collated, nullptr);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(collated);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Collated"));
    // The box must read as read-only with no actions, and it takes no focus, so Tab skips it; its
    // checked state still follows the options.
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_EQ(bool(accessible->state().checked), collated->isChecked());
    QAccessibleActionInterface *actions = accessible->actionInterface();
    EXPECT_TRUE(!actions || actions->actionNames().isEmpty());
    EXPECT_EQ(collated->focusPolicy(), Qt::NoFocus);
}

TEST_F(PrintDialog, EveryPrintWindowNamesItsControls)
{
    frmVLDoc *window = cardWindow();
    // Joining the names into one string makes a failure list every unnamed control. Rejecting then
    // lets the modal calls return.
    const auto unnamedOf = [](QDialog &dialog) {
        EXPECT_EQ(unnamedControls(dialog).join(QStringLiteral(", ")).toStdString(), "");
        dialog.reject();
    };
    frmPrinter printer(*window);
    printer.show();
    unnamedOf(printer);
    frmPreview preview(*window);
    // The preview needs its pages generated before it is shown.
    ASSERT_TRUE(preview.generatePreview());
    preview.show();
    unnamedOf(preview);
    // The page settings and print options dialogs are modal, so they are checked from the modal
    // handler.
    vlm::test::onModalDialog(unnamedOf, [&] { return vlm::showPageSettings(*window); });
    vlm::test::onModalDialog(unnamedOf, [&] { return vlm::showPrintOptions(*window); });
}

} // namespace
