/*
 * Runs the picture chooser. Expanding a folder in the tree fills its subfolders on demand. Making
 * a folder current lists the files there that match FilePatterns. Clicking a file starts a
 * background read whose finished signal calls showPreview, which loads the result into a leased
 * scratch picture box. That either shows the scaled picture and enables OK, or shows the red cross
 * and an error. After OK, getSelectedPicture reads the chosen path again from disk.
 */
#include "editor/frmNewPic.h"

#include "common/helpcontexts.h"
#include "common/modError.h"
#include "common/modFileOperations.h"
#include "common/modNumericHandler.h"
#include "common/modPictureBox.h"
#include "editor/updatelock.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPromise>
#include <QPushButton>
#include <QThreadPool>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// PreviewFit is the largest size the preview is scaled to inside the PreviewFrame-square area.
// FolderRole holds each tree item's full folder path.
constexpr int PreviewFit = 210;
constexpr int PreviewFrame = 220;
constexpr int FolderRole = Qt::UserRole;

// One stroke of the red cross over the preview.
class CrossLine final : public QWidget {
public:
    CrossLine(QWidget *parent, const QString &name, bool rising)
        : QWidget(parent)
        , rising_(rising)
    {
        setObjectName(name);
        // The cross lets mouse events pass through to the preview beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, 2));
        // The rectangle is inset by one pixel so the 2-pixel pen is not clipped at the widget's
        // edges.
        const QRect r = rect().adjusted(1, 1, -1, -1);
        if (rising_)
            painter.drawLine(r.bottomLeft(), r.topRight());
        else
            painter.drawLine(r.topLeft(), r.bottomRight());
    }

private:
    bool rising_;
};

QTreeWidgetItem *folderItem(const QString &name, const QString &path)
{
    auto *item = new QTreeWidgetItem(QStringList{name});
    item->setData(0, FolderRole, path);
    // Every folder shows an expand arrow before its children are read. addSubfolders removes the
    // arrow when the folder turns out to have none.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

} // namespace

const QString frmNewPic::FilePatterns = QStringLiteral("*.gif;*.bmp;*.WMF;*.jpg;*.ico;*.cur");

