/*
 * Cuts a path in the middle to a character limit, keeping the folder's start and the file name's
 * end.
 */
#include "common/shortenedname.h"

#include <algorithm>

namespace vlm {

QString shortenedName(const QString &path, int limit)
{
    if (path.size() <= limit || limit < 3)
        return path;
    const qsizetype kept = limit - 1; // the ellipsis takes one
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const qsizetype name = path.size() - separator; // the file name with its separator
    // With the default limit of 60, kept is 59, the tail is at most 39 (59*2/3), and the head
    // takes the remaining 20 or more.
    qsizetype tail = std::min(name, kept * 2 / 3);
    qsizetype head = kept - tail;
    if (path.at(path.size() - tail).isLowSurrogate())
        --tail;
    if (path.at(head - 1).isHighSurrogate())
        --head;
    return path.left(head) + QChar(0x2026) + path.right(tail);
}

} // namespace vlm
