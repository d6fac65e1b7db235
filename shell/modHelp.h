#pragma once
// The program's help: a folder of HTML pages beside the program, one a help
// context number ("86.html") and the default page "index.html", shown in a
// viewer that the main window owns. A number without a page opens the
// default page; without the folder an information box says where the help
// can be had.

#include "platform/help.h"

#include <QPointer>
#include <QTextBrowser>

class QWidget;

namespace modHelp {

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
    QTextBrowser *window() const { return browser_; }

private:
    QWidget *owner_;
    QPointer<QTextBrowser> browser_;
};

} // namespace modHelp
