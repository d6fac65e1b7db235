#pragma once
// The program's own icons, drawn by the program at the sizes a desktop asks
// for: the program's (a stack of cards, the front one with a design) for
// its windows, and a document's (one card) for the document windows.

#include <QIcon>

namespace vlm {

QIcon programIcon();
QIcon documentIcon();

} // namespace vlm
