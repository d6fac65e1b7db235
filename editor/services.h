#pragma once
// The services of the editor: what the document windows ask of the main
// window and of the file flows. Each entry says who installs it and what
// the editor does while none is installed.

#include "editor/documentsaving.h"
#include "platform/service.h"

namespace vlm {

class DocumentHost;

namespace services {

// The main window as the document windows see it (editor/documenthost.h).
// The main window installs itself while it exists (shell/frmMain); without
// one a document window has no area, paint buffer, zoom list, progress bar
// or position readout, and the command states are left alone.
inline Service<DocumentHost *> documentHost;

// The save flow of a document window (editor/documentsaving.h): the main
// window installs modFileSave::saveDocument while it exists (shell/frmMain);
// without one saveDocument answers false.
inline Service<SaveDocumentFlow> saveDocumentFlow;

} // namespace services
} // namespace vlm
