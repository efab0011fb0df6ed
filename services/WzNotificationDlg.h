#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;
class QUrl;

// The maker's notices as one page, with "News Archive", "Dismiss All" and "Close". It knows
// nothing of the store: the window fills it, connects its signals and, unless "Dismiss All"
// closed it, marks the notices seen afterwards. A title's link opens in the web browser and
// leaves the dialog as it is.
class WzNotificationDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WzNotificationDlg(QWidget *parent);

    void setHtml(const QString &html);
    // Whether "Dismiss All" closed the dialog.
    bool dismissedAll() const { return m_dismissed; }

    QTextBrowser *browser() const { return m_browser; }
    QPushButton *archiveButton() const { return m_archiveButton; }
    QPushButton *dismissButton() const { return m_dismissButton; }
    QPushButton *closeButton() const { return m_closeButton; }

signals:
    void dismiss();
    void archive();

public slots:
    void dismissAll();
    void showArchive();

private:
    void setupUi();
    void openLink(const QUrl &url);

    QTextBrowser *m_browser = nullptr;
    QPushButton *m_archiveButton = nullptr;
    QPushButton *m_dismissButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    bool m_dismissed = false;
};
