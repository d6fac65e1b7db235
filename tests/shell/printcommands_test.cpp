// The main window's Printing commands on the active document window: Page
// Settings, Preview, Print and Print Options each open their dialog for it;
// without a printing system Print offers the PDF file printer.

#include "tests/support/programobjects.h"
#include "datamerge/clsDBField.h"
#include "document/services.h"
#include "datamerge/clsDatabase.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "platform/database.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrinterDriver.h"
#include "shell/actionregistry.h"
#include "tests/shell/mainwindowfixture.h"
#include "tests/support/modaldialog.h"
#include "tests/support/scriptedmessages.h"

#include <QAction>
#include <QDialog>
#include <QLabel>

namespace {

// Fixture whose printing system is a set of scripted printers with one printer, "Office", made the
// default and installed in place of the platform's printer service for each test.
class MainWindowPrinting : public vlm::test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // "Office" has the driver "Laser" on port "lp1" and offers a single Letter paper of 8.5 by
        // 11 inches.
        printers.addPrinter({{"Office", "Laser", "lp1"}, {{1, "Letter", {8.5, 11, 0, 0, 0, 0}}}, 1});
        printers.setDefaultPrinter("Office");
        printerFakes.install(vlm::services::printerSystem, &printers);
        // Read once after the install, so the driver module knows "Office" as the default before
        // any test changes the printers. The test that removes it relies on this to get "Default
        // Printer has been changed."
        modPrinterDriver::getDefaultPrinterName();
        // The program objects are registered through printerFakes, the same object whose restore()
        // runs at teardown.
        vlm::test::registerProgramObjectsFor(printerFakes);
    }
    void TearDown() override
    {
        // The window fixture is torn down before the fakes are restored, so windows that are still
        // open close while the scripted printers are in place.
        MainWindowFixture::TearDown();
        printerFakes.restore();
    }
    // The name of the dialog that the command opens.
    QString dialogOf(frmMain &w, const char *command)
    {
        // Stays empty when the command opens no modal dialog, so the expectation then reports the
        // command's empty result.
        QString opened;
        vlm::test::onModalDialog(
            [&](QDialog &dialog) {
                opened = dialog.objectName();
                // Rejecting returns control to trigger(), so the next command can run against the
                // same window and document.
                dialog.reject();
            },
            [&] {
                w.actionRegistry().action(QLatin1String(command))->trigger();
                return 0;
            });
        return opened;
    }

    // Declared before printerFakes, which holds its address after install(), so it outlives the
    // fakes when the fixture is destroyed.
    vlm::ScriptedPrinters printers;
    vlm::test::FakeServices printerFakes;
};

TEST_F(MainWindowPrinting, EachCommandOpensItsDialogForTheActiveDocument)
{
    frmMain &w = loadedWindow();
    openDocument(DocumentType::BusinessCard);
    EXPECT_EQ(dialogOf(w, "PrintPageSettings"), QStringLiteral("frmPGSet"));
    EXPECT_EQ(dialogOf(w, "PrintPreview"), QStringLiteral("frmPreview"));
    EXPECT_EQ(dialogOf(w, "PrintPrinterSettings"), QStringLiteral("frmPrinter"));
    EXPECT_EQ(dialogOf(w, "PrintBulkPrintOptions"), QStringLiteral("frmBulkPrinting"));
    // None of the four commands may show a message while a printer and a document are there.
    EXPECT_TRUE(vlm::test::messages().shown().empty());
}

TEST_F(MainWindowPrinting, PrintWithoutAPrintingSystemOffersThePdfFilePrinter)
{
    frmMain &w = loadedWindow();
    openDocument(DocumentType::Label);
    // With the only printer gone and the default cleared, the print dialog can only show the PDF
    // file printer.
    printers.removePrinter("Office");
    printers.setDefaultPrinter("");
    QString printer;
    vlm::test::onModalDialog(
        [&](QDialog &dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmPrinter"));
            if (auto *name = dialog.findChild<QLabel *>(QStringLiteral("lblPrinterName")))
                printer = name->text();
            dialog.reject();
        },
        [&] {
            w.actionRegistry().action(QStringLiteral("PrintPrinterSettings"))->trigger();
            return 0;
        });
    EXPECT_EQ(printer, QStringLiteral("Print to File (PDF)"));
    ASSERT_EQ(vlm::test::messages().shown().size(), 1u); // Office was the default
    EXPECT_EQ(vlm::test::messages().shown()[0].text, QStringLiteral("Default Printer has been changed."));
}

TEST_F(MainWindowPrinting, PreviewOfAMergeWithoutReplicasGivesThemASheetFirst)
{
    frmMain &w = loadedWindow();
    frmVLDoc *doc = openDocument(DocumentType::BusinessCard);
    clsPageSettings page = doc->getPageSettings();
    // A custom layout of 5 rows by 2 columns puts 10 cards on a sheet, the count the preview is
    // expected to give the replicas.
    page.setPageLayout(PageLayout::Custom);
    page.setNumOfRows(5);
    page.setNumOfCols(2);
    doc->assignPageSettings(&page);
    const QString path = folder.file("people.db");
    {
        std::unique_ptr<vlm::Database> database = vlm::Database::create(path);
        database->createTable("People", {{"Name", vlm::FieldType::Text, 30}});
        std::unique_ptr<vlm::Recordset> adding = database->openRecordset(vlm::Query{"People"});
        for (int r = 0; r < 25; ++r) {
            adding->addNew();
            adding->setValue("Name", QStringLiteral("Person %1").arg(r));
            adding->update();
        }
    }
    auto source = std::make_shared<clsDatabase>();
    ASSERT_TRUE(source->associateDatabase(path));
    doc->setDatabaseSettings(source);
    clsDBField name;
    name.setFieldName("Name");
    auto field = std::make_shared<clsObject>();
    field->setObjectData(ObjectType::DatabaseField, &name);
    // A database field on layer 1 makes the design a merge over the People records.
    doc->getDocLayers().getLayerItem(1)->addObjectToLayer(1, field);
    clsPrintContext &context = doc->getPrintContext();
    // Specified cards with zero replicas is the state the preview fills in: 0 becomes one sheet of
    // cards, 5 × 2 = 10.
    context.setVolumeOption(VolumeOption::SpecifyCards);
    context.setReplicas(0);
    EXPECT_EQ(dialogOf(w, "PrintPreview"), QStringLiteral("frmPreview"));
    EXPECT_EQ(context.getReplicas(), 10);
}

} // namespace
