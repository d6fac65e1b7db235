#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vlm {
namespace {

QString &overrideFolder()
{
    static QString folder;
    return folder;
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// The program folder when the program may write there (a throw-away folder
// of a test always), else the user's folder of that kind, made when missing.
QString writableOr(QStandardPaths::StandardLocation userFolder)
{
    const QString program = Paths::programFolder();
    if (!overrideFolder().isEmpty() || isWritableFolder(program))
        return program;
    const QString user = QStandardPaths::writableLocation(userFolder);
    QDir().mkpath(user);
    return user;
}

} // namespace

QString Paths::executableFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString Paths::programFolder()
{
    return overrideFolder().isEmpty() ? executableFolder() : overrideFolder();
}

QString Paths::writableFolder()
{
    return writableOr(QStandardPaths::AppConfigLocation);
}

QString Paths::templatesFolder()
{
    return programFolder() + QStringLiteral("/templates");
}
QString Paths::clipartFolder()
{
    return programFolder() + QStringLiteral("/clipart");
}
QString Paths::helpFolder()
{
    return programFolder() + QStringLiteral("/help");
}
QString Paths::tipsPath()
{
    return programFolder() + QStringLiteral("/TIPOFTHEDAY.TXT");
}
QString Paths::tempFolder()
{
    return writableOr(QStandardPaths::CacheLocation) + QStringLiteral("/temp");
}
QString Paths::iniPath()
{
    return writableFolder() + QStringLiteral("/vlm.ini");
}
QString Paths::recentFilesPath()
{
    return writableFolder() + QStringLiteral("/res.voi");
}

void Paths::setProgramFolder(const QString &folder)
{
    overrideFolder() = folder;
}

QString Paths::fromStored(const QString &path)
{
    QString p = path;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace vlm
