/*
 * Opens the single-line entry dialog in its different kinds, clicks its keys by object name and
 * compares the resulting text, cursor and focus. One table fixes which keyboard pages each kind
 * number gets and in what order. The push button tests replace the function that runs a dialog, so
 * a callback plays the user and returns the dialog result without a blocking event loop. That
 * replacement is global state, installed and removed by a helper object that has to outlive the
 * button's showKB() call.
 */
#include "WzKBLineTextDlg.h"

#include "KeyboardDialogRunner.h"
#include "WzKBAngle.h"
#include "WzKBFull.h"
#include "WzKBFunction.h"
#include "WzKBMeasurement.h"
#include "WzKBNumeric.h"
#include "WzKBPushButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

// Class names are read at run time in tab order, so comparing the list checks both the type and
// the place of each page.
QStringList pageClasses(const WzKBLineTextDlg &dialog)
{
    QStringList classes;
    for (int i = 0; i < dialog.tabWidget()->count(); ++i)
        classes << QString::fromLatin1(dialog.tabWidget()->widget(i)->metaObject()->className());
    return classes;
}

QStringList tabTitles(const WzKBLineTextDlg &dialog)
{
    QStringList titles;
    for (int i = 0; i < dialog.tabWidget()->count(); ++i)
        titles << dialog.tabWidget()->tabText(i);
    return titles;
}

// Keys are object names separated by spaces, pressed from left to right. The keyboard must not be
// null. A name that is not found records a failure and leaves only this helper, so the calling
// test goes on to its next line.
void click(QWidget *keyboard, const QString &keys)
{
    for (const QString &name : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto *key = keyboard->findChild<QAbstractButton *>(name);
        QVERIFY2(key, qPrintable(name));
        QTest::mouseClick(key, Qt::LeftButton);
    }
}

// Runs the button's dialog through the seam: does what the user would do, then closes it.
struct DialogAnswer
{
    explicit DialogAnswer(std::function<int(WzKBLineTextDlg &)> user)
    {
        // The lambda keeps the address of this object, so the object must stay where it is while
        // the runner is installed; the destructor takes the runner out again.
        setKeyboardDialogRunner([this, user](QDialog &dialog) {
            // Counted before the type check, so a dialog of another type is also seen as a run,
            // though it is answered with Rejected.
            ++runs;
            auto *entry = qobject_cast<WzKBLineTextDlg *>(&dialog);
            return entry ? user(*entry) : int(QDialog::Rejected);
        });
    }
    ~DialogAnswer() { resetKeyboardDialogRunner(); }

    int runs = 0;
};

} // namespace

class TestWzKBLineTextDlg : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void digitsOnlyKind();
    void verticalArrowsHidden_data();
    void verticalArrowsHidden();
    void keysEditTheFieldAndReturnTheFocus();
    void enterIsTypedUnfiltered();
    void typedTextReplacesSelection();
    void form();
    void pushButtonWritesBackOnOk();
    void pushButtonKeepsTextOnCancel();
    void pushButtonWithoutLineEditShowsNothing();
    void pushButtonSurvivesItsLineEditGoing();
};

void TestWzKBLineTextDlg::kinds_data()
{
    // A kind is a fixed choice of pages: 2 and 8 hold the same two in opposite order, and 0 and 5
    // share one page class but differ in the keys shown. Numbers without a keyboard, such as 6, 9
    // and -1, give an empty dialog. Only kinds with two pages show the tab bar.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("classes");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("tabBarShown");
    QTest::newRow("0 numeric") << 0 << QStringList {"WzKBNumeric"} << QStringList {"Number"}
                               << false;
    QTest::newRow("1 full") << 1 << QStringList {"WzKBFull"} << QStringList {"Main"} << false;
    QTest::newRow("2 full and numeric")
        << 2 << QStringList {"WzKBFull", "WzKBNumeric"} << QStringList {"Main", "Number"} << true;
    QTest::newRow("3 measurement")
        << 3 << QStringList {"WzKBMeasurement"} << QStringList {"Main"} << false;
    QTest::newRow("4 angle") << 4 << QStringList {"WzKBAngle"} << QStringList {"Main"} << false;
    QTest::newRow("5 digits") << 5 << QStringList {"WzKBNumeric"} << QStringList {"Number"}
                              << false;
    QTest::newRow("6 none") << 6 << QStringList() << QStringList() << false;
    QTest::newRow("7 function") << 7 << QStringList {"WzKBFunction"} << QStringList {"Main"}
                                << false;
    QTest::newRow("8 numeric and full")
        << 8 << QStringList {"WzKBNumeric", "WzKBFull"} << QStringList {"Number", "Main"} << true;
    QTest::newRow("9 none") << 9 << QStringList() << QStringList() << false;
    QTest::newRow("negative none") << -1 << QStringList() << QStringList() << false;
}