frmNewPic::frmNewPic(QWidget *parent)
    : PropertyDialog(QStringLiteral("frmNewPic"), QStringLiteral("New Picture"), HelpContext::NewPicture,
                     parent)
{
    // The text is only a read-only label for the types. The files are actually filtered by
    // FilePatterns in showFolder.
    txtFileInput_ = new QLineEdit(QStringLiteral("*.BMP, *.JPG, *.WMF, *.GIF, *.ICO"), this);
    txtFileInput_->setObjectName(QStringLiteral("txtFileInput"));
    txtFileInput_->setReadOnly(true);
    txtFileInput_->setAccessibleName(QStringLiteral("Files of Type:"));
    filListBox_ = new QListWidget(this);
    filListBox_->setObjectName(QStringLiteral("filListBox"));
    filListBox_->setAccessibleName(QStringLiteral("Files"));
    dirListBox_ = new QTreeWidget(this);
    dirListBox_->setObjectName(QStringLiteral("dirListBox"));
    dirListBox_->setAccessibleName(QStringLiteral("Look in:"));
    dirListBox_->setHeaderHidden(true);

    // The preview, its frame and the red cross share one area.
    auto *previewArea = new QWidget(this);
    previewArea->setFixedSize(PreviewFrame, PreviewFrame);
    shpPreview_ = new QFrame(previewArea);
    shpPreview_->setObjectName(QStringLiteral("shpPreview"));
    shpPreview_->setFrameStyle(QFrame::Box | QFrame::Plain);
    shpPreview_->setGeometry(previewArea->rect());
    imgPreview_ = new QLabel(previewArea);
    imgPreview_->setObjectName(QStringLiteral("imgPreview"));
    imgPreview_->setAccessibleName(QStringLiteral("Preview:"));
    imgPreview_->setScaledContents(true);
    lin1_ = new CrossLine(previewArea, QStringLiteral("lin1"), false);
    lin2_ = new CrossLine(previewArea, QStringLiteral("lin2"), true);
    lin1_->setGeometry(previewArea->rect());
    lin2_->setGeometry(previewArea->rect());

    auto *lookIn = new QLabel(QStringLiteral("Look in:"), this);
    lookIn->setBuddy(dirListBox_);
    auto *types = new QLabel(QStringLiteral("Files of Type:"), this);
    types->setBuddy(txtFileInput_);
    auto *previewLabel = new QLabel(QStringLiteral("Preview:"), this);
    auto *grid = new QGridLayout;
    grid->addWidget(lookIn, 0, 0);
    grid->addWidget(previewLabel, 0, 2);
    grid->addWidget(dirListBox_, 1, 0);
    grid->addWidget(filListBox_, 1, 1);
    grid->addWidget(previewArea, 1, 2, Qt::AlignTop);
    grid->addWidget(types, 2, 0);
    grid->addWidget(txtFileInput_, 2, 1);
    grid->setColumnMinimumWidth(0, 220);
    grid->setColumnMinimumWidth(1, 200);
    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttonRow());
    resize(720, 380);

    // Leases a 1x1 white scratch box that auto-sizes to each loaded picture, and the destructor
    // frees it. If no box is leased, every preview ends in the cross.
    picOrig_ = scratchPicBoxes().allocatePicTmp(1, 1, vlm::White);
    if (picOrig_)
        picOrig_->setAutoSize(true);

    connect(dirListBox_, &QTreeWidget::itemExpanded, this, &frmNewPic::addSubfolders);
    connect(dirListBox_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            showFolder(item->data(0, FolderRole).toString());
    });
    connect(filListBox_, &QListWidget::currentItemChanged, this, &frmNewPic::fileClicked);
    reading_ = new QFutureWatcher<modPictureBox::PreparedPicture>(this);
    connect(reading_, &QFutureWatcherBase::finished, this, &frmNewPic::showPreview);
    // A double click is OK, while OK is enabled.
    connect(filListBox_, &QListWidget::itemDoubleClicked, okButton(), &QPushButton::click);

    // The tree from the root down to the current folder, which is chosen.
    const QString start = QDir::currentPath();
    // Walks down from the root. Expanding each item fills its children through itemExpanded, and
    // then the child whose stored path matches the next prefix is taken. For "/home/u/pics" the
    // prefixes are "/home", "/home/u" and "/home/u/pics". If a prefix is not found, the walk stops
    // at the deepest match.
    auto *root = folderItem(QStringLiteral("/"), QStringLiteral("/"));
    dirListBox_->addTopLevelItem(root);
    QTreeWidgetItem *item = root;
    QString path;
    for (const QString &part : start.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        item->setExpanded(true);
        path += QLatin1Char('/') + part;
        QTreeWidgetItem *next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (item->child(i)->data(0, FolderRole).toString() == path)
                next = item->child(i);
        if (!next)
            break;
        item = next;
    }
    dirListBox_->setCurrentItem(item);
    dirListBox_->scrollToItem(item);
    // Lists the folder directly in case making the item current did not emit currentItemChanged.
    if (folder_.isEmpty())
        showFolder(item->data(0, FolderRole).toString());
}

frmNewPic::~frmNewPic()
{
    scratchPicBoxes().freePicTmp(picOrig_);
}

