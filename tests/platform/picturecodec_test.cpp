/*
 * Tests the zlib helpers and the picture codec built on them. compressBytes must produce a
 * standard zlib stream that both the zlib library and uncompressBytes restore, and uncompressBytes
 * must refuse damaged streams and declared sizes outside the cap or below the stream's real
 * length. A picture is stored as the zlib of its encodeBmp bytes, paired with that BMP length, and
 * decompressPicture reverses this. decodePictureBytes reads JPEG, PNG, GIF and placeable
 * metafiles, and must refuse the hostile files within a second and give a reason.
 * statedPictureSize must agree with decoding, with the size limits and with the PictureBudget in
 * force.
 */
#include "platform/bmpcodec.h"
#include "platform/picturebudget.h"
#include "platform/picturecodec.h"
#include "platform/zlibcodec.h"

#include "tests/platform/wmfwriter.h"
#include "tests/support/hostilepictures.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <zlib.h>

using vlm::compressBytes;
using vlm::uncompressBytes;

namespace {

// Returns 256 * repeats bytes. Multiplying by 7 is a permutation modulo 256, so each round of 256
// holds every byte value once, and adding r shifts each round so rounds differ. For example, in
// round 0, v = 37 gives 259 & 0xFF = 3.
QByteArray everyByteValue(int repeats)
{
    QByteArray b;
    for (int r = 0; r < repeats; ++r)
        for (int v = 0; v < 256; ++v)
            b.append(char((v * 7 + r) & 0xFF));
    return b;
}

// Each channel follows x, y or x + y, so any shifted, flipped or lost row after a round trip
// changes some pixel. RGB32 keeps the comparison with decoded pictures exact.
QImage striped(int w, int h)
{
    QImage p(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 11) & 0xFF, ((x + y) * 5) & 0xFF));
    return p;
}

} // namespace

TEST(Zlib, CompressedBytesComeBackUnchanged)
{
    // The inputs are one byte, one full permutation, 76,800 mixed bytes, and 100,000 bytes of one
    // value that compress far.
    for (const QByteArray &input :
         {QByteArray("x"), everyByteValue(1), everyByteValue(300), QByteArray(100000, 'a')}) {
        SCOPED_TRACE(input.size());
        const std::optional<QByteArray> packed = compressBytes(input);
        ASSERT_TRUE(packed);
        EXPECT_EQ(uchar(packed->at(0)), 0x78); // zlib stream at the default level
        EXPECT_EQ(uchar(packed->at(1)), 0x9C);
        // Another zlib reader agrees.
        QByteArray check(input.size(), '\0');
        // The output buffer is exactly the input's size, so a stream that expands to more bytes
        // makes uncompress fail rather than overrun. The variable length returns the count
        // actually written.
        uLongf length = uLongf(check.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(check.data()), &length,
                             reinterpret_cast<const Bytef *>(packed->constData()), uLong(packed->size())),
                  Z_OK);
        EXPECT_EQ(check, input);
        // uncompressBytes must agree with the library when given the exact size.
        EXPECT_EQ(uncompressBytes(*packed, input.size()), input);
    }
}

TEST(Zlib, DeclaredSizesOutsideTheCapAreRefused)
{
    const QByteArray input = everyByteValue(4);
    const QByteArray packed = compressBytes(input).value();
    struct Case {
        qint64 declared;
        bool accepted;
    };
    // Zero, negative and over-cap sizes are refused without decoding. A size one short is refused
    // because the stream holds more. A size larger than needed is accepted, and the result is
    // still only the stream's real bytes.
    const Case cases[] = {
        {0, false},
        {-1, false},
        {-(qint64(1) << 40), false},
        {vlm::MaxUncompressedBytes + 1, false},
        {qint64(1) << 40, false},
        {input.size() - 1, false}, // the stream holds more than declared
        {input.size(), true},
        {input.size() + 4096, true}, // the stream's own length wins
    };
    for (const Case &c : cases) {
        const std::optional<QByteArray> out = uncompressBytes(packed, c.declared);
        EXPECT_EQ(out.has_value(), c.accepted) << c.declared;
        // Only an accepted case has output to compare.
        if (out) {
            EXPECT_EQ(*out, input);
        }
    }
}

