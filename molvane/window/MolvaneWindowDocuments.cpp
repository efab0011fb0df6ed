/*
 * Moves a document between the window and the disk. Writing streams a header, the graphics, the
 * current index and the window's geometry in a fixed order, and the old file is replaced only once
 * all of it has succeeded. Reading leaves the window's own graphics alone: it fills a
 * DocumentFileContents for the caller, or returns null after refuseDocument has told the user why.
 * Two forms are read, the collection document and Molvane's own, and both end in the same contents
 * type.
 */
#include "MolvaneWindow.h"

#include "CollectionDocument.h"
#include "DocumentFileContents.h"
#include "MolvaneCollection.h"
#include "MolvaneDocumentStream.h"
#include "MolvaneGraphicContent.h"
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
    // Without a collection the file is not even opened, and the command ends in the warning below
    // with false.
    MolvaneCollection *collection = molvaneCollection();
    QSaveFile output(file);
    bool written = false;
    if (collection && output.open(QIODevice::WriteOnly)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QDataStream stream(&output);
        // The version is fixed before the first write, so the encoding does not depend on the Qt
        // release the program runs with.
        stream.setVersion(MolvaneDocument::streamVersion);
        writeMolvaneDocumentHeader(stream, m_outputTarget, m_connectedFile);
        // The count precedes the records, so it has to equal the number of records the loop then
        // writes.
        writeMolvaneCollectionStart(stream, collection->count());
        for (WzGraphicBase *base : collection->graphics()) {
            auto *graphic = static_cast<MolvaneWidget *>(base);
            writeMolvaneGraphicRecord(stream, graphic->html(), graphic->options(), graphic->mode(),
                graphic->appliedZoom(), graphic->parameters());
        }
        writeMolvaneCollectionEnd(stream, collection->currentIndex());
        // The 0 is the state version: QMainWindow::restoreState accepts the state only when given
        // the same number.
        stream << saveGeometry() << saveState(0);
        // A stream error short-circuits the commit; QSaveFile then discards its temporary file and
        // the previous document stays as it was.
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
    // The file name, the modified flag and the saved mark change only after the commit, so a
    // failed save leaves the document marked as it was.
    setCurrentFile(file);
    setModified(false);
    collection->setDocumentSaved();
    return true;
}

void MolvaneWindow::refuseDocument(const QString &fileName, const QString &reason)
{
    // The refusal is recorded before the user is notified, so the record already stands while the
    // message is shown.
    documents().setRefusalReported();
    notifyUser(this,
        {QMessageBox::Warning, productDisplayName(),
            tr("Cannot read file %1:\n%2.").arg(QDir::toNativeSeparators(fileName), reason)});
}

std::unique_ptr<DocumentFileContents> MolvaneWindow::readDocumentContents(const QString &fileName)
{
    // This comes before the file is looked at, so the mark stands even when the document is then
    // refused.
    if (m_oleStatus == OleStatus::oleEdit)
        m_adjustStore->markRunning();
    auto contents = std::make_unique<DocumentFileContents>();
    if (isCollectionDocumentFile(fileName)) {
        QString reason;
        // A failed read may leave the contents partly filled; returning null drops them, so the
        // caller gets a whole document or none.
        if (!readCollectionDocumentFile(fileName, *contents, &reason)) {
            refuseDocument(fileName, reason);
            return nullptr;
        }
        return contents;
    }

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        refuseDocument(fileName, file.errorString());
        return nullptr;
    }
    // The read and the entry box's form for the current graphic each ask for the zoom.
    const ViewZoomHold zoomHold;
    // The record readers step back over each end marker they read: in memory that is free, on
    // the file it would read the disk again for every graphic.
    QByteArray bytes = file.readAll();
    // QBuffer works on the array itself, not a copy, so bytes has to outlive the reading below.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    WzMOptions defaults;
    defaults.load(WzMOptions::defaultsGroup());
    MolvaneDocumentContents read;
    switch (readMolvaneDocument(buffer, read, defaults, storedViewZoom())) {
    case MolvaneReadResult::Read:
        break;
    case MolvaneReadResult::NotADocument:
        refuseDocument(fileName, tr("it is not a %1 document").arg(productDisplayName()));
        return nullptr;
    case MolvaneReadResult::Newer:
        refuseDocument(
            fileName, tr("it was written by a newer version of %1").arg(productDisplayName()));
        return nullptr;
    case MolvaneReadResult::Damaged:
        refuseDocument(fileName, tr("it is damaged"));
        return nullptr;
    }
    // Other forms bring no output target, connected file or geometry, so those fields keep their
    // defaults and carriesConnection is not set here.
    if (read.form == MolvaneDocumentForm::Document) {
        contents->carriesConnection = true;
        contents->outputTarget = read.outputTarget;
        contents->connectedFile = read.connectedFile;
        contents->geometry = read.geometry;
    }
    contents->replacesGraphics = read.replacesGraphics;
    contents->graphics.reserve(read.graphics.size());
    // The records are taken by non-const reference because their texts and options are moved out;
    // read.graphics is not usable for them afterwards.
    for (MolvaneGraphicRecord &graphic : read.graphics) {
        MolvaneGraphicContent content {std::move(graphic.html), std::move(graphic.options),
            graphic.mode, graphic.zoom, std::nullopt};
        if (graphic.parameters)
            content.parameters = std::move(*graphic.parameters);
        WzGraphicRecord record;
        record.content
            = std::make_shared<WzGraphicContentOf<MolvaneGraphicContent>>(std::move(content));
        contents->graphics.push_back(std::move(record));
    }
    // A stored index outside the graphics leaves the last one current.
    const int count = int(contents->graphics.size());
    // With three graphics a stored index of 1 stays 1, while 7 or -1 becomes 2; with no graphics
    // the result is -1.
    contents->currentIndex
        = read.currentIndex >= 0 && read.currentIndex < count ? read.currentIndex : count - 1;
    return contents;
}
