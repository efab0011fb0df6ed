/*
 * Plays the Office add-in's side of an exchange that runs through files: a test writes a request
 * and a working marker, lets the window pick them up, and compares the answer files with what the
 * add-in should find. A request is taken by the window's own poll or by a direct checkModernMode
 * call, and the window then stays busy until greenTick, redCross or the job itself answers. The
 * tests share one exchange folder, the settings, the clipboard and process-wide hooks for clock,
 * notices and dialogs. What one test leaves there reaches the next, so cleanup deletes the
 * exchange files, and tests that change settings, product or clipboard put them back themselves.
 */
#include "AdminFlags.h"
#include "CollectionDocument.h"
#include "ExchangeFiles.h"
#include "Folders.h"
#include "GraphicDataString.h"
#include "NumberText.h"
#include "OfficeHandOver.h"
#include "ParameterStore.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestData.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "TimeSource.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WzFontStyleDlg.h"
#include "WzGraphicMetadata.h"
#include "WzOfficeExchange.h"
#include "ZipArchiveBuilder.h"
#include "CpuTimer.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Replaces any earlier content, since WriteOnly truncates. The result is true only when the file
// opened and took the whole array, so callers wrap it in QVERIFY. The file closes on return,
// before the window looks at it.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The keys of a "key:value" text, in order.
QStringList keysOf(const QString &text)
{
    QStringList keys;
    // Empty lines give no key. The part before the first colon is taken, so "id:wzl..." gives
    // "id", and a line without a colon is returned whole.
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        keys << line.section(QLatin1Char(':'), 0, 0);
    return keys;
}

// The tests tell graphics apart by caption alone. The cast relies on the window's collection
// holding TestGraphic objects; without a current graphic the result is an empty string.
QString captionOf(const WzMainWindow &window)
{
    auto *graphic = static_cast<TestGraphic *>(window.collection()->currentGraphic());
    return graphic ? graphic->caption() : QString();
}

// The text a request carries after "WzData:" or in the data file. The caption survives the round
// trip, so captionOf shows whether this graphic was loaded.
QString dataStringOf(const QString &caption)
{
    TestGraphic graphic;
    graphic.setCaption(caption);
    return graphic.toDataString();
}

// The parameter database as a table in memory.
class MemoryParameterStore : public ParameterStore
{
public:
    // An unknown id gives a default-constructed record rather than an error, so callers recognise
    // a miss by the record's own fields.
    WzGlobalParameters getRecord(const QString &id) override
    {
        for (const WzGlobalParameters &row : rows)
            if (row.id == id)
                return row;
        return WzGlobalParameters();
    }
    // Replaces the row with the same id, or appends a new one. Ids therefore stay unique and rows
    // keep the order in which they were first stored, which lets a test address them as rows[0]
    // and rows[1].
    bool updateRecord(const WzGlobalParameters &record) override
    {
        for (WzGlobalParameters &row : rows)
            if (row.id == record.id) {
                row = record;
                return true;
            }
        rows.push_back(record);
        return true;
    }
    std::vector<WzGlobalParameters> rows;
};

// A product that renders its own answer image and counts the red crosses the jobs ask of it.
class OverridingWindow : public TestWindow
{
public:
    // The size of 7 by 3 is the signature a test looks for in the answer file. The pixels of a new
    // QImage are undefined until fill sets them.
    std::unique_ptr<QImage> gtGetLowerableImage(bool transparent) override
    {
        auto image = std::make_unique<QImage>(7, 3, QImage::Format_ARGB32);
        image->fill(transparent ? Qt::transparent : Qt::red);
        return image;
    }
    // Counts first and then forwards, so the base class still writes the answer and frees the
    // window.
    void redCross(bool check) override
    {
        ++redCrosses;
        TestWindow::redCross(check);
    }
    int redCrosses = 0;
};

} // namespace

// A fake Office add-in: it drops request, data and marker files into the exchange folder, lets
// the window's poll find them, and reads the answers the window leaves.
class TestOfficeJobs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editJobIsFoundByThePollAndAnswered();
    void exchangeFolderIsPrivateUnlessConfigured();
    void requestChoice_data();
    void requestChoice();
    void staleRequestLoadsNoGraphic();
    void graphicComesFromTheDataFile();
    void reparametizeAnswerIsExact();
    void paramsRegenAnswersRedCross();
    void redCrossAnswersTheAddIn();
    void unwritableAnswerGivesRedCross();
    void requestPath_data();
    void requestPath();
    void requestOfAnotherOwnerIsIgnored();
    void badRequests_data();
    void badRequests();
    void nullImageRemovesStaleImage();
    void dataUrlAnswerIsAThirdOfTheImage();
    void jobGraphicById_data();
    void jobGraphicById();
    void linkedGraphicComesFromTheDocument_data();
    void linkedGraphicComesFromTheDocument();
    void fontSelectAnswersTheChosenStyle_data();
    void fontSelectAnswersTheChosenStyle();
    void modernConvertReadsTheClipboard();
    void modernConvertConvertsMarkup();
    void jobsGoThroughTheProductsOverrides();
    void answerTakesTheStoredZoomWithinItsRange_data();
    void answerTakesTheStoredZoomWithinItsRange();

