#pragma once
// A many-colour card as the parts in which it differs from another card of
// its size: the cards of a merged or numbered run differ in a name or a
// number and are the same everywhere else, so that the PDF writer
// (pdfwriter.h) writes one of them whole and each of the others as that one
// with patches drawn over it.
//
// A JPEG codes a picture in blocks of 16 by 16 pixels from its top-left
// corner, and a reader smooths each block's colours with those of the blocks
// around it. A patch is made of whole blocks at the same places, with a ring
// of one unchanged block around the blocks that differ, so that its pixels
// come out of the reader as those of the whole card would; only the blocks
// that differ and half the ring are shown, the rest of the ring hidden
// under a clip. The patches of a card go into one picture of the card's
// size, white elsewhere (which costs a JPEG little), drawn where the card
// is: a reader that resamples the card for its screen or printer (poppler
// widens a picture by a pixel and interpolates) resamples both alike, and
// the page shows the pixels of the card written whole.

#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

namespace vlm {

struct PicturePatch {
    QRect coded; // the pixels written as the patch's picture
    QRect shown; // the part of them drawn over the card beneath
};

// The side of a block, in pixels.
constexpr int PatchBlock = 16;

// The patches that turn reference into picture, a band of block rows at a
// time: none when the two are the same; nullopt when they differ in size or
// format, or when the patches would code more than mostPixels pixels.
std::optional<std::vector<PicturePatch>> patchesFrom(const QImage &reference, const QImage &picture,
                                                     qint64 mostPixels);

// The picture's pixels in the patches' coded parts, white elsewhere.
QImage patchPicture(const QImage &picture, const std::vector<PicturePatch> &patches);

} // namespace vlm
