/*
 * SIGINT and SIGTERM run a handler that records the signal number and writes one byte into a
 * non-blocking pipe. catchStopSignals makes the pipe and installs the handler once, and stopSignal
 * reads the recorded number. onStopSignal puts a notifier on the pipe's read end that drains it
 * and then calls the stop function on the context's thread.
 */
#include "platform/stopsignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vlm {
namespace {

volatile std::sig_atomic_t signalled = 0;
int wakeUp[2] = {-1, -1}; // the pipe's read and write ends

extern "C" void noteStopSignal(int number)
{
    signalled = number;
    // errno is kept and restored because write may change it under the code the signal
    // interrupted.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[1], &byte, 1);
    errno = saved;
}

} // namespace

void catchStopSignals()
{
    static const bool installed = [] {
        if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        struct sigaction action = {};
        action.sa_handler = noteStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
        return true;
    }();
    (void)installed;
}

int stopSignal()
{
    return signalled;
}

void onStopSignal(QObject *context, std::function<void()> stop)
{
    catchStopSignals();
    if (wakeUp[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [stop = std::move(stop)] {
        char bytes[64];
        // The read end is non-blocking, so the loop ends once the bytes of every signal so far are
        // read, and one stop call answers them all.
        while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
        }
        stop();
    });
}

} // namespace vlm
