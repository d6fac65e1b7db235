/*
 * Builds byte images of documents, pictures and databases for tests that open input the program
 * would never write itself: bitmaps with odd masks, files cut short, unnamed objects and layers,
 * zlib streams that inflate far past their stored size, huge boxes, fonts and metafiles, and
 * databases with a damaged page or rows left in an unmerged log. Some fixtures go through the
 * document model and the file container (sampleDocument, documentFileText), then swap a piece
 * inside a block with replacedInBlock. Others, in raw, write the tagged records by hand, so that
 * sizes and counts the model would refuse can be stated. The database writers make the schema
 * through the platform Database and, where rows must be stored exactly as given, use sqlite3
 * directly.
 */
#include "tests/support/hostilefixtures.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "datamerge/clsDBField.h"
#include "datamerge/clsDBPicture.h"
#include "datamerge/clsDatabase.h"
#include "document/file/clsPictureData.h"
#include "document/file/modCompression.h"
#include "document/objects/clsImage.h"
#include "platform/database.h"
#include "platform/databaserecordset.h"
#include "printsetup/clsPrintContext.h"
#include "tests/support/bytes.h"
#include "tests/support/iconfile.h"
#include "tests/support/documentfile.h"
#include "tests/platform/wmfwriter.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>

#include <QList>

#include <climits>

#include <sqlite3.h>
#include <zlib.h>

