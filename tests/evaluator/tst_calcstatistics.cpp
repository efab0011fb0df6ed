/*
 * Checks the statistics functions against worked examples, awkward input and an independent
 * calculation on random data. A table maps short names to functions, and the tests reach them by
 * name or by table index, then compare the result as text or within a tolerance. The functions
 * take their data by non-const reference and store intermediate sums in it, so tests that run
 * several of them on the same data hand a new copy to each call. Regression on x and y pairs is
 * tested separately, and a last test limits the time for long lists.
 */
#include "CalcStatistics.h"
#include "CalcTestValues.h"

#include "NumberText.h"
#include "CpuTimer.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>

using namespace CalcTestValues;

namespace {

using Statistic = WzCalcValue (*)(WzCalcValue &);

struct NamedStatistic
{
    const char *name;
    Statistic statistic;
};

// The order matters: badInput matches its expected texts to these entries by index. A new entry
// needs a text at the same place in each of its rows.
const NamedStatistic statistics[] = {
    {"total", CalcStatistics::total},
    {"sum", CalcStatistics::sum},
    {"mean", CalcStatistics::mean},
    {"variance", CalcStatistics::variance},
    {"sdp", CalcStatistics::populationStandardDeviation},
    {"sd", CalcStatistics::standardDeviation},
    {"median", CalcStatistics::median},
    {"lq", CalcStatistics::lowerQuartile},
    {"uq", CalcStatistics::upperQuartile},
    {"iqr", CalcStatistics::interquartileRange},
    {"max", CalcStatistics::maximum},
    {"min", CalcStatistics::minimum},
    {"range", CalcStatistics::range},
    {"maxref", CalcStatistics::maximumPosition},
    {"minref", CalcStatistics::minimumPosition},
    {"mode", CalcStatistics::mode},
};

// Looks the name up by linear search and gives a null pointer for an unknown one, which examples
// checks before calling.
Statistic statisticNamed(const QString &name)
{
    for (const NamedStatistic &entry : statistics) {
        if (name == QLatin1String(entry.name))
            return entry.statistic;
    }
    return nullptr;
}

// A result as a reviewer reads it: the decimal value, "Undefined", or the text of a mode.
QString resultText(const WzCalcValue &value)
{
    // Error and undefined are both written as "Undefined", so the text comparisons do not tell
    // them apart.
    if (value.m_error || value.isUndefined())
        return QStringLiteral("Undefined");
    const WzCalcNumber &number = value.firstNumber();
    // A mode with several values is a text such as "1 and 2", not a number, so its text is
    // returned directly.
    if (!number.isArithmetic())
        return number.m_text;
    return numberToText(number.toDouble(), -1);
}

// The median of sorted doubles from index `start`, `count` of them.
double middle(const std::vector<double> &sorted, size_t start, size_t count)
{
    const size_t half = count / 2;
    if (count % 2 == 1)
        return sorted[start + half];
    return (sorted[start + half - 1] + sorted[start + half]) / 2.0;
}

} // namespace

class TestCalcStatistics : public QObject
{
    Q_OBJECT

private slots:
    void examples_data();
    void examples();
    void medianStaysExact();
    void classesSpreadEvenly();
    void workFields();
    void badInput_data();
    void badInput();
    void randomDataSets();
    void regressionResults();
    void longListsStayFast();
};

