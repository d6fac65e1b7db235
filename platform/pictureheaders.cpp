#include "platform/pictureheaders.h"

namespace vlm {
namespace {

// The bytes of a file read one after another; running past the end is
// noted, and every read after it gives 0.
class Bytes {
public:
    explicit Bytes(QByteArrayView file)
        : bytes_(reinterpret_cast<const uchar *>(file.data()))
        , size_(file.size())
    {
    }
    bool ranOut() const { return ranOut_; }
    qsizetype at() const { return at_; }
    uchar byte()
    {
        if (at_ >= size_) {
            ranOut_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    int bigEndian16() { return (int(byte()) << 8) | byte(); }
    int littleEndian16()
    {
        const int low = byte();
        return low | (int(byte()) << 8);
    }
    void skip(qsizetype count)
    {
        if (count > size_ - at_) {
            ranOut_ = true;
            at_ = size_;
            return;
        }
        at_ += count;
    }

private:
    const uchar *bytes_;
    qsizetype size_;
    qsizetype at_ = 0;
    bool ranOut_ = false;
};

const QString BreaksOff = QStringLiteral("It is damaged: it ends before the picture does.");

// Nothing to say when the bytes ran out of a file's first bytes; the
// damage when they ran out of the whole file.
PictureStructure ranOut(bool whole)
{
    return whole ? PictureStructure{std::nullopt, BreaksOff} : PictureStructure{};
}

// The frame headers (SOF0 to SOF15, but DHT, JPG and DAC, which share
// their numbers).
bool isFrameHeader(uchar marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

PictureStructure jpegStructure(QByteArrayView file, bool whole)
{
    Bytes bytes(file);
    bytes.skip(2); // the start of image
    for (int segments = 0;; ++segments) {
        if (segments > MostJpegSegments)
            return {std::nullopt, QStringLiteral("Its header holds more than %1 segments before the "
                                                 "picture's size, far more than a picture needs.")
                                      .arg(MostJpegSegments)};
        // A marker: 0xFF, any number of fill bytes 0xFF, its code. Stray
        // bytes before it are passed over, as the readers do.
        uchar marker = bytes.byte();
        while (marker != 0xFF && !bytes.ranOut())
            marker = bytes.byte();
        while (marker == 0xFF && !bytes.ranOut())
            marker = bytes.byte();
        if (bytes.ranOut())
            return ranOut(whole);
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a segment
        if (marker == 0xD9 || marker == 0xDA)
            return {std::nullopt, QStringLiteral("It is damaged: its picture data comes before its size.")};
        const int length = bytes.bigEndian16();
        if (isFrameHeader(marker)) {
            bytes.skip(1); // the sample precision
            const int height = bytes.bigEndian16();
            const int width = bytes.bigEndian16();
            if (bytes.ranOut())
                return ranOut(whole);
            return {QSize(width, height), {}};
        }
        if (length < 2 && !bytes.ranOut())
            return {std::nullopt, QStringLiteral("It is damaged: its header is broken.")};
        bytes.skip(length - 2);
        if (bytes.ranOut())
            return ranOut(whole);
    }
}

// Skips a GIF's data sub-blocks up to their terminator; the bytes they hold.
qint64 skipSubBlocks(Bytes &bytes)
{
    qint64 held = 0;
    for (int length = bytes.byte(); length != 0 && !bytes.ranOut(); length = bytes.byte()) {
        bytes.skip(length);
        held += length;
    }
    return held;
}

// Skips a colour table when the flags say there is one.
void skipColourTable(Bytes &bytes, uchar flags)
{
    if (flags & 0x80)
        bytes.skip(3 * (qsizetype(2) << (flags & 7)));
}

PictureStructure gifStructure(QByteArrayView file, bool whole)
{
    Bytes bytes(file);
    bytes.skip(6); // "GIF87a" or "GIF89a"
    const int screenWidth = bytes.littleEndian16();
    const int screenHeight = bytes.littleEndian16();
    const uchar flags = bytes.byte();
    bytes.skip(2); // the background colour and the aspect ratio
    skipColourTable(bytes, flags);
    while (!bytes.ranOut()) {
        switch (bytes.byte()) {
        case 0x21: // an extension: its label, then sub-blocks
            bytes.skip(1);
            skipSubBlocks(bytes);
            break;
        case 0x2C: { // an image: its descriptor, colours, code size and data
            const int left = bytes.littleEndian16(), top = bytes.littleEndian16();
            const int width = bytes.littleEndian16(), height = bytes.littleEndian16();
            const uchar imageFlags = bytes.byte();
            if (bytes.ranOut())
                break;
            // A screen of no size takes the size of its images.
            const bool offScreen = screenWidth > 0 && screenHeight > 0
                                   && (left + width > screenWidth || top + height > screenHeight);
            if (width == 0 || height == 0 || offScreen)
                return {std::nullopt, QStringLiteral("It is damaged: an image of %1 x %2 pixels at %3, %4 "
                                                     "does not lie on its screen of %5 x %6 pixels.")
                                          .arg(width)
                                          .arg(height)
                                          .arg(left)
                                          .arg(top)
                                          .arg(screenWidth)
                                          .arg(screenHeight)};
            skipColourTable(bytes, imageFlags);
            const int codeSize = bytes.byte();
            if (!bytes.ranOut() && (codeSize < 1 || codeSize > 11))
                return {std::nullopt,
                        QStringLiteral("It is damaged: its code size of %1 bits is not from 1 to 11.")
                            .arg(codeSize)};
            if (skipSubBlocks(bytes) == 0 && !bytes.ranOut())
                return {std::nullopt, QStringLiteral("It is damaged: an image holds no data.")};
            break;
        }
        case 0x3B: return {}; // the trailer: every block is whole
        default:
            if (!bytes.ranOut())
                return {std::nullopt, QStringLiteral("It is damaged: it holds a block of no known kind.")};
        }
    }
    return ranOut(whole);
}

} // namespace

PictureStructure pictureStructure(QByteArrayView file, bool whole)
{
    if (file.startsWith("\xFF\xD8"))
        return jpegStructure(file, whole);
    if (file.startsWith("GIF87a") || file.startsWith("GIF89a"))
        return gifStructure(file, whole);
    return {};
}

} // namespace vlm
