/*
 * Makes fresh ids and decodes the thumbnail text, putting "+" back for "(" because Base64 has no
 * "(" in its alphabet.
 */
#include "WzGraphicsDatabaseRecord.h"

#include <QByteArray>
#include <QImage>
#include <QUuid>

void WzGraphicsDatabaseRecord::newGraphicId()
{
    id = QUuid::createUuid().toString();
}

QImage WzGraphicsDatabaseRecord::thumbImage() const
{
    QString text = thumb;
    text.replace(QLatin1Char('('), QLatin1Char('+'));
    QImage image;
    image.loadFromData(QByteArray::fromBase64(text.toLatin1()), "PNG");
    return image;
}
