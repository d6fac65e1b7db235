#pragma once
// The symbologies a barcode can be drawn in, by their stored numbers.
// Stored files may hold any number; functions that take a type answer
// "no symbology" for the others.

namespace BarcodeType {
constexpr int UpcA = 0;
constexpr int Postnet = 1;
constexpr int Ean13 = 2;
constexpr int Isbn = 3;
constexpr int Issn = 4;
constexpr int Code39 = 5;
constexpr int Supplement5 = 6;
constexpr int Supplement2 = 7;
} // namespace BarcodeType
