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
    // directory entry followed by its contents. A file that cannot be read, and a link to a
    // file outside the tree, is left out and the status becomes FileOpenError; the rest of the
    // tree is still added.
    void addFolder(const QString &rootPath);

private:
    void addFolderContents(const QDir &folder, const QString &relativeFolder, int depth);

    QString m_rootFolder;
    QString m_canonicalRoot;
};
