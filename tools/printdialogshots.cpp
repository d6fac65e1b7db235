/*
 * Builds a temporary merge table of 45 people, a label document window bound to it and a set of
 * scripted printers. It then shows each print-related dialog over that window and saves its
 * picture through the caller's callback. The document host and the printer system are installed
 * for the whole run and set back to null at the end; the message service is swapped only while the
 * printing message boxes are captured. Each dialog lives in its own block, so it is destroyed
 * before the next one. The window's print context and the default printer carry state from one
 * step to the next, so the order of the steps matters.
 */
#include "tools/printdialogshots.h"
#include "tools/shotdocuments.h"

#include "datamerge/clsAutoNumber.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "document/layers/clsCollLayers.h"
#include "document/layers/clsLayer.h"
#include "document/objects/clsObject.h"
#include "document/objects/objecttype.h"
#include "editor/frmAutoNumber.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"
#include "editor/services.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "platform/pdffileprinter.h"
#include "platform/printersetupwindow.h"
#include "platform/printingsystemthread.h"
#include "platform/scriptedprinters.h"
#include "platform/services.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrinterDriver.h"
#include "shell/print/frmBulkPrinting.h"
#include "shell/print/frmPGSet.h"
#include "shell/print/frmPreview.h"
#include "shell/print/frmPrintProgress.h"
#include "shell/print/frmPrinter.h"
#include "tools/shotmessages.h"

#include <QAbstractButton>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace vlm::tools {
namespace {

// Builds one merge field at left 40 and the given top. Its text is the column name in angle
// brackets, formatted by rtf at the given point size and weight. Its picture is made against the
// page settings, and the field is then wrapped in a new clsObject and added to the layer.
void addField(clsLayer &layer, clsPageSettings &page, const QString &column, int32_t top, double points,
              bool bold)
{
    clsDBField field;
    field.setFieldName(column);
    field.getTextProperties().setTextRTF(rtf(QStringLiteral("<%1>").arg(column), points, bold));
    field.setLeft(40);
    field.setTop(top);
    field.recreatePicture(page, false, 0, nullptr);
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::DatabaseField, &field);
    layer.addObjectToLayer(1, object);
}

// A table "People" of 45 names and cities.
bool makePeople(const QString &path)
{
    // ExistingFile::Replace means a file already at the path is replaced rather than reused. A
    // null database means it could not be created, and the sample is given up.
    std::unique_ptr<Database> database = Database::create(path, ExistingFile::Replace);
    if (!database)
        return false;
    database->createTable(QStringLiteral("People"), {{QStringLiteral("Name"), FieldType::Text, 50},
                                                     {QStringLiteral("City"), FieldType::Text, 50}});
    // All rows go through one recordset: each addNew, two setValue calls and one update write one
    // record.
    const std::unique_ptr<Recordset> adding = database->openRecordset(Query{QStringLiteral("People")});
    const QString cities[] = {QStringLiteral("Leeds"), QStringLiteral("Bergen"), QStringLiteral("Lyon"),
                              QStringLiteral("Porto"), QStringLiteral("Graz")};
    // Names run from Person 1 to Person 45. Cities cycle with r % 5, so r = 0 and r = 5 are both
    // Leeds and r = 44 is Graz, which gives each city 9 records.
    for (int r = 0; r < 45; ++r) {
        adding->addNew();
        adding->setValue(QStringLiteral("Name"), QStringLiteral("Person %1").arg(r + 1));
        adding->setValue(QStringLiteral("City"), cities[r % 5]);
        adding->update();
    }
    return true;
}

