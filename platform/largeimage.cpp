/*
 * Copies an area of a 32-bit picture row by row into 2 MiB-aligned memory marked for huge pages,
 * and leaves other pictures and small areas to QImage::copy.
 */
#include "platform/largeimage.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

namespace vlm {
namespace {

constexpr size_t HugePage = size_t(2) << 20;

} // namespace

QImage copyOfArea(const QImage &picture, const QRect &area)
{
    if (picture.depth() != 32 || area.isEmpty() || !picture.rect().contains(area))
        return picture.copy(area);
    const size_t rowBytes = size_t(area.width()) * 4;
    const size_t bytes = rowBytes * size_t(area.height());
    if (bytes < HugePage)
        return picture.copy(area);
    // Rounded up to whole huge pages, as aligned_alloc wants a size that is a multiple of the
    // alignment: 5 MiB takes 6.
    const size_t reserved = (bytes + HugePage - 1) / HugePage * HugePage;
    void *memory = std::aligned_alloc(HugePage, reserved);
    if (!memory)
        return {};
    madvise(memory, reserved, MADV_HUGEPAGE);
    // The cleanup function frees the block once no picture shares it.
    QImage copy(
        static_cast<uchar *>(memory), area.width(), area.height(), qsizetype(rowBytes), picture.format(),
        [](void *block) { std::free(block); }, memory);
    for (int y = 0; y < area.height(); ++y)
        std::memcpy(copy.scanLine(y), picture.constScanLine(area.y() + y) + size_t(area.x()) * 4, rowBytes);
    copy.setDotsPerMeterX(picture.dotsPerMeterX());
    copy.setDotsPerMeterY(picture.dotsPerMeterY());
    return copy;
}

} // namespace vlm