private:
    // Gives a window whose graphic is captioned "open document"; finding that caption later means
    // that no request replaced it.
    std::unique_ptr<TestWindow> start();
    // The request file and the working marker, as the add-in writes them.
    void dropWordRequest(const QString &rest, double age = 0.0);
    QString stamp(double ageSeconds) const;

    TemporaryUserFolders m_folders;
    // Lies outside the folders a request may name, so it also serves for files the window has to
    // turn down.
    QTemporaryDir m_files;
    // Notices raised since the last init, in order.
    QList<UserNotice> m_notices;
    int m_exits = 0;
};

// Qt Test runs this once before the other slots. The user folders are redirected first, so the
// paths and settings used later belong to the test and not to the person running it.
void TestOfficeJobs::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    QVERIFY(m_files.isValid());
    // The product index is global. A test that changes it has to set this value again before it
    // ends.
    setRunningProduct(lattoraProductIndex);
    setNetworkAllowed(false);
    setProcessExit([this](int) { ++m_exits; });
}

// Runs before each test function and again for each data row. One test also calls it directly to
// get the accepting notifier back.
void TestOfficeJobs::init()
{
    m_notices.clear();
    m_exits = 0;
    UserNotifier notifier;
    // Answers OK at once and keeps the notice, so a question cannot stop the run in a modal
    // dialog.
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return QMessageBox::Ok;
    };
    setUserNotifier(notifier);
}

// Runs after each test and data row, also after a failed check. The time source has to be reset
// here because tests install lambdas that refer to a local clock variable, which no longer exists
// once the test function has returned.
void TestOfficeJobs::cleanup()
{
    resetUserNotifier();
    resetTimeSource();
    for (const QString &path :
        {wordWorkingFilePath(), powerPointWorkingPath(), wordIntegrationFileInPath(),
            powerPointInPath(), wordOutPath(), wordDataPath(), wordImagePath(), wordSvgImagePath(),
            powerPointOutPath(), powerPointDataPath(), powerPointImagePath()}) {
        // Both calls are needed: QFile::remove takes files and links but not folders, and one test
        // puts a folder where the image belongs. Each does nothing when the path is absent.
        QFile::remove(path);
        QDir(path).removeRecursively();
    }
}

std::unique_ptr<TestWindow> TestOfficeJobs::start()
{
    auto window = std::make_unique<TestWindow>();
    window->setCommandArguments({QStringLiteral("/opt/lattora")});
    window->initialise();
    // The caption is set after initialise, when the collection has its current graphic.
    static_cast<TestGraphic *>(window->collection()->currentGraphic())
        ->setCaption(QStringLiteral("open document"));
    return window;
}

// OLE dates count days, so the age in seconds is divided by 86400: an age of 60 takes about
// 0.000694 off the current date. Ten decimals keep steps of roughly nine microseconds, far finer
// than the whole seconds the tests compare.
QString TestOfficeJobs::stamp(double ageSeconds) const
{
    return numberToDotText(oleDateNow() - ageSeconds / 86400.0, 10);
}

// Puts the stamp on the first line and the given keys after it. The marker is written last, so a
// window that sees it finds the request complete. A failed QVERIFY leaves just this helper, and
// the calling test goes on.
void TestOfficeJobs::dropWordRequest(const QString &rest, double age)
{
    QVERIFY(writeBytes(
        wordIntegrationFileInPath(), ("Timestamp:" + stamp(age) + "\n" + rest).toUtf8()));
    QVERIFY(writeBytes(wordWorkingFilePath(), "1"));
}

// Covers the whole round trip and is the one test that waits for the timer; the others call
// checkModernMode themselves to stay quick and predictable.
void TestOfficeJobs::editJobIsFoundByThePollAndAnswered()
{
    auto window = start();
    // The checks for UseSVG:1 and for an svg file further down are made with this flag on.
    window->collection()->svgRurivArur = true;
    // The layout values differ from one another, so a mix-up between Left, Top and Wrap would show
    // when they come back. The closing ":WzData" is optional: other tests leave it off and their
    // graphic loads too.
    dropWordRequest("Job:Edit\nInline:0\nLeft:40\nTop:12\nWrap:2\nWidthRelative:0.5\n"
                    "HeightRelative:1.5\nWzData:"
        + dataStringOf("water") + ":WzData\n");

    // The window's own 500 ms poll finds the marker.
    QVERIFY(window->officeJobTimer().isActive());
    // Five seconds leave room for about ten polls, so a slow machine does not fail the test.
    QTRY_VERIFY_WITH_TIMEOUT(window->officeExchange().jobBusy(), 5000);
    // Status 8 stands for a Word job, 9 for a PowerPoint job and 0 for none.
    QCOMPARE(window->oleStatus(), 8);
    QCOMPARE(window->officeExchange().request().job, QStringLiteral("Edit"));
    QCOMPARE(captionOf(*window), QStringLiteral("water"));
    // The request is removed once read, so the same job cannot be taken twice.
    QVERIFY(!QFile::exists(wordIntegrationFileInPath()));
    // The window waits for the user; the marker stays until the answer.
    QVERIFY(QFile::exists(wordWorkingFilePath()));

    window->greenTick();
    const QString out = QString::fromUtf8(fileBytes(wordOutPath()));
    // The lists are compared in order, so a key added to the answer, dropped or moved fails here.
    QCOMPARE(keysOf(out),
        QStringList({"id", "Inline", "Lowering", "Width", "Height", "Left", "Top", "Wrap",
            "WidthRelative", "HeightRelative", "Timestamp", "UseSVG", "AltEmbedData", "Hyperlink",
            "Description"}));
    const QString id = window->collection()->currentGraphic()->id();
    // The id carries the prefix "wzl" in the answer but not in the collection.
    QVERIFY(out.startsWith("id:wzl" + id + "\nInline:0\n"));
    QVERIFY(out.contains("\nLeft:40\nTop:12\nWrap:2\nWidthRelative:0.5\nHeightRelative:1.5\n"));
    QVERIFY(out.contains("\nUseSVG:1\n"));
    // The collection asks for the data in the image's alternative text unless told otherwise.
    QVERIFY(out.contains("\nAltEmbedData:1\n"));
    QString keyedText;
    // The data file is checked twice: it has to decode as a data string, and a fresh graphic has
    // to load it with the caption intact.
    QVERIFY(decodeDataString(QString::fromUtf8(fileBytes(wordDataPath())), keyedText));
    TestGraphic answered;
    QVERIFY(answered.loadDataString(QString::fromUtf8(fileBytes(wordDataPath()))));
    QCOMPARE(answered.caption(), QStringLiteral("water"));
    QImageReader png(wordImagePath());
    QCOMPARE(png.format(), QByteArray("png"));
    QVERIFY(!png.read().isNull());
    QVERIFY(fileBytes(wordSvgImagePath()).contains("<svg"));
    QVERIFY(!QFile::exists(wordWorkingFilePath()));
    QVERIFY(!window->officeExchange().jobBusy());
    QCOMPARE(window->oleStatus(), 0);
}

