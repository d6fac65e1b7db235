/*
 * Implements the pen's defaults, its tagged record and the floor of 1 on its width.
 */
#include "document/objects/clsLineProperties.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modColor.h"
#include "common/modDefaults.h"
#include "common/taggedrecord.h"
#include "document/file/recordnumber.h"

#include <algorithm>

clsLineProperties::clsLineProperties()
{
    setLineWidth(modDefaults::getDefaultLineWidth());
    setLineStyle(modDefaults::getDefaultLineStyle());
    setLineColor(modColor::getNonTransparentColor(vlm::Black));
}

void clsLineProperties::readObject(QByteArrayView buffer)
{
    const vlm::TaggedReader fields(buffer);
    const auto value = [&](QByteArrayView name) {
        const std::optional<int32_t> number = vlm::recordLong(fields.leading(name));
        // A value recordLong cannot hold becomes an Overflow error, which aborts the remaining
        // setters inside the reporting wrapper below.
        if (!number)
            throw vlm::Error(vlm::ErrorNumber::Overflow);
        return *number;
    };
    vlm::reportingFailures(QStringLiteral("readObject"), vlm::ErrorsOnly, [&] {
        setLineStyle(value("LStyle"));
        // A colour is stored as a signed 32-bit number.
        setLineColor(static_cast<vlm::Color>(value("LColor")));
        setLineWidth(value("LWidth"));
    });
}

QByteArray clsLineProperties::writeObject() const
{
    return vlm::skippingFailures([&] {
        vlm::TaggedWriter record;
        record.add("LStyle", style_);
        // The colour is cast back to a signed number so that the written value reads back through
        // recordLong.
        record.add("LColor", static_cast<int32_t>(color_));
        record.add("LWidth", getLineWidth());
        return record.result();
    });
}

void clsLineProperties::setLineWidth(int32_t width)
{
    width_ = std::max<int32_t>(1, width);
}

int32_t clsLineProperties::getLineWidth() const
{
    // width_ changes only through setLineWidth or by copying, and this clamp keeps the same floor
    // of 1 on reading.
    return std::max<int32_t>(1, width_);
}
