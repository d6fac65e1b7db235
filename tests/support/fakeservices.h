#pragma once
// Installs fakes of process-wide services for one test and, when the test
// ends (the guard is dropped, or restore() is called), puts back what each
// service held before, the latest first. Declare the guard after the fakes
// it installs, so that it restores before they go.

#include "platform/service.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace vlm::test {

class FakeServices {
public:
    FakeServices() = default;
    FakeServices(const FakeServices &) = delete;
    FakeServices &operator=(const FakeServices &) = delete;
    ~FakeServices() { restore(); }

    // Installs the fake (an empty one removes the service for the test).
    template <typename T> void install(Service<T> &service, std::type_identity_t<T> fake)
    {
        T previous = service.install(std::move(fake));
        restores_.push_back(
            [&service, previous = std::move(previous)]() mutable { service.install(std::move(previous)); });
    }

    // Puts back the service's present value at the end, for a test that
    // changes it through the service's own calls (a registration).
    template <typename T> void keep(Service<T> &service) { install(service, service.current()); }

    // Puts back now what each service held before, the latest first, for a
    // fixture whose tear-down needs the real services back at a given step.
    void restore()
    {
        while (!restores_.empty()) {
            restores_.back()();
            restores_.pop_back();
        }
    }

private:
    std::vector<std::function<void()>> restores_;
};

} // namespace vlm::test
