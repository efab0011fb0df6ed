/*
 * Checks random draws for repeatability, range, edge cases and statistical shape. The draws depend
 * on a process-wide generator that seedRandomValues() restarts, while the WzRandom objects are
 * const and can be created anywhere. The generator is seeded before each run, so the statistical
 * checks see the same numbers every time and do not fail by chance. Distributions are passed as
 * Draw functions to one sampling helper that returns their mean and deviation.
 */
#include "RandomValues.h"
#include "WzRandom.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using Draw = std::function<double(const WzRandom &)>;
// Lets a Draw be stored in a QVariant, which test data columns need. The macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Draw)

namespace {

struct Moments
{
    double mean = 0.0;
    double deviation = 0.0;
};

// Needs a count above zero, since it divides by it. The deviation is the root of the mean square
// less the squared mean, so no samples are stored.
Moments sample(const Draw &draw, int count)
{
    const WzRandom random;
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < count; ++i) {
        const double x = draw(random);
        sum += x;
        squares += x * x;
    }
    const double mean = sum / count;
    return {mean, std::sqrt(squares / count - mean * mean)};
}

} // namespace

class TestWzRandom : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void seedMakesDrawsRepeatable();
    void unitDrawStaysInRange();
    void uniformIntBounds_data();
    void uniformIntBounds();
    void degenerateArguments();
    void distributionsHaveTheirMoments_data();
    void distributionsHaveTheirMoments();
    void geometricHalfIsZeroHalfTheTime();
    void codeTextAlphabet_data();
    void codeTextAlphabet();
};

void TestWzRandom::init()
{
    // Runs before every data row as well, so a row's result does not depend on the rows or tests
    // before it.
    seedRandomValues(20240926);
}

void TestWzRandom::seedMakesDrawsRepeatable()
{
    const WzRandom random;
    seedRandomValues(7);
    const QString first = random.codeText(12, true);
    const double normal = random.normal(0, 1);
    seedRandomValues(7);
    // The draws must follow in the same order as after the first seeding, because each one moves
    // the shared generator on.
    QCOMPARE(random.codeText(12, true), first);
    QCOMPARE(random.normal(0, 1), normal);
    seedRandomValues(8);
    QVERIFY(random.codeText(12, true) != first);
}

void TestWzRandom::unitDrawStaysInRange()
{
    for (int i = 0; i < 10000; ++i) {
        const double u = nextRandomUnit();
        // 1.0 must stay excluded: a draw of 1.0 would make chance(1.0) fail under a plain
        // less-than test.
        QVERIFY(u >= 0.0 && u < 1.0);
    }
}

void TestWzRandom::uniformIntBounds_data()
{
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("die") << 1 << 6 << 1 << 6;
    QTest::newRow("single value") << 3 << 3 << 3 << 3;
    // Reversed bounds are not swapped. The range 3 to 5 fits 5 plus a draw times (1 - 5 + 1) = -3,
    // cut toward zero to 0, -1 or -2.
    QTest::newRow("bounds reversed") << 5 << 1 << 3 << 5;
    QTest::newRow("negative range") << -10 << -8 << -10 << -8;
}

void TestWzRandom::uniformIntBounds()
{
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    const WzRandom random;
    // One counter per allowed value, all of which must come up. With at most six values, 3000
    // draws make a gap practically impossible.
    QList<int> seen(highest - lowest + 1, 0);
    for (int i = 0; i < 3000; ++i) {
        const int x = random.uniformInt(low, high);
        QVERIFY2(x >= lowest && x <= highest, qPrintable(QString::number(x)));
        ++seen[x - lowest];
    }
    for (int count : seen)
        QVERIFY(count > 0);
}

