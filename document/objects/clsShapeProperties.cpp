/*
 * Reads, writes and resets a box shape's pen and fill. The pen's fields share one record with
 * FillColor and FillStyle, so reading and writing both begin with the pen and then handle the two
 * fill fields.
 */
#include "document/objects/clsShapeProperties.h"

#include "common/failures.h"
#include "common/modColor.h"
#include "common/modDefaults.h"
#include "common/taggedrecord.h"
#include "document/file/recordnumber.h"

void clsShapeProperties::readObject(QByteArrayView buffer)
{
    pen_.readObject(buffer);
    const vlm::TaggedReader fields(buffer);
    // Each fill field is set only when recordLong gives it a value; otherwise the current fill
    // stays.
    if (const std::optional<int32_t> color = vlm::recordLong(fields.leading("FillColor")))
        setFillColor(static_cast<vlm::Color>(*color));
    if (const std::optional<int32_t> style = vlm::recordLong(fields.leading("FillStyle")))
        setFillStyle(*style);
}

QByteArray clsShapeProperties::writeObject() const
{
    return vlm::skippingFailures([&] {
        vlm::TaggedWriter record;
        record.raw(pen_.writeObject());
        record.add("FillColor", static_cast<int32_t>(fillColor_));
        record.add("FillStyle", fillStyle_);
        return record.result();
    });
}

void clsShapeProperties::initializeObject()
{
    pen_ = clsLineProperties();
    fillStyle_ = modDefaults::getDefaultFillStyle();
    // Black is passed through getNonTransparentColor rather than stored as it is.
    fillColor_ = modColor::getNonTransparentColor(vlm::Black);
}
