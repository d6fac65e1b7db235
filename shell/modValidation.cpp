/*
 * Checks at start-up that the run-time library, the JPEG and GIF image plugins and the label
 * catalogue are present. When any is missing, it asks the user whether to go on. installedFolders
 * collects where to look, and getRequiredFiles turns that into pairs of a file and its folders.
 * missingFilesReport tests each one and builds the text, which checkInstallation shows.
 */
#include "shell/modValidation.h"

#include "common/modFileOperations.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/vlmimg.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

namespace modValidation {
namespace {

QString imageFormatsFolder(const QString &pluginFolder)
{
    return pluginFolder + QStringLiteral("/imageformats");
}

QString pathIn(const QString &folder, const QString &name)
{
    // A trailing backslash on the folder is removed before the '/' join, so the separator is not
    // doubled.
    return modFileOperations::removeTrailingBackslash(folder) + QLatin1Char('/') + name;
}

// Returns true as soon as one folder holds the file, so a file with no folders counts as missing.
bool existsInAny(const RequiredFile &file)
{
    for (const QString &folder : file.folders)
        if (modFileOperations::fileExists(pathIn(folder, file.name)))
            return true;
    return false;
}

QString missingLine(const QString &path)
{
    return QStringLiteral("\r\nmissing file ") + path;
}

} // namespace

InstallationFolders installedFolders()
{
    InstallationFolders folders;
    folders.libraryFolder = QFileInfo(vlm::ImageLibrary::libraryPath()).path();
    // Where Qt looks for plugins, its own installation folder first: the
    // report names that one.
    const QString installed = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    folders.pluginFolders = QCoreApplication::libraryPaths();
    // removeAll drops every copy of the installed folder before it is put first, so it appears
    // only once.
    folders.pluginFolders.removeAll(installed);
    folders.pluginFolders.prepend(installed);
    folders.templatesFolder = vlm::Paths::templatesFolder();
    return folders;
}

QList<RequiredFile> getRequiredFiles(const InstallationFolders &folders)
{
    QStringList imageFormats;
    for (const QString &folder : folders.pluginFolders)
        imageFormats.append(imageFormatsFolder(folder));
    return {
        {vlm::ImageLibrary::fileName(), {folders.libraryFolder}},
        {QStringLiteral("libqjpeg.so"), imageFormats},
        {QStringLiteral("libqgif.so"), imageFormats},
    };
}

QString missingFilesReport(const InstallationFolders &folders)
{
    QString report;
    for (const RequiredFile &file : getRequiredFiles(folders))
        if (!existsInAny(file))
            report += missingLine(pathIn(file.folders.value(0), file.name));
    const QString catalogue = pathIn(folders.templatesFolder, QStringLiteral("vlml.vdb"));
    if (!modFileOperations::fileExists(catalogue))
        report += missingLine(pathIn(folders.templatesFolder, QStringLiteral(" vlml.vdb")));
    return report;
}

bool checkInstallation(const InstallationFolders &folders)
{
    const QString report = missingFilesReport(folders);
    if (report.isEmpty())
        return true;
    vlm::MessageRequest request;
    request.title = QStringLiteral("Warning");
    request.icon = vlm::MessageIcon::Error;
    request.buttons = vlm::MessageButtons::YesNo;
    request.defaultButton = 1;
    request.text = QStringLiteral("CORRUPTED INSTALLATION\r\n") + report
                   + QStringLiteral("\r\n\r\nDo you wish to continue.");
    // Any answer other than No lets the program go on, not only Yes.
    return vlm::showMessageBox(request) != vlm::MessageAnswer::No;
}

bool checkInstallation()
{
    return checkInstallation(installedFolders());
}

} // namespace modValidation
