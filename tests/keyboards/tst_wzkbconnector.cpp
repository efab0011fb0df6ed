/*
 * Drives focus, keys and cursor moves through the connector and the multi-line dialog, then checks
 * signals, text and connections. Most focus tests share a small window with two edits and wait for
 * it to become active, because setFocus() moves the real focus only there. Connections are checked
 * by trying to break them, so a probe comes after the steps that rely on the connection. Cursor
 * moves come from a data table, while typing goes through real mouse clicks on the keys.
 */
#include "WzKBConnector.h"

#include "WzKBFunction.h"
#include "WzKBLineEdit.h"
#include "WzKBLineTextDlg.h"
#include "WzKBScale.h"
#include "WzKBTextEdit.h"
#include "WzKBTextEditDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

// Whether the target's focusIn() reaches the connector; the probe removes that one connection.
bool takeConnection(QWidget *target, WzKBConnector &connector)
{
    // disconnect() returns true only if it removed something, so the result shows whether a
    // connection existed until this call. The target must declare focusIn(), since Qt prints a
    // warning for an unknown signal.
    return QObject::disconnect(target, SIGNAL(focusIn()), &connector, SLOT(showKB()));
}

bool keyboardWindowOpen()
{
    // topLevelWidgets() lists hidden windows too, so visibility is tested as well as the type.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()
            && (qobject_cast<WzKBLineTextDlg *>(widget) || qobject_cast<WzKBTextEditDlg *>(widget)))
            return true;
    }
    return false;
}

// Two bound edits in one shown window, so focus can move between them.
struct TwoFields
{
    // The edits are children of the window, which lives on the stack and deletes them with itself,
    // so a test must not delete them.
    TwoFields()
    {
        auto *layout = new QVBoxLayout(&window);
        first = new WzKBLineEdit(&window);
        second = new WzKBLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    WzKBLineEdit *first = nullptr;
    WzKBLineEdit *second = nullptr;
};

} // namespace

class TestWzKBConnector : public QObject
{
    Q_OBJECT

private slots:
    void lineEditAnnouncesEveryFocusChange();
    void targetFocusOpensNoKeyboard();
    void secondTargetReplacesTheFirst();
    void sameTargetTwiceConnectsOnce();
    void targetWithoutFocusSignal();
    void targetGoneBeforeRebinding();
    void textEditSignals();
    void textEditDialogMovesTheCursor_data();
    void textEditDialogMovesTheCursor();
    void textEditDialogTypesAndKeepsVerticalArrows();
    void scaleForm();
};

void TestWzKBConnector::lineEditAnnouncesEveryFocusChange()
{
    TwoFields fields;
    QVERIFY(QTest::qWaitForWindowActive(&fields.window));
    // Focus is parked on the second edit before the spies exist, so focus gained while the window
    // opened is not counted. The three moves below then give the first edit in, out, in: two gains
    // and one loss.
    fields.second->setFocus();
    QSignalSpy in(fields.first, &WzKBLineEdit::focusIn);
    QSignalSpy out(fields.first, &WzKBLineEdit::focusOut);
    fields.first->setFocus(Qt::MouseFocusReason);
    fields.second->setFocus(Qt::TabFocusReason);
    fields.first->setFocus(Qt::OtherFocusReason);
    QCOMPARE(in.count(), 2);
    QCOMPARE(out.count(), 1);

    // Focus comes back from another window.
    QWidget other;
    other.show();
    // Activating another window takes focus from the first edit without any setFocus() call. Going
    // back restores it, because a window remembers its focus widget.
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(out.count(), 2);
    QApplication::setActiveWindow(&fields.window);
    QVERIFY(QTest::qWaitForWindowActive(&fields.window));
    QCOMPARE(in.count(), 3);
}

void TestWzKBConnector::targetFocusOpensNoKeyboard()
{
    TwoFields fields;
    QVERIFY(QTest::qWaitForWindowActive(&fields.window));
    WzKBConnector connector;
    connector.setTarget(fields.first, 1);
    QCOMPARE(connector.target(), fields.first);
    QCOMPARE(connector.kind(), 1);
    // Moving away first makes the next call a real focus change even if the first edit already had
    // focus.
    fields.second->setFocus();
    fields.first->setFocus();
    QVERIFY(fields.first->hasFocus());
    QVERIFY(!keyboardWindowOpen());
    // The probe must stay last: run earlier, it would cut the signal and the keyboard check would
    // prove nothing.
    QVERIFY(takeConnection(fields.first, connector));
}

void TestWzKBConnector::secondTargetReplacesTheFirst()
{
    TwoFields fields;
    WzKBConnector connector;
    connector.setTarget(fields.first, 1);
    connector.setTarget(fields.second, 0);
    QCOMPARE(connector.target(), fields.second);
    QCOMPARE(connector.kind(), 0);
    QVERIFY(!takeConnection(fields.first, connector));
    QVERIFY(takeConnection(fields.second, connector));
}

void TestWzKBConnector::sameTargetTwiceConnectsOnce()
{
    TwoFields fields;
    WzKBConnector connector;
    connector.setTarget(fields.first, 1);
    connector.setTarget(fields.first, 1);
    // The setTarget() calls already bind, so this tries the direct route on a target that is
    // bound.
    connector.connectTarget();
    QVERIFY(takeConnection(fields.first, connector));
    QVERIFY(!takeConnection(fields.first, connector));
}

