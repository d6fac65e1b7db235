#pragma once
// The document manager: it makes every document window, numbers and
// captions new ones, keeps the open windows in the order they were made,
// and runs a window's activation and deactivation as the main window's
// current document window changes.

#include "document/documenttype.h"

#include <QCursor>
#include <QList>
#include <QString>

#include <cstdint>

class clsPageSettings;
class frmVLDoc;

namespace modDocumentManagement {

// The number of open document windows: those made and loaded, counted
// from their load until their close goes ahead (before its tear-down).
int openDocumentCount();

// A new window, loaded and captioned with the type word of the page
// settings' document type, " - " and its number, in the main window's
// document area (hidden). The commands that act on a selection go off.
// On a failure no window is left behind and nullptr is answered, after an
// error box: error 480 asks for a smaller resolution, any other names its
// number.
frmVLDoc *createNewDocumentWindow(const clsPageSettings &pageSettings);

// The number for a new window's caption: the count plus 1 while no window
// is open; otherwise the last open document window (in the order they
// were made) decides: one captioned with a type word and a number gives
// that number plus 1 when it is at least the count, else the count plus 1;
// one captioned otherwise (a file name) gives the count.
int32_t getNextDocumentNumber();

// 0 "Business Card", 1 "Envelope", 2 "Label", 3 "Barcode"; "" otherwise.
QString getDocumentTypeCaption(DocumentType documentType);
// The same for the type written as text ("0" to "3").
QString getDocumentTypeName(const QString &documentType);

// A ScaleModeCode as the printer's scale mode: pixels 3, centimetres 7,
// millimetres 6, anything else (inches) 5.
int32_t unitToScaleMode(int32_t unit);

// The open document windows in the order they were made.
QList<frmVLDoc *> documentWindows();
// The main window's current document window, which stays current while a
// floating window or a dialog has the focus; nullptr when none.
frmVLDoc *activeDocumentWindow();

// The canvas pointer of the current tool (ToolNumber): the arrow for the
// object selection and any number outside 2 to 18, the crosshair for area
// selection, line, rectangle, ellipse and image, the I-beam for text, and
// the named pointers (vlm::namedCursor) "GRADIENT", "FILLCOLOR", "ZOOMP",
// "PAINTBRUSH" (brush and eraser), "COLORPICKER", "CLIPART", "DBFIELD",
// "BARCODE", "AUTONUMBER" and "DATABASEIMAGEFIELD" for the others. Nothing
// without a window. For all windows every open document window gets it
// and, unless the tool is the object selection, ends its selection; then
// the command states are refreshed for the window. For the window alone,
// with any other tool than the object selection, its selection is ended
// and the command states refreshed. The pointer is the tool's
// (vlm::toolPointer).
void setToolMousePointer(frmVLDoc *window, bool allWindows);

// The window is no longer open: its close goes ahead, or it is destroyed.
// Called by the windows themselves.
void windowClosed(frmVLDoc *window);

} // namespace modDocumentManagement
