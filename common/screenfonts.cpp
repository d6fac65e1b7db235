/*
 * Returns the installed provider's font list, or an empty one without a provider.
 */
#include "common/screenfonts.h"

#include "common/services.h"

namespace vlm {

QStringList screenFonts()
{
    const ScreenFontProvider &provider = services::screenFontProvider.current();
    return provider ? provider() : QStringList();
}

} // namespace vlm