TEST(Zlib, DamagedStreamsAreRefused)
{
    const QByteArray input = everyByteValue(8);
    const QByteArray packed = compressBytes(input).value();
    QByteArray flipped = packed;
    // XOR-ing the middle byte corrupts the compressed body, which the deflate decoder or the zlib
    // stream's Adler-32 trailer must catch. The other bad inputs are a stream missing its last
    // byte, the two header bytes alone, and text with no zlib header.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x55);
    for (const QByteArray &bad :
         {packed.left(packed.size() - 1), packed.left(2), flipped, QByteArray("plain text")})
        EXPECT_FALSE(uncompressBytes(bad, input.size()).has_value());
}

// For each size, the packed data must be exactly zlib of encodeBmp's output, uncompressedSize must
// be that BMP's length, and decompressPicture must give back an equal image.
TEST(PictureCodec, PicturesTravelAsCompressedBmpFiles)
{
    for (QSize size : {QSize(1, 1), QSize(7, 3), QSize(64, 40)}) {
        SCOPED_TRACE(size.width());
        const QImage picture = striped(size.width(), size.height());
        const std::optional<vlm::CompressedPicture> packed = vlm::compressPicture(picture);
        ASSERT_TRUE(packed);
        const QByteArray bmp = vlm::encodeBmp(picture);
        EXPECT_EQ(packed->uncompressedSize, bmp.size());
        EXPECT_EQ(uncompressBytes(packed->data, packed->uncompressedSize), bmp);
        const std::optional<QImage> back = vlm::decompressPicture(packed->uncompressedSize, packed->data);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, picture);
    }
    // A null image has nothing to encode and gives no value.
    EXPECT_FALSE(vlm::compressPicture(QImage()).has_value());
}

TEST(PictureCodec, DecompressingRefusesBadSizesAndNonPictures)
{
    const vlm::CompressedPicture packed = vlm::compressPicture(striped(8, 8)).value();
    // Non-positive and over-cap sizes are refused, and so is data cut in half.
    EXPECT_FALSE(vlm::decompressPicture(0, packed.data));
    EXPECT_FALSE(vlm::decompressPicture(-5, packed.data));
    EXPECT_FALSE(vlm::decompressPicture(vlm::MaxUncompressedBytes + 1, packed.data));
    EXPECT_FALSE(vlm::decompressPicture(packed.uncompressedSize, packed.data.left(packed.data.size() / 2)));
    const QByteArray words = compressBytes("these bytes are no picture").value();
    // The size 26 is the true length of that text, so the refusal comes from the content not being
    // a picture, not from a size mismatch.
    EXPECT_FALSE(vlm::decompressPicture(26, words));
}

TEST(PictureCodec, DecodesTheOtherPictureFilesADocumentMayHold)
{
    // JPEG and PNG through the image readers.
    for (const char *format : {"jpg", "png"}) {
        SCOPED_TRACE(format);
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(qRgb(250, 0, 0));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, format).write(picture));
        const std::optional<QImage> back = vlm::decodePictureBytes(buffer.data());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->size(), QSize(20, 10));
        // JPEG is lossy, so red is only required to stay above 200, not to be exactly 250.
        EXPECT_GT(qRed(back->pixel(10, 5)), 200);
    }
    // A GIF of one red pixel (a two-colour table, red first).
    const QByteArray gif = QByteArray::fromHex("4749463839610100010080000"
                                               "0ff000000000021f904000000"
                                               "00002c00000000010001000002024401003b");
    const std::optional<QImage> dot = vlm::decodePictureBytes(gif);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->size(), QSize(1, 1));
    EXPECT_EQ(dot->pixel(0, 0), qRgb(255, 0, 0));

    // A placeable metafile at its natural size, on the background asked for.
    vlm::test::WmfWriter w(0, 0, 1440, 720, 1440);
    w.pen(5, 0, Qt::black).select(0).brush(0, Qt::red).select(1).rectangle(0, 0, 720, 720);
    // Pixel (10, 10) lies inside the red-brushed rectangle and (80, 10) outside it. There the
    // chosen background rgb(0, 1, 0) must show, which proves the background argument is used
    // rather than white.
    const std::optional<QImage> art = vlm::decodePictureBytes(w.bytes(), vlm::rgb(0, 1, 0));
    ASSERT_TRUE(art);
    EXPECT_EQ(art->size(), QSize(96, 48));
    EXPECT_EQ(art->pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(art->pixel(80, 10), qRgb(0, 1, 0));

    // These are refused: a file that starts with "BM" but has no valid header, a metafile cut to
    // 50 bytes, and bytes that match no format.
    EXPECT_FALSE(vlm::decodePictureBytes("BM but not a bitmap"));
    EXPECT_FALSE(vlm::decodePictureBytes(w.bytes().left(50)));
    EXPECT_FALSE(vlm::decodePictureBytes(QByteArray(100, '\x01')));
}

