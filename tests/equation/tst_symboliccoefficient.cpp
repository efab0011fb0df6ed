/*
 * Checks the text that symbolFactorText makes of a fraction with symbolic factors. Each data row
 * gives a numerator, a denominator and a string of letters; the test turns the letters into flags
 * of a SymbolicCoefficient, runs the function and compares both its return value and its output
 * argument. No font or window is involved, hence the guiless main.
 */
#include "SymbolicCoefficient.h"

#include <QTest>

class TestSymbolicCoefficient : public QObject
{
    Q_OBJECT
private slots:
    void text_data();
    void text();
};

void TestSymbolicCoefficient::text_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<QString>("factors"); // letters of the flags set: p for pi, e, a, b, c, d, m
    QTest::addColumn<QString>("text");

    QTest::newRow("three quarters pi") << qint64(3) << qint64(4) << "p"
                                       << "3pi/4";
    QTest::newRow("minus e") << qint64(-1) << qint64(1) << "e"
                             << "-e";
    // A numerator of 1 is dropped before pi, and -1 shrinks to a bare sign before e, but before a
    // the digit stays.
    QTest::newRow("one a keeps its one") << qint64(1) << qint64(1) << "a"
                                         << "1a";
    QTest::newRow("pi alone") << qint64(1) << qint64(1) << "p"
                              << "pi";
    QTest::newRow("minus one") << qint64(-1) << qint64(1) << ""
                               << "-1";
    QTest::newRow("zero") << qint64(0) << qint64(1) << ""
                          << "0";
    QTest::newRow("negative denominator") << qint64(1) << qint64(-2) << ""
                                          << "1/-2";
    QTest::newRow("every factor in order") << qint64(-7) << qint64(3) << "mdcbaep"
                                           << "-7pieabcdm/3";
    // 2^53 + 1 has no exact double, so a detour through floating point would end in 992 here. The
    // fraction is not reduced to -1 either.
    QTest::newRow("large values") << qint64(9007199254740993) << qint64(-9007199254740993) << ""
                                  << "9007199254740993/-9007199254740993";
}

void TestSymbolicCoefficient::text()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(QString, factors);
    QFETCH(QString, text);

    SymbolicCoefficient coefficient;
    coefficient.numerator = numerator;
    coefficient.denominator = denominator;
    coefficient.pi = factors.contains('p');
    coefficient.e = factors.contains('e');
    coefficient.a = factors.contains('a');
    coefficient.b = factors.contains('b');
    coefficient.c = factors.contains('c');
    coefficient.d = factors.contains('d');
    coefficient.m = factors.contains('m');

    // Filled beforehand to prove that the old text is replaced, not appended to.
    QString out = QStringLiteral("left over");
    QCOMPARE(symbolFactorText(out, coefficient), text);
    QCOMPARE(out, text);
}

QTEST_GUILESS_MAIN(TestSymbolicCoefficient)
#include "tst_symboliccoefficient.moc"
