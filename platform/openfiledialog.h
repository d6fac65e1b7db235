#pragma once
// The open dialog: the folder shown with its sub-folders beside the files
// of the chosen type, the file-name and file-type fields, and, when the
// caller gives a preview, a picture of the file that the name field names,
// fitted into 150 pixels below the fields.
//
// A name typed without the expected extension is completed with it: the
// name's own extension when it is one of the types' extensions, else the
// chosen type's. The preview follows every selection and every change of
// the name or type; a file that gives no picture leaves it as it was.
// Open takes the completed name when that file exists, else the name as
// typed (a folder opens in the dialog instead).

#include "platform/filedialogs.h"

#include <QDialog>
#include <QSize>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace vlm {

// The extension (".vlm", lower case) that a name typed in the dialog is
// completed with: its own when one of the types' patterns names it, else the
// first extension of the chosen type (filterIndex from 1); "" when that type
// names none ("*.*").
QString expectedExtension(const QString &name, const QList<FileFilter> &filters, int filterIndex);

// The name as a full path (taken as it is when absolute, else in the
// folder), with the extension appended unless it ends in it already
// (compared without regard to case).
QString completedPath(const QString &folder, const QString &name, const QString &extension);

// The size at which a picture of that size is previewed: 150 pixels along
// its longer side and in proportion along the other, rounded (a square
// counts as wide).
QSize fitPreview(QSize picture);

class OpenFileDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int PreviewSide = 150;

    explicit OpenFileDialog(const FileDialogRequest &request, QWidget *parent = nullptr);

    // The folder shown.
    QString folder() const { return folder_; }
    void setFolder(const QString &folder);

    // What Open took; only valid after the dialog was accepted.
    const FileChoice &choice() const { return choice_; }
    // The file the preview shows now ("" while it shows none).
    const QString &previewedFile() const { return previewed_; }

    void accept() override;

private:
    void buildControls(bool withPreview);
    void fillLists();
    void nameChanged();
    void typeChanged();
    void fileChosen(QListWidgetItem *item);
    void folderChosen(QListWidgetItem *item);
    QString extension() const;
    void showPreview(const QString &path);

    FileDialogRequest request_;
    QString folder_;
    QString previewed_;
    FileChoice choice_;

    QLabel *lblFolder_ = nullptr;
    QListWidget *lstFolders_ = nullptr;
    QListWidget *lstFiles_ = nullptr;
    QLineEdit *txtFileName_ = nullptr;
    QComboBox *cboFileType_ = nullptr;
    QLabel *picPreview_ = nullptr;
};

} // namespace vlm
