#include "platform/picturecodec.h"

#include "platform/bmpcodec.h"
#include "platform/metafile.h"
#include "platform/picturebudget.h"
#include "platform/zlibcodec.h"

#include <QBuffer>
#include <QImageReader>

namespace vlm {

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
    // Enough for the headers of a BMP or a placeable metafile, and for
    // those of most JPEG files.
    constexpr qsizetype HeadBytes = 4096;
    if (uncompressedSize <= 0 || uncompressedSize > MaxUncompressedBytes
        || !mayHoldPictureFile(uncompressedSize))
        return std::nullopt;
    const std::optional<QByteArray> head =
        uncompressedHead(compressed, std::min<qint64>(HeadBytes, uncompressedSize));
    if (!head)
        return std::nullopt;
    std::optional<QSize> size;
    if (head->startsWith("BM")) {
        size = bmpPictureSize(*head);
    } else if (isPlaceableMetafile(*head)) {
        size = metafileNaturalSize(*head);
    } else {
        QBuffer buffer;
        buffer.setData(*head);
        QImageReader reader(&buffer);
        if (const QSize read = reader.size(); read.isValid())
            size = read;
    }
    if (!size || !fitsOnePicture(size->width(), size->height()))
        return std::nullopt;
    return size;
}

std::optional<QImage> decodePictureBytes(const QByteArray &file, Color metafileBackground)
{
    if (file.startsWith("BM"))
        return decodeBmp(file);
    if (isPlaceableMetafile(file)) {
        const std::optional<QSize> size = metafileNaturalSize(file);
        if (!size)
            return std::nullopt;
        return playMetafile(file, *size, metafileBackground);
    }
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && !mayMakePicture(size.width(), size.height()))
        return std::nullopt;
    QImage picture = reader.read();
    if (picture.isNull() || (!size.isValid() && !mayMakePicture(picture.width(), picture.height())))
        return std::nullopt;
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
        const QSize size = reader.size();
        if (!size.isValid() || !fitsOnePicture(size.width(), size.height()))
            return std::nullopt;
        if (reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(fitted(size));
        QImage read = reader.read();
        if (!read.isNull())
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
