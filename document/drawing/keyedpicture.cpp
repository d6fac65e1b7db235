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
    const int32_t sourceX = std::max(0, -box.getX());
    const int32_t sourceY = std::max(0, -box.getY());
    const int32_t copyWidth = stretched->width() - sourceX;
    const int32_t copyHeight = stretched->height() - sourceY;
    if (copyWidth > 0 && copyHeight > 0)
        vlmimg::blendBlt(picBox, std::max(0, box.getX()), std::max(0, box.getY()), *stretched, sourceX,
                         sourceY, copyWidth, copyHeight, modColor::transparentKeyColor(), 255);
    modPictureBox::freeScratchPictureBox(stretched);
}

} // namespace vlm
