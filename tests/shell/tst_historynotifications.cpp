/*
 * Starts a complete window and exercises its history dialog, notification button and list, and
 * publishing switches. Dialogs are not run for real: a replaceable function receives each one,
 * inspects it, presses its buttons and returns the result. A test usually sets the clock or fills
 * the library and notices first, then opens the dialog through the window and checks what the
 * window did with the answer. The notifier, dialog runner and clock are process-wide replacements,
 * put back after each test.
 */
#include "AdminFlags.h"
#include "DebugLines.h"
#include "Folders.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "TimeSource.h"
#include "UserNotifier.h"
#include "WzApplication.h"
#include "WzGraphicHistory.h"
#include "WzNotificationDlg.h"

#include <QFile>
#include <QIcon>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

const QString graphicsTable = QStringLiteral("Graphics");
// The LL suffix keeps the arithmetic in 64 bits. Thirty days are 2,592,000,000 ms, already more
// than a 32-bit int can hold.
constexpr qint64 dayMs = 24LL * 60 * 60 * 1000;

// Icons cannot be compared directly, so both sides are drawn at the same size and compared pixel
// by pixel.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

} // namespace

class TestHistoryNotifications : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void historyListsThisYearNewestFirst();
    void historyOfAnEmptyLibrary();
    void historyEntryShowsCreationAndThumbnail();
    void notificationButton_data();
    void notificationButton();
    void notificationList_data();
    void notificationList();
    void publishingHonoursTheUploadFlag_data();
    void publishingHonoursTheUploadFlag();

private:
    std::unique_ptr<TestWindow> start();
    TestGraphic *current(TestWindow &window);
    QString storeGraphic(TestWindow &window, const QString &caption, qint64 created, int product);

    TemporaryUserFolders m_folders;
    // Stands in for running a dialog; the return value is the dialog result the window gets to
    // see.
    std::function<int(QDialog &)> m_dialog;
    // Addresses the program tried to open, recorded instead of being sent to a browser.
    QList<QUrl> m_opened;
};

void TestHistoryNotifications::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
    // Replaced by a function that does nothing, so code that asks to end the process does not end
    // the test run.
    setProcessExit([](int) {});
}

void TestHistoryNotifications::init()
{
    // Every test starts without notices of the ones before.
    QFile::remove(makerDataFolder() + QStringLiteral("volqenNotifications.db"));
    m_opened.clear();
    // The default rejects at once, so a dialog the test did not plan for cannot block it.
    m_dialog = [](QDialog &) { return int(QDialog::Rejected); };
    UserNotifier notifier;
    // Questions are answered with Discard, so a window with unsaved changes does not wait for a
    // user.
    notifier.notify = [](QWidget *, const UserNotice &) { return QMessageBox::Discard; };
    notifier.openUrl = [this](const QUrl &url) {
        m_opened << url;
        return true;
    };
    setUserNotifier(notifier);
    // Looks up m_dialog when a dialog opens, not now, which is why a test can assign its own
    // function after init.
    setDialogRunner([this](QDialog &dialog) { return m_dialog(dialog); });
}

// The installed callbacks hold a pointer to this object and must not outlive the test that relies
// on them.
void TestHistoryNotifications::cleanup()
{
    resetUserNotifier();
    resetDialogRunner();
    resetTimeSource();
}

// Builds a window as a normal launch would. A test that needs a fixed clock sets it before calling
// this, so start-up already sees it.
std::unique_ptr<TestWindow> TestHistoryNotifications::start()
{
    auto window = std::make_unique<TestWindow>();
    // Start-up takes the account owner from the signed-in user.
    qputenv("USER", "jsmith");
    // The first argument takes the place of the program's path, as in argv. It has to be set
    // before initialise.
    window->setCommandArguments({QStringLiteral("/opt/lattora")});
    window->initialise();
    return window;
}

TestGraphic *TestHistoryNotifications::current(TestWindow &window)
{
    // The cast is unchecked and relies on the test window creating its graphics as TestGraphic.
    return static_cast<TestGraphic *>(window.collection()->currentGraphic());
}

// Puts a graphic straight into the local library without showing it in the window. Returns its id,
// or an empty string if the insert failed.
QString TestHistoryNotifications::storeGraphic(
    TestWindow &window, const QString &caption, qint64 created, int product)
{
    TestGraphic graphic;
    graphic.createNewID();
    graphic.setCaption(caption);
    graphic.setOwner(QStringLiteral("jsmith"));
    // Drawn before the record is made, so that a thumbnail exists by then.
    graphic.thumbnail();
    WzGraphicsDatabaseRecord record = graphic.toRecord();
    // Overwritten after the conversion, because these two values decide whether the history lists
    // the graphic.
    record.created = created;
    record.product = product;
    if (!window.localDatabase().insertRecord(record, graphicsTable))
        return QString();
    return record.id;
}

