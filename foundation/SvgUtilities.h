#pragma once

#include <QString>

// Corrections to the SVG text that Qt's SVG generator writes for an exported graphic.

// The value of the first height="..." attribute set to the height in millimetres (written with
// "." as decimal point): the characters after the quote up to the first following "mm" are
// replaced. Without such an attribute or such a "mm" the text comes back unchanged.
QString setSvgHeightAttribute(const QString &svgText, double heightMm);

// The same for the first width="..." attribute.
QString setSvgWidthAttribute(const QString &svgText, double widthMm);

// Removes attributes that only repeat SVG defaults (and the default widget font), then halves
// runs of blanks and of line ends three times over.
void tidySvgText(QString &text);
