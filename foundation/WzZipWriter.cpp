#include "WzZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Unpacked documents are a few levels deep; this bounds a runaway tree.
constexpr int kDeepestFolder = 64;

} // namespace

void WzZipWriter::addFolder(const QString &rootPath)
{
    m_rootFolder = QDir::fromNativeSeparators(rootPath);
    // QDir takes the empty path for the working folder, which nobody means to pack.
    if (m_rootFolder.isEmpty())
        return;
    addFolderContents(QDir(m_rootFolder), QString(), 0);
}

// Entry paths are built from the names met on the way down rather than cut out of the full
// paths, so a root written with a trailing or doubled separator, or the root "/", still gives
// paths relative to it.
void WzZipWriter::addFolderContents(const QDir &folder, const QString &relativeFolder, int depth)
{
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : files) {
        // The writer opens the file itself and records FileOpenError when it cannot.
        QFile file(info.filePath());
        addFile(relativeFolder + info.fileName(), &file);
    }

    if (depth >= kDeepestFolder)
        return;
    const QFileInfoList folders = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : folders) {
        // A linked folder can point back up the tree or out of it.
        if (info.isSymLink())
            continue;
        const QString relativePath = relativeFolder + info.fileName() + QLatin1Char('/');
        addDirectory(relativePath);
        addFolderContents(QDir(info.filePath()), relativePath, depth + 1);
    }
}
