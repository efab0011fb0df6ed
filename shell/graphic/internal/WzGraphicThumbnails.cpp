/*
 * Draws a horizontal strip of cells and turns mouse gestures into signals. Cell i starts at i
 * times the cell width minus the scroll offset, plus the drag offset while a drag runs; cellAt is
 * the way back from a position to an index. A press remembers the graphic and starts the timer, a
 * move scrolls or, once the timer has picked the thumbnail up, swaps cells, and the release
 * settles scroll, deletion, order and selection. The release tests the delete mark that the last
 * paint left behind. Cells hold guarded pointers, so a graphic read from one can be null.
 */
#include "WzGraphicThumbnails.h"

#include "NumberText.h"
#include "UserNotifier.h"
#include "ViewZoomHold.h"
#include "WzGraphicBase.h"
#include "WzPen.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int pickUpMilliseconds = 500;
// Cells further right than this past the first cell's width are not drawn.
constexpr int drawnWidthBeyond = 1500;

const QColor evenBackground(240, 255, 240);
const QColor oddBackground(220, 220, 255);
const QColor markColor(255, 128, 128);

} // namespace

WzGraphicThumbnails::WzGraphicThumbnails(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WzGraphicThumbnails"));
    resize(16, 16);
    setWindowTitle(tr("WzGraphicThumbnails"));
    QMetaObject::connectSlotsByName(this);
    // Right clicks are handled in mouseReleaseEvent; with this policy the widget leaves context
    // menus to its parent.
    setContextMenuPolicy(Qt::NoContextMenu);
    m_pressTimer.setSingleShot(true);
    m_pressTimer.setInterval(pickUpMilliseconds);
    connect(&m_pressTimer, &QTimer::timeout, this, &WzGraphicThumbnails::timerFired);
}

// Gives one entry per cell, null for a cell whose graphic is gone, so positions in the list match
// the indexes of the row.
QList<WzGraphicBase *> WzGraphicThumbnails::graphics() const
{
    QList<WzGraphicBase *> list;
    list.reserve(m_graphics.size());
    for (const QPointer<WzGraphicBase> &graphic : m_graphics)
        list.append(graphic.data());
    return list;
}

WzGraphicBase *WzGraphicThumbnails::graphicAt(int index) const
{
    return isValidIndex(index) ? m_graphics[index].data() : nullptr;
}

int WzGraphicThumbnails::cellAt(double x) const
{
    // Rounding down instead of towards zero keeps a position left of the row apart from the first
    // cell: at offset 0 and width 112, x = -5 gives -1, not 0. At offset 112, x = 250 gives 362 /
    // 112, so cell 3. The result is not checked against the row.
    return int(std::floor((x + m_scrollOffset) / m_thumbnailWidth));
}

void WzGraphicThumbnails::emitSelection()
{
    emit selectionChanged(graphicAt(m_selected));
}

// Changes the selection without emitting selectionChanged, so filling the row does not switch the
// current graphic.
int WzGraphicThumbnails::addGraphic(WzGraphicBase *graphic)
{
    m_graphics.append(graphic);
    m_scrollOffset = 0.0;
    m_selected = int(m_graphics.size()) - 1;
    update();
    return m_selected;
}

void WzGraphicThumbnails::clear()
{
    m_graphics.clear();
    // A row filled again must select the current graphic again, even the one shown before.
    m_currentGraphic = nullptr;
    update();
}

void WzGraphicThumbnails::setCurrentGraphic(WzGraphicBase *graphic)
{
    if (graphic == m_currentGraphic)
        return;
    // Remembered even when the row does not hold the graphic; a repeated call with it then does
    // nothing until clear() or another graphic resets this.
    m_currentGraphic = graphic;
    // A graphic the row does not hold yet (one just made, before the row is filled again)
    // selects nothing: passing the old selection on would make another graphic current.
    const qsizetype at = m_graphics.lastIndexOf(graphic);
    if (at < 0)
        return;
    m_selected = int(at);
    emitSelection();
}

void WzGraphicThumbnails::selectAt(int x)
{
    const int count = int(m_graphics.size());
    // A position outside the row selects the nearest end: with 3 cells at offset 0, x = 400 gives
    // cell 3, which becomes 2. In an empty row the index stays negative and null is announced.
    m_selected = cellAt(x);
    if (m_selected >= count)
        m_selected = count - 1;
    if (m_selected < 0 && count > 0)
        m_selected = 0;
    update();
    emit selectionChanged(count > 0 ? graphicAt(m_selected) : nullptr);
}

