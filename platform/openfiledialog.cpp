/*
 * An open-file dialog: a folder list, a file list filtered by the chosen type, a name box, a type
 * box and an optional preview. The constructor settles the filters and builds the controls, and
 * setFolder fills both lists; choosing a type refills them. Typing a name, or picking a file,
 * which copies its name into the box, makes nameChanged complete the path with an expected
 * extension and preview it once it names a file. accept resolves the name the same way, opens a
 * folder instead of closing, and records the path with the type's 1-based number. Filter numbers
 * are 1-based in the request and the choice but 0-based in the combo box.
 */
#include "platform/openfiledialog.h"

#include "platform/messages.h"
#include "platform/rounding.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vlm {
namespace {

// The patterns of a type, blanks around each dropped (" *.bmp").
QStringList patternsOf(const FileFilter &filter)
{
    // Splitting on ';' and trimming turns "*.bmp; *.dib;" into "*.bmp" and "*.dib", and drops
    // parts that are empty or only blanks.
    QStringList patterns;
    for (const QString &pattern : filter.pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const QString trimmed = pattern.trimmed(); !trimmed.isEmpty())
            patterns.append(trimmed);
    return patterns;
}

// ".bmp" of "*.bmp"; "" for a pattern that names no extension ("*.*").
QString extensionOf(const QString &pattern)
{
    // Only "*." patterns can name an extension, so "*" or "dog.bmp" give "".
    if (!pattern.startsWith(QLatin1String("*.")))
        return {};
    // mid(1) keeps the dot and lowercasing makes "*.BMP" give ".bmp"; a wildcard left after the
    // dot, as in "*.*" or "*.jp?", names no single extension.
    const QString extension = pattern.mid(1).toLower();
    return extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')) ? QString()
                                                                                        : extension;
}

} // namespace

// A name already ending in an extension of any type, not only the chosen one, keeps it, so
// "dog.wmf" stays ".wmf" under a bitmap type. Otherwise the first concrete extension of the chosen
// 1-based type is used: "dog" under "*.bmp;*.dib" gives ".bmp". It is "" for a number outside the
// list or a type of wildcards only.
QString expectedExtension(const QString &name, const QList<FileFilter> &filters, int filterIndex)
{
    for (const FileFilter &filter : filters)
        for (const QString &pattern : patternsOf(filter))
            if (const QString extension = extensionOf(pattern);
                !extension.isEmpty() && name.endsWith(extension, Qt::CaseInsensitive))
                return extension;
    if (filterIndex < 1 || filterIndex > filters.size())
        return {};
    for (const QString &pattern : patternsOf(filters.at(filterIndex - 1)))
        if (const QString extension = extensionOf(pattern); !extension.isEmpty())
            return extension;
    return {};
}

// Absolute names ignore the folder, and cleanPath folds "..": folder "/home/u", name "../art/dog"
// and ".wmf" give "/home/art/dog.wmf". A path already ending in the extension, in any case, gets
// nothing added.
QString completedPath(const QString &folder, const QString &name, const QString &extension)
{
    QString path = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : QDir(folder).filePath(name));
    if (!extension.isEmpty() && !path.endsWith(extension, Qt::CaseInsensitive))
        path += extension;
    return path;
}

// The longer side becomes PreviewSide and the other keeps the ratio, rounded half to even; a 300
// by 200 picture gets PreviewSide by two thirds of it. A square takes the first branch; an empty
// or negative size gives an empty size.
QSize fitPreview(QSize picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return {};
    const double side = OpenFileDialog::PreviewSide;
    if (picture.width() >= picture.height())
        return {int(side), int(roundHalfEven(side * picture.height() / picture.width()))};
    return {int(roundHalfEven(side * picture.width() / picture.height())), int(side)};
}

