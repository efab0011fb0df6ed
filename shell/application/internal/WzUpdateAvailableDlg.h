#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// Tells the user that a newer version exists and opens the download and what's-new pages. The
// caller fills the version numbers into versionCompareLabel() and sets the two page addresses.
class WzUpdateAvailableDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WzUpdateAvailableDlg(QWidget *parent = nullptr);

    QLabel *versionCompareLabel() const { return m_versionCompare; }
    void setDownloadUrl(const QString &url) { m_downloadUrl = url; }
    void setWhatsNewUrl(const QString &url) { m_whatsNewUrl = url; }

public slots:
    void download();
    void whatsNew();

private:
    void setupUi();

    QLabel *m_newVersion = nullptr;
    QLabel *m_versionCompare = nullptr;
    QLabel *m_closeFirst = nullptr;
    QString m_downloadUrl;
    QString m_whatsNewUrl;
};
