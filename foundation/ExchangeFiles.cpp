/*
 * Composes the paths of exchange files from a folder and a name, waits for such files to appear or
 * vanish, and supplies time and date values. Paths are joined without adding a separator, so each
 * folder text must already end with one. The add-in folders are looked up in the settings file on
 * every call, not cached here. The waits block the caller but keep the event loop running, so
 * other handlers of the program can run before they return.
 */
#include "ExchangeFiles.h"
#include "FoundationLogging.h"

#include "Folders.h"
#include "ProcessValues.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QSettings>

namespace {

// With a poll every 50 ms this allows at most about 40 rounds for creation and 10 for deletion,
// fewer when handling events takes time.
constexpr qint64 kCreationWaitMs = 2000;
constexpr qint64 kDeletionWaitMs = 500;
constexpr unsigned int kPollMs = 50;

QString productCode(int productIndex)
{
    // value() gives an empty text for an index without an entry, so the path functions still
    // return a result.
    return productCodes().value(productIndex);
}

// The stored value is used as it is: the installer stores it with its trailing separator.
QString officeExchangeFolder(const QString &key)
{
    const QSettings settings(commonSettingsPath(), QSettings::IniFormat);
    const QString stored = settings.value(key).toString();
    // A key stored with an empty value is treated like a missing one.
    return stored.isEmpty() ? tempFolder() : stored;
}

QString clockText()
{
    return currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}

// Sleeps and runs the event loop until `done` holds or the deadline has passed.
template<typename Done>
void pollUntil(qint64 waitMs, Done done)
{
    const qint64 deadline = currentMSecsSinceEpoch() + waitMs;
    // The condition is tested before the clock: a condition that already holds costs no sleep, and
    // one that comes true during the last sleep still counts.
    while (!done() && currentMSecsSinceEpoch() < deadline) {
        sleepMs(kPollMs);
        // Handlers run here may call back into the code that is waiting, or change what it relies
        // on, and a slow one stretches the wait beyond its deadline.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

} // namespace

QString productBitmapPath(int productIndex)
{
    return tempFolder() + productCode(productIndex) + QStringLiteral(".bmp");
}

QString productBitmapPathInDataFolder(int productIndex)
{
    return makerDataFolder() + productCode(productIndex) + QStringLiteral(".bmp");
}

QString productTempBitmapPath(int productIndex)
{
    // With product code "AB" this ends in "ABtemp.bmp", next to the "AB.bmp" of
    // productBitmapPath().
    return tempFolder() + productCode(productIndex) + QStringLiteral("temp.bmp");
}

QString productTempBitmapPathInDataFolder(int productIndex)
{
    return makerDataFolder() + productCode(productIndex) + QStringLiteral("temp.bmp");
}

QString productFromPath(int productIndex)
{
    return tempFolder() + productCode(productIndex) + QStringLiteral("_from.temp");
}

QString productFromPathInDataFolder(int productIndex)
{
    return makerDataFolder() + productCode(productIndex) + QStringLiteral("_from.temp");
}

QString productToPath(int productIndex)
{
    return tempFolder() + productCode(productIndex) + QStringLiteral("_to.temp");
}

QString productToPathInDataFolder(int productIndex)
{
    return makerDataFolder() + productCode(productIndex) + QStringLiteral("_to.temp");
}

QString recoveryFilePath()
{
    // The instance name is part of the file name, so instances with different names do not
    // overwrite each other's recovery file.
    return tempFolder() + instanceName() + QStringLiteral(".recovery");
}

QString recoveryModFilePath()
{
    return tempFolder() + instanceName() + QStringLiteral(".recoverymod");
}

QString wordExchangeFolder()
{
    return officeExchangeFolder(QStringLiteral("WordIntegration"));
}

QString powerPointExchangeFolder()
{
    return officeExchangeFolder(QStringLiteral("PowerPointIntegration"));
}

QString wordIntegrationFileInPath()
{
    return wordExchangeFolder() + QStringLiteral("WzWordIn.txt");
}

QString wordOutPath()
{
    return wordExchangeFolder() + QStringLiteral("WzWordOut.txt");
}

QString wordDataPath()
{
    return wordExchangeFolder() + QStringLiteral("WzWordData.txt");
}

QString wordImagePath()
{
    return wordExchangeFolder() + QStringLiteral("WzWordImage.png");
}

QString wordSvgImagePath()
{
    return wordExchangeFolder() + QStringLiteral("WzWordImage.svg");
}

QString wordPathFile()
{
    // Names containing programCode() differ from program to program ("WzABPath.txt" for code
    // "AB"), while fixed names such as "WzWordOut.txt" are the same for every program using the
    // folder.
    return wordExchangeFolder() + QStringLiteral("Wz") + programCode() + QStringLiteral("Path.txt");
}

QString wordRunningPath()
{
    return wordExchangeFolder() + programCode() + QStringLiteral("Running.txt");
}

QString wordSilentPath()
{
    return wordExchangeFolder() + programCode() + QStringLiteral("Silent.txt");
}

QString wordWorkingFilePath()
{
    return wordExchangeFolder() + programCode() + QStringLiteral("Working.txt");
}

QString powerPointInPath()
{
    return powerPointExchangeFolder() + QStringLiteral("WzPowerPointIn.txt");
}

QString powerPointOutPath()
{
    return powerPointExchangeFolder() + QStringLiteral("WzPowerPointOut.txt");
}

QString powerPointDataPath()
{
    return powerPointExchangeFolder() + QStringLiteral("WzPowerPointData.txt");
}

QString powerPointImagePath()
{
    return powerPointExchangeFolder() + QStringLiteral("WzPowerPointImage.png");
}

QString powerPointWorkingPath()
{
    // The file name equals that of wordWorkingFilePath(), so only the folder tells the two apart.
    return powerPointExchangeFolder() + programCode() + QStringLiteral("Working.txt");
}

bool waitForFileCreation(const QString &path)
{
    // Without this test an empty path would use up the whole wait, as no such file can appear.
    if (path.isEmpty())
        return false;
    qCDebug(wzFoundation).noquote() << clockText() << "Start waitForFileCreation";
    pollUntil(kCreationWaitMs, [&] { return QFileInfo::exists(path); });
    // Asked afresh because pollUntil() does not report whether it ended by success or by timeout.
    // True means only that the file exists; its writer may not have finished.
    const bool exists = QFileInfo::exists(path);
    qCDebug(wzFoundation).noquote()
        << clockText() << "waitForFileCreation Result" << path << exists;
    return exists;
}

bool waitForFileDeletion(const QString &path)
{
    if (path.isEmpty())
        return true;
    pollUntil(kDeletionWaitMs, [&] { return !QFileInfo::exists(path); });
    return !QFileInfo::exists(path);
}

double oleDateNow()
{
    const QDateTime now = currentDateTime();
    // OLE dates carry no time zone, so the UTC offset is added to get local clock time. The
    // integer division drops the milliseconds.
    const qint64 seconds = now.toMSecsSinceEpoch() / 1000 + now.offsetFromUtc();
    // 25569 is the number of days from 30 December 1899 to 1 January 1970, and 86400 the seconds
    // of a day: noon on 1 January 1970 local time is 43200 seconds and gives 25569.5.
    return seconds / 86400.0 + 25569.0;
}

QString buildDateText()
{
    // The numbers are literals, so the text changes only when they are edited. Month and day are
    // padded to two digits, which turns 9 into "09".
    return QStringLiteral("20%1.%2.%3")
        .arg(24)
        .arg(9, 2, 10, QLatin1Char('0'))
        .arg(26, 2, 10, QLatin1Char('0'));
}
