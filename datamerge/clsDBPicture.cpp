#include "datamerge/clsDBPicture.h"

#include "common/failures.h"
#include "platform/error.h"
#include "common/modColor.h"
#include "common/modDefaults.h"
#include "common/modFileOperations.h"
#include "common/modPictureBox.h"
#include "common/taggedrecord.h"
#include "datamerge/recordvalues.h"
#include "document/objects/objecttype.h"
#include "platform/picturebox.h"

#include <QFile>

#include <typeinfo>

namespace {

// A temporary file of the program that is deleted when it goes.
class TempFile {
public:
    explicit TempFile(const QString &prefix)
        : path_(modFileOperations::createTempFileName(modFileOperations::getTempFolder(), prefix))
    {
    }
    ~TempFile()
    {
        if (!path_.isEmpty())
            modFileOperations::deleteFile(path_);
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    const QString &path() const { return path_; }

    bool write(const QByteArray &bytes) const
    {
        QFile file(path_);
        return !path_.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(bytes) == bytes.size() && file.flush();
    }

private:
    QString path_;
};

const QByteArray FieldNameTag = QByteArrayLiteral("DBF");

} // namespace

bool clsDBPicture::loadSelectors(vlm::SelectorHost &imgSelector, vlm::Color selector_outer_color,
                                 vlm::Color selector_inner_color, bool show_resizing_cursors)
{
    return image_.loadSelectors(imgSelector, selector_outer_color, selector_inner_color, show_resizing_cursors);
}

bool clsDBPicture::showSelectors(bool is_visible, int32_t scale_method, int32_t scale_ratio)
{
    return image_.showSelectors(is_visible, scale_method, scale_ratio);
}

bool clsDBPicture::unloadSelectors()
{
    return image_.unloadSelectors();
}

QString clsDBPicture::getObjectIdentifier() const
{
    return QStringLiteral("database picture");
}

void clsDBPicture::assignObject(const vlm::DrawingObject &other)
{
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &picture = static_cast<const clsDBPicture &>(other);
    setImageProperties(picture.image_);
    fieldName_ = picture.fieldName_;
}

std::shared_ptr<clsBoundingBox> clsDBPicture::getBoundingBox() const
{
    return image_.getBoundingBox();
}

std::shared_ptr<clsBoundingBox> clsDBPicture::getUpdateArea() const
{
    return image_.getBoundingBox();
}

bool clsDBPicture::isPointOnObject(int32_t x, int32_t y) const
{
    return image_.isPointOnObject(x, y);
}

std::shared_ptr<clsControlPoints> clsDBPicture::getControlPoints() const
{
    return image_.getControlPoints();
}

void clsDBPicture::moveObject(int32_t x_offset, int32_t y_offset)
{
    image_.moveObject(x_offset, y_offset);
}

void clsDBPicture::modifyObject(int32_t xmin_offset, int32_t ymin_offset, int32_t xmax_offset, int32_t ymax_offset)
{
    image_.modifyObject(xmin_offset, ymin_offset, xmax_offset, ymax_offset);
}

void clsDBPicture::reshapeObject(int32_t new_x, int32_t new_y, int32_t new_width, int32_t new_height)
{
    image_.reshapeObject(new_x, new_y, new_width, new_height);
}

void clsDBPicture::resizeObject(int32_t new_width, int32_t new_height)
{
    image_.resizeObject(new_width, new_height);
}

void clsDBPicture::rescaleObject(double width_ratio, double height_ratio, clsPageSettings &page_settings)
{
    image_.rescaleObject(width_ratio, height_ratio, page_settings);
}

bool clsDBPicture::isResizable() const
{
    return image_.isResizable();
}

void clsDBPicture::showGhostImage(vlm::GhostOverlay &picBox, int32_t xmin_offset, int32_t ymin_offset,
                                  int32_t xmax_offset, int32_t ymax_offset, int32_t scale_method, int32_t scale_ratio)
{
    image_.showGhostImage(picBox, xmin_offset, ymin_offset, xmax_offset, ymax_offset, scale_method, scale_ratio);
}

void clsDBPicture::readObject(QByteArrayView buffer)
{
    image_.readObject(buffer);
    fieldName_ = vlm::TaggedReader(buffer).text(FieldNameTag);
}

QByteArray clsDBPicture::writeObject() const
{
    return vlm::skippingFailures([&]() -> QByteArray {
        const QByteArray image = image_.writeObject();
        if (image.isEmpty())
            return {};
        vlm::TaggedWriter record;
        record.raw(image).raw("\r\n").add(FieldNameTag, fieldName_);
        return record.result();
    });
}

void clsDBPicture::draw(vlm::PictureBox &picBox)
{
    image_.draw(picBox);
}

void clsDBPicture::getThumbnailPicture(vlm::PictureBox &src_pic, int32_t, int32_t)
{
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsAndMemory, [&] {
        const QString text = QStringLiteral("<DB-IMAGE>");
        src_pic.setCurrentPosition((src_pic.width() - src_pic.textWidth(QStringLiteral("A")) * 8) / 2,
                                   (src_pic.height() - src_pic.textHeight(QStringLiteral("A"))) / 2);
        src_pic.print(text);
    });
}

