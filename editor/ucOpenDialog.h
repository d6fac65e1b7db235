#pragma once
// The program's open-file control: it keeps the settings of the next open
// dialog (owner, filter, start folder, title) and the file the last one
// chose, and shows the system's open dialog (platform/filedialogs.h) for a
// document, with its stored snapshot as the preview, for a picture, with
// the picture as the preview, or plainly. One dialog at a time; the
// dialog's behaviour is fixed, so the control takes no flags.

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

class ucOpenDialog {
public:
    // The owner of the picture and plain dialogs.
    void setParentForm(QWidget *owner) { parentForm_ = owner; }
    // "description|pattern" pairs joined by "|", for the plain dialog.
    void setFilter(const QString &filter) { filter_ = filter; }
    void setInitDir(const QString &initDir) { initDir_ = initDir; }
    void setTitle(const QString &title) { title_ = title; }

    // The file the last dialog chose; "" after a cancelled one.
    const QString &FileName() const { return fileName_; }

    // Ready for a new dialog: no file chosen.
    void initialize();

    // The document dialog, owned by the main window: the type "Corvane
    // Vellumo (*.vlm)", a preview of each document's snapshot.
    QString OpenVLM();
    // The picture dialog: bitmaps, JPEG and GIF files, each previewed.
    QString OpenImage();
    // The plain dialog with the filter given, without preview.
    QString openFile();

    // What the document dialog previews: the snapshot stored in the file;
    // none for a file that holds none or cannot be read.
    static std::optional<QImage> documentPreview(const QString &path);

private:
    QString showDialog(QWidget *owner, const QString &filter, bool documents, bool preview);

    QWidget *parentForm_ = nullptr;
    QString filter_;
    QString initDir_;
    QString title_;
    QString fileName_;
};
