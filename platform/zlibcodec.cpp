/*
 * Wraps zlib's one-shot compress and uncompress, plus a single partial inflate that reads only the
 * head of a stream. Each function returns none rather than throwing when allocation or zlib fails.
 * Output buffers are sized first, then cut to the byte count zlib reports.
 */
#include "platform/zlibcodec.h"

#include "platform/rounding.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace vlm {

std::optional<QByteArray> compressBytes(const QByteArray &bytes)
{
    // Room for incompressible input: 1 % and 13 bytes more, at least what
    // zlib itself asks for.
    const double margin = double(bytes.size()) * 1.01 + 13.0;
    // For 1000 input bytes, margin is 1023.0, which rounds to 1023; the larger of that and zlib's
    // own bound is allocated.
    const uLong bound = std::max<uLong>(uLong(roundHalfEven(margin)), compressBound(uLong(bytes.size())));
    QByteArray out;
    try {
        out = QByteArray(qsizetype(bound), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    // used goes in as the buffer's capacity and comes back as the stream's real length, which the
    // truncate below keeps.
    uLongf used = bound;
    const int result = compress(reinterpret_cast<Bytef *>(out.data()), &used,
                                reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size()));
    if (result != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(used));
    return out;
}

std::optional<QByteArray> uncompressBytes(const QByteArray &compressed, qint64 uncompressedSize)
{
    // The size comes from the file and is checked before it is allocated.
    if (uncompressedSize <= 0 || uncompressedSize > MaxUncompressedBytes)
        return std::nullopt;
    QByteArray out;
    try {
        out = QByteArray(qsizetype(uncompressedSize), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    // length goes in as the room declared and comes back as the bytes made, so a shorter stream is
    // cut to its own length.
    uLongf length = uLongf(uncompressedSize);
    const int result =
        uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                   reinterpret_cast<const Bytef *>(compressed.constData()), uLong(compressed.size()));
    if (result != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(length));
    return out;
}

std::optional<QByteArray> uncompressedHead(const QByteArray &compressed, qsizetype bytes)
{
    QByteArray out(bytes, Qt::Uninitialized);
    // Zero-initialised, so zalloc, zfree and opaque are null and inflateInit uses zlib's default
    // allocator.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(bytes);
    // A single call fills at most avail_out bytes, stopping earlier when the input ends.
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    // total_out is read before inflateEnd frees the stream.
    const uLong made = stream.total_out;
    inflateEnd(&stream);
    // Z_BUF_ERROR after some output was made still counts as a head; with nothing made it fails.
    if (result != Z_OK && result != Z_STREAM_END && !(result == Z_BUF_ERROR && made > 0))
        return std::nullopt;
    out.truncate(qsizetype(made));
    return out;
}

} // namespace vlm
