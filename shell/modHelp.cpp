/*
 * Shows the HTML help pages in one help window per viewer. HelpViewer::showHelpContext checks the
 * help folder, picks the numbered page or the default one, and builds the window on first use.
 * HelpWindow::showPage moves the window under the active modal dialog, if there is one, and
 * placeBeside puts it next to that dialog. An event filter on the dialog hands the window back to
 * the main owner when the dialog hides.
 */
#include "shell/modHelp.h"

#include "platform/messages.h"
#include "platform/paths.h"
#include "common/dialogbutton.h"
#include "common/webaddresses.h"

#include <QApplication>
#include <QRect>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace modHelp {
namespace {

// The starting size of a new window, in pixels; DefaultWidth is also the width asked for beside a
// dialog.
constexpr int DefaultWidth = 560;
constexpr int DefaultHeight = 460;
// The narrowest side room that placeBeside still accepts before it stops placing the window beside
// the dialog.
constexpr int LeastWidth = 240;
// The pixels left free between the dialog's frame and the window.
constexpr int Gap = 8;

} // namespace

// QRect's right() is left()+width()-1, hence the +1 terms. Take a 1920x1080 screen at 0,0 and a
// 560x460 window. A dialog from x 400 to 999 leaves rightRoom 1919-999-8 = 912, so the window
// starts at x 1008. A dialog from 300 to 1599 leaves 312 on the right and 292 on the left, so the
// window narrows to 312 at x 1608 and ends at the screen's edge.
QRect placeBeside(const QRect &dialog, const QSize &size, const QRect &screen)
{
    const int rightRoom = screen.right() - dialog.right() - Gap;
    const int leftRoom = dialog.left() - screen.left() - Gap;
    // The top follows the dialog's top but keeps the window's bottom on screen: a dialog top of
    // 800 gives the bound 1080-460 = 620. The inner max keeps that bound from falling above the
    // screen top when the window is taller than the screen.
    const int top =
        std::clamp(dialog.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    const auto at = [&](int x, int width) { return QRect(x, top, width, size.height()); };
    if (rightRoom >= size.width())
        return at(dialog.right() + 1 + Gap, size.width());
    if (leftRoom >= size.width())
        return at(dialog.left() - Gap - size.width(), size.width());
    if (std::max(leftRoom, rightRoom) >= LeastWidth)
        return rightRoom >= leftRoom ? at(dialog.right() + 1 + Gap, rightRoom) : at(screen.left(), leftRoom);
    // When neither side has 240 pixels, the window sits flush with the screen's right edge, over
    // the dialog, and no wider than the screen.
    return at(std::max(screen.left(), screen.right() + 1 - size.width()),
              std::min(size.width(), screen.width()));
}

HelpWindow::HelpWindow(QWidget *owner, const QString &contentsPage)
    : QWidget(owner, Qt::Window)
    , mainOwner_(owner)
    , contentsPage_(contentsPage)
{
    setObjectName(QStringLiteral("frmHelp"));
    // The window is deleted when it closes, and HelpViewer's QPointer to it then reads null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vellumo Help"));
    setAccessibleName(QStringLiteral("Vellumo Help"));
    auto *column = new QVBoxLayout(this);
    auto *links = new QHBoxLayout;
    cmdBack_ = vlm::dialogButton(this, QStringLiteral("cmdBack"), QStringLiteral("&Back"));
    QPushButton *contents =
        vlm::dialogButton(this, QStringLiteral("cmdContents"), QStringLiteral("&Contents"));
    links->addWidget(cmdBack_);
    links->addWidget(contents);
    links->addStretch(1);
    column->addLayout(links);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpViewer"));
    browser_->setAccessibleName(QStringLiteral("Help page"));
    column->addWidget(browser_, 1);
    // Back starts disabled and from then on follows the browser's history through
    // backwardAvailable.
    cmdBack_->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, cmdBack_, &QPushButton::setEnabled);
    connect(cmdBack_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(contents, &QPushButton::clicked, this,
            [this] { browser_->setSource(QUrl::fromLocalFile(contentsPage_)); });
    resize(DefaultWidth, DefaultHeight);
}

void HelpWindow::showPage(const QString &page)
{
    QWidget *modal = QApplication::activeModalWidget();
    // The active modal dialog becomes the owner unless it is this window itself; with no modal
    // dialog up, the window goes back to the main owner.
    belongTo(modal && modal != this ? modal : mainOwner_);
    browser_->setSource(QUrl::fromLocalFile(page));
    show();
    raise();
    activateWindow();
}

void HelpWindow::belongTo(QWidget *owner)
{
    // If the owner is already the parent, nothing is moved or shown again.
    if (parentWidget() == owner)
        return;
    // setParent hides a widget, so the visibility and geometry are saved first and restored below.
    const bool wasShown = isVisible();
    const QRect place = geometry();
    // The previous dialog stops being watched, so its later Hide no longer reaches eventFilter.
    if (dialog_)
        dialog_->removeEventFilter(this);
    // dialog_ is set only for an owner other than the main one, and it is what eventFilter
    // watches.
    dialog_ = owner == mainOwner_ ? nullptr : owner;
    setParent(owner, Qt::Window);
    if (dialog_) {
        dialog_->installEventFilter(this);
        // Beside the dialog, within the screen.
        setGeometry(placeBeside(dialog_->frameGeometry(), QSize(DefaultWidth, height()),
                                dialog_->screen()->availableGeometry()));
    } else if (wasShown) {
        // Back under the main owner, the window keeps the geometry it had before the switch.
        setGeometry(place);
    }
    if (wasShown)
        show();
}

bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog's end gives the window back to the main window, open as
    // it was.
    if (watched == dialog_ && event->type() == QEvent::Hide)
        belongTo(mainOwner_);
    // The event is passed on, so the dialog still gets its Hide.
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::showHelpContext(int32_t context)
{
    const QDir folder(vlm::Paths::helpFolder());
    const QString defaultPage = folder.filePath(QStringLiteral("index.html"));
    // Without index.html the help counts as not installed, and only the message box is shown.
    if (!QFileInfo::exists(defaultPage)) {
        vlm::MessageRequest box;
        box.text = QStringLiteral("The help files for Vellumo are currently not installed on your system.\r\n"
                                  "If you would like to view the help documents, please download and install "
                                  "Vellumo Add-Ons package from ")
                   + vlm::addOnsAddress() + QLatin1Char('.');
        box.icon = vlm::MessageIcon::Information;
        box.title = owner_ ? owner_->windowTitle() : QStringLiteral("Vellumo");
        vlm::showMessageBox(box);
        return;
    }
    // Context 86 names 86.html in the help folder; context 0, or a page that is missing, falls
    // back to index.html.
    const QString page = folder.filePath(QString::number(context) + QStringLiteral(".html"));
    // The window is reused while it exists; once it has closed and deleted itself, a new one is
    // built.
    if (!window_)
        window_ = new HelpWindow(owner_, defaultPage);
    window_->showPage(context != 0 && QFileInfo::exists(page) ? page : defaultPage);
}

void HelpViewer::closeAllHelp()
{
    // Closing deletes the window, so a later showHelpContext builds a fresh one.
    if (window_)
        window_->close();
}

} // namespace modHelp
