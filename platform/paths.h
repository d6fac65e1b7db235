#pragma once
// The folders "beside the program". Read-only data (templates, clip art, the
// help, the tips file) and the run-time library live in the program folder.
// The files the program writes (vlm.ini, res.voi, the settings store of
// usersettings.h, the sample database, the temp folder and the new
// databases in it) live there too when the program runs from its build
// folder; an installed program, run by any user (root too), keeps them in
// the user's folders, the same for both programs of Vellumo: the settings
// in $XDG_CONFIG_HOME/Vellumo (~/.config/Vellumo), the temp folder in
// $XDG_CACHE_HOME/Vellumo (~/.cache/Vellumo), or in a private folder of the
// system's temporary folder when the user's cache folder cannot be written.
// Tests point the whole set at a throw-away folder.

#include <QString>

namespace vlm {

class Paths {
public:
    // The folder that holds the running executable (and libvlmimg.so).
    static QString executableFolder();

    // The program folder: the executable's folder unless overridden.
    static QString programFolder();

    // Whether a program in the folder keeps what it writes beside itself:
    // the folder holds the mark that the build leaves beside the programs it
    // makes (which no install copies), and it can be written.
    static bool keepsFilesBeside(const QString &folder);
    // The user's folders that both programs share when they keep nothing
    // beside themselves, made when missing: the settings folder, and the
    // cache folder, or the user's own folder "Vellumo-<user number>" in
    // $TMPDIR (else /tmp) when the cache folder cannot be written (a folder
    // of that name that is not the user's alone is never taken).
    static QString userSettingsFolder();
    static QString userTempFilesFolder();

    // Where the program writes its settings: the program folder when it
    // keeps its files beside itself, else the user's settings folder.
    static QString writableFolder();

    static QString templatesFolder();
    static QString clipartFolder();
    // The help pages and the tips of the day, shipped beside the program.
    static QString helpFolder();
    static QString tipsPath();
    // "temp" in the program folder when it keeps its files beside itself,
    // else in the user's temp files folder.
    static QString tempFolder();
    static QString iniPath();
    static QString recentFilesPath();
    // The settings store of an application (usersettings.h), beside vlm.ini.
    static QString userSettingsPath(const QString &application);

    // Points the program folder (and so every other folder) elsewhere;
    // an empty path goes back to the executable's folder.
    static void setProgramFolder(const QString &folder);

    // A path read from an old file: backslashes become separators.
    static QString fromStored(const QString &path);
};

} // namespace vlm