// The merged label window: 2.63 x 1 inch labels, 3 x 10 to a letter sheet.
frmVLDoc *labelWindow(const QString &databasePath)
{
    clsPageSettings settings;
    settings.setDocumentType(DocumentType::Label);
    // The window is created from settings marked as a label; its own page settings are then read
    // back, changed and assigned. A null window ends the attempt.
    frmVLDoc *window = modDocumentManagement::createNewDocumentWindow(settings);
    if (!window)
        return nullptr;
    clsPageSettings page = window->getPageSettings();
    page.setDocumentType(DocumentType::Label);
    page.setDocumentDimensions(0, 788, 300, 300);
    page.setPageLayout(PageLayout::Custom);
    // 10 rows by 3 columns gives 30 labels a sheet, so the 45 records fill one whole sheet and 15
    // labels of a second.
    page.setNumOfRows(10);
    page.setNumOfCols(3);
    page.setLeftMargin(0.19);
    page.setTopMargin(0.5);
    page.setColSeparation(0.125);
    page.setRowSeparation(0);
    window->assignPageSettings(&page);
    // Both fields go on the window's layer 1: Name at top 50 in 14 point bold, and City at top 170
    // in 11 point.
    const std::shared_ptr<clsLayer> layer = window->getDocLayers().getLayerItem(1);
    addField(*layer, page, QStringLiteral("Name"), 50, 14, true);
    addField(*layer, page, QStringLiteral("City"), 170, 11, false);
    auto source = std::make_shared<clsDatabase>();
    // The database is attached after the fields are placed; if it cannot be attached, the function
    // returns null.
    if (!source->associateDatabase(databasePath))
        return nullptr;
    window->setDatabaseSettings(source);
    return window;
}

// Selects each visible tab of the named QTabWidget in turn and saves the whole dialog once per tab
// as prefix + names[tab] + .png. Tabs beyond the end of names are never shown, and hidden tabs are
// skipped without a picture. If the tab widget is not found, nothing is saved and the result is
// false.
bool saveTabs(QWidget &dialog, const char *tabsName, const QString &prefix, const QStringList &names,
              const QDir &out, const std::function<bool(QWidget &, const QString &)> &save)
{
    auto *tabs = dialog.findChild<QTabWidget *>(QString::fromLatin1(tabsName));
    bool saved = tabs != nullptr;
    for (int tab = 0; tabs && tab < tabs->count() && tab < names.size(); ++tab) {
        if (!tabs->isTabVisible(tab))
            continue;
        tabs->setCurrentIndex(tab);
        saved = save(dialog, out.filePath(prefix + names[tab] + QStringLiteral(".png"))) && saved;
    }
    return saved;
}

void press(QWidget &dialog, const char *button)
{
    // A button that is not found is not clicked, and nothing else happens here.
    if (auto *found = dialog.findChild<QAbstractButton *>(QString::fromLatin1(button)))
        found->click();
}

// The boxes that printing tells: the question before Print writes over a
// file that is there, a paused queue that holds the job, a printer chosen in
// Print Setup that is gone, and a printing system that does not answer.
bool savePrintMessages(frmVLDoc &window, ScriptedPrinters &printers, const QDir &out,
                       const std::function<bool(QWidget &, const QString &)> &save)
{
    // Box capture starts here. The message service is replaced by ShotMessages for this function,
    // and the one that was there before is put back at the end. Each expect below names the
    // picture and the answer for the next box, and shot reports on it.
    QTemporaryDir files;
    ShotMessages messages(out, save);
    MessageService *const before = services::messageService.current();
    services::messageService.install(&messages);
    bool saved = files.isValid();

    const QString taken = files.filePath(QStringLiteral("cards.pdf"));
    QFile other(taken);
    // A file is written at the PDF path first, so Print with that path finds a file already there
    // and asks before writing over it. The question is answered No.
    saved = other.open(QIODevice::WriteOnly) && other.write("%PDF-") > 0 && saved;
    other.close();
    // The PDF file printer is made both the default and the selected printer for this dialog.
    modPrinterDriver::setDefaultPrinter(pdfFilePrinter(taken));
    modPrinterDriver::selectPrinter(pdfFilePrinterName());
    {
        frmPrinter printer(window);
        messages.expect("message-print-overwrite.png", MessageAnswer::No);
        press(printer, "cmdPrint");
        saved = messages.shot() && saved;
    }

    // Office is scripted to write into the temporary folder and to give a paused-queue notice, and
    // is then selected, so Print raises the paused-queue box.
    printers.setOutputFile(QStringLiteral("Office"), files.filePath(QStringLiteral("office.pdf")));
    printers.setNotice(QStringLiteral("Office"), pausedQueueNotice(QStringLiteral("Office")));
    modPrinterDriver::setDefaultPrinter(printers.printers().constFirst());
    modPrinterDriver::selectPrinter(QStringLiteral("Office"));
    {
        frmPrinter printer(window);
        messages.expect("message-print-paused.png", MessageAnswer::Ok);
        press(printer, "cmdPrint");
        saved = messages.shot() && saved;
    }

    // Front Desk is made the default while it is listed and is then removed, so the default names
    // a printer that is gone. No button is pressed for this box: the expect comes before the
    // dialog is built, and the shot right after its construction takes the box.
    const ScriptedPrinter frontDesk{
        {QStringLiteral("Front Desk"), QStringLiteral("Label printer"), {}}, {}, 1};
    printers.addPrinter(frontDesk);
    modPrinterDriver::setDefaultPrinter(frontDesk.description);
    printers.removePrinter(QStringLiteral("Front Desk"));
    services::printerSystem.install(&printers); // the next start
    messages.expect("message-print-printer-gone.png", MessageAnswer::Ok);
    {
        frmPrinter printer(window);
        saved = messages.shot() && saved;
    }

    // The check given to askPrintingSystem polls gate every 10 ms and does not end until gate is
    // set. gate is set only after askPrintingSystem has returned with the box answered Cancel, so
    // that call returns while the check is still waiting. The shared_ptr keeps gate alive for the
    // check after that.
    auto gate = std::make_shared<std::atomic<bool>>(false);
    messages.expect("message-printing-system-wait.png", MessageAnswer::Cancel);
    askPrintingSystem(std::function([gate] {
        while (!gate->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    }));
    gate->store(true);
    saved = messages.shot() && saved;

    // The earlier message service is put back so that later boxes reach it again.
    services::messageService.install(before);
    return saved;
}

} // namespace

