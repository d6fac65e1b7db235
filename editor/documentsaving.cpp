/*
 * Connects documents to save tracking and to the installed save flow. The three marks reach the
 * document's history only when it implements SaveTracking, and saving runs whichever flow is
 * installed.
 */
#include "editor/documentsaving.h"

#include "document/clsDocument.h"
#include "document/documenthistory.h"
#include "editor/services.h"

namespace vlm {

bool documentNeedsSaving(const clsDocument &document)
{
    const auto *tracking = dynamic_cast<const SaveTracking *>(document.getDocumentHistory().get());
    return tracking && tracking->needToSave();
}

void markDocumentChanged(clsDocument &document)
{
    if (auto *tracking = dynamic_cast<SaveTracking *>(document.getDocumentHistory().get()))
        tracking->markNeedToSave();
}

void markDocumentSaved(clsDocument &document)
{
    if (auto *tracking = dynamic_cast<SaveTracking *>(document.getDocumentHistory().get()))
        tracking->markSaved();
}

bool saveDocument(frmVLDoc &window, SaveMode mode, bool previousNewFlag)
{
    const SaveDocumentFlow &flow = services::saveDocumentFlow.current();
    // An empty std::function counts as no flow, so false is returned without calling it.
    return flow && flow(window, mode, previousNewFlag);
}

} // namespace vlm
