/*
 * Finds a record's end by writing its marker as the stream itself would and searching the bytes
 * ahead for that pattern.
 */
#include "StreamRecordMarkers.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

QString recordEndMarker(const QString &recordName)
{
    return QLatin1Char('/') + recordName + QLatin1Char('/');
}

bool skipPastRecordEndMarker(QDataStream &stream, const QString &recordName, qint64 searchBytes)
{
    QIODevice *device = stream.device();
    if (!device || searchBytes < 0)
        return false;
    QByteArray marker;
    QDataStream markerStream(&marker, QIODevice::WriteOnly);
    markerStream.setVersion(stream.version());
    markerStream.setByteOrder(stream.byteOrder());
    markerStream << recordEndMarker(recordName);
    const qint64 start = device->pos();
    // peek() does not move the device, and the added marker length lets a marker that starts
    // exactly searchBytes ahead be seen whole.
    const QByteArray ahead = device->peek(searchBytes + marker.size());
    const qsizetype at = ahead.indexOf(marker);
    return at >= 0 && device->seek(start + at + marker.size());
}
