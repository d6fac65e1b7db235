#pragma once
// What the gradient, the image and the text objects add to the box: a cached
// picture at the document's resolution on the transparent key colour.

#include "document/objects/boxobject.h"

#include <QImage>

namespace vlm {

class PictureObject : public BoxObject {
public:
    // The cached picture (a null image when there is none).
    QImage getObjectPicture() const override { return picture_; }
    // The gradient, the image and the text draw their picture keyed.
    bool drawsOnlyItsPicture() const override { return true; }

protected:
    PictureObject() = default;

    QImage picture_;
};

} // namespace vlm
