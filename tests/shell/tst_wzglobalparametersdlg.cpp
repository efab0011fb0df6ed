/*
 * Drives the parameter dialog through its child widgets, found by object name, and checks both
 * what it shows and what it keeps. setParameters gives the dialog a record to edit, and the dialog
 * works on its own parameters until OK writes them back. Typed text reaches those working
 * parameters at a refresh, which the tests call directly so that they need not wait for a timer. A
 * star in the title of the values box marks values that have not been refreshed since the last
 * change. Tests that press buttons or ask whether a label is visible show the dialog first.
 */
#include "WzGlobalParametersDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Builds the record most tests start from, with a fixed id so that the id label can be compared
// literally. Despite the name, the definition may also be a range or a plain expression.
WzGlobalParameters listRecord(const QString &definition)
{
    WzGlobalParameters record;
    record.id = QStringLiteral("DP-7gH2kQm");
    record.loadDefinition(definition, QString(), false);
    return record;
}

// Finds a descendant by object name and type at any depth. T may be a base class, such as
// QAbstractButton for the mix of push and tool buttons or QWidget for any control. The dialog
// keeps ownership of the result.
template<typename T>
T *child(const QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QString::fromLatin1(name));
    // QVERIFY cannot be used in a function that returns a value, so a missing widget ends the
    // whole test program instead of handing a null pointer to the caller.
    if (!widget)
        qFatal("missing %s", name);
    return widget;
}

// Sends a real mouse click 4 pixels from the left edge at half height. The display button carries
// a menu, and a tool button can have its menu arrow on the right, so the click stays on the part
// that triggers the button itself.
void press(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
}

} // namespace

class TestWzGlobalParametersDlg : public QObject
{
    Q_OBJECT

private slots:
    void formAsLaidOut();
    void everyIconIsDrawn();
    void displayButtonCycles();
    void editsWaitForTheRefresh();
    void regenerateChangesTheValuesShown();
    void regenerationThatDrawsNothingSaysWhy_data();
    void regenerationThatDrawsNothingSaysWhy();
    void okWritesBackAndCancelDoesNot();
    void pastedBlockReplacesTheRecord();
    void lockedDisablesTheEditing();
    void breakLinkShowsTheWholeId();
    void displayActionsSetTypeAndPlaces_data();
    void displayActionsSetTypeAndPlaces();
};

void TestWzGlobalParametersDlg::formAsLaidOut()
{
    // No record is set here, so these are the values the form has straight after construction.
    WzGlobalParametersDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("WzGlobalParametersDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Parameters"));
    QCOMPARE(dialog.size(), QSize(697, 422));
    QCOMPARE(child<QPlainTextEdit>(dialog, "equationVariables")->placeholderText(),
        QStringLiteral("$p=list(-3,-2,-1,1,2,3)"));
    QCOMPARE(child<QPushButton>(dialog, "recycle")->toolTip(),
        QStringLiteral("Regenerate Global Parameters"));
    QCOMPARE(child<QPushButton>(dialog, "copy")->toolTip(),
        QStringLiteral("Copy Parameters to Clipboard"));
    QCOMPARE(child<QPushButton>(dialog, "breakLink")->toolTip(),
        QStringLiteral("Break Links To Other Objects"));
    QSpinBox *places = child<QSpinBox>(dialog, "dp");
    QCOMPARE(places->value(), 2);
    QVERIFY(!places->isEnabled());
    QCOMPARE(places->maximum(), 99);
    QToolButton *display = child<QToolButton>(dialog, "display");
    QVERIFY(display->menu());
    QVERIFY(!display->isCheckable());
    // None of the seven is a separator, since everyIconIsDrawn asks each of them for an icon.
    QCOMPARE(display->menu()->actions().size(), 7);
    // The menu marks the current choice as its default action; displayActionsSetTypeAndPlaces
    // checks that the mark follows a new choice.
    QCOMPARE(display->menu()->defaultAction()->text(), QStringLiteral("Exact"));
    QCOMPARE(child<QCheckBox>(dialog, "primeSurds")->text(), QStringLiteral("Show Surds As Prime"));
    QVERIFY(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok));
}

