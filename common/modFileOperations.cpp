/*
 * Implements the header's file helpers with Qt and POSIX calls. fileExists stats a plain path, or
 * scans the folder when the name holds wildcards; that scan, like deleteMatching, matches names
 * through matchesFilePattern and globMatch. Temporary files go in a per-process folder held by a
 * FolderLease in a function-local static. getTempFolder renews that lease, and cleanTempFolder
 * empties its folder by pattern. The recent-files list is read from res.voi into a three-slot
 * array, written back whole, and pushed to the menu reached through services::recentFilesMenu.
 */
#include "common/modFileOperations.h"

#include "common/folderlease.h"
#include "common/modError.h"
#include "common/services.h"
#include "platform/cp1252.h"
#include "platform/filecontents.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <optional>
#include <sys/stat.h>

namespace modFileOperations {
namespace {

bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

qsizetype lastSeparator(const QString &path)
{
    // Scans backwards, so whichever separator comes last wins: "a/b\c" gives 3. With no separator
    // it gives -1, which callers turn into position 0.
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}

bool hasWildcards(QStringView name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

// "*" any run of characters, "?" exactly one; case ignored.
bool globMatch(QStringView name, QStringView pattern)
{
    // Greedy matching with one backtrack point. starP is the last "*" seen and starN the name
    // position it began at. On a mismatch the star takes one more character and matching resumes
    // after it. For example, "ab.txt" against "*.t?t" retries until the star covers "ab".
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == QLatin1Char('?')
                       || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "abc" matches "abc*".
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

// Shows why a test failed, as the platform describes it.
void showFailure(int error)
{
    modError::showMessage(modError::Information, QString::fromLocal8Bit(std::strerror(error)));
}

bool isMissing(int error)
{
    // A missing entry, or a path part that is no folder, is an ordinary "not found" and shows no
    // box.
    return error == ENOENT || error == ENOTDIR;
}

bool entryCounts(const struct stat &st, const QString &name, int attributes)
{
    // This also drops "." and "..", which readdir returns in every folder.
    if (name.startsWith(QLatin1Char('.')))
        return false; // hidden
    if (S_ISDIR(st.st_mode))
        return (attributes & WithFolders) != 0;
    // stat follows symbolic links, so a link counts as its target; devices, pipes and sockets
    // never count.
    return S_ISREG(st.st_mode);
}

// Every file in a folder whose name matches the pattern; errors ignored.
void deleteMatching(const QString &folder, QStringView pattern)
{
    const QDir dir(folder);
    // QDir::Hidden lists dot-files too, so this deletes names that fileExists would never report.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (matchesFilePattern(name, pattern))
            QFile::remove(dir.filePath(name));
}

bool isReadOnly(const QString &path)
{
    return !(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

// --- Temp folder -------------------------------------------------------------

std::unique_ptr<vlm::FolderLease> &tempLease()
{
    // A function-local static, so every call shares one lease that lives until the program ends.
    static std::unique_ptr<vlm::FolderLease> lease;
    return lease;
}

// --- Recent files --------------------------------------------------------------

// The largest res.voi read: three paths and room to spare.
constexpr qint64 RecentFilesBudget = 64 * 1024;

// The lines of res.voi (blank ones left out); nothing when it cannot be
// read, is no regular file or is larger than the budget.
std::optional<QStringList> readRecentFiles(const QString &file)
{
    // Reading stops at the budget, so an oversized res.voi yields nothing rather than a partial
    // list.
    const std::optional<QByteArray> bytes = vlm::readWholeFile(file, RecentFilesBudget);
    if (!bytes)
        return std::nullopt;
    QStringList lines;
    for (QByteArray line : bytes->split('\n')) {
        // Dropping the "\r" makes "\r\n" and "\n" files read alike.
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(vlm::Paths::fromStored(vlm::fromStoredCp1252(line)));
    }
    return lines;
}

// Writes the list whole or not at all; a path's own line breaks are
// escaped, so that it stays one line. A failure is shown with its cause.
bool writeRecentFiles(const QString &file, const RecentFilesList &list)
{
    QByteArray text;
    for (const QString &path : list)
        if (!path.isEmpty())
            text += vlm::toStoredCp1252(path, vlm::LineBreaks::Escaped) + "\r\n";
    // replaceWholeFile returns the cause as text on failure and nothing on success.
    const std::optional<QString> failure = vlm::replaceWholeFile(file, text);
    if (failure)
        modError::showMessage(modError::ErrorKind,
                              QStringLiteral("The list of recent files could not be saved in [ ") + file
                                  + QStringLiteral(" ].\r\n") + *failure);
    return !failure;
}

} // namespace

bool fileExists(const QString &path, int attributes)
{
    // Only "/" splits here, so wildcards in the folder part are taken literally.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash + 1);
    if (!hasWildcards(name)) {
        struct stat st;
        // errno is read at once, before any other call can change it.
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
            const int error = errno;
            if (!isMissing(error))
                showFailure(error);
            return false;
        }
        return entryCounts(st, name, attributes);
    }
    const QString folder =
        slash < 0 ? QStringLiteral(".") : (slash == 0 ? QStringLiteral("/") : path.left(slash));
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        const int error = errno;
        if (!isMissing(error))
            showFailure(error);
        return false;
    }
    bool found = false;
    // Stops at the first entry that counts. A match that fails stat, or is a folder without
    // WithFolders, is passed over.
    while (const dirent *entry = ::readdir(dir)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (!matchesFilePattern(entryName, name))
            continue;
        struct stat st;
        const QByteArray entryPath = QFile::encodeName(folder + QLatin1Char('/') + entryName);
        if (::stat(entryPath.constData(), &st) == 0 && entryCounts(st, entryName, attributes)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool deleteFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // Owner write is added first so that a read-only file is removed too. Only the outcome of
    // remove decides the result.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

bool deleteFileIfNotReadOnly(const QString &path)
{
    // isFile comes first, so folders and missing paths give False.
    if (!QFileInfo(path).isFile() || isReadOnly(path))
        return false;
    return QFile::remove(path);
}

QString getFileNamePart(const QString &path)
{
    // "C:\a\b.vlm" gives "b.vlm"; with no separator, mid(0) gives the whole text.
    return path.mid(lastSeparator(path) + 1);
}

QString getFolderPart(const QString &path)
{
    // "docs/a.vlm" gives "docs/"; with no separator, left(0) gives "".
    return path.left(lastSeparator(path) + 1);
}

QString removeTrailingBackslash(const QString &path)
{
    // The size check keeps a lone "/". "docs/" gives "docs", and "docs//" gives "docs/", since
    // only one separator is removed.
    if (path.size() > 1 && isSeparator(path.back()))
        return path.chopped(1);
    return path;
}

QString createTempFileName(const QString &folder, const QString &prefix)
{
    if (!QFileInfo(folder).isDir())
        return QString();
    const QDir dir(folder);
    // Random names may clash, so up to 100 names are tried before giving up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = dir.filePath(
            prefix
            + QStringLiteral("%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        QFile file(path);
        // NewOnly fails when the name exists, so an existing file is never reused or truncated.
        // The new file stays empty and is closed when the QFile is destroyed.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return path;
        if (!QFileInfo::exists(path))
            return QString(); // not a clash: the folder cannot be written
    }
    return QString();
}

bool matchesFilePattern(QStringView name, QStringView pattern)
{
    if (globMatch(name, pattern))
        return true;
    // When the plain match fails, a ".*" pattern is tried again without it, but only for names
    // with no dot. So "readme" matches "readme.*", while "read.me" does not match "readme.*".
    return pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.'))
           && globMatch(name, pattern.chopped(2));
}

QString getTempFolder()
{
    const QString root = vlm::Paths::tempFolder();
    auto &lease = tempLease();
    // A new lease is made when there is none yet, when the old one is no longer valid, or when the
    // temp root has moved.
    if (!lease || !lease->isValid() || lease->root() != root) {
        // Folders of ended programs are cleared before the new claim is made under the same root.
        vlm::FolderLease::removeAbandoned(root);
        lease = std::make_unique<vlm::FolderLease>(root);
    }
    // When no lease can be held, the shared root is returned, so callers still get a folder.
    if (!lease->isValid())
        return root;
    // mkpath runs on every call, so a lease folder deleted from outside is made again.
    QDir().mkpath(lease->path());
    return lease->path();
}

void cleanTempFolder(const QString &occasion)
{
    QDir().mkpath(vlm::Paths::templatesFolder());
    vlm::FolderLease::makePrivateFolder(vlm::Paths::tempFolder());
    // Going through getTempFolder claims the lease, so the deletions below touch only this
    // process's folder.
    const QString own = getTempFolder();
    if (occasion == QLatin1String("exit") || occasion == QLatin1String("load")) {
        if (occasion == QLatin1String("load"))
            vlm::FolderLease::removeAbandoned(vlm::Paths::tempFolder());
        // Through the ".*" rule, this also deletes "$$" files that have no extension.
        deleteMatching(own, u"$$*.*");
        deleteMatching(own, u"untitl*.vlm");
    } else {
        // This leaves untitled documents in place, and "$$" files whose extension does not start
        // with "t".
        deleteMatching(own, u"$$*.t*");
    }
}

void updateRecentFiles(const QString &path)
{
    const QString file = vlm::Paths::recentFilesPath();
    RecentFilesList list;
    if (!path.isEmpty()) {
        // When the menu already shows this path first, nothing is read, written or refreshed.
        if (RecentFilesMenu *menu = vlm::services::recentFilesMenu.current();
            menu && menu->entryCaption(0) == path)
            return;
        list[0] = path;
        if (QFileInfo::exists(file)) {
            const auto lines = readRecentFiles(file);
            // An unreadable res.voi ends the update: nothing is written and the menu keeps its
            // entries.
            if (!lines)
                return;
            // Slots 1 and 2 take the first two other lines in file order, and a copy of the new
            // path is dropped. For example, file "b", "a", "c" with path "a" gives "a", "b", "c".
            size_t next = 1;
            for (const QString &line : *lines) {
                if (next == list.size())
                    break;
                if (line != path)
                    list[next++] = line;
            }
        }
        // A failed write has already shown its box; the menu is not refreshed, so it keeps the old
        // list.
        if (!writeRecentFiles(file, list))
            return;
    } else if (QFileInfo::exists(file)) {
        const auto lines = readRecentFiles(file);
        if (!lines)
            return;
        // At start-up only lines ending in ".vlm" (case-sensitive) fill slots, at most three. A
        // missing res.voi leaves every slot empty, which disables the menu.
        size_t next = 0;
        for (const QString &line : *lines) {
            if (next == list.size())
                break;
            if (line.endsWith(QLatin1String(".vlm")))
                list[next++] = line;
        }
    }
    refreshRecentFilesMenu(list);
}

void refreshRecentFilesMenu(const RecentFilesList &list)
{
    RecentFilesMenu *menu = vlm::services::recentFilesMenu.current();
    if (!menu)
        return;
    // The menu is enabled first and disabled again only when no entry was shown.
    menu->setMenuEnabled(true);
    bool any = false;
    for (int i = 0; i < int(list.size()); ++i) {
        if (list[i].isEmpty()) {
            menu->hideEntry(i);
        } else {
            menu->showEntry(i, list[i]);
            any = true;
        }
    }
    if (!any)
        menu->setMenuEnabled(false);
}

} // namespace modFileOperations
