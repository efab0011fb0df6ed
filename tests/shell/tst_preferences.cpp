/*
 * Exercises the preferences dialog and its two real pages without showing a message box, opening a
 * file or ending the process. The first tests use recording pages to fix when the dialog loads and
 * applies a page; the later ones drive the general and reset pages and compare the collection, the
 * settings files and the permission flags. Hooks installed in init() collect notices, opened
 * addresses, folder questions, quits and started programs in members that are cleared before each
 * row. Restarts are imitated by building new objects or reading the flags again, so a value that
 * lives only in memory does not pass.
 */
#include "AdminFlags.h"
#include "FileUtilities.h"
#include "Folders.h"
#include "LibraryFiles.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "ProductReset.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestData.h"
#include "UserNotifier.h"
#include "WzGeneralPreferencesPage.h"
#include "WzPropertiesPage.h"
#include "WzResetPreferencesPage.h"
#include "WzTreeProperties.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// A page that writes down what the dialog asks of it.
class RecordingPage : public WzPropertiesPage
{
public:
    // The name is put in front of each entry, so calls to several pages land in one list and their
    // relative order can be compared.
    RecordingPage(const QString &name, QStringList &calls)
        : m_name(name)
        , m_calls(calls)
    {
    }

    void update() override { m_calls << m_name + QStringLiteral(" update"); }
    void updateWidgets() override { m_calls << m_name + QStringLiteral(" updateWidgets"); }
    void setDefaultFocus() override { m_calls << m_name + QStringLiteral(" setDefaultFocus"); }

private:
    QString m_name;
    // A reference to the test's own list, which has to outlive the page. The tests declare the
    // list before the dialog for that reason, since the dialog deletes its pages when it is
    // destroyed.
    QStringList &m_calls;
};

class TestDialog : public WzTreeProperties
{
public:
    explicit TestDialog(bool showSetAsDefault)
        : WzTreeProperties(showSetAsDefault)
    {
    }

    // Counts instead of saving, so a click can be seen without touching stored defaults.
    void setAsDefault() override { ++setAsDefaultCalls; }

    int setAsDefaultCalls = 0;
};

// Finds the button by its object name, so renaming a button breaks the tests that use it. A failed
// check leaves only this helper; the test is marked as failed but its next lines still run.
// click() returns after the directly connected slots have finished, so results can be checked at
// once.
void clickButton(QWidget *page, const char *name)
{
    auto *button = page->findChild<QPushButton *>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesAreLoadedWhenEnteredAndAppliedWhenLeft();
    void acceptAppliesOnlyTheCurrentPage();
    void nullPageIsIgnoredAndPagesDieWithTheDialog();
    void setAsDefaultButtonFollowsTheFlag();
    void openingThePreferencesKeepsTheClipboard();
    void applyAppliesTheCurrentPage();

    void generalPageShowsAndAppliesTheCollection_data();
    void generalPageShowsAndAppliesTheCollection();
    void zoomOutsideTheListIsKept();
    void oneDriveFolderComesFromTheCommonSettings();
    void generalPageWithoutCollectionDoesNothing();
    void generalChoicesHoldAfterARestart_data();
    void generalChoicesHoldAfterARestart();

    void resetPageCarriesThePermissions();
    void resetAsksThenRestarts_data();
    void resetAsksThenRestarts();
    void editConfigOpensAnExistingFile_data();
    void editConfigOpensAnExistingFile();
    void exportDataCopiesTheLibrary_data();
    void exportDataCopiesTheLibrary();
    void fixButtonsResetTheirProduct_data();
    void fixButtonsResetTheirProduct();
    void fixButtonRemovesTheProductSettings();
    void permissionsHoldAfterARestart_data();
    void permissionsHoldAfterARestart();

private:
    TemporaryUserFolders m_folders;
    QList<UserNotice> m_notices;
    // The button that the next notices are answered with; a test changes it before clicking to
    // play a user who cancels.
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
    QList<QUrl> m_openedUrls;
    QStringList m_folderQuestions;
    // The folder handed back by the chooser. Empty means that the user cancelled the choice.
    QString m_chosenFolder;
    int m_quits = 0;
    QList<QPair<QString, QStringList>> m_starts;
};

