#pragma once
// File-system helpers: existence tests, deleting files, splitting paths,
// unique temporary files, the templates and temp folders beside the program,
// and the list of the three documents saved last (res.voi, newest first).
//
// Paths split at "/" and, for paths read from old files, at "\" as well.
// File-name patterns know "*" and "?" only and ignore case; a pattern that
// ends in ".*" also matches a name without an extension.

#include <QString>
#include <QStringView>

#include <array>

namespace modFileOperations {

// Attribute masks of fileExists.
constexpr int NormalFiles = 0;  // files that are not hidden
constexpr int WithFolders = 16; // folders as well

// True when an entry matches the path (of this system, "/" separated),
// whose file-name part may hold wildcards. Names starting with "." are
// hidden and never found. A test that fails (a name too long, a folder that
// cannot be read) shows the system's description of the failure in an
// information box and answers False.
bool fileExists(const QString &path, int attributes = NormalFiles);

// Deletes a file, read-only or not; False when there is none or it stays.
bool deleteFile(const QString &path);

// Deletes a file unless it is read-only (no owner write permission).
bool deleteFileIfNotReadOnly(const QString &path);

// The text after the last separator, or the whole text when there is none.
QString getFileNamePart(const QString &path);
// The text up to and including the last separator, or "".
QString getFolderPart(const QString &path);
// The path without one trailing separator; a lone "/" (the root) stays.
QString removeTrailingBackslash(const QString &path);

// Creates a new empty file "<prefix><8 hex digits>.tmp" in the folder, which
// only the user may read and write (0600), and returns its full path; ""
// when it cannot be created.
QString createTempFileName(const QString &folder, const QString &prefix);

// Whether a file name matches a pattern (see above).
bool matchesFilePattern(QStringView name, QStringView pattern);

// This running program's own folder under the temp folder beside the
// program, claimed on first use (and claimed anew when the program folder
// changes). Every temporary file of the program belongs in it: another copy
// of the program that starts never touches it. The claim first removes the
// folders of programs that have ended, however they ended (the render tool
// killed half-way through a print among them).
QString getTempFolder();

// Temp housekeeping. Creates the templates and temp folders when missing
// (the temp folder 0700).
// "load" and "exit" (exact) delete this program's "$$*.*" and "untitl*.vlm"
// files; "load" also removes the folders of programs that have ended since
// the claim. Any other occasion (saving passes "save") deletes this
// program's "$$*.t*".
void cleanTempFolder(const QString &occasion);

// The three slots of the Recent files list, slot 0 the newest; "" is empty.
using RecentFilesList = std::array<QString, 3>;

// The main window's Recent files menu as these helpers drive it
// (services::recentFilesMenu).
class RecentFilesMenu {
public:
    virtual ~RecentFilesMenu() = default;
    // The caption of entry 0 to 2.
    virtual QString entryCaption(int index) const = 0;
    virtual void showEntry(int index, const QString &caption) = 0;
    virtual void hideEntry(int index) = 0;
    // The "&Recent files" menu itself.
    virtual void setMenuEnabled(bool enabled) = 0;
};

// After a save with the saved path: puts it first in res.voi, keeping the
// two newest others; nothing at all when the menu already shows it first.
// With "" (at start-up): loads the ".vlm" lines of res.voi. Then refreshes
// the menu. A res.voi that cannot be read or written ends it there.
void updateRecentFiles(const QString &path);

// Shows each non-empty slot as its entry and hides the others; with all
// three empty the menu is disabled.
void refreshRecentFilesMenu(const RecentFilesList &list);

} // namespace modFileOperations
