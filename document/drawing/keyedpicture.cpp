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
        // On the box's image, in 64 bits: a box may lie as far left or up
        // as a 32-bit number goes.
        const int64_t left = int64_t(box.getX()) - picBox.origin().x();
        const int64_t top = int64_t(box.getY()) - picBox.origin().y();
        const int64_t sourceX = std::max<int64_t>(0, -left);
        const int64_t sourceY = std::max<int64_t>(0, -top);
        const int64_t copyWidth = sized.width() - sourceX;
        const int64_t copyHeight = sized.height() - sourceY;
        if (copyWidth <= 0 || copyHeight <= 0)
            return;
        // The destination first: taking it detaches an image it shares
        // with the picture before the picture is viewed.
        const vlm_surface destination = picBox.surface();
        vlmimg::blendBlt(destination, int(std::max<int64_t>(0, left)), int(std::max<int64_t>(0, top)),
                         vlmimg::surfaceOf(sized), int(sourceX), int(sourceY), int(copyWidth),
                         int(copyHeight), modColor::transparentKeyColor(), 255);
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
