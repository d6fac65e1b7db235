#pragma once
// The main window's progress bar while a document file is read or written.
// The file flows install their step (services::fileProgress); until then,
// and when it is removed, steps go nowhere.

#include <cstdint>
#include <functional>

namespace vlm {

// Adds a step to the bar's value.
using FileProgress = std::function<void(int32_t step)>;

// The installed step; nothing without one.
void advanceFileProgress(int32_t step);

} // namespace vlm
