/*
 * Each command builds its dialog on the stack, hands it the window's or the prepared document's
 * state, runs it modally with exec() and then reads the dialog's own flag to report how it ended.
 * The two page-settings overloads differ only in the caller tag and in what they pass: the window
 * overload passes the window as display, while the prepared-document overload passes the document
 * and a null display. initializeSettingsForPreview is the only function here that changes document
 * state itself; it edits the print context in place before a preview.
 */
#include "shell/print/printcommands.h"

#include "common/failures.h"
#include "common/modError.h"
#include "datamerge/clsDatabase.h"
#include "document/clsDocument.h"
#include "editor/frmVLDoc.h"
#include "printing/sheetcomposer.h"
#include "printsetup/clsPrintContext.h"
#include "printsetup/modPrinterDriver.h"
#include "shell/print/frmBulkPrinting.h"
#include "shell/print/frmPGSet.h"
#include "shell/print/frmPreview.h"
#include "shell/print/frmPrinter.h"

namespace vlm {

bool showPageSettings(frmVLDoc &window, QWidget *owner)
{
    frmPGSet dialog(owner);
    dialog.SetDocID(window.getDocType());
    dialog.SetCaller(QStringLiteral("vl"));
    dialog.setPageSetting(window.getPageSettings());
    dialog.setDisplay(&window);
    dialog.exec();
    return !dialog.isCancelAction();
}

bool showPageSettings(clsDocument &preparedDocument, QWidget *owner)
{
    frmPGSet dialog(owner);
    dialog.SetDocID(preparedDocument.getPageSettings().getDocumentType());
    dialog.SetCaller(QStringLiteral("new"));
    dialog.setPreparedDocument(&preparedDocument);
    dialog.setPageSetting(preparedDocument.getPageSettings());
    dialog.setDisplay(nullptr);
    dialog.exec();
    return !dialog.isCancelAction();
}

void showPreview(frmVLDoc &window, QWidget *owner)
{
    frmPreview preview(window, owner);
    // When generatePreview returns false the preview object is destroyed without ever being shown.
    if (preview.generatePreview())
        preview.exec();
}

void initializeSettingsForPreview(frmVLDoc &window)
{
    reportingFailures(QStringLiteral("initializeSettingsForPreview"), [&] {
        clsDocument &document = *window.getDocumentData();
        clsPrintContext &context = document.getPrintContext();
        const std::shared_ptr<clsDatabase> source = document.getDatabaseSettings();
        // A replica count that is already set is left alone; a default is filled in only when it
        // is zero, the layers take records, a database is attached and its current query has at
        // least one record.
        if (context.getReplicas() != 0 || !takesRecords(document.getDocumentLayers()) || !source
            || source->getTotalRecordsForCurrentQuery() <= 0)
            return;
        const clsPageSettings &page = document.getPageSettings();
        // Example: a collated run on a page of 3 rows by 2 columns gets 6 replicas; an uncollated
        // run gets 1.
        context.setReplicas(context.isCollated() ? page.getNumOfRows() * page.getNumOfCols() : 1);
    });
}

bool showPrintDialog(frmVLDoc &window, QWidget *owner)
{
    if (!modPrinterDriver::hasPrinters()) {
        modError::showMessage(modError::ErrorKind, QStringLiteral("No printer installed."));
        return false;
    }
    frmPrinter dialog(window, owner);
    dialog.exec();
    // isCancelAction stays true from the load until a run completes, so true is returned only
    // after a completed run.
    return !dialog.isCancelAction();
}

bool showPrintOptions(frmVLDoc &window, QWidget *owner)
{
    frmBulkPrinting dialog(owner);
    dialog.initBulkPrinting(*window.getDocumentData());
    dialog.exec();
    if (!dialog.isOK())
        return false;
    // Only on OK is the dialog's document assigned back to the window; any other ending leaves the
    // window's document untouched.
    window.assignDocumentData(dialog.getDocumentData());
    return true;
}

} // namespace vlm
