/*
 * Checks the font style chooser, its property dialog and the wizard page for the standard equation
 * font, none of which is shown to a user. init() writes a settings file holding only Style1 and
 * installs a dialog runner that hands a nested property dialog to m_answer, which edits its boxes
 * and returns a dialog code as a user would. The chooser tests then compare the result, the chosen
 * or stored style and the settings file. The property dialog and the wizard page are also tested
 * alone, through the state of their boxes and the values read back.
 */
#include "NumberText.h"
#include "TemporaryUserFolders.h"
#include "TestData.h"
#include "UserNotifier.h"
#include "WzChangeFontProperties.h"
#include "WzFontStyle.h"
#include "WzFontStyleDlg.h"
#include "WzQWizardPageStandardFont.h"
#include "WzWebFontComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWizard>

#include <functional>

namespace {

// Pixels that are not fully transparent inside the rectangle.
int inkIn(const QImage &image, const QRect &rect)
{
    // The rectangle must lie inside the image. QRect's bottom and right are the last row and
    // column included, hence the <= below: QRect(0, 70, 190, 70) covers rows 70 to 139.
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                ++ink;
    return ink;
}

// Two families the font boxes can show on this machine.
QStringList twoFamilies()
{
    // The names are taken from the box itself, so setCurrentFont() can find them again later. If
    // the box has only one entry both names are equal; the tests still hold but then cannot tell
    // the two families apart.
    const WzWebFontComboBox box;
    return {box.itemText(0), box.itemText(box.count() > 1 ? 1 : 0)};
}

} // namespace

class TestFontStyleDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void previewDrawsCaptionAndEquation();
    void previewEquationText_data();
    void previewEquationText();

    void editingAStyleThenCancellingLeavesTheFile();
    void acceptingAnEditRewritesOnlyItsSection();
    void choosingAStyleTakesTheApplyBoxes_data();
    void choosingAStyleTakesTheApplyBoxes();
    void manualStyle();

    void propertiesStartDisabled();
    void loadThenReadKeepsTheStyle_data();
    void loadThenReadKeepsTheStyle();
    void sizeBoxWithoutNumberKeepsThePreviousSize_data();
    void sizeBoxWithoutNumberKeepsThePreviousSize();

    void wizardPageEnablesByItsBoxes();

private:
    TemporaryUserFolders m_folders;
    QTemporaryDir m_settingsFolder;
    QString m_settingsPath;
    // Plays the user for a property dialog: it changes boxes and returns Accepted or Rejected.
    // init() replaces it before the next test, so a function that captured a test's local
    // variables is not called after they are gone.
    std::function<int(WzChangeFontProperties &)> m_answer;
    // Counts the property dialogs opened, which shows that a click really reached the runner.
    int m_propertyDialogs = 0;
};

void TestFontStyleDialogs::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    m_settingsPath = m_settingsFolder.filePath(QStringLiteral("WzCommonSettings.ini"));
}

void TestFontStyleDialogs::init()
{
    // Starting without the file keeps sections written by one test out of the next. Only Style1 is
    // stored, so reading another style gives the defaults, such as text size 12.
    QFile::remove(m_settingsPath);
    // The values reach the disk when this object is destroyed at the end of init(), so tests can
    // compare the bytes of the file.
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    WzFontStyle first;
    first.textFontFamily = twoFamilies().at(0);
    first.textFontSize = 10;
    first.save(settings, QStringLiteral("Style1"));
    m_propertyDialogs = 0;
    // Unless a test says otherwise, the property dialog is cancelled.
    m_answer = [](WzChangeFontProperties &) { return int(QDialog::Rejected); };
    setDialogRunner([this](QDialog &dialog) {
        auto *properties = qobject_cast<WzChangeFontProperties *>(&dialog);
        // Other kinds of dialog are cancelled without being counted, so a test cannot hang on one.
        if (!properties)
            return int(QDialog::Rejected);
        ++m_propertyDialogs;
        return m_answer(*properties);
    });
}

void TestFontStyleDialogs::cleanup()
{
    // The runner captures this and must not outlive the test object.
    resetDialogRunner();
}

