#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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

// Made when missing; whether it can be written now.
bool madeWritable(const QString &folder)
{
    return QDir().mkpath(folder) && isWritableFolder(folder);
}

// A folder of the user's and nobody else's: no link, owned by the user and
// closed to everybody else.
bool isPrivateFolder(const QByteArray &path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
           && (info.st_mode & 077) == 0;
}

// The user's own folder in the system's temporary folder ($TMPDIR, else
// /tmp): "Vellumo-" and the user's number, made private; when another user
// made that name first, or it is open to others, a new folder of a name of
// its own for the rest of the run.
QString systemTempFolder()
{
    const QString base = QDir::tempPath() + QStringLiteral("/Vellumo-");
    const QByteArray named = QFile::encodeName(base + QString::number(::geteuid()));
    if ((::mkdir(named.constData(), 0700) == 0 || errno == EEXIST) && isPrivateFolder(named))
        return QFile::decodeName(named);
    static QString uniqueBase;
    static QString unique;
    if (unique.isEmpty() || uniqueBase != base) {
        QByteArray pattern = QFile::encodeName(base + QStringLiteral("XXXXXX"));
        uniqueBase = base;
        unique = ::mkdtemp(pattern.data()) ? QFile::decodeName(pattern) : QString();
    }
    return unique;
}

enum class Kept { Settings, TempFiles };

// The program folder when it keeps what it writes beside itself (a
// throw-away folder of a test always), else the user's folder of that kind.
QString writableOr(Kept kind)
{
    const QString program = Paths::programFolder();
    if (!overrideFolder().isEmpty() || Paths::keepsFilesBeside(program))
        return program;
    return kind == Kept::Settings ? Paths::userSettingsFolder() : Paths::userTempFilesFolder();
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

bool Paths::keepsFilesBeside(const QString &folder)
{
    return QFileInfo::exists(folder + QStringLiteral("/" VLM_BUILD_FOLDER_MARK)) && isWritableFolder(folder);
}

QString Paths::userSettingsFolder()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Vellumo");
    QDir().mkpath(folder);
    return folder;
}

QString Paths::userTempFilesFolder()
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/Vellumo");
    return madeWritable(folder) ? folder : systemTempFolder();
}

QString Paths::writableFolder()
{
    return writableOr(Kept::Settings);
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
    return writableOr(Kept::TempFiles) + QStringLiteral("/temp");
}
QString Paths::iniPath()
{
    return writableFolder() + QStringLiteral("/vlm.ini");
}
QString Paths::recentFilesPath()
{
    return writableFolder() + QStringLiteral("/res.voi");
}
QString Paths::userSettingsPath(const QString &application)
{
    return writableFolder() + QLatin1Char('/') + application + QStringLiteral(".conf");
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