// The INI format is set before a default QSettings object is made, so the settings become files
// and do not go to a platform store such as the registry.
void TestPreferences::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    setRunningProduct(molvaneProductIndex);
}

// The hooks are installed anew for each row because cleanup() takes them out. They return at once
// with prepared answers, so no test waits for a user and none starts a program or quits the
// application.
void TestPreferences::init()
{
    m_notices.clear();
    m_answer = QMessageBox::Ok;
    m_openedUrls.clear();
    m_folderQuestions.clear();
    m_chosenFolder.clear();
    m_quits = 0;
    m_starts.clear();
    UserNotifier notifier;
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return m_answer;
    };
    notifier.openUrl = [this](const QUrl &url) {
        m_openedUrls << url;
        return true;
    };
    setUserNotifier(notifier);
    setFolderChooser([this](QWidget *, const QString &caption, const QString &folder) {
        m_folderQuestions << caption + QStringLiteral(" in ") + folder;
        return m_chosenFolder;
    });
    setApplicationQuit([this] { ++m_quits; });
    // Reports success without starting anything, so the restart path runs to its end and leaves
    // its program and arguments for checking.
    setDetachedStart([this](const QString &program, const QStringList &arguments) {
        m_starts.append({program, arguments});
        return true;
    });
}

void TestPreferences::cleanup()
{
    resetUserNotifier();
    resetFolderChooser();
    resetProcessExit();
    // Tests install a confirmation that may refer to their local variables, so it must be gone
    // once the test has returned.
    setResetConfirmation(nullptr);
}

// A page is loaded on entry and applied on leaving, and neither happens while pages are being
// added. After both are added, the stack already shows the second page but the list has no current
// row, so no page counts as entered.
void TestPreferences::pagesAreLoadedWhenEnteredAndAppliedWhenLeft()
{
    QStringList calls;
    TestDialog dialog(false);
    auto *first = new RecordingPage(QStringLiteral("A"), calls);
    auto *second = new RecordingPage(QStringLiteral("B"), calls);
    dialog.addPage(QStringLiteral("General"), first);
    dialog.addPage(QStringLiteral("Advanced"), second);
    QCOMPARE(dialog.pageStack()->currentWidget(), second);
    QCOMPARE(dialog.pageList()->currentItem(), nullptr);
    QCOMPARE(dialog.pageList()->item(1)->text(), QStringLiteral("Advanced"));
    QVERIFY(calls.isEmpty());

    // Showing a page from code loads it first and then places the focus, so the focus is set on
    // widgets that already hold their values.
    dialog.showPage(first);
    QCOMPARE(calls, QStringList({"A updateWidgets", "A setDefaultFocus"}));
    QCOMPARE(dialog.pageStack()->currentWidget(), first);
    QCOMPARE(dialog.currentPage(), first);

    calls.clear();
    // Selecting a row in the list applies the page being left before the new one is loaded: "A
    // update" comes before "B updateWidgets". The new page is not asked to take the focus on this
    // path.
    dialog.pageList()->setCurrentRow(1);
    QCOMPARE(calls, QStringList({"A update", "B updateWidgets"}));
    QCOMPARE(dialog.pageStack()->currentWidget(), second);
    QCOMPARE(dialog.currentPage(), second);
}

// Before a page has been entered, accept() applies nothing, although the stack displays one. Page
// B was never loaded, so applying it could overwrite stored values with those of unfilled widgets.
// reject() leaves the pages alone.
void TestPreferences::acceptAppliesOnlyTheCurrentPage()
{
    QStringList calls;
    TestDialog dialog(false);
    auto *first = new RecordingPage(QStringLiteral("A"), calls);
    dialog.addPage(QStringLiteral("General"), first);
    dialog.addPage(QStringLiteral("Advanced"), new RecordingPage(QStringLiteral("B"), calls));
    dialog.accept();
    QVERIFY(calls.isEmpty());

    dialog.showPage(first);
    calls.clear();
    dialog.accept();
    QCOMPARE(calls, QStringList({"A update"}));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    calls.clear();
    dialog.reject();
    QVERIFY(calls.isEmpty());
}

