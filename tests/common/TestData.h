#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The folder of the tests' data files: the one compiled in (so a test program runs by itself,
// from an IDE or a debugger), unless WZ_TEST_DATA names another.
inline QString testDataFolder()
{
    const QString overridden = qEnvironmentVariable("WZ_TEST_DATA");
    return overridden.isEmpty() ? QStringLiteral(WZ_TEST_DATA_FOLDER) : overridden;
}

// A file below the test data folder, such as "chemistry/symbols/ions.txt".
inline QString testDataPath(const QString &relative)
{
    return testDataFolder() + QLatin1Char('/') + relative;
}

// The whole of a file, or nothing when it cannot be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
