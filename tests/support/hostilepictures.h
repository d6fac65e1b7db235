#pragma once
// Hostile picture files, made small and on the spot, for the tests of the
// picture codec and of every way a picture reaches the program (a document,
// a merged database, the picture chooser). Each names what it holds and
// what the program must make of it.

#include "tests/platform/wmfwriter.h"
#include "tests/support/bytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>

namespace vlm::test {

// A JPEG of 64 x 48 pixels whose header holds that many empty APP1
// segments before its frame header: beyond 1000 segments it is refused
// within a second (500,000 cost a reader minutes).
inline QByteArray jpegAfterEmptyMarkers(int count)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "jpg");
    QByteArray markers;
    markers.reserve(qsizetype(count) * 4);
    for (int i = 0; i < count; ++i)
        markers.append("\xFF\xE1\x00\x02", 4);
    return jpeg.insert(2, markers);
}

// A GIF of width x height pixels, a stripe of each of its four colours a
// row, its LZW data whole; with the LZW code size given and a descriptor
// that states the size given (the picture's own when invalid). With code
// size 2 and its own size it reads whole; a code size of 12, a descriptor
// of 65535 x 65535 or the file cut short is refused, with the reason.
inline QByteArray gifOfStripes(int width, int height, int codeSize = 2, QSize described = {})
{
    // Two-bit pixels in codes of three bits, a clear code before every two
    // pixels, so that the code never grows: 4 clears, 5 ends.
    QByteArray data;
    quint32 pending = 0;
    int bits = 0;
    const auto code = [&](int value) {
        pending |= quint32(value) << bits;
        for (bits += 3; bits >= 8; bits -= 8) {
            data.append(char(pending & 0xFF));
            pending >>= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        if (i % 2 == 0)
            code(4);
        code((i / width) % 4); // a stripe of each colour a row
    }
    code(5);
    if (bits > 0)
        data.append(char(pending & 0xFF));
    QByteArray gif("GIF89a");
    put16(gif, uint16_t(width));
    put16(gif, uint16_t(height));
    gif.append("\xF1\x00\x00", 3); // a global table of four colours
    gif.append("\xFF\xFF\xFF\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
    gif.append(',');
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, uint16_t(described.isValid() ? described.width() : width));
    put16(gif, uint16_t(described.isValid() ? described.height() : height));
    gif.append('\0');
    gif.append(char(codeSize));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray part = data.mid(at, 255);
        gif.append(char(part.size()));
        gif.append(part);
    }
    gif.append("\x00;", 2);
    return gif;
}

// Metafiles of an inch at 96 pixels an inch: one that creates a palette
// claiming 65535 entries in 8 bytes, one that draws a text in a font of
// the height given (-32768 is refused; -200 draws).
inline QByteArray metafileOfAPaletteOfMoreEntriesThanItHolds()
{
    WmfWriter w(0, 0, 1440, 1440);
    w.raw(0x00F7, {0x0300, 65535, 0, 0}); // CREATEPALETTE: 65535 entries in 8 bytes
    w.rectangle(100, 100, 1000, 1000);
    return w.bytes();
}

inline QByteArray metafileOfAFontOfHeight(int height)
{
    WmfWriter w(0, 0, 1440, 1440);
    w.font(height, "Arial").select(0).textOut(100, 100, "Hostile");
    return w.bytes();
}

} // namespace vlm::test
