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
    while (m_rootFolder.size() > 1 && m_rootFolder.endsWith(QLatin1Char('/')))
        m_rootFolder.chop(1);
    addFolderContents(QDir(m_rootFolder), 0);
}

WzZipWriter::Status WzZipWriter::folderStatus() const
{
    return m_fileLeftOut && status() == NoError ? FileOpenError : status();
}

QString WzZipWriter::relativePath(const QString &absolutePath) const
{
    return absolutePath.right(absolutePath.size() - m_rootFolder.size() - 1);
}

void WzZipWriter::addFolderContents(const QDir &folder, int depth)
{
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            m_fileLeftOut = true;
        }
        addFile(relativePath(QDir::fromNativeSeparators(info.filePath())), &file);
    }

    if (depth >= kDeepestFolder)
        return;
    const QFileInfoList folders = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : folders) {
        // A linked folder can point back up the tree or out of it.
        if (info.isSymLink())
            continue;
        const QString path = QDir::fromNativeSeparators(info.filePath());
        addDirectory(relativePath(path) + QLatin1Char('/'));
        addFolderContents(QDir(path), depth + 1);
    }
}
