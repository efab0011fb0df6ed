// Replies of the maker's web service as the notification store reads them: each input is read as
// it comes (a version list when it begins with "VER", a feed when it begins with "RSS"), then as
// the body of a version list and of a feed, and each line as an older notice line. The store must
// go on, and the page it makes must keep every text from outside as text: a title with markup
// never appears raw, and every link is a web address.
#include "ProcessValues.h"
#include "WzNotification.h"
#include "WzNotificationDatabase.h"
#include "WzVersionRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

struct Harness
{
    Harness()
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        static int argc = 1;
        static char name[] = "fuzz_notification_replies";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
        QCoreApplication::setApplicationName(QStringLiteral("Molvane"));
        setRunningProduct(molvaneProductIndex);
        const QString file
            = (memoryFolder.isValid() ? memoryFolder : home).filePath(QStringLiteral("notices.db"));
        QSettings().setValue(QStringLiteral("General/Database"), file);
        store = std::make_unique<WzNotificationDatabase>();
        raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-raw"));
        raw.setDatabaseName(file);
        raw.open();
    }

    // Every input starts from an empty table, so the runs stay independent and fast.
    void clear()
    {
        QSqlQuery query(raw);
        query.exec(QStringLiteral("DELETE FROM Notifications"));
    }

    QTemporaryDir home;
    // Every input commits a few times: in memory-backed storage a commit does not wait for the
    // disk, which makes the run many times faster.
    QTemporaryDir memoryFolder {QStringLiteral("/dev/shm/fuzz_notification_replies-XXXXXX")};
    std::unique_ptr<QCoreApplication> application;
    std::unique_ptr<WzNotificationDatabase> store;
    QSqlDatabase raw;
};

void trapUnlessPageIsSafe(WzNotificationDatabase &store)
{
    const QString page = store.toHtml();
    const QString href = QStringLiteral("href=\"");
    for (qsizetype at = page.indexOf(href); at >= 0; at = page.indexOf(href, at + 1)) {
        const QString target = page.mid(at + href.size(), 8).toLower();
        if (!target.startsWith(QLatin1String("http://"))
            && !target.startsWith(QLatin1String("https://")))
            __builtin_trap();
    }
    // Titles and texts are shown escaped: every tag in the page is one the page itself writes.
    static const QRegularExpression tag(QStringLiteral("<(/?)([^ >]*)"));
    static const QStringList pageTags = {QStringLiteral("h3"), QStringLiteral("span"),
        QStringLiteral("p"), QStringLiteral("br"), QStringLiteral("hr"), QStringLiteral("a")};
    for (auto match = tag.globalMatch(page); match.hasNext();) {
        if (!pageTags.contains(match.next().captured(2)))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Harness harness;
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    WzNotificationDatabase &store = *harness.store;
    harness.clear();
    for (const QString &reply :
        {text, QStringLiteral("VER\n") + text, QStringLiteral("RSS<br>") + text}) {
        store.readReplyText(reply);
        trapUnlessPageIsSafe(store);
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    store.createLegacyNotifications(lines);
    store.readReplyText(QString());
    trapUnlessPageIsSafe(store);
    store.markAllSeen();
    store.dismissed();
    WzVersionRecord version;
    WzNotification notification;
    for (const QString &line : std::as_const(lines)) {
        if (version.parse(line))
            version.isNewer(molvaneProductIndex, 24, 9, 26);
        notification.fromWordPressItem(line);
        notification.toHtml();
    }
    return 0;
}
