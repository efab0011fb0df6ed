/*
 * Tests the grouping of data into classes, linear regression and the moving average of
 * CalcRegression. The rows hold input values built by the CalcTestValues helpers, and apart from
 * the class width the results are compared as text. Two local dump functions are used instead of
 * the shared one, because classes must show their zero counts and a regression result may be
 * undefined in some elements and not in others.
 */
#include "CalcRegression.h"
#include "CalcTestValues.h"

#include "NumberText.h"

#include <QTest>

#include <cmath>

using namespace CalcTestValues;

namespace {

// The frequency is written even when it is 1 or 0, so an empty class shows as "17.5~22.5:0". The
// bounds are read without a look at the form, which is why grouping() checks the form separately.
QString classesText(const WzCalcValue &value)
{
    QStringList names;
    for (const WzCalcNumber &number : value.m_elements) {
        names.append(numberToText(number.m_lower, -1) + QLatin1Char('~')
            + numberToText(number.m_upper, -1) + QLatin1Char(':')
            + QString::number(number.m_frequency));
    }
    return value.isUndefined() ? QStringLiteral("Undefined") : names.join(QLatin1Char(' '));
}

// Unlike dump, this ignores m_error and looks just at whether there are elements, so a partly
// undefined result can read "Undefined 0 5".
QString resultsText(const WzCalcValue &value)
{
    if (value.m_elements.isEmpty())
        return QStringLiteral("Undefined");
    QStringList names;
    for (const WzCalcNumber &number : value.m_elements)
        names.append(elementName(number));
    return names.join(QLatin1Char(' '));
}

} // namespace

class TestCalcRegression : public QObject
{
    Q_OBJECT

private slots:
    void classWidth_data();
    void classWidth();
    void grouping_data();
    void grouping();
    void groupDefinitions();
    void regression_data();
    void regression();
    void movingAverage_data();
    void movingAverage();
};

void TestCalcRegression::classWidth_data()
{
    QTest::addColumn<WzCalcValue>("data");
    QTest::addColumn<int>("classes");
    QTest::addColumn<double>("expected");

    // The range divided by the number of classes is rounded up to a step: 37 / 10 is 3.7 and gives
    // 5. A quotient that is already a step, such as 20 / 10, stays as it is.
    QTest::newRow("range 37, 10 classes") << numbers({3, 40}) << 10 << 5.0;
    QTest::newRow("range 0") << numbers({4, 4}) << 10 << 1.0;
    QTest::newRow("range 0.004, 1 class") << numbers({1, 1.004}) << 1 << 0.005;
    QTest::newRow("exactly a step") << numbers({0, 20}) << 10 << 2.0;
    // Zero classes must not lead to a division by zero; the width falls back to 1, as it does for
    // a range of 0.
    QTest::newRow("no elements") << WzCalcValue() << 0 << 1.0;
    // 1e12 / 10 is 1e11, above the 10000000 limit, and gives 9e99. In the next row the quotient
    // 1e299 is itself larger than 9e99 and is returned unchanged.
    QTest::newRow("beyond 10000000") << numbers({0, 1e12}) << 10 << 9e99;
    QTest::newRow("beyond the steps keeps the quotient") << numbers({0, 1e300}) << 10 << 1e299;
}

void TestCalcRegression::classWidth()
{
    QFETCH(WzCalcValue, data);
    QFETCH(int, classes);
    QFETCH(double, expected);
    // QCOMPARE compares doubles with a relative tolerance, so 0.005 need not match to the last
    // bit.
    QCOMPARE(CalcRegression::classWidth(data, classes), expected);
}

void TestCalcRegression::grouping_data()
{
    QTest::addColumn<WzCalcValue>("data");
    QTest::addColumn<QString>("expected");

    // The width here is 5 and the class middles are multiples of it: 10, 15, 20, 25 and 30. The
    // class around 20 holds no value but must still be listed.
    QTest::newRow("12 15 23 31") << numbers({12, 15, 23, 31})
                                 << "7.5~12.5:1 12.5~17.5:1 17.5~22.5:0 22.5~27.5:1 27.5~32.5:1";
    // With width 2 the value 1 lies on the border of -1~1 and 1~3. The upper bound belongs to the
    // class, so 1 is counted in the first.
    QTest::newRow("boundary counts in the lower class") << numbers({1, 4}) << "-1~1:1 1~3:0 3~5:1";
    QTest::newRow("frequencies add")
        << elements({withFrequency(WzCalcNumber(1), 3), WzCalcNumber(2)})
        << "0.75~1.25:3 1.25~1.75:0 1.75~2.25:1";
    QTest::newRow("one value") << numbers({5}) << "4.5~5.5:1";
    QTest::newRow("already grouped") << elements({interval(0, 10, 2)}) << "Undefined";
    QTest::newRow("empty") << WzCalcValue() << "Undefined";
    QTest::newRow("undefined element")
        << elements({WzCalcNumber(1), WzCalcNumber(undefinedNumber)}) << "Undefined";
}

void TestCalcRegression::grouping()
{
    QFETCH(WzCalcValue, data);
    QFETCH(QString, expected);
    const WzCalcValue classes = CalcRegression::group(data);
    QCOMPARE(classesText(classes), expected);
    for (const WzCalcNumber &number : classes.m_elements)
        QCOMPARE(number.m_form, CalcForm::Interval);
}

