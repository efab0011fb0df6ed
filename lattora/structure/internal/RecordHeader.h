#pragma once

#include <QDataStream>
#include <QString>

// Every structure record begins with its name and a version byte. False when the stream failed
// or the name is another record's; the version is read only after the right name.
inline bool readRecordHeader(QDataStream &stream, const QString &recordName, qint8 &version)
{
    QString name;
    stream >> name;
    if (stream.status() != QDataStream::Ok || name != recordName)
        return false;
    stream >> version;
    return stream.status() == QDataStream::Ok;
}