void TestFontStyleDialogs::previewDrawsCaptionAndEquation()
{
    WzFontStyle style;
    const QImage image = WzFontStyleDlg::stylePreviewImage(style);
    QCOMPARE(image.size(), QSize(190, 140));
    // The image is split at half its height, caption above and equation below. The threshold asks
    // only that something was drawn, as the exact number of pixels depends on the fonts installed.
    QVERIFY(inkIn(image, QRect(0, 0, 190, 70)) > 20);
    QVERIFY(inkIn(image, QRect(0, 70, 190, 70)) > 20);

    style.changeTextFont = false;
    style.changeTextFontSize = false;
    const QImage bare = WzFontStyleDlg::stylePreviewImage(style);
    // With neither the text font nor its size changed the style has nothing to show for text, so
    // the caption is left out while the equation remains.
    QCOMPARE(inkIn(bare, QRect(0, 0, 190, 40)), 0);
    QVERIFY(inkIn(bare, QRect(0, 70, 190, 70)) > 20);

    // Sizes no font can take still give a preview.
    style.textFontSize = undefinedNumber;
    style.eqnFontSize = -3;
    QVERIFY(inkIn(WzFontStyleDlg::stylePreviewImage(style), QRect(0, 70, 190, 70)) > 20);

    WzFontStyle kept;
    const QIcon icon = WzFontStyleDlg::stylePreviewIcon(kept);
    QVERIFY(!icon.isNull());
    // Equal cache keys mean the same icon data: the function returns the icon and also stores it
    // in the style passed in.
    QCOMPARE(kept.icon.cacheKey(), icon.cacheKey());
}

void TestFontStyleDialogs::previewEquationText_data()
{
    QTest::addColumn<bool>("forceSize");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("no forced size") << false << 12.0 << QStringLiteral("x2/4");
    QTest::newRow("forced 12") << true << 12.0 << QStringLiteral("x2/4\" (*12pt*)\"");
    // The expected text is built with numberToText(), so the test does not fix how a fraction is
    // written. A whole size has no decimals: 12 gives "12pt".
    QTest::newRow("forced 10.5") << true << 10.5
                                 << QStringLiteral("x2/4\" (*%1pt*)\"").arg(numberToText(10.5));
}

// The size is appended as a quoted text part only when it is forced; otherwise eqnFontSize has no
// effect on the preview text.
void TestFontStyleDialogs::previewEquationText()
{
    QFETCH(bool, forceSize);
    QFETCH(double, size);
    QFETCH(QString, text);
    WzFontStyle style;
    style.useStandardEquationFontSize = forceSize;
    style.eqnFontSize = size;
    QCOMPARE(WzFontStyleDlg::previewEquationText(style), text);
}

