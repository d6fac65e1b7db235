#pragma once
// The main window's ways into new documents: the new-document dialog on a
// tab, and the add-ons box.

#include "document/documenttype.h"

class QWidget;

namespace vlm {

// "Vellumo Add-Ons", modal over the owner.
void showAddOnsBox(QWidget *owner);

} // namespace vlm
