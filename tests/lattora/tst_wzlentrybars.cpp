/*
 * Checks the entry line and the font bar working together on one WzLOptions. Bars joins the two
 * and binds the options; a test then works a control and looks at the options, at what the bar
 * shows and at the needUpdate and optionsEdited signals. The options dialog is answered by a
 * function, so no modal window waits for a user. Passing null to setOptions unbinds the bar, which
 * lets a test change a control without touching the options.
 */
#include "WzLEntryButtonBar.h"

#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "WzColorButton.h"
#include "WzLEntryTextBar.h"
#include "WzLOptions.h"
#include "WzLineEdit.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// A font bar whose options dialog is answered by the test.
class AnsweredBar : public WzLEntryButtonBar
{
public:
    // Has to be set before the dialog is opened, as calling an empty std::function throws. It may
    // change the options it gets, and returns true to accept them.
    std::function<bool(WzLOptions &)> answer;

protected:
    bool runOptionsDialog(WzLOptions &options) override { return answer(options); }
};

// The text bar with the font bar bound to options, as the window builds them.
struct Bars
{
    // The line and the clear button belong to the text bar, so they are handed over before
    // connectControls. options is declared last but is ready here, since the body runs after the
    // members are built.
    Bars()
    {
        font.setLineEdit(text.lineEdit());
        font.setClearButton(text.clearButton());
        font.connectControls();
        font.setSettingsGroup(QStringLiteral("Default"));
        font.setOptions(&options);
        font.updateToolbar();
    }

    WzLEntryTextBar text;
    AnsweredBar font;
    WzLOptions options;
};

} // namespace

class TestWzLEntryBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sizeSteps_data();
    void sizeSteps();
    void fillingTheBarWritesNothingBack();
    void controlsWriteTheBoundOptions();
    void unboundBarChangesNothing();
    void targetsAdaptTheControlsWithoutWritingAFont();
    void optionsDialogResultIsTakenOnlyWhenAccepted();
    void defaultFontIsStored();
    void entryLineKeepsItsSelectionWithoutFocus();
    void clearEmptiesTheLine();

private:
    // A member, so that it lives as long as the test object and not just through initTestCase.
    TemporaryUserFolders m_folders;
};

void TestWzLEntryBars::initTestCase()
{
    // When this check fails, Qt Test does not run the tests that follow, so none of them works
    // without the folders.
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
}

void TestWzLEntryBars::sizeSteps_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("larger");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("optionsPoints");

    QTest::newRow("larger from 11") << "11" << true << "12" << 12;
    // Sizes move along a list of steps and not by one point: 12 goes to 14, and 48 to 72.
    QTest::newRow("larger from 12") << "12" << true << "14" << 14;
    QTest::newRow("larger from 36") << "36" << true << "48" << 48;
    QTest::newRow("larger from 48") << "48" << true << "72" << 72;
    QTest::newRow("smaller from 72") << "72" << false << "48" << 48;
    QTest::newRow("smaller from 48") << "48" << false << "36" << 36;
    // 40 is not a step itself, so smaller picks the next step below it, 36. In the same way 13
    // goes to 12.
    QTest::newRow("smaller from 40") << "40" << false << "36" << 36;
    QTest::newRow("smaller from 14") << "14" << false << "12" << 12;
    QTest::newRow("smaller from 13") << "13" << false << "12" << 12;
    // Below one point there is no step; the options keep their size.
    QTest::newRow("smaller from 0.5") << "0.5" << false << "0.5" << 14;
}

void TestWzLEntryBars::sizeSteps()
{
    QFETCH(QString, start);
    QFETCH(bool, larger);
    QFETCH(QString, shown);
    QFETCH(int, optionsPoints);

    Bars bars;
    // 14 serves as a mark: the options still hold it when a click makes no step.
    bars.options.fontColor.font.setPointSize(14);
    bars.font.updateToolbar();
    {
        // The start size is typed while the bar is unbound, so the options keep 14 points.
        bars.font.setOptions(nullptr);
        bars.font.fontSizeBox()->setEditText(start);
        bars.font.setOptions(&bars.options);
    }
    QSignalSpy updates(&bars.font, &WzLEntryButtonBar::needUpdate);
    QTest::mouseClick(
        bars.font.findChild<QPushButton *>(larger ? "Increase" : "Decrease"), Qt::LeftButton);
    QCOMPARE(bars.font.fontSizeBox()->currentText(), shown);
    QCOMPARE(bars.options.fontColor.font.pointSize(), optionsPoints);
    // An update is expected even in the row without a step.
    QVERIFY(!updates.isEmpty());
}

