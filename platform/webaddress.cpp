#include "platform/webaddress.h"

#include "platform/services.h"

#include <QDesktopServices>
#include <QUrl>

namespace vlm {

bool openWebAddress(const QString &address)
{
    if (const auto &opener = services::webAddressOpener.current())
        return opener(address);
    return QDesktopServices::openUrl(QUrl(address));
}

} // namespace vlm