void TestWzGlobalParametersDlg::everyIconIsDrawn()
{
    WzGlobalParameters record = listRecord(QStringLiteral("$a=list(1,2,3)"));
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    QList<QIcon> icons;
    // The order matters: degrees is fourth, so it is icons.at(3) below. The icons of the seven
    // menu actions follow these five, which makes twelve.
    for (const char *name : {"recycle", "copy", "breakLink", "degrees", "display"})
        icons << child<QAbstractButton>(dialog, name)->icon();
    for (const QAction *action : child<QToolButton>(dialog, "display")->menu()->actions())
        icons << action->icon();
    for (const QIcon &icon : std::as_const(icons))
        QVERIFY(!icon.pixmap(32).isNull());
    // Degrees and radians look different.
    const QImage degrees = icons.at(3).pixmap(32).toImage();
    // The icon is fetched again after the switch, because the QIcon in the list is a copy that
    // does not follow the button.
    dialog.toggleDegrees();
    const QIcon radians = child<QPushButton>(dialog, "degrees")->icon();
    QVERIFY(!radians.pixmap(32).isNull());
    QVERIFY(radians.pixmap(32).toImage() != degrees);
}

void TestWzGlobalParametersDlg::displayButtonCycles()
{
    WzGlobalParameters record = listRecord(QStringLiteral("$a=list(1,2,3)"));
    record.displayType = 0;
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    dialog.show();
    QToolButton *display = child<QToolButton>(dialog, "display");
    QSpinBox *places = child<QSpinBox>(dialog, "dp");
    // The display type expected after each press, starting from 0. The seventh press comes back to
    // 0, so the cycle visits every type from 0 to 6 once.
    const QList<int> types {4, 6, 1, 2, 3, 5, 0};
    // Whether the places box can be edited for the type at the same index: types 1, 2, 3 and 5 use
    // a number of places, while 4, 6 and 0 do not.
    const QList<bool> placesOn {false, false, true, true, true, true, false};
    for (int i = 0; i < types.size(); ++i) {
        press(display);
        QCOMPARE(dialog.workingParameters().displayType, types.at(i));
        QCOMPARE(places->isEnabled(), placesOn.at(i));
    }
    QCOMPARE(display->toolTip(), QStringLiteral("Leave numbers unrounded (or fixed)"));
    // A type outside the cycle stays.
    record.displayType = 9;
    // The dialog has its own parameters, so changing the record has no effect until it is set
    // again.
    dialog.setParameters(&record);
    dialog.cycleDisplay();
    QCOMPARE(dialog.workingParameters().displayType, 9);
}

void TestWzGlobalParametersDlg::editsWaitForTheRefresh()
{
    WzGlobalParameters record = listRecord(QStringLiteral("$a=list(1,2,3)"));
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    QGroupBox *box = child<QGroupBox>(dialog, "CVBox");
    // Setting a record fills the editor and the labels but leaves the star until the first
    // refresh.
    QCOMPARE(box->title(), QStringLiteral("Current Values *"));
    QCOMPARE(child<QPlainTextEdit>(dialog, "equationVariables")->toPlainText(),
        QStringLiteral("$a=list(1,2,3)"));
    QCOMPARE(child<QLabel>(dialog, "id")->text(), QStringLiteral("ID = DP-7gH2kQm..."));
    QCOMPARE(child<QLabel>(dialog, "variations")->text(), QStringLiteral("3 Variations"));
    child<QPlainTextEdit>(dialog, "equationVariables")
        ->setPlainText(QStringLiteral("$a=list(1,2,3)\n$b=list(7)"));
    // No event loop runs between the typing and this check, so a timed refresh cannot slip in and
    // hide an edit that was applied too early.
    QVERIFY(!dialog.workingParameters().findWorker(QStringLiteral("$b")));
    dialog.refresh();
    QCOMPARE(box->title(), QStringLiteral("Current Values"));
    QVERIFY(dialog.workingParameters().findWorker(QStringLiteral("$b")));
    QVERIFY(child<QTextEdit>(dialog, "current")->toPlainText().contains(QStringLiteral("7")));
}

