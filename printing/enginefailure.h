#pragma once
// How the engine's members meet failures: each runs its work, catches what
// fails inside and reports it under the member's name.

#include "platform/error.h"

#include <QString>

#include <exception>
#include <functional>

namespace vlm {

// The failure as the error reporter sees it: a vlm::Error as it is, running
// out of memory as error 7, anything else as error 5 with its text.
Error asError(const std::exception &failure);

// Runs the work; a failure is reported under the procedure's name and
// answers false.
bool runReporting(const QString &procedure, const std::function<void()> &work);

} // namespace vlm
