#pragma once
// What one edit changed in a 32-bit picture, kept small enough for an undo
// history: for each row, the runs where the picture changed, with their
// pixels before and after. A run whose pixels before (or after) are all
// alike keeps one of them, so filling a plain region or stroking over an
// empty painting keeps a few bytes a row, not the region's pixels.

#include <QImage>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace vlm {

class PixelChange {
public:
    // Writes the area of the source into the target at the same place and
    // answers what that changed. Both are 32-bit pictures of one format
    // and the area lies wholly on both (the caller checks it, see
    // `fits`); the target must be its own (detached) picture.
    static PixelChange write(QImage &target, const QImage &source, const QRect &area);
    // True when `write` can take the pictures and the area.
    static bool fits(const QImage &target, const QImage &source, const QRect &area);

    // The target as before the change, or as after it again; the target is
    // the picture the change was written to (or one of its size and
    // format holding the other state).
    void undo(QImage &target) const { put(target, false); }
    void redo(QImage &target) const { put(target, true); }

    bool isEmpty() const { return runs_.empty(); }
    // The smallest rectangle holding every changed pixel.
    QRect bounds() const { return bounds_; }
    // The bytes of runs and pixels it keeps.
    size_t bytesKept() const;

private:
    // A state of a run: one pixel standing for all when they are alike,
    // otherwise where its pixels start: the block (the top bits) and the
    // place in it.
    struct State {
        uint32_t value;
        bool alike;
    };
    // The alike flags ride in the length's two top bits.
    struct Run {
        int32_t x;
        int32_t y;
        uint32_t lengthAndFlags;
        uint32_t before;
        uint32_t after;
    };
    static constexpr uint32_t BeforeAlike = 1u << 31;
    static constexpr uint32_t AfterAlike = 1u << 30;
    // The pixels of runs that are not alike lie in blocks that never move,
    // each twice as large as the one before up to a largest (a run is at
    // most that long).
    static constexpr uint32_t BlockBits = 20;
    static constexpr uint32_t BlockPixels = 1u << BlockBits;
    static constexpr uint32_t FirstBlockPixels = 1u << 12;

    State keep(const uint32_t *pixels, int32_t length);
    void put(QImage &target, bool after) const;

    std::deque<Run> runs_;
    std::vector<std::unique_ptr<uint32_t[]>> blocks_;
    uint32_t capacity_ = 0;
    uint32_t used_ = 0;
    size_t kept_ = 0;
    QRect bounds_;
};

} // namespace vlm
