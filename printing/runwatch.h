#pragma once
// Where a print run stands, told to whoever watches it (the window's
// progress dialog, the render tool's signal handling) before each page and
// each card is drawn; the watcher's answer says whether the run goes on.

#include <cstdint>
#include <functional>

namespace vlm {

struct RunPlace {
    int64_t page = 0;   // the page being composed, from 1
    int64_t pages = 0;  // of the whole run
    int64_t card = 0;   // the card being drawn (its number in printing order), from 1
    int64_t cards = 0;  // of the whole run
    int64_t pass = 1;   // an interleaved merge's pass (one job each), from 1
    int64_t passes = 1; // 1 but for an interleaved merge
};

// False stops the run before the card or page it is told of.
using RunWatch = std::function<bool(const RunPlace &)>;

} // namespace vlm
