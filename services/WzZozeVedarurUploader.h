#pragma once

#include <QObject>
#include <QString>

class QNetworkReply;

// Publishes a graphic's SVG page on the maker's web service ("/svgDatabase.php") under its id,
// only while the administrator allows both connections and uploads. The outcome comes as a
// signal: complete on a 2xx answer only, "Upload Failed" otherwise. One upload at a time: a
// second while the first is pending is refused.
class WzZozeVedarurUploader : public QObject
{
    Q_OBJECT

public:
    WzZozeVedarurUploader();
    ~WzZozeVedarurUploader() override;

    // False when nothing was sent (and no signal will follow).
    bool uploadSVG(const QString &id, const QString &owner, const QString &user,
        const QString &code, const QString &d);
    bool isBusy() const { return m_reply != nullptr; }

signals:
    void zozeVedarurUploadComplete();
    void report(QString text);

private slots:
    void uploadFinished();

private:
    QNetworkReply *m_reply = nullptr;
};
