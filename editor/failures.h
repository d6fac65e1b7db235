#pragma once
// The boundary of an event handler: a failure inside it goes to the error
// reporter under the handler's name and goes no further.

#include "platform/error.h"
#include "common/modError.h"

#include <new>

namespace vlm {

// Visual Basic's number for an internal failure, for exceptions that carry
// no number of their own.
constexpr int InternalErrorNumber = 51;

template <typename Action>
void reportingFailures(const QString &procedure, Action &&action)
{
    try {
        action();
    } catch (const Error &error) {
        modError::reportError(procedure, error);
    } catch (const std::bad_alloc &) {
        modError::reportError(procedure, ErrorNumber::OutOfMemory);
    } catch (const std::exception &error) {
        modError::reportError(procedure, InternalErrorNumber, QString::fromLocal8Bit(error.what()));
    }
}

} // namespace vlm
