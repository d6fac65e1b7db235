#pragma once
// A step that may fail without costing what comes after it: a failure
// inside it is dropped. Answers whether the step ran through.

#include <exception>
#include <utility>

namespace vlm {

template <typename Action>
bool skippingFailures(Action &&action)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace vlm
