#pragma once
// The installation check at start-up: every file that this build loads at
// run time, and the label-stock catalogue, must be where the program looks
// for it. A missing one is named in the "CORRUPTED INSTALLATION" warning and
// the user decides whether to go on.

#include <QList>
#include <QString>
#include <QStringList>

namespace modValidation {

// The folders the check looks in.
struct InstallationFolders {
    QString libraryFolder;     // the program's own run-time library
    QStringList pluginFolders; // Qt's plugin folders, in the order Qt searches them
    QString templatesFolder;   // the catalogue's folder
};

// The folders of the running program.
InstallationFolders installedFolders();

// One required file: its name, and the folders it may be loaded from. The
// report names the first folder.
struct RequiredFile {
    QString name;
    QStringList folders;
};

// The files tested, in order: the blit library, then the image-format
// plugins for JPEG and GIF.
QList<RequiredFile> getRequiredFiles(const InstallationFolders &folders);

// The report: one line break and "missing file <path>" for each missing
// required file, then for a missing catalogue; "" when nothing is missing.
QString missingFilesReport(const InstallationFolders &folders);

// True to go on, False when the user chose to stop. With a non-empty report
// a Yes/No box titled "Warning" (critical icon, No the default) asks.
bool checkInstallation(const InstallationFolders &folders);
bool checkInstallation();

} // namespace modValidation