// A picture that cannot be read whole, or whose header would cost a reader
// minutes, is refused within a second with the reason; the same kinds of
// file made whole are read.
TEST(PictureCodec, WhatCannotBeReadWholeIsRefusedWithTheReasonWithinASecond)
{
    // The same stripes file serves as the whole case, the cut case and the final pixel check.
    const QByteArray stripes = vlm::test::gifOfStripes(40, 30);
    const struct {
        const char *name;
        QByteArray file;
        const char *says; // nullptr: read whole, at the size given
        QSize size;
    } cases[] = {
        {"a JPEG after 990 empty segments", vlm::test::jpegAfterEmptyMarkers(990), nullptr, {64, 48}},
        {"a JPEG after 500,000 empty segments",
         vlm::test::jpegAfterEmptyMarkers(500000),
         "more than 1000 segments",
         {}},
        {"a JPEG cut in its header", vlm::test::jpegAfterEmptyMarkers(0).left(100), "it ends before", {}},
        {"a GIF of stripes", stripes, nullptr, {40, 30}},
        {"a GIF cut in half", stripes.left(stripes.size() / 2), "it ends before the picture does", {}},
        {"a GIF of LZW code size 12", vlm::test::gifOfStripes(40, 30, 12), "code size of 12 bits", {}},
        {"a GIF describing 65535 x 65535",
         vlm::test::gifOfStripes(40, 30, 2, QSize(65535, 65535)),
         "an image of 65535 x 65535 pixels at 0, 0 does not lie on its screen of 40 x 30 pixels",
         {}},
        {"a metafile's palette of 65535 entries in 8 bytes",
         vlm::test::metafileOfAPaletteOfMoreEntriesThanItHolds(),
         "a drawing record is too short",
         {}},
        {"a metafile's font of height -32768",
         vlm::test::metafileOfAFontOfHeight(-32768),
         "a drawing record is too short",
         {}},
        {"a metafile's font of height -200", vlm::test::metafileOfAFontOfHeight(-200), nullptr, {96, 96}},
    };
    // Each case is timed separately; a refusal must come quickly as well as being correct.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        QString failure;
        // The failure argument receives the reason text when decoding refuses.
        const std::optional<QImage> picture = vlm::decodePictureBytes(c.file, vlm::White, &failure);
        EXPECT_LT(clock.elapsed(), 1000);
        if (!c.says) {
            ASSERT_TRUE(picture) << failure.toStdString();
            EXPECT_EQ(picture->size(), c.size);
            // A file read whole must also yield a thumbnail under the same limits.
            EXPECT_TRUE(vlm::decodePictureThumbnail(c.file, QSize(16, 16), 1 << 20));
            continue;
        }
        // A refused file must fail every path: no picture, a reason containing the expected
        // phrase, no thumbnail, and no result from decompressPicture.
        EXPECT_FALSE(picture);
        EXPECT_TRUE(failure.contains(QLatin1String(c.says))) << failure.toStdString();
        EXPECT_FALSE(vlm::decodePictureThumbnail(c.file, QSize(16, 16), 1 << 20));
        // The raw file is packed directly. compressPicture would re-encode a decoded image as BMP,
        // so only this path puts the hostile bytes themselves in front of decompressPicture.
        const std::optional<vlm::CompressedPicture> packed = [&]() -> std::optional<vlm::CompressedPicture> {
            const std::optional<QByteArray> data = compressBytes(c.file);
            return data ? std::optional(vlm::CompressedPicture{*data, c.file.size()}) : std::nullopt;
        }();
        ASSERT_TRUE(packed);
        EXPECT_FALSE(vlm::decompressPicture(packed->uncompressedSize, packed->data));
    }
    // The stripes are the colours of the table, a row each.
    const QImage read = vlm::decodePictureBytes(stripes).value_or(QImage());
    ASSERT_EQ(read.size(), QSize(40, 30));
    // Each row holds a single colour, so one pixel anywhere along a row checks that row.
    EXPECT_EQ(read.pixel(39, 0), qRgb(255, 255, 255));
    EXPECT_EQ(read.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(read.pixel(20, 2), qRgb(0, 255, 0));
    EXPECT_EQ(read.pixel(5, 29), qRgb(255, 0, 0));
}

