/*
 * Enforces the pixel limits per thread: each PictureBudgetScope links itself to the previously
 * current scope, and the free functions walk that chain to take the smallest single limit and to
 * check and charge every total. Scopes must end in reverse order of creation, since each
 * destructor restores the scope current at its construction. A scope refused for its total stays
 * exceeded, refusing later pictures and picture files while it remains in the chain.
 */
#include "platform/picturebudget.h"

#include <algorithm>
#include <utility>

namespace vlm {

namespace {

// Each the thread's own (platform/perthread.h).
thread_local PictureBudgetScope *current = nullptr;
thread_local bool memoryShort = false;

// Room for the file and information headers and a full palette.
constexpr qint64 PictureFileHeaderBytes = 2048;

// The smallest single-picture limit of the budgets in force.
qint64 singleLimit()
{
    // Starting from MostPicturePixels means a budget can only lower the limit, never raise it.
    qint64 limit = MostPicturePixels;
    for (const PictureBudgetScope *scope = current; scope; scope = scope->previous())
        limit = std::min(limit, scope->budget().singlePixels);
    return limit;
}

} // namespace

PictureBudget PictureBudget::forDocument(double widthDots, double heightDots, qint64 paintLayers)
{
    // Negative sizes count as zero; e.g. 1000×1000 dots with 2 layers gives 4e6 and 1e7 pixels,
    // clamped up to 2^26 and 2^28.
    const double pixels = std::max(0.0, widthDots) * std::max(0.0, heightDots);
    const auto within = [pixels](double times, qint64 least, qint64 most) {
        return qint64(std::clamp(pixels * times, double(least), double(most)));
    };
    return {within(4, qint64(1) << 26, MostPicturePixels),
            within(8 + double(std::max<qint64>(paintLayers, 0)), qint64(1) << 28, qint64(1) << 31)};
}

bool pageFitsOnePicture(double widthDots, double heightDots)
{
    return widthDots >= 1 && heightDots >= 1 && widthDots * heightDots <= double(MostPicturePixels);
}

PictureBudgetScope::PictureBudgetScope(PictureBudget budget)
    : budget_(budget)
    , previous_(current)
{
    current = this;
}

PictureBudgetScope::~PictureBudgetScope()
{
    current = previous_;
}

bool fitsOnePicture(qint64 width, qint64 height)
{
    const qint64 limit = singleLimit();
    // Checking each side first keeps width * height from overflowing qint64.
    return width > 0 && height > 0 && width <= limit && height <= limit && width * height <= limit;
}

bool mayMakePicture(qint64 width, qint64 height)
{
    if (!fitsOnePicture(width, height))
        return false;
    const qint64 pixels = width * height;
    for (PictureBudgetScope *scope = current; scope; scope = scope->previous_) {
        const qint64 total = scope->budget_.totalPixels;
        // Checking every scope before charging any means a refused picture is counted nowhere.
        if (total > 0 && (scope->exceeded_ || scope->used_ + pixels > total)) {
            scope->exceeded_ = true;
            return false;
        }
    }
    for (PictureBudgetScope *scope = current; scope; scope = scope->previous_)
        scope->used_ += pixels;
    return true;
}

qint64 mostPictureFileBytes()
{
    // With the default limit: 2^28 × 4 bytes plus 2048.
    return singleLimit() * 4 + PictureFileHeaderBytes;
}

bool mayHoldPictureFile(qint64 bytes)
{
    // Past a total nothing more is unpacked.
    for (const PictureBudgetScope *scope = current; scope; scope = scope->previous())
        if (scope->exceeded())
            return false;
    return bytes <= mostPictureFileBytes();
}

void noteMemoryShort()
{
    memoryShort = true;
}

bool memoryRanShort()
{
    return std::exchange(memoryShort, false);
}

} // namespace vlm
