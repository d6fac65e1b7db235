/*
 * Builds placeable Windows metafiles in memory for the tests, one record at a time. Every drawing
 * or state method turns its arguments into 16-bit parameter words and passes them through raw or
 * rawBytes. These two wrap the words in a record and append it to records_, while maxRecord_
 * tracks the largest record. bytes() then adds the end record, the placeable header with its
 * checksum and the standard header, and returns the file. dib24 is a separate static helper that
 * packs a picture into the bitmap bytes that stretchDib and dibStretchBlt embed.
 */
#pragma once
// A small writer of placeable Windows metafiles for the tests. Record
// numbers and layouts are written out here on their own, so that the
// tests do not borrow the player's tables.

#include "tests/support/bytes.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vlm::test {

class WmfWriter {
public:
    // The four bounds are in file units, and unitsPerInch goes into the placeable header. objects
    // is written as the header's object count, so a test that creates more objects than that must
    // pass a larger number.
    WmfWriter(int left, int top, int right, int bottom, int unitsPerInch = 1440, int objects = 16)
        : left_(left)
        , top_(top)
        , right_(right)
        , bottom_(bottom)
        , inch_(unitsPerInch)
        , objects_(objects)
    {
    }

    // A record of parameter words as they stand in the file.
    WmfWriter &raw(uint16_t function, std::initializer_list<int> words)
    {
        QByteArray params;
        // Each value is cast to uint16_t, so a negative coordinate wraps: -6 is written as 0xFFFA,
        // which reads back as -6 as a signed word.
        for (int w : words)
            put16(params, uint16_t(w));
        return rawBytes(function, params);
    }
    // A record whose parameters are the bytes given (padded to a word).
    WmfWriter &rawBytes(uint16_t function, QByteArray params)
    {
        // Records are counted in 16-bit words, so an odd byte count is padded with one zero byte.
        if (params.size() % 2)
            params.append('\0');
        QByteArray rec;
        // The size in words counts the 2-word size field and the 1-word function too. A record
        // with 2 parameter words therefore has size 5.
        put32(rec, uint32_t(3 + params.size() / 2));
        put16(rec, function);
        rec.append(params);
        records_.append(rec);
        // The header's largest-record field is taken from this running maximum, so every record
        // has to go through here.
        maxRecord_ = std::max<uint32_t>(maxRecord_, uint32_t(rec.size() / 2));
        return *this;
    }

    // Colours as the files hold them: red, green, blue, 0.
    static std::pair<int, int> colorWords(QColor c)
    {
        // COLORREF layout: red in the low byte. For (1, 2, 3), ref is 0x030201, which gives the
        // words 0x0201 and 0x0003.
        const uint32_t ref = uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
        return {int(ref & 0xFFFF), int(ref >> 16)};
    }

