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
#include "platform/picturebudget.h"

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

QString clsDBPicture::getObjectIdentifier() const
{
    return QStringLiteral("database picture");
}

vlm::KeptPictures clsDBPicture::keptPictures() const
{
    vlm::KeptPictures pictures = inner_.keptPictures();
    pictures.pixels += vlm::pixelsOf(pictures.stored);
    return pictures;
}

void clsDBPicture::assignObject(const vlm::DrawingObject &other)
{
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &picture = static_cast<const clsDBPicture &>(other);
    setImageProperties(picture.inner_);
    fieldName_ = picture.fieldName_;
}

void clsDBPicture::readObject(QByteArrayView buffer)
{
    inner_.readObject(buffer);
    fieldName_ = vlm::TaggedReader(buffer).text(FieldNameTag);
}

QByteArray clsDBPicture::writeObject() const
{
    return vlm::skippingFailures([&]() -> QByteArray {
        const QByteArray image = inner_.writeObject();
        if (image.isEmpty())
            return {};
        vlm::TaggedWriter record;
        record.raw(image).raw("\r\n").add(FieldNameTag, fieldName_);
        return record.result();
    });
}

void clsDBPicture::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t, int32_t)
{
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsAndMemory, [&] {
        const QString text = QStringLiteral("<DB-IMAGE>");
        srcPic.setCurrentPosition((srcPic.width() - srcPic.textWidth(QStringLiteral("A")) * 8) / 2,
                                  (srcPic.height() - srcPic.textHeight(QStringLiteral("A"))) / 2);
        srcPic.print(text);
    });
}

void clsDBPicture::setImageProperties(const clsImage &imageProperties)
{
    inner_.assignObject(imageProperties);
    inner_.setSourceEditable(false);
}

void clsDBPicture::recreatePicture(clsPageSettings &, bool replaceToken, int32_t, vlm::Recordset *records)
{
    showPicture(replaceToken ? getRecordPicture(records) : getPlaceholderPicture());
}

void clsDBPicture::initializeObject()
{
    inner_.initializeObject();
    inner_.setWidth(PlaceholderSize);
    inner_.setHeight(PlaceholderSize);
    inner_.setSourceEditable(false);
}

std::optional<vlm::FieldLinkedObject::Replacement> clsDBPicture::unlinkField()
{
    auto image = std::make_shared<clsImage>();
    image->assignObject(inner_);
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
        vlm::PictureBoxLease box = modPictureBox::allocateScratchPictureBox(
            inner_.getWidth(), inner_.getHeight(), modPictureBox::UseKeyColor);
        if (!box)
            return {};
        // Bytes that are no picture the program reads, or a picture larger
        // than a record's (judged by its stated size, before it is
        // unpacked), show the placeholder.
        bool loaded = false;
        {
            const vlm::PictureBudgetScope budget({MostRecordPicturePixels, 0});
            loaded = modPictureBox::loadPictureFile(*box, file.path());
        }
        if (!loaded)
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
    shown.setLeft(inner_.getLeft());
    shown.setTop(inner_.getTop());
    shown.setWidth(inner_.getWidth());
    shown.setHeight(inner_.getHeight());
    shown.setSourceEditable(inner_.isSourceEditable());
    shown.setMaintainAspect(inner_.getMaintainAspect());
    shown.setOriginalImage(picture);
    inner_.assignObject(shown);
    inner_.refreshImage();
}
