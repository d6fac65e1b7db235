#pragma once
// Hostile files, made small and on the spot: each once crashed, hung or
// misled the program. One function a fixture, named by what it holds; the
// outcome the program must give stands beside it. The tests of each fault
// and the check that opens every fixture through the program's own reader
// take them from here.
//
// The program's object classes must be registered (registerProgramObjects)
// before a document fixture is made.

#include <QByteArray>

#include <cstdint>

namespace vlm::test {

// ---- pictures

// A bitmap file of 4 x 4 pixels of 32 bits with colour masks (BITFIELDS).
QByteArray bitfieldsBitmap(uint32_t redMask, uint32_t greenMask, uint32_t blueMask);

// ---- documents that open

// An image whose picture is a bitfields bitmap with masks spanning bit 0 and
// bit 31 (0x80000001, 0xFFFF0001): opens and draws it.
QByteArray documentWithBitfieldsPictureOfSpanningMasks();

// An image at x = -2147483648: opens; nothing of the image is drawn.
QByteArray documentWithImageAtTheLeftmostX();

// A Code 39 barcode whose code is lower case: opens; the barcode draws
// nothing and records its failure.
QByteArray documentWithCode39OutsideItsCharacters();

// ---- damaged documents: they open with what could be read, reported damaged

// Cut inside the paint layer's picture: the top layer only; the LAYERS
// block is cut short.
QByteArray documentCutInsideItsPaintLayer();

// Cut right after its last block: every layer; the closing tags of the list
// of blocks and of the file are missing.
QByteArray documentCutAfterItsLastBlock();

// ---- files that are no document: not opened

QByteArray plainTextFile();
QByteArray randomBytesFile();

} // namespace vlm::test