// A null page leaves the current page and its row as they are. The inner block ends the dialog's
// life; the QPointer then turns null, which proves that the dialog owned the page, and the empty
// list shows that destruction applies nothing.
void TestPreferences::nullPageIsIgnoredAndPagesDieWithTheDialog()
{
    QStringList calls;
    QPointer<WzPropertiesPage> page;
    {
        TestDialog dialog(false);
        page = new RecordingPage(QStringLiteral("A"), calls);
        dialog.addPage(QStringLiteral("General"), page);
        dialog.showPage(page);
        calls.clear();
        dialog.showPage(nullptr);
        QCOMPARE(dialog.currentPage(), page.data());
        QCOMPARE(dialog.pageList()->currentRow(), 0);
    }
    QVERIFY(page.isNull());
    QVERIFY(calls.isEmpty());
}

// Both dialogs are shown because isVisible() is false for each child of an unshown window, and the
// check on the hidden button would then pass for the wrong reason.
void TestPreferences::setAsDefaultButtonFollowsTheFlag()
{
    TestDialog hidden(false);
    hidden.show();
    QVERIFY(!hidden.setAsDefaultButton()->isVisible());
    TestDialog shown(true);
    shown.show();
    QVERIFY(shown.setAsDefaultButton()->isVisible());
    shown.setAsDefaultButton()->click();
    QCOMPARE(shown.setAsDefaultCalls, 1);
    QCOMPARE(hidden.findChild<QPushButton *>(QStringLiteral("applyButton")), hidden.applyButton());
}

// Loading and applying the general page must not write to the clipboard. The dialog and page are
// gone before the clipboard is read, so a change made by their destruction would be noticed as
// well.
void TestPreferences::openingThePreferencesKeepsTheClipboard()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QApplication::clipboard()->setImage(image);
    {
        TestDialog dialog(false);
        TestCollection collection;
        auto *general = new WzGeneralPreferencesPage(&collection);
        dialog.addPage(QStringLiteral("General"), general);
        dialog.showPage(general);
        dialog.accept();
    }
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    QCOMPARE(QApplication::clipboard()->image().pixelColor(1, 1), QColor(Qt::red));
}

// Apply saves the current page but neither closes the dialog nor leaves the page, so the result
// stays 0. With no page entered, the click does nothing.
void TestPreferences::applyAppliesTheCurrentPage()
{
    QStringList calls;
    TestDialog dialog(false);
    auto *first = new RecordingPage(QStringLiteral("A"), calls);
    auto *second = new RecordingPage(QStringLiteral("B"), calls);
    dialog.addPage(QStringLiteral("General"), first);
    dialog.addPage(QStringLiteral("Advanced"), second);
    dialog.applyButton()->click();
    QVERIFY(calls.isEmpty());

    dialog.showPage(second);
    calls.clear();
    dialog.applyButton()->click();
    QCOMPARE(calls, QStringList({"B update"}));
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(dialog.currentPage(), second);
}

// Zoom is stored as a factor and shown in percent, so 1.75 has to appear as "175%".
void TestPreferences::generalPageShowsAndAppliesTheCollection_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("zoomText");
    QTest::newRow("all on at 175%") << true << 1.75 << QStringLiteral("175%");
    QTest::newRow("all off at 100%") << false << 1.0 << QStringLiteral("100%");
    QTest::newRow("300%") << true << 3.0 << QStringLiteral("300%");
}

