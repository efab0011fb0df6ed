#pragma once

#include <QApplication>
#include <QString>

class QNetworkAccessManager;
class WzAuthenticatedProxy;

// The one application object of each program: fixes the screen metrics and the application font
// from the primary screen, turns the system's file-open events into fileOpenDblClick, and owns
// the program's one network access manager with its proxy credential dialog.
class WzApplication : public QApplication
{
    Q_OBJECT

public:
    // Qt 6 reads the scale-factor rounding policy only before the application object exists, so
    // main calls this first.
    static void prepareHighDpi();

    WzApplication(int &argc, char **argv);
    ~WzApplication() override;

    bool event(QEvent *event) override;

    void ensureNetworkManager();
    void startNetworking();
    // Null when connections are not allowed.
    QNetworkAccessManager *networkManager();
    bool canConnect();
    // The running application's canConnect; without one (a test of a window alone), the
    // administrator's network flag.
    static bool connectionAllowed();

    QString fileOpenName() const { return m_fileOpenName; }
    WzAuthenticatedProxy *proxy() const { return m_proxy; }

    // Sets the process-wide screen metrics and the application font for a screen of this many
    // logical dots per inch.
    static void applyScreenResolution(double logicalDpi);

signals:
    void fileOpenDblClick(QString fn);

private:
    QString m_fileOpenName;
    WzAuthenticatedProxy *m_proxy = nullptr;
    QNetworkAccessManager *m_networkManager = nullptr;
};