void TestWzLEntryBars::fillingTheBarWritesNothingBack()
{
    Bars bars;
    WzLOptions shown;
    shown.fontColor.font = QFont(QStringLiteral("DejaVu Sans"), 20);
    shown.fontColor.font.setBold(true);
    shown.fontColor.font.setItalic(true);
    shown.fontColor.color = QColor(Qt::darkRed);
    const WzLOptions before = shown;
    // The spy starts before the binding, so a signal from setOptions would be noticed as well as
    // one from updateToolbar.
    QSignalSpy updates(&bars.font, &WzLEntryButtonBar::needUpdate);
    bars.font.setOptions(&shown);
    bars.font.updateToolbar();
    QCOMPARE(updates.count(), 0);
    QVERIFY(shown == before);
    QCOMPARE(bars.font.fontSizeBox()->currentText(), QStringLiteral("20"));
    QVERIFY(bars.font.boldButton()->isChecked());
    QVERIFY(bars.font.italicButton()->isChecked());
    QCOMPARE(bars.font.fontColorButton()->color(), QColor(Qt::darkRed));
    QVERIFY(!bars.font.isUpdating());
}

void TestWzLEntryBars::controlsWriteTheBoundOptions()
{
    Bars bars;
    bars.text.lineEdit()->setText(QStringLiteral("H2O"));
    QSignalSpy updates(&bars.font, &WzLEntryButtonBar::needUpdate);
    QSignalSpy edits(&bars.font, &WzLEntryButtonBar::optionsEdited);

    QTest::mouseClick(bars.font.boldButton(), Qt::LeftButton);
    QVERIFY(bars.options.fontColor.font.bold());
    QTest::mouseClick(bars.font.italicButton(), Qt::LeftButton);
    QVERIFY(bars.options.fontColor.font.italic());
    // The font takes whole points, so 17.4 becomes 17.
    bars.font.fontSizeBox()->setEditText(QStringLiteral("17.4"));
    QCOMPARE(bars.options.fontColor.font.pointSize(), 17);
    bars.font.fontNameBox()->setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    // The expected family is read back from the box, since the requested font may not be
    // installed.
    QCOMPARE(bars.options.fontColor.font.family(), bars.font.fontNameBox()->currentFont().family());

    QVERIFY(!updates.isEmpty());
    // needUpdate carries the text of the line and a bool. The number of updates is left open, but
    // optionsEdited has to come four times: for bold, italic, size and font name.
    QCOMPARE(updates.last().at(0).toString(), QStringLiteral("H2O"));
    QCOMPARE(updates.last().at(1).toBool(), true);
    QCOMPARE(edits.count(), 4);
}

void TestWzLEntryBars::unboundBarChangesNothing()
{
    Bars bars;
    bars.font.setOptions(nullptr);
    const WzLOptions before = bars.options;
    QTest::mouseClick(bars.font.boldButton(), Qt::LeftButton);
    bars.font.fontSizeBox()->setEditText(QStringLiteral("30"));
    bars.font.setAsDefault();
    // No answer is set here, so reaching the dialog would throw. An unbound bar has to return
    // before that.
    bars.font.editOptions();
    QVERIFY(bars.options == before);
}

