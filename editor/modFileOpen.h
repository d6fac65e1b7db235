#pragma once
// Opening a document file into a new document window: the file is read by
// the file container, a window is made for its page settings and given the
// document, captioned with the file's name and tagged with its folder, and
// shown at its first zoom. The main window's progress bar and the wait
// cursor show meanwhile.

#include <QString>

class frmVLDoc;

namespace modFileOpen {

// The new window, or nullptr: for an empty path; for a missing file ("File
// :' path '" " not found."); for a file that a window shows already (that
// window's warning); for a file that cannot be read or a window that cannot
// be made ("Error opening  document [ path ] "); for a file made for
// another colour depth (the container's message).
frmVLDoc *openDocument(const QString &path);

// True, after a warning "Document [path] already open.", when a document
// window shows that file (compared without regard to case).
bool isDocumentOpen(const QString &path);

} // namespace modFileOpen