// updateWidgets() carries the collection to the widgets and update() carries the widgets back.
// Each box is turned over in between, so a field that update() forgot would keep its old value and
// fail.
void TestPreferences::generalPageShowsAndAppliesTheCollection()
{
    QFETCH(bool, on);
    QFETCH(double, zoom);
    QFETCH(QString, zoomText);
    TestCollection collection;
    collection.useHighResolution = on;
    collection.transparentPNG = on;
    collection.addSVGToClipboard = on;
    collection.svgRurivArur = on;
    collection.alwaysAltEmbed = on;
    collection.setViewZoom(zoom);
    WzGeneralPreferencesPage page(&collection);
    // The checked entries fit steps of a quarter from 100%: index 2 is 150% and index 8 is 300%.
    // Index 5, chosen further down, is therefore 225%, which reaches the collection as 2.25.
    QCOMPARE(page.viewZoomBox()->count(), 9);
    QCOMPARE(page.viewZoomBox()->itemText(2), QStringLiteral("150%"));
    QCOMPARE(page.viewZoomBox()->itemData(8).toDouble(), 3.0);

    page.updateWidgets();
    const QList<QCheckBox *> boxes = {page.useHighResolutionBox(), page.transparentPngBox(),
        page.addSvgToClipboardBox(), page.svgRurivArurBox(), page.altEmbedBox()};
    for (QCheckBox *box : boxes)
        QCOMPARE(box->isChecked(), on);
    QCOMPARE(page.viewZoomBox()->currentText(), zoomText);

    for (QCheckBox *box : boxes)
        box->setChecked(!on);
    page.viewZoomBox()->setCurrentIndex(5);
    page.update();
    QCOMPARE(collection.useHighResolution, !on);
    QCOMPARE(collection.transparentPNG, !on);
    QCOMPARE(collection.addSVGToClipboard, !on);
    QCOMPARE(collection.svgRurivArur, !on);
    QCOMPARE(collection.alwaysAltEmbed, !on);
    QCOMPARE(collection.viewZoom(), 2.25);
    QCOMPARE(page.viewZoomBox()->currentText(), QStringLiteral("225%"));
}

// A zoom of 0.5 is not offered, so the box has no selection and its index is -1. Accepting must
// then leave the collection's zoom alone, since an empty selection has no factor to store.
void TestPreferences::zoomOutsideTheListIsKept()
{
    TestCollection collection;
    collection.setViewZoom(0.5);
    TestDialog dialog(false);
    auto *page = new WzGeneralPreferencesPage(&collection);
    dialog.addPage(QStringLiteral("General"), page);
    dialog.showPage(page);
    QCOMPARE(page->viewZoomBox()->currentIndex(), -1);
    dialog.accept();
    QCOMPARE(collection.viewZoom(), 0.5);

    page->hideViewZoom();
    // The dialog has to be visible before the fields are checked. The visible high resolution box
    // shows that the other two are hidden on their own account and not because of their parent.
    dialog.show();
    QVERIFY(!page->viewZoomBox()->isVisible());
    QVERIFY(!page->oneDriveField()->isVisible());
    QVERIFY(page->useHighResolutionBox()->isVisible());
}

// The folder is kept in the settings file shared between products, not in the collection. The
// inner block destroys the QSettings object, which writes the value to disk before the page looks
// for it.
void TestPreferences::oneDriveFolderComesFromTheCommonSettings()
{
    {
        QSettings common(commonSettingsPath(), QSettings::IniFormat);
        common.setValue(QStringLiteral("OneDrive"), QStringLiteral("/home/u/OneDrive - Uni"));
    }
    TestCollection collection;
    WzGeneralPreferencesPage page(&collection);
    page.updateWidgets();
    QCOMPARE(oneDriveFolder(), QStringLiteral("/home/u/OneDrive - Uni"));
    QCOMPARE(page.oneDriveField()->text(), QStringLiteral("/home/u/OneDrive - Uni"));
    QVERIFY(!page.oneDriveField()->isEnabled());

    // Text can be set from code although the field is disabled for the user. updateOptions() then
    // has to store it, which is checked through the accessor and in the file.
    page.oneDriveField()->setText(QStringLiteral("/mnt/OneDrive"));
    page.updateOptions();
    QCOMPARE(oneDriveFolder(), QStringLiteral("/mnt/OneDrive"));
    const QSettings common(commonSettingsPath(), QSettings::IniFormat);
    QCOMPARE(common.value(QStringLiteral("OneDrive")).toString(), QStringLiteral("/mnt/OneDrive"));
}

