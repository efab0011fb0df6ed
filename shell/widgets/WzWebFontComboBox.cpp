/*
 * Passes the font straight to QFontComboBox and adds no state.
 */
#include "WzWebFontComboBox.h"

WzWebFontComboBox::WzWebFontComboBox(QWidget *parent)
    : QFontComboBox(parent)
{
}

void WzWebFontComboBox::setCurrentFont(QFont f)
{
    QFontComboBox::setCurrentFont(f);
}
