#pragma once
// "Clipart", the clip-art gallery: the pictures of the clip-art folder
// (bitmaps, JPEG, GIF and metafiles, their extensions in any case) as
// thumbnail buttons, 16 to a page with page buttons. The pressed thumbnail
// is the selection, kept while other pages show; "&Insert" closes the
// gallery with it. "I&mport" copies the user's picture files into the
// folder and "More Clipart" opens the add-ons box. A file that cannot be
// loaded shows as a disabled button captioned with its name.

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <array>

class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

class frmClipArt : public QDialog {
    Q_OBJECT
public:
    static constexpr int PageSize = 16;
    static const QStringList FilePatterns; // "*.bmp", "*.jpg", "*.wmf", "*.gif"

    explicit frmClipArt(QWidget *parent = nullptr);

    // True when closed by "&Insert" with a selection.
    bool getExitStatus() const { return exitStatus_; }
    // The selected file's picture with its transparent parts in the key
    // colour; a null picture when it cannot be loaded.
    QImage getSelectedClipartImage() const;
    // Whether the folder held a picture when the gallery last listed it.
    bool hasCliparts() const { return hasClipArt_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadList();
    void goToPage(int page);
    void showPage();
    void pressSelection();
    QImage thumbnail(const QString &path, const QToolButton &button) const;
    void thumbnailToggled(QAbstractButton *button, bool checked);
    void insertClicked();
    void importClicked();

    std::array<QToolButton *, PageSize> optClipArt_{};
    QButtonGroup *thumbnails_;
    QPushButton *cmdImport_;
    std::array<QPushButton *, 2> cmdNext_{};
    QPushButton *cmdInsert_;
    QPushButton *cmdClose_;
    QLabel *lblMoreClipart_;
    QFrame *fraImport_;
    QProgressBar *pbImport_;

    QString folder_;
    QStringList files_;
    QString selected_;
    int pages_ = 0;
    int page_ = 1;
    bool hasClipArt_ = false;
    bool exitStatus_ = false;
};