void TestWzGlobalParametersDlg::regenerateChangesTheValuesShown()
{
    // A range shows its current value (a list shows all of its values).
    WzGlobalParameters record = listRecord(QStringLiteral("$a=range(1,50)"));
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    dialog.refresh();
    dialog.show();
    QTextEdit *current = child<QTextEdit>(dialog, "current");
    // The text is taken after a refresh, so the later difference comes from the recycle button and
    // not from the values being shown for the first time.
    const QString before = current->toPlainText();
    press(child<QPushButton>(dialog, "recycle"));
    QVERIFY(current->toPlainText() != before);
    QVERIFY(current->toPlainText().startsWith(QStringLiteral("$a = ")));
}

void TestWzGlobalParametersDlg::regenerationThatDrawsNothingSaysWhy_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<bool>("timeLimit");
    // Part of the notice expected after pressing recycle; the row that draws new values expects no
    // notice.
    QTest::addColumn<QString>("told");
    QTest::newRow("drawn") << "$a=range(1,50)" << false << "";
    QTest::newRow("under the time limit") << "$a=range(1,50)" << true << "two minutes ago";
    QTest::newRow("no variables") << "$a=2*3" << false << "no variables";
}

void TestWzGlobalParametersDlg::regenerationThatDrawsNothingSaysWhy()
{
    QFETCH(QString, definition);
    QFETCH(bool, timeLimit);
    QFETCH(QString, told);
    WzGlobalParameters record = listRecord(definition);
    record.timeLimit = timeLimit;
    // Stamps the record as just updated, which puts the press below inside the two minutes for the
    // row with the time limit. The other rows have no limit, so the stamp does not hold them back.
    record.markUpdated();
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    dialog.refresh();
    // isVisible is false for any child of a hidden window, so without this call the notice could
    // never count as shown.
    dialog.show();
    QLabel *notice = child<QLabel>(dialog, "regenerationNotice");
    QVERIFY(!notice->isVisible());
    press(child<QPushButton>(dialog, "recycle"));
    QCOMPARE(notice->isVisible(), !told.isEmpty());
    QVERIFY2(notice->text().contains(told), qPrintable(notice->text()));
    if (told.isEmpty())
        return;
    // A later regeneration that draws clears the notice.
    dialog.workingParameters().timeLimit = false;
    dialog.workingParameters().loadDefinition(QStringLiteral("$b=range(1,50)"), QString(), false);
    press(child<QPushButton>(dialog, "recycle"));
    QVERIFY(!notice->isVisible());
}

void TestWzGlobalParametersDlg::okWritesBackAndCancelDoesNot()
{
    WzGlobalParameters record = listRecord(QStringLiteral("$a=list(11,22,33,44,55)"));
    const QString stored = record.current;
    {
        WzGlobalParametersDlg dialog;
        dialog.setParameters(&record);
        dialog.refresh();
        dialog.regenerate();
        // Cancel comes after a regeneration that changed the working values, so the unchanged
        // record shows that the dialog did not write to it along the way.
        child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    }
    QCOMPARE(record.current, stored);
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    dialog.refresh();
    dialog.regenerate();
    // Typing just before OK, before the next timed refresh, is taken over all the same.
    child<QPlainTextEdit>(dialog, "equationVariables")->setPlainText(QStringLiteral("$z=list(7)"));
    // OK has to take in the editor text itself, since nothing refreshed after the typing. The
    // record then holds the definition of $z and not the regenerated $a.
    child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(record.current != stored);
    QCOMPARE(record.defn, QStringLiteral("$z=list(7)"));
    QVERIFY(record.updated > 0);
}

void TestWzGlobalParametersDlg::pastedBlockReplacesTheRecord()
{
    WzGlobalParameters record = listRecord(QStringLiteral("$a=list(1,2,3)"));
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    dialog.refresh();
    QPlainTextEdit *editor = child<QPlainTextEdit>(dialog, "equationVariables");
    // A whole record in tagged form is pasted where a definition is expected. The locked tag has
    // no closing partner; its presence alone sets the flag.
    editor->setPlainText(QStringLiteral("<WzGlobalParameters>\n<id>DP-pasted1</id>\n"
                                        "<defn>$q=list(4,5)\n</defn>\n<current>$q:1:0,</current>\n"
                                        "<updated>900</updated>\n<locked>\n</WzGlobalParameters>"));
    dialog.refresh();
    QCOMPARE(dialog.workingParameters().id, QStringLiteral("DP-pasted1"));
    QVERIFY(dialog.workingParameters().locked);
    // Only the definition stays in the editor, without the surrounding tags and without the line
    // break that ended it in the block.
    QCOMPARE(editor->toPlainText(), QStringLiteral("$q=list(4,5)"));
    QCOMPARE(child<QLabel>(dialog, "id")->text(), QStringLiteral("ID = DP-pasted1... LOCKED"));
}