// Without a collection, update() must return before it saves anything, so the stored folder stays
// "/kept". The typed text also remains, which shows that the widgets are not reloaded.
void TestPreferences::generalPageWithoutCollectionDoesNothing()
{
    setOneDriveFolder(QStringLiteral("/kept"));
    WzGeneralPreferencesPage page(nullptr);
    page.oneDriveField()->setText(QStringLiteral("/typed"));
    page.update();
    QCOMPARE(oneDriveFolder(), QStringLiteral("/kept"));
    QCOMPARE(page.oneDriveField()->text(), QStringLiteral("/typed"));
}

void TestPreferences::generalChoicesHoldAfterARestart_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("every choice on") << true;
    QTest::newRow("every choice off") << false;
}

void TestPreferences::generalChoicesHoldAfterARestart()
{
    // Chosen on the page, OK; a collection made afterwards, as the next start makes one, reads
    // the same choices from the settings and the page shows them again.
    QFETCH(bool, on);
    // Clears what earlier rows or tests have stored, so the values read later can only come from
    // this row. The same group is removed again at the end for the tests that follow.
    QSettings().remove(QStringLiteral("BaseDoc"));
    {
        TestCollection collection;
        collection.loadSettings();
        TestDialog dialog(false);
        auto *page = new WzGeneralPreferencesPage(&collection);
        dialog.addPage(QStringLiteral("General"), page);
        dialog.showPage(page);
        for (QCheckBox *box : {page->useHighResolutionBox(), page->transparentPngBox(),
                 page->addSvgToClipboardBox(), page->svgRurivArurBox()})
            box->setChecked(on);
        // Data always goes into the alternative text: the box says so and cannot be changed.
        QVERIFY(page->altEmbedBox()->isChecked());
        QVERIFY(!page->altEmbedBox()->isEnabled());
        dialog.accept();
    }
    // A fresh collection has only the settings to learn from, so a choice that never got beyond
    // the first collection is caught here. Running with all boxes on and then all off keeps a
    // default value from passing as a saved one.
    TestCollection restarted;
    restarted.loadSettings();
    QCOMPARE(restarted.useHighResolution, on);
    QCOMPARE(restarted.transparentPNG, on);
    QCOMPARE(restarted.addSVGToClipboard, on);
    QCOMPARE(restarted.svgRurivArur, on);
    QVERIFY(restarted.alwaysAltEmbed);
    WzGeneralPreferencesPage page(&restarted);
    page.updateWidgets();
    QCOMPARE(page.addSvgToClipboardBox()->isChecked(), on);
    QCOMPARE(page.transparentPngBox()->isChecked(), on);
    QSettings().remove(QStringLiteral("BaseDoc"));
}

// The boxes show the two permission flags, and update() writes them back. They start with opposite
// values, so boxes that were swapped would be noticed. The file paths are empty because this test
// uses neither settings file.
void TestPreferences::resetPageCarriesThePermissions()
{
    setNetworkAllowed(true);
    setUploadAllowed(false);
    WzResetPreferencesPage page {QString(), QString()};
    page.updateWidgets();
    QVERIFY(page.allowConnectionBox()->isChecked());
    QVERIFY(!page.allowDataUploadBox()->isChecked());
    page.allowConnectionBox()->setChecked(false);
    page.allowDataUploadBox()->setChecked(true);
    page.update();
    QVERIFY(!networkAllowed());
    QVERIFY(uploadAllowed());
    // Changing a flag from outside does not have to reach an open page by itself; the page reads
    // it at the next updateWidgets().
    setNetworkAllowed(false);
    page.updateWidgets();
    QVERIFY(!page.allowConnectionBox()->isChecked());
}

