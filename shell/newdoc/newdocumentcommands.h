#pragma once
// The main window's ways into new documents: the new-document dialog on a
// tab, and the add-ons box.

#include "document/documenttype.h"

class QWidget;
class frmVLDoc;

namespace vlm {

// "Create New Document..." modal over the owner, on the tab of the type
// (File, New: the business card; the New button's drop-down: its entry's
// type). The window it made, or none after Cancel.
frmVLDoc *showNewDocument(DocumentType documentType, QWidget *owner);

// "Vellumo Add-Ons", modal over the owner.
void showAddOnsBox(QWidget *owner);

} // namespace vlm