void WzGraphicThumbnails::incStart()
{
    const int count = int(m_graphics.size());
    if (count == 0)
        return;
    // Scrolls by one cell and takes the step back if it would leave the row: with 3 cells the
    // limit is 336, so from 224 the step to 336 is undone.
    m_scrollOffset += m_thumbnailWidth;
    if (m_scrollOffset >= double(m_thumbnailWidth) * count)
        m_scrollOffset -= m_thumbnailWidth;
    update();
    // The selection moves on by one even when the scroll could not, and stops at the last cell.
    m_selected = std::min(m_selected + 1, count - 1);
    update();
    emitSelection();
}

void WzGraphicThumbnails::decStart()
{
    if (m_graphics.isEmpty())
        return;
    m_scrollOffset -= m_thumbnailWidth;
    // A step past the start is undone, not cut to 0: from 50 it leads to -62 and back to 50.
    if (m_scrollOffset < 0.0)
        m_scrollOffset += m_thumbnailWidth;
    m_selected = std::max(m_selected - 1, 0);
    update();
    emitSelection();
}

// Only asks for the move through the signal of the same name; the order of the row is left as it
// is.
void WzGraphicThumbnails::moveLeft()
{
    if (isValidIndex(m_selected))
        emit moveLeft(graphicAt(m_selected));
}

void WzGraphicThumbnails::moveRight()
{
    if (isValidIndex(m_selected))
        emit moveRight(graphicAt(m_selected));
}

void WzGraphicThumbnails::timerFired()
{
    // Only a left press sets m_pressed, and a move or a release clears it, so otherwise the
    // timeout just repaints. Selecting at the press position announces the picked-up graphic
    // before it is moved.
    if (m_pressed) {
        m_moving = true;
        m_pressed = false;
        selectAt(m_pressX);
        setCursor(Qt::OpenHandCursor);
    }
    update();
}

void WzGraphicThumbnails::mousePressEvent(QMouseEvent *event)
{
    m_moving = false;
    m_dragOffset = 0;
    m_pressTimer.start();
    const QPoint position = event->position().toPoint();
    m_mouseX = position.x();
    m_mouseY = position.y();
    if (event->button() != Qt::LeftButton)
        return;
    // Global coordinates keep the drag distance right even if the widget itself shifts under the
    // mouse.
    m_pressGlobalX = int(event->globalPosition().x());
    m_pressX = position.x();
    const int cell = cellAt(m_pressX);
    if (isValidIndex(cell))
        m_pressedGraphic = m_graphics[cell];
    m_pressed = true;
}

void WzGraphicThumbnails::mouseMoveEvent(QMouseEvent *event)
{
    // The first move cancels the pick-up: the timer may still fire but finds m_pressed false.
    m_pressed = false;
    const QPoint position = event->position().toPoint();
    m_mouseX = position.x();
    m_mouseY = position.y();
    if (!m_moving) {
        m_dragOffset = int(event->globalPosition().x()) - m_pressGlobalX;
        update();
        return;
    }
    // Looked up again on each move, because earlier swaps change the cell; -1 when the graphic has
    // been deleted meanwhile.
    const int from = m_pressedGraphic ? int(m_graphics.indexOf(m_pressedGraphic)) : -1;
    // Adding a half puts the change of target at the middle of a cell: at offset 0 and width 112,
    // x = 50 gives 0 and x = 60 gives 1. Right of the last cell's middle the result equals the
    // count and is ignored below.
    const int to = int(std::floor((m_mouseX + m_scrollOffset) / m_thumbnailWidth + 0.5));
    // The two cells trade places, so a fast jump over several cells leaves those in between where
    // they are.
    if (isValidIndex(from) && isValidIndex(to) && from != to)
        m_graphics.swapItemsAt(from, to);
    update();
}

void WzGraphicThumbnails::confirmDelete()
{
    const QMessageBox::StandardButton answer = notifyUser(this,
        UserNotice {QMessageBox::Warning, tr("Confirm Delete"), tr("Really Delete?"),
            QMessageBox::Yes | QMessageBox::No});
    if (answer != QMessageBox::Yes)
        return;
    // The neighbour is chosen among the thumbnails that stay, so the graphic about to go is
    // never announced as the new selection.
    WzGraphicBase *deleted = graphicAt(m_selected);
    m_graphics.removeAt(m_selected);
    // The left neighbour takes over, or the new first cell when the first was deleted: removing
    // cell 2 gives 1, removing cell 0 gives 0. Removing the only one leaves -1 and announces no
    // selection.
    --m_selected;
    if (m_selected == -1 && !m_graphics.isEmpty())
        m_selected = 0;
    update();
    if (isValidIndex(m_selected))
        emitSelection();
    // Comes last, when the row has let the graphic go, so a listener may delete it. The pointer is
    // null if the cell was already empty.
    emit deleteWidget(deleted);
}

