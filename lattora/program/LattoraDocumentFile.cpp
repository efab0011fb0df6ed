#include "LattoraDocumentFile.h"

#include "CollectionDocument.h"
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
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QDataStream stream(&output);
        stream.setVersion(LattoraDocument::streamVersion);
        writeLattoraDocumentHeader(stream, window.outputTarget, window.connectedFile);
        collection.writeStream(stream);
        writeLattoraDocumentWindow(stream, window.geometry, window.state);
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

LattoraReadResult readLattoraDocumentFile(const QString &path, LattoraCollection &collection,
    LattoraDocumentWindow *opened, QByteArray *geometry)
{
    // By suffix or, under another name, by the collection document's opening tag.
    if (isCollectionDocumentFile(path)) {
        CollectionDocumentWindow window;
        QString error;
        if (!readCollectionDocumentFile(path, collection, &window, &error)) {
            qCDebug(wzLattoraProgram) << "Collection document refused:" << error;
            return isNewerCollectionDocumentFile(path) ? LattoraReadResult::Newer
                                                       : LattoraReadResult::Damaged;
        }
        if (geometry)
            *geometry = window.geometry;
        return LattoraReadResult::Read;
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return LattoraReadResult::Unreadable;
    LattoraDocumentContents contents;
    const LattoraReadResult result
        = readLattoraDocument(file, contents, LattoraCollection::newGraphicOptions());
    if (result != LattoraReadResult::Read)
        return result;
    if (contents.form == LattoraDocumentForm::Document) {
        if (opened) {
            opened->outputTarget = contents.outputTarget;
            opened->connectedFile = contents.connectedFile;
            opened->geometry = contents.geometry;
            opened->state = contents.state;
        }
        if (geometry)
            *geometry = contents.geometry;
    }
    collection.takeContents(contents);
    return LattoraReadResult::Read;
}

int mergeLattoraDocumentFile(const QString &path, LattoraCollection &collection)
{
    LattoraCollection merged(nullptr);
    merged.setDefaultOwner(collection.defaultOwner());
    merged.setDefaultUsername(collection.defaultUsername());
    if (readLattoraDocumentFile(path, merged, nullptr, nullptr) != LattoraReadResult::Read)
        return 0;
    const QList<WzGraphicBase *> graphics = merged.graphics();
    // The graphics move to this collection: the temporary one must not delete them.
    merged.clear();
    for (WzGraphicBase *graphic : graphics) {
        graphic->setParent(&collection);
        graphic->setViewZoom(collection.viewZoom());
        collection.addGraphic(graphic);
    }
    return int(graphics.size());
}