void TestCalcStatistics::examples_data()
{
    QTest::addColumn<WzCalcValue>("data");
    QTest::addColumn<QString>("statistic");
    QTest::addColumn<QString>("expected");

    const WzCalcValue four = numbers({1, 2, 3, 4});
    const WzCalcValue five = numbers({1, 2, 3, 4, 5});
    // The row is named after the statistic and the dumped data, so a failure tells what was
    // computed. The name is also stored as a column, because examples uses it to find the
    // function.
    const auto row = [](const WzCalcValue &data, const char *name, const QString &expected) {
        QTest::addRow("%s of %s", name, qPrintable(dump(data)))
            << data << QString::fromLatin1(name) << expected;
    };
    row(four, "median", "2.5");
    // Quartiles are the medians of the two halves: 1 and 2 give 1.5, 3 and 4 give 3.5.
    row(four, "lq", "1.5");
    row(four, "uq", "3.5");
    row(four, "iqr", "2");
    row(four, "mean", "2.5");
    row(four, "sum", "10");
    row(four, "total", "4");
    row(four, "range", "3");
    // The squared distances from 2.5 add up to 5. The population forms divide by 4, giving 1.25,
    // while sd divides by 3, giving the root of 5/3.
    row(four, "variance", "1.25");
    row(four, "sdp", numberToText(std::sqrt(1.25), -1));
    row(four, "sd", numberToText(std::sqrt(5.0 / 3.0), -1));
    row(five, "median", "3");
    // With an odd count the median itself belongs to neither half, so 3 is left out and the
    // quartiles come from 1, 2 and from 4, 5.
    row(five, "lq", "1.5");
    row(five, "uq", "4.5");
    // Frequencies act like repeated values: the data stand for 4, 4, 6, 6, so the two middle ones
    // are 4 and 6.
    row(elements({withFrequency(WzCalcNumber(4), 2), withFrequency(WzCalcNumber(6), 2)}), "median",
        "5");
    row(elements({withFrequency(WzCalcNumber(4), 2), withFrequency(WzCalcNumber(6), 2)}), "mean",
        "5");
    row(elements({interval(10, 20, 4)}), "median", "15");
    row(numbers({1, 2, 2, 3}), "mode", "2");
    row(numbers({1, 1, 2, 2}), "mode", "1 and 2");
    row(numbers({1, 1, 2, 2, 3, 3}), "mode", "1, 2 and 3");
    // No value occurs more than once, so none is singled out.
    row(numbers({1, 2, 3}), "mode", "No Mode");
    // Kept as it is: four or more tied values are no mode at all.
    row(numbers({1, 1, 2, 2, 3, 3, 4, 4}), "mode", "No Mode");
    row(numbers({2.5, 2.5, 0.5}), "mode", "2.5");
    // Positions count from 1 in the order given, and the first of equal values wins: 7 stands at 2
    // and 3, and 2 is reported.
    row(numbers({3, 7, 7, 1}), "maxref", "2");
    row(numbers({3, 7, 7, 1}), "minref", "4");
    row(numbers({3, 7, 7, 1}), "max", "7");
    row(numbers({3, 7, 7, 1}), "min", "1");
    // A class counts with its limits, not its midpoint: the largest value is 20 and the smallest
    // 10, with 12 in between.
    row(elements({interval(10, 20, 1), WzCalcNumber(12)}), "range", "10");
}

void TestCalcStatistics::examples()
{
    QFETCH(WzCalcValue, data);
    QFETCH(QString, statistic);
    QFETCH(QString, expected);
    // An unknown name would give a null pointer, so it must be ruled out before the call.
    const Statistic compute = statisticNamed(statistic);
    QVERIFY(compute);
    QCOMPARE(resultText(compute(data)), expected);
}

void TestCalcStatistics::medianStaysExact()
{
    WzCalcValue data = numbers({1, 2, 3, 4});
    const WzCalcNumber median = CalcStatistics::median(data).firstNumber();
    QCOMPARE(median.m_coefficient / median.m_denominator, 2.5);
    // A denominator other than 1 shows that the mean of 2 and 3 was kept as a fraction instead of
    // being turned into the decimal 2.5.
    QVERIFY(median.m_denominator != 1.0);
    QVERIFY(CalcForm::isExact(median.m_form));

    WzCalcValue classes = elements({interval(10, 20, 4)});
    QList<WzCalcNumber> sorted = classes.m_elements;
    // Ranks count from 0 and the members of a class sit at the centres of equal steps. Four
    // members between 10 and 20 have steps of 2.5, so rank 0 is 10 + 1.25 = 11.25 and rank 3 is
    // 18.75.
    QCOMPARE(CalcStatistics::valueAtRank(classes, sorted, 0).toDouble(), 11.25);
    QCOMPARE(CalcStatistics::valueAtRank(classes, sorted, 1).toDouble(), 13.75);
    QCOMPARE(CalcStatistics::valueAtRank(classes, sorted, 3).toDouble(), 18.75);
    // Beyond the data the value's own number comes back.
    QCOMPARE(CalcStatistics::valueAtRank(classes, sorted, 4).toDouble(), 0.0);
}

