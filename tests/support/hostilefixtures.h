#pragma once
// Hostile files, made small and on the spot: each once crashed, hung or
// ran away with time or memory. One function a fixture, named by what it
// holds; the outcome the program must give stands beside it. The tests of
// each fault and the check that opens every fixture through the program's
// own reader take them from here.

#include <QByteArray>

namespace vlm::test {

// ---- documents that open, within 10 s and 2 GB

// One object layer of that many rectangles, stored without names as every
// file stores them.
QByteArray documentWithUnnamedObjects(int count);
// That many unnamed layers of one small rectangle each.
QByteArray documentWithUnnamedLayers(int count);
// A gradient and an image on boxes of 30000 x 30000 dots on a business
// card: both take their failure path.
QByteArray documentWithHugeBoxes();
// Four images whose pictures are 1-bit bitmaps of 16384 x 16384: refused.
QByteArray documentWithHugeOneBitBitmaps();
// Eight images whose picture records hold zlib streams of 256 MiB of
// zeros: refused before they are inflated.
QByteArray documentWithInflatingZeroStreams();
// An image whose picture is a placeable metafile of 16384 x 16384 pixels:
// refused.
QByteArray documentWithHugeMetafile();
// Three lines of "WWW" at 1638 points, and one character at the largest
// size a file can state: "!Text is too big!".
QByteArray documentWithHugeText();

// ---- documents refused with the out-of-memory message

// 2000 images of 1000 x 1000 pixels: beyond the document's picture total.
QByteArray documentWithManyLargeImages();

} // namespace vlm::test
