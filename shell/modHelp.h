#pragma once
// The program's help: a folder of HTML pages beside the program, one a help
// context number ("86.html") and the default page "index.html", shown in a
// help window of the program's with Back and Contents above the page. A
// number without a page opens the default page; without the folder an
// information box says where the help can be had.
//
// The window belongs to the main window; opened while a modal dialog is
// up (a dialog's Help button), it belongs to that dialog until the dialog
// closes, so that the dialog does not block it, and stands beside it.

#include "platform/help.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace modHelp {

// Where the help window of the size stands beside the dialog's frame on
// the screen: right of it, else left of it, when the side has room for the
// whole width, else narrowed to the wider side's room (at least 240
// pixels), else at the screen's right edge over the dialog; its top at
// the dialog's top, within the screen.
QRect placeBeside(const QRect &dialog, const QSize &size, const QRect &screen);

// The help window: the buttons "&Back" (cmdBack) and "&Contents"
// (cmdContents), and the page (helpViewer).
class HelpWindow final : public QWidget {
public:
    HelpWindow(QWidget *owner, const QString &contentsPage);
    QTextBrowser *browser() const { return browser_; }
    // Shows the page, in a window of the modal dialog's while one is up.
    void showPage(const QString &page);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void belongTo(QWidget *owner);

    QWidget *mainOwner_;
    QPointer<QWidget> dialog_; // the modal dialog the window belongs to for now
    QString contentsPage_;
    QTextBrowser *browser_ = nullptr;
    QPushButton *cmdBack_ = nullptr;
};

class HelpViewer final : public vlm::HelpService {
public:
    // The viewer's window belongs to the owner.
    explicit HelpViewer(QWidget *owner)
        : owner_(owner)
    {
    }
    void showHelpContext(int32_t context) override;
    // Closes the viewer's window.
    void closeAllHelp();
    // The viewer's window while it is open.
    HelpWindow *window() const { return window_; }

private:
    QWidget *owner_;
    QPointer<HelpWindow> window_;
};

} // namespace modHelp
