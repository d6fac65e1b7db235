/*
 * Tests of the BMP writer and reader. The writer is checked byte by byte against a 54-byte header
 * followed by bottom-up, word-padded 24-bit rows. The reader is checked against hand-built files
 * of every depth, header form and mask shape, and against damaged files. The helpers build those
 * files: bmpFile lays out the file header, info header, table and rows, and computes its offsets
 * from their sizes. padded, bgra and scaled make rows, palettes and expected channel values, and
 * testPicture gives a random picture that is the same for a given size on every run. Each refused
 * file differs from one good file in a single field, so the refusal comes from that field.
 */
#include "platform/bmpcodec.h"
#include "tests/support/bytes.h"

#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using vlm::decodeBmp;
using vlm::encodeBmp;
using vlm::test::put16;
using vlm::test::put32;

namespace {

// Reads a little-endian value at a byte offset without a bounds check; callers pass only offsets
// that lie inside the header.
uint32_t u32(const QByteArray &b, int at)
{
    return qFromLittleEndian<uint32_t>(b.constData() + at);
}
uint16_t u16(const QByteArray &b, int at)
{
    return qFromLittleEndian<uint16_t>(b.constData() + at);
}

// A bitmap file built by hand: file header, an info header of `headerSize`
// bytes (40, 108 or the 12 of the oldest form), then `table` (masks and
// colours) and the rows as given.
QByteArray bmpFile(int width, int height, int bpp, uint32_t compression, const QByteArray &table,
                   const QByteArray &rows, int headerSize = 40, uint32_t colorsUsed = 0,
                   const std::vector<uint32_t> &headerMasks = {})
{
    QByteArray info;
    put32(info, uint32_t(headerSize));
    // The 12-byte header holds only a 16-bit width, a 16-bit height, the planes and the depth,
    // with no compression or size fields.
    if (headerSize == 12) {
        put16(info, uint16_t(width));
        put16(info, uint16_t(height));
        put16(info, 1);
        put16(info, uint16_t(bpp));
    } else {
        put32(info, uint32_t(width));
        put32(info, uint32_t(height));
        put16(info, 1);
        put16(info, uint16_t(bpp));
        put32(info, compression);
        // The image-size field is set to the length of the rows as given.
        put32(info, uint32_t(rows.size()));
        put32(info, 2835); // 72 dpi, ignored
        put32(info, 2835);
        put32(info, colorsUsed);
        put32(info, 0);
        // Masks given here follow the 40 bytes already written, which is where a 108-byte header
        // keeps them.
        for (uint32_t m : headerMasks)
            put32(info, m);
        // Zero-fills up to headerSize; for 108 with four masks that is 40 + 16 = 56 bytes written,
        // then 52 zeros.
        info.append(QByteArray(headerSize - info.size(), '\0'));
    }
    QByteArray file("BM");
    // The file size is 14 (file header) plus info, table and rows; for 3 by 2 at 24 bits with a
    // 40-byte header that is 14 + 40 + 0 + 24 = 78.
    put32(file, uint32_t(14 + info.size() + table.size() + rows.size()));
    put32(file, 0);
    // The pixel data offset points just past the table.
    put32(file, uint32_t(14 + info.size() + table.size()));
    return file + info + table + rows;
}

QByteArray padded(QByteArray row)
{
    // Pads to a multiple of 4: a 6-byte row becomes 8.
    while (row.size() % 4)
        row.append('\0');
    return row;
}

// Palette entries go in the file's order: blue, green, red, then a zero byte.
QByteArray bgra(std::initializer_list<QRgb> colors)
{
    QByteArray t;
    for (QRgb c : colors) {
        t.append(char(qBlue(c)));
        t.append(char(qGreen(c)));
        t.append(char(qRed(c)));
        t.append('\0');
    }
    return t;
}

// A channel of `bits` bits scaled to 0..255, rounded.
int scaled(int value, int bits)
{
    // Example: 16 in 5 bits gives max 31 and (4080 + 15) / 31 = 132.
    const int max = (1 << bits) - 1;
    return (value * 255 + max / 2) / max;
}

QImage testPicture(int w, int h)
{
    QImage p(w, h, QImage::Format_RGB32);
    // Seeded from the size, so each size produces the same picture on every run; alpha is forced
    // to 255 below.
    QRandomGenerator random(uint32_t(w * 7919 + h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFF));
    return p;
}

} // namespace