void TestOfficeJobs::exchangeFolderIsPrivateUnlessConfigured()
{
    QCOMPARE(wordExchangeFolder(), tempFolder());
    QCOMPARE(powerPointExchangeFolder(), tempFolder());
    const QFileInfo folder(tempFolder());
    // Masks out the read and write bits of group and others and expects none of them set. Execute
    // bits are not looked at.
    QCOMPARE(folder.permissions()
            & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup
                | QFileDevice::WriteGroup),
        QFileDevice::Permissions());
    QCOMPARE(folder.ownerId(), uint(::geteuid()));

    // A folder the user configured is used as it is set.
    const QString configured = m_files.filePath("configured") + "/";
    QVERIFY(QDir().mkpath(configured));
    {
        // The inner block ends the life of the settings object, which writes the value to the ini
        // file before the window starts.
        QSettings settings(commonSettingsPath(), QSettings::IniFormat);
        settings.setValue("WordIntegration", configured);
    }
    auto window = start();
    QCOMPARE(wordIntegrationFileInPath(), configured + "WzWordIn.txt");
    dropWordRequest("Job:Edit\nWzData:" + dataStringOf("configured") + "\n");
    window->checkModernMode();
    QCOMPARE(captionOf(*window), QStringLiteral("configured"));
    window->redCross(false);
    QCOMPARE(fileBytes(configured + "WzWordOut.txt"), QByteArray("REDCROSS"));
    // The temporary settings object is destroyed at the end of this statement, so the next line
    // already sees the folder fall back to the private one.
    QSettings(commonSettingsPath(), QSettings::IniFormat).remove("WordIntegration");
    QCOMPARE(wordExchangeFolder(), tempFolder());
}

// Ages are in seconds, so the smaller one is the newer request. A negative Word age means that no
// Word request is written.
void TestOfficeJobs::requestChoice_data()
{
    QTest::addColumn<double>("wordAge");
    QTest::addColumn<double>("powerPointAge");
    QTest::addColumn<int>("status");
    QTest::newRow("equal stamps pick Word") << 5.0 << 5.0 << 8;
    QTest::newRow("newer PowerPoint") << 5.0 << 2.0 << 9;
    QTest::newRow("newer Word") << 2.0 << 5.0 << 8;
    QTest::newRow("PowerPoint alone") << -1.0 << 5.0 << 9;
}

void TestOfficeJobs::requestChoice()
{
    QFETCH(double, wordAge);
    QFETCH(double, powerPointAge);
    QFETCH(int, status);
    // A fixed clock that moves only when the window sleeps: equal stamps stay equal.
    QDateTime now = QDateTime::currentDateTime();
    // The lambdas hold a reference to the local clock. The window is declared after it and so
    // destroyed before it, and cleanup removes the time source afterwards.
    setTimeSource({[&now] { return now; }, [&now](unsigned int ms) { now = now.addMSecs(ms); }});
    auto window = start();
    if (wordAge >= 0)
        QVERIFY(writeBytes(wordIntegrationFileInPath(),
            ("Timestamp:" + stamp(wordAge) + "\nJob:WordJob\n").toUtf8()));
    QVERIFY(writeBytes(powerPointInPath(),
        ("Timestamp:" + stamp(powerPointAge) + "\nJob:PowerPointJob\n").toUtf8()));
    // PowerPoint's marker is the only one written, even in the rows where Word wins: the choice
    // follows the stamps and not the marker that woke the window.
    QVERIFY(writeBytes(powerPointWorkingPath(), "1"));
    window->checkModernMode();
    QCOMPARE(window->oleStatus(), status);
    QCOMPARE(window->officeExchange().request().job,
        status == 8 ? QString("WordJob") : QString("PowerPointJob"));
    QCOMPARE(window->officeExchange().integrationOutFile(),
        status == 8 ? wordOutPath() : powerPointOutPath());
    // Both requests are gone after the choice. The older one is dropped and does not wait for the
    // window to become free.
    QVERIFY(!QFile::exists(wordIntegrationFileInPath()));
    QVERIFY(!QFile::exists(powerPointInPath()));
    // A busy window does not take the next request.
    dropWordRequest("Job:Edit\n");
    window->checkModernMode();
    QVERIFY(QFile::exists(wordIntegrationFileInPath()));
}

