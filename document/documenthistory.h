#pragma once
// The undo and redo history that a document owns. Its class belongs to the
// editor, a floor above the document model: the editor installs the maker
// of new histories (services::documentHistoryMaker), and the document only
// makes, copies and hands out its history through this base. Until a maker
// is installed a document has no history.

#include <functional>
#include <memory>

namespace vlm {

class DocumentHistory {
public:
    virtual ~DocumentHistory() = default;
    // A deep copy of the history.
    virtual std::shared_ptr<DocumentHistory> copyHistory() const = 0;
};

using DocumentHistoryMaker = std::function<std::shared_ptr<DocumentHistory>()>;

// A new empty history; nullptr without a maker.
std::shared_ptr<DocumentHistory> makeDocumentHistory();

} // namespace vlm
