#include "WzEvaluator.h"

#include "CalcTestValues.h"
#include "EngineMarkers.h"
#include "NumberText.h"
#include "CpuTimer.h"

#include <QTest>

#include <cmath>

using CalcTestValues::dump;

namespace {

// The expression as typed under the system locale: its list separator and decimal point between
// the arguments. A list is written in braces here and typed as a data block, the form in which
// list values reach an expression: its items are separated by U+201A whatever the locale.
QString typed(const QString &text)
{
    // With a German locale, mpa({1,2.5},3,3) gets semicolons before the two 3s, U+201A between 1
    // and 2.5, and an unchanged point in 2.5. Commas and points are therefore judged by whether
    // they stand inside a block.
    QString result;
    // A flag, not a depth: the first closing brace ends the block, so nested braces are not
    // supported in rows.
    bool inBlock = false;
    for (const QChar c : text) {
        if (c == u'{') {
            inBlock = true;
            result += QChar(EngineMarker::DataBlockOpen);
        } else if (c == u'}') {
            inBlock = false;
            result += QChar(EngineMarker::DataBlockClose);
        } else if (c == u',') {
            result += inBlock ? QChar(EngineMarker::ListSeparator) : systemListSeparator();
        } else if (c == u'.' && !inBlock) {
            // Only points outside braces are converted. A row that needs decimals inside a list
            // has to put the locale's own decimal character there.
            result += systemDecimalPoint();
        } else {
            result += c;
        }
    }
    return result;
}

// A dump written with a decimal point, as the system locale prints it.
QString shown(QString text)
{
    // Replaces each point in the text, so an expected dump may use a point only as a decimal
    // point. The parameter is a copy, which leaves the row's string alone.
    text.replace(u'.', systemDecimalPoint());
    return text;
}

// "{1,2,...,n}", a list of n numbers.
QString quotedRun(int count)
{
    QStringList items;
    items.reserve(count);
    // The remainder makes the numbers repeat: 1 to 996, then 0, then 1 again. A run of 100,000
    // items thus holds 997 distinct values, 0 to 996, which is the count expected where duplicates
    // are merged.
    for (int i = 1; i <= count; ++i)
        items.append(QString::number(i % 997));
    // The braces are plain characters here; the result has to pass through typed() to become a
    // data block.
    return u'{' + items.join(u',') + u'}';
}

} // namespace

// The list, set, statistics and data-set functions run through the whole evaluator: typed text
// in, the value the interpreter leaves out.
class TestWzEvaluatorLists : public QObject
{
    Q_OBJECT

private slots:
    void decimalsInADataBlock();
    void listResults_data();
    void listResults();
    void numberResults_data();
    void numberResults();
    void sortedListIsTheResult();
    void fixedFormsSurviveEveryDisplayType_data();
    void fixedFormsSurviveEveryDisplayType();
    void movingAverageIgnoresTheAngleMode();
    void hostileListsAreQuick_data();
    void hostileListsAreQuick();
};

void TestWzEvaluatorLists::listResults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("max of two lists") << R"(max({1,5,3},{4,2,6}))"
                                      << "4 5 6";
    QTest::newRow("min of two lists") << R"(min({1,5,3},{4,2,6}))"
                                      << "1 2 3";
    // Positions present in both lists are compared, giving 4 and 5; the rest of the longer list, 3
    // and 7, is kept as it is.
    QTest::newRow("max takes the longer list's count") << R"(max({1,5,3,7},{4,2}))"
                                                       << "4 5 3 7";
    // An empty list still counts as a list. If it were treated like text, the answer would be the
    // single number 4, the largest of the second list.
    QTest::newRow("max with an empty first list is element-wise")
        << R"(max(intersection({1},{2}),{4,2}))"
        << "4 2";
    QTest::newRow("union gives each member once, sorted") << R"(union({5,3,1,3},{3,4,1}))"
                                                          << "1 3 4 5";
    // Four 2s go in, and a bare 2 in the dump means frequency 1; a higher frequency is written
    // after a colon, as in the frequency table row.
    QTest::newRow("union resets the frequencies") << R"(union({2,2,2},{2}))"
                                                  << "2";
    QTest::newRow("unique keeps the first order") << R"(unique({3,1,3,2,1}))"
                                                  << "3 1 2";
    QTest::newRow("join keeps repeats") << R"(join({1,2},{2,3}))"
                                        << "1 2 2 3";
    QTest::newRow("intersection") << R"(intersection({1,2,3,4},{4,2,8}))"
                                  << "2 4";
    QTest::newRow("complement") << R"(complement({1,2,3,4},{4,2,8}))"
                                << "1 3";
    QTest::newRow("sort") << R"(sort({30,-1,2}))"
                          << "-1 2 30";
    // 1 occurs once, 2 twice and 3 three times, so the dump omits the frequency of 1 and adds :2
    // and :3 to the others.
    QTest::newRow("frequency table") << R"(freqtable({3,1,2,3,2,3}))"
                                     << "1 2:2 3:3";
    QTest::newRow("frequencies of a table") << R"(freq(freqtable({3,1,2,3,2,3})))"
                                            << "1 2 3";
    // 2 and 3 tie with two occurrences each, and both are returned.
    QTest::newRow("most common") << R"(mostcommon({1,2,2,3,3}))"
                                 << "2 3";
    QTest::newRow("x values of paired lists") << R"(xvalues(tobivariate({1,2,3},{4,5,6})))"
                                              << "1 2 3";
    QTest::newRow("y values of paired lists") << R"(yvalues(tobivariate({1,2,3},{4,5,6})))"
                                              << "4 5 6";
    // Three x values cannot be paired with two y values, so the whole result is undefined, not
    // shortened to two pairs.
    QTest::newRow("pairing lists of different lengths") << R"(tobivariate({1,2,3},{4,5}))"
                                                        << "Undefined";
    // The points lie exactly on y = 2x + 1, so nothing is left over at any of them.
    QTest::newRow("residuals of a straight line") << R"(regresiduals(tobivariate({1,2,3},{3,5,7})))"
                                                  << "0 0 0";
    // No common member gives an empty list, dumped as {}, which is distinct from Undefined.
    QTest::newRow("intersection of disjoint lists") << R"(intersection({1,2},{3,4}))"
                                                    << "{}";
}

