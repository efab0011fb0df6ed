/*
 * Moves documents between disk and a collection. Reading has two stages: a file first becomes
 * plain records, which are then given to the collection to replace or extend its graphics. Opening
 * and merging share the first stage, which tells a collection document from the program's own
 * binary form. Writing streams header, graphics and window fields into a save file that takes the
 * target's place on commit.
 */
#include "LattoraDocumentFile.h"

#include "CollectionDocument.h"
#include "DocumentFileContents.h"
#include "LattoraCollection.h"
#include "LattoraWidget.h"
#include "ProgramLogging.h"
#include "UserNotifier.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

bool writeLattoraDocumentFile(const QString &path, LattoraCollection &collection,
    const LattoraDocumentWindow &window, QWidget *parent)
{
    QSaveFile output(path);
    bool written = false;
    if (output.open(QIODevice::WriteOnly)) {
        // No path may return between here and restoreOverrideCursor, or the wait cursor would
        // stay.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QDataStream stream(&output);
        // Set before the first write, because the version decides how Qt encodes its own types.
        stream.setVersion(LattoraDocument::streamVersion);
        writeLattoraDocumentHeader(stream, window.outputTarget, window.connectedFile);
        collection.writeStream(stream);
        writeLattoraDocumentWindow(stream, window.geometry, window.state);
        // commit is not reached after a stream error; the unfinished output is then discarded and
        // the previous file stays.
        written = stream.status() == QDataStream::Ok && output.commit();
        QApplication::restoreOverrideCursor();
    }
    if (!written) {
        notifyUser(parent,
            {QMessageBox::Warning, QCoreApplication::translate("LattoraDocument", "Lattora"),
                QCoreApplication::translate("LattoraDocument", "Cannot write file %1:\n%2.")
                    .arg(QDir::toNativeSeparators(path), output.errorString())});
    }
    return written;
}

LattoraReadResult readLattoraDocumentFile(const QString &path, DocumentFileContents &contents)
{
    // By suffix or, under another name, by the collection document's opening tag.
    if (isCollectionDocumentFile(path)) {
        QString error;
        // Any failure is logged here; the file is then examined again to tell a document of a
        // newer form from a damaged one.
        if (!readCollectionDocumentFile(path, contents, &error)) {
            qCDebug(wzLattoraProgram) << "Collection document refused:" << error;
            return isNewerCollectionDocumentFile(path) ? LattoraReadResult::Newer
                                                       : LattoraReadResult::Damaged;
        }
        return LattoraReadResult::Read;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LattoraReadResult::Unreadable;
    LattoraDocumentContents read;
    const LattoraReadResult result
        = readLattoraDocument(file, read, LattoraCollection::newGraphicOptions());
    if (result != LattoraReadResult::Read)
        return result;
    // Cleared after a successful read, so a refused binary file leaves the caller's contents
    // alone, and fields that the form lacks get their defaults.
    contents = DocumentFileContents();
    if (read.form == LattoraDocumentForm::Document) {
        contents.outputTarget = read.outputTarget;
        contents.connectedFile = read.connectedFile;
        contents.geometry = read.geometry;
        contents.state = read.state;
    }
    contents.replacesGraphics = read.replacesGraphics;
    moveLattoraGraphicRecords(read, contents);
    return LattoraReadResult::Read;
}

void moveLattoraGraphicRecords(LattoraDocumentContents &read, DocumentFileContents &contents)
{
    contents.graphics.clear();
    contents.graphics.reserve(read.graphics.size());
    for (LattoraGraphicRecord &graphic : read.graphics) {
        WzGraphicRecord record;
        // The record takes over the formula, options and data by move, which leaves the entries of
        // read.graphics spent.
        record.content
            = std::make_shared<WzGraphicContentOf<LattoraGraphicRecord>>(std::move(graphic));
        contents.graphics.push_back(std::move(record));
    }
    contents.currentIndex = read.currentIndex;
}

LattoraReadResult readLattoraDocumentFile(const QString &path, LattoraCollection &collection,
    LattoraDocumentWindow *opened, QByteArray *geometry)
{
    DocumentFileContents contents;
    const LattoraReadResult result = readLattoraDocumentFile(path, contents);
    if (result != LattoraReadResult::Read)
        return result;
    // A document that does not replace the graphics still delivers its window fields below.
    if (contents.replacesGraphics
        && !collection.replaceGraphics(contents.graphics, contents.currentIndex))
        return LattoraReadResult::Damaged;
    // A collection document leaves the caller's window fields untouched, whereas geometry below is
    // taken from either form.
    if (opened && !isCollectionDocumentFile(path)) {
        opened->outputTarget = contents.outputTarget;
        opened->connectedFile = contents.connectedFile;
        opened->geometry = contents.geometry;
        opened->state = contents.state;
    }
    if (geometry)
        *geometry = contents.geometry;
    return LattoraReadResult::Read;
}

int mergeLattoraDocumentFile(const QString &path, LattoraCollection &collection)
{
    DocumentFileContents contents;
    if (readLattoraDocumentFile(path, contents) != LattoraReadResult::Read)
        return 0;
    // The window fields and the stored current index of the merged document are dropped.
    return collection.appendGraphics(contents.graphics);
}
