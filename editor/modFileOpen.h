#pragma once
// Opening a document file into a new document window, in four steps: the
// file is read by the file container; a window is made for its page
// settings, keeping the file's path and captioned with its name; the
// document's data source is attached; the window is given the document and
// shown at its first zoom. The main window's progress bar (which the layer
// reader steps too) and the wait cursor show meanwhile.

#include <QString>

class clsDocument;
class frmVLDoc;

namespace modFileOpen {

// The new window, or nullptr: for an empty path; for a missing file ("File
// :' path '" " not found."); for a file that a window shows already (that
// window's warning); for a file that cannot be read, a window that cannot
// be made or any other failure on the way ("Error opening  document [ path
// ] "); for a file made for another colour depth (the container's message).
// A failure leaves no window behind and the open windows as they were.
frmVLDoc *openDocument(const QString &path);

// The document's database is gone: "Missing Database" asks for its new
// location. When one is associated, the merge fields and pictures whose
// columns its table lacks go, and the barcodes of those columns are
// unbound; otherwise every merge field and picture goes and every barcode
// is unbound. Nothing without a document or a stored database path.
void resolveMissingDatabase(clsDocument *document);

// True, after a warning "Document [path] already open.", when a document
// window shows that file (vlm::isSameFile).
bool isDocumentOpen(const QString &path);

// The window shows the file: its file path becomes the file's absolute
// path and its caption the file's name, shortened in the middle when it is
// long.
void setDocumentFile(frmVLDoc &window, const QString &path);

} // namespace modFileOpen