void TestFontStyleDialogs::editingAStyleThenCancellingLeavesTheFile()
{
    const QByteArray before = fileBytes(m_settingsPath);
    // Without this check a missing file would compare equal to a missing file below, and the test
    // would prove nothing.
    QVERIFY(!before.isEmpty());
    WzFontStyleDlg dialog;
    dialog.setSettingsPath(m_settingsPath);
    dialog.regenButtons();
    const qint64 icon = dialog.styleButton(2)->icon().cacheKey();
    m_answer = [](WzChangeFontProperties &properties) {
        // The edit has to differ from the stored 12, or a cancelled dialog that was saved by
        // mistake would go unnoticed.
        properties.textSizeBox()->setEditText(QStringLiteral("30"));
        return int(QDialog::Rejected);
    };
    dialog.editButton(2)->click();
    QCOMPARE(m_propertyDialogs, 1);
    QCOMPARE(fileBytes(m_settingsPath), before);
    QCOMPARE(dialog.storedStyle(2).textFontSize, 12.0);
    // The cache key changes when an icon is made anew, so an equal key shows that the button was
    // not redrawn.
    QCOMPARE(dialog.styleButton(2)->icon().cacheKey(), icon);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestFontStyleDialogs::acceptingAnEditRewritesOnlyItsSection()
{
    const QStringList families = twoFamilies();
    WzFontStyleDlg dialog;
    dialog.setSettingsPath(m_settingsPath);
    dialog.regenButtons();
    QCOMPARE(dialog.storedStyle(1).textFontSize, 10.0);
    QVERIFY(dialog.styleButton(1)->text().isEmpty());
    QCOMPARE(dialog.styleButton(1)->iconSize(), QSize(200, 150));
    const qint64 icon = dialog.styleButton(2)->icon().cacheKey();
    QString loadedSize;
    m_answer = [&](WzChangeFontProperties &properties) {
        // Read before anything is changed, to show that the dialog was opened with the style's
        // present values. Style2 has no section yet, so this is the default 12.
        loadedSize = properties.textSizeBox()->currentText();
        properties.textFontBox()->setCurrentFont(QFont(families.at(1)));
        properties.modifySizeBox()->setChecked(true);
        properties.textSizeBox()->setEditText(QStringLiteral("18"));
        // The equation font and size count only while this box is checked; unchecked, the equation
        // values would follow the text.
        properties.standardEquationFontBox()->setChecked(true);
        properties.equationFontBox()->setCurrentFont(QFont(families.at(0)));
        properties.equationModifySizeBox()->setChecked(true);
        properties.equationSizeBox()->setEditText(QStringLiteral("14"));
        return int(QDialog::Accepted);
    };
    dialog.editButton(2)->click();
    QCOMPARE(loadedSize, QStringLiteral("12"));

    // A separate settings object reads what the dialog wrote, so the check does not rest on the
    // dialog's own memory.
    QSettings settings(m_settingsPath, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Style2"));
    QCOMPARE(settings.value(QStringLiteral("textFontFamily")).toString(), families.at(1));
    QCOMPARE(settings.value(QStringLiteral("textFontSize")).toDouble(), 18.0);
    QCOMPARE(settings.value(QStringLiteral("changeTextFontSize")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("useStandardEquationFont")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("useStandardEquationFontSize")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("eqnFontFamily")).toString(), families.at(0));
    QCOMPARE(settings.value(QStringLiteral("eqnFontSize")).toDouble(), 14.0);
    settings.endGroup();
    // childGroups() lists the groups below the current one, so Style2 has to be closed first.
    // Accepting an edit writes the edited style alone and creates no sections for the others.
    QVERIFY(!settings.childGroups().contains(QStringLiteral("Style3")));
    settings.beginGroup(QStringLiteral("Style1"));
    QCOMPARE(settings.value(QStringLiteral("textFontSize")).toDouble(), 10.0);
    settings.endGroup();

    QCOMPARE(dialog.storedStyle(2).textFontSize, 18.0);
    QVERIFY(dialog.styleButton(2)->icon().cacheKey() != icon);
    // Accepting the property dialog redraws the button but does not choose the style: the outer
    // dialog stays open with its initial result.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestFontStyleDialogs::choosingAStyleTakesTheApplyBoxes_data()
{
    QTest::addColumn<bool>("showOptions");
    QTest::addColumn<bool>("uncheckDrawings");
    QTest::addColumn<bool>("equations");
    QTest::addColumn<bool>("drawings");
    // While the apply boxes are hidden both flags come back false, whatever the boxes hold. Once
    // shown they start checked, as the second row expects.
    QTest::newRow("apply boxes hidden") << false << false << false << false;
    QTest::newRow("apply boxes shown") << true << false << true << true;
    QTest::newRow("drawings unchecked") << true << true << true << false;
}

void TestFontStyleDialogs::choosingAStyleTakesTheApplyBoxes()
{
    QFETCH(bool, showOptions);
    QFETCH(bool, uncheckDrawings);
    QFETCH(bool, equations);
    QFETCH(bool, drawings);
    WzFontStyleDlg dialog;
    dialog.setSettingsPath(m_settingsPath);
    dialog.regenButtons();
    if (showOptions)
        dialog.showApplyOptions();
    // Only the drawings box is cleared, which shows that the two flags are read independently.
    if (uncheckDrawings)
        dialog.applyToDrawingsBox()->setChecked(false);
    // Clicking the style itself accepts the dialog, unlike its edit button.
    dialog.styleButton(1)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenStyle().textFontFamily, twoFamilies().at(0));
    QCOMPARE(dialog.chosenStyle().textFontSize, 10.0);
    QCOMPARE(dialog.chosenStyle().applyToEquations, equations);
    QCOMPARE(dialog.chosenStyle().applyToDrawings, drawings);
}

void TestFontStyleDialogs::manualStyle()
{
    const QByteArray before = fileBytes(m_settingsPath);
    {
        WzFontStyleDlg dialog;
        dialog.setSettingsPath(m_settingsPath);
        dialog.regenButtons();
        // init() left m_answer rejecting, so cancelling the property dialog does not accept the
        // outer one either.
        dialog.findChild<QPushButton *>(QStringLiteral("Manual"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    WzFontStyleDlg dialog;
    dialog.setSettingsPath(m_settingsPath);
    dialog.regenButtons();
    dialog.showApplyOptions();
    m_answer = [](WzChangeFontProperties &properties) {
        properties.modifySizeBox()->setChecked(true);
        properties.textSizeBox()->setEditText(QStringLiteral("20"));
        return int(QDialog::Accepted);
    };
    dialog.findChild<QPushButton *>(QStringLiteral("Manual"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenStyle().textFontSize, 20.0);
    QVERIFY(dialog.chosenStyle().applyToEquations);
    // A manual style is returned for this one use and not stored in a section, so the file keeps
    // its bytes.
    QCOMPARE(fileBytes(m_settingsPath), before);
}

void TestFontStyleDialogs::propertiesStartDisabled()
{
    WzChangeFontProperties properties;
    QCOMPARE(properties.windowTitle(), QStringLiteral("Font Style"));
    QCOMPARE(properties.textSizeBox()->currentText(), QStringLiteral("12"));
    QVERIFY(!properties.textSizeBox()->isEnabled());
    QVERIFY(!properties.equationFontBox()->isEnabled());
    QVERIFY(!properties.equationSizeBox()->isEnabled());
    QVERIFY(!properties.equationModifySizeBox()->isEnabled());

    // click() toggles a box as a user would. The equation size needs two boxes, this one and its
    // own size box, so this click alone enables the font but not the size.
    properties.standardEquationFontBox()->click();
    QVERIFY(properties.equationFontBox()->isEnabled());
    QVERIFY(properties.equationModifySizeBox()->isEnabled());
    QVERIFY(!properties.equationSizeBox()->isEnabled());
    properties.equationModifySizeBox()->click();
    QVERIFY(properties.equationSizeBox()->isEnabled());
    properties.modifySizeBox()->click();
    QVERIFY(properties.textSizeBox()->isEnabled());
    properties.standardEquationFontBox()->click();
    // The size box is disabled again although its own check box is still checked; checking the
    // font box again would bring the size back.
    QVERIFY(!properties.equationSizeBox()->isEnabled());
    // The forced size counts only with the standard equation font.
    QVERIFY(!properties.readStyle().useStandardEquationFontSize);
}

// The missing combination, a forced size without an own equation font, cannot survive the round
// trip, because readStyle() clears the forced size in that case.
void TestFontStyleDialogs::loadThenReadKeepsTheStyle_data()
{
    QTest::addColumn<bool>("standard");
    QTest::addColumn<bool>("forceSize");
    QTest::newRow("own equation font, forced size") << true << true;
    QTest::newRow("own equation font") << true << false;
    QTest::newRow("equations follow the text") << false << false;
}

void TestFontStyleDialogs::loadThenReadKeepsTheStyle()
{
    QFETCH(bool, standard);
    QFETCH(bool, forceSize);
    const QStringList families = twoFamilies();
    WzFontStyle style;
    style.textFontFamily = families.at(0);
    style.textFontSize = 11;
    style.changeTextFont = false;
    style.changeTextFontSize = true;
    style.eqnFontFamily = families.at(1);
    style.eqnFontSize = 16;
    style.useStandardEquationFont = standard;
    style.useStandardEquationFontSize = forceSize;
    style.applyToDrawings = false;
    WzChangeFontProperties properties;
    properties.loadStyle(style);
    const WzFontStyle read = properties.readStyle();
    // Two flags do not survive the trip: changeTextFont goes in as false and applyToDrawings too,
    // yet both come back true. The dialog has no say in where a style is applied; the chooser sets
    // that.
    QCOMPARE(read.changeTextFont, true);
    QCOMPARE(read.changeTextFontSize, true);
    QCOMPARE(read.textFontFamily, families.at(0));
    QCOMPARE(read.textFontSize, 11.0);
    QCOMPARE(read.useStandardEquationFont, standard);
    QCOMPARE(read.useStandardEquationFontSize, forceSize);
    // Without an own equation font the text values are used for equations as well, so the loaded
    // second family and size 16 are replaced by the first family and 11.
    QCOMPARE(read.eqnFontFamily, standard ? families.at(1) : families.at(0));
    QCOMPARE(read.eqnFontSize, standard ? 16.0 : 11.0);
    QVERIFY(read.applyToEquations && read.applyToDrawings);
    QVERIFY(read.icon.isNull());
}

void TestFontStyleDialogs::sizeBoxWithoutNumberKeepsThePreviousSize_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("size");
    QTest::newRow("number") << QStringLiteral("9") << 9.0;
    // 13 is the size loaded before typing. Text that is not a number, an empty box, zero and
    // negative numbers all fall back to it.
    QTest::newRow("words") << QStringLiteral("large") << 13.0;
    QTest::newRow("empty") << QString() << 13.0;
    QTest::newRow("zero") << QStringLiteral("0") << 13.0;
    QTest::newRow("negative") << QStringLiteral("-4") << 13.0;
}

void TestFontStyleDialogs::sizeBoxWithoutNumberKeepsThePreviousSize()
{
    QFETCH(QString, typed);
    QFETCH(double, size);
    WzFontStyle style;
    style.textFontSize = 13;
    style.eqnFontSize = 13;
    // Needed for the equation size to be read from its own box; otherwise it would repeat the text
    // size and the second check would test nothing new.
    style.useStandardEquationFont = true;
    WzChangeFontProperties properties;
    properties.loadStyle(style);
    properties.textSizeBox()->setEditText(typed);
    properties.equationSizeBox()->setEditText(typed);
    const WzFontStyle read = properties.readStyle();
    QCOMPARE(read.textFontSize, size);
    QCOMPARE(read.eqnFontSize, size);

    WzChangeFontProperties fresh;
    fresh.textSizeBox()->setEditText(typed);
    // Without a loaded style the fallback is the default 12. The table marks a fallback with 13,
    // so "large" expects 12 here, while "9" still expects 9.
    QCOMPARE(fresh.readStyle().textFontSize, size == 13.0 ? 12.0 : size);
}

void TestFontStyleDialogs::wizardPageEnablesByItsBoxes()
{
    QWizard wizard;
    // Creates the page through its meta object, which works only if the constructor is invokable;
    // otherwise the result is null and the check on page fails.
    QObject *made = WzQWizardPageStandardFont::staticMetaObject.newInstance();
    auto *page = qobject_cast<WzQWizardPageStandardFont *>(made);
    QVERIFY(page);
    // The wizard takes ownership of the page, and the page's registered fields can be looked up
    // through the wizard only from here on.
    wizard.addPage(page);
    auto *useFont = page->findChild<QCheckBox *>(QStringLiteral("useStandardFont"));
    auto *useSize = page->findChild<QCheckBox *>(QStringLiteral("useStandardSize"));
    auto *size = page->findChild<QSpinBox *>(QStringLiteral("fontSize"));
    auto *cambria = page->findChild<QRadioButton *>(QStringLiteral("cambria"));
    QVERIFY(useFont && useSize && size && cambria);
    QCOMPARE(page->title(), QStringLiteral("Standard Equation Font"));

    // The order matters: the size box is disabled until this one is checked, and click() does
    // nothing on a disabled button.
    useFont->click();
    useSize->click();
    QVERIFY(size->isEnabled());
    QVERIFY(cambria->isEnabled());
    useFont->click();
    // Switching the font off disables the dependent boxes but keeps their values, so switching it
    // on again restores the choice.
    QVERIFY(useSize->isChecked());
    QVERIFY(!size->isEnabled());
    QVERIFY(!cambria->isEnabled());
    QVERIFY(!useSize->isEnabled());

    size->setValue(100);
    // The spin box limits values to 3 to 48, also when they are set from code: 100 becomes 48 and
    // 1 becomes 3.
    QCOMPARE(size->value(), 48);
    size->setValue(1);
    QCOMPARE(size->value(), 3);
    cambria->setChecked(true);
    // Fields report the stored values even while their boxes are disabled, so a reader has to look
    // at useStandardFont before using the others.
    QCOMPARE(wizard.field(QStringLiteral("fontSize")).toInt(), 3);
    QCOMPARE(wizard.field(QStringLiteral("cambria")).toBool(), true);
    QCOMPARE(wizard.field(QStringLiteral("useStandardSize")).toBool(), true);
    QCOMPARE(wizard.field(QStringLiteral("useStandardFont")).toBool(), false);
    // field() returns an invalid value for a name that was not registered, so this proves that the
    // remaining two choices are registered too.
    for (const char *field : {"timesNewRoman", "arialHelvetica"})
        QVERIFY(wizard.field(QString::fromLatin1(field)).isValid());
}

QTEST_MAIN(TestFontStyleDialogs)
#include "tst_fontstyledialogs.moc"
