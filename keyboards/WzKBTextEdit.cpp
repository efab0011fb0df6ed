/*
 * Turns focus changes and plain Tab or Shift+Tab into signals, leaving other keys and the focus
 * handling itself to QTextEdit.
 */
#include "WzKBTextEdit.h"

#include <QKeyEvent>

WzKBTextEdit::WzKBTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

void WzKBTextEdit::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    emit focusIn();
}

void WzKBTextEdit::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    emit focusOut();
}

void WzKBTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backtab
        || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier))) {
        event->accept();
        emit shiftTab();
        return;
    }
    // Masking out the keypad flag lets Tab pass with it, while Ctrl+Tab fails the test and reaches
    // QTextEdit.
    if (event->key() == Qt::Key_Tab && !(event->modifiers() & ~Qt::KeypadModifier)) {
        event->accept();
        emit tab();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
