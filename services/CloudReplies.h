#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The replies of the web service read into plain values, apart from the network, so that they
// can be checked on their own.

// One page of the cloud list: "nextPartition,nextRow,id,id,...". A reply of fewer than three
// items ends the listing and carries no ids; an empty next partition marks the last page.
struct CloudListPage
{
    bool hasIds = false;
    QString nextPartition;
    QString nextRow;
    QStringList ids;
};
CloudListPage parseCloudListPage(const QString &text);

// The options reply: "synctime:T***,***options:...***,***options1:..." up to options5. The
// copy is the joined pieces decoded from Base64 as UTF-8; an unreadable time counts as 0.
struct CloudOptionsReply
{
    qint64 syncTime = 0;
    QString copy;
};
CloudOptionsReply parseCloudOptionsReply(const QString &text);
