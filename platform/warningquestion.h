#pragma once
// The question asked before the program writes over something the user may
// want to keep: a warning with Yes and No, No the default.

#include <QString>

namespace vlm {

// True when the user answers Yes.
bool askBeforeWritingOver(const QString &text);

} // namespace vlm
