#pragma once
// "New Picture", the picture chooser: a folder tree, the list of the
// folder's pictures (bitmaps, JPEG, GIF, metafiles, icons and cursors,
// their extensions in any case) and a preview of the picture clicked, read
// on another thread while the chooser answers. A file that cannot be
// loaded is marked with a red cross over the preview and an error box that
// names the file and the reason, and OK stays disabled until a loadable one
// has been read;
// a double click on a file acts as OK while OK is enabled. The chooser
// starts in the current folder.

#include "common/frmScratchPicBoxes.h"
#include "common/modPictureBox.h"
#include "editor/propertydialog.h"
#include "platform/picturechooser.h"

#include <QFutureWatcher>
#include <QImage>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

class frmNewPic : public vlm::PropertyDialog {
    Q_OBJECT
public:
    static const QString FilePatterns; // "*.gif;*.bmp;*.WMF;*.jpg;*.ico;*.cur"

    explicit frmNewPic(QWidget *parent = nullptr);
    ~frmNewPic() override;

    // The chosen file loaded with its transparent parts in the key colour;
    // a null picture when it cannot be loaded.
    QImage getSelectedPicture() const;
    // Marks the chooser as changing an existing image's picture (nothing
    // depends on the mark).
    void setChangePictureTrue() { changePicture_ = true; }
    // Whether the file clicked last is still being read for its preview.
    bool isReadingPreview() const;

protected:
    // "Please select a picture." while no file is selected.
    bool readControls() override;

private:
    void showFolder(const QString &path);
    void addSubfolders(QTreeWidgetItem *item);
    void fileClicked(QListWidgetItem *item);
    void showPreview();
    void showCross(bool shown);

    QLineEdit *txtFileInput_;
    QListWidget *filListBox_;
    QTreeWidget *dirListBox_;
    QLabel *imgPreview_;
    QFrame *shpPreview_;
    QWidget *lin1_;
    QWidget *lin2_;
    vlm::PictureBoxLease picOrig_;
    QString folder_;
    QString path_;
    QFutureWatcher<modPictureBox::PreparedPicture> *reading_;
    bool readingPreview_ = false;
    bool changePicture_ = false;
};

namespace vlm {

// "New Picture" as the program's picture chooser.
class NewPictureChooser final : public PictureChooser {
public:
    std::optional<QImage> choosePicture(QWidget *owner, bool changingPicture) override;
};

} // namespace vlm