void TestWzEvaluatorLists::listResults()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    // The dump prints decimals in the system locale, so the expected text is converted too.
    QCOMPARE(dump(value), shown(expected));
}

void TestWzEvaluatorLists::numberResults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    QTest::addColumn<double>("expected");

    // Letters in a block make it a text, not a list of numbers, so max and min fall back to the
    // extremes of the second list: one number, not an element-wise list.
    QTest::newRow("max with a text first takes the second's largest")
        << R"(max({a,b},{4,9,2}))" << false << 9.0;
    QTest::newRow("min with a text first takes the second's smallest")
        << R"(min({a,b},{4,9,2}))" << false << 2.0;
    QTest::newRow("max of two numbers") << "max(3,8)" << false << 8.0;
    QTest::newRow("contains") << R"(contains({1,2,3},2))" << false << 1.0;
    QTest::newRow("does not contain") << R"(contains({1,2,3},5))" << false << 0.0;
    QTest::newRow("count of a member") << R"(count({1,2,2,3},2))" << false << 2.0;
    QTest::newRow("count of everything") << R"(count({1,2,2,3}))" << false << 4.0;
    QTest::newRow("subset") << R"(issubset({1,2,3},{3,1}))" << false << 1.0;
    QTest::newRow("not a subset") << R"(issubset({1,2,3},{3,4}))" << false << 0.0;
    QTest::newRow("proper subset") << R"(ispropersubset({1,2,3},{3,1}))" << false << 1.0;
    QTest::newRow("a set is no proper subset of itself")
        << R"(ispropersubset({1,2,3},{3,2,1}))" << false << 0.0;
    QTest::newRow("real part") << "real(3+4i)" << false << 3.0;
    QTest::newRow("imaginary part") << "imaginary(3+4i)" << false << 4.0;
    QTest::newRow("conjugate") << "imaginary(conj(3+4i))" << false << -4.0;
    QTest::newRow("numerator") << "numerator(3/4)" << false << 3.0;
    QTest::newRow("denominator") << "denominator(3/4)" << false << 4.0;
    QTest::newRow("mean") << R"(mean({1,2,3,4}))" << false << 2.5;
    // Sorted, the values are 1, 2, 4, 5, and the median is the mean of the middle two: (2 + 4) / 2
    // = 3.
    QTest::newRow("median") << R"(median({5,1,4,2}))" << false << 3.0;
    // The mean is 5 and the squared deviations add up to 32. sd divides by n - 1 = 7, while sdp
    // and variance divide by n = 8, giving a variance of 4 and a deviation of 2.
    QTest::newRow("sample sd") << R"(sd({2,4,4,4,5,5,7,9}))" << false << std::sqrt(32.0 / 7.0);
    QTest::newRow("population sd") << R"(sdp({2,4,4,4,5,5,7,9}))" << false << 2.0;
    QTest::newRow("variance") << R"(variance({2,4,4,4,5,5,7,9}))" << false << 4.0;
    QTest::newRow("range") << R"(range({3,9,1}))" << false << 8.0;
    QTest::newRow("sum") << R"(sum({3,9,1}))" << false << 13.0;
    // total gives the number of values, 3, and sum adds them to 13. With a frequency table both
    // weight by frequency: 1 + 2 + 3 = 6 values, and 1 + 4 + 9 = 14.
    QTest::newRow("total counts the data values") << R"(total({3,9,1}))" << false << 3.0;
    QTest::newRow("total of a frequency table")
        << R"(total(freqtable({3,1,2,3,2,3})))" << false << 6.0;
    QTest::newRow("sum of a frequency table")
        << R"(sum(freqtable({3,1,2,3,2,3})))" << false << 14.0;
    QTest::newRow("mode") << R"(mode({1,2,2,3}))" << false << 2.0;
    // Positions count from 1, and the first of equal values wins: 9 stands at 2 and 4, and the
    // result is 2.
    QTest::newRow("position of the maximum") << R"(maxref({3,9,1,9}))" << false << 2.0;
    QTest::newRow("position of the minimum") << R"(minref({3,9,1,9}))" << false << 3.0;
    QTest::newRow("regression slope")
        << R"(regslope(tobivariate({1,2,3},{3,5,7})))" << false << 2.0;
    QTest::newRow("regression intercept")
        << R"(regintercept(tobivariate({1,2,3},{3,5,7})))" << false << 1.0;
    QTest::newRow("regression r") << R"(regr(tobivariate({1,2,3},{7,5,3})))" << false << -1.0;
    // The second argument is the position and the third the window width, centred on it: (2 + 3 +
    // 4) / 3 = 3.
    QTest::newRow("moving average") << R"(mpa({1,2,3,4,5,6},3,3))" << false << 3.0;
    QTest::newRow("mean of an empty list") << R"(mean(intersection({1},{2})))" << true << 0.0;
    QTest::newRow("mean of an undefined number") << "mean(1/0)" << true << 0.0;
    // One undefined element makes the whole sum undefined; it is not skipped.
    QTest::newRow("sum with an undefined element") << "sum(join(1/0,2))" << true << 0.0;
}

