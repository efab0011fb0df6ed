/*
 * Checks the names and folders of the files through which the programs and office applications
 * talk, the waits for such files to appear or go, and two date functions. Path rows carry a
 * function pointer, so one test body can call many path functions and compare each result with a
 * folder plus a name. The waits run against a fake clock whose sleep callback creates or removes
 * the file at a chosen moment. Running product, time source and stored settings are shared state:
 * tests set what they need, and cleanup resets the last two after each row.
 */
#include "ExchangeFiles.h"
#include "DebugLines.h"
#include "Folders.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using PathOfProduct = QString (*)(int);
using PathOfProgram = QString (*)();

// Returns void because QVERIFY leaves the function with a bare return. A failure here marks the
// test as failed, but the caller carries on after the call.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A clock that only moves when the waits sleep, so a two-second wait takes no time.
struct FakeClock
{
    qint64 now = QDateTime(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
    int sleeps = 0;
    std::function<void(int)> onSleep;

    // Both functions keep a pointer to this object, so the clock has to stay in place while the
    // time source is in use. Reading the time doesn't advance it; a sleep does, by exactly the
    // milliseconds asked for.
    void install()
    {
        setTimeSource({[this] { return QDateTime::fromMSecsSinceEpoch(now, Qt::UTC); },
            [this](unsigned int ms) {
                now += ms;
                // Counted before the callback runs, so the first sleep reports 1. A row that
                // passes 0 as its moment therefore never matches.
                ++sleeps;
                if (onSleep)
                    onSleep(sleeps);
            }});
    }
};

} // namespace

// QTest stores column values as QVariant, which needs these pointer types registered. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(PathOfProduct)
Q_DECLARE_METATYPE(PathOfProgram)

// Every folder lives under a temporary home and a temporary system temp folder.
class TestExchangeFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void productFiles_data();
    void productFiles();
    void recoveryFiles_data();
    void recoveryFiles();
    void officeFiles_data();
    void officeFiles();
    void waitForCreation_data();
    void waitForCreation();
    void waitForDeletion_data();
    void waitForDeletion();
    void oleDate_data();
    void oleDate();
    void buildDate();

private:
    void storeExchangeFolders(const QString &word, const QString &powerPoint);

    TemporaryUserFolders m_folders;
};

void TestExchangeFiles::initTestCase()
{
    showDebugLines(QStringLiteral("wz.foundation"));
    // The temporary folders have to be in place before any path is asked for. The two checks after
    // it confirm that later writes land there and not in the user's real folders.
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    QVERIFY(tempFolder().startsWith(m_folders.systemTemp() + "/volqen-"));
    QVERIFY(makerDataFolder().startsWith(m_folders.home()));
}

void TestExchangeFiles::cleanup()
{
    // The wait tests install functions that point to a clock on their own stack, which is gone by
    // now. Putting the real time source back keeps later code from calling them.
    resetTimeSource();
    QFile::remove(commonSettingsPath());
}

// A null string leaves the key out, while an empty string that isn't null is stored as an empty
// value, so the table can test both cases. The settings object writes its changes when it goes out
// of scope on return, before the path functions read them.
void TestExchangeFiles::storeExchangeFolders(const QString &word, const QString &powerPoint)
{
    QSettings settings(commonSettingsPath(), QSettings::IniFormat);
    if (!word.isNull())
        settings.setValue(QStringLiteral("WordIntegration"), word);
    if (!powerPoint.isNull())
        settings.setValue(QStringLiteral("PowerPointIntegration"), powerPoint);
}

void TestExchangeFiles::productFiles_data()
{
    QTest::addColumn<PathOfProduct>("operation");
    QTest::addColumn<int>("productIndex");
    QTest::addColumn<bool>("inDataFolder");
    QTest::addColumn<QString>("name");

    QTest::newRow("Molvane bitmap") << &productBitmapPath << 2 << false << "wzm.bmp";
    QTest::newRow("Molvane bitmap, data folder")
        << &productBitmapPathInDataFolder << 2 << true << "wzm.bmp";
    QTest::newRow("Molvane temp bitmap") << &productTempBitmapPath << 2 << false << "wzmtemp.bmp";
    QTest::newRow("Molvane temp bitmap, data folder")
        << &productTempBitmapPathInDataFolder << 2 << true << "wzmtemp.bmp";
    QTest::newRow("Lattora from") << &productFromPath << 6 << false << "wzl_from.temp";
    QTest::newRow("Lattora from, data folder")
        << &productFromPathInDataFolder << 6 << true << "wzl_from.temp";
    QTest::newRow("Lattora to") << &productToPath << 6 << false << "wzl_to.temp";
    QTest::newRow("Lattora to, data folder")
        << &productToPathInDataFolder << 6 << true << "wzl_to.temp";
    // Index 3 gives the code wzn here, while the recovery files of the same product start with
    // qnv.
    QTest::newRow("statistics product keeps its code")
        << &productToPath << 3 << false << "wzn_to.temp";
    // Neither a row without a code nor an index beyond the table is an error: the code is empty
    // and just the fixed part remains, such as ".bmp".
    QTest::newRow("row without a code") << &productBitmapPath << 8 << false << ".bmp";
    QTest::newRow("index outside the table") << &productFromPath << 40 << false << "_from.temp";
}

