#include "platform/webaddress.h"

#include "platform/messages.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace vlm {
namespace {

void sayNotOpened(const QString &address)
{
    MessageRequest request;
    request.icon = MessageIcon::Information;
    request.text = notOpenedMessage(address);
    showMessageBox(request);
}

// Runs xdg-open on the address in a shell that waits for it at most two
// seconds: its status when it ended by then (no program found fails at
// once), else 0, leaving it to run the program it started. The system's
// folders come last on the path, for the shell's own sleep.
const char *const OpenerWatch = "PATH=\"$PATH:/usr/bin:/bin\"\n"
                                "\"$1\" \"$2\" </dev/null >/dev/null 2>&1 & opener=$!\n"
                                "for tick in 1 2 3 4 5 6 7 8 9 10; do\n"
                                "    kill -0 \"$opener\" 2>/dev/null || { wait \"$opener\"; exit $?; }\n"
                                "    sleep 0.2\n"
                                "done\n"
                                "exit 0\n";

} // namespace

QString notOpenedMessage(const QString &address)
{
    const bool mail = address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
    const QString what = mail ? QStringLiteral("mail program") : QStringLiteral("web browser");
    const QString shown = mail ? address.mid(7) : address;
    return QStringLiteral("No %1 could be started to open\r\n\r\n%2\r\n\r\n"
                          "Install one (the desktop opens it through xdg-open, of the xdg-utils "
                          "package), or open the address yourself.")
        .arg(what, shown);
}

bool openWebAddress(const QString &address)
{
    if (const auto &opener = services::webAddressOpener.current()) {
        if (opener(address))
            return true;
        sayNotOpened(address);
        return false;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        sayNotOpened(address);
        return false;
    }
    auto *watch = new QProcess(QCoreApplication::instance());
    QObject::connect(watch, &QProcess::finished, watch,
                     [watch, address](int status, QProcess::ExitStatus how) {
                         if (how != QProcess::NormalExit || status != 0)
                             sayNotOpened(address);
                         watch->deleteLater();
                     });
    QObject::connect(watch, &QProcess::errorOccurred, watch, [watch, address](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            sayNotOpened(address);
            watch->deleteLater();
        }
    });
    watch->start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QLatin1String(OpenerWatch), QStringLiteral("sh"), opener, address});
    return true;
}

} // namespace vlm
