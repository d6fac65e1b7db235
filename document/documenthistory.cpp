/*
 * Asks the maker installed in services::documentHistoryMaker for a history; nullptr when none is
 * installed.
 */
#include "document/documenthistory.h"

#include "document/services.h"

namespace vlm {

std::shared_ptr<DocumentHistory> makeDocumentHistory()
{
    const DocumentHistoryMaker &maker = services::documentHistoryMaker.current();
    return maker ? maker() : nullptr;
}

} // namespace vlm
