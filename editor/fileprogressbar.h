#pragma once
// The main window's progress bar (pbFile) as the open and save flows step
// it: set to 0 and shown at the start of a flow, stepped on the way (a step
// that would pass the bar's maximum is left out), hidden at the end, also
// after a failure. Nothing happens without a main window.

#include <cstdint>

namespace vlm {

// Visible: the value 0 and the bar shown; otherwise hidden.
void showProgressBar(bool visible);
// Adds the step to the value; a step past the maximum is left out.
void advanceProgressBar(int32_t step);
// The value at the maximum.
void fillProgressBar();

// While it lives, the steps of the layer reader and writer
// (services::fileProgress) go to the bar too.
class ProgressBarSteps {
public:
    ProgressBarSteps();
    ~ProgressBarSteps();
    ProgressBarSteps(const ProgressBarSteps &) = delete;
    ProgressBarSteps &operator=(const ProgressBarSteps &) = delete;
};

} // namespace vlm