void TestCalcStatistics::classesSpreadEvenly()
{
    // Spread evenly, the classes stand for 2.5, 7.5, 12.5 and 17.5. The median is (7.5 + 12.5) / 2
    // = 10 and the lower quartile (2.5 + 7.5) / 2 = 5. The maximum is still the upper class limit
    // 20, not 17.5.
    WzCalcValue data = elements({interval(0, 10, 2), interval(10, 20, 2)});
    QCOMPARE(resultText(CalcStatistics::median(data)), QStringLiteral("10"));
    QCOMPARE(resultText(CalcStatistics::lowerQuartile(data)), QStringLiteral("5"));
    QCOMPARE(resultText(CalcStatistics::mean(data)), QStringLiteral("10"));
    QCOMPARE(resultText(CalcStatistics::maximum(data)), QStringLiteral("20"));
}

// Besides returning a result, mean leaves its intermediate figures in the argument: the count 3 +
// 1 = 4, the sum 3 x 2 + 4 = 10 and the sum of squares 3 x 4 + 16 = 28. The elements must not be
// expanded by frequency or lose it.
void TestCalcStatistics::workFields()
{
    WzCalcValue data = elements({withFrequency(WzCalcNumber(2), 3), WzCalcNumber(4)});
    const QList<WzCalcNumber> before = data.m_elements;
    CalcStatistics::mean(data);
    QCOMPARE(data.m_count, 4);
    QCOMPARE(data.m_sum, 10.0);
    QCOMPARE(data.m_sum2, 28.0);
    QCOMPARE(data.m_elements.size(), before.size());
    QCOMPARE(data.m_elements.at(0).m_frequency, 3);
}

void TestCalcStatistics::badInput_data()
{
    QTest::addColumn<WzCalcValue>("data");
    QTest::addColumn<QStringList>("expected");

    // total, sum, mean, variance, sdp, sd, median, lq, uq, iqr, max, min, range, maxref,
    // minref, mode
    QTest::newRow("empty") << WzCalcValue()
                           << QStringList {"0", "Undefined", "Undefined", "Undefined", "Undefined",
                                  "Undefined", "Undefined", "Undefined", "Undefined", "Undefined",
                                  "Undefined", "Undefined", "Undefined", "-1", "-1", "Undefined"};
    // One value has no halves, so the quartiles and their distance are undefined, and sd is too
    // because it divides by n - 1 = 0. The population forms divide by 1 and give 0.
    QTest::newRow("one element") << numbers({7})
                                 << QStringList {"1", "7", "7", "0", "0", "Undefined", "7",
                                        "Undefined", "Undefined", "Undefined", "7", "7", "0", "1",
                                        "1", "No Mode"};
    // 0.1 has no exact binary form, so this row also checks that rounding leaves no tiny spread
    // behind: variance and both deviations must read exactly 0.
    QTest::newRow("all equal") << numbers({0.1, 0.1, 0.1, 0.1, 0.1})
                               << QStringList {"5", "0.5", "0.1", "0", "0", "0", "0.1", "0.1",
                                      "0.1", "0", "0.1", "0.1", "0", "1", "1", "0.1"};
    // An undefined element is no data value: nothing but the count is computed from it.
    QTest::newRow("undefined element")
        << elements({WzCalcNumber(1), WzCalcNumber(undefinedNumber), WzCalcNumber(3)})
        << QStringList {"3", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined",
               "Undefined", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined",
               "Undefined", "-1", "-1", "Undefined"};
    QTest::newRow("all undefined")
        << elements({WzCalcNumber(undefinedNumber), WzCalcNumber(undefinedNumber)})
        << QStringList {"2", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined",
               "Undefined", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined",
               "Undefined", "-1", "-1", "Undefined"};
    // Texts count as 1, as everywhere in value arithmetic, and sort after the numbers.
    QTest::newRow("texts and numbers")
        << elements({textElement("a"), WzCalcNumber(1), WzCalcNumber(4)})
        << QStringList {"3", "6", "2", "2", numberToText(std::sqrt(2.0), -1),
               numberToText(std::sqrt(3.0), -1), "4", "1", "1", "0", "4", "1", "3", "3", "1", "1"};
    // A total of 0 leaves nothing to divide by, so the mean and what builds on it are undefined.
    // The extremes ignore the frequency and still see the 5.
    QTest::newRow("zero total frequency")
        << elements({withFrequency(WzCalcNumber(5), 0)})
        << QStringList {"0", "0", "Undefined", "Undefined", "Undefined", "Undefined", "Undefined",
               "Undefined", "Undefined", "Undefined", "5", "5", "0", "1", "1", "Undefined"};
}

