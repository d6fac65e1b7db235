/*
 * Builds small bitmap files by hand and checks that clsDIBSection rounds each row up to whole
 * four-byte words and describes its memory in a 40-byte info header. It also checks that loading
 * an 8-bit paletted file gives 24-bit pixels stored bottom row first in blue, green, red order.
 * Any failed create or load must leave the object empty, and the tests also cover painting regions
 * onto a QImage and exporting JPEG files. eightBitBmp writes the file header, info header, colour
 * table and padded rows that Load reads back. expectEmpty states what an empty object looks like,
 * and each test builds its own objects and temporary folder.
 */
#include "common/clsDIBSection.h"

#include "platform/bmpcodec.h"
#include "tests/support/bytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using vlm::test::put16;
using vlm::test::put32;
using vlm::test::writeBytes;

namespace {

// An 8-bit bitmap file: a palette of four colours, pixel (x, y) showing
// colour (x + y) mod 4.
QByteArray eightBitBmp(int w, int h, const QRgb (&palette)[4])
{
    // Each row of 8-bit indices is rounded up to a multiple of four bytes: a width of 5 gives (5 +
    // 3) & ~3 = 8.
    const int stride = (w + 3) & ~3;
    QByteArray info;
    // The 40-byte info header follows: its own size, width, height, one plane, 8 bits per pixel,
    // no compression, then the image size of stride times height.
    put32(info, 40);
    put32(info, uint32_t(w));
    put32(info, uint32_t(h));
    put16(info, 1);
    put16(info, 8);
    put32(info, 0);
    put32(info, uint32_t(stride * h));
    // Two zero words for the horizontal and vertical resolution, then four colours used and zero
    // important colours.
    for (int i = 0; i < 2; ++i)
        put32(info, 0);
    put32(info, 4);
    put32(info, 0);
    QByteArray table;
    for (QRgb c : palette)
        table.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    QByteArray rows;
    // Rows are written bottom row first, so the file's first row holds y = h - 1, and each row is
    // padded with zero bytes up to the stride.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < w; ++x)
            row.append(char((x + y) % 4));
        row.append(QByteArray(stride - w, '\0'));
        rows += row;
    }
    QByteArray file("BM");
    // The 14-byte file header carries the total size, a reserved zero word and the offset where
    // the pixel rows begin. For 5 by 3 that is 14 + 40 + 16 + 24 = 94 bytes, with the pixels at
    // 70.
    put32(file, uint32_t(14 + info.size() + table.size() + rows.size()));
    put32(file, 0);
    put32(file, uint32_t(14 + info.size() + table.size()));
    return file + info + table + rows;
}

// JPEG compression shifts colours slightly, so each channel may differ by up to the tolerance, 40
// unless told otherwise.
bool near(QRgb got, QRgb want, int tolerance = 40)
{
    return std::abs(qRed(got) - qRed(want)) <= tolerance && std::abs(qGreen(got) - qGreen(want)) <= tolerance
           && std::abs(qBlue(got) - qBlue(want)) <= tolerance;
}

// An empty object keeps the header size of 40, while every dimension is zero and it owns no pixel
// memory.
void expectEmpty(const clsDIBSection &dib)
{
    const DibInfoHeader &h = dib.header();
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, 0);
    EXPECT_EQ(h.height, 0);
    EXPECT_EQ(h.planes, 0);
    EXPECT_EQ(h.bitCount, 0);
    EXPECT_EQ(h.sizeImage, 0u);
    EXPECT_EQ(dib.DIBSectionBitsPtr(), nullptr);
    EXPECT_TRUE(dib.picture().isNull());
}

} // namespace

TEST(DIBSection, RowsArePaddedToWholeWords)
{
    struct Case {
        int width, channels, scanLine, pad;
    };
    // Three-channel rows are width * 3 rounded up to four bytes: width 101 gives 303, padded by 1
    // to 304. Four-channel rows are whole words already, so their padding is zero.
    const Case cases[] = {
        {100, 3, 300, 0}, {101, 3, 304, 1}, {1, 3, 4, 1},  {2, 3, 8, 2},
        {3, 3, 12, 3},    {5, 4, 20, 0},    {7, 4, 28, 0},
    };
    for (const Case &c : cases) {
        // Failures are tagged with width * 10 + channels, for example 1013 for width 101 with
        // three channels.
        SCOPED_TRACE(c.width * 10 + c.channels);
        EXPECT_EQ(getDIBPadBytes(c.width, c.channels), c.pad);
        clsDIBSection dib;
        // A single row is enough, since sizeImage then equals one scan line.
        ASSERT_TRUE(dib.create(c.width, 1, c.channels));
        EXPECT_EQ(dib.bytesPerScanLine(), c.scanLine);
        EXPECT_EQ(dib.dib_channels(), c.channels);
        EXPECT_EQ(dib.header().sizeImage, uint32_t(c.scanLine));
    }
}

