#pragma once
// The merge picture: an image object whose picture comes, when printing,
// from a binary column of the current record. At design time it shows a
// placeholder, a white box with a black border and the column's name in
// square brackets. Everything else it answers by forwarding to the wrapped
// image, whose picture source the user may not change.
//
// A record whose value gives no picture (Null, empty, a column the record
// set lacks) shows nothing at all, never the picture of an earlier record.
// So does a value the program refuses: bytes that are no picture it reads,
// a picture that states a size above MostRecordPicturePixels (refused
// before it is unpacked), a text (a file's name) where the picture's bytes
// belong; the render then notes which and why (getDrawingNotes), so that
// the run names the record. The placeholder is the design's alone.
//
// Record: the wrapped image's record, CR LF, then
//   "<#DBF#>" column "<##DBF##>" CR LF

#include "datamerge/forwardingobject.h"
#include "document/objects/clsImage.h"

#include <QImage>
#include <QString>
#include <QVariant>

#include <cstdint>

class clsDBPicture : public vlm::MergeObject<clsImage> {
public:
    // The most pixels a record's picture may unpack to: 2^24, a photograph
    // of 16 megapixels (4096 x 4096), 64 MB at 32 bits. Every record of a
    // run unpacks its own, twice for its transparency.
    static constexpr qint64 MostRecordPicturePixels = qint64(1) << 24;

    clsDBPicture() { initializeObject(); }

    // "database picture".
    QString getObjectIdentifier() const override;
    // The image's, and its stored picture once more: the placeholder is
    // drawn again.
    vlm::KeptPictures keptPictures() const override;
    // The other's image (setImageProperties), then its column; another class
    // throws vlm::Error 13.
    void assignObject(const vlm::DrawingObject &other) override;
    // The image reads the buffer, then the column is the text between
    // "<#DBF#>" and "<##DBF##>" (tags without regard to case; "" when
    // missing).
    void readObject(QByteArrayView buffer) override;
    // The empty text on any failure.
    QByteArray writeObject() const override;
    // "<DB-IMAGE>" centred in the box by the width and height of "A" in the
    // box's font. A failure is reported as "getThumbnailPicture".
    void getThumbnailPicture(vlm::PictureBox &srcPic, int32_t width, int32_t height) override;

    // A deep copy of the image becomes the wrapped one, its picture source
    // not editable (the given image is left as it is).
    void setImageProperties(const clsImage &imageProperties);
    // The wrapped image itself.
    clsImage &getImageProperties() { return inner_; }
    const clsImage &getImageProperties() const { return inner_; }

    // With replaceToken the picture of the current record becomes the
    // image's source and is shown at the image's size (nothing without a
    // record set or a picture); without it the placeholder does.
    void recreatePicture(clsPageSettings &pageSettings, bool replaceToken, int32_t sequenceNumber,
                         vlm::Recordset *records) override;
    // A PictureRefused note when the last render refused the record's value
    // ("the picture of Photo is 6000 x 6000 pixels, more than the 16777216
    // a record's picture may have"); nothing otherwise.
    QList<vlm::DrawingNote> getDrawingNotes() const override;

    // A new image 100 x 100 whose source is not editable.
    void initializeObject() override;

    // An image object copied from the wrapped one, its source editable again.
    std::optional<Replacement> unlinkField() override;

    // The placeholder's size.
    static constexpr int32_t PlaceholderSize = 100;

private:
    // The picture of the column's value in the current record, loaded with
    // its transparent parts in the key colour; none when there is no value
    // or anything fails, and none with the reason when the value is refused.
    struct RecordPicture {
        QImage picture;
        QString refusal;
    };
    RecordPicture getRecordPicture(vlm::Recordset *records) const;
    // Why a value that is there gives no picture; "" when it may be loaded.
    QString refusalOf(const QVariant &value) const;
    // The placeholder: 100 x 100 white, a black border drawn with a 10-pixel
    // pen, "[" column "]" in the default font, bold 12 points, centred by the
    // size of "A". None on failure.
    QImage getPlaceholderPicture() const;
    // The picture becomes the image's source and is shown at the image's
    // size; the picture shown before goes in any case.
    void showPicture(const QImage &picture);

    QString refusal_; // why the last render's record gave no picture
};
