/*
 * Checks the order in which the integer stack returns its values and what it does when empty or
 * full.
 */
#include "WzIntStack.h"

#include <QTest>

class TestWzIntStack : public QObject
{
    Q_OBJECT
private slots:
    void lastInFirstOut();
    void fullStackRefusesMore();
};

void TestWzIntStack::lastInFirstOut()
{
    WzIntStack stack;
    QVERIFY(stack.isEmpty());
    // Popping an empty stack gives 0, which looks the same as a stored 0; only isEmpty or count
    // tells them apart.
    QCOMPARE(stack.pop(), 0);
    for (int value : {4, -7, 9})
        QVERIFY(stack.push(value));
    QCOMPARE(stack.count(), 3);
    QCOMPARE(stack.pop(), 9);
    QCOMPARE(stack.pop(), -7);
    QCOMPARE(stack.pop(), 4);
    QCOMPARE(stack.pop(), 0);
    QCOMPARE(stack.count(), 0);
}

void TestWzIntStack::fullStackRefusesMore()
{
    WzIntStack stack;
    for (int i = 1; i <= WzIntStack::capacity; ++i)
        QVERIFY(stack.push(i));
    QVERIFY(!stack.push(-1));
    QCOMPARE(stack.count(), WzIntStack::capacity);
    QCOMPARE(stack.pop(), WzIntStack::capacity);
}

QTEST_GUILESS_MAIN(TestWzIntStack)
#include "tst_wzintstack.moc"