    // Parameters are written in reverse order of the arguments (y before x, and bottom, right,
    // top, left for boxes), as the records store them.
    WmfWriter &setWindowOrg(int x, int y) { return raw(0x020B, {y, x}); }
    WmfWriter &setWindowExt(int x, int y) { return raw(0x020C, {y, x}); }
    WmfWriter &setViewportOrg(int x, int y) { return raw(0x020D, {y, x}); }
    WmfWriter &setViewportExt(int x, int y) { return raw(0x020E, {y, x}); }
    WmfWriter &saveDc() { return raw(0x001E, {}); }
    WmfWriter &restoreDc(int which) { return raw(0x0127, {which}); }
    WmfWriter &setBkMode(int mode) { return raw(0x0102, {mode}); }
    WmfWriter &setPolyFillMode(int mode) { return raw(0x0106, {mode}); }
    WmfWriter &setTextAlign(int align) { return raw(0x012E, {align}); }
    WmfWriter &setBkColor(QColor c)
    {
        const auto [lo, hi] = colorWords(c);
        return raw(0x0201, {lo, hi});
    }
    WmfWriter &setTextColor(QColor c)
    {
        const auto [lo, hi] = colorWords(c);
        return raw(0x0209, {lo, hi});
    }
    WmfWriter &pen(int style, int width, QColor c)
    {
        const auto [lo, hi] = colorWords(c);
        return raw(0x02FA, {style, width, 0, lo, hi});
    }
    WmfWriter &brush(int style, QColor c, int hatch = 0)
    {
        const auto [lo, hi] = colorWords(c);
        return raw(0x02FC, {style, lo, hi, hatch});
    }
    WmfWriter &font(int height, const QByteArray &face, int weight = 400, int escapement = 0)
    {
        QByteArray params;
        // The height comes first, then a width of 0, then the escapement value written into two
        // words, then the weight.
        for (int w : {height, 0, escapement, escapement, weight})
            put16(params, uint16_t(w));
        params.append(
            QByteArray(8, '\0')); // italic, underline, strike-out, charset, precisions, quality, pitch
        params.append(face);
        // The face name ends with a zero byte, and rawBytes then pads it to a whole word if
        // needed.
        params.append('\0');
        return rawBytes(0x02FB, params);
    }
    WmfWriter &select(int index) { return raw(0x012D, {index}); }
    WmfWriter &deleteObject(int index) { return raw(0x01F0, {index}); }
    WmfWriter &moveTo(int x, int y) { return raw(0x0214, {y, x}); }
    WmfWriter &lineTo(int x, int y) { return raw(0x0213, {y, x}); }
    WmfWriter &rectangle(int l, int t, int r, int b) { return raw(0x041B, {b, r, t, l}); }
    WmfWriter &ellipse(int l, int t, int r, int b) { return raw(0x0418, {b, r, t, l}); }
    WmfWriter &roundRect(int l, int t, int r, int b, int w, int h) { return raw(0x061C, {h, w, b, r, t, l}); }
    WmfWriter &pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
    {
        return raw(0x081A, {y2, x2, y1, x1, b, r, t, l});
    }
    WmfWriter &intersectClip(int l, int t, int r, int b) { return raw(0x0416, {b, r, t, l}); }
    WmfWriter &excludeClip(int l, int t, int r, int b) { return raw(0x0415, {b, r, t, l}); }
    WmfWriter &points(uint16_t function, const std::vector<std::pair<int, int>> &pts)
    {
        QByteArray params;
        // Unlike the shape records, a point list keeps its order: the count comes first, then x, y
        // for each point.
        put16(params, uint16_t(pts.size()));
        for (const auto &[x, y] : pts) {
            put16(params, uint16_t(x));
            put16(params, uint16_t(y));
        }
        return rawBytes(function, params);
    }
    WmfWriter &polyline(const std::vector<std::pair<int, int>> &pts) { return points(0x0325, pts); }
    WmfWriter &polygon(const std::vector<std::pair<int, int>> &pts) { return points(0x0324, pts); }
    WmfWriter &polyPolygon(const std::vector<std::vector<std::pair<int, int>>> &polys)
    {
        QByteArray params;
        // All polygon counts come before any point, and then the points of every polygon follow
        // one after another.
        put16(params, uint16_t(polys.size()));
        for (const auto &poly : polys)
            put16(params, uint16_t(poly.size()));
        for (const auto &poly : polys)
            for (const auto &[x, y] : poly) {
                put16(params, uint16_t(x));
                put16(params, uint16_t(y));
            }
        return rawBytes(0x0538, params);
    }
    WmfWriter &textOut(int x, int y, const QByteArray &text)
    {
        QByteArray params;
        // The byte count comes first. The text is padded to a word here because y and x follow it.
        put16(params, uint16_t(text.size()));
        params.append(text);
        if (params.size() % 2)
            params.append('\0');
        put16(params, uint16_t(y));
        put16(params, uint16_t(x));
        return rawBytes(0x0521, params);
    }
    // ExtTextOut with the opaque option and its rectangle.
    WmfWriter &extTextOutOpaque(int x, int y, const QByteArray &text, int l, int t, int r, int b)
    {
        QByteArray params;
        // The 0x0002 word is the opaque option. Here the text comes last, so only rawBytes pads
        // it.
        for (int w : {y, x, int(text.size()), 0x0002, l, t, r, b})
            put16(params, uint16_t(w));
        params.append(text);
        return rawBytes(0x0A32, params);
    }
    // StretchDIB of a whole bitmap into a destination box.
    WmfWriter &stretchDib(int x, int y, int w, int h, const QByteArray &dib, int srcW, int srcH,
                          uint32_t rop = 0x00CC0020u)
    {
        QByteArray params;
        // The raster operation is one 32-bit value, followed by words in reverse order of dest x,
        // y, w, h, a source corner of 0, 0, the whole source width and height, and one more zero
        // word.
        put32(params, rop);
        for (int v : {0, srcH, srcW, 0, 0, h, w, y, x})
            put16(params, uint16_t(v));
        params.append(dib);
        return rawBytes(0x0F43, params);
    }
    // DIBStretchBlt of a whole bitmap into a destination box.
    WmfWriter &dibStretchBlt(int x, int y, int w, int h, const QByteArray &dib, int srcW, int srcH,
                             uint32_t rop = 0x00CC0020u)
    {
        QByteArray params;
        // This is the same layout as stretchDib without the final zero word before the source
        // height.
        put32(params, rop);
        for (int v : {srcH, srcW, 0, 0, h, w, y, x})
            put16(params, uint16_t(v));
        params.append(dib);
        return rawBytes(0x0B41, params);
    }