TEST(DIBSection, CreateDescribesItsPixelMemory)
{
    struct Case {
        int channels, bits;
    };
    // One channel is stored at 32 bits per pixel, the same as four.
    for (const Case c : {Case{3, 24}, Case{4, 32}, Case{1, 32}}) {
        clsDIBSection dib;
        ASSERT_TRUE(dib.create(7, 5, c.channels));
        const DibInfoHeader &h = dib.header();
        EXPECT_EQ(h.size, 40u);
        EXPECT_EQ(h.width, 7);
        EXPECT_EQ(h.height, 5);
        EXPECT_EQ(h.planes, 1);
        EXPECT_EQ(h.bitCount, c.bits);
        EXPECT_EQ(h.compression, 0u);
        EXPECT_EQ(h.sizeImage, uint32_t(dib.bytesPerScanLine() * 5));
        EXPECT_EQ(dib.dib_width(), 7);
        EXPECT_EQ(dib.dib_height(), 5);
        ASSERT_NE(dib.DIBSectionBitsPtr(), nullptr);
        // Freshly created pixel memory reads as black.
        EXPECT_EQ(dib.picture().pixel(3, 3), qRgb(0, 0, 0));
    }
    clsDIBSection dib;
    // Zero width, negative height and an oversized 100000 by 100000 request must all fail, and
    // each failure leaves the same object empty.
    for (QSize bad : {QSize(0, 5), QSize(5, -1), QSize(100000, 100000)}) {
        EXPECT_FALSE(dib.create(bad.width(), bad.height(), 3));
        expectEmpty(dib);
    }
}

TEST(DIBSection, LoadingAnEightBitFileGivesTheSamePictureInTwentyFourBits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("eight.bmp");
    const QRgb palette[4] = {qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(0, 0, 255), qRgb(10, 20, 30)};
    // The file is five by three pixels with four palette entries, so the colours wrap along each
    // diagonal.
    ASSERT_NO_FATAL_FAILURE(writeBytes(path, eightBitBmp(5, 3, palette)));

    clsDIBSection dib;
    ASSERT_TRUE(dib.Load(path));
    EXPECT_EQ(dib.header().bitCount, 24);
    EXPECT_EQ(dib.dib_channels(), 3);
    EXPECT_EQ(dib.dib_width(), 5);
    EXPECT_EQ(dib.dib_height(), 3);
    // Five 24-bit pixels need 15 bytes, which are padded to 16.
    EXPECT_EQ(dib.bytesPerScanLine(), 16);
    const QImage picture = dib.picture();
    // picture() is top row first, so every pixel must show colour (x + y) mod 4, the pattern the
    // file was built with.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(picture.pixel(x, y), palette[(x + y) % 4]) << x << "," << y;

    // The memory is that of a bitmap: bottom row first, blue, green, red.
    const unsigned char *bits = dib.DIBSectionBitsPtr();
    // The first row in memory is the bottom one, y = 2, so pixel x there has colour (x + 2) mod 4,
    // with its bytes in blue, green, red order.
    for (int x = 0; x < 5; ++x) {
        const QRgb c = palette[(x + 2) % 4];
        EXPECT_EQ(bits[3 * x], qBlue(c));
        EXPECT_EQ(bits[3 * x + 1], qGreen(c));
        EXPECT_EQ(bits[3 * x + 2], qRed(c));
    }
    // Two scan lines on lies the top row, y = 0, whose first pixel is palette[0], with red in its
    // third byte.
    const unsigned char *top = bits + 2 * dib.bytesPerScanLine();
    EXPECT_EQ(top[2], qRed(palette[0]));
}

TEST(DIBSection, FailedLoadsLeaveAnEmptyObjectAndCleanUpIsRepeatable)
{
    QTemporaryDir dir;
    // One name is absent and the other holds text rather than a bitmap, so both loads must fail.
    ASSERT_NO_FATAL_FAILURE(writeBytes(dir.filePath("text.bmp"), "not a bitmap at all"));
    for (const QString &name : {QStringLiteral("missing.bmp"), QStringLiteral("text.bmp")}) {
        clsDIBSection dib;
        // Creating first shows that a failed load also drops the pixels the object already owned.
        ASSERT_TRUE(dib.create(4, 4, 3));
        EXPECT_FALSE(dib.Load(dir.filePath(name)));
        expectEmpty(dib);
        // Calling cleanUp twice in a row must do no harm and keep the object empty.
        dib.cleanUp();
        dib.cleanUp();
        expectEmpty(dib);
    }
}

