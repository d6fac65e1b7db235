#include "tests/support/hostilefixtures.h"

#include "barcode/barcodetype.h"
#include "barcode/clsBarcode.h"
#include "document/file/clsPictureData.h"
#include "document/file/modCompression.h"
#include "document/objects/clsImage.h"
#include "tests/support/bytes.h"
#include "tests/support/documentfile.h"

#include <QRandomGenerator>

#include <climits>

namespace vlm::test {
namespace {

// The sample design with one more object on its object layer, as its file.
QByteArray designWith(int32_t type, const DrawingObject &data)
{
    auto document = sampleDocument();
    auto object = std::make_shared<clsObject>();
    object->setObjectData(type, &data);
    document->getDocumentLayers().getLayerItem(1)->addObjectToLayer(2, object);
    return documentFileText(document);
}

// The file text with the first occurrence of a piece inside a block's data
// replaced, the block's size set anew.
QByteArray replacedInBlock(const QByteArray &file, const QByteArray &name, const QByteArray &piece,
                           const QByteArray &by)
{
    const QByteArray tag = "<BLOCK ID=" + name + " SIZE=";
    const qsizetype tagAt = file.indexOf(tag);
    const qsizetype tagEnd = file.indexOf('>', tagAt);
    const qsizetype dataAt = tagEnd + 3;
    const qsizetype size = file.mid(tagAt + tag.size(), tagEnd - tagAt - tag.size()).toLongLong();
    QByteArray data = file.mid(dataAt, size);
    const qsizetype at = data.indexOf(piece);
    if (tagAt < 0 || at < 0)
        return file;
    data.replace(at, piece.size(), by);
    return file.left(tagAt) + tag + QByteArray::number(data.size()) + ">\r\n" + data
           + file.mid(dataAt + size);
}

// A picture record of the file's bytes as they stand.
QByteArray pictureRecord(const QByteArray &pictureFile)
{
    const QByteArray packed = modCompression::compressBytes(pictureFile).value_or(QByteArray());
    return "<#PIC#>\r\n<#PICOS#>" + QByteArray::number(pictureFile.size()) + "<##PICOS##>\r\n<#PICCS#>"
           + QByteArray::number(packed.size()) + "<##PICCS##>\r\n<#PICDT#>" + packed
           + "<##PICDT##>\r\n<##PIC##>";
}

// A picture of one colour, none of the sample design's.
QImage placeholder()
{
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(12, 34, 56));
    return picture;
}

} // namespace

QByteArray bitfieldsBitmap(uint32_t redMask, uint32_t greenMask, uint32_t blueMask)
{
    QByteArray rows;
    for (int i = 0; i < 16; ++i)
        put32(rows, 0xFFFFFFFFu - uint32_t(i));
    QByteArray info;
    for (const uint32_t v : {40u, 4u, 4u})
        put32(info, v);
    put16(info, 1);
    put16(info, 32);
    for (const uint32_t v : {3u, uint32_t(rows.size()), 2835u, 2835u, 0u, 0u, redMask, greenMask, blueMask})
        put32(info, v);
    QByteArray file("BM");
    put32(file, uint32_t(14 + info.size() + rows.size()));
    put32(file, 0);
    put32(file, uint32_t(14 + info.size()));
    return file + info + rows;
}

QByteArray documentWithBitfieldsPictureOfSpanningMasks()
{
    clsImage image;
    image.setOriginalImage(placeholder());
    image.reshapeObject(500, 100, 160, 120);
    clsPictureData written;
    written.setOriginalPicture(placeholder());
    return replacedInBlock(designWith(ObjectType::Image, image), "LAYERS", written.writeObject(),
                           pictureRecord(bitfieldsBitmap(0x80000001u, 0xFFFF0001u, 0x0000FF00u)));
}

QByteArray documentWithImageAtTheLeftmostX()
{
    clsImage image;
    image.setOriginalImage(placeholder());
    image.reshapeObject(INT_MIN, 100, 160, 120);
    return designWith(ObjectType::Image, image);
}

QByteArray documentWithCode39OutsideItsCharacters()
{
    clsBarcode barcode;
    barcode.setCodeType(BarcodeType::Code39);
    barcode.setRawCode(QStringLiteral("abc*~"));
    barcode.reshapeObject(100, 350, 800, 150);
    return designWith(ObjectType::Barcode, barcode);
}

QByteArray documentCutInsideItsPaintLayer()
{
    const QByteArray file = documentFileText(sampleDocument());
    const qsizetype paint = file.indexOf("<#PICDT#>", file.indexOf("<#LAYERNAME#>Layer 1<"));
    return file.left(paint + 200);
}

QByteArray documentCutAfterItsLastBlock()
{
    const QByteArray file = documentFileText(sampleDocument());
    return file.left(file.indexOf("</BLOCKS>"));
}

QByteArray plainTextFile()
{
    return QByteArrayLiteral("Dear Sir,\r\nplease find the cards attached.\r\n");
}

QByteArray randomBytesFile()
{
    QRandomGenerator random(26);
    QByteArray bytes(4096, '\0');
    for (char &b : bytes)
        b = char(random.bounded(256));
    return bytes;
}

} // namespace vlm::test