void TestExchangeFiles::productFiles()
{
    QFETCH(PathOfProduct, operation);
    QFETCH(int, productIndex);
    QFETCH(bool, inDataFolder);
    QFETCH(QString, name);

    // Both folders end in a slash, so the name can be appended directly.
    const QString folder = inDataFolder ? m_folders.home() + "/Volqen/" : tempFolder();
    QCOMPARE(operation(productIndex), folder + name);
}

void TestExchangeFiles::recoveryFiles_data()
{
    QTest::addColumn<int>("runningProduct");
    QTest::addColumn<QString>("recovery");
    QTest::addColumn<QString>("reloading");

    QTest::newRow("Molvane") << 2 << "wzm.recovery"
                             << "wzm.recoverymod";
    QTest::newRow("Lattora") << 6 << "wzl.recovery"
                             << "wzl.recoverymod";
    QTest::newRow("statistics product") << 3 << "qnv.recovery"
                                        << "qnv.recoverymod";
    QTest::newRow("online product") << 12 << "umbreo.recovery"
                                    << "umbreo.recoverymod";
}

void TestExchangeFiles::recoveryFiles()
{
    QFETCH(int, runningProduct);
    QFETCH(QString, recovery);
    QFETCH(QString, reloading);

    // The recovery functions take no product argument and go by this global setting. It outlasts
    // the row, so each row sets its own.
    setRunningProduct(runningProduct);
    QCOMPARE(recoveryFilePath(), tempFolder() + recovery);
    QCOMPARE(recoveryModFilePath(), tempFolder() + reloading);
}

void TestExchangeFiles::officeFiles_data()
{
    QTest::addColumn<int>("runningProduct");
    QTest::addColumn<QString>("storedWord");
    QTest::addColumn<QString>("storedPowerPoint");
    QTest::addColumn<PathOfProgram>("operation");
    QTest::addColumn<QString>("expected"); // "<temp>" stands for the temporary folder

    const QString none; // no key stored
    const QString word = "/srv/word/";
    const QString ppt = "/srv/ppt/";
    QTest::newRow("default Word request")
        << 2 << none << none << &wordIntegrationFileInPath << "<temp>WzWordIn.txt";
    QTest::newRow("default Molvane running flag")
        << 2 << none << none << &wordRunningPath << "<temp>wzmRunning.txt";
    QTest::newRow("default Molvane path file")
        << 2 << none << none << &wordPathFile << "<temp>WzwzmPath.txt";
    // Both keys exist in the settings here but hold empty text, which has to count the same as no
    // key.
    QTest::newRow("empty stored value is the default")
        << 2 << ""
        << "" << &powerPointInPath << "<temp>WzPowerPointIn.txt";
    QTest::newRow("Word out") << 2 << word << none << &wordOutPath << "/srv/word/WzWordOut.txt";
    QTest::newRow("Word data") << 2 << word << none << &wordDataPath << "/srv/word/WzWordData.txt";
    QTest::newRow("Word image") << 2 << word << none << &wordImagePath
                                << "/srv/word/WzWordImage.png";
    QTest::newRow("Word SVG image")
        << 2 << word << none << &wordSvgImagePath << "/srv/word/WzWordImage.svg";
    QTest::newRow("Lattora silent flag")
        << 6 << word << none << &wordSilentPath << "/srv/word/wzlSilent.txt";
    // The two working flags have the same file name, wzlWorking.txt. They differ in the folder
    // alone, which is why this row and the next store two distinct folders.
    QTest::newRow("Lattora Word working flag")
        << 6 << word << ppt << &wordWorkingFilePath << "/srv/word/wzlWorking.txt";
    QTest::newRow("Lattora PowerPoint working flag")
        << 6 << word << ppt << &powerPointWorkingPath << "/srv/ppt/wzlWorking.txt";
    QTest::newRow("PowerPoint out")
        << 2 << none << ppt << &powerPointOutPath << "/srv/ppt/WzPowerPointOut.txt";
    QTest::newRow("PowerPoint data")
        << 2 << none << ppt << &powerPointDataPath << "/srv/ppt/WzPowerPointData.txt";
    QTest::newRow("PowerPoint image")
        << 2 << none << ppt << &powerPointImagePath << "/srv/ppt/WzPowerPointImage.png";
    // The stored text is put in front of the name unchanged: "/srv/ppt" and "WzPowerPointIn.txt"
    // become "/srv/pptWzPowerPointIn.txt". A stored folder therefore needs its own closing
    // separator.
    QTest::newRow("PowerPoint folder without separator glues names")
        << 2 << none << "/srv/ppt" << &powerPointInPath << "/srv/pptWzPowerPointIn.txt";
    QTest::newRow("Word folder does not follow PowerPoint's")
        << 2 << none << ppt << &wordOutPath << "<temp>WzWordOut.txt";
}

