#pragma once
// A rectangle: its box outlined with the pen and filled with the fill brush.
//
// Defined in: its drawing and thumbnail in drawing/shapedrawing.cpp; the rest is BoxShape's.

#include "document/objects/boxshape.h"
#include "document/objects/objecttype.h"

class clsRectangle : public vlm::BoxShape {
public:
    clsRectangle()
        : BoxShape(ObjectType::Rectangle, vlm::GhostOverlay::Shape::Rectangle)
    {
    }

    QString getObjectIdentifier() const override { return QStringLiteral("rectangle"); }
    // One box from (xmin, ymin) to (xmax, ymax).
    void draw(vlm::PictureBox &picBox) override;
    // A box from (2, 2) to (width - 2, height - 2) with the shape's fill and
    // the box's own pen; its fill is restored. A failure is reported as
    // "getThumbnailPicture".
    void getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width, int32_t height) override;
};