void TestOfficeJobs::staleRequestLoadsNoGraphic()
{
    auto window = start();
    // Sixty seconds is already too old. The job is still taken and the window becomes busy, but
    // the graphic in the request is passed over.
    dropWordRequest("Job:Edit\nWzData:" + dataStringOf("stale") + "\n", 60.0);
    window->checkModernMode();
    QVERIFY(window->officeExchange().jobBusy());
    QCOMPARE(captionOf(*window), QStringLiteral("open document"));

    // Frees the window first; a busy one would leave the next request lying in the folder.
    window->redCross(false);
    // Well inside the minute: on a loaded machine a second can pass before the check runs.
    dropWordRequest("Job:Edit\nWzData:" + dataStringOf("fresh") + "\n", 50.0);
    window->checkModernMode();
    QCOMPARE(captionOf(*window), QStringLiteral("fresh"));
}

void TestOfficeJobs::graphicComesFromTheDataFile()
{
    auto window = start();
    // Here the request names no graphic itself, just a data length, which sends the window to the
    // data file.
    QVERIFY(writeBytes(wordDataPath(), dataStringOf("from the data file").toUtf8()));
    // The stated length of 4 is not the file's real length, yet the graphic loads in full: the
    // number does not cut the data short. The file is deleted after reading, as the request is.
    dropWordRequest("Job:Edit\nDatalength:4\n");
    window->checkModernMode();
    QCOMPARE(captionOf(*window), QStringLiteral("from the data file"));
    QVERIFY(!QFile::exists(wordDataPath()));
}

// The clock stands still between sleeps, so the stamp the window wrote and the one computed in the
// check below come out as the same text.
void TestOfficeJobs::reparametizeAnswerIsExact()
{
    QDateTime now = QDateTime::fromString("2026-03-01T10:00:00", Qt::ISODate);
    setTimeSource({[&now] { return now; }, [&now](unsigned int ms) { now = now.addMSecs(ms); }});
    MemoryParameterStore store;
    auto window = start();
    window->setParameterStore(&store);
    auto *graphic = static_cast<TestGraphic *>(window->collection()->currentGraphic());
    // A known id, so the record saved first can be told from the copy that gets a new one.
    graphic->parameters().setId("DP-CURRENT");
    dropWordRequest("Job:Reparametize\nNewParameters:WzGP:DP-OLD0001\n");
    window->checkModernMode();

    // The graphic's own record was stored, then a copy under a new id.
    QCOMPARE(store.rows.size(), size_t(2));
    QCOMPARE(store.rows[0].id, QStringLiteral("DP-CURRENT"));
    const QString newId = store.rows[1].id;
    // "DP-" followed by exactly seven characters. The new id becomes known only by reading it from
    // the store, and the answer has to name the same one.
    QVERIFY(QRegularExpression("^DP-.{7}$").match(newId).hasMatch());
    QCOMPARE(QString::fromUtf8(fileBytes(wordOutPath())),
        "id:0\nParameters:" + newId + "\nTimestamp:" + numberToDotText(oleDateNow(), 10));
    // An answer without a graphic leaves a single space in the data file.
    QCOMPARE(fileBytes(wordDataPath()), QByteArray(" "));
    QVERIFY(!QFile::exists(wordWorkingFilePath()));
    QVERIFY(!window->officeExchange().jobBusy());
    QCOMPARE(window->oleStatus(), 0);
    // The store is a local object, so the window lets go of it before either is destroyed.
    window->setParameterStore(nullptr);
}

// This job changes the parameter table and has no graphic to hand back, so it ends with REDCROSS
// without waiting for the user.
void TestOfficeJobs::paramsRegenAnswersRedCross()
{
    MemoryParameterStore store;
    auto window = start();
    window->setParameterStore(&store);
    dropWordRequest("Job:ParamsRegen\nNewParameters:WzGP:DP-NEWONE1\n");
    window->checkModernMode();
    // No such row: it is written with the requested id and marked as never updated.
    QCOMPARE(store.rows.size(), size_t(1));
    QCOMPARE(store.rows[0].id, QStringLiteral("DP-NEWONE1"));
    QCOMPARE(store.rows[0].updated, qint64(-1));
    QCOMPARE(fileBytes(wordOutPath()), QByteArray("REDCROSS"));
    QVERIFY(!window->officeExchange().jobBusy());
    window->setParameterStore(nullptr);
}

