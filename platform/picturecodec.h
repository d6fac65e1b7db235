#pragma once
// The pictures inside documents: a picture is stored as the bytes of its
// picture file (a 24-bit BMP for every picture written here), compressed
// as a zlib stream. The record around them (its tags and the two sizes as
// text) belongs to the document file.

#include "platform/color.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace vlm {

struct CompressedPicture {
    QByteArray data;             // the zlib stream
    qint64 uncompressedSize = 0; // bytes of the picture file
};

// The picture as a compressed 24-bit BMP file. None for a null picture or
// when compression fails: the record then holds no picture.
std::optional<CompressedPicture> compressPicture(const QImage &picture);

// The picture of a compressed picture file whose uncompressed size a file
// declares (checked as uncompressBytes does). None when the size is
// refused, the stream is damaged or the bytes are no picture (or one
// refused as decodePictureBytes refuses it).
std::optional<QImage> decompressPicture(qint64 uncompressedSize, const QByteArray &compressed,
                                        Color metafileBackground = White);

// The size of the picture that decompressPicture makes of a compressed
// picture file, read from the file's header alone (its first bytes
// unpacked; an icon's from its first image's own header, not from its
// directory): none when the file would not be unpacked (its declared size
// refused), its header does not tell (a JPEG whose size comes late), or the
// picture is beyond the single-picture limit in force. Counted against no
// budget.
std::optional<QSize> statedPictureSize(qint64 uncompressedSize, const QByteArray &compressed);

// The size that the header of a picture file's bytes (or of their first few
// kilobytes) states, whatever the limit in force: none when the bytes are no
// picture file the program reads or their header tells no size.
std::optional<QSize> statedFileSize(const QByteArray &file);

// The picture of a picture file's bytes: BMP files through our own reader,
// placeable metafiles played at their natural size on the given background,
// other formats (JPEG, GIF, icons) through the image readers, a JPEG or GIF
// file only when its structure passes (pictureheaders.h). Each picture
// is charged to the budget in force at the size its header states (as
// statedPictureSize reads it) before it is decoded, and again at the size
// decoded when that is larger or the header stated none. None, with the
// reason in `failure` when one is given, for a picture refused.
std::optional<QImage> decodePictureBytes(const QByteArray &file, Color metafileBackground = White,
                                         QString *failure = nullptr);

// A picture file's bytes made into a picture that fits inside `fit`
// (proportions kept, never enlarged), for a thumbnail. Every picture is
// held to `mostPixels` by the size its header states before it is
// decoded, and by the size decoded; the image readers' formats (JPEG among
// them) are decoded at the thumbnail's size where the reader can. None when the picture is refused
// or the bytes are no picture.
std::optional<QImage> decodePictureThumbnail(const QByteArray &file, QSize fit, qint64 mostPixels);

} // namespace vlm
