#include "MolvaneWindow.h"

#include "CollectionDocument.h"
#include "MolvaneCollection.h"
#include "MolvaneDocumentStream.h"
#include "MolvaneWidget.h"
#include "OleStatus.h"
#include "ProcessValues.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "ViewZoomHold.h"
#include "WzGraphicCollection.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// The window's document commands: writing, reading and merging Molvane's own document form and
// the collection document.

bool MolvaneWindow::writeDocument(QString file)
{
    MolvaneCollection *collection = molvaneCollection();
    QSaveFile output(file);
    bool written = false;
    if (collection && output.open(QIODevice::WriteOnly)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QDataStream stream(&output);
        stream.setVersion(MolvaneDocument::streamVersion);
        writeMolvaneDocumentHeader(stream, m_outputTarget, m_connectedFile);
        writeMolvaneCollectionStart(stream, collection->count());
        for (WzGraphicBase *base : collection->graphics()) {
            auto *graphic = static_cast<MolvaneWidget *>(base);
            writeMolvaneGraphicRecord(stream, graphic->html(), graphic->options(), graphic->mode(),
                graphic->appliedZoom(), graphic->parameters());
        }
        writeMolvaneCollectionEnd(stream, collection->currentIndex());
        stream << saveGeometry() << saveState(0);
        written = stream.status() == QDataStream::Ok && output.commit();
        QApplication::restoreOverrideCursor();
    }
    if (!written) {
        notifyUser(this,
            {QMessageBox::Warning, QStringLiteral("Quenra"),
                tr("Cannot write file %1:\n%2.")
                    .arg(QDir::toNativeSeparators(file), output.errorString())});
        return false;
    }
    setCurrentFile(file);
    setModified(false);
    collection->setDocumentSaved();
    return true;
}

void MolvaneWindow::refuseDocument(const QString &fileName, const QString &reason)
{
    documents().setRefusalReported();
    notifyUser(this,
        {QMessageBox::Warning, productDisplayName(),
            tr("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(fileName), reason)});
}

bool MolvaneWindow::readCollectionDocument(
    const QString &fileName, MolvaneCollection *collection, QByteArray *windowData)
{
    // The shell's reader checks the whole file before the collection's graphics are replaced.
    CollectionDocumentWindow window;
    QString reason;
    collection->beginAddingGraphics();
    const bool read = readCollectionDocumentFile(fileName, *collection, &window, &reason);
    collection->endAddingGraphics();
    if (!read) {
        refuseDocument(fileName, reason);
        return false;
    }
    if (windowData)
        *windowData = window.geometry;
    return true;
}

void MolvaneWindow::fillCollection(MolvaneCollection *collection, MolvaneDocumentContents &contents)
{
    std::vector<WzGraphicBase *> previous(
        collection->graphics().begin(), collection->graphics().end());
    for (WzGraphicBase *graphic : previous)
        collection->deleteWidget(graphic);
    // Only the graphic that ends up current is loaded into the entry box.
    collection->beginAddingGraphics();
    for (MolvaneGraphicRecord &record : contents.graphics) {
        auto *graphic = new MolvaneWidget(collection, record.options);
        graphic->setOwner(collection->defaultOwner());
        graphic->setUsername(collection->defaultUsername());
        graphic->setHtml(record.html);
        graphic->setMode(record.mode);
        if (record.zoom)
            graphic->restoreAppliedZoom(*record.zoom);
        if (record.parameters)
            graphic->parameters() = *record.parameters;
        collection->addGraphic(graphic);
    }
    const int current = contents.currentIndex;
    if (current >= 0 && current < collection->count())
        collection->changeSelection(collection->graphicAt(current));
    collection->endAddingGraphics();
}

bool MolvaneWindow::readDocument(
    QString fileName, WzGraphicCollection *collection, QByteArray *windowData)
{
    auto *target = qobject_cast<MolvaneCollection *>(collection);
    if (!target)
        return false;
    if (m_oleStatus == OleStatus::oleEdit)
        m_adjustStore->markRunning();
    if (isCollectionDocumentFile(fileName))
        return readCollectionDocument(fileName, target, windowData);

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        refuseDocument(fileName, file.errorString());
        return false;
    }
    // The read and the entry box's form for the current graphic each ask for the zoom.
    const ViewZoomHold zoomHold;
    // The record readers step back over each end marker they read: in memory that is free, on
    // the file it would read the disk again for every graphic.
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    WzMOptions defaults;
    defaults.load(WzMOptions::defaultsGroup());
    MolvaneDocumentContents contents;
    switch (readMolvaneDocument(buffer, contents, defaults, storedViewZoom())) {
    case MolvaneReadResult::Read:
        break;
    case MolvaneReadResult::NotADocument:
        refuseDocument(fileName, tr("it is not a %1 document").arg(productDisplayName()));
        return false;
    case MolvaneReadResult::Newer:
        refuseDocument(
            fileName, tr("it was written by a newer version of %1").arg(productDisplayName()));
        return false;
    case MolvaneReadResult::Damaged:
        refuseDocument(fileName, tr("it is damaged"));
        return false;
    }
    if (contents.form == MolvaneDocumentForm::Document) {
        // A merge reads into a collection of its own and keeps the window's target and file.
        if (target == m_collection) {
            m_outputTarget = contents.outputTarget;
            m_connectedFile = contents.connectedFile;
        }
        if (windowData)
            *windowData = contents.geometry;
    }
    if (contents.replacesGraphics)
        fillCollection(target, contents);
    return true;
}

bool MolvaneWindow::documentReadable(const QString &fileName)
{
    MolvaneCollection probe(nullptr);
    QByteArray windowData;
    return readDocument(fileName, &probe, &windowData);
}

int MolvaneWindow::mergeDocument(QString fileName, QByteArray *windowData)
{
    MolvaneCollection *collection = molvaneCollection();
    if (!collection)
        return 0;
    MolvaneCollection merged(nullptr);
    if (!readDocument(fileName, &merged, windowData))
        return 0;
    QRect rectangle = geometry();
    rectangle.setHeight(rectangle.height() + 75);
    const QList<WzGraphicBase *> graphics = merged.graphics();
    // The graphics move to this collection: the temporary one must not delete them.
    merged.clear();
    collection->beginAddingGraphics();
    for (WzGraphicBase *graphic : graphics) {
        graphic->setParent(collection);
        collection->addGraphic(graphic);
        graphic->setCollection(collection);
        graphic->setWindowRect(rectangle);
        graphic->setGeometry(rectangle);
    }
    collection->endAddingGraphics();
    return int(graphics.size());
}
