#pragma once

#include "WzGraphicDatabaseCloud.h"

#include <QString>
#include <QStringList>

// A cloud library the tests answer themselves: it records what the window asks and emits the
// answer texts the test gives it.
class FakeCloud : public WzGraphicDatabaseCloud
{
public:
    bool requestRecord(const QString &id) override
    {
        if (!connected)
            return false;
        requested << id;
        return true;
    }
    void cancelRequest() override { ++cancels; }
    bool deleteRecord(const QString &id, const QString &owner) override
    {
        deleted << id + QLatin1Char('|') + owner;
        return connected;
    }
    void answer(const QString &text) { emit recordAvailable(text); }

    // An answer text of the service with these fields and the data of a library record.
    static QString answerText(
        const QString &owner, const QString &permissions, const QString &data, int product)
    {
        return QStringLiteral("owner:%1***,***user:someone***,***tags:topic***,***meta:"
                              "https://example.org***,***created:1700000000000***,***data:%2"
                              "***,***thumb:***,***permissions:%3***,***product:%4***!***")
            .arg(owner, data, permissions)
            .arg(product);
    }

    bool connected = true;
    QStringList requested;
    QStringList deleted;
    int cancels = 0;
};