namespace vlm::test {
namespace {

// The sample design with one more object on its object layer, as its file.
QByteArray designWith(int32_t type, const DrawingObject &data)
{
    // The object layer is the second layer sampleDocument adds (index 1); its rectangle went in
    // with 1, so this object goes in with 2 after it.
    auto document = sampleDocument();
    auto object = std::make_shared<clsObject>();
    object->setObjectData(type, &data);
    document->getDocumentLayers().getLayerItem(1)->addObjectToLayer(2, object);
    return documentFileText(document);
}

// A picture record of the file's bytes as they stand.
QByteArray pictureRecord(const QByteArray &pictureFile)
{
    // The record gives the file's own size, then the compressed size, then the data. A failed
    // compression leaves the data empty while the first size still counts the whole file.
    const QByteArray packed = modCompression::compressBytes(pictureFile).value_or(QByteArray());
    return "<#PIC#>\r\n<#PICOS#>" + QByteArray::number(pictureFile.size()) + "<##PICOS##>\r\n<#PICCS#>"
           + QByteArray::number(packed.size()) + "<##PICCS##>\r\n<#PICDT#>" + packed
           + "<##PICDT##>\r\n<##PIC##>";
}

// A picture of one colour, none of the sample design's.
QImage placeholder()
{
    // Its colour matches neither the paper nor the rectangle's fill, so a test can tell the
    // placeholder from the rest of the design.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(12, 34, 56));
    return picture;
}

} // namespace

// The result is a 4 x 4, 32-bit bitmap using bit fields (compression 3), with the three masks
// straight after the 40-byte header. Worked through: info is 40 + 12 = 52 bytes and the rows are
// 64, so the file is 14 + 52 + 64 = 130 bytes and its pixels start at 66.
QByteArray bitfieldsBitmap(uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
{
    QByteArray rows;
    // Each of the 16 pixels gets its own value, counting down from all ones, so the way the masks
    // split it shows pixel by pixel.
    for (int i = 0; i < 16; ++i)
        put32(rows, 0xFFFFFFFFu - uint32_t(i));
    QByteArray info;
    // A positive height of 4 stores the rows bottom-up.
    for (const uint32_t v : {40u, 4u, 4u})
        put32(info, v);
    put16(info, 1);
    put16(info, 32);
    // After compression 3 and the size of the rows come 2835 pixels per metre both ways, no
    // palette counts, then the red, green and blue masks.
    for (const uint32_t v : {3u, uint32_t(rows.size()), 2835u, 2835u, 0u, 0u, redMask, greenMask, blueMask})
        put32(info, v);
    QByteArray file("BM");
    // The file header gives the whole length, a zero reserved word and the offset of the pixels.
    put32(file, uint32_t(14 + info.size() + rows.size()));
    put32(file, 0);
    put32(file, uint32_t(14 + info.size()));
    return file + info + rows;
}

// The one-bit picture is all zeros, so its PNG stays small however large the side, while its pixel
// count grows with the side squared. For example, 5700 gives 32,490,000 pixels.
QByteArray iconUnderstatingItsPng(int side)
{
    QImage picture(side, side, QImage::Format_Mono);
    picture.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "png", 0);
    return iconAround(png, 0);
}

// The image is first written with the placeholder as its picture. The bytes clsPictureData writes
// for that same placeholder are then found inside LAYERS and replaced by a record of the given
// file, with the block's size set anew. If those bytes are not found as written, the design comes
// back with the placeholder.
QByteArray documentWithPictureFile(const QByteArray &file)
{
    clsImage image;
    image.setOriginalImage(placeholder());
    image.reshapeObject(500, 100, 160, 120);
    clsPictureData written;
    written.setOriginalPicture(placeholder());
    return replacedInBlock(designWith(ObjectType::Image, image), "LAYERS", written.writeObject(),
                           pictureRecord(file));
}

QByteArray documentWithBitfieldsPictureOfSpanningMasks()
{
    // Red keeps only its top and bottom bits, which are not next to each other, and green also
    // holds bit 0, so red and green share it.
    return documentWithPictureFile(bitfieldsBitmap(0x80000001u, 0xFFFF0001u, 0x0000FF00u));
}

QByteArray documentWithImageAtTheLeftmostX()
{
    clsImage image;
    image.setOriginalImage(placeholder());
    // The box's left edge is INT_MIN, the least int, while its top, width and height stay
    // ordinary.
    image.reshapeObject(INT_MIN, 100, 160, 120);
    return designWith(ObjectType::Image, image);
}

QByteArray documentWithCode39OutsideItsCharacters()
{
    clsBarcode barcode;
    barcode.setCodeType(BarcodeType::Code39);
    // Code 39 encodes upper-case letters, digits and a few symbols, with * kept for start and
    // stop; this text has lower case, a * inside it and a ~.
    barcode.setRawCode(QStringLiteral("abc*~"));
    barcode.reshapeObject(100, 350, 800, 150);
    return designWith(ObjectType::Barcode, barcode);
}

QByteArray documentCutInsideItsPaintLayer()
{
    const QByteArray file = documentFileText(sampleDocument());
    // This finds the first picture data after the layer named "Layer 1" and keeps 200 bytes from
    // the start of its tag, so the file ends 191 bytes into that data. No closing record, block or
    // tag follows.
    const qsizetype paint = file.indexOf("<#PICDT#>", file.indexOf("<#LAYERNAME#>Layer 1<"));
    return file.left(paint + 200);
}

QByteArray documentCutAfterItsLastBlock()
{
    const QByteArray file = documentFileText(sampleDocument());
    // Every block is whole, but the file stops just before the closing BLOCKS tag, so that tag and
    // the closing VLM tag are missing.
    return file.left(file.indexOf("</BLOCKS>"));
}

QByteArray plainTextFile()
{
    // Text with no tags at all, as a mail a user might open by mistake.
    return QByteArrayLiteral("Dear Sir,\r\nplease find the cards attached.\r\n");
}

QByteArray randomBytesFile()
{
    // The fixed seed gives the same 4096 bytes on every run.
    QRandomGenerator random(26);
    QByteArray bytes(4096, '\0');
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

// Documents written record by record, for the fixtures of sizes and counts.
namespace {
namespace raw {

const QByteArray CRLF = QByteArrayLiteral("\r\n");

QByteArray block(const QByteArray &name, const QByteArray &data)
{
    // SIZE counts only the data, which sits between a CRLF after the tag's ">" and another before
    // the closing tag. replacedInBlock relies on exactly this layout: data three bytes after the
    // ">".
    return "<BLOCK ID=" + name + " SIZE=" + QByteArray::number(data.size()) + ">" + CRLF + data + CRLF
           + "</BLOCK>" + CRLF;
}

// A business card of that size in dots (1050 x 600 at 300 dpi unless
// said) with these layers, and these fields of its page settings after its
// size and type.
QByteArray card(const QList<QByteArray> &layers, const QByteArray &pageFields = {}, int width = 1050,
                int height = 600, int dpi = 300)
{
    // Dots per inch, width, height and a type of 0 come first; pageFields goes after the type,
    // before the closing tag.
    const QByteArray page = "<#PSET#>\r\n<#PSDPI#>" + QByteArray::number(dpi) + "<##PSDPI##>\r\n<#PSDW#>"
                            + QByteArray::number(width) + "<##PSDW##>\r\n<#PSDH#>"
                            + QByteArray::number(height) + "<##PSDH##>\r\n<#PSDTYP#>0<##PSDTYP##>\r\n"
                            + pageFields + "<##PSET##>";
    QByteArray all = "<#LAYERS#>";
    for (const QByteArray &layer : layers)
        all += layer;
    all += "<##LAYERS##>";
    // The head is fixed, and the blocks always run PAGESET, then LAYERS.
    return "<VLM>\r\n<HEAD>\r\n<PRODUCT>Vellumo</PRODUCT>\r\n<BPP>24</BPP>\r\n</HEAD>\r\n\r\n<BLOCKS>\r\n"
           + block("PAGESET", page) + block("LAYERS", all) + "</BLOCKS>\r\n\r\n</VLM>\r\n";
}

// An object layer of these object records.
QByteArray objectLayer(const QByteArray &name, const QByteArray &objects)
{
    // The number after OBJECTS: is the byte length of the records, not a count of objects.
    const QByteArray list =
        "<#OBJECTS:" + QByteArray::number(objects.size()) + "#>\r\n" + objects + "<##OBJECTS##>";
    // An object layer ends with an empty picture record.
    return "<#LAY#>\r\n<#LAYERNAME#>" + name
           + "<##LAYERNAME##>\r\n<#LAYEROPACITY#>100<##LAYEROPACITY##>\r\n"
             "<#LAYERVISIBLE#>TRUE<##LAYERVISIBLE##>\r\n"
           + list + "\r\n<#PIC#><##PIC##>\r\n<##LAY##>\r\n";
}

// A paint layer of this picture record, as the program writes one.
QByteArray paintLayer(const QByteArray &name, const QByteArray &record)
{
    // A paint layer holds the picture record where an object layer holds its list.
    return "<#LAY#>\r\n<#LAYERNAME#>" + name
           + "<##LAYERNAME##>\r\n<#LAYEROPACITY#>100<##LAYEROPACITY##>\r\n"
             "<#LAYERVISIBLE#>TRUE<##LAYERVISIBLE##>\r\n\r\n"
           + record + "<##LAY##>\r\n";
}

// One object record: its type, its box (x, y, width, height) and its fields.
QByteArray object(int type, int x, int y, int width, int height, const QByteArray &fields = {})
{
    // The coordinates are written height, width, x, y, so rectangle(5, 6) gives "30|40|5|6".
    return "<#OBJ#>\r\n<#OBTYP#>" + QByteArray::number(type) + "<##OBTYP##>\r\n<#COORDI#>"
           + QByteArray::number(height) + "|" + QByteArray::number(width) + "|" + QByteArray::number(x) + "|"
           + QByteArray::number(y) + "<##COORDI##>\r\n" + fields + "<##OBJ##>\r\n";
}

QByteArray rectangle(int x, int y)
{
    // Type 1 is used for a 40 x 30 box, with a solid fill style of 0 and a fixed fill colour.
    return object(1, x, y, 40, 30,
                  "<#FillColor#>2637020<##FillColor##>\r\n<#FillStyle#>0<##FillStyle##>\r\n");
}

// A picture record of a zlib stream and the size it declares.
QByteArray pictureRecord(qint64 declaredSize, const QByteArray &stream)
{
    // The declared size is taken as given, not from the stream, so a record can claim any original
    // size.
    return "<#PIC#>\r\n<#PICOS#>" + QByteArray::number(declaredSize) + "<##PICOS##>\r\n<#PICCS#>"
           + QByteArray::number(stream.size()) + "<##PICCS##>\r\n<#PICDT#>" + stream
           + "<##PICDT##>\r\n<##PIC##>";
}

// The zlib stream of the bytes followed by that many zeros, made a piece at
// a time.
QByteArray zlibStream(const QByteArray &bytes, qint64 zeros)
{
    // The stream uses the fastest deflate level. Zeros are fed from one 1 MiB buffer, so the
    // inflated bytes never sit in memory; for example, 2.5 MiB of zeros goes in as 1, 1 and 0.5
    // MiB.
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    QByteArray out;
    const QByteArray nothing(1 << 20, '\0');
    char chunk[1 << 16];
    const auto feed = [&](const QByteArray &in, qsizetype size, int flush) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        z.avail_in = uInt(size);
        // deflate is called again while the 64 KiB chunk comes back full, since more output may be
        // waiting; a chunk left partly empty means the input is used up, or the stream is finished
        // under Z_FINISH.
        do {
            z.next_out = reinterpret_cast<Bytef *>(chunk);
            z.avail_out = sizeof chunk;
            deflate(&z, flush);
            out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        } while (z.avail_out == 0);
    };
    feed(bytes, bytes.size(), Z_NO_FLUSH);
    for (; zeros > 0; zeros -= nothing.size())
        feed(nothing, qsizetype(std::min<qint64>(zeros, nothing.size())), Z_NO_FLUSH);
    // Finishing with no input writes the end of the stream after everything fed before.
    feed(QByteArray(), 0, Z_FINISH);
    deflateEnd(&z);
    return out;
}

// An image object on a box of 200 x 150 dots showing the picture record.
QByteArray image(int x, const QByteArray &record)
{
    // Type 4 is used on a box written "150|200|x|20"; documentWithHugeBoxes looks for that text
    // when x is 0.
    return object(4, x, 20, 200, 150, "<#IMGSE#>True<##IMGSE##>\r\n" + record + "\r\n");
}

// The headers of a BMP file of that size and depth, its pixel rows
// following as zeros.
QByteArray bitmapHeaders(int width, int height, int bits, qint64 rowBytes)
{
    // The header uses no compression and states the rows' size. Only a one-bit picture gets a
    // palette, two entries of black and white, which moves the pixel offset from 54 to 62.
    QByteArray info;
    for (const uint32_t v : {40u, uint32_t(width), uint32_t(height)})
        put32(info, v);
    put16(info, 1);
    put16(info, uint16_t(bits));
    for (const uint32_t v : {0u, uint32_t(rowBytes * height), 2835u, 2835u, 0u, 0u})
        put32(info, v);
    QByteArray palette;
    if (bits == 1) {
        put32(palette, 0);
        put32(palette, 0xFFFFFF);
    }
    QByteArray file("BM");
    put32(file, uint32_t(14 + info.size() + palette.size() + rowBytes * height));
    put32(file, 0);
    put32(file, uint32_t(14 + info.size() + palette.size()));
    return file + info + palette;
}

// The picture record of a BMP picture whose rows are all zero.
QByteArray zeroBitmapRecord(int width, int height, int bits)
{
    // Rows are padded to whole 4-byte words. For example, 1000 pixels at 24 bits gives (24000 +
    // 31) / 32 * 4 = 3000 bytes, and 16384 at one bit gives 2048.
    const qint64 rowBytes = (qint64(width) * bits + 31) / 32 * 4;
    const QByteArray headers = bitmapHeaders(width, height, bits, rowBytes);
    // The declared size is headers plus rows, and the stream inflates to exactly that: the
    // headers, then the zero rows.
    return pictureRecord(headers.size() + rowBytes * height, zlibStream(headers, rowBytes * height));
}

// An image of a BMP picture whose rows are all zero.
QByteArray zeroBitmapImage(int x, int width, int height, int bits)
{
    return image(x, zeroBitmapRecord(width, height, bits));
}

QByteArray textObject(const QByteArray &rtf)
{
    // Type 5 is used on a 300 x 100 box at 10, 10, holding the RTF and an angle of 0.
    return object(5, 10, 10, 300, 100,
                  "<#RTFext#>" + rtf + "<##RTFext##>\r\n<#RTFAngle#>0<##RTFAngle##>\r\n");
}

} // namespace raw
} // namespace

using namespace raw;

QByteArray documentWithUnnamedObjects(int count)
{
    QByteArray objects;
    for (int i = 0; i < count; ++i)
        objects += rectangle((i * 7) % 1000, (i * 3) % 560);
    // The layer name is empty, as are the objects' names.
    return card({objectLayer({}, objects)});
}

QByteArray documentWithUnnamedLayers(int count)
{
    QList<QByteArray> layers;
    // Each layer is unnamed and holds one rectangle, placed as in documentWithUnnamedObjects.
    for (int i = 0; i < count; ++i)
        layers.append(objectLayer({}, rectangle((i * 7) % 1000, (i * 3) % 560)));
    return card(layers);
}

QByteArray documentWithHugeBoxes()
{
    // Type 3 is used for a gradient on a box 30000 dots a side, far past the 1050 x 600 card.
    const QByteArray gradient =
        object(3, 0, 0, 30000, 30000,
               "<#StartColor#>10501140<##StartColor##>\r\n<#EndColor#>16435340<##EndColor##>"
               "\r\n<#GradientStyle#>0<##GradientStyle##>\r\n");
    const QByteArray small = zeroBitmapImage(0, 4, 4, 24);
    QByteArray huge = small;
    // The picture stays 4 x 4 while its box becomes 30000 a side at 0, 0.
    huge.replace("<#COORDI#>150|200|0|20<##COORDI##>", "<#COORDI#>30000|30000|0|0<##COORDI##>");
    return card({objectLayer("Huge", gradient + huge)});
}

QByteArray documentWithHugeOneBitBitmaps()
{
    QByteArray images;
    for (int i = 0; i < 4; ++i)
        images += zeroBitmapImage(200 * i, 16384, 16384, 1);
    return card({objectLayer("Bitmaps", images)});
}

QByteArray documentWithInflatingZeroStreams()
{
    // Just beyond the largest picture file a card's picture may come from
    // (2^26 pixels of 32 bits and the headers).
    const qint64 size = (qint64(256) << 20) + 4096;
    // The size is 268,435,456 + 4096 = 268,439,552 bytes, and the stream inflates to exactly that:
    // "BM" followed by size - 2 zeros. All eight images share the one record.
    const QByteArray record = pictureRecord(size, zlibStream("BM", size - 2));
    QByteArray images;
    for (int i = 0; i < 8; ++i)
        images += image(100 * i, record);
    return card({objectLayer("Zeros", images)});
}

QByteArray documentWithSquareOneBitPicture(int side)
{
    return card({objectLayer("Picture", zeroBitmapImage(0, side, side, 1))});
}

QByteArray documentWithOversizedPainting()
{
    // 8200 x 8200 is 67,240,000 pixels, just above 2^26 = 67,108,864; each row is 1028 bytes.
    return card({paintLayer("Painting", zeroBitmapRecord(8200, 8200, 1))});
}

QByteArray documentWithOneBitPaintings(int width, int height, int dpi, int count)
{
    // One card a sheet without margins, as the page is as large as the paper.
    const QByteArray painting = paintLayer({}, zeroBitmapRecord(width, height, 1));
    // There are count copies of one unnamed paint layer, on a page as large as the painting at the
    // given dots per inch.
    return card(QList<QByteArray>(count, painting),
                "<#PNR#>1<##PNR##>\r\n<#PNCl#>1<##PNCl##>\r\n<#PFSC#>2<##PFSC##>\r\n<#PL#>0<##PL##>\r\n"
                "<#PT#>0<##PT##>\r\n",
                width, height, dpi);
}

QByteArray documentWithPaintingsPastTheCeiling()
{
    // Each layer is 1050 x 600 at one bit, 132 bytes a row, or 79,200 bytes once inflated; 3500 of
    // them make 277,200,000 bytes.
    const QByteArray painting = paintLayer({}, zeroBitmapRecord(1050, 600, 1));
    return card(QList<QByteArray>(3500, painting));
}

QByteArray documentWithHugeMetafile()
{
    // Placeable header: 16384 x 16384 pixels at 96 dpi is 245760 twips a
    // side; then the header of a metafile holding only its end record.
    QByteArray file;
    put32(file, 0x9AC6CDD7u);
    put16(file, 0);
    for (const int v : {0, 0, 16384, 16384})
        put16(file, uint16_t(v));
    put16(file, 96);
    put32(file, 0);
    // The checksum is the XOR of the first ten 16-bit words, the 20 bytes written so far.
    uint16_t sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= uint16_t(uchar(file[i]) | uchar(file[i + 1]) << 8);
    put16(file, sum);
    // Next comes a header of 9 words, with the file's size in words (9 + 3), no objects, a largest
    // record of 3 words and no parameters; then the end record, 3 words with function 0.
    for (const int v : {1, 9, 0x300})
        put16(file, uint16_t(v));
    put32(file, 9 + 3);
    put16(file, 0);
    put32(file, 3);
    put16(file, 0);
    put32(file, 3);
    put16(file, 0);
    // No zeros are added, so the declared size is the metafile's own length.
    return card({objectLayer("Metafile", image(0, pictureRecord(file.size(), zlibStream(file, 0))))});
}

QByteArray documentWithHugeText()
{
    // \fs counts half-points, so the first text is 1638 points over three lines; the second asks
    // for INT_MAX half-points.
    return card({objectLayer(
        "Text", textObject("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs3276 WWW\\par WWW\\par WWW}")
                    + textObject("{\\rtf1\\ansi\\fs2147483647 W}"))});
}

QByteArray documentWithBulletedText(int count)
{
    // Each of the count items is its own paragraph with its own bullet run and tab, at \fs2, one
    // point.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Symbol;}}\\pard"
                     "{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200\\f0\\fs2 ";
    for (int i = 0; i < count; ++i)
        rtf += "{\\pntext\\f1\\'B7\\tab}item\\par\r\n";
    return card({objectLayer("Text", textObject(rtf + "}"))});
}

QByteArray documentWithTextOfManyFonts(int count)
{
    // The table declares count fonts named "Font i"; the text then switches to each in turn,
    // breaking the paragraph after every 40th, so 100 fonts give breaks at 39 and 79.
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < count; ++i)
        rtf += "{\\f" + QByteArray::number(i) + " Font " + QByteArray::number(i) + ";}";
    rtf += "}\\fs2 ";
    for (int i = 0; i < count; ++i)
        rtf += "\\f" + QByteArray::number(i) + (i % 40 == 39 ? " x\\par " : " x");
    return card({objectLayer("Text", textObject(rtf + "}"))});
}

