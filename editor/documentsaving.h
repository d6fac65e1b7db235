#pragma once
// What closing a document window asks of the rest of the editor: whether
// the document holds changes that were not saved (and the mark of a change
// made outside the history), and the save flow that writes it. The edit
// history tells the first by implementing SaveTracking; the file flows
// install the second (services::saveDocumentFlow).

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
    // The document holds an edit that no save has written (also one that
    // no step of the history made, such as the print options' changes).
    virtual void markNeedToSave() = 0;
    // A save has written the document as it is now.
    virtual void markSaved() = 0;
};

// The document's history says so; a document without a history that
// tracks saving needs no saving.
bool documentNeedsSaving(const clsDocument &document);
// Tells the document's history that a save wrote it; nothing without a
// history that tracks saving.
void markDocumentSaved(clsDocument &document);
// Tells the document's history that it changed; nothing for a document without a
// history that tracks saving.
void markDocumentChanged(clsDocument &document);

// How a window's document is saved.
enum class SaveMode : int32_t {
    Save = 0,
    SaveAs = 1,
    Export = 2,
};

// Saves a window's document in the mode; true when the flow ran to its end.
// Save As passes the window's new-document flag from before the command
// set it, for the flow to put back when nothing is saved.
using SaveDocumentFlow = std::function<bool(frmVLDoc &window, SaveMode mode, bool previousNewFlag)>;
// Runs the installed flow; false without one.
bool saveDocument(frmVLDoc &window, SaveMode mode, bool previousNewFlag);

} // namespace vlm
