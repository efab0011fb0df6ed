/*
 * Sets range, step and suffix, then shuts the line edit to typing.
 */
#include "WzZoomSpinBox.h"

#include <QLineEdit>

WzZoomSpinBox::WzZoomSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
    setRange(25, 500);
    setSingleStep(25);
    setSuffix(QStringLiteral("%"));
    lineEdit()->setReadOnly(true);
    lineEdit()->setEnabled(false);
}
