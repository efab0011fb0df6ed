/*
 * Checks the functions that examine another function: zeros, extreme values, turning points,
 * single values and the evaluation of quoted text. Most tests go through a whole expression, in
 * which the evaluator hands the inner function to the analyser; two drive WzFunctionAnalyser
 * directly, giving it a compiled program before asking for results. Numerical searches are
 * compared within a tolerance that suits the method, and exact texts are compared as strings. The
 * last table asks merely that difficult input comes to an end.
 */
#include "WzEvaluator.h"

#include "TypedExpression.h"
#include "WzFunctionAnalyser.h"

#include "EvaluatorOpcodes.h"
#include "NumberText.h"
#include "WzExecArray.h"
#include "CpuTimer.h"

#include <QTest>

#include <cmath>

namespace {

QList<double> elementValues(const WzCalcValue &value)
{
    QList<double> numbers;
    for (const WzCalcNumber &number : value.m_elements)
        numbers.append(number.toDouble());
    return numbers;
}

// Used for failure messages; 17 significant digits are enough to tell any two doubles apart.
QString listText(const QList<double> &numbers)
{
    QStringList texts;
    for (const double number : numbers)
        texts.append(QString::number(number, 'g', 17));
    return texts.join(u' ');
}

bool near(double a, double b, double tolerance)
{
    // The distance is absolute. A NaN on either side makes the comparison false, so it cannot pass
    // as near.
    return std::abs(a - b) <= tolerance;
}

// A function of x compiled as the compiler hands it to the analyser: infix instructions.
WzExecArray functionOf(const QString &linearText)
{
    // The compiler is needed just for this call, since the program is returned by value. The
    // result of compile is not looked at, so callers must pass a text that is known to be valid.
    WzEvaluator compiler(false, 0, -1, false);
    WzExecArray program;
    compiler.compile(linearText, program);
    return program;
}

} // namespace

// Each table slot is paired by name with the test that fetches its columns, and the evaluator is
// built inside the test, so angle mode and display settings do not carry over between rows.
class TestWzFunctionAnalyser : public QObject
{
    Q_OBJECT

private slots:
    void zeros_data();
    void zeros();
    void extremeValues_data();
    void extremeValues();
    void extremumPositions_data();
    void extremumPositions();
    void functionValues_data();
    void functionValues();
    void evaluatedTexts_data();
    void evaluatedTexts();
    void evaluateTakesTheCallersSettings_data();
    void evaluateTakesTheCallersSettings();
    void nestedEvaluateIsBounded();
    void analyserTurningPoints();
    void analyserSkipsTheUpperEnd();
    void hostileArgumentsAreBounded_data();
    void hostileArgumentsAreBounded();
};

void TestWzFunctionAnalyser::zeros_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<QList<double>>("expected");

    QTest::newRow("x^2-4") << "fnzero(x^2-4,-10,10)" << false << QList<double> {-2.0, 2.0};
    QTest::newRow("x^2+1 has none") << "fnzero(x^2+1,-10,10)" << false << QList<double> {};
    // With 500 samples from -2 to 2 the step is 0.008, and sample 250 falls on 0. The function is
    // exactly 0 there, so a search that looks for a change of sign alone could miss it or report
    // it twice.
    QTest::newRow("x^3-x in order, 0 met on a sample")
        << "fnzero(x^3-x,-2,2)" << false << QList<double> {-1.0, 0.0, 1.0};
    QTest::newRow("default range -10 to 10") << "fnzero(x-3)" << false << QList<double> {3.0};
    // The ends are swapped before the search, and the zeros still come out in ascending order.
    QTest::newRow("reversed range") << "fnzero(x^2-4,10,-10)" << false << QList<double> {-2.0, 2.0};
    QTest::newRow("sin in degrees") << "fnzero(sin(x),1,359)" << true << QList<double> {180.0};
    // The analyser reads angles as the caller does, so radians find pi, not 180.
    QTest::newRow("sin in radians") << "fnzero(sin(x),1,4)" << false << QList<double> {M_PI};
}

