/*
 * Runs the clip-art gallery. loadList reads the clip-art folder's files into files_ and counts the
 * pages, goToPage clamps the page and enables the arrows, showPage refills the 16 reused thumbnail
 * buttons, and pressSelection presses the button whose tag matches selected_. The selection is the
 * file name held in selected_, kept by thumbnailToggled, so it survives page changes even though
 * the same buttons serve every page. Insert sets exitStatus_ and hides the dialog, leaving the
 * result to getExitStatus and getSelectedClipartImage. Import copies the chosen files into the
 * folder and then relists it.
 */
#include "editor/frmClipArt.h"

#include "common/clsMousePointer.h"
#include "common/clipartfiles.h"
#include "common/clsPreferences.h"
#include "common/dialogbutton.h"
#include "common/failures.h"
#include "common/modError.h"
#include "common/modPictureBox.h"
#include "editor/services.h"
#include "platform/filecontents.h"
#include "platform/filedialogs.h"
#include "platform/paths.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Button side in pixels; the icon area is ThumbnailMargin smaller, so thumbnails are made at 79 by
// 79.
constexpr int ButtonSize = 84; // 1260 twips
constexpr int ThumbnailMargin = 5;
// Dynamic property that holds the file name a button shows on the current page; tagOf reads it
// back and gets an empty string for a button that was never filled.
const char *const TagProperty = "tag";

QString tagOf(const QAbstractButton *button)
{
    return button->property(TagProperty).toString();
}

} // namespace

const QStringList frmClipArt::FilePatterns = {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"),
                                              QStringLiteral("*.wmf"), QStringLiteral("*.gif")};

frmClipArt::frmClipArt(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClipArt"));
    setWindowTitle(QStringLiteral("Clipart"));
    setModal(true);

    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    thumbnails_ = new QButtonGroup(this);
    thumbnails_->setExclusive(true);
    QFont caption(QStringLiteral("Arial"));
    caption.setPointSize(7);
    caption.setBold(true);
    for (int d = 0; d < PageSize; ++d) {
        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("optClipArt%1").arg(d));
        button->setCheckable(true);
        button->setFixedSize(ButtonSize, ButtonSize);
        button->setIconSize({ButtonSize - ThumbnailMargin, ButtonSize - ThumbnailMargin});
        button->setFont(caption);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The pressed thumbnail is the selection: it must stand out.
        button->setStyleSheet(
            QStringLiteral("QToolButton:checked { border: 3px solid palette(highlight); }"));
        thumbnails_->addButton(button, d);
        // Four columns: button 5 lands in row 1, column 1, and the 16 buttons fill a 4 by 4 grid.
        grid->addWidget(button, d / 4, d % 4);
        optClipArt_[d] = button;
    }
    // buttonToggled fires both for the button turned on and for the one turned off, so
    // thumbnailToggled sees every change.
    connect(thumbnails_, &QButtonGroup::buttonToggled, this, &frmClipArt::thumbnailToggled);

    cmdImport_ = vlm::dialogButton(this, QStringLiteral("cmdImport"), QStringLiteral("I&mport"),
                                   QStringLiteral("import new cliparts"));
    cmdNext_[0] = vlm::dialogButton(this, QStringLiteral("cmdNext0"), QStringLiteral("<<"),
                                    QStringLiteral("previous page"));
    cmdNext_[1] = vlm::dialogButton(this, QStringLiteral("cmdNext1"), QStringLiteral(">>"),
                                    QStringLiteral("next page"));
    cmdNext_[0]->setAccessibleName(QStringLiteral("previous page"));
    cmdNext_[1]->setAccessibleName(QStringLiteral("next page"));
    cmdInsert_ = vlm::dialogButton(this, QStringLiteral("cmdInsert"), QStringLiteral("&Insert"),
                                   QStringLiteral("insert"));
    cmdInsert_->setDefault(true);
    cmdInsert_->setEnabled(false);
    cmdClose_ = vlm::dialogButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), {});
    lblMoreClipart_ = new QLabel(QStringLiteral("<a href=\"more\">More Clipart</a>"), this);
    lblMoreClipart_->setObjectName(QStringLiteral("lblMoreClipart"));
    lblMoreClipart_->setAccessibleName(QStringLiteral("More Clipart"));
    lblMoreClipart_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);

    auto *pages = new QHBoxLayout;
    pages->addWidget(cmdNext_[0]);
    pages->addWidget(cmdNext_[1]);
    auto *commands = new QVBoxLayout;
    commands->addWidget(cmdImport_);
    commands->addLayout(pages);
    commands->addStretch();
    commands->addWidget(cmdInsert_);
    commands->addWidget(cmdClose_);
    commands->addWidget(lblMoreClipart_, 0, Qt::AlignHCenter);

    fraImport_ = new QFrame(this);
    fraImport_->setObjectName(QStringLiteral("fraImport"));
    auto *importing = new QVBoxLayout(fraImport_);
    importing->setContentsMargins(0, 0, 0, 0);
    importing->addWidget(new QLabel(QStringLiteral("Importing Clipart"), fraImport_));
    pbImport_ = new QProgressBar(fraImport_);
    pbImport_->setObjectName(QStringLiteral("pbImport"));
    pbImport_->setAccessibleName(QStringLiteral("Importing Clipart"));
    importing->addWidget(pbImport_);
    fraImport_->hide();

    auto *body = new QHBoxLayout;
    body->addLayout(grid);
    body->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(fraImport_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order runs from the last thumbnail through the command buttons to the link, in the
    // listed order.
    QWidget *previous = optClipArt_[PageSize - 1];
    for (QWidget *widget : {static_cast<QWidget *>(cmdImport_), static_cast<QWidget *>(cmdNext_[0]),
                            static_cast<QWidget *>(cmdNext_[1]), static_cast<QWidget *>(cmdInsert_),
                            static_cast<QWidget *>(cmdClose_), static_cast<QWidget *>(lblMoreClipart_)}) {
        setTabOrder(previous, widget);
        previous = widget;
    }

    connect(cmdNext_[0], &QPushButton::clicked, this, [this] { goToPage(page_ - 1); });
    connect(cmdNext_[1], &QPushButton::clicked, this, [this] { goToPage(page_ + 1); });
    connect(cmdInsert_, &QPushButton::clicked, this, &frmClipArt::insertClicked);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::hide);
    connect(cmdImport_, &QPushButton::clicked, this, &frmClipArt::importClicked);
    connect(lblMoreClipart_, &QLabel::linkActivated, this, [] {
        // The add-ons box opens only when a handler is installed in the service; otherwise the
        // link does nothing.
        if (const auto &addOns = vlm::services::addOnsBox.current())
            addOns();
    });

    loadList();
}

