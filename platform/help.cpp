/*
 * Hands a help context to the installed help service; with none installed, the call does nothing.
 */
#include "platform/help.h"

#include "platform/services.h"

namespace vlm {

void showHelpContext(int32_t context)
{
    if (HelpService *service = services::helpService.current())
        service->showHelpContext(context);
}

} // namespace vlm
