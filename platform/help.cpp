#include "platform/help.h"

namespace vlm {
namespace {

HelpService *&installed()
{
    static HelpService *service = nullptr;
    return service;
}

} // namespace

HelpService *helpService()
{
    return installed();
}

void setHelpService(HelpService *service)
{
    installed() = service;
}

void showHelpContext(int32_t context)
{
    if (HelpService *service = installed())
        service->showHelpContext(context);
}

} // namespace vlm
