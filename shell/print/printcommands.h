#pragma once
// The print commands of a document window, as the main window's Printing
// menu, the print dialog and the preview call them. Each dialog is modal,
// works on a copy and gives its result back to the window on OK.

class QWidget;
class clsDocument;
class frmVLDoc;

namespace vlm {

// The page-settings dialog on the window's page settings (caller "vl"); on
// OK the window takes them. True when OK ended it.
bool showPageSettings(frmVLDoc &window, QWidget *owner = nullptr);
// The same for the prepared document of the new-document dialog (caller
// "new"), which takes them on OK.
bool showPageSettings(clsDocument &preparedDocument, QWidget *owner = nullptr);

// The preview of the window's print run; nothing opens when the preview is
// not made (the user declined to preview an empty query).
void showPreview(frmVLDoc &window, QWidget *owner = nullptr);
// Before the main window's preview: a merge design whose query has records
// and whose print context has no replicas gets rows x columns of them when
// collated, else 1 (failures reported as "initializeSettingsForPreview").
void initializeSettingsForPreview(frmVLDoc &window);

// The print dialog, or "No printer installed." when there is no printer.
// True when a run completed.
bool showPrintDialog(frmVLDoc &window, QWidget *owner = nullptr);

// The print options on a copy of the window's document, which the window
// takes on OK. True when OK ended it.
bool showPrintOptions(frmVLDoc &window, QWidget *owner = nullptr);

} // namespace vlm
