/*
 * Adds shape properties, such as the line, to BoxObject's box. Its update area grows the box on
 * each side by the line width, so the full stroke is repainted. A record holds the coordinate
 * field first and the properties after it: readObject reads both from the same buffer, and
 * writeObject joins them in that order.
 */
#include "document/objects/boxshape.h"

#include "common/failures.h"
#include "document/objects/propertyeditors.h"
#include "platform/error.h"

#include <algorithm>
#include <typeinfo>

namespace vlm {

void BoxShape::assignObject(const DrawingObject &other)
{
    // Only the exact same dynamic type is accepted, not a subclass of it; anything else throws
    // TypeMismatch and leaves this object unchanged.
    if (typeid(other) != typeid(*this))
        throw Error(ErrorNumber::TypeMismatch);
    *this = static_cast<const BoxShape &>(other);
}

clsBoundingBox BoxShape::getUpdateArea() const
{
    // The width is capped at LargestPenReach. Example: width 3 on a box from 10 to 20 gives an
    // area from 7 to 23.
    const int32_t w = std::min(properties_.getLineProperties().getLineWidth(), LargestPenReach);
    clsBoundingBox area;
    area.setCornerPoints(box_.getXMin() - w, box_.getYMin() - w, box_.getXMax() + w, box_.getYMax() + w);
    return area;
}

bool BoxShape::showPropertyEditor(clsDocument &documentData)
{
    return PropertyEditors::show(objectType_, *this, &documentData);
}

void BoxShape::readObject(QByteArrayView buffer)
{
    readCoordinateField(buffer);
    clsShapeProperties read;
    read.readObject(buffer);
    properties_.assignObject(read);
}

QByteArray BoxShape::writeObject() const
{
    return skippingFailures([&] { return writeCoordinates() + properties_.writeObject(); });
}

void BoxShape::setShapeProperties(const clsShapeProperties *shapeProperties)
{
    // A null pointer resets the properties to a default-constructed set.
    properties_.assignObject(shapeProperties ? *shapeProperties : clsShapeProperties());
}

void BoxShape::initializeObject()
{
    properties_.initializeObject();
    box_.initializeObject();
}

} // namespace vlm