// The parent falls back to the request's owner. Filters get an all-files default before the
// controls are built, because the combo box lists them and later code indexes them by its
// position. An out-of-range filter number selects the first type. setFolder comes last, so the
// lists show the starting folder (home when the requested one is not a directory) even if
// selecting the type already filled them.
OpenFileDialog::OpenFileDialog(const FileDialogRequest &request, QWidget *parent)
    : QDialog(parent ? parent : request.owner)
    , request_(request)
{
    setObjectName(QStringLiteral("dlgOpenFile"));
    setWindowTitle(request.title);
    if (request_.filters.isEmpty())
        request_.filters = {{QStringLiteral("All Files (*.*)"), QStringLiteral("*.*")}};
    // The preview label exists only with a preview callback; showPreview returns before touching
    // it otherwise.
    buildControls(bool(request_.preview));
    const int index = request_.filterIndex;
    cboFileType_->setCurrentIndex(index >= 1 && index <= request_.filters.size() ? index - 1 : 0);
    const QFileInfo start(request.folder);
    setFolder(!request.folder.isEmpty() && start.isDir() ? start.absoluteFilePath() : QDir::homePath());
}

void OpenFileDialog::buildControls(bool withPreview)
{
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);

    auto *lookIn = new QLabel(QStringLiteral("Look in:"), this);
    lblFolder_ = new QLabel(this);
    lblFolder_->setObjectName(QStringLiteral("lblFolder"));
    lblFolder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(lookIn, 0, 0);
    grid->addWidget(lblFolder_, 0, 1, 1, 2);

    lstFolders_ = new QListWidget(this);
    lstFolders_->setObjectName(QStringLiteral("lstFolders"));
    lstFolders_->setAccessibleName(QStringLiteral("Folders"));
    lstFiles_ = new QListWidget(this);
    lstFiles_->setObjectName(QStringLiteral("lstFiles"));
    lstFiles_->setAccessibleName(QStringLiteral("Files"));
    lstFolders_->setMinimumSize(160, 200);
    lstFiles_->setMinimumSize(260, 200);
    grid->addWidget(lstFolders_, 1, 0, 1, 2);
    grid->addWidget(lstFiles_, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);

    auto *nameLabel = new QLabel(QStringLiteral("File &name:"), this);
    txtFileName_ = new QLineEdit(this);
    txtFileName_->setObjectName(QStringLiteral("txtFileName"));
    txtFileName_->setAccessibleName(QStringLiteral("File name"));
    nameLabel->setBuddy(txtFileName_);
    auto *typeLabel = new QLabel(QStringLiteral("Files of &type:"), this);
    cboFileType_ = new QComboBox(this);
    cboFileType_->setObjectName(QStringLiteral("cboFileType"));
    cboFileType_->setAccessibleName(QStringLiteral("Files of type"));
    typeLabel->setBuddy(cboFileType_);
    for (const FileFilter &filter : request_.filters)
        cboFileType_->addItem(filter.description);
    grid->addWidget(nameLabel, 2, 0);
    grid->addWidget(txtFileName_, 2, 1, 1, 2);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(cboFileType_, 3, 1, 1, 2);

    if (withPreview) {
        picPreview_ = new QLabel(this);
        picPreview_->setObjectName(QStringLiteral("picPreview"));
        picPreview_->setAccessibleName(QStringLiteral("Preview"));
        picPreview_->setAlignment(Qt::AlignCenter);
        // The fixed height holds any fitted preview plus a small margin.
        picPreview_->setFixedHeight(PreviewSide + 4);
        layout->addWidget(picPreview_);
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *open = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("cmdOpen"));
    open->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &OpenFileDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Picking a file copies its name into the box, whose textChanged then previews it; activating
    // a file accepts, and activating a folder enters it.
    connect(txtFileName_, &QLineEdit::textChanged, this, [this] { nameChanged(); });
    connect(cboFileType_, &QComboBox::currentIndexChanged, this, [this] { typeChanged(); });
    connect(lstFiles_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *item) { fileChosen(item); });
    connect(lstFiles_, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(lstFolders_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { folderChosen(item); });
    setTabOrder(lstFolders_, lstFiles_);
    setTabOrder(lstFiles_, txtFileName_);
    setTabOrder(txtFileName_, cboFileType_);
    setTabOrder(cboFileType_, open);
    setTabOrder(open, cancel);
    txtFileName_->setFocus();
}

