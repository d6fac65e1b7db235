#include "platform/picturechooser.h"

namespace vlm {
namespace {

PictureChooser *&installed()
{
    static PictureChooser *chooser = nullptr;
    return chooser;
}

} // namespace

PictureChooser *pictureChooser()
{
    return installed();
}

void setPictureChooser(PictureChooser *chooser)
{
    installed() = chooser;
}

std::optional<QImage> choosePicture(QWidget *owner, bool changingPicture)
{
    if (PictureChooser *chooser = installed())
        return chooser->choosePicture(owner, changingPicture);
    return std::nullopt;
}

} // namespace vlm
