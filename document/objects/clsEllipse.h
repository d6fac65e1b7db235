#pragma once
// An ellipse: the one inscribed in its box, outlined with the pen and filled
// with the fill brush. It is hit anywhere inside its box.
//
// Defined in: its drawing and thumbnail in drawing/shapedrawing.cpp; the rest is BoxShape's.

#include "document/objects/boxshape.h"
#include "document/objects/objecttype.h"

class clsEllipse : public vlm::BoxShape {
public:
    clsEllipse()
        : BoxShape(ObjectType::Ellipse, vlm::GhostOverlay::Shape::Ellipse)
    {
    }

    QString getObjectIdentifier() const override { return QStringLiteral("ellipse"); }
    // The ellipse that touches the four edges of the box, about its centre
    // in real numbers; nothing when the box is one dot wide or high.
    void draw(vlm::PictureBox &picBox) override;
    // An ellipse about (width / 2, height / 2) with the shape's fill and the
    // box's own pen; its fill is restored. A failure is reported as
    // "getThumbnailPicture".
    void getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width, int32_t height) override;
};