void TestWzEvaluatorLists::numberResults()
{
    QFETCH(QString, text);
    QFETCH(bool, error);
    QFETCH(double, expected);

    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    // Failure can show as an error flag or as an undefined value, and either satisfies a row that
    // expects an error. The expected number of such a row is not compared.
    const bool undefined = value.m_error || value.isUndefined();
    QVERIFY2(undefined == error, qPrintable(evaluator.m_resultText));
    if (!error)
        QVERIFY2(std::abs(value.toDouble() - expected) <= 1e-8 * std::max(1.0, std::abs(expected)),
            qPrintable(QStringLiteral("%1 gave %2 (%3)")
                           .arg(text, QString::number(value.toDouble(), 'g', 17),
                               evaluator.m_resultText)));
}

// The sort works in place on the value it was given, and that value is what the expression
// goes on with.
void TestWzEvaluatorLists::sortedListIsTheResult()
{
    WzEvaluator evaluator(false, 0, -1, false);
    // join has to receive the sorted 1 2 3 and not the typed order. The next line sorts the result
    // of another function instead of a typed list.
    QCOMPARE(dump(evaluator.evaluate(typed(R"(join(sort({3,1,2}),{0}))"), true)), "1 2 3 0");
    QCOMPARE(dump(evaluator.evaluate(typed(R"(sort(union({9,7},{8})))"), true)), "7 8 9");
}

void TestWzEvaluatorLists::fixedFormsSurviveEveryDisplayType_data()
{
    QTest::addColumn<QString>("function");

    QTest::newRow("group") << "group";
    QTest::newRow("frequency table") << "freqtable";
}

// Grouped data and frequency tables keep the forms their operation gave them, while a plain
// statistic of the same data is converted like any result.
void TestWzEvaluatorLists::fixedFormsSurviveEveryDisplayType()
{
    QFETCH(QString, function);

    // The data carries its own parentheses, so a function name placed in front of it makes a
    // complete call.
    const QString data = typed(R"(({1,2,2,3,7,8,8,9,12,15}))");
    WzEvaluator evaluator(false, 0, -1, false);
    evaluator.evaluate(function + data, true);
    // The text under display type 0 serves as the reference for types 1 to 6. It must not be
    // empty, or the comparisons in the loop could pass with no output at all.
    const QString fixed = evaluator.m_resultText;
    QVERIFY(!fixed.isEmpty());
    evaluator.evaluate(QStringLiteral("mean") + data, true);
    const QString decimalMean = evaluator.m_resultText;

    for (int displayType = 1; displayType <= 6; ++displayType) {
        // Options are changed on the same evaluator, so this also shows that new options take
        // effect without building another one.
        evaluator.setOptions(false, displayType, 1, false);
        evaluator.evaluate(function + data, true);
        QCOMPARE(evaluator.m_resultText, fixed);
    }
    // 6.7 shown exactly is 67/10.
    evaluator.setOptions(false, 4, -1, false);
    evaluator.evaluate(QStringLiteral("mean") + data, true);
    // The ten values add up to 67. Only a difference from the decimal text is required, not a
    // particular spelling of the fraction.
    QVERIFY2(evaluator.m_resultText != decimalMean, qPrintable(evaluator.m_resultText));
}

