/*
 * Lets QLineEdit finish its own focus handling before announcing the change, so receivers find the
 * field already updated.
 */
#include "WzKBLineEdit.h"

WzKBLineEdit::WzKBLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void WzKBLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit focusIn();
}

void WzKBLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    emit focusOut();
}
