#include "document/drawing/keyedpicture.h"

#include "common/modColor.h"
#include "common/modPictureBox.h"
#include "document/geometry/clsBoundingBox.h"
#include "platform/picturebox.h"
#include "platform/vlmimg.h"

#include <algorithm>

namespace vlm {

void drawKeyedPicture(PictureBox &picBox, const QImage &picture, const clsBoundingBox &box)
{
    const int32_t width = box.getWidth();
    const int32_t height = box.getHeight();
    if (width <= 0 || height <= 0 || picture.isNull())
        return;
    PictureBoxLease stretched =
        modPictureBox::allocateScratchPictureBox(width, height, modPictureBox::UseKeyColor);
    if (!stretched)
        return;
    stretched->paintPicture(picture, 0, 0, width, height, 0, 0, picture.width(), picture.height(),
                            RasterOp::SrcCopy);
    // In 64 bits: a box may lie as far left or up as a 32-bit number goes.
    const int64_t left = box.getX();
    const int64_t top = box.getY();
    const int64_t sourceX = std::max<int64_t>(0, -left);
    const int64_t sourceY = std::max<int64_t>(0, -top);
    const int64_t copyWidth = stretched->width() - sourceX;
    const int64_t copyHeight = stretched->height() - sourceY;
    if (copyWidth > 0 && copyHeight > 0)
        vlmimg::blendBlt(picBox, int(std::max<int64_t>(0, left)), int(std::max<int64_t>(0, top)), *stretched,
                         int(sourceX), int(sourceY), int(copyWidth), int(copyHeight),
                         modColor::transparentKeyColor(), 255);
    modPictureBox::freeScratchPictureBox(stretched);
}

} // namespace vlm
