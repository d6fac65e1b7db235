#pragma once
// What closing a document window asks of the rest of the editor: whether
// the document holds changes that were not saved, and the save flow that
// writes it. The edit history tells the first by implementing SaveTracking;
// the file flows install the second (services::saveDocumentFlow).

#include <cstdint>
#include <functional>

class clsDocument;
class frmVLDoc;

namespace vlm {

class SaveTracking {
public:
    virtual ~SaveTracking() = default;
    // True while the document holds edits that no save has written.
    virtual bool needToSave() const = 0;
};

// The document's history says so; a document without a history that
// tracks saving needs no saving.
bool documentNeedsSaving(const clsDocument &document);

// Saves a window's document: mode 0 Save, 1 Save As, 2 Export; true when
// the flow ran to its end.
using SaveDocumentFlow = std::function<bool(frmVLDoc &window, int32_t mode)>;
// Runs the installed flow; false without one.
bool saveDocument(frmVLDoc &window, int32_t mode);

} // namespace vlm
