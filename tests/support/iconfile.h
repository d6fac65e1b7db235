#pragma once
// Icon files made around a picture file, for the tests of pictures whose
// icon directory says less than the picture holds.

#include "tests/support/bytes.h"

#include <QByteArray>

namespace vlm::test {

// An icon file of one image, the bytes given (a PNG or a bitmap's headers
// and pixels), whose directory says it is statedSide pixels a side (256 for
// 0).
inline QByteArray iconAround(const QByteArray &image, int statedSide)
{
    QByteArray icon;
    for (const uint16_t v : {0, 1, 1}) // reserved, an icon, one image
        put16(icon, v);
    icon.append(char(statedSide));
    icon.append(char(statedSide));
    icon.append(2, '\0'); // no palette, reserved
    put16(icon, 1);       // planes
    put16(icon, 32);      // bits per pixel
    put32(icon, uint32_t(image.size()));
    put32(icon, uint32_t(icon.size() + 4));
    return icon + image;
}

} // namespace vlm::test
