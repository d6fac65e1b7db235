#pragma once
// The picture chooser ("New Picture") as a service (services::pictureChooser):
// the editor installs its dialog at start-up, tests a scripted one. Without
// one installed, every choice counts as cancelled.

#include <QImage>

#include <optional>

class QWidget;

namespace vlm {

class PictureChooser {
public:
    virtual ~PictureChooser() = default;
    // Shows the chooser modally over the owner. When the user confirmed: the
    // chosen file's picture with its transparent parts in the key colour (a
    // null picture when the file could not be loaded); nothing when the
    // user cancelled. `changingPicture` tells that an existing image is to
    // take the picture.
    virtual std::optional<QImage> choosePicture(QWidget *owner, bool changingPicture) = 0;
};

// Asks the installed chooser; nothing when none is installed.
std::optional<QImage> choosePicture(QWidget *owner, bool changingPicture);

} // namespace vlm
