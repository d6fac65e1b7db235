#pragma once
// Pictures as compressed bytes and back, for the picture records of
// document files: the picture's file (a 24-bit BMP) as a zlib stream, and
// the byte-level steps. The work is the picture codec's; these are the
// names the document model calls it by.

#include "platform/picturecodec.h"

#include <QByteArray>
#include <QImage>

#include <optional>

namespace modCompression {

// The compressed picture file and its uncompressed size; none for a null
// picture or when compression fails.
std::optional<vlm::CompressedPicture> compressPicture(const QImage &picture);

// The picture of a compressed picture file whose uncompressed size the
// file declares; a null image when the size is refused (0 or below, above
// 1 GiB, or more than can be allocated), the stream is damaged or the bytes
// are no picture that the readers take.
QImage decompressPicture(qint64 uncompressedSize, const QByteArray &compressed);

// The zlib stream of the bytes; none when zlib fails.
std::optional<QByteArray> compressBytes(const QByteArray &bytes);

// The bytes of a zlib stream of the declared size, refused as above.
std::optional<QByteArray> uncompressBytes(const QByteArray &compressed, qint64 uncompressedSize);

} // namespace modCompression
