#pragma once

#include <QBitArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QUuid>

class QImage;

// What a stamp decoder found: a null id and mode -1 when no valid stamp was there.
struct StampedGraphicId
{
    QUuid id;
    int mode = -1;
    quint8 yearCode = 0;
};

// A graphic's id hidden in faint coloured blocks along the four edges of a rendered image, so
// a pasted image can be traced back to its graphic. Modes 1 and 2 paint nothing; colour style
// 0 is near white and opaque, style 1 nearly transparent (for transparent backgrounds).
void stampGraphicId(QImage &image, const QUuid &id, int colourStyle, int mode, int size);

// The 51 block colours of a stamp; empty for a colour style other than 0 and 1.
QList<QColor> graphicIdStampRows(const QUuid &id, int colourStyle, int mode, int yearCode);

// The 152 bits of the 38-digit payload followed by one zero bit.
QBitArray graphicIdBits(const QUuid &id, int mode, int yearCode);

// Searches the four edges (top, right, bottom, left) for a stamp whose check digits match.
StampedGraphicId decodeImageIdStamps(const QImage &image);

// One edge's 51 sampled colours, tried as style 0 and then as style 1.
StampedGraphicId decodeStampRow(const QList<QColor> &colours);

StampedGraphicId decodeStampColours(const QList<QColor> &colours, int colourStyle);

// "{0123abcd-...}" to "0123abcd...": braces and dashes removed, lower case.
QString compactUuidText(const QString &text);

// A 32-character text back to the braced 8-4-4-4-12 form (case kept); other texts unchanged.
QString expandUuidText(const QString &text);
