/*
 * Sorts key presses into those left to the parent and those that scroll.
 */
#include "WzScrollArea.h"

#include <QKeyEvent>

WzScrollArea::WzScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

void WzScrollArea::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool metaOnly = event->modifiers() == Qt::MetaModifier;
    // Qt numbers Left, Up, Right, Down, PageUp and PageDown in a row, so one range covers them.
    if (!metaOnly && key >= Qt::Key_Left && key <= Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    if (metaOnly && key >= Qt::Key_Left && key <= Qt::Key_Down)
        event->setModifiers(Qt::NoModifier);
    QAbstractScrollArea::keyPressEvent(event);
}
