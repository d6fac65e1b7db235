/*
 * Finds the 16-pixel blocks in which two 32-bit pictures of one size and format differ, then
 * groups them into rectangles. Each band of consecutive block rows that hold a difference is split
 * into runs of differing columns. Each run becomes a patch: the coded rectangle adds one block on
 * every side, and the shown rectangle adds half a block, both clipped to the picture. patchPicture
 * then copies each coded rectangle of a picture onto white.
 */
#include "printing/picturepatches.h"

#include <algorithm>
#include <cstring>

namespace vlm {
namespace {

// Block columns further apart than this are patched apart: nearer, their
// rings of unchanged blocks would meet anyway.
constexpr int MostBlocksBetween = 2;

} // namespace

std::optional<std::vector<PicturePatch>> patchesFrom(const QImage &reference, const QImage &picture,
                                                     qint64 mostPixels)
{
    if (picture.isNull() || reference.size() != picture.size() || reference.format() != picture.format()
        || picture.depth() != 32)
        return std::nullopt;
    const int width = picture.width();
    const int height = picture.height();
    // Rounded up so a partial block at the edge counts. For example, a width of 40 gives 3
    // columns, the last only 8 pixels wide.
    const int columns = (width + PatchBlock - 1) / PatchBlock;
    const int rows = (height + PatchBlock - 1) / PatchBlock;
    // Which blocks differ, a row of blocks after the other.
    std::vector<char> differs(size_t(columns) * size_t(rows), 0);
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uchar *before = reference.constScanLine(y);
        const uchar *after = picture.constScanLine(y);
        // A row that is the same throughout marks no block, which skips the per-block compare for
        // it.
        if (std::memcmp(before, after, rowBytes) == 0)
            continue;
        char *blocks = differs.data() + size_t(y / PatchBlock) * size_t(columns);
        for (int column = 0; column < columns; ++column) {
            const size_t at = size_t(column) * PatchBlock * 4;
            // The last column may be narrower than a block. At width 40 it starts at byte 128 of
            // 160, so only 32 bytes are compared.
            const size_t bytes = std::min(rowBytes - at, size_t(PatchBlock) * 4);
            if (!blocks[column] && std::memcmp(before + at, after + at, bytes) != 0)
                blocks[column] = 1;
        }
    }
    const auto rowDiffers = [&](int row) {
        const char *blocks = differs.data() + size_t(row) * size_t(columns);
        return std::find(blocks, blocks + columns, 1) != blocks + columns;
    };

    const QRect whole(0, 0, width, height);
    std::vector<PicturePatch> patches;
    qint64 coded = 0;
    for (int row = 0; row < rows;) {
        if (!rowDiffers(row)) {
            ++row;
            continue;
        }
        int end = row;
        std::vector<char> used(size_t(columns), 0);
        // The band runs until the first block row with no difference; used marks each column that
        // differs anywhere in it.
        for (; end < rows && rowDiffers(end); ++end)
            for (int column = 0; column < columns; ++column)
                used[size_t(column)] |= differs[size_t(end) * size_t(columns) + size_t(column)];
        for (int column = 0; column < columns;) {
            if (!used[size_t(column)]) {
                ++column;
                continue;
            }
            int last = column;
            // Runs join across at most two unused columns. Columns 0 and 3 join because 3 - 0 ≤ 3;
            // columns 0 and 4 become two patches.
            for (int next = column + 1; next < columns && next - last <= MostBlocksBetween + 1; ++next)
                if (used[size_t(next)])
                    last = next;
            const QRect blocks(column * PatchBlock, row * PatchBlock, (last + 1 - column) * PatchBlock,
                               (end - row) * PatchBlock);
            const PicturePatch patch{
                blocks.adjusted(-PatchBlock, -PatchBlock, PatchBlock, PatchBlock) & whole,
                blocks.adjusted(-PatchBlock / 2, -PatchBlock / 2, PatchBlock / 2, PatchBlock / 2) & whole};
            coded += qint64(patch.coded.width()) * patch.coded.height();
            // The total includes this patch, so going over the limit drops every patch found so
            // far.
            if (coded > mostPixels)
                return std::nullopt;
            patches.push_back(patch);
            column = last + 1;
        }
        row = end;
    }
    return patches;
}

QImage patchPicture(const QImage &picture, const std::vector<PicturePatch> &patches)
{
    QImage patched(picture.size(), picture.format());
    // Pixels outside every coded rectangle stay white.
    patched.fill(Qt::white);
    for (const PicturePatch &patch : patches)
        for (int y = patch.coded.top(); y <= patch.coded.bottom(); ++y)
            std::memcpy(patched.scanLine(y) + size_t(patch.coded.left()) * 4,
                        picture.constScanLine(y) + size_t(patch.coded.left()) * 4,
                        size_t(patch.coded.width()) * 4);
    return patched;
}

} // namespace vlm
