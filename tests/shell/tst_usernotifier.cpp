/*
 * Checks that the free functions for notices, beeps, links, file questions and folder questions
 * pass their arguments to installed replacements and hand back what those return. The replacements
 * write a line for each call into one shared list, which is compared as a whole at the end.
 * Nothing is shown to a user on the way.
 */
#include "UserNotifier.h"

#include <QTest>
#include <QUrl>
#include <QWidget>

class TestUserNotifier : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after the test function has returned. The replacements hold references to
    // that function's local variables, so they must not stay installed.
    void cleanup();
    void replacementsReceiveTheirArguments();
};

void TestUserNotifier::cleanup()
{
    resetUserNotifier();
    resetFolderChooser();
}

void TestUserNotifier::replacementsReceiveTheirArguments()
{
    QStringList calls;
    QWidget parent;
    // The callables are matched to the members of UserNotifier by position, so their order here
    // must follow its declaration.
    setUserNotifier(UserNotifier {
        [&](QWidget *widget, const UserNotice &notice) {
            // The comparison is written as a number, so "notify 1" in the expected list means that
            // the parent widget arrived unchanged.
            calls << QStringLiteral("notify %1 %2 %3")
                         .arg(widget == &parent)
                         .arg(notice.title, notice.text);
            return QMessageBox::Cancel;
        },
        [&] { calls << QStringLiteral("beep"); },
        [&](const QUrl &url) {
            calls << QStringLiteral("url ") + url.toString();
            return false;
        },
        [&](QWidget *, const QString &caption, const QString &folder, const QString &filter) {
            calls << QStringLiteral("open %1 %2 %3").arg(caption, folder, filter);
            return QStringLiteral("/chosen/in.wzm");
        },
        [&](QWidget *, const QString &caption, const QString &folder, const QString &filter) {
            calls << QStringLiteral("save %1 %2 %3").arg(caption, folder, filter);
            return QString();
        },
    });
    // The folder question has a setter and a reset apart from the notifier's.
    setFolderChooser([&](QWidget *, const QString &caption, const QString &folder) {
        calls << QStringLiteral("folder %1 %2").arg(caption, folder);
        return QStringLiteral("/chosen");
    });
    QCOMPARE(notifyUser(&parent,
                 UserNotice {QMessageBox::Question, QStringLiteral("T"), QStringLiteral("X"),
                     QMessageBox::Ok | QMessageBox::Cancel}),
        QMessageBox::Cancel);
    beepAtUser();
    QVERIFY(!openUrlInBrowser(QUrl(QStringLiteral("https://example.org/a"))));
    QCOMPARE(askOpenFileName(
                 &parent, QStringLiteral("Open"), QStringLiteral("/home"), QStringLiteral("*.wzm")),
        QStringLiteral("/chosen/in.wzm"));
    QCOMPARE(askSaveFileName(
                 nullptr, QStringLiteral("Save"), QStringLiteral("/tmp"), QStringLiteral("*.svg")),
        QString());
    QCOMPARE(askExistingFolder(nullptr, QStringLiteral("Export"), QStringLiteral("/desk")),
        QStringLiteral("/chosen"));
    // Comparing the whole list also proves the order and that no replacement ran twice.
    QCOMPARE(calls,
        QStringList({QStringLiteral("notify 1 T X"), QStringLiteral("beep"),
            QStringLiteral("url https://example.org/a"), QStringLiteral("open Open /home *.wzm"),
            QStringLiteral("save Save /tmp *.svg"), QStringLiteral("folder Export /desk")}));
}

QTEST_MAIN(TestUserNotifier)
#include "tst_usernotifier.moc"