void TestOfficeJobs::redCrossAnswersTheAddIn()
{
    auto window = start();
    dropWordRequest("Job:Edit\n");
    window->checkModernMode();
    QVERIFY(window->officeExchange().jobBusy());

    // The user keeps editing when the question is not answered with OK.
    UserNotifier notifier;
    // Replaces the accepting notifier from init. With Cancel the window stays busy and no answer
    // file appears.
    notifier.notify = [](QWidget *, const UserNotice &) { return QMessageBox::Cancel; };
    setUserNotifier(notifier);
    window->redCross(true);
    QVERIFY(window->officeExchange().jobBusy());
    QVERIFY(!QFile::exists(wordOutPath()));

    // Brings back the notifier that answers OK and empties the notice list, so the count of one
    // below covers the second question alone.
    init();
    window->redCross(true);
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices[0].title, QStringLiteral("Unsaved Changes"));
    QCOMPARE(m_notices[0].text, QStringLiteral("Discard your changes and return?"));
    QCOMPARE(fileBytes(wordOutPath()), QByteArray("REDCROSS"));
    QCOMPARE(fileBytes(wordDataPath()), QByteArray(" "));
    QVERIFY(!QFile::exists(wordWorkingFilePath()));
    QVERIFY(!window->officeExchange().jobBusy());
    QCOMPARE(window->oleStatus(), 0);
}

void TestOfficeJobs::unwritableAnswerGivesRedCross()
{
    auto window = start();
    dropWordRequest("Job:Edit\nWzData:" + dataStringOf("water") + "\n");
    window->checkModernMode();
    // A folder where the image should go: the image cannot be written.
    QVERIFY(QDir().mkpath(wordImagePath()));
    // Expected messages are announced before the call that causes them. Qt Test also fails the
    // test when an announced message does not arrive, so both warnings are required.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Office answer image could not be"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Office job answered REDCROSS"));
    window->greenTick();
    // A failed image turns the whole answer into REDCROSS, so the add-in is not told of a picture
    // that does not exist. The window becomes free all the same.
    QCOMPARE(fileBytes(wordOutPath()), QByteArray("REDCROSS"));
    QCOMPARE(fileBytes(wordDataPath()), QByteArray(" "));
    QVERIFY(!window->officeExchange().jobBusy());
}

// The column kept tells whether the path survives in the request. Report.docx and the link are
// created in the home folder, while the row for the exchange folder names a file that is not
// created: a path there is accepted without it.
void TestOfficeJobs::requestPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kept");
    const QString home = m_folders.home();
    QVERIFY(writeBytes(home + "/Report.docx", "PK"));
    QFile::link("/etc/hosts", home + "/Linked.docx");
    QTest::newRow("web document") << "https://d.docs.live.net/abc/Report.docx" << true;
    QTest::newRow("own document") << home + "/Report.docx" << true;
    QTest::newRow("exchange folder") << tempFolder() + "Report.docx" << true;
    QTest::newRow("system file") << "/etc/passwd" << false;
    // The link itself lies in the home folder, but its target decides.
    QTest::newRow("link to a system file") << home + "/Linked.docx" << false;
    QTest::newRow("climbing out of the exchange folder")
        << tempFolder() + "../../../etc/passwd" << false;
    QTest::newRow("relative") << "Report.docx" << false;
}

void TestOfficeJobs::requestPath()
{
    QFETCH(QString, path);
    QFETCH(bool, kept);
    auto window = start();
    dropWordRequest("Job:Edit\nFilepath:" + path + "\n");
    // The warning is announced just for refused paths, since an announced message that stays away
    // counts as a failure.
    if (!kept)
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression("^Office request names a path outside the allowed folders"));
    window->checkModernMode();
    QCOMPARE(window->officeExchange().request().job, QStringLiteral("Edit"));
    // A refused path is emptied and the rest of the request stands: the job is still Edit.
    QCOMPARE(window->officeExchange().request().filePath, kept ? path : QString());
}

