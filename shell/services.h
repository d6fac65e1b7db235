#pragma once
// The services of the shell. The entry says who installs it and what the
// shell does while none is.

#include "platform/service.h"

#include <functional>

class QString;

namespace vlm {

// Hears the name of a start-up or shut-down step about to run.
using LifecycleObserver = std::function<void(const QString &step)>;

namespace services {

// The observer of the lifecycle steps (shell/lifecyclesteps.h); tests
// install one to follow the order; without one the steps run unheard.
inline Service<LifecycleObserver> lifecycleObserver;

} // namespace services
} // namespace vlm
