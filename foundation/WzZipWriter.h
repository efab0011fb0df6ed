#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QDir;
class QIODevice;
class QZipWriter;

// A ZIP archive writer (Qt's own, kept out of sight since its header is private to Qt) with one
// addition: packing a whole folder tree (an unpacked Word document, for instance) with paths
// relative to that folder.
class WzZipWriter
{
public:
    // The same values as Qt's writer reports.
    enum Status
    {
        NoError,
        FileWriteError,
        FileOpenError,
        FilePermissionsError,
        FileError
    };

    explicit WzZipWriter(const QString &fileName);
    explicit WzZipWriter(QIODevice *device);
    ~WzZipWriter();
    WzZipWriter(const WzZipWriter &) = delete;
    WzZipWriter &operator=(const WzZipWriter &) = delete;

    Status status() const;
    bool isWritable() const;

    void addFile(const QString &path, const QByteArray &data);
    void addFile(const QString &path, QIODevice *device);
    void addDirectory(const QString &path);

    // Adds the files of `rootPath` and then, depth first, each visible sub-folder as a
    // directory entry followed by its contents. Only regular files are packed: a file that
    // cannot be read, a link to a file outside the tree and anything that is not a regular file
    // once links are followed (a FIFO, a socket, a device) is left out and the status becomes
    // FileOpenError; the rest of the tree is still added.
    void addFolder(const QString &rootPath);

    // Writes the central directory; the archive is complete only after this.
    void close();

private:
    void addFolderContents(const QDir &folder, const QString &relativeFolder, int depth);

    std::unique_ptr<QZipWriter> m_writer;
    QString m_rootFolder;
    QString m_canonicalRoot;
};