void TestPreferences::resetAsksThenRestarts_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("restarted");
    QTest::newRow("OK") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
}

// After OK the settings file is deleted, the program is started again and this instance quits.
// After Cancel the file remains and nothing is started or quit. The question is asked once in both
// cases.
void TestPreferences::resetAsksThenRestarts()
{
    QFETCH(int, answer);
    QFETCH(bool, restarted);
    QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral("Molvane.ini"));
    QVERIFY(writeFile(settingsFile, "[BaseDoc]\nviewZoom=2\n"));
    m_answer = QMessageBox::StandardButton(answer);
    WzResetPreferencesPage page(settingsFile, commonSettingsPath());
    clickButton(&page, "reset");

    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().title, QStringLiteral("Reset"));
    QCOMPARE(m_notices.first().text,
        QStringLiteral("Reset All Options to Factory Defaults?\r\nMolvane will close down and "
                       "restart"));
    QCOMPARE(m_notices.first().buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(m_notices.first().defaultButton, QMessageBox::NoButton);
    QCOMPARE(QFile::exists(settingsFile), !restarted);
    QCOMPARE(m_quits, restarted ? 1 : 0);
    QCOMPARE(m_starts.size(), restarted ? 1 : 0);
    if (restarted) {
        QCOMPARE(m_starts.first().first, QCoreApplication::applicationFilePath());
        // The first argument is the program path, which is passed separately as the program to
        // start, so it is left out here.
        QCOMPARE(m_starts.first().second, QCoreApplication::arguments().mid(1));
    }
}

void TestPreferences::editConfigOpensAnExistingFile_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("program file") << QByteArray("editConfig") << true << int(QMessageBox::Ok)
                                  << true;
    QTest::newRow("common file") << QByteArray("editGlobalConfig") << true << int(QMessageBox::Ok)
                                 << true;
    QTest::newRow("missing file") << QByteArray("editConfig") << false << int(QMessageBox::Ok)
                                  << false;
    QTest::newRow("cancelled") << QByteArray("editGlobalConfig") << true << int(QMessageBox::Cancel)
                               << false;
}

// The notice comes first in each case, even when the file is missing. Only OK together with an
// existing file opens the editor and quits; a missing file with OK leads to neither.
void TestPreferences::editConfigOpensAnExistingFile()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("Molvane.ini"));
    const QString common = folder.filePath(QStringLiteral("WzCommonSettings.ini"));
    if (exists) {
        QVERIFY(writeFile(program, "[a]\n"));
        QVERIFY(writeFile(common, "[b]\n"));
    }
    m_answer = QMessageBox::StandardButton(answer);
    WzResetPreferencesPage page(program, common);
    clickButton(&page, button.constData());

    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().title, QStringLiteral("Edit"));
    QCOMPARE(m_notices.first().text,
        QStringLiteral("You should only edit the configuration file if requested by Volqen "
                       "Software\r\nMolvane will be closed and will need to be reopened after "
                       "editing."));
    // The two buttons share the code that asks and opens, and differ in the path: editConfig takes
    // the page's first constructor argument and editGlobalConfig the second.
    const QString expected = button == "editConfig" ? program : common;
    QCOMPARE(m_openedUrls, opened ? QList<QUrl> {QUrl::fromLocalFile(expected)} : QList<QUrl> {});
    QCOMPARE(m_quits, opened ? 1 : 0);
}

void TestPreferences::exportDataCopiesTheLibrary_data()
{
    QTest::addColumn<bool>("libraryExists");
    QTest::addColumn<bool>("chooseFolder");
    QTest::addColumn<bool>("targetExists");
    // The graphics in the copy; -1 when there is none.
    QTest::addColumn<int>("exported");
    QTest::newRow("copied") << true << true << false << 3;
    QTest::newRow("no library") << false << true << false << -1;
    QTest::newRow("folder choice cancelled") << true << false << false << -1;
    QTest::newRow("existing export kept") << true << true << true << -1;
}

