#include "editor/documenthost.h"

namespace vlm {
namespace {

DocumentHost *installed = nullptr;

} // namespace

DocumentHost *documentHost()
{
    return installed;
}

void setDocumentHost(DocumentHost *host)
{
    installed = host;
}

} // namespace vlm
