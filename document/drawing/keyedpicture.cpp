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
    const auto blend = [&](const QImage &sized) {
        const int32_t sourceX = std::max(0, -box.getX());
        const int32_t sourceY = std::max(0, -box.getY());
        const int32_t copyWidth = sized.width() - sourceX;
        const int32_t copyHeight = sized.height() - sourceY;
        if (copyWidth <= 0 || copyHeight <= 0)
            return;
        // The destination first: taking it detaches an image it shares
        // with the picture before the picture is viewed.
        const vlm_surface destination = picBox.surface();
        vlmimg::blendBlt(destination, std::max(0, box.getX()), std::max(0, box.getY()),
                         vlmimg::surfaceOf(sized), sourceX, sourceY, copyWidth, copyHeight,
                         modColor::transparentKeyColor(), 255);
    };
    // A picture of the box's size in the program's own format is what the
    // stretch would make: blended as it stands.
    if (picture.width() == width && picture.height() == height && picture.format() == QImage::Format_RGB32) {
        blend(picture);
        return;
    }
    PictureBoxLease stretched =
        modPictureBox::allocateScratchPictureBox(width, height, modPictureBox::UseKeyColor);
    if (!stretched)
        return;
    stretched->paintPicture(picture, 0, 0, width, height, 0, 0, picture.width(), picture.height(),
                            RasterOp::SrcCopy);
    blend(stretched->image());
    modPictureBox::freeScratchPictureBox(stretched);
}

} // namespace vlm