void TestOfficeJobs::requestOfAnotherOwnerIsIgnored()
{
    auto window = start();
    // A link in the shared folder leads elsewhere: not a request of this user.
    const QString elsewhere = m_files.filePath("planted.txt");
    QVERIFY(writeBytes(elsewhere, ("Timestamp:" + stamp(0) + "\nJob:Edit\n").toUtf8()));
    QVERIFY(QFile::link(elsewhere, wordIntegrationFileInPath()));
    // Marker and link are set up by hand, because dropWordRequest would write its request through
    // the link into the target.
    QVERIFY(writeBytes(wordWorkingFilePath(), "1"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Office request refused"));
    window->checkModernMode();
    QVERIFY(window->officeExchange().request().job.isEmpty());
    // A refused request still has to be closed before the window takes the next one.
    window->redCross(false);

    // The half with the link has been checked by now. The rest needs chown, which an ordinary user
    // may not do.
    if (::geteuid() != 0)
        QSKIP("Only root can give a file to another user");
    QFile::remove(wordIntegrationFileInPath());
    dropWordRequest("Job:Edit\n");
    // Any owner other than root's 0 will do; the request is refused although its content is valid.
    QCOMPARE(::chown(QFile::encodeName(wordIntegrationFileInPath()).constData(), 4242, 4242), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Office request refused"));
    window->checkModernMode();
    QVERIFY(window->officeExchange().request().job.isEmpty());
}

// The column refused marks requests turned down before parsing, with a warning. The other rows are
// read and just yield no graphic.
void TestOfficeJobs::badRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("dataFile");
    QTest::addColumn<bool>("refused");
    QByteArray garbage(8192, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(26);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    const QByteArray fresh = "Timestamp:" + stamp(0).toUtf8() + "\n";
    QTest::newRow("missing keys") << QByteArray("Job:\n") << QByteArray() << false;
    QTest::newRow("no stamp") << QByteArray("Job:Edit\nWzData:abc\n") << QByteArray() << false;
    QTest::newRow("binary garbage") << garbage << QByteArray() << false;
    // 4 << 20 is 4,194,304 bytes in one line, and this size is still read. The next row, with 17
    // << 20 or 17,825,792 bytes, is refused, so the size limit lies between the two.
    QTest::newRow("huge line") << fresh + "Job:Edit\nWzData:" + QByteArray(4 << 20, 'A')
                               << QByteArray() << false;
    QTest::newRow("larger than any request")
        << fresh + "Job:Edit\n" + QByteArray(17 << 20, 'x') << QByteArray() << true;
    // 3650 days are about ten years ahead, which makes the age negative. Such a stamp must not
    // count as fresh.
    QTest::newRow("stamp in the future")
        << "Timestamp:" + QByteArray::number(oleDateNow() + 3650.0, 'f', 6) + "\nJob:Edit\n"
        << QByteArray() << false;
    QTest::newRow("data file of random bytes") << fresh + "Job:Edit\nDatalength:8192\n"
                                               << garbage << false;
}

void TestOfficeJobs::badRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, dataFile);
    QFETCH(bool, refused);
    auto window = start();
    if (!dataFile.isEmpty())
        QVERIFY(writeBytes(wordDataPath(), dataFile));
    QVERIFY(writeBytes(wordIntegrationFileInPath(), request));
    QVERIFY(writeBytes(wordWorkingFilePath(), "1"));
    if (refused)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Office request refused"));
    // Guards against parsing whose cost explodes with the length of a line, as in the row of four
    // million characters.
    CpuTimer clock;
    clock.start();
    window->checkModernMode();
    QVERIFY(clock.elapsed() < 10000);
    // Even an unreadable request makes the window busy: the add-in is waiting and has to get some
    // answer.
    QVERIFY(window->officeExchange().jobBusy());
    QCOMPARE(captionOf(*window), QStringLiteral("open document"));
    QVERIFY(!QFile::exists(wordIntegrationFileInPath()));
    // The user's answer still reaches the add-in.
    window->redCross(false);
    QCOMPARE(fileBytes(wordOutPath()), QByteArray("REDCROSS"));
}

void TestOfficeJobs::nullImageRemovesStaleImage()
{
    auto window = start();
    // A job name the window does not know still fixes which answer files are used, and this test
    // needs no more than that.
    dropWordRequest("Job:Unknown\n");
    window->checkModernMode();
    QCOMPARE(window->officeExchange().integrationImageFile(), wordImagePath());
    QVERIFY(writeBytes(wordImagePath(), "stale"));
    // A null pointer and a null QImage are handled alike. The old file has to go, or the add-in
    // would take the previous picture for the new answer.
    window->writeModernModeImage(nullptr);
    QVERIFY(!QFile::exists(wordImagePath()));
    QImage null;
    QVERIFY(writeBytes(wordImagePath(), "stale"));
    window->writeModernModeImage(&null);
    QVERIFY(!QFile::exists(wordImagePath()));
}

void TestOfficeJobs::dataUrlAnswerIsAThirdOfTheImage()
{
    auto window = start();
    // A large render keeps the tolerance of one pixel small against the size being checked.
    static_cast<TestGraphic *>(window->collection()->currentGraphic())->setPoints(48);
    const std::unique_ptr<QImage> full = window->gtGetLowerableImage(false);
    QVERIFY(full && !full->isNull());
    const QString before = window->collection()->currentGraphic()->id();
    window->greenTickDataURL();
    const QString id = window->collection()->currentGraphic()->id();
    // The graphic gets a new id when it is copied this way, and the tag on the clipboard has to
    // carry that new one.
    QVERIFY(id != before);
    const QRegularExpressionMatch tag
        = QRegularExpression("^<img alt=\"Volqen Image\" id=\"([^\"]+)\" "
                             "src=\"data:image/png;base64,([^\"]+)\">$")
              .match(QGuiApplication::clipboard()->text());
    QVERIFY(tag.hasMatch());
    QCOMPARE(tag.captured(1), id);
    const QImage small
        = QImage::fromData(QByteArray::fromBase64(tag.captured(2).toLatin1()), "PNG");
    // The factor is 0.3: an image 200 wide should come back 60 wide, and 59 to 61 pass because
    // rounding may differ.
    QVERIFY(qAbs(small.width() - int(full->width() * 0.3)) <= 1);
    QVERIFY(qAbs(small.height() - int(full->height() * 0.3)) <= 1);
}

void TestOfficeJobs::jobGraphicById_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("caption");
    // BRACED and COMPACT are placeholders. The graphic gets its id when the test runs, so the rows
    // cannot name it yet.
    const QString braced = "Job:Edit\nid:wzlBRACED\n";
    const QString link = "Job:Edit\nvolqen://wzl/COMPACT\n";
    QTest::newRow("braced id, own") << braced << "jsmith"
                                    << "library";
    QTest::newRow("link, own") << link << "jsmith"
                               << "library";
    QTest::newRow("braced id, another user's private") << braced << "other"
                                                       << "open document";
    QTest::newRow("link, another user's private") << link << "other"
                                                  << "open document";
    // The short form of a link is no graphic id: nothing is found by it.
    QTest::newRow("short link form") << "Job:Edit\n<WZLCOMPACT\n"
                                     << "jsmith"
                                     << "open document";
    // A data string of ten characters is no graphic: the id is used.
    QTest::newRow("short data string") << "Job:Edit\nWzData:0123456789\nid:wzlBRACED\n"
                                       << "jsmith"
                                       << "library";
}