void frmNewPic::addSubfolders(QTreeWidgetItem *item)
{
    // Children are read only once, so folders created later do not appear under an item already
    // expanded.
    if (item->childCount() > 0)
        return;
    const QString path = item->data(0, FolderRole).toString();
    const QFileInfoList folders =
        QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &folder : folders)
        item->addChild(folderItem(folder.fileName(), folder.absoluteFilePath()));
    if (folders.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void frmNewPic::showFolder(const QString &path)
{
    folder_ = path;
    filListBox_->clear();
    // A file is added once, on the first pattern it matches, so overlapping patterns cause no
    // duplicates.
    const QStringList patterns = FilePatterns.split(QLatin1Char(';'));
    for (const QFileInfo &file : QDir(path).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        for (const QString &pattern : patterns) {
            if (modFileOperations::matchesFilePattern(file.fileName(), pattern)) {
                filListBox_->addItem(file.fileName());
                break;
            }
        }
    }
}

void frmNewPic::fileClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // OK stays disabled and the cross hidden until this file's preview answer arrives.
    okButton()->setEnabled(false);
    showCross(false);
    path_ = modFileOperations::removeTrailingBackslash(folder_) + QLatin1Char('/') + item->text();
    // Read and decoded on another thread, so that a picture that takes long
    // holds nothing: the chooser answers meanwhile, and a file clicked
    // after it takes its place (the first one's answer is dropped).
    auto promise = std::make_shared<QPromise<modPictureBox::PreparedPicture>>();
    // The promise is shared by the pool task and the watcher. setFuture points the watcher at the
    // new future, so a file clicked earlier whose read is still running no longer reaches
    // showPreview.
    promise->start();
    QThreadPool::globalInstance()->start([promise, path = path_] {
        promise->addResult(modPictureBox::preparePictureFile(path));
        promise->finish();
    });
    setCursor(Qt::BusyCursor);
    readingPreview_ = true;
    reading_->setFuture(promise->future());
}

bool frmNewPic::isReadingPreview() const
{
    return readingPreview_;
}

void frmNewPic::showPreview()
{
    readingPreview_ = false;
    unsetCursor();
    // Takes the single result the pool task added.
    const modPictureBox::PreparedPicture prepared = reading_->result();
    vlm::UpdateLock lock(this);
    bool loaded = false;
    if (picOrig_) {
        // The old picture is cleared first, so a failed load does not leave the previous file's
        // picture behind.
        modPictureBox::ClearPictureBoxPicture(*picOrig_);
        loaded = modPictureBox::loadPreparedPicture(*picOrig_, prepared);
    }
    if (loaded) {
        // Transparent parts show white, as on the chooser's own picture box.
        const QImage shown = modPictureBox::getPictureOnBackColor(picOrig_->image(), vlm::White);
        modNumericHandler::SetHghtWdth(imgPreview_, shpPreview_, shown, PreviewFit, PreviewFit);
        imgPreview_->show();
        okButton()->setEnabled(true);
    } else {
        imgPreview_->clear();
        imgPreview_->hide();
        showCross(true);
    }
    // The lock is released before the error box is shown, so the box does not open while updates
    // are held.
    lock.release();
    if (!loaded)
        modError::showMessage(modError::ErrorKind, modPictureBox::unreadablePictureFileText(
                                                       path_, prepared.failure.isEmpty() ? QStringLiteral(
                                                                  "It holds no picture that can be shown.")
                                                                                         : prepared.failure));
}

void frmNewPic::showCross(bool shown)
{
    lin1_->setVisible(shown);
    lin2_->setVisible(shown);
}

bool frmNewPic::readControls()
{
    // Both a path and a current list item are required. Because OK is only enabled after a
    // loadable preview, this mainly catches an empty or cleared list.
    if (path_.isEmpty() || !filListBox_->currentItem()) {
        modError::showMessage(modError::Information, QStringLiteral("Please select a picture."));
        return false;
    }
    return true;
}

QImage frmNewPic::getSelectedPicture() const
{
    // Reads the file again here, on the calling thread, rather than reusing the preview's prepared
    // data.
    return modPictureBox::getPictureFromFile(path_);
}

namespace vlm {

// Runs the chooser modally. It returns nullopt when the dialog did not exit with OK, and otherwise
// the picture, which may be null if the file cannot be loaded.
std::optional<QImage> NewPictureChooser::choosePicture(QWidget *owner, bool changingPicture)
{
    frmNewPic dialog(owner);
    if (changingPicture)
        dialog.setChangePictureTrue();
    dialog.exec();
    if (!dialog.getExitStatus())
        return std::nullopt;
    return dialog.getSelectedPicture();
}

} // namespace vlm