// With three graphics in an open library, the exported copy must contain three as well. Copying
// the main database file alone could miss graphics that are still in the log, so the library is
// kept open throughout the export.
void TestPreferences::exportDataCopiesTheLibrary()
{
    QFETCH(bool, libraryExists);
    QFETCH(bool, chooseFolder);
    QFETCH(bool, targetExists);
    QFETCH(int, exported);
    // The library the settings name, open as a window keeps it, with its graphics still in the
    // write-ahead log.
    QTemporaryDir libraryFolder;
    // Set before the library object is made, because that object is given no path of its own.
    QSettings().setValue(
        QStringLiteral("General/Database"), libraryFolder.filePath(QStringLiteral("graphics.db")));
    std::unique_ptr<WzGraphicDatabaseLocal> library;
    if (libraryExists) {
        library = std::make_unique<WzGraphicDatabaseLocal>();
        for (int i = 0; i < 3; ++i)
            QVERIFY(storeLibraryGraphic(*library, QStringLiteral("graphic %1").arg(i)));
    }
    QTemporaryDir target;
    const QString copy = target.filePath(QStringLiteral("volqenData.db"));
    if (targetExists)
        QVERIFY(writeFile(copy, "older"));
    if (chooseFolder)
        m_chosenFolder = target.path();

    WzResetPreferencesPage page {QString(), QString()};
    clickButton(&page, "exportData");
    // Removed before the checks, since a failed check returns from the test and would leave the
    // setting behind for the others.
    QSettings().remove(QStringLiteral("General/Database"));
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().title, QStringLiteral("Export"));
    QCOMPARE(m_notices.first().text,
        QStringLiteral("You should only export the data file if requested by Volqen Software"));
    // Without a library there is nothing to export, so the user is not asked for a folder.
    QCOMPARE(m_folderQuestions.size(), libraryExists ? 1 : 0);
    if (libraryExists)
        QVERIFY(m_folderQuestions.first().startsWith(QStringLiteral("Choose Folder To Export To")));
    QCOMPARE(graphicsIn(copy), exported);
    // An export already in the folder is never overwritten. Its text "older" is no database
    // either, which is why the row expects -1 graphics.
    if (targetExists)
        QCOMPARE(fileBytes(copy), QByteArray("older"));
    // The condition counts as 1 or 0: one file after an export or when an older one was there,
    // otherwise an empty folder. A stray temporary file would make the number too high.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files).size(), exported >= 0 || targetExists);
    // A cancelled choice gives an empty folder name, and joining it with the file name would point
    // at the root of the file system.
    QVERIFY(!QFile::exists(QStringLiteral("/volqenData.db")));
}

void TestPreferences::fixButtonsResetTheirProduct_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("product");
    QTest::newRow("Pellio") << QByteArray("fixPellio") << QStringLiteral("Pellio");
    // The name in the question need not match the button: this one has to say "Umbreo BETA".
    QTest::newRow("Umbreo") << QByteArray("fixUmbreo") << QStringLiteral("Umbreo BETA");
    QTest::newRow("Quenra") << QByteArray("fixQuenra") << QStringLiteral("Quenra");
    QTest::newRow("Hovin") << QByteArray("fixHovin") << QStringLiteral("Hovin");
    QTest::newRow("Nastel") << QByteArray("fixNastel") << QStringLiteral("Nastel");
    QTest::newRow("Molvane") << QByteArray("fixMolvane") << QStringLiteral("Molvane");
    QTest::newRow("Lattora") << QByteArray("fixLattora") << QStringLiteral("Lattora");
}

