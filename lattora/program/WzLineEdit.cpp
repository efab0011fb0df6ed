#include "WzLineEdit.h"

#include <QFocusEvent>

WzLineEdit::WzLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void WzLineEdit::focusOutEvent(QFocusEvent *event)
{
    // QLineEdit would drop the selection and emit editingFinished here.
    event->accept();
}