void TestWzEvaluatorLists::movingAverageIgnoresTheAngleMode()
{
    const QString text = typed(R"(mpa({1,4,9,16,25},2,3))");
    WzEvaluator radians(false, 0, -1, false);
    WzEvaluator degrees(true, 0, -1, false);
    // The window of three centred on position 2 covers 1, 4 and 9, so both evaluators must give
    // 14/3. The first constructor argument is what sets degrees.
    const double expected = (1.0 + 4.0 + 9.0) / 3.0;
    QCOMPARE(radians.evaluate(text, true).toDouble(), expected);
    QCOMPARE(degrees.evaluate(text, true).toDouble(), expected);
}

// Each row gives a value or undefined, quickly; where the size of the result is known, it is
// checked too (-1: anything, even undefined).
void TestWzEvaluatorLists::hostileListsAreQuick_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("elements");

    // The string is built once and shared by the rows. A single arg() call fills both %1 places
    // where a function takes the list twice.
    const QString big = quotedRun(100000);
    QTest::newRow("group of 100,000 values") << QStringLiteral("group(%1)").arg(big) << -1;
    QTest::newRow("union of 100,000 values") << QStringLiteral("union(%1,%1)").arg(big) << 997;
    // Element-wise max merges no duplicates, so all 100,000 positions remain, whereas union keeps
    // the 997 distinct values.
    QTest::newRow("max of 100,000 values") << QStringLiteral("max(%1,%1)").arg(big) << 100000;
    QTest::newRow("median of 100,000 values") << QStringLiteral("median(%1)").arg(big) << 1;
    QTest::newRow("mode of 100,000 values") << QStringLiteral("mode(%1)").arg(big) << -1;
    QTest::newRow("frequency table of 100,000 values")
        << QStringLiteral("freqtable(%1)").arg(big) << 997;
    QTest::newRow("empty blocks") << R"(union({},{}))" << -1;
    QTest::newRow("empty sets") << R"(union(intersection({1},{2}),intersection({1},{2})))" << -1;
    QTest::newRow("sort of nothing") << R"(sort({}))" << -1;
    QTest::newRow("no arguments") << "max()" << -1;
    QTest::newRow("undefined arguments") << "complement(1/0,1/0)" << -1;
    // The position is too large for a 32-bit integer and the width is negative, so neither can be
    // used as an index or a count unchecked.
    QTest::newRow("moving average beyond the list") << R"(mpa({1,2},99999999999,-5))" << -1;
}

void TestWzEvaluatorLists::hostileListsAreQuick()
{
    QFETCH(QString, text);
    QFETCH(int, elements);

    WzEvaluator evaluator(false, 0, -1, false);
    CpuTimer timer;
    // Started after the evaluator is constructed, so the measured span covers the conversion by
    // typed() and the evaluation.
    timer.start();
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    // Rows marked -1 are done once the time limit holds; the others must also be free of error and
    // have the stated number of elements.
    if (elements >= 0) {
        QVERIFY(!value.m_error);
        QCOMPARE(value.m_elements.size(), elements);
    }
}

// A list value holds its decimals as the system locale writes them (a comma in German); the
// expression's own decimal points are made "." around it, never inside it.
void TestWzEvaluatorLists::decimalsInADataBlock()
{
    // The block is put together by hand because typed() leaves points inside braces unconverted.
    // In a comma locale this tests that the decimal comma is not taken for a separator: 1, 5, 2, 5
    // would average 3.25, while 1.5 and 2.5 average 2.
    const QString block = QChar(EngineMarker::DataBlockOpen) + QStringLiteral("1")
        + systemDecimalPoint() + QStringLiteral("5") + QChar(EngineMarker::ListSeparator)
        + QStringLiteral("2") + systemDecimalPoint() + QStringLiteral("5")
        + QChar(EngineMarker::DataBlockClose);
    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(QStringLiteral("mean(") + block + u')', true);
    QVERIFY2(!value.m_error && !value.isUndefined(), qPrintable(evaluator.m_resultText));
    QCOMPARE(value.toDouble(), 2.0);
}

QTEST_MAIN(TestWzEvaluatorLists)
#include "tst_wzevaluatorlists.moc"