// Refusing the confirmation keeps the files in place while the wording is recorded. The exact list
// also shows that one click asks one question, about the right product.
void TestPreferences::fixButtonsResetTheirProduct()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, product);
    QStringList questions;
    setResetConfirmation([&questions](const QString &, const QString &text) {
        questions << text;
        return false;
    });
    WzResetPreferencesPage page {QString(), QString()};
    auto *fix = page.findChild<QPushButton *>(QString::fromLatin1(button));
    QVERIFY(fix);
    QCOMPARE(fix->font().pointSize(), 8);
    fix->click();
    QCOMPARE(questions,
        QStringList {
            QStringLiteral("Remove All %1 Temporary Files and Reset Options?").arg(product)});
}

// Two settings files are written so that the reset can be seen to hit only one: Lattora's
// disappears, while that of the running product stays.
void TestPreferences::fixButtonRemovesTheProductSettings()
{
    const QString lattora = makerAppDataFolder() + QStringLiteral("/Lattora.ini");
    const QString molvane = makerAppDataFolder() + QStringLiteral("/Molvane.ini");
    QVERIFY(writeFile(lattora, "[BaseDoc]\nviewZoom=2\n"));
    QVERIFY(writeFile(molvane, "[BaseDoc]\nviewZoom=3\n"));
    // The settings live in the test's own home folder.
    QVERIFY(lattora.startsWith(m_folders.home()));
    // Agrees to the removal, so from here on files are really deleted. The check on the home
    // folder stands before this for that reason.
    setResetConfirmation([](const QString &, const QString &) { return true; });
    WzResetPreferencesPage page {QString(), QString()};
    clickButton(&page, "fixLattora");
    QVERIFY(!QFile::exists(lattora));
    QVERIFY(QFile::exists(molvane));
}

// The keys in the file are negative and the flags positive, so NoConnect=false means that
// connections are allowed. With no keys at all, the two flags differ: connections are on and
// uploads are off.
void TestPreferences::permissionsHoldAfterARestart_data()
{
    QTest::addColumn<QByteArray>("registration");
    QTest::newRow("no keys: connections on, uploads off") << QByteArray();
    QTest::newRow("both switched on by the file")
        << QByteArray("NoConnect=false\nNoDataUpload=false\n");
    QTest::newRow("both switched off by the file")
        << QByteArray("NoConnect=true\nNoDataUpload=true\n");
}

// With no keys, connections start as true. In the first round "connections != turned" is true !=
// true, so the box is cleared; in the second it is true != false, so the box is set again.
void TestPreferences::permissionsHoldAfterARestart()
{
    // Each box turned over, OK, the flags read again as a new start reads them: the choice
    // holds, and turning it back holds as well.
    QFETCH(QByteArray, registration);
    QVERIFY(writeFile(adminSettingsFilePath(), "[Registration]\n" + registration));
    readAdminSettings();
    const bool connections = networkAllowed();
    const bool uploads = uploadAllowed();
    for (const bool turned : {true, false}) {
        {
            TestDialog dialog(false);
            auto *page = new WzResetPreferencesPage(QString(), QString());
            dialog.addPage(QStringLiteral("Advanced"), page);
            dialog.showPage(page);
            // Both boxes must stay usable in each round: neither the keys in the file nor a choice
            // saved earlier may lock them.
            QVERIFY(page->allowConnectionBox()->isEnabled());
            QVERIFY(page->allowDataUploadBox()->isEnabled());
            page->allowConnectionBox()->setChecked(connections != turned);
            page->allowDataUploadBox()->setChecked(uploads != turned);
            dialog.accept();
        }
        // The flags in memory are turned to the opposite of what was chosen, so
        // readAdminSettings() has to bring the choice back from storage. Without this step a
        // choice that was never saved would pass.
        setNetworkAllowed(!networkAllowed());
        setUploadAllowed(!uploadAllowed());
        readAdminSettings();
        QCOMPARE(networkAllowed(), connections != turned);
        QCOMPARE(uploadAllowed(), uploads != turned);
    }
    // Deleting the file and reading once more brings the flags back to what they are without it,
    // so this row's values do not reach the next one.
    QFile::remove(adminSettingsFilePath());
    readAdminSettings();
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
