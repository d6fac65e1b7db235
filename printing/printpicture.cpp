#include "printing/printpicture.h"

#include "platform/error.h"
#include "platform/picturebudget.h"

#include <QList>

#include <array>
#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif
#include <cstring>

namespace vlm {
namespace {

constexpr QRgb ColourBits = 0xFFFFFF;

// 1 for white, 0 for black (and for every colour but white: the caller
// tells them apart with isGrey).
inline uint32_t whiteBit(QRgb pixel)
{
    return ((pixel & ColourBits) + ColourBits) >> 24;
}

// Neither black nor white.
inline bool isGrey(QRgb pixel)
{
    return (((pixel & ColourBits) - 1) & ColourBits) < ColourBits - 1;
}

#if defined(__SSE2__)
// The bits of a byte in the other order.
constexpr std::array<uchar, 256> reversedBits()
{
    std::array<uchar, 256> table{};
    for (int n = 0; n < 256; ++n)
        for (int b = 0; b < 8; ++b)
            if (n & (1 << b))
                table[size_t(n)] |= uchar(0x80 >> b);
    return table;
}
constexpr std::array<uchar, 256> ReversedBits = reversedBits();

// Eight pixels as whiteBit packs them, four at a time; a pixel that is
// neither black nor white sets its lane in greys.
inline uchar packEight(const QRgb *eight, __m128i &greys)
{
    const __m128i colour = _mm_set1_epi32(int(ColourBits));
    const __m128i black = _mm_setzero_si128();
    const __m128i first = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(eight)), colour);
    const __m128i second =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(eight + 4)), colour);
    const __m128i whiteFirst = _mm_cmpeq_epi32(first, colour);
    const __m128i whiteSecond = _mm_cmpeq_epi32(second, colour);
    const __m128i plainFirst = _mm_or_si128(whiteFirst, _mm_cmpeq_epi32(first, black));
    const __m128i plainSecond = _mm_or_si128(whiteSecond, _mm_cmpeq_epi32(second, black));
    greys = _mm_or_si128(greys, _mm_xor_si128(_mm_and_si128(plainFirst, plainSecond), _mm_set1_epi32(-1)));
    const int lanes =
        _mm_movemask_ps(_mm_castsi128_ps(whiteFirst)) | (_mm_movemask_ps(_mm_castsi128_ps(whiteSecond)) << 4);
    return ReversedBits[size_t(lanes)];
}

// The whole bytes of a row as packEight packs them, eight pixels at a time
// with AVX2; true when a pixel is neither black nor white.
__attribute__((target("avx2"))) bool packWholeBytesAvx2(const QRgb *row, uchar *out, int wholeBytes)
{
    const __m256i colour = _mm256_set1_epi32(int(ColourBits));
    __m256i greys = _mm256_setzero_si256();
    for (int byte = 0; byte < wholeBytes; ++byte) {
        const __m256i eight =
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(row + 8 * byte)), colour);
        const __m256i white = _mm256_cmpeq_epi32(eight, colour);
        const __m256i plain = _mm256_or_si256(white, _mm256_cmpeq_epi32(eight, _mm256_setzero_si256()));
        greys = _mm256_or_si256(greys, _mm256_andnot_si256(plain, colour));
        out[byte] = ReversedBits[size_t(_mm256_movemask_ps(_mm256_castsi256_ps(white)))];
    }
    return !_mm256_testz_si256(greys, greys);
}

const bool HaveAvx2 = __builtin_cpu_supports("avx2");
#endif

// Packs the picture at 1 bit a pixel into bits; false at the first row
// with a pixel that is neither black nor white (bits is then unfinished),
// and with bits null when there is no memory for it.
bool packBlackAndWhite(const QImage &picture, QImage &bits)
{
    bits = QImage(picture.size(), QImage::Format_Mono);
    if (bits.isNull())
        return false;
    bits.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Rows padded to whole words: the padding is zero too, so that equal
    // pictures have equal bytes.
    std::memset(bits.bits(), 0, size_t(bits.sizeInBytes()));
    const int width = picture.width();
    const int wholeBytes = width / 8;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uchar *out = bits.scanLine(y);
        bool grey = false;
        int byte = 0;
#if defined(__SSE2__)
        if (HaveAvx2) {
            grey = packWholeBytesAvx2(row, out, wholeBytes);
            byte = wholeBytes;
        }
        __m128i greys = _mm_setzero_si128();
        for (; byte < wholeBytes; ++byte)
            out[byte] = packEight(row + 8 * byte, greys);
        grey = grey || _mm_movemask_epi8(greys) != 0;
#endif
        for (; byte < wholeBytes; ++byte) {
            const QRgb *eight = row + 8 * byte;
            uint32_t packed = 0;
            for (int b = 0; b < 8; ++b) {
                packed = (packed << 1) | whiteBit(eight[b]);
                grey |= isGrey(eight[b]);
            }
            out[byte] = uchar(packed);
        }
        if (const int rest = width - 8 * wholeBytes) {
            uint32_t packed = 0;
            for (int b = 0; b < rest; ++b) {
                packed = (packed << 1) | whiteBit(row[8 * wholeBytes + b]);
                grey |= isGrey(row[8 * wholeBytes + b]);
            }
            out[wholeBytes] = uchar(packed << (8 - rest));
        }
        if (grey)
            return false;
    }
    return true;
}