TEST(Bmp, WritesTwentyFourBitRowsBottomUp)
{
    QImage p(3, 2, QImage::Format_RGB32);
    const QRgb colors[2][3] = {{qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)},
                               {qRgb(10, 11, 12), qRgb(13, 14, 15), qRgb(16, 17, 18)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            p.setPixel(x, y, colors[y][x]);
    const QByteArray file = encodeBmp(p);
    // 54 header bytes plus two rows of 3 × 3 = 9 bytes, each padded to 12.
    ASSERT_EQ(file.size(), 54 + 12 * 2);
    EXPECT_EQ(file.left(2), "BM");
    EXPECT_EQ(u32(file, 2), uint32_t(file.size()));
    EXPECT_EQ(u32(file, 10), 54u);
    EXPECT_EQ(u32(file, 14), 40u);
    EXPECT_EQ(int32_t(u32(file, 18)), 3);
    EXPECT_EQ(int32_t(u32(file, 22)), 2); // positive: bottom up
    EXPECT_EQ(u16(file, 26), 1);
    EXPECT_EQ(u16(file, 28), 24);
    // Compression 0 (none), then an image size of 24 = 12 × 2, then four zero fields for
    // resolution and colour counts.
    EXPECT_EQ(u32(file, 30), 0u);
    EXPECT_EQ(u32(file, 34), 24u);
    for (int at : {38, 42, 46, 50})
        EXPECT_EQ(u32(file, at), 0u) << at;
    for (int row = 0; row < 2; ++row) {
        const QByteArray bytes = file.mid(54 + 12 * row, 12);
        for (int x = 0; x < 3; ++x) {
            // Stored row 0 is the picture's bottom row, y = 1.
            const QRgb c = colors[1 - row][x];
            EXPECT_EQ(uchar(bytes[3 * x]), qBlue(c));
            EXPECT_EQ(uchar(bytes[3 * x + 1]), qGreen(c));
            EXPECT_EQ(uchar(bytes[3 * x + 2]), qRed(c));
        }
        // The last three bytes of each 12-byte row are padding zeros.
        EXPECT_EQ(bytes.mid(9), QByteArray(3, '\0'));
    }
}

TEST(Bmp, TwentyFourBitPicturesRoundTripByteForByte)
{
    for (QSize size : {QSize(1, 1), QSize(3, 2), QSize(4, 4), QSize(101, 3), QSize(2, 57)}) {
        // The trace key packs the size as width × 1000 + height, so 101 by 3 shows as 101003.
        SCOPED_TRACE(size.width() * 1000 + size.height());
        const QImage picture = testPicture(size.width(), size.height());
        const QByteArray file = encodeBmp(picture);
        // Each row takes bmpRowBytes bytes, padding included.
        EXPECT_EQ(file.size(), 54 + vlm::bmpRowBytes(size.width(), 24) * size.height());
        const std::optional<QImage> back = decodeBmp(file);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, picture);
        // Writing the decoded picture again gives the identical file.
        EXPECT_EQ(encodeBmp(*back), file);

        // A file built by hand, read and written again, comes out the same.
        QByteArray rows;
        // Rows are built bottom first, as a positive height requires.
        for (int y = size.height() - 1; y >= 0; --y) {
            QByteArray row;
            for (int x = 0; x < size.width(); ++x) {
                const QRgb c = picture.pixel(x, y);
                row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
            }
            rows += padded(row);
        }
        QByteArray hand = bmpFile(size.width(), size.height(), 24, 0, {}, rows);
        for (int at : {38, 42}) // the writer leaves the resolution at 0
            qToLittleEndian<uint32_t>(0, hand.data() + at);
        const std::optional<QImage> read = decodeBmp(hand);
        ASSERT_TRUE(read);
        EXPECT_EQ(encodeBmp(*read), hand);
    }
}