// Stores four graphics, of which two qualify: one is too old and one belongs to a different
// product number.
void TestHistoryNotifications::historyListsThisYearNewestFirst()
{
    // A fixed clock, so that "366 days ago" is not a matter of when the test runs.
    const QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    setTimeSource({[now] { return now; }, {}});
    auto window = start();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const QString today = storeGraphic(*window, QStringLiteral("today"), nowMs - 60000, 6);
    const QString lastMonth
        = storeGraphic(*window, QStringLiteral("last month"), nowMs - 30 * dayMs, 6);
    // 366 days before 1 March 2026 is 28 February 2025, just outside the year.
    storeGraphic(*window, QStringLiteral("too old"), nowMs - 366 * dayMs, 6);
    // Two minutes old, so its product number is the one thing that can keep it off the list.
    storeGraphic(*window, QStringLiteral("other program"), nowMs - 120000, 2);

    QStringList listed;
    m_dialog = [&listed](QDialog &dialog) {
        auto *history = qobject_cast<WzGraphicHistory *>(&dialog);
        // Any other kind of dialog is rejected, so it cannot add to the list by accident.
        if (!history)
            return int(QDialog::Rejected);
        QTreeWidgetItem *group = history->graphicsGroup();
        // An entry's tooltip carries the graphic's id, which gives an exact comparison even if
        // captions were equal.
        for (int i = 0; i < group->childCount(); ++i)
            listed << group->child(i)->toolTip(0);
        // Selects the newest entry; accepting the dialog then loads it, replacing the caption
        // "before" with "today".
        if (group->childCount() > 0)
            history->list()->setCurrentItem(group->child(0));
        return int(QDialog::Accepted);
    };
    current(*window)->setCaption(QStringLiteral("before"));
    window->viewHistory();
    QCOMPARE(listed, (QStringList {today, lastMonth}));
    // Proves that accepting loaded the selected entry.
    QCOMPARE(current(*window)->caption(), QStringLiteral("today"));
}

// Graphics stored by other tests can still be in the library, so the clock is moved to 2001
// instead of emptying it.
void TestHistoryNotifications::historyOfAnEmptyLibrary()
{
    // A year in which the library holds nothing.
    const QDateTime now = QDateTime(QDate(2001, 6, 1), QTime(12, 0), Qt::UTC);
    setTimeSource({[now] { return now; }, {}});
    auto window = start();
    bool hidden = false;
    m_dialog = [&hidden](QDialog &dialog) {
        auto *history = qobject_cast<WzGraphicHistory *>(&dialog);
        if (!history)
            return int(QDialog::Rejected);
        hidden = history->graphicsGroup()->isHidden();
        // The group heading is selected, not a graphic. Accepting must then load nothing: the
        // count and the caption "new" stay as they were.
        history->list()->setCurrentItem(history->graphicsGroup());
        return int(QDialog::Accepted);
    };
    const int graphics = window->collection()->count();
    window->viewHistory();
    QVERIFY(hidden);
    QCOMPARE(window->collection()->count(), graphics);
    QCOMPARE(current(*window)->caption(), QStringLiteral("new"));
}

void TestHistoryNotifications::historyEntryShowsCreationAndThumbnail()
{
    auto window = start();
    // No time zone is given, so this is local time, matching the conversion in the expected text.
    const qint64 created = QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)).toMSecsSinceEpoch();
    const QString id = storeGraphic(*window, QStringLiteral("drawn"), created, 6);
    QCOMPARE(window->fillThumbImage(id),
        QDateTime::fromMSecsSinceEpoch(created).toLocalTime().toString(Qt::TextDate));
    // An id that is not found gives a creation time of -1, shown as one millisecond before the
    // start of 1970.
    QCOMPARE(window->fillThumbImage(QStringLiteral("{not in the library}")),
        QDateTime::fromMSecsSinceEpoch(-1).toLocalTime().toString(Qt::TextDate));
}

// One unseen notice among seen ones is enough to switch the button to its "new" look.
void TestHistoryNotifications::notificationButton_data()
{
    QTest::addColumn<int>("seen");
    QTest::addColumn<int>("unseen");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("tip");
    QTest::newRow("none") << 0 << 0 << "notificationIcon.svg"
                          << "No Notifications";
    QTest::newRow("only seen") << 2 << 0 << "notification2Icon.svg"
                               << "Notifications";
    QTest::newRow("new beside old") << 2 << 1 << "notificationYesIcon.svg"
                                    << "New Notifications";
}

