/*
 * Turns a zoom percentage into a method and a whole ratio, and applies them to integer values.
 */
#include "common/zoom.h"

#include "platform/error.h"
#include "platform/rounding.h"

namespace vlm {

Zoom Zoom::ofPercent(int32_t zoomPercent)
{
    if (zoomPercent <= 0 || zoomPercent == 100)
        return {};
    if (zoomPercent < 100)
        return {ScaleMethod::Reduce, roundHalfEven(100.0 / zoomPercent)};
    return {ScaleMethod::Enlarge, roundHalfEven(zoomPercent / 100.0)};
}

int32_t Zoom::scale(int32_t value) const
{
    if (method == ScaleMethod::Enlarge)
        return value * ratio;
    if (method == ScaleMethod::Reduce) {
        if (ratio == 0)
            throw Error(ErrorNumber::DivisionByZero);
        return value / ratio;
    }
    return value;
}

} // namespace vlm