// The size a compressed picture file states is read from its first bytes,
// agrees with the picture that decoding makes, and is none wherever
// decompressing would refuse the file or its header does not tell.
TEST(PictureCodec, TheStatedSizeIsReadFromTheHeaderAlone)
{
    // The helper ignores the writer's result. A failed write gives empty bytes, which would make
    // its sized case fail.
    const auto encoded = [](const QImage &picture, const char *format) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, format).write(picture);
        return buffer.data();
    };
    vlm::test::WmfWriter art(0, 0, 1440, 720, 1440);
    art.pen(5, 0, Qt::black).select(0).rectangle(0, 0, 720, 720);
    // The bitmap is 7 x 3, so the top-down copy must still state 7 x 3.
    QByteArray topDown = vlm::encodeBmp(striped(7, 3));
    // A negative height: the rows top down, the size the same.
    topDown.replace(22, 4, QByteArray::fromHex("fdffffff"));
    const struct {
        const char *name;
        QByteArray file;
        std::optional<QSize> size;
    } cases[] = {
        {"BMP", vlm::encodeBmp(striped(300, 2)), QSize(300, 2)},
        {"BMP top down", topDown, QSize(7, 3)},
        {"JPEG", encoded(striped(40, 30), "jpg"), QSize(40, 30)},
        {"PNG", encoded(striped(5, 6), "png"), QSize(5, 6)},
        {"metafile", art.bytes(), QSize(96, 48)},
        {"no picture", "these bytes are no picture", std::nullopt},
        {"BMP of an unknown header",
         QByteArray("BM") + QByteArray(12, '\0') + QByteArray("\x29\0\0\0", 4) + QByteArray(40, '\x01'),
         std::nullopt},
    };
    // statedPictureSize takes the uncompressed length and the zlib data. Where it states a size,
    // full decoding must produce that same size.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray packed = compressBytes(c.file).value();
        EXPECT_EQ(vlm::statedPictureSize(c.file.size(), packed), c.size);
        if (c.size) {
            const std::optional<QImage> decoded = vlm::decodePictureBytes(c.file);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->size(), *c.size);
        }
    }
    const QByteArray bitmap = vlm::encodeBmp(striped(300, 2));
    const QByteArray packed = compressBytes(bitmap).value();
    // Sizes of zero or above the cap are refused before any header is read, and so are bytes that
    // are not a zlib stream.
    EXPECT_FALSE(vlm::statedPictureSize(0, packed));
    EXPECT_FALSE(vlm::statedPictureSize(vlm::MaxUncompressedBytes + 1, packed));
    EXPECT_FALSE(vlm::statedPictureSize(bitmap.size(), "no zlib stream"));
    // Beyond the single-picture limit in force: decoding would refuse it.
    const vlm::PictureBudgetScope budget(vlm::PictureBudget{500, 0});
    EXPECT_FALSE(vlm::statedPictureSize(bitmap.size(), packed));
}
