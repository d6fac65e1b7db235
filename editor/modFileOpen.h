#pragma once
// Opening a document file into a new document window: the file is read by
// the file container, a window is made for its page settings and given the
// document, captioned with the file's name and tagged with its folder, and
// shown at its first zoom. The main window's progress bar (which the layer
// reader steps too) and the wait cursor show meanwhile.

#include <QString>

class frmVLDoc;

namespace modFileOpen {

// The new window, or nullptr: for an empty path; for a missing file ("File
// :' path '" " not found."); for a file that a window shows already (that
// window's warning); for a file that cannot be read, a window that cannot
// be made or any other failure on the way ("Error opening  document [ path
// ] "); for a file made for another colour depth (the container's message).
// A failure leaves no window behind and the open windows as they were.
frmVLDoc *openDocument(const QString &path);

// True, after a warning "Document [path] already open.", when a document
// window shows that file: the same file of the file system, however the
// path is spelled, or, when one of them is gone, the same absolute path.
bool isDocumentOpen(const QString &path);

} // namespace modFileOpen
