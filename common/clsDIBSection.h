#pragma once
// A device-independent bitmap of 24 or 32 bits per pixel whose pixel memory
// is laid out as such bitmaps are: rows bottom up, each padded to whole
// 32-bit words, 24-bit pixels as blue, green, red. Its memory goes to the
// JPEG writer by address; the JPEG adapter below writes it as a JPEG file.

#include <QImage>
#include <QString>

#include <cstdint>

// The bitmap information header that describes the pixel memory.
struct DibInfoHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0; // positive: rows stored bottom up
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

class clsDIBSection {
public:
    // Raster operations of PaintPicture.
    enum RasterOp : uint32_t {
        SrcCopy = 0x00CC0020u,
        SrcPaint = 0x00EE0086u,
        SrcAnd = 0x008800C6u,
        SrcInvert = 0x00660046u,
    };

    clsDIBSection() = default;
    ~clsDIBSection() { cleanUp(); }
    clsDIBSection(const clsDIBSection &) = delete;
    clsDIBSection &operator=(const clsDIBSection &) = delete;

    // A new bitmap of the size, 24 bits per pixel for 3 channels, else 32,
    // filled with black. False (and an empty object) when it cannot be made.
    bool create(int width, int height, int channels);

    // Loads a bitmap file of any depth as a 24-bit bitmap. False (and an
    // empty object) when the file is missing or no bitmap this reader takes.
    bool Load(const QString &fileName);
    // The same from a picture in memory. False (and an empty object) for a
    // null picture or when the memory runs out.
    bool loadPicture(const QImage &picture);

    int bytesPerScanLine() const;
    int dib_width() const { return header_.width; }
    int dib_height() const { return header_.height; }
    int dib_channels() const { return header_.bitCount / 8; }

    // Copies the part of the bitmap at (srcLeft, srcTop), of the destination
    // size, to the destination rectangle; a negative width or height there
    // means the bitmap's own. False without a bitmap or for another
    // raster operation.
    bool PaintPicture(QImage &dest, int destLeft, int destTop, int destWidth, int destHeight, int srcLeft,
                      int srcTop, uint32_t rasterOp = SrcCopy) const;

    // The pixel memory (bottom row first); null without a bitmap.
    unsigned char *DIBSectionBitsPtr();
    const unsigned char *DIBSectionBitsPtr() const;

    const DibInfoHeader &header() const { return header_; }

    // The bitmap as a picture, top row first; null without a bitmap.
    QImage picture() const;

    // Frees the bitmap and clears the header; harmless when there is none.
    void cleanUp();

private:
    bool createDIB(int width, int height, int channels);
    // Takes rows stored upside down as the pixel memory and describes them.
    bool adopt(QImage rows, int bits);

    // Stored upside down: its first line is the bitmap's bottom row, so
    // that its memory is the bitmap's pixel memory.
    QImage rows_;
    DibInfoHeader header_;
};

// Writes the bitmap as a JPEG file at the quality given (taken as 1 to 100).
// True when the file was written; failures are not shown, but when the file
// could not be written its reason goes to `failure` when one is given.
bool saveDIBSectionAsJPEG(const clsDIBSection &dib, const QString &path, int quality,
                          QString *failure = nullptr);

// The padding bytes at the end of each row of a bitmap of that width.
int getDIBPadBytes(int width, int channels);
