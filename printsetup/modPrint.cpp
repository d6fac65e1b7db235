#include "printsetup/modPrint.h"

namespace modPrint {

using namespace EnvelopeFeed;

double getEnvelopeLeftMargin(int32_t feedStyle, double envelopeWidth, double paperWidth)
{
    switch (feedStyle) {
    case PortraitCenterFaceUp:
    case PortraitCenterFaceDown: return (paperWidth - envelopeWidth) / 2;
    case PortraitRightFaceUp:
    case PortraitLeftFaceDown: return paperWidth - envelopeWidth;
    default: return 0;
    }
}

double getEnvelopeTopMargin(int32_t feedStyle, double envelopeHeight, double paperHeight)
{
    switch (feedStyle) {
    case LandscapeLeftFaceUp:
    case LandscapeRightFaceDown: return paperHeight - envelopeHeight;
    case LandscapeCenterFaceUp:
    case LandscapeCenterFaceDown: return (paperHeight - envelopeHeight) / 2;
    default: return 0;
    }
}

} // namespace modPrint
