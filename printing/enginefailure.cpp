/*
 * Turns a caught std::exception into a vlm::Error, and runs work so that a failure is reported
 * under a procedure's name and answers false.
 */
#include "printing/enginefailure.h"

#include "common/modError.h"

#include <new>

namespace vlm {

Error asError(const std::exception &failure)
{
    if (const auto *error = dynamic_cast<const Error *>(&failure))
        return *error;
    if (dynamic_cast<const std::bad_alloc *>(&failure))
        return Error(ErrorNumber::OutOfMemory);
    // Anything else becomes InvalidArgument, with its what() text decoded as local 8-bit.
    return Error(ErrorNumber::InvalidArgument, QString::fromLocal8Bit(failure.what()));
}

bool runReporting(const QString &procedure, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &failure) {
        modError::reportError(procedure, asError(failure));
        return false;
    }
}

} // namespace vlm
