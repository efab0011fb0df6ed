/*
 * Carries out the main window's edit commands and keeps the film strip in step with the
 * collection. Commands on the current graphic look it up at each call and do nothing when there is
 * none. Deleting and moving change the collection first, then have the window rebuild the strip
 * and mark the document modified. Rebuilding reads everything from the collection, which alone
 * holds the order and the current choice.
 */
#include "WzEditCommands.h"

#include "ImageUtilities.h"
#include "ShellLogging.h"
#include "UserNotifier.h"
#include "WzFilmStrip.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzGraphicProperties.h"
#include "WzMainWindow.h"

#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>
#include <QUrl>

#include <memory>

WzEditCommands::WzEditCommands(WzMainWindow &window)
    : m_window(window)
{
}

WzGraphicBase *WzEditCommands::currentGraphic() const
{
    WzGraphicCollection *collection = m_window.collection();
    return collection ? collection->currentGraphic() : nullptr;
}

void WzEditCommands::editUndo()
{
    WzGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return;
    graphic->undo();
    emit m_window.undoRedoCalled();
    // The collection needs no null check here: currentGraphic() found the graphic in it.
    m_window.collection()->update();
}

void WzEditCommands::editRedo()
{
    WzGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return;
    graphic->redo();
    emit m_window.undoRedoCalled();
    m_window.collection()->update();
}

void WzEditCommands::editSelectAll()
{
    if (WzGraphicBase *graphic = currentGraphic())
        graphic->selectAll();
}

void WzEditCommands::editCopy()
{
    WzGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return;
    WzGraphicCollection *collection = m_window.collection();
    // The id is renewed before anything is rendered, so the image and the SVG are both made from
    // the graphic under its new id.
    graphic->createNewID();
    int dpi = collection->useHighResolution ? collection->highExportDpi()
                                            : collection->normalExportDpi();
    const std::unique_ptr<QImage> image = collection->renderCurrentImage(dpi, true, true);
    // Without a picture the command ends here, before the clipboard, the tracking or the modified
    // mark is touched.
    if (!image || image->isNull())
        return;
    extendImageRows(*image, true, 576, -1.0);
    collection->setTracking(true);
    // setImage replaces the whole clipboard content, so the SVG can only be added after it.
    QGuiApplication::clipboard()->setImage(*image);
    // Beside the image, when the preferences ask for it; the SVG keeps the graphic's data.
    m_window.addSVGToClipboard();
    m_window.markModified();
}

void WzEditCommands::editDegRad()
{
    WzGlobalParameters *parameters = m_window.currentGlobalParameters();
    WzGraphicBase *graphic = currentGraphic();
    if (!parameters || !graphic)
        return;
    // The angle unit belongs to the window's global parameters, not to the graphic. It is switched
    // first, so that the graphic's update and the tool bar's refresh below find the new unit.
    parameters->useDegrees = !parameters->useDegrees;
    graphic->parametersChanged();
    graphic->updateAll();
    m_window.updateMainToolbar();
}

void WzEditCommands::editGraphicProperties()
{
    WzGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return;
    WzGraphicProperties dialog(nullptr);
    dialog.owner->setText(graphic->owner());
    dialog.created->setText(graphic->created().toLocalTime().toString(Qt::TextDate));
    dialog.setThumbnail(graphic->thumbnail());
    dialog.tags->setText(graphic->tags());
    dialog.meta->setText(graphic->meta());
    // Cancelling leaves the graphic and both records as they were, because the dialog works on
    // copies of the texts.
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    const QString tags = dialog.tags->text();
    const QString meta = dialog.meta->text();
    // Accepting what was shown changes nothing, so nothing is stored and nothing is made public.
    if (tags == graphic->tags() && meta == graphic->meta())
        return;
    graphic->setTags(tags);
    graphic->setMeta(meta);
    // This is a reference: the window's own last record takes the new tags, the meta text and the
    // public permission, and keeps them after the save.
    WzGraphicsDatabaseRecord &lastOwn = m_window.m_lastOwnRecord;
    lastOwn.permissions = QStringLiteral("public");
    lastOwn.tags = tags;
    lastOwn.meta = meta;
    // Built after the setters, so that it holds the new tags and meta text. Its permissions are
    // the graphic's own; "public" is set only on the last own record.
    WzGraphicsDatabaseRecord record = graphic->toRecord();
    m_window.saveGraphicRecord(record);
    m_window.saveGraphicRecord(lastOwn);
}

