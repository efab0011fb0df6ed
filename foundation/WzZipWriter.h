#pragma once

#include <QString>

#include <private/qzipwriter_p.h>

class QDir;

// Qt's ZIP writer with one addition: packing a whole folder tree (an unpacked Word document,
// for instance) with paths relative to that folder.
class WzZipWriter : public QZipWriter
{
public:
    using QZipWriter::QZipWriter;

    // Adds the files of `rootPath` and then, depth first, each visible sub-folder as a
    // directory entry followed by its contents. A file that cannot be read is left out and
    // the status becomes FileOpenError; the rest of the tree is still added.
    void addFolder(const QString &rootPath);

    // Like status(), but a file left out by addFolder keeps FileOpenError until the writer
    // is closed, even when later entries were written.
    Status folderStatus() const;

private:
    void addFolderContents(const QDir &folder, int depth);
    QString relativePath(const QString &absolutePath) const;

    QString m_rootFolder;
    bool m_fileLeftOut = false;
};