TEST(Bmp, WritingDropsAlphaAndRefusesNothingToWrite)
{
    // All pixels are opaque, so the round trip shows the alpha channel dropped while each colour
    // is kept.
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(10, 20, 30, 255));
    argb.setPixel(1, 0, qRgba(200, 100, 50, 255));
    const std::optional<QImage> back = decodeBmp(encodeBmp(argb));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_EQ(back->pixel(1, 0), qRgb(200, 100, 50));
    // A null image writes nothing, giving empty bytes rather than a header.
    EXPECT_TRUE(encodeBmp(QImage()).isEmpty());
}

TEST(Bmp, ReadsEveryUncompressedDepth)
{
    struct Case {
        const char *name;
        QByteArray file;
        std::vector<QRgb> topRow;
    };
    // row16 pads its rows: five pixels take 10 bytes, padded to 12.
    auto row16 = [](std::initializer_list<uint16_t> px) {
        QByteArray r;
        for (uint16_t v : px)
            put16(r, v);
        return padded(r);
    };
    // row32 needs no padding, since each pixel is 4 bytes.
    auto row32 = [](std::initializer_list<uint32_t> px) {
        QByteArray r;
        for (uint32_t v : px)
            put32(r, v);
        return r;
    };
    // With compression 3 and a 40-byte header, these three masks sit in the table right after the
    // header.
    QByteArray masks565;
    for (uint32_t m : {0xF800u, 0x07E0u, 0x001Fu})
        put32(masks565, m);
    // Worked values: 0x4210 in 5-5-5 is 16 in each field, so each channel is scaled(16, 5) = 132.
    // Green 0x0400 under mask 0x07E0 is 32 of 63, so (8160 + 31) / 63 = 130. The 4-bit byte 0x21
    // reads its high nibble first, so the indices are 2, 1, then 0. The 1-bit bytes 0xA0 0x40 give
    // bits 1010000001 for ten pixels. The height of -2 makes the first stored row the top.
    const Case cases[] = {
        {"24 bits, top down",
         bmpFile(2, -2, 24, 0, {},
                 padded(QByteArray("\x03\x02\x01\x06\x05\x04", 6)) + padded(QByteArray(6, '\0'))),
         {qRgb(1, 2, 3), qRgb(4, 5, 6)}},
        {"24 bits, oldest header",
         bmpFile(1, 1, 24, 0, {}, padded(QByteArray("\x30\x20\x10", 3)), 12),
         {qRgb(0x10, 0x20, 0x30)}},
        {"16 bits, 5-5-5",
         bmpFile(5, 1, 16, 0, {}, row16({0x7C00, 0x03E0, 0x001F, 0x4210, 0x7FFF})),
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
          qRgb(scaled(16, 5), scaled(16, 5), scaled(16, 5)), qRgb(255, 255, 255)}},
        {"16 bits, 5-6-5 masks",
         bmpFile(4, 1, 16, 3, masks565, row16({0xF800, 0x07E0, 0x0400, 0x001F})),
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, scaled(32, 6), 0), qRgb(0, 0, 255)}},
        {"32 bits, the fourth byte ignored",
         bmpFile(2, 1, 32, 0, {}, row32({0xAA102030u, 0x55FFFFFFu})),
         {qRgb(0x10, 0x20, 0x30), qRgb(255, 255, 255)}},
        {"32 bits, masks in a larger header",
         bmpFile(2, 1, 32, 3, {}, row32({0x112233AAu, 0xFF000000u}), 108, 0,
                 {0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0}),
         {qRgb(0x11, 0x22, 0x33), qRgb(255, 0, 0)}},
        {"8 bits, three colours used",
         bmpFile(4, 1, 8, 0, bgra({qRgb(9, 8, 7), qRgb(255, 0, 0), qRgb(0, 0, 255)}),
                 QByteArray("\x00\x01\x02\x01", 4), 40, 3),
         {qRgb(9, 8, 7), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)}},
        {"4 bits",
         bmpFile(3, 1, 4, 0, bgra({qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(200, 0, 0)}), padded("\x21\x00"), 40,
                 3),
         {qRgb(200, 0, 0), qRgb(1, 1, 1), qRgb(0, 0, 0)}},
        {"1 bit, ten wide",
         bmpFile(10, 1, 1, 0, bgra({qRgb(0, 0, 0), qRgb(255, 255, 255)}), padded(QByteArray("\xA0\x40", 2))),
         {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(0, 0, 0),
          qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0), qRgb(255, 255, 255)}},
    };
    // Every case must decode to RGB32 with exactly as many columns as listed; only the top row is
    // compared.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QImage> picture = decodeBmp(c.file);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->format(), QImage::Format_RGB32);
        ASSERT_EQ(picture->width(), int(c.topRow.size()));
        for (int x = 0; x < picture->width(); ++x)
            EXPECT_EQ(picture->pixel(x, 0), c.topRow[size_t(x)]) << x;
    }
}