void TestOfficeJobs::jobGraphicById()
{
    QFETCH(QString, request);
    QFETCH(QString, owner);
    QFETCH(QString, caption);
    auto window = start();
    // The account decides access: a private record of the same owner is loaded, one of another
    // owner leaves the open document in place.
    window->officeIntegration().setAccount(QStringLiteral("jsmith"), QStringLiteral("code"));
    TestGraphic graphic;
    graphic.createNewID();
    graphic.setCaption(QStringLiteral("library"));
    graphic.setOwner(owner);
    graphic.setPermissions(QStringLiteral("private"));
    QVERIFY(window->localDatabase().insertRecord(graphic.toRecord(), QStringLiteral("Graphics")));
    // Id128 is the form links use: 32 hex digits without braces or hyphens.
    const QString compact = QUuid(graphic.id()).toString(QUuid::Id128);
    dropWordRequest(QString(request).replace("BRACED", graphic.id()).replace("COMPACT", compact));
    window->checkModernMode();
    QCOMPARE(window->officeExchange().request().job, QStringLiteral("Edit"));
    QCOMPARE(captionOf(*window), caption);
    // The same record is checked again at the next load.
    window->redCross(false);
    dropWordRequest(QString(request).replace("BRACED", graphic.id()).replace("COMPACT", compact));
    window->checkModernMode();
    QCOMPARE(captionOf(*window), caption);
}

void TestOfficeJobs::linkedGraphicComesFromTheDocument_data()
{
    QTest::addColumn<bool>("allowedFolder");
    QTest::newRow("document in the exchange folder") << true;
    QTest::newRow("document outside the allowed folders") << false;
}

void TestOfficeJobs::linkedGraphicComesFromTheDocument()
{
    QFETCH(bool, allowedFolder);
    TestGraphic graphic;
    graphic.createNewID();
    graphic.setCaption(QStringLiteral("in the document"));
    // The svg carries the graphic's own data, so a picture inside a document is enough to restore
    // the graphic.
    const QByteArray svg
        = graphic.toSvg(false, QString(), WzGraphicMetadata(), 0, QString(), 1.0, 1.0, QVariant())
              .toUtf8();
    // Both rows use the same archive and differ in its place alone, so the outcome depends on
    // whether the request may name that folder.
    const QString document = allowedFolder ? tempFolder() + QStringLiteral("linked.docx")
                                           : m_files.filePath(QStringLiteral("linked.docx"));
    QVERIFY(writeBytes(document,
        buildZipArchive(
            {{"word/document.xml", "<w:document/>"}, {"word/media/image1.svg", svg, true}})));
    auto window = start();
    const QString compact = QUuid(graphic.id()).toString(QUuid::Id128);
    dropWordRequest("Job:Edit\nFilepath:" + document + "\nvolqen://wzl/" + compact + "\n");
    window->checkModernMode();
    // A document the request may not name is not read: the id is not found and a fresh
    // graphic is started, as for any link whose graphic is unknown.
    QCOMPARE(captionOf(*window),
        allowedFolder ? QStringLiteral("in the document") : QStringLiteral("new"));
    // A graphic found in the document is also stored in the local database. In the other row the
    // lookup gives a record with an empty id, which shows that the document was not read.
    QCOMPARE(window->localDatabase().getRecord(graphic.id(), QStringLiteral("Graphics")).id,
        allowedFolder ? graphic.id() : QString());
    // The name is not on the list in cleanup, so the test removes it itself.
    QFile::remove(document);
}

void TestOfficeJobs::fontSelectAnswersTheChosenStyle_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("accept");
    QTest::newRow("Molvane, style chosen") << molvaneProductIndex << true;
    QTest::newRow("Molvane, cancelled") << molvaneProductIndex << false;
    // Lattora has no such job: nothing is asked and nothing answered.
    QTest::newRow("Lattora") << lattoraProductIndex << true;
}

