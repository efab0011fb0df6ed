#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

// A throw-away home folder and system temporary folder for tests of code that finds the user's
// folders through QStandardPaths; set up before those are first asked.
class TemporaryUserFolders
{
public:
    // False when a folder could not be made.
    bool install(const QString &applicationName)
    {
        if (!m_home.isValid() || !m_systemTemp.isValid())
            return false;
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("TMPDIR", QFile::encodeName(m_systemTemp.path()));
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
        QCoreApplication::setApplicationName(applicationName);
        return true;
    }

    QString home() const { return m_home.path(); }
    QString systemTemp() const { return m_systemTemp.path(); }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_systemTemp;
};
