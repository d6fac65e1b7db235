/*
 * Reads drawing defaults from the application preferences on every call, so a changed preference
 * shows at once; sizes and colours come back as number text through vlm::formatNumber.
 */
#include "common/modDefaults.h"

#include "common/clsPreferences.h"
#include "common/numbertext.h"

#include <QFontDatabase>

namespace modDefaults {

QString getDefaultFontName()
{
    const QString name = getApplicationPreferences().getFontName();
    // QStringList::value(0) gives an empty string when the system lists no families, so the result
    // can still be empty.
    return name.isEmpty() ? QFontDatabase::families().value(0) : name;
}

QString getDefaultFontSize()
{
    return vlm::formatNumber(getApplicationPreferences().getFontSize());
}

QString getDefaultFontColor()
{
    // The colour is formatted as a signed 32-bit integer, whatever type the preferences return.
    return vlm::formatNumber(static_cast<int32_t>(getApplicationPreferences().getFontColor()));
}

int getDefaultLineWidth()
{
    return getApplicationPreferences().getLineWidth();
}
int getDefaultLineStyle()
{
    return getApplicationPreferences().getLineStyle();
}
int getDefaultFillStyle()
{
    return getApplicationPreferences().getFillStyle();
}
int getDefaultBarcodeType()
{
    return getApplicationPreferences().getbarcodeType();
}

} // namespace modDefaults
