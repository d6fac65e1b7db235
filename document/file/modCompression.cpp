#include "document/file/modCompression.h"

#include "platform/zlibcodec.h"

namespace modCompression {

std::optional<vlm::CompressedPicture> compressPicture(const QImage &picture)
{
    return vlm::compressPicture(picture);
}

QImage decompressPicture(qint64 uncompressed_size, const QByteArray &compressed)
{
    return vlm::decompressPicture(uncompressed_size, compressed).value_or(QImage());
}

std::optional<QByteArray> compressBytes(const QByteArray &bytes)
{
    return vlm::compressBytes(bytes);
}

std::optional<QByteArray> uncompressBytes(const QByteArray &compressed, qint64 uncompressed_size)
{
    return vlm::uncompressBytes(compressed, uncompressed_size);
}

} // namespace modCompression