void WzEditCommands::followLink()
{
    WzGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return;
    // A link comes with the graphic's data: only web addresses are opened.
    const QUrl url(graphic->meta(), QUrl::StrictMode);
    // The link is the same meta text that the properties dialog edits, so it can be any text. An
    // empty one is not a valid URL, and one without a scheme matches neither name; both end in the
    // refusal below.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCDebug(wzShell) << "Link not opened: not a web address";
        return;
    }
    openUrlInBrowser(url);
}

void WzEditCommands::ensureGraphicsRectDefined()
{
    if (!m_window.productTraits().resetsEmptyGraphicRect)
        return;
    WzGraphicBase *graphic = currentGraphic();
    // Only a width of exactly 0 counts as undefined; the height is not looked at, and a rectangle
    // with a width is kept.
    if (graphic && graphic->rect().width() == 0)
        graphic->resetRect();
}

void WzEditCommands::deleteGraphic(WzGraphicBase *deletedWidget)
{
    if (WzGraphicCollection *collection = m_window.collection())
        collection->deleteWidget(deletedWidget);
    // Rebuilt only after the collection has dropped the graphic; an earlier rebuild would list it
    // again.
    m_window.rebuildFilmStrip();
    m_window.markModified();
}

void WzEditCommands::moveLeft(WzGraphicBase *widget)
{
    if (WzGraphicCollection *collection = m_window.collection())
        collection->moveLeft(widget);
    m_window.rebuildFilmStrip();
    m_window.markModified();
}

void WzEditCommands::moveRight(WzGraphicBase *widget)
{
    if (WzGraphicCollection *collection = m_window.collection())
        collection->moveRight(widget);
    m_window.rebuildFilmStrip();
    m_window.markModified();
}

void WzEditCommands::updateList(const QList<WzGraphicBase *> &list)
{
    WzGraphicCollection *collection = m_window.collection();
    if (!collection)
        return;
    // A thumbnail dragged to another place is an edit like a move with the arrows; a drag that
    // ends where it began is none.
    const bool reordered
        = list.size() == collection->graphics().size() && list != collection->graphics();
    // Handed over only after the comparison above, which needs the collection's old order. With A,
    // B in the collection, the list B, A counts as reordered; a list of another length is passed
    // on but does not mark the document modified.
    collection->updateList(list);
    if (reordered)
        m_window.markModified();
}

void WzEditCommands::rebuildFilmStrip()
{
    WzFilmStrip *filmStrip = m_window.filmStrip();
    if (!filmStrip)
        return;
    WzGraphicCollection *collection = m_window.collection();
    // Cleared even without a collection, so that no thumbnails of a former one remain; the tool
    // bar is then hidden below.
    filmStrip->clear();
    if (collection) {
        for (WzGraphicBase *graphic : collection->graphics())
            filmStrip->addGraphic(graphic);
        // The strip shows the collection's choice; it is no new choice of the user's.
        const QSignalBlocker quiet(filmStrip);
        filmStrip->setCurrentGraphic(collection->currentGraphic());
    }
    // The blocker ended with the block above, so the strip emits its signals again from here on.
    filmStrip->update();
    // Nothing else shows a document's further graphics: the strip appears as soon as there is
    // more than one to choose from.
    if (QToolBar *graphsToolBar = m_window.graphsToolBar())
        graphsToolBar->setVisible(collection && collection->count() > 1);
}
