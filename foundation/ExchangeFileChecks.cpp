/*
 * Decides by file kind, owner and resolved location whether an exchange file or a path named in
 * one may be used, and reads such files up to a size limit. isAllowedExchangePath() joins the
 * folder test with the ownership test. readOwnExchangeFile() applies ownership and size only, so
 * checking the location is left to its caller.
 */
#include "ExchangeFileChecks.h"
#include "FoundationLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The path with every link of its existing part resolved; the part that does not exist yet
// is kept as written.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(QDir::cleanPath(path));
    if (info.exists())
        return info.canonicalFilePath();
    // Only the last name may be absent: when the parent folder does not exist either, the result
    // is empty and isPathInsideFolder() answers false.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + info.fileName();
}

bool ownedByUser(const QFileInfo &info)
{
#ifdef Q_OS_UNIX
    return info.ownerId() == uint(::geteuid());
#else
    Q_UNUSED(info);
    return true;
#endif
}

} // namespace

bool isOwnRegularFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // isFile() follows links, so a link to a regular file would pass without the isSymLink() test.
    return info.exists() && !info.isSymLink() && info.isFile() && ownedByUser(info);
}

bool isPathInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString resolved = resolvedPath(path);
    const QString base = QFileInfo(folder).canonicalFilePath();
    if (resolved.isEmpty() || base.isEmpty())
        return false;
    // The added slash keeps a sibling with the same beginning out: "/tmp/extra/a" is not inside
    // "/tmp/ex".
    return resolved == base || resolved.startsWith(base + QLatin1Char('/'));
}

bool isAllowedExchangePath(const QString &path, const QStringList &exchangeFolders,
    const QStringList &documentFolders, const QStringList &documentSuffixes)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const auto inside = [&path](const QStringList &folders) {
        return std::any_of(folders.begin(), folders.end(),
            [&path](const QString &folder) { return isPathInsideFolder(path, folder); });
    };
    // Inside an exchange folder neither the suffix nor the owner is looked at.
    if (inside(exchangeFolders))
        return true;
    const QFileInfo info(path);
    // suffix() is the part after the last dot, without the dot, so the list must hold "txt" and
    // not ".txt".
    if (!documentSuffixes.contains(info.suffix(), Qt::CaseInsensitive) || !inside(documentFolders))
        return false;
    // exists() follows links and is false for a link whose target is gone. The isSymLink() test
    // sends such a link on to isOwnRegularFile(), which rejects it.
    return !info.exists() && !info.isSymLink() ? true : isOwnRegularFile(path);
}

QString readOwnExchangeFile(const QString &path, qint64 maxBytes, bool *refused)
{
    const auto refuse = [&](const char *why) {
        qCDebug(wzFoundation) << "Exchange file refused:" << why << path;
        if (refused)
            *refused = true;
        return QString();
    };
    if (refused)
        *refused = false;
    // A file that is not there gives the empty text with `refused` left false, so the caller can
    // tell absence from refusal. A dangling link goes on and is refused.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return QString();
    if (!isOwnRegularFile(path))
        return refuse("not a regular file of this user");
    QFile file(path);
    if (file.size() > maxBytes)
        return refuse("too large");
    if (!file.open(QIODevice::ReadOnly))
        return refuse("unreadable");
    // Asks for one byte more than allowed, so a file that has grown since size() was taken is
    // still noticed: with a limit of 100, receiving 101 bytes means too large.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return refuse("too large");
    QString text = QString::fromUtf8(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}
