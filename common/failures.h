#pragma once
// The boundaries where failures stop: a procedure runs its work through one
// of these, and a failure inside goes to the error reporter under the
// procedure's name (reportingFailures), to the caller's own handling
// (handlingFailures) or nowhere (skippingFailures), and goes no further.
//
// Each runs an action and answers what the action answers; an action that
// answers nothing answers whether it ran through. A stopped failure answers
// the empty value: false, 0, an empty picture or record, no pointer.

#include "common/modError.h"
#include "platform/error.h"

#include <QString>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace vlm {

// Visual Basic's number for an internal failure, for exceptions that carry
// no number of their own.
constexpr int InternalErrorNumber = 51;

// Which failures a boundary stops and the number each one is reported
// under. A vlm::Error is always stopped and keeps its number and
// description; a number 0 lets that kind of failure go on to the caller.
struct Stopping {
    int outOfMemory = 0;    // std::bad_alloc
    int otherFailure = 0;   // any other std::exception
    bool otherText = false; // the other failure's own text as the description
};

// Only the system's own errors.
inline constexpr Stopping ErrorsOnly{};
// The system's errors and running out of memory.
inline constexpr Stopping ErrorsAndMemory{ErrorNumber::OutOfMemory};
// Everything, each failure as running out of memory.
inline constexpr Stopping AnyFailureAsMemory{ErrorNumber::OutOfMemory, ErrorNumber::OutOfMemory};
// Everything, as an event handler stops it.
inline constexpr Stopping AnyFailure{ErrorNumber::OutOfMemory, InternalErrorNumber, true};
// Everything, as the print engine stops it.
inline constexpr Stopping EngineFailures{ErrorNumber::OutOfMemory, ErrorNumber::InvalidArgument, true};
// Everything, as drawing the canvas stops it: no memory left for a picture
// asks for a smaller resolution.
inline constexpr Stopping DrawingFailures{ErrorNumber::NoResources, ErrorNumber::InvalidArgument, true};

// The failure as the error reporter sees it, or nothing when the boundary
// lets it go on.
std::optional<Error> stoppedFailure(const std::exception &failure, Stopping stopping);

// Runs the action; a failure that the boundary stops goes, as an Error, to
// onFailure; the others go on.
template <typename Action, typename OnFailure>
auto handlingFailures(Stopping stopping, Action &&action, OnFailure &&onFailure)
{
    using Result = std::invoke_result_t<Action>;
    try {
        if constexpr (std::is_void_v<Result>) {
            std::forward<Action>(action)();
            return true;
        } else {
            return std::forward<Action>(action)();
        }
    } catch (const std::exception &failure) {
        const std::optional<Error> error = stoppedFailure(failure, stopping);
        if (!error)
            throw;
        std::forward<OnFailure>(onFailure)(*error);
    }
    if constexpr (std::is_void_v<Result>)
        return false;
    else
        return Result{};
}

// Runs the action; a failure that the boundary stops is reported under the
// procedure's name.
template <typename Action>
auto reportingFailures(const QString &procedure, Stopping stopping, Action &&action)
{
    return handlingFailures(stopping, std::forward<Action>(action),
                            [&procedure](const Error &error) { modError::reportError(procedure, error); });
}

// The boundary of an event handler: every failure is reported.
template <typename Action> auto reportingFailures(const QString &procedure, Action &&action)
{
    return reportingFailures(procedure, AnyFailure, std::forward<Action>(action));
}

// Runs a step that may fail without costing what comes after it: a failure
// that the boundary stops is dropped.
template <typename Action> auto skippingFailures(Stopping stopping, Action &&action)
{
    return handlingFailures(stopping, std::forward<Action>(action), [](const Error &) {});
}

// Every failure of the step is dropped.
template <typename Action> auto skippingFailures(Action &&action)
{
    return skippingFailures(AnyFailure, std::forward<Action>(action));
}

} // namespace vlm
