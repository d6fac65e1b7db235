/*
 * Reads, writes and renders the merge picture, whose record is the wrapped image's record followed
 * by the column tag. When printing, recreatePicture asks getRecordPicture for the current record's
 * value. refusalOf screens that value before anything is unpacked. The bytes then pass through a
 * temporary file into a pooled scratch picture box under a pixel budget, and showPicture swaps in
 * a fresh image holding the result. A refusal's reason stays in refusal_ until the next render, so
 * getDrawingNotes can name it; without replaceToken the placeholder from getPlaceholderPicture is
 * shown instead.
 */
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
#include "platform/picturecodec.h"

#include <QFile>

#include <algorithm>
#include <typeinfo>

namespace {

// A temporary file of the program that is deleted when it goes.
class TempFile {
public:
    // The name is made unique in the program's temp folder. It may be empty when no name can be
    // made; write then fails, and the destructor has nothing to delete.
    explicit TempFile(const QString &prefix)
        : path_(modFileOperations::createTempFileName(modFileOperations::getTempFolder(), prefix))
    {
    }
    ~TempFile()
    {
        if (!path_.isEmpty())
            modFileOperations::deleteFile(path_);
    }
    // Copying is deleted so that two objects never delete the same file.
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    const QString &path() const { return path_; }

    bool write(const QByteArray &bytes) const
    {
        QFile file(path_);
        // True only when the path exists, every byte was written and the flush succeeded. A short
        // write leaves getRecordPicture with no picture, so a partly written file is never loaded.
        return !path_.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(bytes) == bytes.size() && file.flush();
    }

private:
    QString path_;
};

const QByteArray FieldNameTag = QByteArrayLiteral("DBF");

// Bytes that read as a line of text (a file's name, say): a few hundred
// UTF-8 characters at most, none of them a control character.
bool isText(const QByteArray &bytes)
{
    // Anything over 1024 bytes, or bytes that are not valid UTF-8, counts as binary. A short,
    // valid line with no control character, such as a file name, counts as text.
    constexpr qsizetype LongestLine = 1024;
    if (bytes.size() > LongestLine || !QUtf8StringView(bytes).isValidUtf8())
        return false;
    const QString text = QString::fromUtf8(bytes);
    return std::none_of(text.cbegin(), text.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

QString clsDBPicture::getObjectIdentifier() const
{
    return QStringLiteral("database picture");
}

vlm::KeptPictures clsDBPicture::keptPictures() const
{
    vlm::KeptPictures pictures = inner_.keptPictures();
    // The stored picture's pixels are counted a second time on top of the image's own tally; a 100
    // x 100 stored picture adds 10,000.
    pictures.pixels += vlm::pixelsOf(pictures.stored);
    return pictures;
}

void clsDBPicture::assignObject(const vlm::DrawingObject &other)
{
    // typeid compares exact types, so a class derived from clsDBPicture is refused as well.
    if (typeid(other) != typeid(*this))
        throw vlm::Error(vlm::ErrorNumber::TypeMismatch);
    const auto &picture = static_cast<const clsDBPicture &>(other);
    setImageProperties(picture.inner_);
    fieldName_ = picture.fieldName_;
}

void clsDBPicture::readObject(QByteArrayView buffer)
{
    inner_.readObject(buffer);
    // Both readers take the whole buffer: the image parses its own record, and the column is found
    // by tag anywhere in it.
    fieldName_ = vlm::TaggedReader(buffer).text(FieldNameTag);
}

QByteArray clsDBPicture::writeObject() const
{
    return vlm::skippingFailures([&]() -> QByteArray {
        const QByteArray image = inner_.writeObject();
        // An image that writes nothing gives an empty record, so a column is never stored without
        // its image.
        if (image.isEmpty())
            return {};
        vlm::TaggedWriter record;
        // CR LF ends the image's record before the tag, giving the layout that readObject expects.
        record.raw(image).raw("\r\n").add(FieldNameTag, fieldName_);
        return record.result();
    });
}

void clsDBPicture::getThumbnailPicture(vlm::PictureBox &srcPic, int32_t, int32_t)
{
    vlm::reportingFailures(QStringLiteral("getThumbnailPicture"), vlm::ErrorsAndMemory, [&] {
        const QString text = QStringLiteral("<DB-IMAGE>");
        // Centres a span eight "A" widths wide. In a box 200 wide with "A" 10 wide, x = (200 - 80)
        // / 2 = 60.
        srcPic.setCurrentPosition((srcPic.width() - srcPic.textWidth(QStringLiteral("A")) * 8) / 2,
                                  (srcPic.height() - srcPic.textHeight(QStringLiteral("A"))) / 2);
        srcPic.print(text);
    });
}

void clsDBPicture::setImageProperties(const clsImage &imageProperties)
{
    inner_.assignObject(imageProperties);
    // The copy brings the other image's editable flag along, so the flag is set back to false
    // afterwards.
    inner_.setSourceEditable(false);
}

void clsDBPicture::recreatePicture(clsPageSettings &, bool replaceToken, int32_t, vlm::Recordset *records)
{
    // Cleared first, so a note from an earlier record never outlives this render; the placeholder
    // path leaves it empty.
    refusal_.clear();
    if (!replaceToken) {
        showPicture(getPlaceholderPicture());
        return;
    }
    RecordPicture record = getRecordPicture(records);
    refusal_ = std::move(record.refusal);
    showPicture(record.picture);
}

QList<vlm::DrawingNote> clsDBPicture::getDrawingNotes() const
{
    // No refusal in the last render means no note at all.
    if (refusal_.isEmpty())
        return {};
    return {{vlm::DrawingNote::PictureRefused, refusal_}};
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
    // The copy is returned as a stand-alone Image object with its source editable, for the caller
    // to put in place of this field.
    return Replacement{ObjectType::Image, image};
}

QString clsDBPicture::refusalOf(const QVariant &value) const
{
    const QByteArray bytes = value.toByteArray();
    // A value that is not a byte array is refused as text, and so is a byte array that reads as
    // text. The message shows the value decoded as UTF-8.
    if (value.typeId() != QMetaType::QByteArray || isText(bytes))
        return QStringLiteral("%1 holds the text \"%2\", not the bytes of a picture (a picture is stored "
                              "in its record, not named there)")
            .arg(fieldName_, QString::fromUtf8(bytes));
    // Only the size the header states is read here, so an oversized picture is refused before it
    // is decoded.
    const std::optional<QSize> stated = vlm::statedFileSize(bytes);
    if (!stated)
        return QStringLiteral("%1 holds %2 bytes that are no picture the program reads")
            .arg(fieldName_)
            .arg(bytes.size());
    // The product is taken in 64 bits. 6000 x 6000 = 36,000,000 is refused, while 4096 x 4096 =
    // 16,777,216 passes because the test is strictly greater.
    if (qint64(stated->width()) * stated->height() > MostRecordPicturePixels)
        return QStringLiteral("the picture of %1 is %2 x %3 pixels, more than the %4 a record's picture "
                              "may have")
            .arg(fieldName_)
            .arg(stated->width())
            .arg(stated->height())
            .arg(MostRecordPicturePixels);
    return {};
}

clsDBPicture::RecordPicture clsDBPicture::getRecordPicture(vlm::Recordset *records) const
{
    return vlm::skippingFailures([&]() -> RecordPicture {
        const std::optional<QVariant> value = modDatabaseDriver::getRecordField(records, fieldName_);
        // Null and a value of no length give no picture, and say nothing.
        if (!value || !value->isValid() || value->toByteArray().isEmpty())
            return {};
        if (QString refusal = refusalOf(*value); !refusal.isEmpty())
            return {{}, std::move(refusal)};
        // The file lives until this lambda returns, so it is deleted on every path out of it, a
        // throw included.
        const TempFile file(QStringLiteral("pic"));
        if (!file.write(value->toByteArray()))
            return {};
        // The box has the image's size and uses the key colour, so the picture's transparent parts
        // load as that colour.
        vlm::PictureBoxLease box = modPictureBox::allocateScratchPictureBox(
            inner_.getWidth(), inner_.getHeight(), modPictureBox::UseKeyColor);
        if (!box)
            return {};
        // A picture that decodes larger than its header said is held to a
        // record's limit all the same.
        bool loaded = false;
        {
            // The budget holds only inside this block, while loadPictureFile decodes.
            const vlm::PictureBudgetScope budget({MostRecordPicturePixels, 0});
            loaded = modPictureBox::loadPictureFile(*box, file.path());
        }
        if (!loaded)
            return {{}, QStringLiteral("the picture of %1 could not be read").arg(fieldName_)};
        // The image is taken from the box while the lease still holds it.
        return {box->image(), {}};
    });
}

QImage clsDBPicture::getPlaceholderPicture() const
{
    return vlm::skippingFailures([&]() -> QImage {
        vlm::PictureBoxLease box =
            modPictureBox::allocateScratchPictureBox(PlaceholderSize, PlaceholderSize, vlm::White);
        if (!box)
            return {};
        // The box's actual size is used, not PlaceholderSize.
        const int32_t width = box->width(), height = box->height();
        const vlm::Color black = modColor::getNonTransparentColor(vlm::Black);
        box->setDrawStyle(0);
        box->setDrawWidth(10);
        box->setForeColor(black);
        box->line(0, 0, width, 0);
        // The right and bottom edges are drawn at width - 1 and height - 1 so that they fall
        // inside the box.
        box->line(width - 1, 0, width - 1, height - 1);
        box->line(0, 0, 0, height - 1);
        box->line(0, height - 1, width - 1, height - 1);

        box->setFontName(modDefaults::getDefaultFontName());
        box->setFontBold(true);
        box->setFontSize(12);
        const int32_t letterWidth = box->textWidth(QStringLiteral("A"));
        // Centres fieldName_.size() + 2 letters, the brackets included. For "Photo" with "A" 9
        // wide in a 100-wide box, x = (100 - 63) / 2 = 18; a long name gives a negative x.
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
    // Only the box and the flags are carried over from inner_; the picture is the given one, which
    // may be empty.
    shown.setOriginalImage(picture);
    inner_.assignObject(shown);
    // Refreshed after the swap so that the new source is drawn at the image's size.
    inner_.refreshImage();
}
