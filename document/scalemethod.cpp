/*
 * Derives a zoom's scale method and its integer ratio. The ratio is chosen by the method, so the
 * two always agree.
 */
#include "document/scalemethod.h"

#include "platform/rounding.h"

namespace vlm {

int32_t scaleMethodForZoom(int32_t zoomPercent)
{
    if (zoomPercent <= 0 || zoomPercent == 100)
        return ScaleMethod::OneToOne;
    return zoomPercent < 100 ? ScaleMethod::Reduce : ScaleMethod::Enlarge;
}

int32_t scaleRatioForZoom(int32_t zoomPercent)
{
    switch (scaleMethodForZoom(zoomPercent)) {
    // A zoom of 0 or less never reaches this line, so there is no division by zero here. Example:
    // 40 % gives 2.5, which rounds to 2.
    case ScaleMethod::Reduce: return roundHalfEven(100.0 / zoomPercent);
    case ScaleMethod::Enlarge: return roundHalfEven(zoomPercent / 100.0);
    default: return 1;
    }
}

} // namespace vlm