void OpenFileDialog::setFolder(const QString &folder)
{
    // Cleaning folds the "/a/b/.." that folderChosen builds for ".." into "/a".
    folder_ = QDir::cleanPath(folder);
    lblFolder_->setText(QDir::toNativeSeparators(folder_));
    fillLists();
}

void OpenFileDialog::fillLists()
{
    const QDir dir(folder_);
    lstFolders_->clear();
    // ".." is offered everywhere but at a root.
    if (!dir.isRoot())
        lstFolders_->addItem(QStringLiteral(".."));
    lstFolders_->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));

    const int index = cboFileType_->currentIndex();
    // Combo positions match filter positions, one item per filter; a type with no patterns lists
    // every file.
    QStringList patterns = index >= 0 ? patternsOf(request_.filters.at(index)) : QStringList();
    if (patterns.isEmpty())
        patterns = {QStringLiteral("*")};
    // With signals blocked, clearing and refilling the list reaches no fileChosen, so what was
    // typed stays.
    const QSignalBlocker blocker(lstFiles_);
    lstFiles_->clear();
    lstFiles_->addItems(dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QString OpenFileDialog::extension() const
{
    return expectedExtension(txtFileName_->text().trimmed(), request_.filters,
                             cboFileType_->currentIndex() + 1);
}

void OpenFileDialog::nameChanged()
{
    const QString name = txtFileName_->text().trimmed();
    if (name.isEmpty())
        return;
    const QString path = completedPath(folder_, name, extension());
    if (path != previewed_ && QFileInfo(path).isFile())
        showPreview(path);
}

// The expected extension can change with the type, so "dog" may now mean dog.wmf instead of
// dog.bmp and needs a fresh preview.
void OpenFileDialog::typeChanged()
{
    fillLists();
    nameChanged();
}

void OpenFileDialog::fileChosen(QListWidgetItem *item)
{
    if (item)
        txtFileName_->setText(item->text());
}

void OpenFileDialog::folderChosen(QListWidgetItem *item)
{
    if (!item)
        return;
    setFolder(QDir(folder_).absoluteFilePath(item->text()));
}

// A missing or null picture leaves the previous preview and previewed_ as they were, so the same
// path is tried again later.
void OpenFileDialog::showPreview(const QString &path)
{
    if (!request_.preview)
        return;
    const std::optional<QImage> picture = request_.preview(path);
    if (!picture || picture->isNull())
        return;
    const QSize size = fitPreview(picture->size());
    picPreview_->setPixmap(
        QPixmap::fromImage(picture->scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    previewed_ = path;
}

// The name first tries the expected extension, then stands as typed. A folder is entered instead
// of closing, and a missing file warns and keeps the dialog open when mustExist is set. Without
// mustExist a missing "dog" is chosen as typed, with no extension added.
void OpenFileDialog::accept()
{
    const QString name = txtFileName_->text().trimmed();
    if (name.isEmpty())
        return;
    QString path = completedPath(folder_, name, extension());
    if (!QFileInfo(path).isFile()) {
        path = completedPath(folder_, name, {});
        if (QFileInfo(path).isDir()) {
            setFolder(path);
            txtFileName_->clear();
            return;
        }
        if (request_.mustExist && !QFileInfo(path).isFile()) {
            MessageRequest box;
            box.icon = MessageIcon::Warning;
            box.title = windowTitle();
            box.text = QDir::toNativeSeparators(path)
                       + QStringLiteral("\r\nFile not found.\r\nCheck the file name and try again.");
            showMessageBox(box);
            return;
        }
    }
    // The type number is 1-based like the request's filter number.
    choice_ = {path, cboFileType_->currentIndex() + 1};
    QDialog::accept();
}

} // namespace vlm