void TestHistoryNotifications::notificationButton()
{
    QFETCH(int, seen);
    QFETCH(int, unseen);
    QFETCH(QString, icon);
    QFETCH(QString, tip);
    auto window = start();
    // Builds notices in the old text format, seen ones first. Two seen and one unseen give the
    // dates 20260201 to 20260203 with the states S, S and N. The day has one digit, so at most
    // nine notices fit.
    QStringList lines;
    for (int i = 0; i < seen + unseen; ++i)
        lines << QStringLiteral("2026020%1;0;B;title;text;https://news.example;%2")
                     .arg(i + 1)
                     .arg(i < seen ? QStringLiteral("S") : QStringLiteral("N"));
    window->notifications().createLegacyNotifications(lines);
    window->notifications().readReplyText(QString());
    // The button is brought up to date after the notices are in place, so it reflects this row's
    // data.
    window->updateNotificationsButton();
    QPushButton *button = window->notificationButton();
    QCOMPARE(button->toolTip(), tip);
    QCOMPARE(
        iconImage(button->icon()), iconImage(QIcon(QStringLiteral(":/Toolbar/Resources/") + icon)));
}

void TestHistoryNotifications::notificationList_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("seen");
    QTest::addColumn<int>("archives");
    QTest::newRow("Close marks every notice seen") << "close" << 2 << 2 << 0;
    QTest::newRow("Dismiss All hides every notice") << "dismiss" << 0 << 0 << 0;
    QTest::newRow("News Archive opens the archive") << "archive" << 2 << 2 << 1;
}

// Opens the list with two notices in the states N and P, presses the row's button, then closes it.
// Closing turns both into S unless they were dismissed.
void TestHistoryNotifications::notificationList()
{
    QFETCH(QString, button);
    QFETCH(int, left);
    QFETCH(int, seen);
    QFETCH(int, archives);
    auto window = start();
    QStringList lines {QStringLiteral("20260201;0;B;Version 2;<b>new</b>;https://news.example;N"),
        QStringLiteral("20260202;0;B;Kept new;read me;https://news.example;P")};
    window->notifications().createLegacyNotifications(lines);
    window->notifications().readReplyText(QString());
    QString shown;
    // Captures by reference, which is fine because the dialog is run inside viewNotifications,
    // while these variables still exist.
    m_dialog = [&](QDialog &dialog) {
        auto *list = qobject_cast<WzNotificationDlg *>(&dialog);
        if (!list)
            return int(QDialog::Rejected);
        // Read before any button is pressed, since dismissing removes the notices.
        shown = list->browser()->toPlainText();
        if (button == QLatin1String("dismiss"))
            list->dismissButton()->click();
        else if (button == QLatin1String("archive"))
            list->archiveButton()->click();
        // Pressed in every case, so the dialog finishes and has a result to return.
        list->closeButton()->click();
        return list->result();
    };
    window->viewNotifications();
    // Plain text still containing the tags means that markup in a title or body is shown literally
    // and not interpreted.
    QVERIFY(shown.contains(QStringLiteral("<b>new</b>")));
    QCOMPARE(window->notifications().count(), left);
    int seenCount = 0;
    for (const WzNotification &notification : window->notifications().notifications())
        seenCount += notification.status == QLatin1String("S") ? 1 : 0;
    QCOMPARE(seenCount, seen);
    // Opening the archive produces exactly one address; the other two buttons open none.
    QCOMPARE(int(m_opened.size()), archives);
}

// Both permissions are required: turning off either one leads to the same refusal line.
void TestHistoryNotifications::publishingHonoursTheUploadFlag_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("line");
    QTest::newRow("uploads forbidden")
        << true << false << "Publishing refused by the administrator's flags";
    QTest::newRow("no connections")
        << false << true << "Publishing refused by the administrator's flags";
    QTest::newRow("both allowed") << true << true
                                  << "WzZozeVedarurUploader::uploadSVG Network Active";
}

void TestHistoryNotifications::publishingHonoursTheUploadFlag()
{
    QFETCH(bool, network);
    QFETCH(bool, upload);
    QFETCH(QString, line);
    auto window = start();
    // Set after start, so the window itself comes up under the usual flags.
    setNetworkAllowed(network);
    setUploadAllowed(upload);
    showDebugLines(QStringLiteral("wz.services"));
    // The debug line is the observable result here: QTest fails the row if the expected text is
    // not printed before it ends.
    QTest::ignoreMessage(QtDebugMsg, line.toUtf8().constData());
    window->uploadPageStatic(QStringLiteral("{id}"), QStringLiteral("jsmith"),
        QStringLiteral("code"), QStringLiteral("oac"),
        QStringLiteral("<svg fill-opacity=\"1\"></svg>"));
    // The flags are process-wide, so they are set back to uploads off and connections on before
    // the next row.
    QLoggingCategory::setFilterRules(QString());
    setUploadAllowed(false);
    setNetworkAllowed(true);
}

// Written out instead of using QTEST_MAIN because the window needs a WzApplication.
int main(int argc, char **argv)
{
    // High-DPI settings take effect only if made before the application object exists.
    WzApplication::prepareHighDpi();
    WzApplication application(argc, argv);
    TestHistoryNotifications test;
    // The return value is the number of failed tests, so the process exits with 0 when everything
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_historynotifications.moc"