void TestWzFunctionAnalyser::zeros()
{
    QFETCH(QString, text);
    QFETCH(bool, degrees);
    QFETCH(QList<double>, expected);

    // The first argument selects degrees. It has to reach the analyser too, or the row with 180
    // would find other zeros.
    WzEvaluator evaluator(degrees, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    const QList<double> found = elementValues(value);
    // The sizes are compared first, so the loop below cannot read past the shorter list.
    QVERIFY2(found.size() == expected.size(), qPrintable(listText(found)));
    for (int i = 0; i < found.size(); ++i)
        QVERIFY2(near(found.at(i), expected.at(i), 1e-8), qPrintable(listText(found)));
}

void TestWzFunctionAnalyser::extremeValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<bool>("error");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");

    // The ends of the range count as candidates: x = 2 gives 4, though the slope there is not 0.
    QTest::newRow("fnmaxval x^2 is the end value")
        << "fnmaxval(x^2,-1,2)" << false << false << 4.0 << 1e-8;
    QTest::newRow("fnminval x^2 is the turning point")
        << "fnminval(x^2,-1,2)" << false << false << 0.0 << 1e-8;
    // The slope 3x^2 - 3 is 0 at -1 and 1, where the values are 2 and -2. At the ends, 1.5 and
    // -1.5, they are -1.125 and 1.125, so a search of the ends alone would fail here.
    QTest::newRow("fnmaxval of a cubic's turning point")
        << "fnmaxval(x^3-3x,-1.5,1.5)" << false << false << 2.0 << 1e-6;
    QTest::newRow("fnminval of a cubic's turning point")
        << "fnminval(x^3-3x,-1.5,1.5)" << false << false << -2.0 << 1e-6;
    QTest::newRow("fnmaxval of sin in degrees")
        << "fnmaxval(sin(x),0,360)" << true << false << 1.0 << 1e-6;
    QTest::newRow("fnmaxval of sin in radians")
        << "fnmaxval(sin(x),0,3)" << false << false << 1.0 << 1e-6;
    // ln(0) has no value, and treating it as a number could spoil the comparison. The largest
    // value is at the other end, ln(5).
    QTest::newRow("fnmaxval leaves out an undefined end")
        << "fnmaxval(ln(x),0,5)" << false << false << std::log(5.0) << 1e-8;
    // -1-x^2 is negative for every real x, so there is no candidate at all and the result must be
    // an error.
    QTest::newRow("fnmaxval of a function undefined everywhere")
        << "fnmaxval(ln(-1-x^2),-1,1)" << false << true << 0.0 << 0.0;
}

void TestWzFunctionAnalyser::extremeValues()
{
    QFETCH(QString, text);
    QFETCH(bool, degrees);
    QFETCH(bool, error);
    QFETCH(double, expected);
    QFETCH(double, tolerance);

    WzEvaluator evaluator(degrees, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    QCOMPARE(value.m_error, error);
    if (!error)
        QVERIFY2(near(value.toDouble(), expected, tolerance),
            qPrintable(QString::number(value.toDouble(), 'g', 17)));
}

void TestWzFunctionAnalyser::extremumPositions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");

    // Three rounds of 30 steps leave x within a step of 20 / 27000 of the true position.
    QTest::newRow("fnmax of a parabola") << "fnmax(-(x-1)^2,-10,10)" << false << 1.0 << 1e-3;
    QTest::newRow("fnmin of a parabola") << "fnmin((x+2)^2+1,-10,10)" << false << -2.0 << 1e-3;
    // The lower end is a sampled position itself, so it is found without a step's error and the
    // tolerance can be tiny.
    QTest::newRow("fnmax at the lower end") << "fnmax(-x,-5,5)" << false << -5.0 << 1e-12;
    // Both ends are the same, so the step is 0. The search still has to finish and give that one
    // point.
    QTest::newRow("fnmax over one point") << "fnmax(x^2,3,3)" << false << 3.0 << 1e-12;
    // The values from -5 to 0 are undefined and have to be passed over without becoming the
    // largest so far.
    QTest::newRow("fnmax skips undefined values") << "fnmax(ln(x),-5,5)" << false << 5.0 << 1e-3;
    // Where the function has no defined value, no position is the largest.
    QTest::newRow("fnmax over undefined values") << "fnmax(1/(x-3),3,3)" << true << 0.0 << 0.0;
    QTest::newRow("fnmin over undefined values") << "fnmin(ln(-1-x^2))" << true << 0.0 << 0.0;
}

void TestWzFunctionAnalyser::extremumPositions()
{
    QFETCH(QString, text);
    QFETCH(bool, error);
    QFETCH(double, expected);
    QFETCH(double, tolerance);

    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    // The flag is compared in both kinds of row, so a position reported for an undefined function
    // fails even though its number is not looked at.
    QCOMPARE(value.m_error, error);
    if (!error)
        QVERIFY2(near(value.toDouble(), expected, tolerance),
            qPrintable(QString::number(value.toDouble(), 'g', 17)));
}

