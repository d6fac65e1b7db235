/*
 * Records one edit to a 32-bit picture as row runs of changed pixels, for undo and redo. write
 * compares source and target row by row and cuts each stretch of differing pixels into a run. It
 * keeps that run's before and after pixels through keep, then copies the source pixels in. keep
 * stores a uniform stretch as one value and any other in append-only blocks, addressed by block
 * index and offset. put reads either state back over the same places.
 */
#include "platform/pixelchange.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vlm {
namespace {

// The first index from i on where the rows are equal (same) or differ
// (!same), or the length when there is none.
int32_t scan(const uint32_t *a, const uint32_t *b, int32_t i, int32_t length, bool same)
{
#if defined(__SSE2__)
    // Four pixels a step: this stops at the first group holding a pixel of the kind sought, and
    // the loop below then pins it down and covers the tail.
    for (; i + 4 <= length; i += 4) {
        const __m128i equal = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(a + i)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i)));
        const int mask = _mm_movemask_ps(_mm_castsi128_ps(equal));
        if (same ? mask != 0 : mask != 0xF)
            break;
    }
#endif
    for (; i < length; ++i)
        if ((a[i] == b[i]) == same)
            return i;
    return length;
}

bool allAlike(const uint32_t *pixels, int32_t length)
{
    // Length must be at least 1, which write ensures because it never keeps an empty run.
    const uint32_t first = pixels[0];
    int32_t i = 1;
#if defined(__SSE2__)
    const __m128i value = _mm_set1_epi32(int(first));
    for (; i + 4 <= length; i += 4) {
        const __m128i equal =
            _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(pixels + i)), value);
        if (_mm_movemask_ps(_mm_castsi128_ps(equal)) != 0xF)
            return false;
    }
#endif
    for (; i < length; ++i)
        if (pixels[i] != first)
            return false;
    return true;
}

} // namespace

bool PixelChange::fits(const QImage &target, const QImage &source, const QRect &area)
{
    return !target.isNull() && target.depth() == 32 && source.format() == target.format()
           && target.rect().contains(area) && source.rect().contains(area);
}

PixelChange::State PixelChange::keep(const uint32_t *pixels, int32_t length)
{
    if (allAlike(pixels, length))
        return {pixels[0], true};
    // A run never spans blocks: when the rest of the current block is too short, a new block
    // starts and that rest stays unused.
    if (blocks_.empty() || capacity_ - used_ < uint32_t(length)) {
        // Blocks grow from small ones, so that a small change keeps little.
        const uint32_t next = blocks_.size() < BlockBits ? FirstBlockPixels << blocks_.size() : BlockPixels;
        // The first block holds 4096 pixels and each next one twice as many, capped at 1 << 20
        // from the ninth block on; a longer run gets a block of its own length.
        capacity_ = std::min(BlockPixels, std::max(uint32_t(length), next));
        blocks_.push_back(std::make_unique_for_overwrite<uint32_t[]>(capacity_));
        used_ = 0;
    }
    std::memcpy(blocks_.back().get() + used_, pixels, size_t(length) * 4);
    // For example, block index 2 and offset 100 give 2 << 20 | 100, and put splits that value
    // again.
    const uint32_t at = uint32_t(blocks_.size() - 1) << BlockBits | used_;
    used_ += uint32_t(length);
    kept_ += size_t(length);
    return {at, false};
}

PixelChange PixelChange::write(QImage &target, const QImage &source, const QRect &area)
{
    PixelChange change;
    const int32_t width = area.width();
    int32_t left = width, right = -1, top = -1, bottom = -1;
    for (int32_t y = area.top(); y <= area.bottom(); ++y) {
        const auto *from = reinterpret_cast<const uint32_t *>(source.constScanLine(y)) + area.x();
        auto *to = reinterpret_cast<uint32_t *>(target.scanLine(y)) + area.x();
        for (int32_t i = scan(from, to, 0, width, false); i < width;) {
            // Capping at BlockPixels keeps each run inside one block and keeps its length clear of
            // the two flag bits.
            const int32_t end = std::min(scan(from, to, i, width, true), i + int32_t(BlockPixels));
            const int32_t length = end - i;
            const State before = change.keep(to + i, length);
            const State after = change.keep(from + i, length);
            change.runs_.push_back(
                {area.x() + i, y,
                 uint32_t(length) | (before.alike ? BeforeAlike : 0) | (after.alike ? AfterAlike : 0),
                 before.value, after.value});
            // The target is overwritten only after both states are kept, so the kept before pixels
            // are still the old ones.
            std::memcpy(to + i, from + i, size_t(length) * 4);
            left = std::min(left, i);
            right = std::max(right, end - 1);
            if (top < 0)
                top = y;
            bottom = y;
            i = end < width ? scan(from, to, end, width, false) : width;
        }
    }
    // When no pixel differed, bounds stay an empty rectangle.
    if (top >= 0)
        change.bounds_ = QRect(QPoint(area.x() + left, top), QPoint(area.x() + right, bottom));
    return change;
}

void PixelChange::put(QImage &target, bool after) const
{
    const uint32_t alike = after ? AfterAlike : BeforeAlike;
    for (const Run &run : runs_) {
        auto *to = reinterpret_cast<uint32_t *>(target.scanLine(run.y)) + run.x;
        const uint32_t length = run.lengthAndFlags & ~(BeforeAlike | AfterAlike);
        const uint32_t value = after ? run.after : run.before;
        if (run.lengthAndFlags & alike)
            std::fill(to, to + length, value);
        else
            std::memcpy(to, blocks_[value >> BlockBits].get() + (value & (BlockPixels - 1)),
                        size_t(length) * 4);
    }
}

size_t PixelChange::bytesKept() const
{
    return runs_.size() * sizeof(Run) + kept_ * sizeof(uint32_t);
}

} // namespace vlm
