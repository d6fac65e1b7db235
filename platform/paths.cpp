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
    const QString program = programFolder();
    if (!overrideFolder().isEmpty() || isWritableFolder(program))
        return program;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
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
    return writableFolder() + QStringLiteral("/temp");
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
