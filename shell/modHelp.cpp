#include "shell/modHelp.h"

#include "platform/messages.h"
#include "platform/paths.h"
#include "common/webaddresses.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace modHelp {

void HelpViewer::showHelpContext(int32_t context)
{
    const QDir folder(vlm::Paths::helpFolder());
    const QString defaultPage = folder.filePath(QStringLiteral("index.html"));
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
    const QString page = folder.filePath(QString::number(context) + QStringLiteral(".html"));
    const QString shown = context != 0 && QFileInfo::exists(page) ? page : defaultPage;
    if (!browser_) {
        browser_ = new QTextBrowser(owner_);
        browser_->setObjectName(QStringLiteral("helpViewer"));
        browser_->setAttribute(Qt::WA_DeleteOnClose);
        browser_->setWindowFlag(Qt::Window);
        browser_->setWindowTitle(QStringLiteral("Vellumo Help"));
        browser_->setAccessibleName(QStringLiteral("Vellumo Help"));
        browser_->resize(560, 420);
    }
    browser_->setSource(QUrl::fromLocalFile(shown));
    browser_->show();
    browser_->raise();
}

void HelpViewer::closeAllHelp()
{
    if (browser_)
        browser_->close();
}

} // namespace modHelp
