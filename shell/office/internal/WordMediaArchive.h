#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reading the SVG pictures of a Word document's media folder ("word/media/*.svg") straight from
// the ".docx" ZIP archive, through zlib. Nothing else of the archive is unpacked: an entry is
// taken only when its name is a plain file name directly in "word/media/" that ends in ".svg"
// (any letter case), when it is no link, not encrypted, stored or deflated, and within the size
// caps; its data must inflate to exactly the size and checksum the archive claims. Whatever the
// archive says, nothing is read outside its bytes and no file is written outside the folder given.

struct WordMediaLimits
{
    // Larger documents are not opened.
    qint64 maxArchiveBytes = qint64(512) * 1024 * 1024;
    // Central directory entries looked at.
    int maxEntries = 20000;
    // One picture, unpacked.
    qint64 maxEntryBytes = qint64(16) * 1024 * 1024;
    // All pictures together, unpacked.
    qint64 maxTotalBytes = qint64(128) * 1024 * 1024;
    // Pictures taken.
    int maxPictures = 2000;
};

struct WordMediaPicture
{
    // The sanitised file name, unique within the document.
    QString fileName;
    QByteArray bytes;
};

// The file name an archive entry is taken under, or the empty text when the entry is not a
// media SVG of the document (or its name could place a file elsewhere: "..", absolute names,
// back slashes, drive letters, control characters).
QString wordMediaFileName(const QByteArray &entryName);

// The media SVGs of a ".docx" held in memory, in the order of the archive's central directory.
// A damaged archive gives what could be read before the damage, or nothing.
QList<WordMediaPicture> readWordMediaPictures(
    const QByteArray &archive, const WordMediaLimits &limits = {});

// Reads the document's media SVGs and writes each under its sanitised name into the folder,
// which must exist; returns the paths written, in archive order. A file that is not a ZIP
// archive (or is missing, or too large) writes nothing.
QStringList unpackWordMediaPictures(
    const QString &documentPath, const QString &folder, const WordMediaLimits &limits = {});