void TestExchangeFiles::officeFiles()
{
    QFETCH(int, runningProduct);
    QFETCH(QString, storedWord);
    QFETCH(QString, storedPowerPoint);
    QFETCH(PathOfProgram, operation);
    QFETCH(QString, expected);

    setRunningProduct(runningProduct);
    storeExchangeFolders(storedWord, storedPowerPoint);
    expected.replace(QStringLiteral("<temp>"), tempFolder());
    QCOMPARE(operation(), expected);
}

void TestExchangeFiles::waitForCreation_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("createdAfterSleeps"); // -1: before the wait; 0: never
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("sleeps");

    QTest::newRow("already there") << "job.txt" << -1 << true << 0;
    QTest::newRow("appears during the wait") << "job.txt" << 7 << true << 7;
    // Giving up takes 40 sleeps, which the test body limits to 2050 ms of fake time.
    QTest::newRow("never appears") << "job.txt" << 0 << false << 40;
    QTest::newRow("empty path") << "" << 0 << false << 0;
}

void TestExchangeFiles::waitForCreation()
{
    QFETCH(QString, file);
    QFETCH(int, createdAfterSleeps);
    QFETCH(bool, result);
    QFETCH(int, sleeps);

    QTemporaryDir folder;
    // An empty name must stay an empty path. Passed to filePath, it would give the temporary
    // folder itself, which exists, and the row would test something else.
    const QString path = file.isEmpty() ? QString() : folder.filePath(file);
    if (createdAfterSleeps < 0)
        touch(path);
    FakeClock clock;
    clock.onSleep = [&](int count) {
        if (count == createdAfterSleeps)
            touch(path);
    };
    clock.install();
    const qint64 start = clock.now;
    // The debug line carries the fake clock's starting time, which makes its text predictable. An
    // announced message that doesn't arrive fails the test, so the empty path, which returns
    // without this line, must not announce it.
    if (!file.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, "10:00:00.000 Start waitForFileCreation");
    QCOMPARE(waitForFileCreation(path), result);
    QCOMPARE(clock.sleeps, sleeps);
    QVERIFY(clock.now - start <= 2050);
}

void TestExchangeFiles::waitForDeletion_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("removedAfterSleeps"); // -1: never there; 0: never removed
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("sleeps");

    QTest::newRow("already gone") << "job.txt" << -1 << true << 0;
    QTest::newRow("goes during the wait") << "job.txt" << 3 << true << 3;
    QTest::newRow("never goes: about half a second") << "job.txt" << 0 << false << 10;
    QTest::newRow("empty path") << "" << -1 << true << 0;
}

void TestExchangeFiles::waitForDeletion()
{
    QFETCH(QString, file);
    QFETCH(int, removedAfterSleeps);
    QFETCH(bool, result);
    QFETCH(int, sleeps);

    QTemporaryDir folder;
    const QString path = file.isEmpty() ? QString() : folder.filePath(file);
    // Rows with 0 and with a positive count both start with the file present; -1 leaves it missing
    // from the start.
    if (removedAfterSleeps >= 0)
        touch(path);
    FakeClock clock;
    clock.onSleep = [&](int count) {
        if (count == removedAfterSleeps)
            QFile::remove(path);
    };
    clock.install();
    QCOMPARE(waitForFileDeletion(path), result);
    QCOMPARE(clock.sleeps, sleeps);
}

void TestExchangeFiles::oleDate_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<double>("expected");

    QTest::newRow("local midnight 1 January 1970, UTC")
        << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC) << 25569.0;
    // The day number follows the local clock, not UTC. Midnight at UTC+2 is 22:00 UTC on the day
    // before, yet the result is still the whole number 25569.
    QTest::newRow("local midnight 1 January 1970, UTC+2")
        << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 7200) << 25569.0;
    // Day 36526 plus 18 of 24 hours gives 36526.75. Converted to UTC it would be 23:00, or about
    // 36526.958.
    QTest::newRow("six in the evening, UTC-5")
        << QDateTime(QDate(2000, 1, 1), QTime(18, 0), Qt::OffsetFromUTC, -18000) << 36526.75;
    // The 999 ms would add about 0.0000116 of a day. QCOMPARE allows doubles a far smaller
    // difference than that, so the row does catch them being counted.
    QTest::newRow("milliseconds dropped")
        << QDateTime(QDate(1970, 1, 2), QTime(12, 0, 0, 999), Qt::UTC) << 25570.5;
}

void TestExchangeFiles::oleDate()
{
    QFETCH(QDateTime, now);
    QFETCH(double, expected);
    // The sleep function can stay empty because working out the date doesn't wait.
    setTimeSource({[now] { return now; }, {}});
    QCOMPARE(oleDateNow(), expected);
}

void TestExchangeFiles::buildDate()
{
    // The expected text is fixed, so this line has to change together with the date in the
    // program.
    QCOMPARE(buildDateText(), QStringLiteral("2024.09.26"));
}

QTEST_GUILESS_MAIN(TestExchangeFiles)
#include "tst_exchangefiles.moc"
