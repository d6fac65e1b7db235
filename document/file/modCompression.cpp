/*
 * Passes picture and byte compression straight to the platform codec, under the names the document
 * model uses.
 */
#include "document/file/modCompression.h"

#include "platform/zlibcodec.h"

namespace modCompression {

std::optional<vlm::CompressedPicture> compressPicture(const QImage &picture)
{
    return vlm::compressPicture(picture);
}

QImage decompressPicture(qint64 uncompressedSize, const QByteArray &compressed)
{
    // A refused size or damaged stream becomes a null image rather than an empty optional.
    return vlm::decompressPicture(uncompressedSize, compressed).value_or(QImage());
}

std::optional<QByteArray> compressBytes(const QByteArray &bytes)
{
    return vlm::compressBytes(bytes);
}

std::optional<QByteArray> uncompressBytes(const QByteArray &compressed, qint64 uncompressedSize)
{
    return vlm::uncompressBytes(compressed, uncompressedSize);
}

} // namespace modCompression
