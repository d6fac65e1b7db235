#pragma once
// One process-wide service: what a floor asks of the floors above it (or of
// the system), held where that floor can reach it. A higher floor installs
// the service at start-up; a test installs a fake (tests/support/fakeservices.h).
// The value is an interface pointer (not owned), a function, a set of hooks
// or a registry table; the empty value (nullptr, an empty function, an empty
// table) means that none is installed, and the service's users then do what
// their own header says.
//
// Every service of a floor is listed in that floor's services.h. The lists
// are plain variables: nothing installs or reads a service before main().

#include <utility>

namespace vlm {

template <typename T> class Service {
public:
    // Installs a value in place of the current one (an empty value removes
    // the service) and returns the one it replaced, so that whoever
    // installs for a while can put that back.
    T install(T value)
    {
        ++serial_;
        return std::exchange(value_, std::move(value));
    }

    // What is installed; the empty value when nothing is.
    const T &current() const { return value_; }

    // Changes with every installation, so that state kept about one
    // installed value is not carried over to the next, even when the same
    // value is installed again.
    int serial() const { return serial_; }

private:
    T value_{};
    int serial_ = 0;
};

} // namespace vlm