TEST(DIBSection, PaintPictureCopiesARegion)
{
    QTemporaryDir dir;
    const QRgb palette[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    ASSERT_NO_FATAL_FAILURE(writeBytes(dir.filePath("p.bmp"), eightBitBmp(4, 4, palette)));
    clsDIBSection dib;
    ASSERT_TRUE(dib.Load(dir.filePath("p.bmp")));

    QImage dest(10, 10, QImage::Format_RGB32);
    dest.fill(qRgb(7, 7, 7));
    // This copies a 2 by 2 region from source (1, 1) to destination (5, 6). Source (1, 1) has
    // colour (1 + 1) mod 4 = 2 and lands at (5, 6), and source (2, 2) has colour 0 and lands at
    // (6, 7).
    ASSERT_TRUE(dib.PaintPicture(dest, 5, 6, 2, 2, 1, 1));
    EXPECT_EQ(dest.pixel(5, 6), palette[2]);
    EXPECT_EQ(dest.pixel(6, 7), palette[0]);
    EXPECT_EQ(dest.pixel(7, 6), qRgb(7, 7, 7)); // only the size given
    EXPECT_EQ(dest.pixel(4, 6), qRgb(7, 7, 7));

    dest.fill(qRgb(7, 7, 7));
    // With -1 for width and height the whole 4 by 4 bitmap is copied, so (3, 3) gets colour (3 +
    // 3) mod 4 = 2 and (4, 4) stays as filled.
    ASSERT_TRUE(dib.PaintPicture(dest, 0, 0, -1, -1, 0, 0)); // the bitmap's own size
    EXPECT_EQ(dest.pixel(3, 3), palette[2]);
    EXPECT_EQ(dest.pixel(4, 4), qRgb(7, 7, 7));

    dest.fill(qRgb(0x0F, 0xF0, 0xFF));
    // Source pixel (0, 0) is red (255, 0, 0), and ANDed with the destination (0x0F, 0xF0, 0xFF)
    // only 0x0F of red remains.
    ASSERT_TRUE(dib.PaintPicture(dest, 0, 0, 1, 1, 0, 0, clsDIBSection::SrcAnd));
    EXPECT_EQ(dest.pixel(0, 0), qRgb(0x0F, 0, 0));

    // An operation code not accepted here, and painting from an object with no pixels, both answer
    // false.
    EXPECT_FALSE(dib.PaintPicture(dest, 0, 0, 1, 1, 0, 0, 0x00BB0226u));
    clsDIBSection empty;
    EXPECT_FALSE(empty.PaintPicture(dest, 0, 0, 1, 1, 0, 0));
}

TEST(DIBSection, ExportsAsJpegTheRightWayUp)
{
    QTemporaryDir dir;
    QImage design(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            design.setPixel(
                x, y, y < 100 ? qRgb(220, 30, 30) : (x < 150 ? qRgb(30, 30, 220) : qRgb(240, 240, 240)));
    // The design is encoded as a bitmap with vlm::encodeBmp under a $$ scratch name and then
    // loaded, so its rows sit bottom-up in memory.
    const QString bmp = dir.filePath("$$tmp.tmp");
    ASSERT_NO_FATAL_FAILURE(writeBytes(bmp, vlm::encodeBmp(design)));

    clsDIBSection dib;
    ASSERT_TRUE(dib.Load(bmp));
    const QString jpg = dir.filePath("design.jpg");
    ASSERT_TRUE(saveDIBSectionAsJPEG(dib, jpg, 150));
    // The JPEG is read back after cleanUp, so what is checked comes from the file alone.
    dib.cleanUp();

    const QImage back(jpg);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(300, 200));
    // Points well inside the red top half and the blue and light grey bottom quarters must come
    // back near their colours, which shows the rows were not flipped.
    for (QPoint p : {QPoint(10, 10), QPoint(290, 90), QPoint(10, 190), QPoint(140, 150), QPoint(290, 190)})
        EXPECT_TRUE(near(back.pixel(p), design.pixel(p))) << p.x() << "," << p.y();
}

TEST(DIBSection, JpegExportAnswersFalseWhenNothingCanBeWritten)
{
    QTemporaryDir dir;
    clsDIBSection dib;
    ASSERT_TRUE(dib.create(20, 10, 3));
    // A folder that does not exist makes the export answer false.
    EXPECT_FALSE(saveDIBSectionAsJPEG(dib, dir.filePath("no/such/folder/x.jpg"), 90));

    clsDIBSection empty;
    EXPECT_FALSE(saveDIBSectionAsJPEG(empty, dir.filePath("empty.jpg"), 90));
    // An empty object writes no file at all.
    EXPECT_FALSE(QFile::exists(dir.filePath("empty.jpg")));

    // The encoder writes three-channel JPEGs only.
    clsDIBSection four;
    ASSERT_TRUE(four.create(20, 10, 4));
    EXPECT_FALSE(saveDIBSectionAsJPEG(four, dir.filePath("four.jpg"), 90));
    EXPECT_FALSE(QFile::exists(dir.filePath("four.jpg")));

    // The same three-channel object exports once the folder exists, at its own 20 by 10 size.
    EXPECT_TRUE(saveDIBSectionAsJPEG(dib, dir.filePath("ok.jpg"), 90));
    EXPECT_EQ(QImage(dir.filePath("ok.jpg")).size(), QSize(20, 10));
}