    // The whole file, ended by the end record.
    QByteArray bytes() const
    {
        QByteArray body = records_;
        // The end record goes into body before the size is computed, so the file size and the
        // 3-word minimum below both include it.
        body.append(QByteArray::fromHex("030000000000"));
        QByteArray out;
        put32(out, 0x9AC6CDD7u);
        put16(out, 0);
        for (int v : {left_, top_, right_, bottom_})
            put16(out, uint16_t(v));
        put16(out, uint16_t(inch_));
        put32(out, 0);
        // The checksum is the XOR of the first ten little-endian words written so far: the key,
        // handle, bounds, units per inch and reserved field.
        uint16_t sum = 0;
        for (int i = 0; i < 20; i += 2)
            sum ^= qFromLittleEndian<uint16_t>(out.constData() + i);
        put16(out, sum);
        put16(out, 1);      // in memory
        put16(out, 9);      // header words
        put16(out, 0x0300); // version
        // The file size in words counts the 9 standard header words plus the records. The
        // placeable header before them is not counted.
        put32(out, uint32_t(9 + body.size() / 2));
        put16(out, uint16_t(objects_));
        put32(out, std::max<uint32_t>(maxRecord_, 3));
        put16(out, 0);
        out.append(body);
        return out;
    }

    // A packed 24-bit bottom-up bitmap (info header and rows) of a picture.
    static QByteArray dib24(const QImage &picture)
    {
        const int w = picture.width(), h = picture.height();
        // Each row is rounded up to a multiple of 4 bytes. For w = 5, 15 bytes become 16.
        const int stride = (w * 3 + 3) & ~3;
        QByteArray d;
        put32(d, 40);
        put32(d, uint32_t(w));
        put32(d, uint32_t(h));
        put16(d, 1);
        put16(d, 24);
        for (int i = 0; i < 6; ++i)
            put32(d, 0);
        // Rows are written from the bottom up, with each pixel as blue, green, red.
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row;
            for (int x = 0; x < w; ++x) {
                const QRgb p = picture.pixel(x, y);
                row.append(char(qBlue(p)));
                row.append(char(qGreen(p)));
                row.append(char(qRed(p)));
            }
            row.append(QByteArray(stride - row.size(), '\0'));
            d.append(row);
        }
        return d;
    }

private:
    int left_, top_, right_, bottom_, inch_, objects_;
    QByteArray records_;
    uint32_t maxRecord_ = 0;
};

} // namespace vlm::test
