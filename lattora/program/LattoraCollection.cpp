/*
 * Keeps the editing bars and the stored record in step with the collection's graphics. When the
 * selection changes, updateSelected points the display bar at the current graphic's options and
 * structure data, then syncEntryBars shows its formula and binds the font bar. Typed text goes the
 * other way, through updateFromTextEditor into the graphic. A stored record passes from readStream
 * through takeContents to replaceGraphics, and graphicFromRecord turns a record into a widget. The
 * bars hold pointers into a graphic, so they must be bound again whenever another one becomes
 * current.
 */
#include "LattoraCollection.h"

#include "DocumentFileContents.h"
#include "LattoraDocumentFile.h"
#include "LattoraDocumentStream.h"
#include "LattoraWidget.h"
#include "ProgramLogging.h"
#include "WzLDisplayOptionsBar.h"
#include "WzLOptions.h"

#include <QDataStream>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <vector>

LattoraCollection::LattoraCollection(WzMainWindow *window)
    : WzGraphicCollection(nullptr)
    , m_displayBar(new WzLDisplayOptionsBar)
{
    setFocusPolicy(Qt::StrongFocus);
    m_displayBar->connectButtons();
    setBackground(QColor(100, 255, 100, 50));
    connect(
        m_displayBar.data(), &WzLDisplayOptionsBar::needUpdate, this, &LattoraCollection::update);
    connect(this, &WzGraphicCollection::updateSelection, this, &LattoraCollection::updateSelected);
    setZoom(1.0);
    m_window = window;
}

LattoraCollection::~LattoraCollection()
{
    // If a tool bar has already deleted the bar, the QPointer is null and this delete does
    // nothing.
    delete m_displayBar.data();
}

WzLDisplayOptionsBar *LattoraCollection::displayOptionsBar() const
{
    return m_displayBar.data();
}

QLineEdit *LattoraCollection::entryLine() const
{
    return m_entryLine.data();
}

void LattoraCollection::setEntryLine(QLineEdit *line)
{
    // The line stays the property of the window; the QPointer turns null when the line is
    // destroyed, so later calls can test for it.
    m_entryLine = line;
    if (m_entryLine)
        m_entryLine->clear();
}

LattoraWidget *LattoraCollection::currentLattoraGraphic() const
{
    return qobject_cast<LattoraWidget *>(currentGraphic());
}

WzLOptions LattoraCollection::newGraphicOptions()
{
    WzLOptions options;
    options.loadSettings(QStringLiteral("Default"));
    return options;
}

void LattoraCollection::addGraphic(
    WzGraphicBase *graphic, WzGraphicBase *before, WzGraphicBase *after)
{
    WzGraphicCollection::addGraphic(graphic, before, after);
    syncEntryBars(qobject_cast<LattoraWidget *>(graphic));
}

WzGraphicBase *LattoraCollection::createGraphic(const QString &owner, const QString &username)
{
    auto *graphic = new LattoraWidget(this);
    graphic->setOwner(owner);
    graphic->setUsername(username);
    return graphic;
}

void LattoraCollection::bindFontBar(WzLOptions *options)
{
    if (m_bindFontBar)
        m_bindFontBar(options);
}

void LattoraCollection::syncEntryBars(LattoraWidget *graphic)
{
    // Unbinding comes first, so that with no current graphic the font bar is not left editing the
    // options of an earlier one.
    bindFontBar(nullptr);
    if (graphic && m_entryLine) {
        // Showing the formula is no edit of it. Passed on, it would repaint the graphic, which
        // moves the film strip's selection, which selects the graphic again while its formula
        // is the blank of a first repaint: the line would keep that blank and the next key
        // would replace the formula.
        const QSignalBlocker showingOnly(m_entryLine);
        // An empty formula empties the line too: a line left with the previous graphic's
        // formula would write it into this graphic with the next keystroke.
        if (graphic->raw().isEmpty())
            m_entryLine->clear();
        else
            m_entryLine->setText(graphic->raw());
    }
    // The font bar follows the current graphic, not the argument: after addGraphic the two can
    // differ, and the entry line then shows the added one.
    if (LattoraWidget *current = currentLattoraGraphic())
        bindFontBar(&current->options());
}

