#pragma once
// Windows bitmaps in memory. Pictures inside documents and exported
// pictures are 24-bit bottom-up BMP files written here; the reader takes
// the uncompressed bitmaps of any depth that files hold (1, 4, 8, 16, 24
// and 32 bits, colour masks included). Compressed bitmaps (run-length,
// embedded JPEG or PNG) are refused.

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <optional>

namespace vlm {

// The size of the file and info headers that the writer puts before the rows.
constexpr int BmpHeaderBytes = 54;

// Bytes of one row of a bitmap, padded to whole 32-bit words.
qint64 bmpRowBytes(qint64 width, int bitsPerPixel);

// A 24-bit BMP file of the picture: rows bottom up, each padded to 4 bytes,
// resolution fields 0. Alpha is dropped. Empty for a null picture.
QByteArray encodeBmp(const QImage &picture);

// The picture of a BMP file (Format_RGB32), or none when the bytes are not
// a bitmap this reader takes or are cut short.
std::optional<QImage> decodeBmp(QByteArrayView file);

// The size a BMP file's header states (the first 26 bytes are enough),
// which decodeBmp makes when it takes the file; none when the bytes begin
// no BMP file.
std::optional<QSize> bmpPictureSize(QByteArrayView file);

// A device-independent bitmap as metafiles carry it: an info header, its
// colour table or masks, then the rows.
struct DecodedDib {
    QImage picture;       // Format_RGB32, top row first
    bool bottomUp = true; // the rows were stored bottom up
};

// Decodes a packed device-independent bitmap (header, colour table, rows).
std::optional<DecodedDib> decodeDib(QByteArrayView dib);

} // namespace vlm