void TestWzFunctionAnalyser::functionValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<double>("expected");

    QTest::newRow("x^2 at 3") << "fnval(x^2,3)" << false << 9.0;
    QTest::newRow("default x is 0") << "fnval(x+7)" << false << 7.0;
    QTest::newRow("sin(90) in degrees") << "fnval(sin(x),90)" << true << 1.0;
    // The same text as in the row before gives sin of 90 radians, about 0.894, which shows that
    // the angle mode reaches the inner function.
    QTest::newRow("sin(90) in radians") << "fnval(sin(x),90)" << false << std::sin(90.0);
    // 2 * 4 = 8, and 1 + 8 * 10 = 81, so the result takes part in the surrounding sum with the
    // usual precedence.
    QTest::newRow("inside a sum") << "1+fnval(2x,4)*10" << false << 81.0;
    // 3^2 + 2^3 = 17. Each call must use its own sub-program and its own x; mixing up the
    // functions would give other sums.
    QTest::newRow("two functions") << "fnval(x^2,3)+fnval(x^3,2)" << false << 17.0;
}

void TestWzFunctionAnalyser::functionValues()
{
    QFETCH(QString, text);
    QFETCH(bool, degrees);
    QFETCH(double, expected);

    WzEvaluator evaluator(degrees, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    QVERIFY(!value.m_error);
    QVERIFY2(near(value.toDouble(), expected, 1e-8),
        qPrintable(QString::number(value.toDouble(), 'g', 17)));
}

void TestWzFunctionAnalyser::evaluatedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QString>("expected");

    // The text is accepted both in this marked form of quotes and in plain ones, as the next row
    // shows.
    QTest::newRow("2+3") << "evaluate(!\"2+3\"!)" << 0 << "5";
    QTest::newRow("2+3 in plain quotes") << "evaluate(\"2+3\")" << 0 << "5";
    // The quoted product is worked out to 6 first and is then an ordinary number in the sum.
    QTest::newRow("inside a sum") << "1+evaluate(!\"2*3\"!)" << 0 << "7";
    QTest::newRow("a number evaluates as itself") << "evaluate(5)" << 0 << "5";
}

void TestWzFunctionAnalyser::evaluatedTexts()
{
    QFETCH(QString, text);
    QFETCH(int, displayType);
    QFETCH(QString, expected);

    WzEvaluator evaluator(false, displayType, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    QVERIFY(!value.m_error);
    QCOMPARE(evaluator.m_resultText, expected);
}

void TestWzFunctionAnalyser::evaluateTakesTheCallersSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<int>("displayType");
    QTest::addColumn<int>("dp");

    // Display type 4 keeps fractions and roots, so decimals used inside evaluate would show up as
    // a different text.
    QTest::newRow("exact") << "1/2+1/3" << false << 4 << -1;
    QTest::newRow("exact surd") << "sqrt(12)" << false << 4 << -1;
    QTest::newRow("fixed decimals") << "2/3" << false << 2 << 3;
    QTest::newRow("scientific") << "12345.678" << false << 3 << 2;
    QTest::newRow("degrees") << "sin(30)" << true << 0 << -1;
    QTest::newRow("radians") << "sin(30)" << false << 0 << -1;
}

void TestWzFunctionAnalyser::evaluateTakesTheCallersSettings()
{
    QFETCH(QString, text);
    QFETCH(bool, degrees);
    QFETCH(int, displayType);
    QFETCH(int, dp);

    // The same expression is evaluated without evaluate to give the expected text. The comparison
    // therefore follows the display settings of the row and needs no fixed strings.
    WzEvaluator direct(degrees, displayType, dp, false);
    direct.evaluate(typed(text), true);
    WzEvaluator evaluator(degrees, displayType, dp, false);
    const WzCalcValue value
        = evaluator.evaluate(typed(QStringLiteral("evaluate(!\"%1\"!)").arg(text)), true);
    QVERIFY(!value.m_error);
    QCOMPARE(evaluator.m_resultText, direct.m_resultText);
}