QByteArray documentWithMetafileOfEllipses(int count)
{
    // count identical ellipses cover the whole 1000-unit frame; the record is compressed by the
    // one-argument pictureRecord.
    WmfWriter metafile(0, 0, 1000, 1000, 96);
    metafile.pen(0, 1, Qt::black).select(0).brush(0, Qt::red).select(1);
    for (int i = 0; i < count; ++i)
        metafile.ellipse(0, 0, 1000, 1000);
    return card({objectLayer("Metafile", image(0, pictureRecord(metafile.bytes())))});
}

QByteArray documentMergingPictures(const QString &databasePath)
{
    // A database picture on a 300 x 300 box is bound to the Photo field of the Pictures table in
    // the database at the path.
    clsDBPicture picture;
    picture.setFieldName(QStringLiteral("Photo"));
    picture.reshapeObject(500, 100, 300, 300);
    auto document = sampleDocument();
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::DatabasePicture, &picture);
    document->getDocumentLayers().getLayerItem(1)->addObjectToLayer(2, object);
    const std::shared_ptr<clsDatabase> source = document->getDatabaseSettings();
    source->associateDatabase(databasePath);
    source->setAssociatedTable(QStringLiteral("Pictures"));
    return documentFileText(document);
}

// The table comes from Database in its own scope, so that connection closes before sqlite3 opens
// the file. A byte array goes in as a blob and any other value as its string, as text; no return
// code is checked.
void writeDatabaseOfPictures(const QString &path, const QVariantList &photos)
{
    {
        const std::unique_ptr<Database> database = Database::create(path, ExistingFile::Replace);
        database->createTable(QStringLiteral("Pictures"),
                              {{QStringLiteral("Photo"), FieldType::LongBinary, 0}});
    }
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Pictures (Photo) VALUES (?1)", -1, &insert, nullptr);
    for (const QVariant &photo : photos) {
        if (photo.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = photo.toByteArray();
            sqlite3_bind_blob(insert, 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray text = photo.toString().toUtf8();
            sqlite3_bind_text(insert, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

void writeDatabaseOfPictureFiles(const QString &path, const QByteArray &file)
{
    // Three rows hold the same bytes.
    writeDatabaseOfPictures(path, {file, file, file});
}

void writeDatabaseOfHugePictures(const QString &path)
{
    // Each picture is stored uncompressed: 2048-byte rows times 16384 is 32 MiB of zeros a row,
    // about 96 MiB for the three.
    const qint64 rowBytes = 16384 / 8;
    writeDatabaseOfPictureFiles(path, raw::bitmapHeaders(16384, 16384, 1, rowBytes)
                                          + QByteArray(rowBytes * 16384, '\0'));
}

void writeDatabaseOfPictureBombs(const QString &path)
{
    // 5790 x 5790 is 33,524,100 pixels, yet a PNG of zeros takes few bytes.
    QImage bomb(5790, 5790, QImage::Format_Mono);
    bomb.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bomb.save(&buffer, "png", 0);
    writeDatabaseOfPictureFiles(path, png);
}

QByteArray documentMergingPeople(const QString &databasePath, int firstRecord, int lastRecord,
                                 const QString &condition)
{
    // A Name field sits at 100, 100 with the text "<Name>". The total comes from the query with
    // the condition, before the start and end records are set.
    clsDBField field;
    field.setFieldName(QStringLiteral("Name"));
    field.getTextProperties().setTextRTF(QByteArrayLiteral("<Name>"));
    field.setLeft(100);
    field.setTop(100);
    auto document = sampleDocument();
    auto object = std::make_shared<clsObject>();
    object->setObjectData(ObjectType::DatabaseField, &field);
    document->getDocumentLayers().getLayerItem(1)->addObjectToLayer(2, object);
    const std::shared_ptr<clsDatabase> source = document->getDatabaseSettings();
    source->associateDatabase(databasePath);
    source->setAssociatedTable(QStringLiteral("People"));
    source->setQueryString(QStringLiteral("People"), condition, {}, 2);
    clsPrintContext &context = document->getPrintContext();
    context.setTotalRecords(source->getTotalRecordsForCurrentQuery());
    context.setStartRecord(firstRecord);
    context.setEndRecord(lastRecord);
    return documentFileText(document);
}

QByteArray documentMergingPeopleAtResolution(const QString &databasePath, int dpi)
{
    // Only the dots per inch change; the card stays 1050 x 600 dots, so at 600 it is 1.75 by 1
    // inch. If the dpi text is not found as written, the file comes back unchanged.
    return replacedInBlock(documentMergingPeople(databasePath, 0, 9), "PAGESET", "<#PSDPI#>300<##PSDPI##>",
                           "<#PSDPI#>" + QByteArray::number(dpi) + "<##PSDPI##>");
}

namespace {

// Name is a memo, and Age is each row's index from 0.
void writePeople(const QString &path, const QStringList &names)
{
    const std::unique_ptr<Database> database = Database::create(path, ExistingFile::Replace);
    database->createTable(QStringLiteral("People"), {{QStringLiteral("Name"), FieldType::Memo, 0},
                                                     {QStringLiteral("Age"), FieldType::Long, 0}});
    const std::unique_ptr<Recordset> records = database->openRecordset(Query{QStringLiteral("People")});
    for (int i = 0; i < names.size(); ++i) {
        records->addNew();
        records->setValue(QStringLiteral("Name"), names[i]);
        records->setValue(QStringLiteral("Age"), i);
        records->update();
    }
}

} // namespace

void writeDatabaseOfTenPeople(const QString &path)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(QStringLiteral("P%1").arg(i));
    writePeople(path, names);
}

void writeDatabaseOfTenPeopleInALeftLog(const QString &path)
{
    // The table is made empty first; the rows are added afterwards through sqlite3.
    writePeople(path, {});
    // As a program that ended without merging its log: every row in it.
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9) "
                 "INSERT INTO People (Name, Age) SELECT 'P' || i, i FROM n;",
                 nullptr, nullptr, nullptr);
    // With write-ahead logging, no automatic checkpoints and none at close, the ten rows P0 to P9
    // stay only in the log file beside the database.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
}

void writeDatabaseOfDamagedPeople(const QString &path)
{
    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(QString(3000, QChar(u'a' + i))); // a page or so each
    writePeople(path, names);
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    const qint64 pageSize = 4096;
    // This rounds half the file down to a page boundary: a file of 20 pages of 4096 bytes gets
    // page 10, counted from 0, overwritten with one fixed byte.
    file.seek(file.size() / pageSize / 2 * pageSize); // a page of the table's middle
    file.write(QByteArray(int(pageSize), '\xA5'));
}

void writeDatabaseOfPeopleWithHugeNames(const QString &path)
{
    // 100 << 20 is 104,857,600 characters for each of three names.
    const QString huge(100 << 20, QLatin1Char('W'));
    writePeople(path, {huge, huge, huge});
}

QByteArray documentWithManyLargeImages()
{
    // Each image inflates to 3,000,000 bytes of rows, so 2000 copies make 6,000,000,000 bytes.
    const QByteArray one = zeroBitmapImage(0, 1000, 1000, 24);
    QByteArray images;
    for (int i = 0; i < 2000; ++i)
        images += one;
    return card({objectLayer("Images", images)});
}

namespace {

// A tagged field of the page settings.
QByteArray pageField(const QByteArray &tag, const QByteArray &value)
{
    return "<#" + tag + "#>" + value + "<##" + tag + "##>\r\n";
}

} // namespace

QByteArray documentOfCells(int rows, int columns)
{
    // The card gets the given rows and columns and small values for the other four fields; its one
    // rectangle sits at 10, 10.
    return card({objectLayer("Cells", rectangle(10, 10))},
                pageField("PFSC", "2") + pageField("PNR", QByteArray::number(rows))
                    + pageField("PNCl", QByteArray::number(columns)) + pageField("PL", "0.5")
                    + pageField("PT", "0.5") + pageField("PSCW", "0.5") + pageField("PSRW", "0.25"));
}

QByteArray documentWithFarMargins()
{
    // 1e300 is a double far beyond any int.
    return card({objectLayer("Far", rectangle(10, 10))},
                pageField("PFSC", "2") + pageField("PL", "1e300") + pageField("PT", "1e300"));
}

QByteArray documentWithUnderstatingIcons()
{
    // Each of the 24 images holds the same icon, built around a 5700-a-side picture.
    const QByteArray one = image(0, pictureRecord(iconUnderstatingItsPng(5700)));
    QByteArray images;
    for (int i = 0; i < 24; ++i)
        images += one;
    return card({objectLayer("Icons", images)});
}

QString conditionWithALongLikePattern()
{
    // 300,000 opening brackets follow the quote, which then closes the pattern.
    return QStringLiteral("[Name] like '") + QString(300000, QLatin1Char('[')) + QLatin1Char('\'');
}

} // namespace vlm::test
