/*
 * Reads and writes Windows bitmap pictures. decodeBmp takes a whole file with its 14-byte file
 * header, and decodeDib takes a bare header-plus-pixels block. Both go through readLayout, which
 * checks the header and gathers size, depth, channel masks and colour table, then through
 * readRows, which turns the padded rows into a QImage of Format_RGB32. encodeBmp writes the
 * reverse: always 24 bits per pixel, uncompressed and bottom-up. bmpPictureSize reads only the
 * width and height from a file's header, without checking the rest.
 */
#include "platform/bmpcodec.h"

#include "platform/picturebudget.h"

#include <QtEndian>

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace vlm {

namespace {

constexpr quint32 CompressionRgb = 0;
constexpr quint32 CompressionBitfields = 3;
// The header size tells the header kind: 12 is the core header with 16-bit sizes and 40 the info
// header, while 52, 56, 108 and 124 are longer headers that readLayout also takes.
constexpr int CoreHeaderBytes = 12;
constexpr int InfoHeaderBytes = 40;
constexpr int FileHeaderBytes = 14;

quint16 u16At(const uchar *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 u32At(const uchar *p)
{
    return qFromLittleEndian<quint32>(p);
}
qint32 s32At(const uchar *p)
{
    return qFromLittleEndian<qint32>(p);
}

// One colour channel described by a bit mask, scaled to 0..255. Any mask
// is taken: empty (the channel reads 0), one bit, all 32 bits, with holes
// (read as if the bits between were set too) or overlapping another.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint64 max = 0; // the largest value of the channel, never 0 for a mask

    // For the 16-bit red mask 0x7C00, shift is 10 and mask >> shift is 0x1F, five bits wide, so
    // max is 31. With a full 32-bit mask max is 2^32 - 1, which is why max is 64 bits wide.
    explicit Channel(quint32 m)
        : mask(m)
    {
        if (mask == 0)
            return;
        shift = std::countr_zero(mask);
        max = (quint64(1) << std::bit_width(mask >> shift)) - 1;
    }
    int value(quint32 pixel) const
    {
        if (mask == 0)
            return 0;
        const quint64 v = (pixel & mask) >> shift;
        // Scales with rounding: for max 31 a channel value of 16 gives (4080 + 15) / 31 = 132, and
        // 31 gives 255.
        return int((v * 255 + max / 2) / max);
    }
};

struct DibLayout {
    qint64 width = 0;
    qint64 height = 0; // always positive
    // True when the first stored row is the bottom one: always for a core header, and for the
    // others when the stored height is positive.
    bool bottomUp = true;
    int bitsPerPixel = 0;
    quint32 masks[3] = {0, 0, 0}; // red, green, blue for 16 and 32 bits
    std::vector<QRgb> palette;
};

// Reads the header, masks and colour table at `headerPos`; on success
// `tableEnd` is the first byte after them.
std::optional<DibLayout> readLayout(QByteArrayView data, qsizetype headerPos, qsizetype &tableEnd)
{
    const auto *base = reinterpret_cast<const uchar *>(data.data());
    const qsizetype size = data.size();
    // At least the 4-byte header size must be present; the check on headerSize below then covers
    // every read inside the header.
    if (headerPos < 0 || size - headerPos < 4)
        return std::nullopt;
    const quint32 headerSize = u32At(base + headerPos);
    const bool core = headerSize == CoreHeaderBytes;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108
        && headerSize != 124)
        return std::nullopt;
    if (size - headerPos < qsizetype(headerSize))
        return std::nullopt;
    const uchar *h = base + headerPos;

    DibLayout layout;
    quint32 compression = CompressionRgb;
    quint32 colorsUsed = 0;
    if (core) {
        layout.width = u16At(h + 4);
        layout.height = u16At(h + 6);
        layout.bitsPerPixel = u16At(h + 10);
    } else {
        layout.width = s32At(h + 4);
        // A negative height marks rows stored top-down. The height is kept positive in 64 bits, so
        // negating the smallest 32-bit value does not overflow.
        const qint64 height = s32At(h + 8);
        layout.bottomUp = height > 0;
        layout.height = height < 0 ? -height : height;
        layout.bitsPerPixel = u16At(h + 14);
        compression = u32At(h + 16);
        colorsUsed = u32At(h + 32);
    }
    // Sizes the picture budget refuses end decoding here, before any pixel memory is allocated.
    if (!mayMakePicture(layout.width, layout.height))
        return std::nullopt;
    const int bpp = layout.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return std::nullopt;

    qsizetype pos = headerPos + qsizetype(headerSize);
    if (compression == CompressionBitfields) {
        if (bpp != 16 && bpp != 32)
            return std::nullopt;
        // With a header of 52 bytes or more, the three masks lie inside it at offset 40; a 40-byte
        // header is instead followed by them as 12 extra bytes.
        const uchar *m = h + 40;
        if (headerSize == InfoHeaderBytes) {
            if (size - pos < 12)
                return std::nullopt;
            m = base + pos;
            pos += 12;
        }
        for (int i = 0; i < 3; ++i)
            layout.masks[i] = u32At(m + 4 * i);
    } else if (compression == CompressionRgb) {
        if (bpp == 16) {
            layout.masks[0] = 0x7C00;
            layout.masks[1] = 0x03E0;
            layout.masks[2] = 0x001F;
        } else if (bpp == 32) {
            layout.masks[0] = 0x00FF0000;
            layout.masks[1] = 0x0000FF00;
            layout.masks[2] = 0x000000FF;
        }
    } else {
        return std::nullopt; // run-length, JPEG or PNG contents
    }

    // Colour table: its entries are 3 bytes after a core header, else 4.
    const qint64 entryBytes = core ? 3 : 4;
    // With no count given, a palette depth gets its full table: 256 entries of 4 bytes, 1024
    // bytes, for an 8-bit picture with an info header.
    qint64 entries = colorsUsed;
    if (entries == 0 && bpp <= 8)
        entries = qint64(1) << bpp;
    // Compared by division so that a huge colorsUsed cannot overflow the product; the table must
    // lie wholly in the data even where it is not read.
    if (entries > (size - pos) / entryBytes)
        return std::nullopt;
    // Only up to 2^bpp entries are kept, as pixels can index no more; the rest, and any table of a
    // 16-, 24- or 32-bit picture, is skipped. Entries are stored blue, green, red.
    if (bpp <= 8) {
        const qint64 used = std::min<qint64>(entries, qint64(1) << bpp);
        layout.palette.reserve(size_t(used));
        for (qint64 i = 0; i < used; ++i) {
            const uchar *e = base + pos + i * entryBytes;
            layout.palette.push_back(qRgb(e[2], e[1], e[0]));
        }
    }
    tableEnd = pos + qsizetype(entries * entryBytes);
    return layout;
}

// Decodes the rows that start at `bitsPos`.
std::optional<QImage> readRows(QByteArrayView data, qsizetype bitsPos, const DibLayout &layout)
{
    // Dividing the bytes left by the padded row size checks that every row is present, without
    // multiplying the height by the row size.
    const qint64 rowBytes = bmpRowBytes(layout.width, layout.bitsPerPixel);
    if (bitsPos < 0 || bitsPos > data.size() || (data.size() - bitsPos) / rowBytes < layout.height)
        return std::nullopt;
    QImage picture;
    // A size the allocator cannot meet either throws or yields a null image; both end decoding.
    try {
        picture = QImage(int(layout.width), int(layout.height), QImage::Format_RGB32);
    } catch (const std::bad_alloc &) {
        return std::nullopt;
    }
    if (picture.isNull())
        return std::nullopt;

    const auto *bits = reinterpret_cast<const uchar *>(data.data()) + bitsPos;
    const int bpp = layout.bitsPerPixel;
    const int width = int(layout.width);
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
    // A pixel whose index lies past the end of the colour table is painted black.
    const auto paletteColor = [&layout](unsigned index) {
        return index < layout.palette.size() ? layout.palette[index] : qRgb(0, 0, 0);
    };
    for (qint64 r = 0; r < layout.height; ++r) {
        const uchar *src = bits + r * rowBytes;
        // File row r of a bottom-up picture lands on picture row height - 1 - r.
        const int y = int(layout.bottomUp ? layout.height - 1 - r : r);
        auto *dst = reinterpret_cast<QRgb *>(picture.scanLine(y));
        switch (bpp) {
        case 1:
            // Bits run from the high bit of each byte: pixel 0 is bit 7 of byte 0, and pixel 9 is
            // bit 6 of byte 1.
            for (int x = 0; x < width; ++x)
                dst[x] = paletteColor((src[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            // Even pixels take the high nibble of their byte, odd ones the low nibble.
            for (int x = 0; x < width; ++x)
                dst[x] = paletteColor((x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4));
            break;
        case 8:
            for (int x = 0; x < width; ++x)
                dst[x] = paletteColor(src[x]);
            break;
        case 16:
            for (int x = 0; x < width; ++x) {
                const quint32 p = u16At(src + 2 * x);
                dst[x] = qRgb(red.value(p), green.value(p), blue.value(p));
            }
            break;
        case 24: {
            // Blue, green, red and the next pixel's blue read as one
            // little-endian word hold the colour in its low three bytes;
            // the last pixel of a row is read by its bytes.
            int x = 0;
            for (; x + 1 < width; ++x)
                dst[x] = 0xFF000000u | (u32At(src + 3 * x) & 0xFFFFFFu);
            for (; x < width; ++x)
                dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        }
        case 32:
            for (int x = 0; x < width; ++x) {
                const quint32 p = u32At(src + 4 * x);
                dst[x] = qRgb(red.value(p), green.value(p), blue.value(p));
            }
            break;
        }
    }
    return picture;
}

void putU16(uchar *p, quint16 v)
{
    qToLittleEndian(v, p);
}
void putU32(uchar *p, quint32 v)
{
    qToLittleEndian(v, p);
}

} // namespace

// Bytes per stored row, padded up to a multiple of four: width 5 at 24 bits gives (120 + 31) / 32
// * 4 = 16, and width 3 at 1 bit gives 4.
qint64 bmpRowBytes(qint64 width, int bitsPerPixel)
{
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

QByteArray encodeBmp(const QImage &picture)
{
    if (picture.isNull())
        return {};
    // Every pixel is read as 0xffRRGGBB whatever the source format, so any alpha is dropped.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const qint64 rowBytes = bmpRowBytes(width, 24);
    const qint64 imageBytes = rowBytes * height;
    // A total that a signed 32-bit field cannot hold gives an empty result, since the file-size
    // and image-size fields could not record it.
    if (BmpHeaderBytes + imageBytes > std::numeric_limits<qint32>::max())
        return {};

    // Zero-filled, so the padding bytes at the end of each row need no writing.
    QByteArray file(qsizetype(BmpHeaderBytes + imageBytes), '\0');
    auto *p = reinterpret_cast<uchar *>(file.data());
    p[0] = 'B';
    p[1] = 'M';
    putU32(p + 2, quint32(file.size()));
    putU32(p + 10, BmpHeaderBytes);
    uchar *info = p + FileHeaderBytes;
    putU32(info, InfoHeaderBytes);
    putU32(info + 4, quint32(width));
    // A positive height marks the rows as stored bottom-up, which the loop below keeps by writing
    // picture row y at stored row height - 1 - y.
    putU32(info + 8, quint32(height));
    putU16(info + 12, 1);
    putU16(info + 14, 24);
    putU32(info + 16, CompressionRgb);
    putU32(info + 20, quint32(imageBytes));
    // Resolution and colour counts stay 0.

    uchar *rows = p + BmpHeaderBytes;
    for (int y = 0; y < height; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *dst = rows + qint64(height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            dst[3 * x] = uchar(qBlue(src[x]));
            dst[3 * x + 1] = uchar(qGreen(src[x]));
            dst[3 * x + 2] = uchar(qRed(src[x]));
        }
    }
    return file;
}

std::optional<QImage> decodeBmp(QByteArrayView file)
{
    if (file.size() < FileHeaderBytes || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    // The four bytes at offset 10 give where the pixel rows start.
    const quint32 bitsOffset = u32At(reinterpret_cast<const uchar *>(file.data()) + 10);
    qsizetype tableEnd = 0;
    const std::optional<DibLayout> layout = readLayout(file, FileHeaderBytes, tableEnd);
    // Pixel rows may not begin inside the header or colour table, nor past the end; readRows then
    // checks that all rows fit.
    if (!layout || bitsOffset < quint32(tableEnd) || bitsOffset > quint32(file.size()))
        return std::nullopt;
    return readRows(file, qsizetype(bitsOffset), *layout);
}

std::optional<QSize> bmpPictureSize(QByteArrayView file)
{
    const auto *base = reinterpret_cast<const uchar *>(file.data());
    if (file.size() < FileHeaderBytes + 4 || !file.startsWith("BM"))
        return std::nullopt;
    const quint32 headerSize = u32At(base + FileHeaderBytes);
    const uchar *h = base + FileHeaderBytes;
    // A core header needs 8 bytes for its two 16-bit sizes; one too short falls through and fails
    // the known-header check.
    if (headerSize == CoreHeaderBytes && file.size() >= FileHeaderBytes + 8)
        return QSize(u16At(h + 4), u16At(h + 6));
    const bool known = headerSize == InfoHeaderBytes || headerSize == 52 || headerSize == 56
                       || headerSize == 108 || headerSize == 124;
    if (!known || file.size() < FileHeaderBytes + 12)
        return std::nullopt;
    const qint64 width = s32At(h + 4), height = s32At(h + 8);
    // Width must be positive, and the smallest 32-bit height is refused because its negation does
    // not fit an int.
    if (width <= 0 || width > std::numeric_limits<int>::max() || height == std::numeric_limits<qint32>::min())
        return std::nullopt;
    return QSize(int(width), int(height < 0 ? -height : height));
}

std::optional<DecodedDib> decodeDib(QByteArrayView dib)
{
    qsizetype tableEnd = 0;
    const std::optional<DibLayout> layout = readLayout(dib, 0, tableEnd);
    if (!layout)
        return std::nullopt;
    // A bare DIB has no file header and no offset, so its rows start right after the colour table.
    // The row order goes back to the caller with the picture.
    std::optional<QImage> picture = readRows(dib, tableEnd, *layout);
    if (!picture)
        return std::nullopt;
    return DecodedDib{std::move(*picture), layout->bottomUp};
}

} // namespace vlm
