#pragma once

#include <QString>
#include <QtGlobal>

class QDataStream;

// Stored stream records end with a marker text: "/", the record's name and "/". A reader that
// does not read a record's payload (a version it does not know) finds the marker's bytes ahead
// and goes on after it, so the records that follow are read from their first byte.

QString recordEndMarker(const QString &recordName);

// Moves the stream's device past the end marker of the record named, looked for at most
// searchBytes ahead in the stream's own version and byte order. False, with the position left
// as it was, when no marker is in reach.
bool skipPastRecordEndMarker(QDataStream &stream, const QString &recordName, qint64 searchBytes);