void TestOfficeJobs::fontSelectAnswersTheChosenStyle()
{
    QFETCH(int, product);
    QFETCH(bool, accept);
    // Set before the window is created, so that it starts as the product under test.
    setRunningProduct(product);
    auto window = start();
    int dialogs = 0;
    QString chosen;
    // Stands in for running the dialog modally. An unexpected dialog is rejected, but it still
    // counts and would fail the check on the number of dialogs.
    setDialogRunner([&](QDialog &dialog) {
        ++dialogs;
        auto *styles = qobject_cast<WzFontStyleDlg *>(&dialog);
        if (!styles)
            return int(QDialog::Rejected);
        if (!accept)
            return int(QDialog::Rejected);
        // Acts as the user's choice of a style. The text is kept to compare with the answer, and
        // the dialog's own result is passed on, so choosing has to accept the dialog.
        styles->style2();
        chosen = styles->chosenStyle().toString();
        return dialog.result();
    });
    dropWordRequest("Job:FontSelect\n");
    window->checkModernMode();
    // Runner and product are reset before the first check, because a failing check returns at
    // once. The runner also refers to local variables of this function.
    resetDialogRunner();
    setRunningProduct(lattoraProductIndex);

    if (product == lattoraProductIndex) {
        QCOMPARE(dialogs, 0);
        QVERIFY(!QFile::exists(wordOutPath()));
        QVERIFY(window->officeExchange().jobBusy());
        return;
    }
    QCOMPARE(dialogs, 1);
    // With a chosen style the file holds "Font:" and the style's text and nothing else. A
    // cancelled dialog leaves it empty, but the job still ends and frees the window.
    QCOMPARE(fileBytes(wordOutPath()), accept ? ("Font:" + chosen).toUtf8() : QByteArray());
    if (accept)
        QVERIFY(!chosen.isEmpty());
    QCOMPARE(fileBytes(wordDataPath()), QByteArray(" "));
    QVERIFY(!QFile::exists(wordWorkingFilePath()));
    QVERIFY(!window->officeExchange().jobBusy());
    QCOMPARE(window->oleStatus(), 0);
}

void TestOfficeJobs::modernConvertReadsTheClipboard()
{
    auto window = start();
    TestGraphic copied;
    copied.createNewID();
    copied.setCaption(QStringLiteral("from the clipboard"));
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("image/svg+xml"),
        copied.toSvg(false, QString(), WzGraphicMetadata(), 0, QString(), 1.0, 1.0, QVariant())
            .toUtf8());
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(mime);
    dropWordRequest("Job:ModernConvert\n");
    window->checkModernMode();
    QCOMPARE(captionOf(*window), QStringLiteral("from the clipboard"));
    // The converted graphic is answered at once.
    QVERIFY(fileBytes(wordOutPath()).startsWith("id:wzl"));
    QVERIFY(QFile::exists(wordImagePath()));
    QVERIFY(!QFile::exists(wordWorkingFilePath()));
    QVERIFY(!window->officeExchange().jobBusy());
    // The clipboard outlives the test, and a later job could otherwise read this graphic.
    QGuiApplication::clipboard()->clear();
}

void TestOfficeJobs::modernConvertConvertsMarkup()
{
    auto window = start();
    const QString markup = QStringLiteral("<math><mi>x</mi><mo>+</mo><mn>1</mn></math>");
    QGuiApplication::clipboard()->setText(markup);
    dropWordRequest("Job:ModernConvert\n");
    window->checkModernMode();
    // The window puts its result back on the clipboard. The test asks for some text other than the
    // markup and does not fix its exact form.
    const QString converted = QGuiApplication::clipboard()->text();
    QVERIFY(!converted.isEmpty());
    QVERIFY(converted != markup);
    // Equation text is no graphic: the window loads nothing and does not answer.
    QCOMPARE(captionOf(*window), QStringLiteral("open document"));
    QVERIFY(!QFile::exists(wordOutPath()));
    QGuiApplication::clipboard()->clear();
}

void TestOfficeJobs::jobsGoThroughTheProductsOverrides()
{
    // Built by hand because start returns a plain TestWindow, whose methods would hide whether the
    // overrides are called.
    OverridingWindow window;
    window.setCommandArguments({QStringLiteral("/opt/lattora")});
    window.initialise();
    dropWordRequest("Job:Edit\nWzData:" + dataStringOf("water") + ":WzData\n");
    window.checkModernMode();
    QCOMPARE(captionOf(window), QStringLiteral("water"));
    window.greenTick();
    // The answer image is the product's render, not the framework's.
    QCOMPARE(QImage(wordImagePath()).size(), QSize(7, 3));

    // A job that ends without an answer graphic abandons the edit through the product too.
    dropWordRequest("Job:ParamsRegen\nNewParameters:WzGP:DP-NEWONE1\n");
    window.checkModernMode();
    // One call in total: the green tick before it did not go through redCross, and the second job
    // did so once.
    QCOMPARE(window.redCrosses, 1);
    QCOMPARE(fileBytes(wordOutPath()), QByteArray("REDCROSS"));
}

// Values beyond the range are pulled to the nearer limit, while text that is no usable number
// gives the default zoom.
void TestOfficeJobs::answerTakesTheStoredZoomWithinItsRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<double>("zoom");
    QTest::newRow("within the range") << "2.5" << 2.5;
    QTest::newRow("far too large") << "1e300" << highestViewZoom;
    QTest::newRow("negative") << "-4" << lowestViewZoom;
    QTest::newRow("no number") << "nan" << defaultViewZoom;
}

void TestOfficeJobs::answerTakesTheStoredZoomWithinItsRange()
{
    QFETCH(QString, stored);
    QFETCH(double, zoom);
    auto window = start();
    dropWordRequest("Job:Edit\nWzData:" + dataStringOf("water") + ":WzData\n");
    window->checkModernMode();
    // Stored after the job was loaded, so the zoom has to be read when the answer is made. It is
    // removed again before the comparison, which may leave the function early.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), stored);
    window->greenTick();
    QSettings().remove(QStringLiteral("BaseDoc/viewZoom"));
    QCOMPARE(window->collection()->viewZoom(), zoom);
    QGuiApplication::clipboard()->clear();
}

// Supplies main with the application object that clipboard, timers and dialogs need. The moc file
// is included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestOfficeJobs)
#include "tst_officejobs.moc"
