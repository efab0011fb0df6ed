#pragma once

#include <QDate>
#include <QString>

// One notice of the maker: a news-feed item or a line of the older notice list. The timestamp
// is its identity in the store and its sort key; statuses are one letter: "N" new, "P" new and
// kept new, "S" seen, "D" dismissed, "X" expired, "C" a comment line of the older list.
class WzNotification
{
public:
    WzNotification() = default;
    WzNotification(const WzNotification &) = default;
    WzNotification &operator=(const WzNotification &) = default;
    virtual ~WzNotification() = default;

    // A line of the older ";"-separated list: "timestamp;days;products;title;description;link"
    // with an optional status field. Any other count leaves the record empty.
    void fromLegacyLine(const QString &line);
    // A feed item: "timestamp--*--title--*--description--*--link". Any other count leaves the
    // record empty.
    void fromWordPressItem(const QString &item);
    // Start and expiry dates from the timestamp and the day limit; an item whose limit has
    // passed becomes "X".
    void computeDates();
    // The notice as a page fragment. Every text from outside is escaped; only an http or https
    // address becomes a link.
    QString toHtml() const;

    // "N" and "P": shown with the NEW mark and counted as new.
    bool isNew() const;

    QString title;
    QString description;
    QString timestamp;
    // Days the notice stays live after startDate; below 1 there is no limit.
    int days = 30;
    QDate startDate;
    QDate expiryDate;
    QString products;
    QString link;
    QString link2;
    QString status;
};
