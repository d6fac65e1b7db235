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

void clsImage::assignObject(const vlm::DrawingObject &other)
{
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &image = static_cast<const clsImage &>(other);
    box_.assignObject(image.box_);
    maintainAspect_ = image.maintainAspect_;
    sourceEditable_ = image.sourceEditable_;
    original_ = image.original_;
    picture_ = image.picture_;
}

void clsImage::restoreToOriginalDimensions(const QPaintDevice *ref_obj)
{
    const int32_t width = getOriginalImageWidth(ref_obj);
    const int32_t height = getOriginalImageHeight(ref_obj);
    if (box_.getWidth() == width && box_.getHeight() == height)
        return;
    box_.setWidth(width);
    box_.setHeight(height);
    refreshImage();
}

void clsImage::modifyObject(int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset, int32_t ymax_offset)
{
    if (editBox(xmin_offset, ymin_offset, xmax_offset, ymax_offset))
        refreshImage();
}

void clsImage::reshapeObject(int32_t new_x, int32_t new_y, int32_t new_width, int32_t new_height)
{
    box_.setBounds(new_x, new_y, new_width, new_height);
    refreshImage();
}

void clsImage::resizeObject(int32_t new_width, int32_t new_height)
{
    if (box_.getWidth() == new_width && box_.getHeight() == new_height)
        return;
    box_.setWidth(new_width);
    box_.setHeight(new_height);
    refreshImage();
}

void clsImage::rescaleObject(double width_ratio, double height_ratio, clsPageSettings &page_settings)
{
    rescaleBox(width_ratio, height_ratio);
    recreatePicture(page_settings, false, 0, nullptr);
}

bool clsImage::showPropertyEditor(clsDocument &document_data)
{
    if (!vlm::PropertyEditors::show(ObjectType::Image, *this, &document_data))
        return false;
    refreshImage();
    return true;
}

void clsImage::readObject(QByteArrayView buffer)
{
    // A damaged field does not cost the others, the picture least of all.
    vlm::skippingFailures([&] { readCoordinateValue(modStringHandler::getTextAfterTag(buffer, "<#COORDI#>")); });
    sourceEditable_ = vlm::TaggedReader(buffer).bytes("IMGSE").toLower() != "false";
    vlm::skippingFailures([&] {
        clsPictureData picture;
        picture.readObject(modStringHandler::getTextBetween(buffer, clsPictureData::getBeginSaveTag(),
                                                            clsPictureData::getEndSaveTag(), 0,
                                                            modStringHandler::BinaryCompare));
        original_ = picture.getOriginalPicture();
    });
}

QByteArray clsImage::writeObject() const
{
    return vlm::skippingFailures([&] {
        vlm::TaggedWriter fields;
        fields.raw(writeCoordinates()).add("IMGSE", sourceEditable_);
        clsPictureData picture;
        picture.setOriginalPicture(original_);
        fields.raw(picture.writeObject());
        return fields.result();
    });
}

void clsImage::draw(vlm::PictureBox &picBox)
{
    vlm::reportingFailures(QStringLiteral("Image->draw"), vlm::ErrorsAndMemory, [&] {
        if (box_.getWidth() == 0 || box_.getHeight() == 0)
            return;
        if (!picture_.isNull())
            refreshImage();
        vlm::drawKeyedPicture(picBox, picture_, box_);
    });
}

void clsImage::getThumbnailPicture(vlm::PictureBox &src_pic, int32_t width_, int32_t height_)
{
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsAndMemory, [&] {
        if (original_.isNull())
            return;
        const QImage onWhite = modPictureBox::getPictureOnBackColor(original_, vlm::White);
        src_pic.paintPicture(onWhite, 0, 0, width_, height_, 0, 0, onWhite.width(), onWhite.height(),
                             vlm::RasterOp::SrcCopy);
    });
}

int32_t clsImage::getOriginalImageWidth(const QPaintDevice *ref_obj) const
{
    return ref_obj && !original_.isNull() ? original_.width() : 0;
}

int32_t clsImage::getOriginalImageHeight(const QPaintDevice *ref_obj) const
{
    return ref_obj && !original_.isNull() ? original_.height() : 0;
}

void clsImage::recreatePicture(clsPageSettings &, bool, int32_t, vlm::Recordset *)
{
    refreshImage();
}

void clsImage::refreshImage()
{
    const int32_t width = box_.getWidth();
    const int32_t height = box_.getHeight();
    if (width == 0 || height == 0)
        return;
    vlm::reportingFailures(QStringLiteral("refreshImage"), vlm::ErrorsAndMemory, [&] {
        vlm::PictureBoxLease box =
            modPictureBox::allocateScratchPictureBox(width, height, modPictureBox::UseKeyColor);
        if (!box)
            return;
        if (!original_.isNull()) {
            if (maintainAspect_) {
                const int32_t sourceWidth = getOriginalImageWidth(&box->image());
                const int32_t sourceHeight = getOriginalImageHeight(&box->image());
                modPictureBox::paintMaintainingAspectRatio(*box, original_, 0, 0, width, height, 0, 0, sourceWidth,
                                                           sourceHeight, vlm::RasterOp::SrcCopy);
            } else {
                box->paintPicture(original_, 0, 0, width, height, 0, 0, original_.width(), original_.height(),
                                  vlm::RasterOp::SrcCopy);
            }
        }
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
    picture_ = QImage();
}