bool savePrintDialogs(const QDir &out, const std::function<bool(QWidget &, const QString &)> &save)
{
    // The table lives in a QTemporaryDir that is removed when this function returns, which is
    // after the label window that uses it has been deleted.
    QTemporaryDir data;
    const QString databasePath = data.filePath(QStringLiteral("people.db"));
    if (!data.isValid() || !makePeople(databasePath))
        return false;
    // host and printers are locals of this function, which is why both services are set back to
    // null before it returns.
    ShotHost host;
    services::documentHost.install(&host);
    ScriptedPrinters printers;
    // Office offers paper 1, Letter, and paper 9, A4; Front Desk offers only Letter. Office is
    // made the default printer.
    printers.addPrinter({{QStringLiteral("Office"), QStringLiteral("Laser"), QStringLiteral("lp0")},
                         {{1, QStringLiteral("Letter"), {8.5, 11, 0.25, 0.25, 0.25, 0.25}},
                          {9, QStringLiteral("A4"), {8.2677, 11.6929, 0.25, 0.25, 0.25, 0.25}}},
                         1});
    printers.addPrinter(
        {{QStringLiteral("Front Desk"), QStringLiteral("Label printer"), QStringLiteral("usb0")},
         {{1, QStringLiteral("Letter"), {8.5, 11, 0.1, 0.1, 0.1, 0.1}}},
         1});
    printers.setDefaultPrinter(QStringLiteral("Office"));
    services::printerSystem.install(&printers);
    modPrinterDriver::getDefaultPrinterName();

    bool saved = false;
    if (frmVLDoc *window = labelWindow(databasePath)) {
        saved = true;
        clsPrintContext &context = window->getPrintContext();
        context.setVolumeOption(VolumeOption::SingleCard);
        context.setReplicas(1);
        // Records 0 through 44 cover all 45 rows, one replica each.
        context.setStartRecord(0);
        context.setEndRecord(44);
        context.setPrintSequence(PrintSequence::Interleaved); // a sheet of 30 records
        {
            frmPreview preview(*window);
            // The preview is taken out of any maximized state and sized to 1000 x 900. Its first
            // picture is saved only when generatePreview succeeds, because of the &&.
            preview.setWindowState(Qt::WindowNoState);
            preview.resize(1000, 900);
            saved = preview.generatePreview()
                    && save(preview, out.filePath(QStringLiteral("print-preview.png"))) && saved;
            preview.resizePreview(1); // 50 %
            saved = save(preview, out.filePath(QStringLiteral("print-preview-50.png"))) && saved;
        }
        {
            frmPrinter printer(*window);
            saved = save(printer, out.filePath(QStringLiteral("print-dialog.png"))) && saved;
        }
        {
            // The progress of an interleaved run in its second pass, as the
            // run shows it once it has taken a while.
            frmPrintProgress progress(window->caption());
            const RunWatch watch = progress.watch();
            const RunPlace place{18, 26, 2345, 4000, 2, 2};
            // The same place is reported twice, 400 ms apart, so the progress window sees time
            // pass between two reports of the run.
            watch(place);
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            watch(place);
            saved = save(progress, out.filePath(QStringLiteral("print-progress.png"))) && saved;
        }
        {
            PrinterSetupWindow setup({QStringLiteral("Office"), 1, 2, {}});
            saved = save(setup, out.filePath(QStringLiteral("printer-setup.png"))) && saved;
            // As the print dialog's Print Setup opens it on an A4 document
            // while the printer starts on Letter.
            clsPageSettings page = window->getPageSettings();
            // Paper 9 is the A4 entry in Office's list above, while paper 1, its Letter, is what
            // the first setup window shows.
            page.setPaperSizeNumber(9, true);
            PrinterSetupWindow documentPaper({QStringLiteral("Office"),
                                              page.getPaperSizeNumber(),
                                              int16_t(page.getPrintoutOrientation()),
                                              {}});
            saved = save(documentPaper, out.filePath(QStringLiteral("printer-setup-document-paper.png")))
                    && saved;
            PrinterSetupWindow toFile({pdfFilePrinterName(), 9, 1, QStringLiteral("/home/user/cards.pdf")});
            saved = save(toFile, out.filePath(QStringLiteral("printer-setup-pdf.png"))) && saved;
        }
        {
            frmBulkPrinting options;
            // The options dialog is filled from the window's document before its four tabs are
            // saved.
            options.initBulkPrinting(*window->getDocumentData());
            saved = saveTabs(options, "sstOptions", QStringLiteral("print-options-"),
                             {QStringLiteral("range"), QStringLiteral("quantity"), QStringLiteral("sequence"),
                              QStringLiteral("example")},
                             out, save)
                    && saved;
        }
        {
            frmPGSet settings;
            // The page settings dialog is set up as opened from the label window: the window's
            // document type, caller "vl", its page settings and the window itself as display.
            settings.SetDocID(window->getDocType());
            settings.SetCaller(QStringLiteral("vl"));
            settings.setPageSetting(window->getPageSettings());
            settings.setDisplay(window);
            saved = saveTabs(settings, "SSTab1", QStringLiteral("page-settings-"),
                             {QStringLiteral("paper"), QStringLiteral("margins"), QStringLiteral("layout"),
                              QStringLiteral("cropmarks"), QStringLiteral("feed")},
                             out, save)
                    && saved;
        }
        {
            clsPageSettings envelope;
            envelope.setDocumentType(DocumentType::Envelope);
            frmPGSet settings;
            // This one is set up as opened for a new envelope, with no display window. Only the
            // paper and feed tabs are given names; the three in between are given empty ones.
            settings.SetDocID(DocumentType::Envelope);
            settings.SetCaller(QStringLiteral("new"));
            settings.setPageSetting(envelope);
            settings.setDisplay(nullptr);
            saved = saveTabs(settings, "SSTab1", QStringLiteral("page-settings-envelope-"),
                             {QStringLiteral("paper"), {}, {}, {}, QStringLiteral("feed")}, out, save)
                    && saved;
        }
        {
            // The print dialog once the setup chose the PDF file.
            modPrinterDriver::setDefaultPrinter(pdfFilePrinter(QStringLiteral("/home/user/cards.pdf")));
            // The default is switched to the PDF file printer, and hasDefaultPrinterChanged is
            // called before the dialog is built; its answer is not used.
            modPrinterDriver::hasDefaultPrinterChanged();
            frmPrinter printer(*window);
            saved = save(printer, out.filePath(QStringLiteral("print-dialog-pdf.png"))) && saved;
        }
        // The printing boxes come last over the same window because they add and remove printers
        // and change the default printer.
        saved = savePrintMessages(*window, printers, out, save) && saved;
        // The window from createNewDocumentWindow is deleted here.
        delete window;
    }
    {
        // The Auto Number dialog works on a default clsAutoNumber and needs no window, so it is
        // saved even when the label window could not be made.
        clsAutoNumber number;
        frmAutoNumber dialog;
        dialog.setObject(&number);
        saved = saveTabs(dialog, "sstAutoNumber", QStringLiteral("autonumber-"),
                         {QStringLiteral("settings"), QStringLiteral("font"), QStringLiteral("example")}, out,
                         save)
                && saved;
    }
    // Both services are set back to null before the local host and printers go away.
    services::printerSystem.install(nullptr);
    services::documentHost.install(nullptr);
    return saved;
}

} // namespace vlm::tools
