#pragma once
// How a piece of work grows with its input: the processor time it takes on
// this thread at two sizes, each the best of several tries, so that other
// programs on a busy machine add little to either. Work that follows its
// input takes about four times as long on four times the input; work that
// grows with its square takes sixteen times. The tests allow ten, for the
// caches that a larger input outgrows.

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

namespace vlm::test {

// The least processor time, in seconds, of `tries` runs of the work.
inline double bestSeconds(const std::function<void()> &work, int tries = 5)
{
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    };
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < tries; ++i) {
        const double start = now();
        work();
        best = std::min(best, now() - start);
    }
    return best;
}

// The work's time on a small and a large input, and how they compare.
struct Growth {
    double smallSeconds = 0;
    double largeSeconds = 0;
    // The large input's time over the small one's, this taken as at least
    // a millisecond so that a clock's grain does not make a ratio of what
    // is too quick to measure.
    double ratio() const { return largeSeconds / std::max(1e-3, smallSeconds); }
};

inline Growth growthOf(const std::function<void(int)> &work, int small, int large, int tries = 5)
{
    const double first = bestSeconds([&] { work(small); }, tries);
    return {first, bestSeconds([&] { work(large); }, tries)};
}

} // namespace vlm::test
