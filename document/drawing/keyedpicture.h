#pragma once
// Drawing a cached picture on the transparent key colour onto a layer's
// picture box, as the objects that keep one do: the picture stretched over
// the object's box (a picture of the box's size as it stands), and every
// pixel that is not the key colour copied.
// Parts of the box left of or above the picture box are cut off there; the
// blit clips at the right and bottom.

#include <QImage>

class clsBoundingBox;

namespace vlm {

class PictureBox;

// Nothing when the box has no width or height, the picture is null, or it
// must be stretched and no scratch picture box is free. Failures pass to the caller (vlm::Error).
void drawKeyedPicture(PictureBox &picBox, const QImage &picture, const clsBoundingBox &box);

} // namespace vlm