void TestWzLEntryBars::targetsAdaptTheControlsWithoutWritingAFont()
{
    Bars bars;
    const QString family = bars.options.fontColor.font.family();
    QSignalSpy updates(&bars.font, &WzLEntryButtonBar::needUpdate);

    // 9 turns off name, size and colour, 1 turns off the name but leaves size and colour on, and 0
    // turns the name on again.
    bars.font.setupForConnection(9);
    QVERIFY(!bars.font.fontNameBox()->isEnabled());
    QVERIFY(!bars.font.fontSizeBox()->isEnabled());
    QVERIFY(!bars.font.fontColorButton()->isEnabled());
    // A refresh of the bar for a target never changes the current graphic's font.
    QCOMPARE(bars.options.fontColor.font.family(), family);
    QCOMPARE(updates.count(), 0);

    bars.font.setupForConnection(1);
    QVERIFY(!bars.font.fontNameBox()->isEnabled());
    QVERIFY(bars.font.fontSizeBox()->isEnabled());
    QVERIFY(bars.font.fontColorButton()->isEnabled());

    bars.font.setupForConnection(0);
    QVERIFY(bars.font.fontNameBox()->isEnabled());
    QCOMPARE(bars.options.fontColor.font.family(), family);
    QCOMPARE(updates.count(), 0);
}

void TestWzLEntryBars::optionsDialogResultIsTakenOnlyWhenAccepted()
{
    Bars bars;
    QSignalSpy updates(&bars.font, &WzLEntryButtonBar::needUpdate);
    bars.font.answer = [](WzLOptions &options) {
        // The record is changed although the answer is false, so the 30 found below shows that the
        // dialog edits a copy.
        options.StructuralBondLen = 45;
        return false;
    };
    QTest::mouseClick(bars.font.optionsButton(), Qt::LeftButton);
    QCOMPARE(bars.options.StructuralBondLen, 30);
    bars.font.answer = [](WzLOptions &options) {
        options.StructuralBondLen = 45;
        options.fontColor.font.setPointSize(25);
        return true;
    };
    QTest::mouseClick(bars.font.optionsButton(), Qt::LeftButton);
    QCOMPARE(bars.options.StructuralBondLen, 45);
    // The bar shows what the dialog chose.
    QCOMPARE(bars.font.fontSizeBox()->currentText(), QStringLiteral("25"));
    // The spy has run since before the refused dialog, so two is the total for both clicks.
    QCOMPARE(updates.count(), 2);
}

void TestWzLEntryBars::defaultFontIsStored()
{
    Bars bars;
    bars.font.fontSizeBox()->setEditText(QStringLiteral("22"));
    bars.font.fontColorButton()->setColor(QColor(Qt::darkGreen));
    bars.font.setAsDefault();
    // Loading into a new record makes sure that the values come from the settings and not from the
    // bound options.
    const WzLOptions fresh = [] {
        WzLOptions options;
        options.loadSettings(QStringLiteral("Default"));
        return options;
    }();
    QCOMPARE(fresh.fontColor.font.pointSize(), 22);
    QCOMPARE(fresh.fontColor.color, QColor(Qt::darkGreen));
    QCOMPARE(bars.options.fontColor.color, QColor(Qt::darkGreen));
    // Keeps the stored font from reaching a later test.
    QSettings().remove(QStringLiteral("Default"));
}

void TestWzLEntryBars::entryLineKeepsItsSelectionWithoutFocus()
{
    Bars bars;
    bars.text.show();
    // Focus can be given and taken only in a window on screen, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&bars.text));
    bars.text.lineEdit()->setText(QStringLiteral("CH3COOH"));
    bars.text.lineEdit()->setFocus();
    bars.text.lineEdit()->setSelection(0, 3);
    // Focus moves without a click, as a click on this button would empty the line.
    bars.text.clearButton()->setFocus();
    QCOMPARE(bars.text.lineEdit()->selectedText(), QStringLiteral("CH3"));
}

void TestWzLEntryBars::clearEmptiesTheLine()
{
    Bars bars;
    bars.text.lineEdit()->setText(QStringLiteral("NH4+"));
    QSignalSpy updates(&bars.font, &WzLEntryButtonBar::needUpdate);
    QTest::mouseClick(bars.text.clearButton(), Qt::LeftButton);
    QVERIFY(bars.text.lineEdit()->text().isEmpty());
    // Emptying the line also changes its text, yet the click may ask for just one update.
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.first().at(0).toString(), QString());
}

QTEST_MAIN(TestWzLEntryBars)
#include "tst_wzlentrybars.moc"
