/*
 * Checks ordering, removal of repeats, frequency resets, vowel selection and indexed access on
 * calculator values. Lists are built with the shared helpers and compared through dump, which
 * writes the elements in order and adds a frequency such as "5:3" when it is not 1. Several of the
 * tested calls change their argument as well as returning a value, so the tests look at both.
 */
#include "CalcSorting.h"
#include "CalcTestValues.h"
#include "CpuTimer.h"

#include <QTest>

#include <random>

using namespace CalcTestValues;

namespace {

WzCalcValue errorValue()
{
    WzCalcValue value;
    value.m_error = true;
    return value;
}

// Each value by name: its elements, "Error" for an error value.
QString valuesText(const QList<WzCalcValue> &values)
{
    // Error values get a name of their own so that their place in the order shows up in the
    // compared text.
    QStringList names;
    for (const WzCalcValue &value : values)
        names.append(value.m_error ? QStringLiteral("Error") : dump(value));
    return names.join(QStringLiteral(" | "));
}

} // namespace

class TestCalcSorting : public QObject
{
    Q_OBJECT

private slots:
    void sortValues_data();
    void sortValues();
    void sortValuesMovesContentsOnly();
    void sortElements();
    void unique_data();
    void unique();
    void resetFrequencies();
    void vowelsAreWholeLetters();
    void access();
    void longListsSortFast();
};

void TestCalcSorting::sortValues_data()
{
    QTest::addColumn<QList<WzCalcValue>>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("three numbers")
        << QList<WzCalcValue> {WzCalcValue(3.0), WzCalcValue(1.0), WzCalcValue(2.0)} << "1 | 2 | 3";
    // The error value starts in front and must end behind the largest number, so it does not take
    // part in the numeric order.
    QTest::newRow("error last") << QList<WzCalcValue> {errorValue(), WzCalcValue(5.0),
        WzCalcValue(-1.0)} << "-1 | 5 | Error";
    // A value with several elements has no single number to compare, so it lands between -2 and 2
    // and its own elements 7 and 8 stay together.
    QTest::newRow("list sorts as 0") << QList<WzCalcValue> {WzCalcValue(2.0), numbers({7, 8}),
        WzCalcValue(-2.0)} << "-2 | 7 8 | 2";
    // Equal keys keep their order.
    QTest::newRow("equal keys") << QList<WzCalcValue> {WzCalcValue(textElement("2a")),
        WzCalcValue(textElement("2b")), WzCalcValue(0.5)}
                                << "0.5 | 2a | 2b";
    QTest::newRow("one value") << QList<WzCalcValue> {WzCalcValue(4.0)} << "4";
    QTest::newRow("none") << QList<WzCalcValue> {} << "";
}

void TestCalcSorting::sortValues()
{
    QFETCH(QList<WzCalcValue>, values);
    QFETCH(QString, expected);
    CalcSorting::sortCalcValues(values);
    QCOMPARE(valuesText(values), expected);
}

// Sorting exchanges what the values hold, not the values as a whole. The data set flag, the count
// of 7 and the number 42 are set on the first slot, which then held 3, and must still be on the
// first slot once it holds 1.
void TestCalcSorting::sortValuesMovesContentsOnly()
{
    QList<WzCalcValue> values {WzCalcValue(3.0), WzCalcValue(1.0)};
    values[0].m_isDataSet = true;
    values[0].m_count = 7;
    values[0].m_number = WzCalcNumber(42.0);
    CalcSorting::sortCalcValues(values);
    QCOMPARE(valuesText(values), QStringLiteral("1 | 3"));
    QVERIFY(values.at(0).m_isDataSet);
    QCOMPARE(values.at(0).m_count, 7);
    QCOMPARE(values.at(0).m_number.toDouble(), 42.0);
    QVERIFY(!values.at(1).m_isDataSet);
}

void TestCalcSorting::sortElements()
{
    WzCalcValue value = elements(
        {WzCalcNumber(3), textElement("b"), WzCalcNumber(1), textElement("a"), WzCalcNumber(2)});
    value.m_yElements = numbers({9, 8}).m_elements;
    // sorted orders its argument in place and also returns it, which is why copy and value must
    // read the same afterwards. Numbers come before texts.
    const WzCalcValue copy = CalcSorting::sorted(value);
    QCOMPARE(dump(copy), QStringLiteral("1 2 3 a b"));
    QCOMPARE(dump(value), QStringLiteral("1 2 3 a b"));
    // The y elements are not reordered with the others: 9 was first and remains first.
    QCOMPARE(value.m_yElements.at(0).toDouble(), 9.0);
}

void TestCalcSorting::unique_data()
{
    QTest::addColumn<WzCalcValue>("value");
    QTest::addColumn<QString>("expected");

    // The first occurrence decides the position, so 2 1 2 3 1 gives 2 1 3 and not a sorted list.
    QTest::newRow("repeats") << numbers({2, 1, 2, 3, 1}) << "2 1 3";
    // Equal numbers merge even with different frequencies, and the survivor reads "5" without a
    // suffix, so neither the 3 nor the 2 is carried over.
    QTest::newRow("frequencies") << elements(
        {withFrequency(WzCalcNumber(5), 3), withFrequency(WzCalcNumber(5), 2)})
                                 << "5";
    QTest::newRow("texts") << texts({"b", "a", "b"}) << "b a";
    // Elements are compared with a tolerance: 1 and 1.000000001 differ by about 1e-9 and count as
    // the same, and the earlier one is kept.
    QTest::newRow("within tolerance") << numbers({1, 1.000000001, 2}) << "1 2";
    QTest::newRow("empty") << WzCalcValue() << "Undefined";
}

