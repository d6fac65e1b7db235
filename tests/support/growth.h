#pragma once
// How a piece of work grows with its input: the processor time it takes on
// this thread at two sizes, each the best of several tries, so that other
// programs on a busy machine add little to either. Work that follows its
// input takes about four times as long on four times the input; work that
// grows with its square takes sixteen times. The tests allow ten, for the
// caches that a larger input outgrows.

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <vector>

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

// One row of a table of input sizes, each twice the one before, with the
// time its work took.
struct SizedRun {
    int size;
    double seconds = 0;
};

// Prints the table, each row with its time over the row before's, and
// checks that the work follows its input: linear work takes eight times as
// long on eight times the input, work that grows with its square sixty-four
// times; the largest input is allowed three times the linear figure over
// the smallest (a busy machine adds to single steps), and `mostSeconds`.
inline void expectLinearGrowth(const std::vector<SizedRun> &runs, const char *unit, double mostSeconds)
{
    ASSERT_GE(runs.size(), 2u);
    std::printf("%12s %10s %8s\n", unit, "seconds", "ratio");
    for (size_t i = 0; i < runs.size(); ++i)
        std::printf("%12d %10.4f %8s\n", runs[i].size, runs[i].seconds,
                    i == 0 ? ""
                           : QByteArray::number(runs[i].seconds / std::max(1e-3, runs[i - 1].seconds), 'f', 1)
                                 .constData());
    const double grown = double(runs.back().size) / runs.front().size;
    EXPECT_LT(runs.back().seconds / std::max(1e-3, runs.front().seconds), 3 * grown)
        << grown << " times the " << unit;
    EXPECT_LT(runs.back().seconds, mostSeconds);
}

} // namespace vlm::test
