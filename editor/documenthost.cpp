/*
 * Finds the top-level window holding the installed host's document area, or nullptr without
 * either.
 */
#include "editor/documenthost.h"

#include "editor/services.h"

#include <QMdiArea>

namespace vlm {

QWidget *hostWindow()
{
    DocumentHost *host = services::documentHost.current();
    return host && host->documentArea() ? host->documentArea()->window() : nullptr;
}

} // namespace vlm
