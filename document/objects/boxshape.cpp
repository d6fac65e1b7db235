#include "document/objects/boxshape.h"

#include "common/failures.h"
#include "document/objects/propertyeditors.h"
#include "platform/error.h"

#include <algorithm>
#include <typeinfo>

namespace vlm {

void BoxShape::assignObject(const DrawingObject &other)
{
    if (typeid(other) != typeid(*this))
        throw Error(ErrorNumber::TypeMismatch);
    const auto &shape = static_cast<const BoxShape &>(other);
    properties_.assignObject(shape.properties_);
    box_.assignObject(shape.box_);
}

clsBoundingBox BoxShape::getUpdateArea() const
{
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
    properties_.assignObject(shapeProperties ? *shapeProperties : clsShapeProperties());
}

void BoxShape::initializeObject()
{
    properties_.initializeObject();
    box_.initializeObject();
}

} // namespace vlm