// The picture as 8-bit indices into a table of its colours, in the order
// first met; false when it has more than MostFewColours colours. The
// colours are looked up in a small open-addressed table, a run of one
// colour once.
bool indexFewColours(const QImage &picture, QImage &indexed)
{
    constexpr QRgb Empty = 0xFFFFFFFF; // no colour without its alpha byte
    constexpr int TableBits = 10;
    static_assert((1 << TableBits) >= 2 * MostFewColours);
    std::array<QRgb, 1 << TableBits> table;
    std::array<uchar, 1 << TableBits> indexOf;
    table.fill(Empty);
    QList<QRgb> colours;
    indexed = QImage(picture.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return false;
    QRgb last = Empty;
    uchar lastIndex = 0;
    const int width = picture.width();
    const int height = picture.height();
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const QRgb colour = row[x] & ColourBits;
            if (colour != last) {
                last = colour;
                uint32_t slot = (colour * 2654435761u) >> (32 - TableBits);
                while (table[slot] != Empty && table[slot] != colour)
                    slot = (slot + 1) & ((1 << TableBits) - 1);
                if (table[slot] == Empty) {
                    if (colours.size() == MostFewColours)
                        return false;
                    table[slot] = colour;
                    indexOf[slot] = uchar(colours.size());
                    colours.append(0xFF000000 | colour);
                }
                lastIndex = indexOf[slot];
            }
            out[x] = lastIndex;
        }
    }
    // Row padding is zero, so that equal pictures have equal bytes.
    const int padding = int(indexed.bytesPerLine()) - indexed.width();
    for (int y = 0; padding > 0 && y < indexed.height(); ++y)
        std::memset(indexed.scanLine(y) + indexed.width(), 0, size_t(padding));
    indexed.setColorTable(colours);
    return true;
}

// A hash of the picture's bytes and colour table, in four lanes of 64-bit
// words.
uint64_t hashOf(const QImage &image)
{
    const uchar *bytes = image.constBits();
    const size_t size = size_t(image.sizeInBytes());
    std::array<uint64_t, 4> lanes = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                     0x27D4EB2F165667C5ull};
    size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        for (size_t l = 0; l < 4; ++l) {
            uint64_t word;
            std::memcpy(&word, bytes + at + 8 * l, 8);
            lanes[l] = (lanes[l] ^ word) * 0x100000001B3ull;
        }
    }
    uint64_t hash = uint64_t(image.width()) << 32 | uint32_t(image.height());
    for (const QRgb colour : image.colorTable())
        hash = (hash ^ colour) * 0x100000001B3ull;
    for (; at < size; ++at)
        hash = (hash ^ bytes[at]) * 0x100000001B3ull;
    for (const uint64_t lane : lanes)
        hash = (hash ^ (lane >> 29) ^ lane) * 0x9E3779B97F4A7C15ull;
    return hash;
}

bool samePixels(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.format() == b.format() && a.sizeInBytes() == b.sizeInBytes()
           && a.colorTable() == b.colorTable()
           && std::memcmp(a.constBits(), b.constBits(), size_t(a.sizeInBytes())) == 0;
}

} // namespace

PrintPicture printPicture(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const auto shortOfMemory = [] {
        noteMemoryShort();
        return PrintPicture();
    };
    const bool converted = picture.depth() != 32;
    const QImage pixels = converted ? picture.convertToFormat(QImage::Format_RGB32) : picture;
    if (pixels.isNull())
        return shortOfMemory();
    PrintPicture printed;
    const bool blackAndWhite = packBlackAndWhite(pixels, printed.image);
    if (printed.image.isNull())
        return shortOfMemory();
    if (blackAndWhite) {
        printed.form = PictureForm::BlackAndWhite;
        return printed;
    }
    const bool fewColours = indexFewColours(pixels, printed.image);
    if (printed.image.isNull())
        return shortOfMemory();
    if (fewColours) {
        printed.form = PictureForm::FewColours;
        return printed;
    }
    printed.form = PictureForm::ManyColours;
    printed.image = converted ? pixels : pixels.copy();
    if (printed.image.isNull())
        return shortOfMemory();
    return printed;
}

PrintPicture PrintPictures::prepared(const QImage &picture)
{
    PrintPicture printed = printPicture(picture);
    if (!printed.image.isNull())
        printed.hash = hashOf(printed.image);
    return printed;
}

const PrintPicture &PrintPictures::pictureOf(const QImage &picture, const PrintPicture *made)
{
    // The very picture drawn before and not changed since (its key changes
    // with every change): a lookup.
    const qint64 key = picture.cacheKey();
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->sourceKey == key && !picture.isNull()) {
            entries_.splice(entries_.begin(), entries_, entry);
            return entries_.front().picture;
        }
    }
    PrintPicture printed = made && !made->image.isNull() ? *made : prepared(picture);
    if (printed.image.isNull())
        throw Error(ErrorNumber::NoResources);
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->picture.hash == printed.hash && entry->picture.form == printed.form
            && samePixels(entry->picture.image, printed.image)) {
            entry->sourceKey = key;
            entries_.splice(entries_.begin(), entries_, entry);
            return entries_.front().picture;
        }
    }
    entries_.push_front(Entry{key, std::move(printed)});
    if (entries_.size() > Kept)
        entries_.pop_back();
    return entries_.front().picture;
}

} // namespace vlm
