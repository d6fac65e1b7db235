/*
 * Maintains an image object: the original picture read from the record, a stored picture that
 * could not be shown (kept only to be written back), and a cached picture of the box's size built
 * from the original. Each size change, rescale, dialog OK or recreatePicture leads to
 * refreshImage. It paints the original into a leased scratch picture box on the key colour, either
 * stretched or fitted, and takes that box's image. Reading fills the coordinates, the editable
 * flag and the pictures without building the cache. draw rebuilds the cache when one exists and
 * stretches it over the box, while thumbnails work from the original directly.
 */
#include "document/objects/clsImage.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modPictureBox.h"
#include "common/modStringHandler.h"
#include "common/taggedrecord.h"
#include "document/file/clsPictureData.h"
#include "document/drawing/keyedpicture.h"
#include "document/objects/objecttype.h"
#include "document/objects/propertyeditors.h"
#include "platform/picturebox.h"

#include <typeinfo>

QString clsImage::getObjectIdentifier() const
{
    return QStringLiteral("image");
}

vlm::KeptPictures clsImage::keptPictures() const
{
    const QSize stored = getOriginalImage().size();
    // The pixel total adds both pictures; a 200x100 original in a 50x40 box gives 20000 + 2000 =
    // 22000.
    return {stored, boxSize(), vlm::pixelsOf(stored) + vlm::pixelsOf(boxSize())};
}

void clsImage::assignObject(const vlm::DrawingObject &other)
{
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    *this = static_cast<const clsImage &>(other);
}

void clsImage::restoreToOriginalDimensions(const QPaintDevice *refObj)
{
    // A null reference or a missing original gives 0 for both, so the box becomes 0 by 0 and
    // refreshImage then builds nothing.
    const int32_t width = getOriginalImageWidth(refObj);
    const int32_t height = getOriginalImageHeight(refObj);
    // When the box already has the original's size, the cached picture is kept without a rebuild.
    if (box_.getWidth() == width && box_.getHeight() == height)
        return;
    box_.setWidth(width);
    box_.setHeight(height);
    refreshImage();
}

void clsImage::modifyObject(int32_t xminOffset, int32_t yminOffset, int32_t xmaxOffset, int32_t ymaxOffset)
{
    if (editBox(xminOffset, yminOffset, xmaxOffset, ymaxOffset))
        refreshImage();
}

void clsImage::reshapeObject(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight)
{
    box_.setBounds(newX, newY, newWidth, newHeight);
    refreshImage();
}

void clsImage::resizeObject(int32_t newWidth, int32_t newHeight)
{
    // Unlike reshapeObject, an unchanged size returns here without a rebuild.
    if (box_.getWidth() == newWidth && box_.getHeight() == newHeight)
        return;
    box_.setWidth(newWidth);
    box_.setHeight(newHeight);
    refreshImage();
}

void clsImage::rescaleObject(double widthRatio, double heightRatio, clsPageSettings &pageSettings)
{
    rescaleBox(widthRatio, heightRatio);
    // This goes through recreatePicture, which for an image is refreshImage.
    recreatePicture(pageSettings, false, 0, nullptr);
}

bool clsImage::showPropertyEditor(clsDocument &documentData)
{
    if (!vlm::PropertyEditors::show(ObjectType::Image, *this, &documentData))
        return false;
    refreshImage();
    return true;
}

void clsImage::readObject(QByteArrayView buffer)
{
    // A damaged field does not cost the others, the picture least of all.
    vlm::skippingFailures(
        [&] { readCoordinateValue(modStringHandler::getTextAfterTag(buffer, "<#COORDI#>")); });
    // A missing IMGSE field gives empty bytes, which differ from "false", so the object stays
    // source-editable; "FALSE" or "False" turns it off.
    sourceEditable_ = vlm::TaggedReader(buffer).bytes("IMGSE").toLower() != "false";
    vlm::skippingFailures([&] {
        // clsPictureData parses the picture record; any failure skips the rest of this block, so
        // original_ and unshown_ keep their earlier values.
        clsPictureData picture;
        picture.readObject(modStringHandler::getTextBetween(buffer, clsPictureData::getBeginSaveTag(),
                                                            clsPictureData::getEndSaveTag(), 0,
                                                            modStringHandler::BinaryCompare));
        original_ = picture.getOriginalPicture();
        unshown_ = picture.getUnshownPicture();
    });
}