void TestWzKBLineTextDlg::kinds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, classes);
    QFETCH(QStringList, titles);
    QFETCH(bool, tabBarShown);
    WzKBLineTextDlg dialog(kind);
    // Needed before the tab bar check, as isVisible() is false for every child of a window that is
    // not shown.
    dialog.show();
    QCOMPARE(pageClasses(dialog), classes);
    QCOMPARE(tabTitles(dialog), titles);
    // A tab widget without pages has the current index -1; otherwise the first page is in front.
    QCOMPARE(dialog.tabWidget()->currentIndex(), classes.isEmpty() ? -1 : 0);
    QCOMPARE(dialog.tabWidget()->tabBar()->isVisible(), tabBarShown);
    // The keyboard accessors follow the pages.
    const QList<QWidget *> keyboards = {dialog.numericKeyboard(), dialog.fullKeyboard(),
        dialog.measurementKeyboard(), dialog.angleKeyboard(), dialog.functionKeyboard()};
    // Accessors for absent keyboards return null. Matching the count of the others to the table
    // catches a missing keyboard as well as an extra one: kind 2 must give exactly two.
    int shown = 0;
    for (QWidget *keyboard : keyboards) {
        if (keyboard) {
            ++shown;
            QVERIFY(classes.contains(QString::fromLatin1(keyboard->metaObject()->className())));
            // A tab widget keeps its pages in an inner stacked widget, so the tab widget is the
            // grandparent of a page.
            QCOMPARE(keyboard->parentWidget()->parentWidget(), dialog.tabWidget());
        }
    }
    QCOMPARE(shown, classes.size());
    // A picture of each kind in the build folder, for a look by eye.
    QVERIFY(dialog.grab().save(QCoreApplication::applicationDirPath()
        + QStringLiteral("/entry-dialog-kind-%1.png").arg(kind)));
}

void TestWzKBLineTextDlg::digitsOnlyKind()
{
    WzKBLineTextDlg dialog(5);
    dialog.show();
    WzKBNumeric *keypad = dialog.numericKeyboard();
    QVERIFY(!keypad->key(QStringLiteral("neg"))->isVisible());
    QVERIFY(!keypad->key(QStringLiteral("dp"))->isVisible());
    QVERIFY(keypad->key(QStringLiteral("n0"))->isVisible());
    QVERIFY(keypad->key(QStringLiteral("bs"))->isVisible());
    // The digits make 402 and backspace leaves 40, so correction still works without the sign and
    // decimal keys.
    click(keypad, QStringLiteral("n4 n0 n2 bs"));
    QCOMPARE(dialog.text(), QStringLiteral("40"));

    // Kind 0 uses the same keypad class and keeps the sign key, so hiding it belongs to the kind
    // and not to the class.
    WzKBLineTextDlg signedNumbers(0);
    signedNumbers.show();
    QVERIFY(signedNumbers.numericKeyboard()->key(QStringLiteral("neg"))->isVisible());
}

void TestWzKBLineTextDlg::verticalArrowsHidden_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("full") << 1;
    QTest::newRow("full and numeric") << 2;
    QTest::newRow("function") << 7;
    QTest::newRow("numeric and full") << 8;
}

void TestWzKBLineTextDlg::verticalArrowsHidden()
{
    QFETCH(int, kind);
    WzKBLineTextDlg dialog(kind);
    // Kinds 1, 2 and 8 have the full keyboard and kind 7 only the function one. The cast gives
    // both branches a common pointer type.
    QWidget *keyboard = dialog.fullKeyboard() ? static_cast<QWidget *>(dialog.fullKeyboard())
                                              : dialog.functionKeyboard();
    for (const char *name : {"up", "down"})
        QVERIFY(keyboard->findChild<QAbstractButton *>(QLatin1String(name))->isHidden());
    for (const char *name : {"left", "right"})
        QVERIFY(!keyboard->findChild<QAbstractButton *>(QLatin1String(name))->isHidden());
}

void TestWzKBLineTextDlg::keysEditTheFieldAndReturnTheFocus()
{
    WzKBLineTextDlg dialog(2);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // focusWidget() is null while no window of the program is active, so the focus checks below
    // depend on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.setText(QStringLiteral("ab"));

    struct Step
    {
        QWidget *keyboard;
        const char *keys;
        const char *text;
        int cursor;
    };
    // Each step starts from the text and cursor the previous one left, so the order matters. At
    // "a2bx" with the cursor on 3, bs removes the b and leaves 2; del then removes the x. The last
    // step shows that right stays put at the end. Keys of both pages are clicked without changing
    // the tab.
    const Step steps[] = {
        {dialog.fullKeyboard(), "x", "abx", 3},
        {dialog.fullKeyboard(), "left left", "abx", 1},
        {dialog.numericKeyboard(), "n2", "a2bx", 2},
        {dialog.numericKeyboard(), "right", "a2bx", 3},
        {dialog.fullKeyboard(), "bs", "a2x", 2},
        {dialog.numericKeyboard(), "del", "a2", 2},
        {dialog.numericKeyboard(), "right right", "a2", 2},
    };
    for (const Step &step : steps) {
        click(step.keyboard, QString::fromLatin1(step.keys));
        QCOMPARE(dialog.text(), QString::fromUtf8(step.text));
        QCOMPARE(dialog.lineEdit()->cursorPosition(), step.cursor);
        QCOMPARE(QApplication::focusWidget(), dialog.lineEdit());
    }
}