void TestWzGlobalParametersDlg::lockedDisablesTheEditing()
{
    WzGlobalParameters record = listRecord(QStringLiteral("$a=list(1,2,3)"));
    // Type 1 uses decimal places, so the places box starts enabled. With a type that disables it
    // anyway, the checks before and after locking would say nothing about the lock.
    record.displayType = 1;
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    QCheckBox *locked = child<QCheckBox>(dialog, "locked");
    QVERIFY(child<QSpinBox>(dialog, "dp")->isEnabled());
    locked->setChecked(true);
    QVERIFY(dialog.workingParameters().locked);
    for (const char *name : {"equationVariables", "current", "recycle", "copy", "breakLink",
             "degrees", "display", "noRepeats", "primeSurds", "dp"})
        QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
    // The lock box itself must stay usable, or a locked record could not be unlocked again.
    QVERIFY(locked->isEnabled());
    locked->setChecked(false);
    QVERIFY(child<QWidget>(dialog, "equationVariables")->isEnabled());
    // Unlocking restores what the display type calls for and does not simply enable everything;
    // here type 1 calls for an enabled box.
    QVERIFY(child<QSpinBox>(dialog, "dp")->isEnabled());
}

void TestWzGlobalParametersDlg::breakLinkShowsTheWholeId()
{
    WzGlobalParameters record = listRecord(QStringLiteral("$a=list(5)"));
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    dialog.refresh();
    QCOMPARE(child<QLabel>(dialog, "variations")->text(), QStringLiteral("No Variations"));
    dialog.breakLink();
    // The new id goes to the working parameters only; the caller's record keeps the old one.
    QVERIFY(dialog.workingParameters().id != record.id);
    // The label normally shows the id followed by three dots; after the link is broken it shows
    // the new id alone.
    QCOMPARE(child<QLabel>(dialog, "id")->text(),
        QStringLiteral("ID = ") + dialog.workingParameters().id);
    // The label counted the single value of list(5) as no variations after the refresh, but
    // breakLink writes the plain count.
    QCOMPARE(child<QLabel>(dialog, "variations")->text(), QStringLiteral("1 Variations"));
}

void TestWzGlobalParametersDlg::displayActionsSetTypeAndPlaces_data()
{
    // Position in the menu, which is not the same as the display type: the entry at position 3
    // sets type 5.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("places");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Decimal") << 0 << 0 << false
                             << QStringLiteral("Leave numbers unrounded (or fixed)");
    QTest::newRow("Rounded") << 1 << 1 << true
                             << QStringLiteral("Round to set number of decimal places");
    QTest::newRow("Significant Figures")
        << 3 << 5 << true << QStringLiteral("Display using given number of significant figures");
    QTest::newRow("Unsimplified Exact")
        << 6 << 6 << false << QStringLiteral("Display as an UNSIMPLIFIED rational if possible");
}

void TestWzGlobalParametersDlg::displayActionsSetTypeAndPlaces()
{
    QFETCH(int, action);
    WzGlobalParameters record = listRecord(QStringLiteral("$a=list(1,2,3)"));
    WzGlobalParametersDlg dialog;
    dialog.setParameters(&record);
    // Clears the star from the title, so the star checked at the end must come from the menu
    // choice.
    dialog.refresh();
    QToolButton *display = child<QToolButton>(dialog, "display");
    QAction *chosen = display->menu()->actions().at(action);
    chosen->trigger();
    // QTEST compares with the column of that name in the current data row, so type, places and tip
    // need no QFETCH.
    QTEST(dialog.workingParameters().displayType, "type");
    QTEST(child<QSpinBox>(dialog, "dp")->isEnabled(), "places");
    QTEST(display->toolTip(), "tip");
    QCOMPARE(display->menu()->defaultAction(), chosen);
    QCOMPARE(child<QGroupBox>(dialog, "CVBox")->title(), QStringLiteral("Current Values *"));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestWzGlobalParametersDlg)
#include "tst_wzglobalparametersdlg.moc"
