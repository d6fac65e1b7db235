#pragma once
// The folders "beside the program". Read-only data (templates, clip art, the
// tips file) and the run-time library live in the program folder; the files
// the program writes live there too when it can be written, else in the
// user's folders: vlm.ini, res.voi and the sample database in the user's
// configuration folder ($XDG_CONFIG_HOME/Vellumo), the temp folder (and the
// new databases in it) in the user's cache folder ($XDG_CACHE_HOME/Vellumo),
// as an installed program finds them. Tests point the whole set at a
// throw-away folder.

#include <QString>

namespace vlm {

class Paths {
public:
    // The folder that holds the running executable (and libvlmimg.so).
    static QString executableFolder();

    // The program folder: the executable's folder unless overridden.
    static QString programFolder();

    // Where the program writes its own files: the program folder when it
    // can be written, else the user's configuration folder (made when
    // missing).
    static QString writableFolder();

    static QString templatesFolder();
    static QString clipartFolder();
    // The help pages and the tips of the day, shipped beside the program.
    static QString helpFolder();
    static QString tipsPath();
    // "temp" in the program folder when it can be written, else in the
    // user's cache folder.
    static QString tempFolder();
    static QString iniPath();
    static QString recentFilesPath();

    // Points the program folder (and so every other folder) elsewhere;
    // an empty path goes back to the executable's folder.
    static void setProgramFolder(const QString &folder);

    // A path read from an old file: backslashes become separators.
    static QString fromStored(const QString &path);
};

} // namespace vlm
