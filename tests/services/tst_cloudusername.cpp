/*
 * Checks how a user name is chosen, stored and asked for, using a real settings file and a dialog
 * answered from a callback. init() removes the file and sets both environment variables before
 * every test and data row, so each starts with no stored name. Dialog tests install the callback,
 * call cloudUserName() and reset the platform before looking at the results. store() and
 * storedValue() reach the file directly, which keeps the checks independent of the functions being
 * tested.
 */
#include "CloudUserName.h"

#include "Folders.h"
#include "ServicesPlatform.h"
#include "TemporaryUserFolders.h"
#include "WzCreateUsernameDlg.h"
#include "WzKBConnector.h"
#include "WzKBLineEdit.h"

#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace {

// A missing key reads as an empty string, so this cannot tell "no name" from "empty name stored";
// where that matters, the test looks for the file itself.
QString storedValue()
{
    return QSettings(adminSettingsFilePath(), QSettings::IniFormat)
        .value(QStringLiteral("Registration/User"))
        .toString();
}

void store(const QString &name)
{
    // The local object writes its change out when it is destroyed at the end of the function, so
    // the code called next finds the name.
    QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Registration/User"), name);
}

// The services run their dialogs through the platform seam; the test answers them.
void answerDialogs(const std::function<int(QDialog &)> &answer)
{
    // Only runDialog is replaced; the callback's return value stands in for the dialog's result.
    // Callbacks here capture locals by reference, so one is valid only while its test function
    // runs.
    ServicesPlatform platform;
    platform.runDialog = answer;
    setServicesPlatform(platform);
}

} // namespace

class TestCloudUserName : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultName_data();
    void defaultName();
    void storedNameIsFilledOnlyWhenAsked();
    void dialogForm();
    void dialogAnswers_data();
    void dialogAnswers();
    void noSecondDialog();

private:
    TemporaryUserFolders m_folders;
};

void TestCloudUserName::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
}

void TestCloudUserName::init()
{
    // Environment variables belong to the whole process and several tests change them, so they are
    // set again here. Removing a file that is not there fails harmlessly.
    QFile::remove(adminSettingsFilePath());
    qputenv("USER", "pat");
    qputenv("USERNAME", "patricia");
}

void TestCloudUserName::defaultName_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("username");
    QTest::addColumn<QString>("expected");
    // The rows walk down the precedence: the current name, then USER, then USERNAME, then empty.
    // "x" marks a result that came from USERNAME.
    QTest::newRow("current wins") << "Ms Lee" << QByteArray("pat") << QByteArray("x") << "Ms Lee";
    QTest::newRow("USER next") << "" << QByteArray("pat") << QByteArray("x") << "pat";
    QTest::newRow("USERNAME when USER empty") << "" << QByteArray() << QByteArray("x") << "x";
    // The two bytes must become one character, giving a name of four; read as Latin-1 it would
    // have five.
    QTest::newRow("UTF-8 name") << "" << QByteArray("Jos\xc3\xa9") << QByteArray() << "Jos\u00e9";
    QTest::newRow("nothing at all") << "" << QByteArray() << QByteArray() << "";
}

void TestCloudUserName::defaultName()
{
    QFETCH(QString, current);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, username);
    QFETCH(QString, expected);
    qputenv("USER", user);
    qputenv("USERNAME", username);
    QCOMPARE(defaultUserName(current), expected);
}

void TestCloudUserName::storedNameIsFilledOnlyWhenAsked()
{
    // The old text shows that the argument is overwritten even when there is no stored name.
    QString name = QStringLiteral("left over");
    storedUserName(name, false);
    QVERIFY(name.isEmpty());
    QVERIFY(storedValue().isEmpty());
    // Filling takes USER as set by init() and also writes it to the settings; once a name is
    // stored, it wins over the environment.
    storedUserName(name, true);
    QCOMPARE(name, QStringLiteral("pat"));
    QCOMPARE(storedValue(), QStringLiteral("pat"));
    store(QStringLiteral("Ms Lee"));
    storedUserName(name, true);
    QCOMPARE(name, QStringLiteral("Ms Lee"));

    // Nothing to fill from: nothing is written.
    QFile::remove(adminSettingsFilePath());
    qunsetenv("USER");
    qunsetenv("USERNAME");
    storedUserName(name, true);
    QVERIFY(name.isEmpty());
    QVERIFY(!QFile::exists(adminSettingsFilePath()));
}

void TestCloudUserName::dialogForm()
{
    WzCreateUsernameDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create/Enter A Username"));
    QCOMPARE(dialog.size(), QSize(426, 339));
    QCOMPARE(dialog.connector()->target(), dialog.userName());
    QCOMPARE(dialog.connector()->kind(), 1);
    QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("groupBox_3")));
    // A blank name cannot be accepted, by the button or by Return.
    QVERIFY(!dialog.okButton()->isEnabled());
    QTest::keyClicks(dialog.userName(), QStringLiteral("  "));
    QVERIFY(!dialog.okButton()->isEnabled());
    // Called directly because the button is disabled. The result stays at its initial Rejected, so
    // accept() itself has to refuse the two blanks.
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QTest::keyClicks(dialog.userName(), QStringLiteral("Ann"));
    QVERIFY(dialog.okButton()->isEnabled());
}

void TestCloudUserName::dialogAnswers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");
    // Outer blanks survive acceptance: the name is not trimmed.
    QTest::newRow("accepted name") << " Ms Lee 2 " << true << " Ms Lee 2 ";
    QTest::newRow("cancelled") << "Other" << false << "Mr Old";
}

void TestCloudUserName::dialogAnswers()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    store(QStringLiteral("Mr Old"));
    QString current = QStringLiteral("Mr Old");
    QString offered;
    answerDialogs([&](QDialog &dialog) {
        // The cast is unchecked and relies on cloudUserName() opening this type of dialog.
        auto &form = static_cast<WzCreateUsernameDlg &>(dialog);
        offered = form.userName()->text();
        form.userName()->setText(typed);
        // No event loop runs here, so the click on the form's own button is what sets the result
        // handed back.
        QTest::mouseClick(ok ? form.okButton() : form.cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    QCOMPARE(cloudUserName(current), ok);
    resetServicesPlatform();
    QCOMPARE(offered, QStringLiteral("Mr Old"));
    QCOMPARE(current, expected);
    QCOMPARE(storedValue(), expected);
}

void TestCloudUserName::noSecondDialog()
{
    QString current;
    int opened = 0;
    bool inner = true;
    // The callback calls cloudUserName() again while the first call is still waiting. That inner
    // call must return false without running the callback, or opened would pass 1. inner starts as
    // true so that false can only come from the call.
    answerDialogs([&](QDialog &) {
        ++opened;
        inner = cloudUserName(current);
        return int(QDialog::Rejected);
    });
    QVERIFY(!cloudUserName(current));
    resetServicesPlatform();
    QCOMPARE(opened, 1);
    QVERIFY(!inner);
}

QTEST_MAIN(TestCloudUserName)

#include "tst_cloudusername.moc"
