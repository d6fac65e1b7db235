/*
 * Keeps a bitmap's pixels in a QImage stored upside down, so that its bytes form bottom-up bitmap
 * memory, with the matching info header beside it. create, Load and loadPicture each clear the
 * object first and then pass their rows through adopt. adopt takes the rows only when their stride
 * is the bitmap stride, and then fills the header. PaintPicture and picture flip the rows back for
 * drawing. saveDIBSectionAsJPEG hands the raw memory and its row padding to the JPEG writer.
 */
#include "common/clsDIBSection.h"

#include "platform/bmpcodec.h"
#include "platform/ijl.h"
#include "platform/picturebudget.h"

#include <QFile>
#include <QPainter>

#include <new>

bool clsDIBSection::createDIB(int width, int height, int channels)
{
    // Any channel count other than 3 gives 32 bits, so 1 and 4 channels both make a 32-bit bitmap
    // whose dib_channels is 4.
    const int bits = channels == 3 ? 24 : 32;
    // The size is checked against the picture budget before any memory is asked for.
    if (!vlm::mayMakePicture(width, height))
        return false;
    QImage rows;
    try {
        rows = QImage(width, height, bits == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    } catch (const std::bad_alloc &) {
        return false;
    }
    if (rows.isNull())
        return false;
    // A newly made QImage holds uninitialised pixels, so the fill is what makes the bitmap black.
    rows.fill(Qt::black);
    return adopt(std::move(rows), bits);
}

bool clsDIBSection::adopt(QImage rows, int bits)
{
    // The image's stride must equal what bmpRowBytes gives for its width and depth, so that its
    // memory can be read as bitmap rows without repacking; otherwise nothing is adopted and the
    // object stays empty.
    if (rows.isNull() || rows.bytesPerLine() != vlm::bmpRowBytes(rows.width(), bits))
        return false;
    rows_ = std::move(rows);
    header_ = DibInfoHeader{};
    header_.width = rows_.width();
    header_.height = rows_.height();
    header_.planes = 1;
    header_.bitCount = uint16_t(bits);
    // sizeImage counts padded rows: width 3 at 24 bits gives (9 + 3) & ~3 = 12 bytes per line, so
    // 5 rows make 60 bytes.
    header_.sizeImage = uint32_t(bytesPerScanLine()) * uint32_t(header_.height);
    return true;
}

bool clsDIBSection::create(int width, int height, int channels)
{
    cleanUp();
    return createDIB(width, height, channels);
}

bool clsDIBSection::Load(const QString &fileName)
{
    cleanUp();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QImage> picture = vlm::decodeBmp(file.readAll());
    return picture && loadPicture(*picture);
}

bool clsDIBSection::loadPicture(const QImage &picture)
{
    cleanUp();
    if (picture.isNull())
        return false;
    try {
        // Any depth becomes 24-bit BGR and is then flipped, so that the first stored line is the
        // bitmap's bottom row.
        return adopt(picture.convertToFormat(QImage::Format_BGR888).mirrored(false, true), 24);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

int clsDIBSection::bytesPerScanLine() const
{
    // Rounds width times bytes per pixel up to a multiple of 4: width 5 at 3 bytes is 15, and (15
    // + 3) & ~3 = 16.
    return (header_.width * (header_.bitCount / 8) + 3) & ~3;
}

bool clsDIBSection::PaintPicture(QImage &dest, int destLeft, int destTop, int destWidth, int destHeight,
                                 int srcLeft, int srcTop, uint32_t rasterOp) const
{
    if (rows_.isNull() || dest.isNull())
        return false;
    QPainter::CompositionMode mode;
    switch (rasterOp) {
    case SrcCopy: mode = QPainter::CompositionMode_Source; break;
    case SrcPaint: mode = QPainter::RasterOp_SourceOrDestination; break;
    case SrcAnd: mode = QPainter::RasterOp_SourceAndDestination; break;
    case SrcInvert: mode = QPainter::RasterOp_SourceXorDestination; break;
    default: return false;
    }
    // A negative size takes the bitmap's own. The same width and height also bound the source
    // rectangle, so the part is copied unscaled.
    const int width = destWidth < 0 ? dib_width() : destWidth;
    const int height = destHeight < 0 ? dib_height() : destHeight;
    QPainter painter(&dest);
    painter.setCompositionMode(mode);
    // picture() flips a copy of the rows back, so the painter sees the top row first, as srcTop
    // expects.
    painter.drawImage(QPoint(destLeft, destTop), picture(), QRect(srcLeft, srcTop, width, height));
    return true;
}

unsigned char *clsDIBSection::DIBSectionBitsPtr()
{
    return rows_.isNull() ? nullptr : rows_.bits();
}

const unsigned char *clsDIBSection::DIBSectionBitsPtr() const
{
    return rows_.isNull() ? nullptr : rows_.constBits();
}

QImage clsDIBSection::picture() const
{
    return rows_.isNull() ? QImage() : rows_.mirrored(false, true);
}

void clsDIBSection::cleanUp()
{
    rows_ = QImage();
    header_ = DibInfoHeader{};
}

bool saveDIBSectionAsJPEG(const clsDIBSection &dib, const QString &path, int quality, QString *failure)
{
    vlm::JpegCoreProperties properties;
    if (vlm::ijlInit(&properties) != vlm::IjlOk)
        return false;
    const bool three = dib.dib_channels() == 3;
    properties.dibWidth = dib.dib_width();
    properties.dibHeight = -dib.dib_height();
    properties.dibChannels = dib.dib_channels();
    properties.dibColor = three ? vlm::IjlBgr : vlm::IjlRgba;
    properties.jpegColor = three ? vlm::IjlYCbCr : vlm::IjlYCbCrA;
    properties.jpegChannels = three ? 3 : 4;
    properties.jpegSubsampling = three ? vlm::Ijl411 : vlm::Ijl4114;
    properties.dibBytes = dib.DIBSectionBitsPtr();
    properties.dibPadBytes = getDIBPadBytes(dib.dib_width(), dib.dib_channels());
    properties.jpegFile = path;
    properties.jpegWidth = dib.dib_width();
    properties.jpegHeight = dib.dib_height();
    properties.jpegQuality = quality;
    const bool written = vlm::ijlWrite(&properties, vlm::IjlWriteWholeImageToFile) == vlm::IjlOk;
    // The reason text is taken before ijlFree. ijlFree runs whether or not the write succeeded.
    if (failure && !properties.fileFailure.isEmpty())
        *failure = properties.fileFailure;
    vlm::ijlFree(&properties);
    return written;
}

int getDIBPadBytes(int width, int channels)
{
    // The padding is the rounded-up row minus the packed row: width 5 with 3 channels is 16 - 15 =
    // 1 byte.
    return ((width * channels + 3) & ~3) - width * channels;
}
