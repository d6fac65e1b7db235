#include "platform/picturecodec.h"

#include "platform/bmpcodec.h"
#include "platform/metafile.h"
#include "platform/picturebudget.h"
#include "platform/pictureheaders.h"
#include "platform/zlibcodec.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <limits>

namespace vlm {

namespace {

// The size of an icon's (or a cursor's) first image, the one the reader
// decodes, as that image's own header says: a PNG's, or a bitmap's (whose
// height counts its mask too). The icon's directory may say far less (256
// x 256 around a PNG of thousands of pixels a side). None when the bytes do
// not reach that header or it states no size.
std::optional<QSize> iconImageSize(QByteArrayView file)
{
    constexpr qsizetype DirectoryBytes = 6, OffsetInEntry = 12;
    if (file.size() < DirectoryBytes + OffsetInEntry + 4)
        return std::nullopt;
    const auto *bytes = reinterpret_cast<const uchar *>(file.data());
    const quint32 offset = qFromLittleEndian<quint32>(bytes + DirectoryBytes + OffsetInEntry);
    if (offset >= quint32(file.size()))
        return std::nullopt;
    const QByteArrayView image = file.sliced(offset);
    const auto *at = bytes + offset;
    qint64 width = 0, height = 0;
    if (image.startsWith("\x89PNG\r\n\x1a\n")) {
        if (image.size() < 24)
            return std::nullopt;
        width = qFromBigEndian<quint32>(at + 16);
        height = qFromBigEndian<quint32>(at + 20);
    } else {
        if (image.size() < 12)
            return std::nullopt;
        width = qFromLittleEndian<qint32>(at + 4);
        height = qFromLittleEndian<qint32>(at + 8) / 2;
    }
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max()
        || height > std::numeric_limits<int>::max())
        return std::nullopt;
    return QSize(int(width), int(height));
}

// What the header of the file (or of its first bytes, `whole` false) tells
// of the picture the reader will decode: the size it states, as far as it
// tells (a JPEG's by its frame header, found within a bound; an icon's by
// its first image's own header; any other by the reader), or why the file
// is not given to the reader at all.
PictureStructure headerOf(QImageReader &reader, QByteArrayView file, bool whole)
{
    const PictureStructure structure = pictureStructure(file, whole);
    if (structure.size || !structure.refused.isEmpty() || file.startsWith("\xFF\xD8"))
        return structure; // a JPEG whose size lies beyond the bytes given tells nothing
    if (const QByteArray format = reader.format(); format == "ico" || format == "cur")
        if (const std::optional<QSize> size = iconImageSize(file))
            return {size, {}};
    if (const QSize size = reader.size(); size.isValid())
        return {size, {}};
    return {};
}

// The size that a picture file's header states: a BMP's and a placeable
// metafile's by their own headers, any other as headerOf reads it (from the
// whole file, or from its first bytes).
std::optional<QSize> statedSize(const QByteArray &file, bool whole)
{
    if (file.startsWith("BM"))
        return bmpPictureSize(file);
    if (isPlaceableMetafile(file))
        return metafileNaturalSize(file);
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer);
    return headerOf(reader, file, whole).size;
}

// Why a picture file was not made into a picture.
const QString TooLarge = QStringLiteral("It is too large to be shown.");

std::optional<QImage> refuse(QString *failure, const QString &reason)
{
    if (failure)
        *failure = reason;
    return std::nullopt;
}

QString metafileFailureText(MetafileFailure failure)
{
    switch (failure) {
    case MetafileFailure::Truncated: return QStringLiteral("It is damaged: it ends inside its drawing.");
    case MetafileFailure::BadRecord:
        return QStringLiteral("It is damaged: a drawing record is too short for what it holds or names no "
                              "object of the metafile.");
    case MetafileFailure::UnsupportedRecord:
        return QStringLiteral("It holds drawing records that this program does not draw.");
    case MetafileFailure::BadSize:
    case MetafileFailure::OutOfMemory: return TooLarge;
    case MetafileFailure::TooMuchWork:
        return QStringLiteral("Its drawing is far more work than a picture of its size needs.");
    default: return QStringLiteral("It is damaged: its metafile header is wrong.");
    }
}

// Whether a decoded picture is beyond the size its header stated (or none
// was stated): it is then charged at the size it has.
bool beyond(QSize decoded, const std::optional<QSize> &stated)
{
    return !stated || decoded.width() > stated->width() || decoded.height() > stated->height();
}

} // namespace

