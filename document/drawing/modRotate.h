#pragma once
// Turning a rendered picture by any angle into a picture box.

#include <QImage>

namespace vlm {
class PictureBox;
}

namespace modRotate {

// Draws the source turned by the angle in degrees into the destination,
// centred on (centerX, centerY): over the square as large as the
// source's diagonal plus 2, every destination pixel whose point turned back
// lands on the source takes that source pixel (no interpolation), and the
// others keep what the destination showed. A positive angle turns the
// picture clockwise on the screen. True when drawn; false when the source
// is empty or the work square cannot be had.
bool rotatePicture(vlm::PictureBox &destination, int centerX, int centerY, const QImage &source,
                   double angle);

} // namespace modRotate
