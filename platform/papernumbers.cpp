/*
 * Converts between QPageSize and stored paper numbers. A Windows code below the named range is
 * kept as it stands, any other size Qt names is stored past FirstNamedPaperNumber, and everything
 * else gives 0 or an invalid size.
 */
#include "platform/papernumbers.h"

namespace vlm {
namespace {

// DMPAPER_USER: Windows' code for a size of the user's own.
constexpr int WindowsUserPaper = 256;

} // namespace

int16_t paperNumberOf(const QPageSize &size)
{
    if (!size.isValid())
        return 0;
    const int windowsCode = size.windowsId();
    // Windows' user-size code and codes reaching the program's own ranges are not kept, so every
    // stored number reads back to one size only.
    if (windowsCode > 0 && windowsCode != WindowsUserPaper && windowsCode < FirstNamedPaperNumber)
        return static_cast<int16_t>(windowsCode);
    if (size.id() != QPageSize::Custom)
        return static_cast<int16_t>(FirstNamedPaperNumber + size.id());
    return 0;
}

QPageSize pageSizeOfPaperNumber(int number)
{
    if (number >= FirstNamedPaperNumber && number <= FirstNamedPaperNumber + QPageSize::LastPageSize) {
        const auto id = static_cast<QPageSize::PageSizeId>(number - FirstNamedPaperNumber);
        if (id != QPageSize::Custom)
            return QPageSize(id);
        return {};
    }
    if (number <= 0 || number == WindowsUserPaper || number >= FirstNamedPaperNumber)
        return {};
    const QPageSize::PageSizeId id = QPageSize::id(number);
    if (id == QPageSize::Custom)
        return {};
    return QPageSize(id);
}

} // namespace vlm
