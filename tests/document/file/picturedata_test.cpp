// The picture record: its layout, pictures of every kind that files carry,
// and damaged records that must give no picture.

#include "document/file/clsPictureData.h"
#include "document/file/modCompression.h"
#include "tests/platform/wmfwriter.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// The zlib stream of the bytes, made here with zlib itself.
QByteArray zlibOf(const QByteArray &bytes)
{
    uLongf length = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(length), '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef *>(out.data()), &length,
                       reinterpret_cast<const Bytef *>(bytes.constData()), uLong(bytes.size())),
              Z_OK);
    out.resize(qsizetype(length));
    return out;
}

QByteArray recordText(const QByteArray &uncompressedSize, const QByteArray &compressedSize,
                      const QByteArray &data)
{
    return "<#PIC#>\r\n<#PICOS#>" + uncompressedSize + "<##PICOS##>\r\n<#PICCS#>" + compressedSize
           + "<##PICCS##>\r\n<#PICDT#>" + data + "<##PICDT##>\r\n<##PIC##>";
}

// A record of a picture file's bytes, sizes as they are.
QByteArray recordOfFile(const QByteArray &file)
{
    const QByteArray data = zlibOf(file);
    return recordText(QByteArray::number(file.size()), QByteArray::number(data.size()), data);
}

// What lies between the record's own begin and end tags.
QByteArray inner(const QByteArray &record)
{
    return record.mid(7, record.size() - 7 - 9);
}

QImage readRecord(const QByteArray &record)
{
    clsPictureData data;
    data.readObject(inner(record));
    return data.getOriginalPicture();
}

// A picture whose pixels differ from each other, so that flipped or shifted
// rows show.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * y * 13) & 0xFF));
    return image;
}

QImage grey(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// A GIF of 2 x 1 pixels, red then blue, written out by hand.
QByteArray gifRedBlue()
{
    return QByteArray::fromHex("474946383961"
                               "02000100"
                               "800000" // header, 2 x 1, a table of 2
                               "ff0000"
                               "0000ff" // red, blue
                               "2c"
                               "00000000"
                               "02000100"
                               "00" // the image
                               "02"
                               "02"
                               "440a"
                               "00"
                               "3b"); // codes: clear, 0, 1, end
}

// A placeable metafile of one inch by half an inch, a red rectangle over its
// left half.
QByteArray metafileRedLeftHalf()
{
    vlm::test::WmfWriter w(0, 0, 1440, 720, 1440);
    w.pen(5, 0, Qt::black).select(0).brush(0, Qt::red).select(1); // no outline, solid red
    w.rectangle(0, 0, 720, 720);
    return w.bytes();
}

} // namespace

TEST(PictureData, RecordLaysOutTheTwoSizesAndTheCompressedBitmap)
{
    clsPictureData data;
    const QImage picture = pattern(5, 3);
    data.setOriginalPicture(picture);
    const QByteArray record = data.writeObject();

    const qsizetype ds = record.indexOf("<#PICDT#>") + 9, de = record.lastIndexOf("<##PICDT##>");
    ASSERT_GT(ds, 9);
    const QByteArray stream = record.mid(ds, de - ds);
    // A 24-bit bitmap file: 54 header bytes, rows of 15 bytes padded to 16.
    EXPECT_EQ(record, "<#PIC#>\r\n<#PICOS#>102<##PICOS##>\r\n<#PICCS#>" + QByteArray::number(stream.size())
                          + "<##PICCS##>\r\n<#PICDT#>" + stream + "<##PICDT##>\r\n<##PIC##>");
    EXPECT_TRUE(stream.startsWith("\x78\x9c"));

    uLongf length = 102;
    QByteArray file(102, '\0');
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(file.data()), &length,
                         reinterpret_cast<const Bytef *>(stream.constData()), uLong(stream.size())),
              Z_OK);
    EXPECT_EQ(length, 102u);
    EXPECT_TRUE(file.startsWith("BM"));

    EXPECT_EQ(readRecord(record), picture);
}

TEST(PictureData, PicturesRoundTripUnchanged)
{
    // Sizes whose rows need every amount of padding, and one large enough
    // that the stream holds bytes of every value.
    for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(3, 2), QSize(4, 4), QSize(301, 97)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        clsPictureData data;
        data.setOriginalPicture(pattern(size.width(), size.height()));
        const QByteArray record = data.writeObject();
        EXPECT_EQ(readRecord(record), pattern(size.width(), size.height()));
        // A whole record read as it stands finds the same fields.
        clsPictureData whole;
        whole.readObject(record);
        EXPECT_EQ(whole.getOriginalPicture(), pattern(size.width(), size.height()));
    }
}

TEST(PictureData, NoPictureWritesTheEmptyRecordAndReadsAsNone)
{
    clsPictureData data;
    EXPECT_EQ(data.writeObject(), "<#PIC#><##PIC##>");
    EXPECT_EQ(clsPictureData::getBeginSaveTag(), "<#PIC#>");
    EXPECT_EQ(clsPictureData::getEndSaveTag(), "<##PIC##>");

    data.setOriginalPicture(pattern(2, 2));
    data.readObject("");
    EXPECT_TRUE(data.getOriginalPicture().isNull());
}