void TestCalcStatistics::badInput()
{
    QFETCH(WzCalcValue, data);
    QFETCH(QStringList, expected);
    // This must hold before the loop, which uses the same index for both lists.
    QCOMPARE(expected.size(), qsizetype(std::size(statistics)));
    for (qsizetype i = 0; i < expected.size(); ++i) {
        // A new copy for each statistic keeps the work fields and any reordering of one call from
        // affecting the next. The name is put on both sides of the comparison so that a mismatch
        // shows which entry failed.
        WzCalcValue copy = data;
        QCOMPARE(QStringLiteral("%1: %2").arg(
                     QLatin1String(statistics[i].name), resultText(statistics[i].statistic(copy))),
            QStringLiteral("%1: %2").arg(QLatin1String(statistics[i].name), expected.at(i)));
    }
}

// Compares the functions with plain arithmetic on doubles. The same data are built twice, once as
// fractions with frequencies and once as a flat list in which each value is repeated as often as
// its frequency says. The generator has a fixed seed, so a set number in a failure message leads
// back to the same data.
void TestCalcStatistics::randomDataSets()
{
    std::mt19937 generator(20261217);
    std::uniform_int_distribution<int> sizes(1, 60);
    std::uniform_int_distribution<int> wholes(-50, 50);
    std::uniform_int_distribution<int> denominators(1, 8);
    std::uniform_int_distribution<int> frequencies(1, 4);
    for (int set = 0; set < 200; ++set) {
        const int size = sizes(generator);
        WzCalcValue data;
        std::vector<double> values;
        for (int i = 0; i < size; ++i) {
            const double numerator = wholes(generator);
            const double denominator = denominators(generator);
            // Even sets use frequency 1 throughout and odd sets draw 1 to 4, so both plain and
            // weighted data are covered.
            const int frequency = set % 2 == 0 ? 1 : frequencies(generator);
            data.appendNumber(withFrequency(fraction(numerator, denominator), frequency));
            for (int f = 0; f < frequency; ++f)
                values.push_back(numerator / denominator);
        }
        std::sort(values.begin(), values.end());
        const double n = double(values.size());
        double sum = 0.0;
        for (const double v : values)
            sum += v;
        const double mean = sum / n;
        double squares = 0.0;
        for (const double v : values)
            squares += (v - mean) * (v - mean);
        // The halves have h values each, and for an odd size the upper one starts after the
        // median: 5 values give h = 2 and a start of 3.
        const size_t h = values.size() / 2;
        const size_t upperStart = values.size() % 2 == 0 ? h : h + 1;

        struct Expectation
        {
            const char *name;
            double expected;
            // Tells whether the statistic exists for this data. When false, the test asks only for
            // an undefined result and the number is not compared.
            bool defined;
        };
        // The sizes used here count repeated values, so a single element with frequency 2 already
        // has a standard deviation, namely 0.
        const Expectation expectations[] = {
            {"total", n, true},
            {"sum", sum, true},
            {"mean", mean, true},
            {"variance", squares / n, true},
            {"sdp", std::sqrt(squares / n), true},
            {"sd", std::sqrt(squares / (n - 1.0)), values.size() > 1},
            {"median", middle(values, 0, values.size()), true},
            {"lq", middle(values, 0, h), h > 0},
            {"uq", middle(values, upperStart, h), h > 0},
            {"max", values.back(), true},
            {"min", values.front(), true},
            {"range", values.back() - values.front(), true},
        };
        for (const Expectation &expectation : expectations) {
            WzCalcValue copy = data;
            const WzCalcValue result = statisticNamed(QLatin1String(expectation.name))(copy);
            const QString where
                = QStringLiteral("set %1 %2").arg(set).arg(QLatin1String(expectation.name));
            // The two flags must be opposites, which catches both a missing result and one given
            // where none exists.
            QVERIFY2(result.isUndefined() != expectation.defined, qPrintable(where));
            if (!expectation.defined)
                continue;
            const double got = result.toDouble();
            // The tolerance is relative for large results and absolute below 1, since a relative
            // one would demand an exact match when the expected value is 0.
            QVERIFY2(std::abs(got - expectation.expected)
                    <= 1e-9 * std::max(1.0, std::abs(expectation.expected)),
                qPrintable(where
                    + QStringLiteral(": %1 against %2")
                          .arg(got, 0, 'g', 17)
                          .arg(expectation.expected, 0, 'g', 17)));
        }
    }
}