void LattoraCollection::update()
{
    // The qualified name is needed: this slot hides QWidget::update, and an unqualified call would
    // recurse without end.
    QWidget::update();
}

void LattoraCollection::updateFromTextEditor(const QString &text, bool first)
{
    LattoraWidget *graphic = currentLattoraGraphic();
    if (!graphic)
        return;
    if (first) {
        graphic->setRaw(QStringLiteral(" "));
        graphic->updateAll();
    }
    graphic->setRaw(text);
    graphic->updateAll();
    emit graphic->needUpdate();
}

void LattoraCollection::scrollValueChanged(int)
{
}

void LattoraCollection::moveCursorToBlock(int)
{
}

void LattoraCollection::textEditChanged()
{
}

void LattoraCollection::textEditScrollValueChanged(int)
{
}

void LattoraCollection::updateSelected()
{
    LattoraWidget *graphic = currentLattoraGraphic();
    if (m_displayBar) {
        // Both pointers lead into the graphic itself, so a press in the bar edits it directly.
        // Null for both leaves the bar nothing to change.
        m_displayBar->setOptions(graphic ? &graphic->options() : nullptr);
        m_displayBar->setStructureData(graphic ? &graphic->structureData() : nullptr);
        m_displayBar->syncButtons();
    }
    syncEntryBars(graphic);
}

void LattoraCollection::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        if (event->angleDelta().y() > 0)
            emit incZoom();
        else
            emit decZoom();
        event->accept();
    } else {
        event->ignore();
    }
    update();
}

void LattoraCollection::writeStream(QDataStream &stream)
{
    // The count goes ahead of the graphics and the current index after them. The cast below is
    // unchecked, so the collection must hold nothing but LattoraWidget graphics.
    writeLattoraCollectionStart(stream, qint32(count()));
    for (WzGraphicBase *graphic : graphics())
        static_cast<LattoraWidget *>(graphic)->writeStream(stream);
    writeLattoraCollectionEnd(stream, qint32(currentIndex()));
}

bool LattoraCollection::readStream(QDataStream &stream)
{
    // The record is read from the device beneath the stream, so a stream without one is refused
    // here.
    if (!stream.device())
        return false;
    LattoraDocumentContents contents;
    const LattoraReadResult result
        = readLattoraCollectionOrLegacy(*stream.device(), contents, newGraphicOptions());
    if (result != LattoraReadResult::Read) {
        qCDebug(wzLattoraProgram) << "Collection record refused";
        return false;
    }
    takeContents(contents);
    return true;
}

void LattoraCollection::takeContents(LattoraDocumentContents &contents)
{
    if (!contents.replacesGraphics)
        return;
    DocumentFileContents records;
    // The graphics are moved out of contents, so the caller must not use them afterwards.
    moveLattoraGraphicRecords(contents, records);
    replaceGraphics(records.graphics, records.currentIndex);
}

WzGraphicBase *LattoraCollection::graphicFromRecord(const WzGraphicRecord &record)
{
    const auto *content = record.payload<LattoraGraphicRecord>();
    if (!content)
        return WzGraphicCollection::graphicFromRecord(record);
    auto *graphic = new LattoraWidget(this);
    graphic->setOwner(defaultOwner());
    graphic->setUsername(defaultUsername());
    // Clicks are divided by the zoom this collection paints with.
    graphic->setViewZoom(viewZoom());
    graphic->setRaw(content->formula);
    // Overwrites the "Default" settings that the widget's constructor loaded.
    graphic->options() = content->options;
    graphic->structureData() = content->data;
    return graphic;
}
