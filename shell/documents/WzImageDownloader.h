#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

// Downloads one image for the clipboard code, through the application's one network manager.
// Only http and https addresses are asked for, redirects never lower the transport security,
// and a download larger than maximumBytes is abandoned. A new download drops the one in
// progress. A failed download emits nothing.
class WzImageDownloader : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 maximumBytes = 16 * 1024 * 1024;

    explicit WzImageDownloader(QObject *parent = nullptr);
    ~WzImageDownloader() override;

    // False when nothing was requested: no connection, or not an http or https address.
    bool download(const QString &url);
    QByteArray downloadedData() const { return m_data; }
    bool isDownloading() const { return !m_reply.isNull(); }

signals:
    void complete();

public slots:
    void fileDownloaded();

private:
    void release();
    void watchSize(qint64 received, qint64 total);

    QPointer<QNetworkReply> m_reply;
    QByteArray m_data;
};
