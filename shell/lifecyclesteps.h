#pragma once
// The program's start-up and shut-down as ordered lists of named steps: the
// entry, the main window's load, its first activation and its unload. Every
// list is written out in lifecyclesteps.cpp, in its order. A step that
// belongs to a part of the program not built yet stands in its list without
// a procedure, with the name of what will fill it, and is passed over.

#include <QString>

#include <functional>
#include <vector>

namespace vlm {

struct LifecycleStep {
    QString name;
    // True to go on; False ends the list there. Empty for a step not built.
    std::function<bool()> run;
    // For a step not built: the part of the program that will fill it.
    QString filledBy;

    bool isBuilt() const { return bool(run); }
};

using LifecycleSteps = std::vector<LifecycleStep>;

// Runs the built steps in order, naming each to the installed observer
// (services::lifecycleObserver) first; False as soon as one of them answers
// False. Exceptions pass through.
bool runSteps(const LifecycleSteps &steps);

} // namespace vlm
