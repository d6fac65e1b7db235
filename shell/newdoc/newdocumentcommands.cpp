/*
 * Opens the main window's two modal boxes for new documents, with the wait pointer shown only
 * while the new-document dialog is built and its tab chosen.
 */
#include "shell/newdoc/newdocumentcommands.h"

#include "common/clsMousePointer.h"
#include "editor/frmVLDoc.h"
#include "shell/newdoc/frmMoreTemplates.h"
#include "shell/newdoc/frmNewWindow.h"

namespace vlm {

frmVLDoc *showNewDocument(DocumentType documentType, QWidget *owner)
{
    clsMousePointer pointer;
    pointer.showWaitingState();
    frmNewWindow dialog(owner);
    dialog.selectDocument(documentType);
    pointer.restorePreviousState();
    return dialog.exec() == QDialog::Accepted ? dialog.createdWindow() : nullptr;
}

void showAddOnsBox(QWidget *owner)
{
    frmMoreTemplates box(owner);
    box.exec();
}

} // namespace vlm
