/*
 * Checks a notification dialog through its widgets: texts and layout, how each button or Escape
 * ends it, and which links are handed on for opening. Before each data row, init() installs a
 * ServicesPlatform whose openUrl hook records addresses in m_opened and launches nothing;
 * cleanup() resets the platform afterwards. Each test builds its own dialog, so signal counts and
 * results start afresh.
 */
#include "ServicesPlatform.h"
#include "WzNotificationDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

class TestWzNotificationDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void buttonsEndTheDialog_data();
    void buttonsEndTheDialog();
    void onlyWebLinksAreOpened_data();
    void onlyWebLinksAreOpened();

private:
    // Addresses given to the openUrl hook, in call order. Qt Test runs init() before each data
    // row, so one row's links never count for the next.
    QList<QUrl> m_opened;
};

void TestWzNotificationDlg::init()
{
    m_opened.clear();
    ServicesPlatform platform;
    platform.openUrl = [this](const QUrl &url) {
        m_opened << url;
        return true;
    };
    setServicesPlatform(platform);
}

void TestWzNotificationDlg::cleanup()
{
    resetServicesPlatform();
}

void TestWzNotificationDlg::form()
{
    WzNotificationDlg dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("WzNotificationDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Notifications"));
    QCOMPARE(dialog.size(), QSize(624, 397));
    const auto *row = dialog.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
    QVERIFY(row);
    QCOMPARE(row->itemAt(0)->widget(), dialog.archiveButton());
    // The spacer at index 1 separates the archive button from the other two, so it takes up a
    // layout position of its own.
    QVERIFY(row->itemAt(1)->spacerItem());
    QCOMPARE(row->itemAt(2)->widget(), dialog.dismissButton());
    QCOMPARE(row->itemAt(3)->widget(), dialog.closeButton());
    QCOMPARE(dialog.archiveButton()->text(), QStringLiteral("News Archive"));
    QCOMPARE(dialog.dismissButton()->text(), QStringLiteral("Dismiss All"));
    QCOMPARE(dialog.closeButton()->text(), QStringLiteral("Close"));
    dialog.setHtml(QStringLiteral("<p>No Notifications</p>"));
    QCOMPARE(dialog.browser()->toPlainText(), QStringLiteral("No Notifications"));
}

void TestWzNotificationDlg::buttonsEndTheDialog_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("dismisses");
    QTest::addColumn<int>("archives");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("dismissed");
    QTest::newRow("Dismiss All") << "dismissAll" << 1 << 0 << int(QDialog::Accepted) << true;
    QTest::newRow("News Archive") << "newsArchive" << 0 << 1 << int(QDialog::Accepted) << false;
    QTest::newRow("Close") << "close" << 0 << 0 << int(QDialog::Accepted) << false;
    QTest::newRow("Escape") << "" << 0 << 0 << int(QDialog::Rejected) << false;
}

void TestWzNotificationDlg::buttonsEndTheDialog()
{
    QFETCH(QString, button);
    QFETCH(int, dismisses);
    QFETCH(int, archives);
    QFETCH(int, result);
    QFETCH(bool, dismissed);
    WzNotificationDlg dialog(nullptr);
    // The spies must be connected before the press, since they count only signals emitted after
    // their creation.
    QSignalSpy dismiss(&dialog, &WzNotificationDlg::dismiss);
    QSignalSpy archive(&dialog, &WzNotificationDlg::archive);
    // Shown first, because the later check that the dialog is hidden would hold trivially for one
    // never opened.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A row without a button name presses Escape, which QDialog answers with reject(): the result
    // is Rejected and neither signal is emitted.
    if (button.isEmpty()) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
    } else {
        // Pressing is enough: the buttons act on press, not on release.
        auto *pushButton = dialog.findChild<QPushButton *>(button);
        QVERIFY(pushButton);
        QTest::mousePress(pushButton, Qt::LeftButton);
    }
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
    QCOMPARE(dismiss.size(), dismisses);
    QCOMPARE(archive.size(), archives);
    QCOMPARE(dialog.dismissedAll(), dismissed);
}

void TestWzNotificationDlg::onlyWebLinksAreOpened_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://news.example/a" << true;
    QTest::newRow("http") << "http://news.example/a" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("relative") << "a.html" << false;
}

void TestWzNotificationDlg::onlyWebLinksAreOpened()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    WzNotificationDlg dialog(nullptr);
    const QString page = QStringLiteral("<h3 ><a href=\"%1\">Title</a></h3>").arg(link);
    dialog.setHtml(page);
    // Taken from the browser and not from page, because QTextBrowser rewrites the HTML it is
    // given. Comparing it again at the end shows that the click did not navigate away.
    const QString shown = dialog.browser()->toHtml();
    dialog.show();
    // Emitting the signal directly spares the test from finding the link's position on screen.
    emit dialog.browser()->anchorClicked(QUrl(link));
    QCOMPARE(m_opened, opened ? QList<QUrl> {QUrl(link)} : QList<QUrl>());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.browser()->toHtml(), shown);
}

QTEST_MAIN(TestWzNotificationDlg)
#include "tst_wznotificationdlg.moc"
