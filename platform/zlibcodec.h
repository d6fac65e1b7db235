#pragma once
// zlib streams (RFC 1950) as zlib's compress and uncompress make and read
// them: the compressed bytes of the pictures inside documents.

#include <QByteArray>

#include <optional>

namespace vlm {

// The largest uncompressed size that a stored picture may declare: 1 GiB.
constexpr qint64 MaxUncompressedBytes = qint64(1) << 30;

// The zlib stream of the bytes at the default level; none when zlib fails.
std::optional<QByteArray> compressBytes(const QByteArray &bytes);

// The bytes of a zlib stream whose uncompressed size a file declares. The
// declared size is allocated as it stands; a size of 0 or below or above
// MaxUncompressedBytes, a failed allocation, or a stream that zlib does not
// take (damaged, or longer than declared) gives none. A stream shorter than
// declared gives its own bytes.
std::optional<QByteArray> uncompressBytes(const QByteArray &compressed, qint64 uncompressedSize);

// The first bytes of a zlib stream, at most that many: fewer when the
// stream ends first; none when zlib does not take what it reads of it.
std::optional<QByteArray> uncompressedHead(const QByteArray &compressed, qsizetype bytes);

} // namespace vlm
