#include "WzZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <private/qzipwriter_p.h>

#include <filesystem>
#include <system_error>

namespace {

// Unpacked documents are a few levels deep; this bounds a runaway tree.
constexpr int kDeepestFolder = 64;

// Stands for a file that must not be read: it never opens, so the writer records the same
// FileOpenError as for a file it cannot read.
class RefusedFile : public QIODevice
{
public:
    bool open(OpenMode) override { return false; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

// Whether the file a link leads to lies inside the tree being packed.
bool linksInside(const QFileInfo &link, const QString &canonicalRoot)
{
    const QString target = link.canonicalFilePath();
    if (target.isEmpty() || canonicalRoot.isEmpty())
        return false;
    const QString prefix = canonicalRoot.endsWith(QLatin1Char('/'))
        ? canonicalRoot
        : canonicalRoot + QLatin1Char('/');
    return target.startsWith(prefix);
}

// Whether the path, after following its links, is a regular file. Opening anything else can
// block for ever (a FIFO waits for a writer) or read without end (a device).
bool isRegularFile(const QFileInfo &info)
{
    std::error_code error;
    const auto status
        = std::filesystem::status(QFile::encodeName(info.filePath()).toStdString(), error);
    return !error && std::filesystem::is_regular_file(status);
}

static_assert(int(WzZipWriter::FileError) == int(QZipWriter::FileError)
    && int(WzZipWriter::FileOpenError) == int(QZipWriter::FileOpenError));

} // namespace

WzZipWriter::WzZipWriter(const QString &fileName)
    : m_writer(std::make_unique<QZipWriter>(fileName))
{
}

WzZipWriter::WzZipWriter(QIODevice *device)
    : m_writer(std::make_unique<QZipWriter>(device))
{
}

WzZipWriter::~WzZipWriter() = default;

WzZipWriter::Status WzZipWriter::status() const
{
    return Status(m_writer->status());
}

bool WzZipWriter::isWritable() const
{
    return m_writer->isWritable();
}

void WzZipWriter::addFile(const QString &path, const QByteArray &data)
{
    m_writer->addFile(path, data);
}

void WzZipWriter::addFile(const QString &path, QIODevice *device)
{
    m_writer->addFile(path, device);
}

void WzZipWriter::addDirectory(const QString &path)
{
    m_writer->addDirectory(path);
}

void WzZipWriter::close()
{
    m_writer->close();
}

void WzZipWriter::addFolder(const QString &rootPath)
{
    m_rootFolder = QDir::fromNativeSeparators(rootPath);
    // QDir takes the empty path for the working folder, which nobody means to pack.
    if (m_rootFolder.isEmpty())
        return;
    m_canonicalRoot = QFileInfo(m_rootFolder).canonicalFilePath();
    addFolderContents(QDir(m_rootFolder), QString(), 0);
}

// Entry paths are built from the names met on the way down rather than cut out of the full
// paths, so a root written with a trailing or doubled separator, or the root "/", still gives
// paths relative to it.
void WzZipWriter::addFolderContents(const QDir &folder, const QString &relativeFolder, int depth)
{
    const QFileInfoList files = folder.entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : files) {
        // A link out of the tree (an unpacked archive can carry one) would pack a file that is
        // not part of the document, such as one of the user's private files; a FIFO, socket or
        // device, linked or not, is no file of a document either.
        if ((info.isSymLink() && !linksInside(info, m_canonicalRoot)) || !isRegularFile(info)) {
            RefusedFile refused;
            addFile(relativeFolder + info.fileName(), &refused);
            continue;
        }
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
