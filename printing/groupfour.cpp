#include "printing/groupfour.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <vector>

namespace vlm {
namespace {

struct Code {
    uint16_t bits; // the code, in its low `length` bits
    uint8_t length;
};

// Run lengths 0 to 63.
constexpr std::array<Code, 64> WhiteTerminating = {{
    {0x35, 8}, {0x07, 6}, {0x07, 4}, {0x08, 4}, {0x0B, 4}, {0x0C, 4}, {0x0E, 4}, {0x0F, 4},
    {0x13, 5}, {0x14, 5}, {0x07, 5}, {0x08, 5}, {0x08, 6}, {0x03, 6}, {0x34, 6}, {0x35, 6},
    {0x2A, 6}, {0x2B, 6}, {0x27, 7}, {0x0C, 7}, {0x08, 7}, {0x17, 7}, {0x03, 7}, {0x04, 7},
    {0x28, 7}, {0x2B, 7}, {0x13, 7}, {0x24, 7}, {0x18, 7}, {0x02, 8}, {0x03, 8}, {0x1A, 8},
    {0x1B, 8}, {0x12, 8}, {0x13, 8}, {0x14, 8}, {0x15, 8}, {0x16, 8}, {0x17, 8}, {0x28, 8},
    {0x29, 8}, {0x2A, 8}, {0x2B, 8}, {0x2C, 8}, {0x2D, 8}, {0x04, 8}, {0x05, 8}, {0x0A, 8},
    {0x0B, 8}, {0x52, 8}, {0x53, 8}, {0x54, 8}, {0x55, 8}, {0x24, 8}, {0x25, 8}, {0x58, 8},
    {0x59, 8}, {0x5A, 8}, {0x5B, 8}, {0x4A, 8}, {0x4B, 8}, {0x32, 8}, {0x33, 8}, {0x34, 8},
}};

constexpr std::array<Code, 64> BlackTerminating = {{
    {0x37, 10}, {0x02, 3},  {0x03, 2},  {0x02, 2},  {0x03, 3},  {0x03, 4},  {0x02, 4},  {0x03, 5},
    {0x05, 6},  {0x04, 6},  {0x04, 7},  {0x05, 7},  {0x07, 7},  {0x04, 8},  {0x07, 8},  {0x18, 9},
    {0x17, 10}, {0x18, 10}, {0x08, 10}, {0x67, 11}, {0x68, 11}, {0x6C, 11}, {0x37, 11}, {0x28, 11},
    {0x17, 11}, {0x18, 11}, {0xCA, 12}, {0xCB, 12}, {0xCC, 12}, {0xCD, 12}, {0x68, 12}, {0x69, 12},
    {0x6A, 12}, {0x6B, 12}, {0xD2, 12}, {0xD3, 12}, {0xD4, 12}, {0xD5, 12}, {0xD6, 12}, {0xD7, 12},
    {0x6C, 12}, {0x6D, 12}, {0xDA, 12}, {0xDB, 12}, {0x54, 12}, {0x55, 12}, {0x56, 12}, {0x57, 12},
    {0x64, 12}, {0x65, 12}, {0x52, 12}, {0x53, 12}, {0x24, 12}, {0x37, 12}, {0x38, 12}, {0x27, 12},
    {0x28, 12}, {0x58, 12}, {0x59, 12}, {0x2B, 12}, {0x2C, 12}, {0x5A, 12}, {0x66, 12}, {0x67, 12},
}};

// Run lengths 64, 128, ... 2560: each colour's own codes up to 1728, then
// the extended codes both colours share.
constexpr std::array<Code, 40> WhiteMakeUp = {{
    {0x1B, 5},  {0x12, 5},  {0x17, 6},  {0x37, 7},  {0x36, 8},  {0x37, 8},  {0x64, 8},  {0x65, 8},
    {0x68, 8},  {0x67, 8},  {0xCC, 9},  {0xCD, 9},  {0xD2, 9},  {0xD3, 9},  {0xD4, 9},  {0xD5, 9},
    {0xD6, 9},  {0xD7, 9},  {0xD8, 9},  {0xD9, 9},  {0xDA, 9},  {0xDB, 9},  {0x98, 9},  {0x99, 9},
    {0x9A, 9},  {0x18, 6},  {0x9B, 9},  {0x08, 11}, {0x0C, 11}, {0x0D, 11}, {0x12, 12}, {0x13, 12},
    {0x14, 12}, {0x15, 12}, {0x16, 12}, {0x17, 12}, {0x1C, 12}, {0x1D, 12}, {0x1E, 12}, {0x1F, 12},
}};

constexpr std::array<Code, 40> BlackMakeUp = {{
    {0x0F, 10}, {0xC8, 12}, {0xC9, 12}, {0x5B, 12}, {0x33, 12}, {0x34, 12}, {0x35, 12}, {0x6C, 13},
    {0x6D, 13}, {0x4A, 13}, {0x4B, 13}, {0x4C, 13}, {0x4D, 13}, {0x72, 13}, {0x73, 13}, {0x74, 13},
    {0x75, 13}, {0x76, 13}, {0x77, 13}, {0x52, 13}, {0x53, 13}, {0x54, 13}, {0x55, 13}, {0x5A, 13},
    {0x5B, 13}, {0x64, 13}, {0x65, 13}, {0x08, 11}, {0x0C, 11}, {0x0D, 11}, {0x12, 12}, {0x13, 12},
    {0x14, 12}, {0x15, 12}, {0x16, 12}, {0x17, 12}, {0x1C, 12}, {0x1D, 12}, {0x1E, 12}, {0x1F, 12},
}};

constexpr Code Pass = {0x1, 4};
constexpr Code Horizontal = {0x1, 3};
// a1 three, two and one to the right of b1, under it, and one to three to
// its left.
constexpr std::array<Code, 7> Vertical = {
    {{0x03, 7}, {0x03, 6}, {0x03, 3}, {0x1, 1}, {0x2, 3}, {0x02, 6}, {0x02, 7}}};
constexpr Code EndOfLine = {0x001, 12};

// The codes, most significant bit first, into whole bytes.
class BitWriter {
public:
    void put(Code code) { put(code.bits, code.length); }
    // A code of at most 32 bits.
    void put(uint32_t bits, int length)
    {
        pending_ = (pending_ << length) | bits;
        count_ += length;
        while (count_ >= 8) {
            count_ -= 8;
            bytes_.push_back(char(pending_ >> count_));
        }
    }
    // The vertical code "under b1" that many times.
    void putUnder(size_t times)
    {
        for (; times >= 32; times -= 32)
            put(0xFFFFFFFFu, 32);
        if (times > 0)
            put((uint32_t(1) << times) - 1, int(times));
    }
    // A run of one colour: the longest make-up codes while more than 2560
    // remain, a make-up code for the 64s, and the terminating code.
    void putRun(int length, bool black)
    {
        const std::array<Code, 64> &terminating = black ? BlackTerminating : WhiteTerminating;
        const std::array<Code, 40> &makeUp = black ? BlackMakeUp : WhiteMakeUp;
        while (length >= 2624) {
            put(makeUp[39]);
            length -= 2560;
        }
        if (length >= 64) {
            put(makeUp[size_t(length / 64 - 1)]);
            length %= 64;
        }
        put(terminating[size_t(length)]);
    }
    // The last bits padded with zeros.
    QByteArray finish()
    {
        if (count_ > 0)
            bytes_.push_back(char(pending_ << (8 - count_)));
        count_ = 0;
        return QByteArray(bytes_.data(), qsizetype(bytes_.size()));
    }

private:
    std::vector<char> bytes_;
    uint64_t pending_ = 0; // the last count_ bits not yet written
    int count_ = 0;
};

// The changing elements of a row: each pixel whose colour differs from the
// pixel before it (the row starts after a white pixel), in order, so that
// the changes at even places turn black and those at odd places white;
// then the width three times, where every search ends.
void changesOf(const uchar *row, int width, std::vector<uint8_t> &words, std::vector<int> &changes)
{
    changes.clear();
    const size_t bytes = size_t(width + 7) / 8;
    words.assign((bytes + 7) / 8 * 8, 0);
    std::memcpy(words.data(), row, bytes);
    uint64_t before = 1; // the colour of the pixel before the word: white
    for (size_t w = 0; w * 64 < size_t(width); ++w) {
        uint64_t word;
        std::memcpy(&word, words.data() + w * 8, 8);
        word = __builtin_bswap64(word); // the first pixel in the top bit
        uint64_t changed = word ^ ((word >> 1) | (before << 63));
        before = word & 1;
        while (changed) {
            const int first = __builtin_clzll(changed);
            const int x = int(w * 64) + first;
            if (x >= width)
                break;
            changes.push_back(x);
            changed ^= (uint64_t(1) << 63) >> first;
        }
    }
    changes.insert(changes.end(), 3, width);
}

// One row coded against the reference row above it, from their changes.
// a0 starts before the row, white; the colour of a0 is white while the
// next change of the coding row (a1) is at an even place.
void codeRow(BitWriter &out, const std::vector<int> &coding, const std::vector<int> &reference, int width)
{
    int a0 = -1;
    size_t a1 = 0;   // the place of a1 among the coding row's changes
    size_t past = 0; // the first reference change to the right of a0
    for (;;) {
        while (reference[past] <= a0)
            ++past;
        // b1: the first reference change to the right of a0 that turns to
        // the colour a1 turns to; b2 the one after it.
        const size_t b1 = past + ((past ^ a1) & 1);
        const int a1At = coding[a1];
        const int b1At = reference[b1];
        const int b2At = reference[b1 + 1];
        if (b2At < a1At) {
            out.put(Pass);
            a0 = b2At;
        } else if (const int d = b1At - a1At; d >= -3 && d <= 3) {
            out.put(Vertical[size_t(d + 3)]);
            a0 = a1At;
            ++a1;
        } else {
            const bool black = a1 & 1;
            out.put(Horizontal);
            out.putRun(a1At - std::max(a0, 0), black);
            out.putRun(coding[a1 + 1] - a1At, !black);
            a0 = coding[a1 + 1];
            a1 += 2;
        }
        if (a0 >= width)
            return;
    }
}

} // namespace

QByteArray groupFourOf(const QImage &bits)
{
    if (bits.isNull())
        return {};
    const int width = bits.width();
    const size_t rowBytes = size_t(width + 7) / 8;
    BitWriter out;
    std::vector<uint8_t> words;
    std::vector<int> above(3, width); // a white row
    std::vector<int> row;
    for (int y = 0; y < bits.height(); ++y) {
        const uchar *pixels = bits.constScanLine(y);
        // A row like the one above (a bar code's, say) codes each of its
        // changes and its end under the change above.
        if (y > 0 && std::memcmp(pixels, bits.constScanLine(y - 1), rowBytes) == 0) {
            out.putUnder(above.size() - 2);
            continue;
        }
        changesOf(pixels, width, words, row);
        codeRow(out, row, above, width);
        std::swap(row, above);
    }
    out.put(EndOfLine);
    out.put(EndOfLine);
    return out.finish();
}

} // namespace vlm