void TestCalcStatistics::regressionResults()
{
    // The points lie exactly on y = 2x, which gives slope 2, intercept 0, correlation 1 and
    // residuals of 0.
    WzCalcValue pairs = numbers({1, 2, 3});
    pairs.m_yElements = numbers({2, 4, 6}).m_elements;
    pairs.m_bivariate = true;
    QCOMPARE(resultText(CalcStatistics::regressionSlope(pairs)), QStringLiteral("2"));
    QCOMPARE(resultText(CalcStatistics::regressionIntercept(pairs)), QStringLiteral("0"));
    QCOMPARE(resultText(CalcStatistics::regressionR(pairs)), QStringLiteral("1"));
    QCOMPARE(dump(CalcStatistics::regressionResiduals(pairs)), QStringLiteral("0 0 0"));

    // Without y elements the residuals are one undefined value, whereas pairs that give no line,
    // as tested below, yield one undefined element per pair.
    WzCalcValue list = numbers({1, 2, 3});
    QVERIFY(CalcStatistics::regressionResiduals(list).isUndefined());
    WzCalcValue empty;
    QCOMPARE(resultText(CalcStatistics::regressionSlope(empty)), QStringLiteral("Undefined"));

    // An undefined pair gives no line, so no residuals either.
    WzCalcValue spoilt = pairs;
    spoilt.m_yElements[1] = WzCalcNumber(undefinedNumber);
    QCOMPARE(dump(CalcStatistics::regressionResiduals(spoilt)),
        QStringLiteral("Undefined Undefined Undefined"));

    // No spread in x: no line, so no residuals either.
    WzCalcValue upright = numbers({2, 2});
    upright.m_yElements = numbers({1, 5}).m_elements;
    upright.m_bivariate = true;
    QCOMPARE(
        dump(CalcStatistics::regressionResiduals(upright)), QStringLiteral("Undefined Undefined"));
}

void TestCalcStatistics::longListsStayFast()
{
    QList<double> items;
    // The largest product, 99999 x 7919, is about 792 million and fits an int. As 7919 and 100003
    // share no factor and i stays below 100003, the remainders are all different and come in mixed
    // order, so mode has to handle a list without repeats.
    for (int i = 0; i < 100000; ++i)
        items.append((i * 7919) % 100003);
    const WzCalcValue many = numbers(items);
    CpuTimer timer;
    timer.start();
    // One time limit covers all table entries together, including the copy made for each, so a
    // single slow function can use it up.
    for (const NamedStatistic &entry : statistics) {
        WzCalcValue copy = many;
        QVERIFY(!resultText(entry.statistic(copy)).isEmpty());
    }
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
}

// Runs the tests without a GUI application. The moc file has to be included after the class,
// because Q_OBJECT is used in a source file here.
QTEST_GUILESS_MAIN(TestCalcStatistics)
#include "tst_calcstatistics.moc"