TEST(PictureData, PictureFilesOfEveryKindLoad)
{
    const QImage picture = pattern(6, 4);
    struct Case {
        const char *name;
        QByteArray file;
        QSize size;
        // A pixel and the colour it must have (exact for lossless formats).
        QPoint at;
        QRgb colour;
        int tolerance;
    };
    const Case cases[] = {
        {"bitmap", encoded(picture, "bmp"), {6, 4}, {5, 3}, picture.pixel(5, 3), 0},
        {"JPEG", encoded(grey(16, 8), "jpeg"), {16, 8}, {3, 5}, qRgb(128, 128, 128), 6},
        {"GIF", gifRedBlue(), {2, 1}, {1, 0}, qRgb(0, 0, 255), 0},
        {"icon",
         encoded(picture.convertToFormat(QImage::Format_ARGB32), "ico"),
         {6, 4},
         {2, 1},
         picture.pixel(2, 1),
         0},
        {"metafile", metafileRedLeftHalf(), {96, 48}, {10, 10}, qRgb(255, 0, 0), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = readRecord(recordOfFile(c.file));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), c.size);
        const QRgb got = image.pixel(c.at);
        EXPECT_LE(std::abs(qRed(got) - qRed(c.colour)), c.tolerance);
        EXPECT_LE(std::abs(qGreen(got) - qGreen(c.colour)), c.tolerance);
        EXPECT_LE(std::abs(qBlue(got) - qBlue(c.colour)), c.tolerance);
    }
    // The metafile's right half is the white it is played on.
    const QImage played = readRecord(recordOfFile(metafileRedLeftHalf()));
    EXPECT_EQ(played.pixel(80, 30) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(PictureData, DamagedRecordsGiveNoPicture)
{
    const QByteArray file = encoded(pattern(4, 3), "bmp");
    const QByteArray data = zlibOf(file);
    const QByteArray os = QByteArray::number(file.size());
    const QByteArray cs = QByteArray::number(data.size());
    QByteArray damagedStream = data;
    damagedStream[damagedStream.size() / 2] = char(damagedStream[damagedStream.size() / 2] ^ 0x5A);
    const QByteArray notAPicture = zlibOf(QByteArray(64, 'x'));

    struct Case {
        const char *name;
        QByteArray record;
    };
    const Case cases[] = {
        {"data one byte short", recordText(os, cs, data.left(data.size() - 1))},
        {"compressed size one too many", recordText(os, QByteArray::number(data.size() + 1), data)},
        {"compressed size not a number", recordText(os, "many", data)},
        {"compressed size missing",
         "<#PIC#><#PICOS#>" + os + "<##PICOS##><#PICDT#>" + data + "<##PICDT##><##PIC##>"},
        {"data missing", "<#PIC#><#PICOS#>" + os + "<##PICOS##><#PICCS#>" + cs + "<##PICCS##><##PIC##>"},
        {"uncompressed size 0", recordText("0", cs, data)},
        {"uncompressed size negative", recordText("-102", cs, data)},
        {"uncompressed size above 1 GiB", recordText("1073741825", cs, data)},
        {"uncompressed size beyond 32 bits", recordText("99999999999", cs, data)},
        {"uncompressed size too small", recordText(QByteArray::number(file.size() - 1), cs, data)},
        {"uncompressed size missing",
         "<#PIC#><#PICCS#>" + cs + "<##PICCS##><#PICDT#>" + data + "<##PICDT##><##PIC##>"},
        {"stream damaged", recordText(os, cs, damagedStream)},
        {"bytes that are no picture", recordText("64", QByteArray::number(notAPicture.size()), notAPicture)},
        {"tags in another case", recordText(os, cs, data).replace("PICDT", "picdt")},
    };
    // The intact record reads, so each case fails for its own damage.
    ASSERT_FALSE(readRecord(recordText(os, cs, data)).isNull());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clsPictureData picture;
        picture.setOriginalPicture(pattern(2, 2));
        picture.readObject(inner(c.record));
        EXPECT_TRUE(picture.getOriginalPicture().isNull());
    }
}

TEST(PictureData, CompressionWrappersRefuseWhatTheRecordRefuses)
{
    const std::optional<vlm::CompressedPicture> packed = modCompression::compressPicture(pattern(3, 3));
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(modCompression::decompressPicture(packed->uncompressedSize, packed->data), pattern(3, 3));
    EXPECT_TRUE(modCompression::decompressPicture(0, packed->data).isNull());
    EXPECT_TRUE(modCompression::decompressPicture((qint64(1) << 30) + 1, packed->data).isNull());
    EXPECT_FALSE(modCompression::compressPicture(QImage()).has_value());

    const std::optional<QByteArray> bytes = modCompression::compressBytes("picture bytes");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(modCompression::uncompressBytes(*bytes, 13).value_or(QByteArray()), "picture bytes");
    EXPECT_FALSE(modCompression::uncompressBytes(*bytes, -1).has_value());
}
