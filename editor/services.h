#pragma once
// The services of the editor: what the document windows ask of the main
// window and of the file flows. Each entry says who installs it and what
// the editor does while none is installed.

#include "editor/documentsaving.h"
#include "platform/service.h"

#include <QRect>

#include <functional>

class frmVLDoc;

namespace vlm {

class DocumentHost;
class ObjectCreation;
class PaintTools;
class SelectionTool;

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

// The tools that the canvas's dispatch hands its gestures to
// (editor/canvastools.h): the object-selection tool and the paint tools,
// which the editor's selection and paint modules install at start-up, and
// a stand-in for the object creators, which only tests install. Tests
// install fakes of all three. Without the selection or the paint tools the
// phase that would reach them does nothing; without a stand-in the
// dispatch runs the tool row's creator and the window's property editor.
inline Service<SelectionTool *> selectionTool;
inline Service<ObjectCreation *> objectCreation;
inline Service<PaintTools *> paintTools;

// The layer preview window (shell/frmLayerPicture) while it is open: it
// shows the window's current layer alone; the rectangle (document dots)
// is the part that changed, empty when any may have. Without one the
// preview's refresh does nothing.
inline Service<std::function<void(frmVLDoc &, const QRect &)>> layerPreview;

// The add-ons box "Vellumo Add-Ons" (frmMoreTemplates), which the
// clip-art gallery's "More Clipart" and the Tutorial command open. The main
// window installs it; without one nothing opens.
inline Service<std::function<void()>> addOnsBox;

} // namespace services
} // namespace vlm