QImage frmClipArt::getSelectedClipartImage() const
{
    if (selected_.isEmpty())
        return {};
    return modPictureBox::getPictureFromFile(folder_ + selected_);
}

void frmClipArt::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A thumbnail that could not be made is never pressed for the user.
    if (selected_.isEmpty() && optClipArt_[0]->isVisible() && optClipArt_[0]->isEnabled())
        optClipArt_[0]->setChecked(true);
}

void frmClipArt::loadList()
{
    // folder_ ends with a slash so that a file name can be appended directly, as thumbnail and
    // getSelectedClipartImage do.
    folder_ = vlm::Paths::clipartFolder() + QLatin1Char('/');
    files_ = vlm::clipArt::listFiles(folder_, FilePatterns);
    hasClipArt_ = !files_.isEmpty();
    // Rounds up: 17 files give (17 - 1) / 16 + 1 = 2 pages, 16 files give 1, and no files give 0.
    pages_ = hasClipArt_ ? int(files_.size() - 1) / PageSize + 1 : 0;
    if (hasClipArt_) {
        goToPage(1);
    } else {
        // With no files, every thumbnail is hidden, both arrows are disabled and no page is drawn.
        for (QToolButton *button : optClipArt_)
            button->hide();
        cmdNext_[0]->setEnabled(false);
        cmdNext_[1]->setEnabled(false);
    }
}

void frmClipArt::goToPage(int page)
{
    // The upper bound is at least 1, so clamp still has a valid range when pages_ is 0; with 3
    // pages, a request for 4 gives 3 and a request for 0 gives 1.
    page_ = std::clamp(page, 1, std::max(pages_, 1));
    cmdNext_[0]->setEnabled(page_ > 1);
    cmdNext_[1]->setEnabled(page_ < pages_);
    showPage();
    pressSelection();
}

