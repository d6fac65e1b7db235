/*
 * Forwards a picture choice to the installed chooser; with none installed, it answers nothing, as
 * a cancel would.
 */
#include "platform/picturechooser.h"

#include "platform/services.h"

namespace vlm {

std::optional<QImage> choosePicture(QWidget *owner, bool changingPicture)
{
    if (PictureChooser *chooser = services::pictureChooser.current())
        return chooser->choosePicture(owner, changingPicture);
    return std::nullopt;
}

} // namespace vlm