QByteArray clsImage::writeObject() const
{
    return vlm::skippingFailures([&] {
        vlm::TaggedWriter fields;
        fields.raw(writeCoordinates()).add("IMGSE", sourceEditable_);
        clsPictureData picture;
        picture.setOriginalPicture(original_);
        // The unshown picture is written only when there is no original, and setOriginalImage
        // clears it, so the two never go out together.
        if (original_.isNull())
            picture.setUnshownPicture(unshown_);
        fields.raw(picture.writeObject());
        return fields.result();
    });
}

void clsImage::draw(vlm::PictureBox &picBox)
{
    // draw stands for "Image->draw" in failure reports.
    vlm::reportingFailures(QStringLiteral("Image->draw"), vlm::ErrorsAndMemory, [&] {
        if (box_.getWidth() == 0 || box_.getHeight() == 0)
            return;
        // As with the gradient, a rebuild happens only when a picture is already cached.
        if (!picture_.isNull())
            refreshImage();
        vlm::drawKeyedPicture(picBox, picture_, box_);
    });
}

void clsImage::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width_, int32_t height_)
{
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsAndMemory, [&] {
        if (original_.isNull())
            return;
        // Painting onto white first makes the key-coloured transparent parts show as white in the
        // thumbnail.
        const QImage onWhite = modPictureBox::getPictureOnBackColor(original_, vlm::White);
        srcPic.paintPicture(onWhite, 0, 0, width_, height_, 0, 0, onWhite.width(), onWhite.height(),
                            vlm::RasterOp::SrcCopy);
    });
}

int32_t clsImage::getOriginalImageWidth(const QPaintDevice *refObj) const
{
    // The reference is only checked for null; the size returned is the original's own, whatever
    // device is given.
    return refObj && !original_.isNull() ? original_.width() : 0;
}

int32_t clsImage::getOriginalImageHeight(const QPaintDevice *refObj) const
{
    return refObj && !original_.isNull() ? original_.height() : 0;
}

void clsImage::recreatePicture(clsPageSettings &, bool, int32_t, vlm::Recordset *)
{
    refreshImage();
}

void clsImage::refreshImage()
{
    const int32_t width = box_.getWidth();
    const int32_t height = box_.getHeight();
    // A zero dimension skips the lease entirely and keeps the old cached picture.
    if (width == 0 || height == 0)
        return;
    vlm::reportingFailures(QStringLiteral("refreshImage"), vlm::ErrorsAndMemory, [&] {
        vlm::PictureBoxLease box =
            modPictureBox::allocateScratchPictureBox(width, height, modPictureBox::UseKeyColor);
        // With no free scratch box, the old picture stays.
        if (!box)
            return;
        if (!original_.isNull()) {
            if (maintainAspect_) {
                // The scratch box's own image serves as the reference, so the source size is the
                // original's full width and height.
                const int32_t sourceWidth = getOriginalImageWidth(&box->image());
                const int32_t sourceHeight = getOriginalImageHeight(&box->image());
                modPictureBox::paintMaintainingAspectRatio(*box, original_, 0, 0, width, height, 0, 0,
                                                           sourceWidth, sourceHeight, vlm::RasterOp::SrcCopy);
            } else {
                box->paintPicture(original_, 0, 0, width, height, 0, 0, original_.width(), original_.height(),
                                  vlm::RasterOp::SrcCopy);
            }
        }
        // The image is taken before the scratch box is freed; without an original the box stays
        // all key colour, giving a fully transparent picture.
        picture_ = box->image();
        modPictureBox::freeScratchPictureBox(box);
    });
}

void clsImage::initializeObject()
{
    box_.initializeObject();
    sourceEditable_ = true;
    maintainAspect_ = false;
    original_ = QImage();
    unshown_ = {};
    picture_ = QImage();
}