void frmClipArt::showPage()
{
    clsMousePointer pointer;
    pointer.showWaitingState();
    // Signals stay blocked while the buttons are unchecked, so thumbnailToggled does not clear
    // selected_ when the page it belongs to is replaced.
    const QSignalBlocker blocker(thumbnails_);
    // An exclusive group will not uncheck its checked button, so exclusivity is dropped for the
    // reset and restored afterwards.
    thumbnails_->setExclusive(false);
    for (QToolButton *button : optClipArt_) {
        button->setChecked(false);
        button->hide();
    }
    thumbnails_->setExclusive(true);
    // Index of the page's first file: page 2 starts at files_[16], and on a short last page the
    // loop stops early, leaving the remaining buttons hidden.
    const int first = PageSize * (page_ - 1);
    for (int d = 0; d < PageSize && first + d < files_.size(); ++d) {
        const QString &name = files_.at(first + d);
        QToolButton *button = optClipArt_[d];
        button->setVisible(true);
        button->setToolTip(QStringLiteral(" File name:  \"") + folder_ + name + QStringLiteral("\" "));
        button->setAccessibleName(name);
        button->setProperty(TagProperty, name);
        const QImage picture = thumbnail(folder_ + name, *button);
        button->setIcon(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
        // A failed picture shows as a disabled, text-only button captioned with the file name,
        // which a click cannot select.
        button->setEnabled(!picture.isNull());
        button->setText(picture.isNull() ? name : QString());
        button->setToolButtonStyle(picture.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    }
}

void frmClipArt::pressSelection()
{
    if (selected_.isEmpty())
        return;
    for (QToolButton *button : optClipArt_)
        if (button->isVisibleTo(this) && button->isEnabled() && tagOf(button) == selected_) {
            button->setChecked(true);
            return;
        }
}

QImage frmClipArt::thumbnail(const QString &path, const QToolButton &button) const
{
    // Stays null when making the thumbnail throws: reportingFailures reports the failure and goes
    // no further, and showPage then shows the file as a disabled caption.
    QImage result;
    // thumbnail stands for "generateThumbNail" in failure reports.
    vlm::reportingFailures(QStringLiteral("generateThumbNail"), [&] {
        const vlm::Color back = vlm::fromQRgb(button.palette().color(QPalette::Button).rgb());
        result = vlm::clipArt::thumbnail(
            path, QSize(button.width() - ThumbnailMargin, button.height() - ThumbnailMargin), back);
    });
    return result;
}

void frmClipArt::thumbnailToggled(QAbstractButton *button, bool checked)
{
    // The name check makes the outcome independent of signal order: turning the old button off
    // cannot clear a name that the newly pressed button has already replaced.
    if (checked)
        selected_ = tagOf(button);
    else if (tagOf(button) == selected_)
        selected_.clear();
    cmdInsert_->setEnabled(!selected_.isEmpty());
}

void frmClipArt::insertClicked()
{
    // insertClicked stands for "cmdInsert_Click" in failure reports.
    vlm::reportingFailures(QStringLiteral("cmdInsert_Click"), [&] {
        if (selected_.isEmpty()) {
            // Without a selection the dialog stays open and exitStatus_ keeps its value.
            modError::showMessage(2, QStringLiteral("Select Clipart"));
            return;
        }
        exitStatus_ = true;
        hide();
    });
}

void frmClipArt::importClicked()
{
    clsPreferences &preferences = getApplicationPreferences();
    vlm::FileDialogRequest request;
    request.owner = this;
    request.title = QStringLiteral("Import Clipart");
    request.folder = preferences.getWorkingDirectory();
    request.filters = vlm::parseFileFilters(
        QStringLiteral("All Files|*.*|Bitmap|*.bmp|GIF|*.gif|JPEG|*.jpg|Metafile|*.wmf|Icon|*.ico"));
    request.mustExist = true;
    const std::optional<QStringList> chosen = vlm::fileDialogs().openFiles(request);
    if (chosen && !chosen->isEmpty()) {
        clsMousePointer pointer;
        pointer.showWaitingState();
        fraImport_->show();
        // The bar counts files, not bytes: three chosen files give a range of 0 to 3.
        pbImport_->setRange(0, int(chosen->size()));
        pbImport_->setValue(0);
        int copied = 0;
        QStringList refused;
        for (const QString &path : *chosen) {
            // Only the file name is kept, so each chosen file is aimed at the folder file of the
            // same name.
            const QString target = folder_ + QFileInfo(path).fileName();
            // A file copied onto itself stays as it is.
            if (!vlm::isSameFile(path, target)) {
                // Only what the gallery can show is taken, read in one go
                // (no FIFO or device waits) and written whole.
                QString failure;
                const std::optional<QByteArray> bytes =
                    vlm::readWholeFile(path, vlm::clipArt::MostFileBytes, &failure);
                if (!bytes)
                    refused.append(modPictureBox::unreadablePictureFileText(path, failure));
                else if (const std::optional<QString> unwritten = vlm::replaceWholeFile(target, *bytes))
                    refused.append(QStringLiteral("The clip art \"%1\" cannot be written: %2")
                                       .arg(QDir::toNativeSeparators(target), *unwritten));
            }
            // The bar advances for every chosen file, skipped or refused ones included, so it
            // always ends at its maximum.
            pbImport_->setValue(++copied);
        }
        // All refusals are collected into one message after the loop rather than one message per
        // file.
        if (!refused.isEmpty())
            modError::showMessage(modError::ErrorKind, refused.join(QStringLiteral("\n")));
        // The working directory becomes the first chosen file's folder, even when some files were
        // refused.
        preferences.setWorkingDirectory(QFileInfo(chosen->constFirst()).absolutePath());
    }
    // These run even when the file dialog was cancelled, so the gallery is relisted from the
    // folder and returns to page 1 whenever any file is listed.
    fraImport_->hide();
    loadList();
}
