/*
 * Loads and saves whole text files, builds names and filters for file dialogs, opens folders in
 * the file manager, and maps OneDrive web addresses to local files. For the last,
 * oneDriveLocalPath reads the remembered folder from the common settings and searches it, then
 * falls back to locateOneDriveFolder, which looks for "OneDrive/Documents" below home and on the
 * mounted volumes. fileInCandidate stores a folder that held the file, so a later call can start
 * there. The remembered folder and the folder opener are process-wide state.
 */
#include "FileUtilities.h"
#include "FoundationLogging.h"

#include "Folders.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStorageInfo>
#include <QStringList>
#include <QTextStream>
#include <QUrl>

#ifdef Q_OS_WIN
#include <QProcess>
#endif

#include <algorithm>
#include <array>

namespace {

// Text files here are exchange and data files of a few kilobytes; anything this large is not
// one of them and would only exhaust memory.
constexpr qint64 maximumTextFileBytes = 64 * 1024 * 1024;

const QString oneDriveKey = QStringLiteral("OneDrive");
const QString oneDriveWebPrefix = QStringLiteral("https://d.docs.live.net/");
// Spans two path levels, so it is compared with whole paths, not with a single folder name.
const QString oneDriveDocumentsFolder = QStringLiteral("OneDrive/Documents");

// Entries one search may look at, and how deep it may go whatever the caller asks: a search of
// whole volumes must end, and every entry costs a pass of the event loop.
constexpr int maximumSearchEntries = 20000;
constexpr int maximumSearchDepth = 8;

struct ImageType
{
    const char *suffix;
    const char *name;
};

// Suffixes stay in upper case because imageTypeName upper-cases what it looks up. Keep the size
// equal to the number of rows: missing rows would become null pointers.
constexpr std::array<ImageType, 14> imageTypes {{
    {"BMP", "Windows Bitmap"},
    {"GIF", "Graphic Interchange Format"},
    {"JPG", "Joint Photographic Experts Group File"},
    {"JPEG", "Joint Photographic Experts Group File"},
    {"MNG", "Multiple-image Network Graphics File"},
    {"PNG", "Portable Network Graphics"},
    {"PBM", "Portable Bitmap"},
    {"PGM", "Portable Graymap"},
    {"PPM", "Portable Pixmap"},
    {"TIF", "Tagged Image File Format"},
    {"TIFF", "Tagged Image File Format"},
    {"XBM", "X11 Bitmap"},
    {"XPM", "X11 Pixmap"},
    {"SVG", "Scalable Vector Graphics"},
}};

QString &oneDriveFolderStore()
{
    static QString folder;
    return folder;
}

FolderOpener &folderOpener()
{
    static FolderOpener opener;
    return opener;
}

// One object per top-level search, passed by reference down the recursion, so the entries of all
// its subfolders count against the same total.
struct SearchBudget
{
    int entriesLeft = maximumSearchEntries;
};

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Feeds debug lines only; qCDebug does not evaluate its arguments while the category is off, so
// the list costs nothing then.
QStringList entryNames(const QFileInfoList &entries)
{
    QStringList names;
    names.reserve(entries.size());
    for (const QFileInfo &entry : entries)
        names << entry.fileName();
    return names;
}

// Depth first: a subfolder is searched to the bottom before its next sibling. From depth 0 with
// maxDepth 3 it lists a, a/b and a/b/c below the start folder, so "OneDrive/Documents" is found
// when OneDrive lies at most two levels down.
QString searchFolders(
    const QString &folder, const QString &name, int depth, int maxDepth, SearchBudget &budget)
{
    if (depth >= std::min(maxDepth, maximumSearchDepth))
        return {};
    const QString start = withTrailingSlash(folder);
    const QFileInfoList entries
        = QDir(start).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    qCDebug(wzFoundation) << "Searching in " + start << entryNames(entries);
    for (const QFileInfo &entry : entries) {
        // Once spent, the budget stays negative, so the callers up the recursion also stop at
        // their next entry.
        if (--budget.entriesLeft < 0)
            return {};
        // Keeps the windows responsive, but event handlers run here in the middle of the search;
        // one that starts another search gets a budget of its own.
        QCoreApplication::processEvents();
        const QString path = entry.filePath();
        qCDebug(wzFoundation) << "Looking At" << path;
        if (path.contains(name))
            return path;
        if (entry.isReadable()) {
            const QString found = searchFolders(path, name, depth + 1, maxDepth, budget);
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

QString searchFiles(
    const QString &folder, const QString &name, int depth, int maxDepth, SearchBudget &budget)
{
    if (depth >= std::min(maxDepth, maximumSearchDepth))
        return {};
    const QString start = withTrailingSlash(folder);
    // AllDirs lists folders whether or not they match the name filter; with plain Dirs only
    // folders named like the file would be entered.
    const QFileInfoList entries = QDir(start).entryInfoList(
        {name}, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    qCDebug(wzFoundation) << "Searching in " + start << entryNames(entries);
    for (const QFileInfo &entry : entries) {
        if (--budget.entriesLeft < 0)
            return {};
        const QString path = entry.filePath();
        qCDebug(wzFoundation) << "Looking At" << path;
        if (entry.isDir() && entry.isReadable()) {
            const QString found = searchFiles(path, name, depth + 1, maxDepth, budget);
            if (!found.isEmpty())
                return found;
        } else if (path.contains(name)) {
            return path;
        }
    }
    return {};
}

// Kernel and memory file systems hold no user documents, and reading some of them can block;
// so can a network share whose server has gone away.
bool holdsUserFiles(const QStorageInfo &volume)
{
    static const QList<QByteArray> skippedTypes {"proc", "sysfs", "devpts", "devtmpfs", "cgroup",
        "cgroup2", "securityfs", "debugfs", "tracefs", "pstore", "bpf", "mqueue", "hugetlbfs",
        "configfs", "fusectl", "autofs", "binfmt_misc", "efivarfs", "ramfs", "nsfs", "rpc_pipefs",
        "tmpfs", "squashfs", "nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs"};
    return volume.isValid() && volume.isReady() && !skippedTypes.contains(volume.fileSystemType());
}

// The OneDrive folder itself: the found path up to the "OneDrive" that "/Documents" follows.
// Removing every "/Documents" instead would turn .../Documents/OneDrive/Documents into a folder
// that does not exist.
QString oneDriveRootOf(const QString &found)
{
    // "/home/u/OneDrive/Documents" matches at 8 and keeps 8 + 8 characters: "/home/u/OneDrive". A
    // path without the pair, the empty one included, gives the empty text.
    const qsizetype at = found.lastIndexOf(oneDriveDocumentsFolder);
    return at < 0 ? QString() : found.left(at + QStringLiteral("OneDrive").size());
}

// Looks for the file in a candidate OneDrive folder and remembers the folder when it holds it.
QString fileInCandidate(const QString &candidate, const QString &fileName)
{
    if (candidate.isEmpty())
        return {};
    const QString found = findFileBelow(candidate, fileName, 0, 3);
    if (found.isEmpty())
        return {};
    // Only a folder that has just yielded the file is remembered, on disk for later runs and in
    // memory; a failed candidate leaves the old value in place.
    QSettings settings(commonSettingsPath(), QSettings::IniFormat);
    settings.setValue(oneDriveKey, candidate);
    setOneDriveFolder(candidate);
    settings.sync();
    return found;
}

} // namespace

QString fileNameFromPath(const QString &path)
{
    // A path ending in "/" gives the empty text, which oneDriveLocalPath turns down; backslashes
    // do not count as separators.
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.mid(slash + 1);
}

bool resolveAppPath(const QString &path)
{
    QString resolved = path;
    resolved.replace(QStringLiteral("%APP%"), QCoreApplication::applicationDirPath());
    return QFileInfo::exists(resolved);
}

QString loadTextFile(const QString &path)
{
    QFile file(path);
    // The size is asked before opening, so an oversized file is not read at all. A missing file
    // reports 0 and fails in open instead.
    if (file.size() > maximumTextFileBytes || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(wzFoundation) << "Failed to load" << path;
        return {};
    }
    QTextStream stream(&file);
    return stream.readAll();
}

void saveTextFile(const QString &path, const QString &text)
{
    if (path.isEmpty())
        return;
    // Written in place, not through a temporary file: the Office add-ins watch these very files.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCDebug(wzFoundation) << "Failed to save" << path;
        return;
    }
    QTextStream stream(&file);
    stream << text;
    stream.flush();
}

QString nameWithSuffix(const QString &name, const QString &suffix)
{
    if (QFileInfo(name).suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return name;
    return name + QLatin1Char('.') + suffix;
}

QString imageTypeName(const QString &suffix)
{
    const QString upper = suffix.toUpper();
    for (const ImageType &type : imageTypes) {
        if (upper == QLatin1String(type.suffix))
            return QString::fromLatin1(type.name);
    }
    return {};
}

QString fileDialogFilter(const QString &suffix)
{
    return QStringLiteral("%1 (*.%2)").arg(imageTypeName(suffix), suffix.toLower());
}

void setFolderOpener(FolderOpener opener)
{
    folderOpener() = std::move(opener);
}

void showInExplorer(const QString &path)
{
#ifdef Q_OS_WIN
    const QString explorer = qEnvironmentVariable("WINDIR") + QStringLiteral("\\explorer.exe");
    // Explorer wants backslashes: "C:/a/b.png" becomes "/select,C:\a\b.png", which opens the
    // folder with the file highlighted.
    const QString argument = QFileInfo(path).isDir()
        ? QDir::toNativeSeparators(path)
        : QStringLiteral("/select,") + QDir::toNativeSeparators(path);
    QProcess::startDetached(explorer, {argument});
#else
    // The desktop offers no portable "select this file"; opening its folder is the nearest.
    const QFileInfo info(path);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (path.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QUrl url = QUrl::fromLocalFile(folder);
    if (folderOpener())
        folderOpener()(url);
    else
        QDesktopServices::openUrl(url);
#endif
}

QString oneDriveFolder()
{
    return oneDriveFolderStore();
}

void setOneDriveFolder(const QString &folder)
{
    oneDriveFolderStore() = folder;
}

QString findFolderBelow(const QString &folder, const QString &name, int depth, int maxDepth)
{
    // A fresh budget for each call, so findFolderOnAllVolumes grants the full number of entries to
    // every volume it searches.
    SearchBudget budget;
    return searchFolders(folder, name, depth, maxDepth, budget);
}

QString findFileBelow(const QString &folder, const QString &name, int depth, int maxDepth)
{
    // No file has an empty name, and every path "contains" one.
    if (name.isEmpty())
        return {};
    SearchBudget budget;
    return searchFiles(folder, name, depth, maxDepth, budget);
}

QString findFolderOnAllVolumes(const QString &name, int maxDepth)
{
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!holdsUserFiles(volume))
            continue;
        const QString found = findFolderBelow(volume.rootPath(), name, 0, maxDepth);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

// The volumes are searched when home has no such folder, and also when its folder lacks the file.
// On the volumes only the first folder found is tried.
QString locateOneDriveFolder(const QString &fileName)
{
    const QString inHome = fileInCandidate(
        oneDriveRootOf(findFolderBelow(QDir::homePath(), oneDriveDocumentsFolder, 0, 3)), fileName);
    if (!inHome.isEmpty())
        return inHome;
    // Three levels from a root reach "/data/OneDrive/Documents" but not
    // "/home/u/OneDrive/Documents", unless "/home" is a volume of its own.
    return fileInCandidate(
        oneDriveRootOf(findFolderOnAllVolumes(oneDriveDocumentsFolder, 3)), fileName);
}

QString oneDriveLocalPath(const QString &url)
{
    const QString fileName = fileNameFromPath(url);
    const QSettings settings(commonSettingsPath(), QSettings::IniFormat);
    // Done before the address is checked, so even a rejected address replaces the folder in memory
    // with the stored one.
    setOneDriveFolder(settings.value(oneDriveKey).toString());
    if (!url.contains(oneDriveWebPrefix) || fileName.isEmpty())
        return {};

    QString found;
    // Without this check withTrailingSlash would turn an empty folder into "/", and the search
    // would start at the root of the file system.
    if (!oneDriveFolder().isEmpty())
        found = findFileBelow(oneDriveFolder(), fileName, 0, 3);
    if (found.isEmpty())
        found = locateOneDriveFolder(fileName);
    return found;
}
