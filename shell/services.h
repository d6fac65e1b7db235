#pragma once
// The services of the shell. The entry says who installs it and what the
// shell does while none is.

#include "platform/service.h"

#include <functional>

class QString;
class QWidget;

namespace vlm {

// Hears the name of a start-up or shut-down step about to run.
using LifecycleObserver = std::function<void(const QString &step)>;
// Shows the tip of the day over the main window.
using TipOfTheDay = std::function<void(QWidget &owner)>;

namespace services {

// The observer of the lifecycle steps (shell/lifecyclesteps.h); tests
// install one to follow the order; without one the steps run unheard.
inline Service<LifecycleObserver> lifecycleObserver;

// What the main window's first activation shows when the preferences ask
// for tips at start-up; tests of main windows install a recorder, so that
// no modal window waits on them. Without one, "Tip of the Day" (frmTooltip)
// modally.
inline Service<TipOfTheDay> tipOfTheDay;

} // namespace services
} // namespace vlm
