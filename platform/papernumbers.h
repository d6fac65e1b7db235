#pragma once
// Paper numbers between Qt page sizes and the numbers that documents store.
//
// A paper that has a Windows paper code keeps it (1 Letter, 9 A4, ...).
// The program's own numbers, which no Windows code uses:
//   20000 + QPageSize::PageSizeId   a size Qt names that has no Windows code
//                                   (A0, B5, ANSI C, ...); the same on every
//                                   printer;
//   21000 .. 21999                  a printer's own sizes that match no named
//                                   size, numbered by their position among
//                                   that printer's own sizes (stable for one
//                                   printer, meaningless on another).

#include <QPageSize>

#include <cstdint>

namespace vlm {

constexpr int16_t FirstNamedPaperNumber = 20000;
constexpr int16_t FirstPrinterPaperNumber = 21000;
constexpr int16_t LastPrinterPaperNumber = 21999;

// The stored number of a page size; 0 for a size Qt does not name (the
// printer layer numbers those from FirstPrinterPaperNumber).
int16_t paperNumberOf(const QPageSize &size);

// The page size of a stored number: a Windows code (aliases included: 17,
// 11 x 17 inches, gives Tabloid) or one of the named range. An invalid size
// for 0, for the printer range and for codes Qt does not know.
QPageSize pageSizeOfPaperNumber(int number);

} // namespace vlm
