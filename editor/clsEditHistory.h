#pragma once
// A document's undo and redo history: the steps that can be undone (at
// most 15, the oldest dropped) and those that can be redone, each a stack
// whose top (position 1) is the newest, and whether the document holds
// changes that no save has written. Every push, undo and redo marks the
// document changed; only a save makes it clean again, so undoing back to
// the saved state still asks to save.
//
// The steps act on the layer stack that the document holds when they are
// undone or redone. A copy of a history has stacks of its own (holding the
// same steps, which never change once pushed).

#include "common/clsArrayList.h"
#include "document/documenthistory.h"
#include "editor/clsEditOperation.h"
#include "editor/documentsaving.h"

#include <cstdint>
#include <memory>

class clsCollLayers;
class clsDocument;

class clsEditHistory final : public vlm::DocumentHistory, public vlm::SaveTracking {
public:
    using Operation = std::shared_ptr<clsEditOperation>;

    // The undo steps a history keeps.
    static constexpr int32_t MaximumSteps = 15;

    clsEditHistory() = default;

    // The operation becomes the newest undo step (the oldest is dropped
    // beyond 15); the redo steps are discarded; the document is changed.
    void pushOperation(Operation editOperation);
    // Undoes the newest step on the layer stack and moves it to the redo
    // steps; the redo mirrors it. False, with nothing changed, when there is
    // no step or the step cannot be applied (which is reported; the step
    // stays where it was).
    bool undoLastOperation(clsCollLayers &layers);
    bool redoLastUndo(clsCollLayers &layers);

    // Stacks of its own holding the other's steps, and its flag.
    void assignObject(const clsEditHistory &editHistory);
    std::shared_ptr<vlm::DocumentHistory> copyHistory() const override;

    int32_t getBackwardHistoryCount() const { return backwardHistory_.getNumberOfItems(); }
    int32_t getForwardHistoryCount() const { return forwardHistory_.getNumberOfItems(); }
    const clsArrayList<clsEditOperation> &getBackwardHistory() const { return backwardHistory_; }
    const clsArrayList<clsEditOperation> &getForwardHistory() const { return forwardHistory_; }

    // A change of the flag shows on the title of every document window
    // (frmVLDoc::showSavedState).
    void markSaved() override { setNeedToSave(false); }
    bool needToSave() const override { return needToSave_; }
    void markNeedToSave() override { setNeedToSave(true); }

private:
    void setNeedToSave(bool needToSave);

    clsArrayList<clsEditOperation> backwardHistory_;
    clsArrayList<clsEditOperation> forwardHistory_;
    bool needToSave_ = false;
};

namespace vlm {

// The document's edit history; nullptr when it has none of this kind.
std::shared_ptr<clsEditHistory> editHistory(const clsDocument &document);
// Pushes the step on the document's edit history (which marks the
// document changed); a document without one records nothing.
void pushEditStep(const clsDocument &document, std::shared_ptr<clsEditOperation> operation);

// Makes every new document's history an edit history
// (services::documentHistoryMaker); the program's entry runs it.
void registerEditHistory();

} // namespace vlm
