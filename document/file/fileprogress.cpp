#include "document/file/fileprogress.h"

namespace vlm {
namespace {

FileProgress &installedProgress()
{
    static FileProgress progress;
    return progress;
}

} // namespace

void setFileProgress(FileProgress progress)
{
    installedProgress() = std::move(progress);
}

void advanceFileProgress(int32_t step)
{
    if (const FileProgress &progress = installedProgress())
        progress(step);
}

} // namespace vlm
