#pragma once

#include <QDialog>

class QPushButton;
class QTextBrowser;

// The list of the maker's notifications, with "News Archive", "Dismiss All" and "Close". The
// window fills it and decides what the buttons lead to.
class WzNotificationDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WzNotificationDlg(QWidget *parent);

    void setHtml(const QString &html);
    // Whether the user chose "Dismiss All".
    bool dismissedAll() const { return m_dismissedAll; }

    QTextBrowser *browser() const { return m_browser; }
    QPushButton *archiveButton() const { return m_archiveButton; }
    QPushButton *dismissButton() const { return m_dismissButton; }
    QPushButton *closeButton() const { return m_closeButton; }

signals:
    void dismiss();
    void archive();

private:
    QTextBrowser *m_browser = nullptr;
    QPushButton *m_archiveButton = nullptr;
    QPushButton *m_dismissButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    bool m_dismissedAll = false;
};