void TestWzKBConnector::targetWithoutFocusSignal()
{
    QLineEdit plain;
    WzKBConnector connector;
    // The pattern matches any text, so one warning fails the test. A string-based connect() to a
    // signal that QLineEdit lacks would print one, and so would probing the plain edit, which is
    // why only its target() is compared.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    connector.setTarget(&plain, 2);
    QCOMPARE(connector.target(), &plain);

    // A bound edit after it still binds.
    WzKBTextEdit text;
    connector.setTarget(&text, 2);
    QVERIFY(takeConnection(&text, connector));
}

void TestWzKBConnector::targetGoneBeforeRebinding()
{
    WzKBConnector connector;
    // Allocated on the heap so it can be destroyed while it is still the target; the connector
    // must then report null and accept a new one.
    auto *gone = new WzKBLineEdit;
    connector.setTarget(gone, 1);
    delete gone;
    QVERIFY(!connector.target());
    WzKBLineEdit next;
    connector.setTarget(&next, 1);
    QVERIFY(takeConnection(&next, connector));
}

void TestWzKBConnector::textEditSignals()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new WzKBTextEdit(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    QSignalSpy in(edit, &WzKBTextEdit::focusIn);
    QSignalSpy out(edit, &WzKBTextEdit::focusOut);
    QSignalSpy tab(edit, &WzKBTextEdit::tab);
    QSignalSpy shiftTab(edit, &WzKBTextEdit::shiftTab);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("ab"));
    QTest::keyClick(edit, Qt::Key_Tab);
    // Shift+Tab reaches a widget as Key_Backtab with the shift modifier, hence this pair.
    QTest::keyClick(edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(tab.count(), 1);
    QCOMPARE(shiftTab.count(), 1);
    // The host decides what Tab does: no tab is typed.
    QCOMPARE(edit->toPlainText(), QStringLiteral("ab"));
    // Neither Tab nor Backtab may move focus away, so the single focusOut counted below comes from
    // the explicit setFocus() call.
    QVERIFY(edit->hasFocus());
    other->setFocus();
    QCOMPARE(in.count(), 1);
    QCOMPARE(out.count(), 1);
}

void TestWzKBConnector::textEditDialogMovesTheCursor_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    // The text is "abc\ndef".
    QTest::newRow("left") << 5 << "left" << 4 << "abc\ndef";
    QTest::newRow("left at the start stays") << 0 << "left" << 0 << "abc\ndef";
    QTest::newRow("right") << 1 << "right" << 2 << "abc\ndef";
    QTest::newRow("right at the end stays") << 7 << "right" << 7 << "abc\ndef";
    QTest::newRow("up") << 6 << "up" << 2 << "abc\ndef";
    QTest::newRow("up on the first line stays") << 1 << "up" << 1 << "abc\ndef";
    QTest::newRow("down") << 1 << "down" << 5 << "abc\ndef";
    QTest::newRow("down on the last line stays") << 5 << "down" << 5 << "abc\ndef";
    QTest::newRow("backspace") << 4 << "bs" << 3 << "abcdef";
    QTest::newRow("delete") << 3 << "del" << 3 << "abcdef";
}

void TestWzKBConnector::textEditDialogMovesTheCursor()
{
    QFETCH(int, start);
    QFETCH(QString, slot);
    QFETCH(int, end);
    QFETCH(QString, text);
    WzKBTextEditDlg dialog(6);
    dialog.show();
    dialog.setText(QStringLiteral("abc\ndef"));
    QTextCursor cursor = dialog.textEdit()->textCursor();
    cursor.setPosition(start);
    // textCursor() returns a copy, so the new position counts only once it is set back.
    dialog.textEdit()->setTextCursor(cursor);
    // The slot is looked up by name and invokeMethod() returns false if there is none, so a
    // misspelt row fails here. Within one thread the call is direct, and its effect can be checked
    // at once.
    QVERIFY(QMetaObject::invokeMethod(&dialog, slot.toLatin1().constData()));
    QCOMPARE(dialog.textEdit()->textCursor().position(), end);
    QVERIFY(!dialog.textEdit()->textCursor().hasSelection());
    QCOMPARE(dialog.text(), text);
}

void TestWzKBConnector::textEditDialogTypesAndKeepsVerticalArrows()
{
    WzKBTextEditDlg dialog(7);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.setText(QStringLiteral("x"));
    auto *keyboard = dialog.tabWidget()->findChild<WzKBFunction *>();
    QVERIFY(keyboard);
    QVERIFY(keyboard->key(QStringLiteral("up"))->isVisible());
    // Typing starts after the x: enter and sin give "x\nsin" with the cursor in column 3, up lands
    // after the x, and pi goes in there.
    for (const char *name : {"enter", "sin", "up", "pi"})
        QTest::mouseClick(keyboard->key(QLatin1String(name)), Qt::LeftButton);
    // Up from the end of the second line lands at the end of the shorter first line.
    QCOMPARE(dialog.text(), QStringLiteral("xpi\nsin"));
    QCOMPARE(QApplication::focusWidget(), dialog.textEdit());
}

void TestWzKBConnector::scaleForm()
{
    WzKBScale scale;
    QCOMPARE(scale.objectName(), QStringLiteral("WzKBScale"));
    QCOMPARE(scale.windowTitle(), QStringLiteral("WzKBScale"));
    QCOMPARE(scale.size(), QSize(400, 300));
    // The search covers nested children too, so no button may sit anywhere in the form.
    QVERIFY(scale.findChildren<QAbstractButton *>().isEmpty());
}

// The generated main() creates the application object that widgets need. The include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestWzKBConnector)
#include "tst_wzkbconnector.moc"
