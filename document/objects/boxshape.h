#pragma once
// What the rectangle and the ellipse share: a box, its outline and fill, and
// eight selection handles. They differ only in what they paint (and in their
// ghost outline), so each class adds its identifier and its drawing.
//
// Record: "<#COORDI#>" height|width|left|top "<##COORDI##>", then the shape
// properties' record.
//
// Defined in: boxshape.cpp (properties, record) and the drawing in drawing/shapedrawing.cpp.

#include "document/objects/boxobject.h"
#include "document/objects/clsShapeProperties.h"

namespace vlm {

class BoxShape : public BoxObject {
public:
    // Shapes keep no picture: a null image, and they are drawn straight
    // onto their layer.
    QImage getObjectPicture() const override { return {}; }
    vlm::KeptPictures keptPictures() const override { return {}; }
    // The shape properties and the box of an object of the same class (its
    // handles stay this shape's).
    void assignObject(const DrawingObject &other) override;
    // The box with each edge pushed out by the whole line width.
    clsBoundingBox getUpdateArea() const override;
    void recreatePicture(clsPageSettings &, bool, int32_t, Recordset *) override {}
    bool isResizable() const override { return true; }
    // The editor of shapes works on a copy of the shape properties.
    bool showPropertyEditor(clsDocument &documentData) override;
    void readObject(QByteArrayView buffer) override;
    // The empty text on any failure.
    QByteArray writeObject() const override;

    // Copies the properties into the owned ones; nullptr gives new default
    // properties.
    void setShapeProperties(const clsShapeProperties *shapeProperties);
    // The owned properties themselves: changing them changes the shape.
    clsShapeProperties &getShapeProperties() { return properties_; }
    const clsShapeProperties &getShapeProperties() const { return properties_; }

    // New default shape properties and the box (0, 0, 1, 1).
    void initializeObject() override;

protected:
    BoxShape(int32_t objectType, GhostOverlay::Shape ghost)
        : BoxObject(ghost)
        , objectType_(objectType)
    {
    }

    // Sets the box's fill style, pen style, pen width, pen colour and fill
    // colour from the shape properties, in that order.
    void applyProperties(PictureBox &picBox) const;

private:
    int32_t objectType_;
    clsShapeProperties properties_;
};

} // namespace vlm
