/*
 * Keeps a gradient object's cached picture in step with its box, colours and type. Every size
 * change, rescale, dialog OK or recreatePicture goes through refreshGradient, which asks
 * modGradient for a picture of the box's size and keeps the old one when that gives a null image.
 * The record is read and written field by field, and colours pass a range check so that a bad
 * number leaves the current value. Drawing stretches the cached picture over the box, while
 * thumbnails paint the gradient straight onto the given picture box without touching the cache.
 */
#include "document/objects/clsGradient.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modColor.h"
#include "common/taggedrecord.h"
#include "document/drawing/keyedpicture.h"
#include "document/drawing/modGradient.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "document/file/recordnumber.h"
#include "platform/picturebox.h"

#include <cmath>
#include <limits>
#include <optional>
#include <typeinfo>

namespace {

// A colour field's leading number rounded half to even: 0 for a missing
// field, none beyond 32 bits (the field is then skipped). A colour is
// written as an unsigned number, so it may use all 32 bits.
std::optional<vlm::Color> colourField(const vlm::TaggedReader &reader, const char *name)
{
    const double value = std::nearbyint(reader.leading(name));
    // The test is negated so that a NaN fails as well and is skipped; values from the int32_t
    // minimum up to the uint32_t maximum pass, so 4294967295 keeps all 32 bits of a colour.
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<uint32_t>::max()))
        return std::nullopt;
    // The int64_t conversion holds the whole range the test lets through, including values above
    // the int32_t maximum.
    return vlm::Color(int64_t(value));
}

} // namespace

void clsGradient::recreatePicture(clsPageSettings &, bool, int32_t, vlm::Recordset *)
{
    refreshGradient();
}

void clsGradient::refreshGradient()
{
    setObjectPicture(generateGradient());
}

QString clsGradient::getObjectIdentifier() const
{
    return QStringLiteral("gradient");
}

void clsGradient::assignObject(const vlm::DrawingObject &other)
{
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &gradient = static_cast<const clsGradient &>(other);
    // A gradient without a picture leaves this one's.
    const QImage picture = gradient.picture_.isNull() ? picture_ : gradient.picture_;
    *this = gradient;
    picture_ = picture;
}

void clsGradient::modifyObject(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset, int32_t ymaxOffset)
{
    // editBox tells whether the size changed; a pure move keeps the cached picture, since the
    // gradient depends only on width, height, colours and type.
    if (editBox(xminOffset, yminOffset, xmaxOffset, ymaxOffset))
        refreshGradient();
}

void clsGradient::reshapeObject(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight)
{
    // Unlike modifyObject, a reshape always rebuilds, even when the size stays the same.
    box_.setBounds(newX, newY, newWidth, newHeight);
    refreshGradient();
}

void clsGradient::resizeObject(int32_t newWidth, int32_t newHeight)
{
    box_.setWidth(newWidth);
    box_.setHeight(newHeight);
    refreshGradient();
}

void clsGradient::rescaleObject(double widthRatio, double heightRatio, clsPageSettings &)
{
    rescaleBox(widthRatio, heightRatio);
    refreshGradient();
}

bool clsGradient::showPropertyEditor(clsDocument &documentData)
{
    // On cancel nothing was assigned back, so the object and its picture stay as they were.
    if (!vlm::PropertyEditors::show(ObjectType::Gradient, *this, &documentData))
        return false;
    refreshGradient();
    return true;
}

void clsGradient::readObject(QByteArrayView buffer)
{
    const vlm::TaggedReader reader(buffer);
    readCoordinateValue(reader.bytes("COORDI"));
    if (const std::optional<vlm::Color> value = colourField(reader, "StartColor"))
        start_ = *value;
    if (const std::optional<vlm::Color> value = colourField(reader, "EndColor"))
        end_ = *value;
    // recordLong gives nothing for a number beyond 32 bits, and the type then keeps its current
    // value.
    if (const std::optional<int32_t> value = vlm::recordLong(reader.leading("GradientStyle")))
        type_ = *value;
}

QByteArray clsGradient::writeObject() const
{
    return vlm::skippingFailures([&] {
        vlm::TaggedWriter fields;
        // The coordinates go first as raw text, then the colours and the type in the order the
        // record lists them.
        fields.raw(writeCoordinates())
            .add("StartColor", start_)
            .add("EndColor", end_)
            .add("GradientStyle", type_);
        return fields.result();
    });
}

void clsGradient::draw(vlm::PictureBox &picBox)
{
    vlm::reportingFailures(QStringLiteral("draw"), vlm::ErrorsAndMemory, [&] {
        // A zero-sized box has nothing to stretch over, so the picture is neither rebuilt nor
        // drawn.
        if (box_.getWidth() == 0 || box_.getHeight() == 0)
            return;
        // The rebuild happens only when some picture is already cached, so an object whose
        // gradient was never built stays undrawn here.
        if (!picture_.isNull())
            refreshGradient();
        vlm::drawKeyedPicture(picBox, picture_, box_);
    });
}

void clsGradient::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t, int32_t)
{
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsAndMemory,
                           [&] { DrawGradient(srcPic, srcPic.width() + 2, srcPic.height() + 2); });
}

void clsGradient::DrawGradient(vlm::PictureBox &dest, int32_t destWidth, int32_t destHeight) const
{
    modGradient::paintGradient(dest, destWidth, destHeight, start_, end_, type_);
}

QImage clsGradient::generateGradient() const
{
    return vlm::reportingFailures(QStringLiteral("generateGradient"), vlm::ErrorsAndMemory, [&] {
        // Any failure inside renderGradient is caught and reported here, so callers get a null
        // image instead of an exception.
        return modGradient::renderGradient(box_.getWidth(), box_.getHeight(), start_, end_, type_);
    });
}

void clsGradient::initializeObject()
{
    // Both colours pass through getNonTransparentColor, so neither end of a fresh gradient matches
    // the transparent key colour and vanishes when drawn.
    type_ = GradientType::Horizontal;
    start_ = modColor::getNonTransparentColor(vlm::Black);
    end_ = modColor::getNonTransparentColor(vlm::White);
    box_.initializeObject();
    picture_ = QImage();
}

void clsGradient::setObjectPicture(const QImage &picture)
{
    // refreshGradient relies on this: a failed build yields a null image and the previous picture
    // stays.
    if (!picture.isNull())
        picture_ = picture;
}