std::optional<CompressedPicture> compressPicture(const QImage &picture)
{
    const QByteArray file = encodeBmp(picture);
    if (file.isEmpty())
        return std::nullopt;
    std::optional<QByteArray> data = compressBytes(file);
    if (!data)
        return std::nullopt;
    return CompressedPicture{std::move(*data), file.size()};
}

std::optional<QImage> decompressPicture(qint64 uncompressedSize, const QByteArray &compressed,
                                        Color metafileBackground)
{
    // A stored size beyond any picture within the budget is not unpacked.
    if (!mayHoldPictureFile(uncompressedSize))
        return std::nullopt;
    const std::optional<QByteArray> file = uncompressBytes(compressed, uncompressedSize);
    if (!file)
        return std::nullopt;
    return decodePictureBytes(*file, metafileBackground);
}

std::optional<QSize> statedPictureSize(qint64 uncompressedSize, const QByteArray &compressed)
{
    // Enough for the headers of a BMP or a placeable metafile, of an icon
    // and its first image, and for those of most JPEG files.
    constexpr qsizetype HeadBytes = 4096;
    if (uncompressedSize <= 0 || uncompressedSize > MaxUncompressedBytes
        || !mayHoldPictureFile(uncompressedSize))
        return std::nullopt;
    const std::optional<QByteArray> head =
        uncompressedHead(compressed, std::min<qint64>(HeadBytes, uncompressedSize));
    if (!head)
        return std::nullopt;
    const std::optional<QSize> size = statedSize(*head, false);
    if (!size || !fitsOnePicture(size->width(), size->height()))
        return std::nullopt;
    return size;
}

std::optional<QSize> statedFileSize(const QByteArray &file)
{
    return statedSize(file, true);
}

std::optional<QImage> decodePictureBytes(const QByteArray &file, Color metafileBackground, QString *failure)
{
    if (file.startsWith("BM")) {
        std::optional<QImage> picture = decodeBmp(file);
        return picture ? picture
                       : refuse(failure, QStringLiteral("It is damaged, or too large to be shown."));
    }
    if (isPlaceableMetafile(file)) {
        const std::optional<QSize> size = metafileNaturalSize(file);
        MetafileFailure why = MetafileFailure::BadHeader;
        std::optional<QImage> picture =
            size ? playMetafile(file, *size, metafileBackground, &why) : std::nullopt;
        return picture ? picture : refuse(failure, metafileFailureText(why));
    }
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer);
    const PictureStructure header = headerOf(reader, file, true);
    if (!header.refused.isEmpty())
        return refuse(failure, header.refused);
    const std::optional<QSize> &stated = header.size;
    if (stated && !mayMakePicture(stated->width(), stated->height()))
        return refuse(failure, TooLarge);
    QImage picture = reader.read();
    if (picture.isNull())
        return refuse(
            failure,
            QStringLiteral("It is damaged or no picture this program reads (%1).").arg(reader.errorString()));
    if (beyond(picture.size(), stated) && !mayMakePicture(picture.width(), picture.height()))
        return refuse(failure, TooLarge);
    return picture;
}

std::optional<QImage> decodePictureThumbnail(const QByteArray &file, QSize fit, qint64 mostPixels)
{
    const PictureBudgetScope budget(PictureBudget{mostPixels, 0});
    const auto fitted = [&](QSize size) { return size.boundedTo(size.scaled(fit, Qt::KeepAspectRatio)); };
    std::optional<QImage> picture;
    if (file.startsWith("BM") || isPlaceableMetafile(file)) {
        picture = decodePictureBytes(file); // each refuses what the budget does not hold
    } else {
        QBuffer buffer;
        buffer.setData(file);
        QImageReader reader(&buffer);
        const std::optional<QSize> size = headerOf(reader, file, true).size;
        if (!size || !fitsOnePicture(size->width(), size->height()))
            return std::nullopt;
        if (reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(fitted(*size));
        QImage read = reader.read();
        if (!read.isNull() && (!beyond(read.size(), size) || fitsOnePicture(read.width(), read.height())))
            picture = std::move(read);
    }
    if (!picture || picture->isNull() || fit.isEmpty())
        return std::nullopt;
    const QSize size = fitted(picture->size());
    if (size.isEmpty())
        return std::nullopt;
    return picture->size() == size ? *picture
                                   : picture->scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace vlm
