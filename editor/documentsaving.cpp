#include "editor/documentsaving.h"

#include "document/clsDocument.h"
#include "document/documenthistory.h"

namespace vlm {
namespace {

SaveDocumentFlow &installedFlow()
{
    static SaveDocumentFlow flow;
    return flow;
}

} // namespace

bool documentNeedsSaving(const clsDocument &document)
{
    const auto *tracking = dynamic_cast<const SaveTracking *>(document.getDocumentHistory().get());
    return tracking && tracking->needToSave();
}

void setSaveDocumentFlow(SaveDocumentFlow flow)
{
    installedFlow() = std::move(flow);
}

bool saveDocument(frmVLDoc &window, SaveMode mode)
{
    return installedFlow() && installedFlow()(window, mode);
}

} // namespace vlm
