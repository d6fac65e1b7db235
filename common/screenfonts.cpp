#include "common/screenfonts.h"

namespace vlm {
namespace {

std::function<QStringList()> &provider()
{
    static std::function<QStringList()> installed;
    return installed;
}

} // namespace

void setScreenFontProvider(std::function<QStringList()> fonts)
{
    provider() = std::move(fonts);
}

QStringList screenFonts()
{
    return provider() ? provider()() : QStringList();
}

} // namespace vlm