void TestWzRandom::degenerateArguments()
{
    const WzRandom random;
    for (int i = 0; i < 200; ++i) {
        QVERIFY(!random.chance(0.0));
        QVERIFY(random.chance(1.0));
    }
    // -1 marks a mean that is zero, negative, infinite or not a number, as a real count is never
    // negative.
    QCOMPARE(random.poisson(0.0), -1);
    QCOMPARE(random.poisson(-2.0), -1);
    QCOMPARE(random.poisson(std::numeric_limits<double>::infinity()), -1);
    QCOMPARE(random.poisson(std::numeric_limits<double>::quiet_NaN()), -1);
    QCOMPARE(random.binomial(0, 0.5), 0);
    QCOMPARE(random.binomial(-4, 0.5), 0);
    QCOMPARE(random.hypergeometric(0, 5, 10), 0);
    // Drawing 50 from a population of 10 takes everything, so the result is the 5 marked items.
    QCOMPARE(random.hypergeometric(50, 5, 10), 5);
    QCOMPARE(random.negativeBinomial(0, 0.5), 0);
    // With no chance of success the third success never comes, so -1 is returned instead of
    // looping forever. With certain success the result is 3, so trials are counted, not failures.
    QCOMPARE(random.negativeBinomial(3, 0.0), -1);
    QCOMPARE(random.negativeBinomial(3, 1.0), 3);
    // The argument is the chance of carrying on, not of stopping: at 1.0 the run would never end,
    // at 0.0 it ends at once.
    QCOMPARE(random.geometric(1.0), -1);
    QCOMPARE(random.geometric(0.0), 0);
    QCOMPARE(random.codeText(0, true), QString());
    // The span of this range does not fit an int. Any result is valid, so the call just has to
    // return.
    const int wide
        = random.uniformInt(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    Q_UNUSED(wide);
}

void TestWzRandom::distributionsHaveTheirMoments_data()
{
    QTest::addColumn<Draw>("draw");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("deviation");

    QTest::newRow("normal") << Draw([](const WzRandom &r) { return r.normal(10, 2); }) << 10.0
                            << 2.0;
    // The argument is the mean, not the rate; a rate of 3 would give a mean of one third.
    QTest::newRow("exponential") << Draw([](const WzRandom &r) { return r.exponential(3); }) << 3.0
                                 << 3.0;
    QTest::newRow("poisson") << Draw([](const WzRandom &r) { return r.poisson(4); }) << 4.0 << 2.0;
    QTest::newRow("binomial") << Draw([](const WzRandom &r) { return r.binomial(10, 0.3); }) << 3.0
                              << std::sqrt(2.1);
    // Five are drawn from 20 of which 10 are marked. Drawing without putting back shrinks the
    // variance by 15 / 19.
    QTest::newRow("hypergeometric")
        << Draw([](const WzRandom &r) { return r.hypergeometric(5, 10, 20); }) << 2.5
        << std::sqrt(5 * 0.5 * 0.5 * 15.0 / 19.0);
    // Counts all trials up to the third success: mean 3 / 0.5 = 6 and variance 3 * 0.5 / 0.25 = 6.
    QTest::newRow("negative binomial")
        << Draw([](const WzRandom &r) { return r.negativeBinomial(3, 0.5); }) << 6.0
        << std::sqrt(6.0);
    // Counts the steps before stopping when each goes on with chance 0.75: mean 0.75 / 0.25 = 3
    // and variance 0.75 / 0.0625 = 12.
    QTest::newRow("geometric failures")
        << Draw([](const WzRandom &r) { return r.geometric(0.75); }) << 3.0 << std::sqrt(12.0);
}

void TestWzRandom::distributionsHaveTheirMoments()
{
    QFETCH(Draw, draw);
    QFETCH(double, mean);
    QFETCH(double, deviation);
    const Moments moments = sample(draw, 20000);
    // The margin is 5 percent of the mean but at least 0.05, so a small mean does not make it too
    // tight.
    QVERIFY2(std::abs(moments.mean - mean) < 0.05 * std::max(1.0, mean),
        qPrintable(QString::number(moments.mean)));
    QVERIFY2(std::abs(moments.deviation - deviation) < 0.08 * deviation,
        qPrintable(QString::number(moments.deviation)));
}

void TestWzRandom::geometricHalfIsZeroHalfTheTime()
{
    const WzRandom random;
    int zeros = 0;
    for (int i = 0; i < 4000; ++i)
        zeros += random.geometric(0.5) == 0 ? 1 : 0;
    // About 2000 zeros are expected with a deviation near 32, so the band of 200 either way is
    // over six deviations wide.
    QVERIFY2(zeros > 1800 && zeros < 2200, qPrintable(QString::number(zeros)));
}

void TestWzRandom::codeTextAlphabet_data()
{
    QTest::addColumn<bool>("withLowerCase");
    QTest::newRow("upper case and digits") << false;
    QTest::newRow("with lower case") << true;
}

void TestWzRandom::codeTextAlphabet()
{
    QFETCH(bool, withLowerCase);
    const WzRandom random;
    QSet<QChar> seen;
    // This gives 1400 characters, enough for even the larger alphabet of 55 to show up in full.
    for (int i = 0; i < 200; ++i) {
        const QString code = random.codeText(7, withLowerCase);
        QCOMPARE(code.size(), 7);
        for (QChar c : code)
            seen.insert(c);
    }
    for (QChar lookAlike : {QChar('0'), QChar('1'), QChar('I'), QChar('O'), QChar('l'), QChar('o')})
        QVERIFY(!seen.contains(lookAlike));
    bool anyLower = false;
    for (QChar c : seen)
        anyLower = anyLower || c.isLower();
    QCOMPARE(anyLower, withLowerCase);
    // Without lower case, 26 letters and 10 digits less I, O, 0 and 1 leave 32. Lower case adds 23
    // more.
    QCOMPARE(seen.size(), withLowerCase ? 55 : 32);
}

QTEST_GUILESS_MAIN(TestWzRandom)
#include "tst_wzrandom.moc"
