#pragma once
// SIGINT and SIGTERM taken as a request to stop in order: the handler only
// notes the signal and writes a byte into a pipe (all that a handler may
// safely do); the program reads the request in its own time and ends as it
// would otherwise, removing what it had begun to write. A tool asks
// between the cards of its run (stopSignal); a window's thread hears it
// through a notifier on the pipe (onStopSignal). kill -9 cannot be caught:
// what it leaves is removed by the next program that writes there
// (filecontents.h, and the temp folder's leases).

#include <functional>

class QObject;

namespace vlm {

// Installs the handlers of both signals (once for the process).
void catchStopSignals();
// The signal that asked to stop; 0 while none did.
int stopSignal();
// Calls the function on the context's thread at each signal, while the
// context lives; installs the handlers.
void onStopSignal(QObject *context, std::function<void()> stop);

} // namespace vlm