void WzGraphicThumbnails::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressTimer.stop();
    m_pressed = false;
    const QPoint position = event->position().toPoint();
    if (!m_moving) {
        m_dragOffset = int(event->globalPosition().x()) - m_pressGlobalX;
        const double last = double(m_thumbnailWidth) * (m_graphics.size() - 1);
        // Makes the drag permanent, between 0 and the start of the last cell: offset 20 dragged
        // right by 30 gives -10, hence 0. For an empty row the upper bound is -112, and the outer
        // max still yields 0.
        m_scrollOffset = std::max(0.0, std::min(m_scrollOffset - m_dragOffset, last));
    }
    if (event->button() == Qt::LeftButton) {
        if (m_deleteMark.contains(position) && isValidIndex(m_selected))
            confirmDelete();
        if (m_moving)
            emit updateList(graphics());
        // A drag that scrolled does not select. After a deletion this picks the thumbnail that has
        // moved under the mouse.
        if ((!m_moving && m_dragOffset == 0) || m_moving)
            selectAt(position.x());
    } else if (event->button() == Qt::RightButton) {
        // Selecting first makes the edit request concern the thumbnail under the mouse.
        selectAt(position.x());
        update();
        if (isValidIndex(m_selected))
            emit editSelection(graphicAt(m_selected));
    }
    m_dragOffset = 0;
    // Ends the drawing of the floating thumbnail; m_moving itself stays set until the next press.
    m_pressedGraphic = nullptr;
    setCursor(Qt::ArrowCursor);
    update();
}

// Qt sends this in place of the second press, so a double click does not start the pick-up timer
// again.
void WzGraphicThumbnails::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selectAt(event->position().toPoint().x());
}

void WzGraphicThumbnails::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A thumbnail drawn for the first time lays its graphic out at the stored view zoom.
    const ViewZoomHold zoomHold;
    const QFont font(QStringLiteral("Arial"), 8);
    WzPen pen(markColor);
    const double ascent = QFontMetricsF(font).ascent();
    for (qsizetype i = 0; i < m_graphics.size(); ++i) {
        // Adding the drag offset lets the row follow the mouse before the release stores the
        // scroll: cell 2 at offset 50, dragged by -20, is drawn at 224 - 50 - 20 = 154.
        const int x = int(double(m_thumbnailWidth) * i - m_scrollOffset + m_dragOffset);
        WzGraphicBase *graphic = m_graphics[i].data();
        if (x <= -m_thumbnailWidth || x >= m_thumbnailWidth + drawnWidthBeyond || !graphic)
            continue;
        QColor background = i % 2 == 0 ? evenBackground : oddBackground;
        graphic->drawThumbnailInRect(
            &painter, &background, x, 0, m_thumbnailWidth, m_thumbnailHeight);
        // The graphic's drawing may leave a transform behind, and the number has to be placed in
        // widget coordinates.
        painter.resetTransform();
        painter.setFont(font);
        painter.setPen(pen);
        // The y position is the text's baseline, so the ascent brings the top of the digits just
        // inside the cell.
        painter.drawText(x + 3, int(ascent + 1.0), numberToText(double(i + 1)));
    }
    if (!m_graphics.isEmpty()) {
        pen.setWidthPoints(2);
        painter.setPen(pen);
        painter.setBrush(Qt::transparent);
        painter.drawRect(
            int(double(m_thumbnailWidth) * m_selected - m_scrollOffset + m_dragOffset + 1.0), 1,
            m_thumbnailWidth - 2, m_thumbnailHeight - 2);
        pen.setWidthPoints(1);
        painter.setPen(pen);
        const double right
            = double(m_selected + 1) * m_thumbnailWidth - m_scrollOffset + m_dragOffset;
        painter.drawLine(QPointF(right - 15, 9), QPointF(right - 9, 15));
        painter.drawLine(QPointF(right - 15, 15), QPointF(right - 9, 9));
        // Stored where the cross was drawn, drag included: with cell 0 selected at offset 0, right
        // is 112 and the mark starts at x = 97. An empty row leaves the old mark in place, which
        // is why the release also checks the index.
        m_deleteMark = QRect(int(right - 15), 9, 6, 6);
    }
    // Drawn last so that it lies above the row, centred on the mouse horizontally with its top
    // edge at the mouse.
    if (m_moving && m_pressedGraphic) {
        QColor transparent(Qt::transparent);
        m_pressedGraphic->drawThumbnailInRect(&painter, &transparent,
            m_mouseX - m_thumbnailWidth / 2, m_mouseY, m_thumbnailWidth, m_thumbnailHeight);
    }
}