// The labels are texts made from the bounds. 12 and 15 give classes of width 2 around 12, 14 and
// 16, so the first label is "11~13" and the third "15~17".
void TestCalcRegression::groupDefinitions()
{
    const WzCalcValue definitions
        = CalcRegression::groupDefinitions(CalcRegression::group(numbers({12, 15})));
    QCOMPARE(definitions.m_elements.size(), 3);
    QCOMPARE(definitions.m_elements.at(0).m_text, QStringLiteral("11~13"));
    QCOMPARE(definitions.m_elements.at(2).m_text, QStringLiteral("15~17"));
    for (const WzCalcNumber &number : definitions.m_elements)
        QCOMPARE(number.m_form, CalcForm::Text);
}

void TestCalcRegression::regression_data()
{
    QTest::addColumn<WzCalcValue>("data");
    QTest::addColumn<QString>("expected");

    // The results come in the order r, slope, intercept. A plain list supplies y, with the
    // positions 1, 2, 3 as x, so 2 4 6 gives y = 2x + 0 and r = 1.
    QTest::newRow("2 4 6 against positions") << numbers({2, 4, 6}) << "1 2 0";
    WzCalcValue pairs = numbers({1, 2, 3});
    pairs.m_yElements = numbers({5, 3, 1}).m_elements;
    // The points (1,5), (2,3) and (3,1) lie on y = -2x + 7, hence r = -1.
    QTest::newRow("falling pairs") << pairs << "-1 -2 7";
    // No spread in y: the line is flat, but r is undefined rather than 0.
    QTest::newRow("5 5 5") << numbers({5, 5, 5}) << "Undefined 0 5";
    WzCalcValue upright = numbers({2, 2, 2});
    upright.m_yElements = numbers({1, 2, 3}).m_elements;
    // Three undefined elements differ from the single "Undefined" further down, which stands for
    // the result as a whole.
    QTest::newRow("no spread in x") << upright << "Undefined Undefined Undefined";
    QTest::newRow("one element") << numbers({4}) << "Undefined Undefined Undefined";
    QTest::newRow("empty") << WzCalcValue() << "Undefined";
    WzCalcValue shortY = numbers({1, 2, 3});
    shortY.m_yElements = numbers({1}).m_elements;
    QTest::newRow("short y list") << shortY << "Undefined";
    QTest::newRow("undefined element")
        << elements({WzCalcNumber(1), WzCalcNumber(undefinedNumber)}) << "Undefined";
}

void TestCalcRegression::regression()
{
    QFETCH(WzCalcValue, data);
    QFETCH(QString, expected);
    QCOMPARE(resultsText(CalcRegression::regression(data)), expected);
}

void TestCalcRegression::movingAverage_data()
{
    QTest::addColumn<WzCalcValue>("data");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("period");
    QTest::addColumn<QString>("expected");

    // Positions count from 1 and each value equals its position, so a window lying evenly around
    // the position averages to the position itself.
    const WzCalcValue ten = numbers({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    QTest::newRow("period 3") << ten << 5.0 << 3.0 << "5";
    // Four whole neighbours cannot be centred on 5: 3 to 6 average 4.5 and 4 to 7 average 5.5. The
    // expected 5 needs a window that is symmetric around the position.
    QTest::newRow("period 4") << ten << 5.0 << 4.0 << "5";
    QTest::newRow("period 2 at 2") << ten << 2.0 << 2.0 << "2";
    QTest::newRow("first position") << ten << 1.0 << 3.0 << "Undefined";
    QTest::newRow("last position") << ten << 10.0 << 3.0 << "Undefined";
    // For period 3 the limit is 10 - 1.5 = 8.5. Position 8 lies below it and averages 7, 8 and 9,
    // while position 9 does not.
    QTest::newRow("eighth position") << ten << 8.0 << 3.0 << "8";
    // Kept as the window rule has it: the position must lie below the count less half the
    // period, although the window 8, 9, 10 would fit.
    QTest::newRow("ninth position") << ten << 9.0 << 3.0 << "Undefined";
    QTest::newRow("period 1") << ten << 4.0 << 1.0 << "4";
    QTest::newRow("period 0") << ten << 4.0 << 0.0 << "Undefined";
    QTest::newRow("negative period") << ten << 4.0 << -3.0 << "Undefined";
    QTest::newRow("period beyond the list") << ten << 5.0 << 30.0 << "Undefined";
    // The same limit applies here: the count 1 less half the period is 0.5, and position 1 is not
    // below it.
    QTest::newRow("single value") << numbers({4}) << 1.0 << 1.0 << "Undefined";
    QTest::newRow("empty") << WzCalcValue() << 1.0 << 1.0 << "Undefined";
}

void TestCalcRegression::movingAverage()
{
    QFETCH(WzCalcValue, data);
    QFETCH(double, position);
    QFETCH(double, period);
    QFETCH(QString, expected);
    const WzCalcValue average
        = CalcRegression::movingAverage(data, WzCalcValue(position), WzCalcValue(period));
    QCOMPARE(resultsText(average), expected);
}

QTEST_GUILESS_MAIN(TestCalcRegression)
#include "tst_calcregression.moc"
