#pragma once
// Saving a document window to a document file (Save and Save As) and
// exporting its design as a picture. The save dialog starts in the
// preferences' working directory, which then becomes the chosen folder;
// the main window's progress bar and the wait cursor show while a file is
// written. A file is replaced whole or not at all.

#include "editor/documentsaving.h"

#include <QString>

#include <cstdint>

class frmVLDoc;

namespace modFileSave {

// The picture formats of an export.
enum class ExportFormat : int32_t {
    Jpeg = 0,
    Bitmap = 1,
};

// Save and Save As write a window that has a file to that file; a new
// window, and every export, first asks for a name ("Save file as...",
// "Export file as..."), which savePath turns into the file written. A name
// that another window shows gives "Document already open" and nothing is
// written. True when the flow ran to its end; false without a window, after
// a cancel, for a name open elsewhere or when the file could not be written
// (which the user has been told). A Save As that ends false gives the window
// back its previous new-document flag.
bool saveDocument(frmVLDoc *activeForm, vlm::SaveMode mode, bool previousNewFlag);

// Writes the window's document to the target, whole or not at all
// (platform/filecontents.h); afterwards the document counts as saved, the
// window as no new document with the target's new stamp, and the target
// heads the recent files. When the target is the window's own file and
// another program changed it since the window read or last wrote it, the
// user is asked first ("... was changed by another program ..."); No
// writes nothing and gives false. A failure shows a message naming the
// target and its cause, leaves the target as it was and the document as
// changed as it was; false.
bool writeDocumentFile(frmVLDoc *activeForm, const QString &target);

// Writes the design at its full size in dots, composed onto white, as a
// picture file; a failure shows a message naming the path; false.
bool exportDocumentPicture(frmVLDoc *activeForm, const QString &path, ExportFormat format);

// The file a name chosen in the save dialog stands for: the name's
// extension (from its last ".", unless that is its first character) goes,
// blanks around the name go, and the mode's extension follows: ".vlm" to
// save, ".jpg" to export with the first file type and ".bmp" with the
// second. The folder stays as it is.
QString savePath(const QString &chosen, vlm::SaveMode mode, int filterIndex);

} // namespace modFileSave
