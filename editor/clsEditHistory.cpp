/*
 * Keeps a document's undo and redo stacks and moves a step from one stack to the other only once
 * that step has applied to the layer stack. Every successful push, undo and redo goes through
 * setNeedToSave, which refreshes every document window only when the flag actually flips. The vlm
 * functions reach this history through the document's own history object, which
 * registerEditHistory makes of this kind.
 */
#include "editor/clsEditHistory.h"

#include "document/clsDocument.h"
#include "document/services.h"
#include "editor/frmVLDoc.h"
#include "editor/modDocumentManagement.h"

namespace {

// A new list with the same steps in the same order.
clsArrayList<clsEditOperation> copyOf(const clsArrayList<clsEditOperation> &steps)
{
    clsArrayList<clsEditOperation> copy;
    for (int32_t i = 1; i <= steps.getNumberOfItems(); ++i)
        copy.add(steps.getItem(i));
    return copy;
}

// The newest step of one stack applied and moved to the other.
bool moveStep(clsArrayList<clsEditOperation> &from, clsArrayList<clsEditOperation> &to, bool undo,
              clsCollLayers &layers)
{
    // Position 1 holds the newest step. An empty stack gives a null step, and the move then fails
    // without touching either stack.
    const clsEditHistory::Operation step = from.getFirstItem();
    if (!step)
        return false;
    // The step is popped only after it has applied, so a refused step stays on top of its own
    // stack.
    if (!(undo ? step->undoOperation(layers) : step->redoOperation(layers)))
        return false;
    from.pop();
    to.push(step);
    return true;
}

} // namespace

void clsEditHistory::pushOperation(Operation editOperation)
{
    if (!editOperation)
        return;
    // Position 1 is the newest, so removing the last position drops the oldest step: with 15 steps
    // kept, the 15th goes and the push brings the count back to 15.
    while (backwardHistory_.getNumberOfItems() >= MaximumSteps)
        backwardHistory_.remove(backwardHistory_.getNumberOfItems());
    backwardHistory_.push(std::move(editOperation));
    forwardHistory_.clear();
    markNeedToSave();
}

bool clsEditHistory::undoLastOperation(clsCollLayers &layers)
{
    if (!moveStep(backwardHistory_, forwardHistory_, true, layers))
        return false;
    markNeedToSave();
    return true;
}

bool clsEditHistory::redoLastUndo(clsCollLayers &layers)
{
    if (!moveStep(forwardHistory_, backwardHistory_, false, layers))
        return false;
    markNeedToSave();
    return true;
}

void clsEditHistory::setNeedToSave(bool needToSave)
{
    // An unchanged flag returns early, so a run of edits does not refresh every window's title on
    // each step.
    if (needToSave_ == needToSave)
        return;
    needToSave_ = needToSave;
    for (frmVLDoc *window : modDocumentManagement::documentWindows())
        window->showSavedState();
}

void clsEditHistory::assignObject(const clsEditHistory &editHistory)
{
    backwardHistory_ = copyOf(editHistory.backwardHistory_);
    forwardHistory_ = copyOf(editHistory.forwardHistory_);
    needToSave_ = editHistory.needToSave_;
}

std::shared_ptr<vlm::DocumentHistory> clsEditHistory::copyHistory() const
{
    auto copy = std::make_shared<clsEditHistory>();
    copy->assignObject(*this);
    return copy;
}

namespace vlm {

std::shared_ptr<clsEditHistory> editHistory(const clsDocument &document)
{
    return std::dynamic_pointer_cast<clsEditHistory>(document.getDocumentHistory());
}

void pushEditStep(const clsDocument &document, std::shared_ptr<clsEditOperation> operation)
{
    if (const std::shared_ptr<clsEditHistory> history = editHistory(document))
        history->pushOperation(std::move(operation));
}

void registerEditHistory()
{
    services::documentHistoryMaker.install([] { return std::make_shared<clsEditHistory>(); });
}

} // namespace vlm
