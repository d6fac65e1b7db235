/*
 * Forwards a progress step to the installed callback, or drops it when none is installed.
 */
#include "document/file/fileprogress.h"

#include "document/services.h"

namespace vlm {

void advanceFileProgress(int32_t step)
{
    if (const FileProgress &progress = services::fileProgress.current())
        progress(step);
}

} // namespace vlm
