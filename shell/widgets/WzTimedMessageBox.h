#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>

// A message box that clicks Yes by itself after the given milliseconds and counts the seconds
// left down in its title ("$" in the title template).
class WzTimedMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    WzTimedMessageBox(int ms, const QString &title);

    int secondsLeft() const { return m_secondsLeft; }

public slots:
    void defaultYes();
    void updateTitle();

private:
    QString m_titleTemplate;
    int m_secondsLeft = 0;
    QTimer m_yesTimer;
    QTimer m_titleTimer;
};
