/*
 * Sorts a caught exception for the failure boundaries: a vlm::Error passes as it is, running out
 * of memory is noted first, and every other kind gets its Stopping number or nothing.
 */
#include "common/failures.h"

#include "platform/picturebudget.h"

#include <new>

namespace vlm {

std::optional<Error> stoppedFailure(const std::exception &failure, Stopping stopping)
{
    if (const auto *error = dynamic_cast<const Error *>(&failure))
        return *error;
    if (dynamic_cast<const std::bad_alloc *>(&failure)) {
        noteMemoryShort();
        if (stopping.outOfMemory == 0)
            return std::nullopt;
        return Error(stopping.outOfMemory);
    }
    if (stopping.otherFailure == 0)
        return std::nullopt;
    return Error(stopping.otherFailure,
                 stopping.otherText ? QString::fromLocal8Bit(failure.what()) : QString());
}

} // namespace vlm