TEST(Bmp, BottomUpRowsComeOutTopFirst)
{
    // The first stored row is the bottom one: bytes 00 00 FF are blue, green, red, so pure red
    // lands at y = 1.
    const QByteArray rows = padded(QByteArray("\x00\x00\xFF", 3)) + padded(QByteArray("\xFF\x00\x00", 3));
    const std::optional<QImage> picture = decodeBmp(bmpFile(1, 2, 24, 0, {}, rows));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixel(0, 0), qRgb(0, 0, 255)); // the last row stored is the top
    EXPECT_EQ(picture->pixel(0, 1), qRgb(255, 0, 0));
}

TEST(Bmp, DamagedOrUnsupportedFilesAreRefused)
{
    // A valid 5 by 4 file; each damaged case below changes one thing in it.
    const QByteArray good = encodeBmp(testPicture(5, 4));
    struct Case {
        const char *name;
        std::function<QByteArray()> file;
    };
    // The offsets changed are 10 (pixel data offset), 14 (info header size), 18 (width), 22
    // (height), 28 (depth) and 30 (compression). The too-large case needs 12500 × 100000 bytes of
    // rows against 64 supplied. The colours case claims 0x40000000 entries where one is present.
    const Case cases[] = {
        {"not a bitmap", [&] { return QByteArray("GIF89a") + good.mid(6); }},
        {"cut inside the header", [&] { return good.left(30); }},
        {"one byte of rows missing", [&] { return good.left(good.size() - 1); }},
        {"header of an unknown size",
         [&] {
             QByteArray b = good;
             qToLittleEndian<uint32_t>(20, b.data() + 14);
             return b;
         }},
        {"no width",
         [&] {
             QByteArray b = good;
             qToLittleEndian<uint32_t>(0, b.data() + 18);
             return b;
         }},
        {"no height",
         [&] {
             QByteArray b = good;
             qToLittleEndian<uint32_t>(0, b.data() + 22);
             return b;
         }},
        {"run-length rows",
         [&] {
             QByteArray b = good;
             qToLittleEndian<uint16_t>(8, b.data() + 28);
             qToLittleEndian<uint32_t>(1, b.data() + 30);
             return b;
         }},
        {"masks on 24 bits",
         [&] {
             QByteArray b = good;
             qToLittleEndian<uint32_t>(3, b.data() + 30);
             return b;
         }},
        {"two bits a pixel",
         [&] {
             QByteArray b = good;
             qToLittleEndian<uint16_t>(2, b.data() + 28);
             return b;
         }},
        {"rows past the end",
         [&] {
             QByteArray b = good;
             qToLittleEndian<uint32_t>(100000, b.data() + 10);
             return b;
         }},
        {"rows inside the header",
         [&] {
             QByteArray b = good;
             qToLittleEndian<uint32_t>(20, b.data() + 10);
             return b;
         }},
        {"a picture too large to hold",
         [] {
             return bmpFile(100000, 100000, 1, 0, bgra({0, 0xFFFFFF}), QByteArray(64, '\0'));
         }},
        {"more colours than the file holds",
         [] { return bmpFile(1, 1, 8, 0, bgra({0}), QByteArray(4, '\0'), 40, 0x40000000u); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeBmp(c.file()).has_value());
    }
    // The unchanged file still decodes, so each refusal comes from its single change.
    EXPECT_TRUE(decodeBmp(good).has_value());
}

TEST(Bmp, RowBytesArePaddedToWholeWords)
{
    struct Case {
        qint64 width;
        int bpp;
        qint64 bytes;
    };
    // Examples: 101 × 3 = 303 bytes rounds up to 304; 33 bits is 5 bytes, rounded to 8; 1 pixel at
    // 24 bits is 3 bytes, rounded to 4.
    for (const Case c : {Case{1, 24, 4}, Case{4, 24, 12}, Case{5, 24, 16}, Case{100, 24, 300},
                         Case{101, 24, 304}, Case{1, 1, 4}, Case{33, 1, 8}, Case{3, 32, 12}})
        EXPECT_EQ(vlm::bmpRowBytes(c.width, c.bpp), c.bytes) << c.width << " at " << c.bpp;
}

TEST(Bmp, ColourMasksOfEveryShapeAreRead)
{
    // A 4 x 4 bitmap with colour masks whose every pixel is `pixel`; each
    // channel reads its masked bits as a fraction of the mask's span.
    struct Case {
        const char *name;
        int bpp;
        uint32_t masks[3];
        uint32_t pixel;
        QRgb expected;
    };
    // A channel's span runs from the mask's lowest bit to its highest bit. For split masks, 0x1234
    // & 0xF0F0 shifted by 4 gives 259 of 4095, so red is 16, while green is 516 of 4095, so 32.
    // For overlapping masks, 0x5A gives red 90, green 10 of 15 (170) and blue 5 of 15 (85).
    const Case cases[] = {
        {"every mask empty", 32, {0, 0, 0}, 0xFFFFFFFFu, qRgb(0, 0, 0)},
        {"one bit each", 32, {0x4, 0x2, 0x1}, 0x5, qRgb(255, 0, 255)},
        {"one bit at the top", 32, {0x80000000u, 0, 1}, 0x80000000u, qRgb(255, 0, 0)},
        {"all 32 bits, half", 32, {0xFFFFFFFFu, 0, 0}, 0x80000000u, qRgb(128, 0, 0)},
        {"all 32 bits, just below half", 32, {0xFFFFFFFFu, 0, 0}, 0x7FFFFFFFu, qRgb(127, 0, 0)},
        {"all 32 bits, full", 32, {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, 0xFFFFFFFFu, qRgb(255, 255, 255)},
        {"spanning bit 0 and bit 31",
         32,
         {0x80000001u, 0xFFFF0001u, 0x0000FF00u},
         0xFFFFFFFFu,
         qRgb(128, 255, 255)},
        {"spanning bit 0 and bit 31, top bits",
         32,
         {0x80000001u, 0xFFFF0001u, 0x0000FF00u},
         0x80000000u,
         qRgb(128, 128, 0)},
        {"split masks", 16, {0xF0F0, 0x0F0F, 0}, 0x1234, qRgb(16, 32, 0)},
        {"overlapping masks", 32, {0xFF, 0x0F, 0xF0}, 0x5A, qRgb(90, 170, 85)},
        {"sixteen bits, mask past the pixel", 16, {0xFFFF0000u, 0xFFFF, 0}, 0xFFFF, qRgb(0, 255, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray masks;
        for (uint32_t m : c.masks)
            put32(masks, m);
        QByteArray rows;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                c.bpp == 32 ? put32(rows, c.pixel) : put16(rows, uint16_t(c.pixel));
        const std::optional<QImage> picture = decodeBmp(bmpFile(4, 4, c.bpp, 3, masks, rows));
        ASSERT_TRUE(picture);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(picture->pixel(x, y), c.expected) << x << "," << y;
    }
}
