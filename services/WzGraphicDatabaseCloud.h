#pragma once

#include "WzGraphicsDatabaseRecord.h"

#include <QObject>
#include <QString>

// Client of the cloud graphic library. Until its protocol is built it is never connected: every
// request answers false at once and recordAvailable is never emitted, so a caller can tell the
// user instead of waiting. A connected client emits recordAvailable once per request it sent,
// and never for a request that was cancelled.
class WzGraphicDatabaseCloud : public QObject
{
    Q_OBJECT

public:
    WzGraphicDatabaseCloud();

    void setOwner(const QString &owner);
    QString owner() const { return m_owner; }
    // Asks for the record with that id; the answer text arrives through recordAvailable. False
    // when no request was sent (not connected).
    virtual bool requestRecord(const QString &id);
    // Drops the request in progress, so that its answer never arrives.
    virtual void cancelRequest();
    // False when no request was sent (not connected).
    virtual bool deleteRecord(const QString &id, const QString &owner);

    // The record of an answer text: items "name:value" separated by "***,***" before the first
    // "***!***"; the data is the items data and data1 to data5 joined in that order. Unknown or
    // malformed items are ignored; an answer without a record gives a record with no owner.
    static WzGraphicsDatabaseRecord parseRecord(const QString &text);

signals:
    void recordAvailable(QString record);

private:
    QString m_owner;
};
