/*
 * Starts a font at 10-point Arial and leaves its colour invalid.
 */
#include "WzFontColor.h"

#include <QString>

WzFontColor::WzFontColor()
    : font(QStringLiteral("Arial"), 10)
{
}