void TestWzKBLineTextDlg::enterIsTypedUnfiltered()
{
    WzKBLineTextDlg dialog(1);
    dialog.show();
    click(dialog.fullKeyboard(), QStringLiteral("a enter b"));
    // The enter key puts two characters, carriage return and line feed, into the single-line
    // field, and text() returns them unchanged.
    QCOMPARE(dialog.text(), QStringLiteral("a\r\nb"));
}

void TestWzKBLineTextDlg::typedTextReplacesSelection()
{
    WzKBLineTextDlg dialog(7);
    dialog.show();
    dialog.setText(QStringLiteral("cos x"));
    // Selects "cos" only, so the space and the x have to survive. Clicking a key must not drop the
    // selection before its text is inserted.
    dialog.lineEdit()->setSelection(0, 3);
    click(dialog.functionKeyboard(), QStringLiteral("sin"));
    QCOMPARE(dialog.text(), QStringLiteral("sin x"));
}

void TestWzKBLineTextDlg::form()
{
    WzKBLineTextDlg dialog(0);
    QCOMPARE(dialog.objectName(), QStringLiteral("WzKBLineTextDlg"));
    QVERIFY(dialog.windowTitle().isEmpty());
    QCOMPARE(dialog.lineEdit()->font().pointSize(), 19);
    QVERIFY(dialog.lineEdit()->isClearButtonEnabled());
    QCOMPARE(dialog.tabWidget()->font().family(), QStringLiteral("Arial"));
    QCOMPARE(dialog.tabWidget()->font().pointSize(), 13);
    QVERIFY(dialog.tabWidget()->font().bold());
    QCOMPARE(
        dialog.buttonBox()->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    // OK accepts, Cancel rejects.
    dialog.show();
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting hid the dialog, so it is shown again before Cancel is clicked.
    dialog.show();
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestWzKBLineTextDlg::pushButtonWritesBackOnOk()
{
    QLineEdit field;
    field.setText(QStringLiteral("12"));
    WzKBPushButton button;
    button.setLineEdit(&field);
    button.setKeyboardKind(3);
    // Kept in a variable and compared after the run, because QCOMPARE leaves its function with a
    // plain return, which a lambda returning int cannot contain.
    QString textOnOpen;
    DialogAnswer answer([&](WzKBLineTextDlg &dialog) {
        textOnOpen = dialog.text();
        dialog.show();
        click(dialog.measurementKeyboard(), QStringLiteral("pt"));
        return int(QDialog::Accepted);
    });
    // The runner is called inside showKB(), so the field already holds the result when this
    // returns: "12" was handed to the dialog, pt was added, and Accepted copied the text back.
    button.showKB();
    QCOMPARE(answer.runs, 1);
    QCOMPARE(textOnOpen, QStringLiteral("12"));
    QCOMPARE(field.text(), QStringLiteral("12pt"));
}

void TestWzKBLineTextDlg::pushButtonKeepsTextOnCancel()
{
    QLineEdit field;
    field.setText(QStringLiteral("30"));
    WzKBPushButton button;
    button.setLineEdit(&field);
    button.setKeyboardKind(4);
    DialogAnswer answer([&](WzKBLineTextDlg &dialog) {
        dialog.show();
        click(dialog.angleKeyboard(), QStringLiteral("deg"));
        // The key was pressed before this answer, so the dialog's edit is thrown away and the
        // field keeps its 30.
        return int(QDialog::Rejected);
    });
    button.showKB();
    QCOMPARE(answer.runs, 1);
    QCOMPARE(field.text(), QStringLiteral("30"));
}

void TestWzKBLineTextDlg::pushButtonWithoutLineEditShowsNothing()
{
    WzKBPushButton button;
    DialogAnswer answer([](WzKBLineTextDlg &) { return int(QDialog::Accepted); });
    button.showKB();
    // The callback would accept, but without a bound field the runner is not reached at all.
    QCOMPARE(answer.runs, 0);
}

void TestWzKBLineTextDlg::pushButtonSurvivesItsLineEditGoing()
{
    auto *field = new QLineEdit;
    WzKBPushButton button;
    button.setLineEdit(field);
    DialogAnswer answer([&](WzKBLineTextDlg &) {
        // The field disappears while the dialog is running, and the answer is still Accepted, so
        // the button comes to its write-back with no field left. It must notice this and report
        // null afterwards.
        delete field;
        return int(QDialog::Accepted);
    });
    button.showKB();
    QCOMPARE(answer.runs, 1);
    QVERIFY(!button.lineEdit());
}

QTEST_MAIN(TestWzKBLineTextDlg)
#include "tst_wzkblinetextdlg.moc"