void TestWzFunctionAnalyser::nestedEvaluateIsBounded()
{
    // Each level adds 1 to the level inside it; the quoting of an inner level is taken apart by
    // the level that evaluates it, so deep typing never nests evaluators deeply.
    QString nested = QStringLiteral("2");
    // The innermost text is 2 and twelve levels each add 1, which gives the 14 expected below.
    for (int level = 0; level < 12; ++level)
        nested = QStringLiteral("1+evaluate(!\"") + nested + QStringLiteral("\"!)");
    WzEvaluator evaluator(false, 0, -1, false);
    CpuTimer timer;
    timer.start();
    const WzCalcValue value = evaluator.evaluate(nested, true);
    QVERIFY(!value.m_error);
    QCOMPARE(evaluator.m_resultText, QStringLiteral("14"));
    // The limit catches work that multiplies from level to level; a moderately slower run still
    // passes.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

void TestWzFunctionAnalyser::analyserTurningPoints()
{
    WzFunctionAnalyser analyser(false);
    // The program has to be set before localMaxima or localMinima is called, and both searches
    // then use the same one.
    analyser.setProgram(functionOf(QStringLiteral("X^3-3*X")));
    const WzCalcValue maxima = analyser.localMaxima(-3.0, 3.0);
    // At the upper end x = 3 the value is 18, well above 2, but it is no turning point and must
    // not be listed.
    QCOMPARE(maxima.m_elements.size(), 1);
    // The x positions are in m_elements and the function values in m_yElements, matched by index.
    QVERIFY(maxima.m_bivariate);
    QVERIFY(near(maxima.m_elements.at(0).toDouble(), -1.0, 1e-6));
    QVERIFY(near(maxima.m_yElements.at(0).toDouble(), 2.0, 1e-6));
    const WzCalcValue minima = analyser.localMinima(-3.0, 3.0);
    QCOMPARE(minima.m_elements.size(), 1);
    QVERIFY(near(minima.m_elements.at(0).toDouble(), 1.0, 1e-6));
    QVERIFY(near(minima.m_yElements.at(0).toDouble(), -2.0, 1e-6));
}

void TestWzFunctionAnalyser::analyserSkipsTheUpperEnd()
{
    WzFunctionAnalyser analyser(false);
    analyser.setProgram(functionOf(QStringLiteral("X")));
    // The ends are given in the wrong order, and sampling still runs upwards from -3.
    analyser.sampleFunction(2.0, -3.0);
    const QList<WzFunctionSample> &samples = analyser.samples();
    QCOMPARE(samples.size(), 500);
    QCOMPARE(samples.first().x, -3.0);
    // The step is 5 / 500 = 0.01, so the last of the 500 samples is at 1.99 and the end 2 itself
    // is left out.
    QVERIFY(near(samples.last().x, 2.0 - 5.0 / 500, 1e-12));
    QVERIFY(near(samples.last().slope, 1.0, 1e-4));
    // A value of exactly 0 counts as non-negative.
    QVERIFY(samples.at(300).nonNegative);
    QVERIFY(!samples.at(299).nonNegative);
}

void TestWzFunctionAnalyser::hostileArgumentsAreBounded_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("fnmax over a huge range") << "fnmax(x,-10^300,10^300)";
    // Doubles near 10^20 are 16384 apart, so adding a fraction of 1 leaves x unchanged. A loop
    // that waits for x to pass the upper end would not finish.
    QTest::newRow("fnmax where the step cannot move x") << "fnmax(x,10^20,10^20+1)";
    // 1/x changes sign at 0 without having a zero there, so narrowing down the change of sign runs
    // into a division by 0.
    QTest::newRow("fnzero of a pole") << "fnzero(1/x,-1,1)";
    QTest::newRow("fnzero of tan in radians") << "fnzero(tan(x),-10,10)";
    QTest::newRow("fnminval of an undefined function") << "fnminval(sqrt(-1-x^2))";
    // Every sample of the outer function starts a complete inner search, so the cost of the two
    // multiplies.
    QTest::newRow("fnzero inside fnzero") << "fnzero(fnzero(x-1)-x)";
    QTest::newRow("fnval of fnmax") << "fnval(fnmax(x))";
    QTest::newRow("fnzero without a function") << "fnzero()";
    QTest::newRow("evaluate of nothing") << "evaluate(\"\")";
    QTest::newRow("evaluate of a number") << "evaluate(5)";
}

void TestWzFunctionAnalyser::hostileArgumentsAreBounded()
{
    QFETCH(QString, text);

    WzEvaluator evaluator(false, 0, -1, false);
    CpuTimer timer;
    timer.start();
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    // The value is left unchecked on purpose of the table: these rows ask for an end within the
    // limit, whatever the answer.
    Q_UNUSED(value);
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

// As no window is shown, a core application is enough to run these tests.
QTEST_GUILESS_MAIN(TestWzFunctionAnalyser)

#include "tst_wzfunctionanalyser.moc"