void TestCalcSorting::unique()
{
    QFETCH(WzCalcValue, value);
    QFETCH(QString, expected);
    const WzCalcValue distinct = CalcSorting::unique(value);
    QCOMPARE(dump(distinct), expected);
    QVERIFY(distinct.m_yElements.isEmpty());
}

void TestCalcSorting::resetFrequencies()
{
    WzCalcValue value = elements({withFrequency(WzCalcNumber(5), 3)});
    value.m_yElements.append(withFrequency(WzCalcNumber(6), 2));
    // The return value is a snapshot taken before the reset, still "5:3", so a caller can restore
    // it, while the argument now has frequency 1 in both its x and y elements.
    const WzCalcValue before = CalcSorting::resetFrequencies(value);
    QCOMPARE(dump(before), QStringLiteral("5:3"));
    QCOMPARE(dump(value), QStringLiteral("5"));
    QCOMPARE(value.m_yElements.at(0).m_frequency, 1);
}

void TestCalcSorting::vowelsAreWholeLetters()
{
    // Upper and lower case both count, in Latin and in Greek. Texts of two letters are rejected
    // even when they consist of vowels, as are the empty text and the number appended below.
    WzCalcValue value = texts({"a", "b", "E", "ou", "ea", "xy", QString::fromUtf16(u"ω"),
        QString::fromUtf16(u"Ω"), QString::fromUtf16(u"β"), ""});
    value.appendNumber(WzCalcNumber(1.0));
    QCOMPARE(dump(CalcSorting::vowels(value)), QString::fromUtf16(u"a E ω Ω"));
}

void TestCalcSorting::access()
{
    WzCalcValue pairs = numbers({1, 3});
    pairs.m_yElements = numbers({2, 4}).m_elements;
    pairs.m_bivariate = true;
    QCOMPARE(CalcSorting::elementAt(pairs, 1).toDouble(), 3.0);
    // An index past the end yields a reference to the value's own m_number. Comparing addresses
    // proves that it is that very object and not a copy with the same content.
    QCOMPARE(&CalcSorting::elementAt(pairs, 5), &pairs.m_number);
    QCOMPARE(CalcSorting::dataPointAt(pairs, 0).toDouble(), 2.0);
    QCOMPARE(&CalcSorting::dataPointAt(pairs, 2), &pairs.m_number);
    // Within range the reference points into the list, so writing through it alters pairs. The
    // later x values therefore read 7 3.
    CalcSorting::elementAt(pairs, 0).m_coefficient = 7.0;
    QCOMPARE(pairs.m_elements.at(0).toDouble(), 7.0);

    const WzCalcValue ys = CalcSorting::yValues(pairs);
    QCOMPARE(dump(ys), QStringLiteral("2 4"));
    QVERIFY(!ys.m_bivariate);
    QCOMPARE(dump(CalcSorting::xValues(pairs)), QStringLiteral("7 3"));
    QVERIFY(CalcSorting::xValues(numbers({5})).m_single);
    QCOMPARE(CalcSorting::yMaximum(pairs).toDouble(), 4.0);
    QCOMPARE(CalcSorting::yMinimum(pairs).toDouble(), 2.0);
    // Without y elements there is no extreme to report, and the result is an error value rather
    // than 0.
    QVERIFY(CalcSorting::yMaximum(numbers({1, 2})).m_error);
    QVERIFY(CalcSorting::yMinimum(numbers({1, 2})).m_error);
    // One undefined y element is enough to make both extremes an error, although the other element
    // is still 4.
    pairs.m_yElements[0] = WzCalcNumber(undefinedNumber);
    QVERIFY(CalcSorting::yMaximum(pairs).m_error);
    QVERIFY(CalcSorting::yMinimum(pairs).m_error);
}

void TestCalcSorting::longListsSortFast()
{
    // A fixed seed gives the same draws from run to run, so a failure can be repeated.
    std::mt19937 generator(29);
    std::uniform_real_distribution<double> draw(-1e6, 1e6);
    QList<double> items;
    QList<WzCalcValue> values;
    for (int i = 0; i < 100000; ++i) {
        items.append(draw(generator));
        values.append(WzCalcValue(items.constLast()));
    }
    WzCalcValue list = numbers(items);
    CpuTimer timer;
    timer.start();
    CalcSorting::sortElements(list);
    CalcSorting::sortCalcValues(values);
    // unique must keep all elements here, so it has to deal with 100000 distinct numbers. It runs
    // while the timer does and shares the one limit with the two sorts.
    QCOMPARE(CalcSorting::unique(list).m_elements.size(), list.m_elements.size());
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    // Comparing neighbours from index 1 is enough to prove the whole order, and it happens after
    // the time check so that it costs nothing there.
    for (qsizetype i = 1; i < list.m_elements.size(); ++i) {
        QVERIFY(list.m_elements.at(i - 1).toDouble() <= list.m_elements.at(i).toDouble());
        QVERIFY(values.at(i - 1).toDouble() <= values.at(i).toDouble());
    }
}

QTEST_GUILESS_MAIN(TestCalcSorting)
#include "tst_calcsorting.moc"