void clsDBPicture::setImageProperties(const clsImage &image_properties)
{
    image_.assignObject(image_properties);
    image_.setSourceEditable(false);
}

bool clsDBPicture::showPropertyEditor(clsDocument &document_data)
{
    return image_.showPropertyEditor(document_data);
}

void clsDBPicture::recreatePicture(clsPageSettings &, bool replace_token, int32_t, vlm::Recordset *records)
{
    showPicture(replace_token ? getRecordPicture(records) : getPlaceholderPicture());
}

void clsDBPicture::initializeObject()
{
    image_.initializeObject();
    image_.setWidth(PlaceholderSize);
    image_.setHeight(PlaceholderSize);
    image_.setSourceEditable(false);
}

std::optional<vlm::FieldLinkedObject::Replacement> clsDBPicture::unlinkField()
{
    auto image = std::make_shared<clsImage>();
    image->assignObject(image_);
    image->setSourceEditable(true);
    return Replacement{ObjectType::Image, image};
}

QImage clsDBPicture::getRecordPicture(vlm::Recordset *records) const
{
    return vlm::skippingFailures([&]() -> QImage {
        const std::optional<QVariant> value = modDatabaseDriver::getRecordField(records, fieldName_);
        if (!value || value->typeId() != QMetaType::QByteArray)
            return {};
        const QByteArray bytes = value->toByteArray();
        if (bytes.isEmpty())
            return {};
        const TempFile file(QStringLiteral("pic"));
        if (!file.write(bytes))
            return {};
        vlm::PictureBoxLease box = modPictureBox::allocateScratchPictureBox(image_.getWidth(), image_.getHeight(),
                                                                            modPictureBox::UseKeyColor);
        if (!box)
            return {};
        // Bytes that are no picture the program reads show the placeholder.
        if (!modPictureBox::loadPictureFile(*box, file.path()))
            return getPlaceholderPicture();
        return box->image();
    });
}

QImage clsDBPicture::getPlaceholderPicture() const
{
    return vlm::skippingFailures([&]() -> QImage {
        vlm::PictureBoxLease box =
            modPictureBox::allocateScratchPictureBox(PlaceholderSize, PlaceholderSize, vlm::White);
        if (!box)
            return {};
        const int32_t width = box->width(), height = box->height();
        const vlm::Color black = modColor::getNonTransparentColor(vlm::Black);
        box->setDrawStyle(0);
        box->setDrawWidth(10);
        box->setForeColor(black);
        box->line(0, 0, width, 0);
        box->line(width - 1, 0, width - 1, height - 1);
        box->line(0, 0, 0, height - 1);
        box->line(0, height - 1, width - 1, height - 1);

        box->setFontName(modDefaults::getDefaultFontName());
        box->setFontBold(true);
        box->setFontSize(12);
        const int32_t letterWidth = box->textWidth(QStringLiteral("A"));
        box->setCurrentPosition((width - letterWidth * (fieldName_.size() + 2)) / 2,
                                (height - box->textHeight(QStringLiteral("A"))) / 2);
        box->print(QLatin1Char('[') + fieldName_ + QLatin1Char(']'));
        return box->image();
    });
}

void clsDBPicture::showPicture(const QImage &picture)
{
    // A fresh image of the same box and flags drops the picture shown before,
    // so that a picture that cannot be built leaves nothing to draw.
    clsImage shown;
    shown.setLeft(image_.getLeft());
    shown.setTop(image_.getTop());
    shown.setWidth(image_.getWidth());
    shown.setHeight(image_.getHeight());
    shown.setSourceEditable(image_.isSourceEditable());
    shown.setMaintainAspect(image_.getMaintainAspect());
    shown.setOriginalImage(picture);
    image_.assignObject(shown);
    image_.refreshImage();
}
