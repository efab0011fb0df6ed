/*
 * Checks the texts and buttons of the about and update dialogs without showing anything to a user.
 * The tests find the child widgets by object name, read their texts and click them directly.
 * Addresses the dialogs would open go through a replaced notifier into m_opened, which init()
 * empties. Where a window runs a dialog itself, a replaced runner answers in its place; cleanup()
 * removes both replacements.
 */
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestWindow.h"
#include "UserNotifier.h"
#include "WzAboutDialog.h"
#include "WzUpdateAvailableDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUrl>

class TestAboutDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aboutShowsTheRunningProgram_data();
    void aboutShowsTheRunningProgram();
    void aboutSlotRunsTheDialog();
    void updateDialogNamesTheProgram();
    void updateButtonsOpenTheirPages_data();
    void updateButtonsOpenTheirPages();

private:
    TemporaryUserFolders m_folders;
    QList<QUrl> m_opened;
};

void TestAboutDialogs::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    // A request to end the program does nothing here, so the code under test cannot end the test
    // run.
    setProcessExit([](int) {});
}

void TestAboutDialogs::init()
{
    m_opened.clear();
    UserNotifier notifier;
    // The address is only recorded and success is reported, so no browser starts.
    notifier.openUrl = [this](const QUrl &url) {
        m_opened << url;
        return true;
    };
    notifier.notify = [](QWidget *, const UserNotice &) { return QMessageBox::Ok; };
    setUserNotifier(notifier);
    // One test changes the running product row by row; the others rely on finding this one.
    setRunningProduct(molvaneProductIndex);
}

void TestAboutDialogs::cleanup()
{
    resetUserNotifier();
    // The runner set by aboutSlotRunsTheDialog() refers to a local variable of that test, so it
    // must not stay in place.
    resetDialogRunner();
}

void TestAboutDialogs::aboutShowsTheRunningProgram_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("productLine");
    QTest::addColumn<QString>("title");
    // The product line carries the full version, while the window title has its first number
    // alone.
    QTest::newRow("Molvane") << int(molvaneProductIndex) << QStringLiteral("Molvane - V24.09.26")
                             << QStringLiteral("Molvane 24");
    QTest::newRow("Lattora") << int(lattoraProductIndex) << QStringLiteral("Lattora - V24.09.26")
                             << QStringLiteral("Lattora 24");
}

void TestAboutDialogs::aboutShowsTheRunningProgram()
{
    QFETCH(int, product);
    QFETCH(QString, productLine);
    QFETCH(QString, title);
    // Set before the dialog is built, since its texts are read straight after construction.
    setRunningProduct(product);
    WzAboutDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("WzAboutDialog"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("product"))->text(), productLine);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("product"))->font().pointSize(), 17);
    QCOMPARE(dialog.windowTitle(), title);
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("notice"))
                ->text()
                .startsWith(QStringLiteral("  ")));

    auto *web = dialog.findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(web);
    // Emitting the signal stands for a click on the link; the address must arrive at the notifier
    // unchanged.
    emit web->linkActivated(QStringLiteral("https://www.volqen.com"));
    QCOMPARE(m_opened, QList<QUrl> {QUrl(QStringLiteral("https://www.volqen.com"))});
    // The dialog is not run, but click() works on a hidden button too, and accepting it sets the
    // result that is read next.
    dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestAboutDialogs::aboutSlotRunsTheDialog()
{
    TestWindow window;
    window.setCommandArguments({QStringLiteral("/opt/molvane")});
    window.initialise();
    QString shown;
    // Takes the place of the modal loop, which would wait for a user; the object name tells which
    // dialog arrived.
    setDialogRunner([&shown](QDialog &dialog) {
        shown = dialog.objectName();
        return int(QDialog::Accepted);
    });
    window.about();
    QCOMPARE(shown, QStringLiteral("WzAboutDialog"));
}

void TestAboutDialogs::updateDialogNamesTheProgram()
{
    // The product is not set here: the name in these texts comes from the one chosen in init().
    WzUpdateAvailableDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Available"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("newVersion"))->text(),
        QStringLiteral("A new version of Molvane is available for download."));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("download"))->text(),
        QStringLiteral("Download Molvane"));
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("closeFirst"))->text(),
        QStringLiteral("Close Molvane BEFORE installing downloaded updates."));
    QLabel *compare = dialog.versionCompareLabel();
    // The label's text is a pattern with four places, filled in the order current major, current
    // minor, new major, new minor. So 24, 9, 25 and 1 give versions 24.9 and 25.1.
    compare->setText(compare->text().arg(24).arg(9).arg(25).arg(1));
    QCOMPARE(compare->text(), QStringLiteral("Current Version 24.9   -  New Version  25.1"));
    dialog.findChild<QPushButton *>(QStringLiteral("OK"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestAboutDialogs::updateButtonsOpenTheirPages_data()
{
    QTest::addColumn<QString>("download");
    QTest::addColumn<QString>("whatsNew");
    QTest::newRow("no addresses") << QString() << QString();
    QTest::newRow("both addresses") << QStringLiteral("https://www.volqen.com/download")
                                    << QStringLiteral("https://www.volqen.com/new");
}

void TestAboutDialogs::updateButtonsOpenTheirPages()
{
    QFETCH(QString, download);
    QFETCH(QString, whatsNew);
    WzUpdateAvailableDlg dialog;
    dialog.setDownloadUrl(download);
    dialog.setWhatsNewUrl(whatsNew);
    dialog.findChild<QPushButton *>(QStringLiteral("download"))->click();
    dialog.findChild<QPushButton *>(QStringLiteral("whatsNew"))->click();
    // An empty address opens nothing, and the order of the others follows the two clicks above.
    QList<QUrl> expected;
    for (const QString &url : {download, whatsNew})
        if (!url.isEmpty())
            expected << QUrl(url);
    QCOMPARE(m_opened, expected);
    // Zero is the result a dialog starts with, so neither page button may have accepted it.
    QCOMPARE(dialog.result(), 0);
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestAboutDialogs)
#include "tst_aboutdialogs.moc"
