#pragma once
// The program's start-up and shut-down as ordered lists of named steps: the
// entry, the main window's load, its first activation and its unload. Every
// list is written out in lifecyclesteps.cpp, in its order.

#include <QString>

#include <functional>
#include <vector>

namespace vlm {

struct LifecycleStep {
    QString name;
    // True to go on; False ends the list there.
    std::function<bool()> run;
};

using LifecycleSteps = std::vector<LifecycleStep>;

// Runs the steps in order, naming each to the installed observer
// (services::lifecycleObserver) first; False as soon as one of them answers
// False. Exceptions pass through.
bool runSteps(const LifecycleSteps &steps);

} // namespace vlm
