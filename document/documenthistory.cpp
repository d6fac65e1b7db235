#include "document/documenthistory.h"

namespace vlm {
namespace {

DocumentHistoryMaker &installedMaker()
{
    static DocumentHistoryMaker maker;
    return maker;
}

} // namespace

void setDocumentHistoryMaker(DocumentHistoryMaker maker)
{
    installedMaker() = std::move(maker);
}

std::shared_ptr<DocumentHistory> makeDocumentHistory()
{
    const DocumentHistoryMaker &maker = installedMaker();
    return maker ? maker() : nullptr;
}

} // namespace vlm
