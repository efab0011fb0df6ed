/*
 * Checks the lists that parameter workers generate, by properties that hold for any draw: counts,
 * bounds, sums, order, moments or correlation. A definition is loaded into a record, the worker
 * named $a is found and usually drawn once, and its values are read back as texts. Further tests
 * compare two ways to the same result, such as a regeneration against the same steps by hand, or
 * lists kept as arithmetic steps against plain values. Two generators feed the draws, one seeded
 * through seedRandomValues and one shared through WzRuntimeRandom, so a test that compares runs
 * seeds both before it loads.
 */
#include "WzGlobalParamWorker.h"

#include "CalcValueLists.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "ParameterTestText.h"
#include "ParameterTypes.h"
#include "RandomValues.h"
#include "../common/CpuTimer.h"
#include "RemainingItems.h"
#include "WzGlobalParameters.h"
#include "WzRuntimeRandom.h"

#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// What a generated list must satisfy, whatever the draw.
enum class Invariant
{
    // The invariant decides how the expected text of a row is read. It is empty for this one and a
    // single number for DistinctCards and Count.
    FullDeck,
    DistinctCards,
    // Expected holds the number of parts and their sum, as in "3 10".
    PositivePartsSumTo,
    ExactValues,
    Count,
    // Expected holds the count, the lowest and the highest value, as in "50 0 10".
    CountWithin,
    // Expected is the largest magnitude allowed; the number of values is free between 2 and 10.
    PairwiseCoprime,
    // Expected holds the count and then the items to choose from, as in "3 3,5,7,9,11".
    FromTheList,
    AscendingFromTheList,
    Permutation,
    // Expected holds the number of pairs and the correlation aimed at.
    Correlation,
    // Expected holds the count and the lowest value, with no upper bound.
    AtLeast,
};

QStringList valueTexts(const WzGlobalParamWorker &worker)
{
    QStringList texts;
    for (const WzCalcValue &value : worker._values)
        texts.append(withoutMarkers(value.toText()).trimmed());
    return texts;
}

// Loads the definition, then draws the variable $a once as a regeneration does.
WzGlobalParamWorker *drawn(WzGlobalParameters &record, const QString &definition)
{
    // The stored text is empty, so the load makes values of its own before the pick below draws
    // again.
    record.loadDefinition(typed(definition), QString(), false);
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$a"));
    // A definition that yields no $a gives null, which the callers check before they read any
    // values.
    if (!worker)
        return nullptr;
    // Fresh picks stand for the start of a regeneration in which no other worker has drawn yet.
    QList<double> used;
    int pronumeral = -1;
    int greek = -1;
    worker->pickRandomValue(used, pronumeral, greek);
    return worker;
}

double number(const QString &text)
{
    return textToNumber(text, true);
}

// The pearson correlation of the pairs "x" U+201B "y" as the worker shows them.
double correlationOfPairs(const QStringList &texts)
{
    std::vector<double> x;
    std::vector<double> y;
    for (const QString &text : texts) {
        const QStringList pair = text.split(QChar(u'\u201B'));
        // Not a number makes each later comparison false, so a text that is no pair fails the test
        // instead of slipping through.
        if (pair.size() != 2)
            return std::nan("");
        x.push_back(number(pair.at(0)));
        y.push_back(number(pair.at(1)));
    }
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= double(x.size());
    my /= double(y.size());
    double sxx = 0, syy = 0, sxy = 0;
    // Deviations are taken from the means in a second pass, since the means need all the pairs
    // first.
    for (size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    // The factors 1/n of the covariance and of the two variances cancel, so plain sums are enough.
    // When x or y is constant, or there are no pairs, the quotient is 0/0 and gives not a number.
    return sxy / std::sqrt(sxx * syy);
}

// Collects the adjustment passes that the bivariate draw reports in its debug output, with the
// distance to its target after each, while it lives.
class PassRecorder
{
public:
    // The list is emptied and the logging category switched on before the handler goes in, so the
    // recorder starts with no passes from an earlier draw.
    PassRecorder()
    {
        s_passes.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("wz.parameters.debug=true"));
        m_previous = qInstallMessageHandler(&PassRecorder::handle);
    }
    ~PassRecorder()
    {
        // The earlier handler is put back first, then the filter rules are cleared. While a
        // recorder lives, messages do not reach the earlier handler, so its scope is kept to the
        // one draw.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    // A copy would put the handler back a second time and end the recording early.
    PassRecorder(const PassRecorder &) = delete;
    PassRecorder &operator=(const PassRecorder &) = delete;

    // Pass number and distance to the target, in the order reported.
    static QList<QPair<int, double>> passes() { return s_passes; }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        // "New r" r pass tooStrong difference
        const QStringList words = message.split(u' ', Qt::SkipEmptyParts);
        // A matching message has six words: "New", "r", the correlation, the pass number, a flag
        // and the distance. Words 3 and 5 are kept; messages of any other shape are dropped.
        if (words.size() == 6 && words.at(0) == u"New" && words.at(1) == u"r")
            s_passes.append({words.at(3).toInt(), words.at(5).toDouble()});
    }

    // The handler is a plain function pointer without an object, so what it collects has to be
    // static. Two recorders at once would share this list.
    static inline QList<QPair<int, double>> s_passes;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

// The _data slots hold definitions and expectations as rows, and the matching slots load each one
// into a new record. Free helpers above do the drawing and reading.
class TestWzGlobalParamGenerators : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row too, so a row gives the same draw alone as among the others. It does
    // not seed WzRuntimeRandom, which some tests therefore do themselves.
    void init() { seedRandomValues(20261217); }

    void generatedValues_data();
    void generatedValues();
    void builderParameters_data();
    void builderParameters();
    void drawsHaveTheirDistributionsMoments_data();
    void drawsHaveTheirDistributionsMoments();
    void bivariateDrawStopsNearItsTarget_data();
    void bivariateDrawStopsNearItsTarget();
    void recordOfEveryTypeRegenerates();
    void regenerationDrawsAsAFullDrawWould();
    void wholeListTextFollowsEveryChange();
    void bivariatePairsReadAsTheirTexts_data();
    void bivariatePairsReadAsTheirTexts();
    void characterRanges();
    void primesBeyondTheFirstThousand();
    void shufflingReportsWhereTheFirstValueWent();
    void remainingItemsComeOutAsRemovalTakesThem();
    void fixedSeedsRepeatTheirSequences();
    void undefinedWholeArgumentGivesNoValues();
    void stepListsReadAsTheirPlainLists_data();
    void stepListsReadAsTheirPlainLists();
    void wholeStepsPrintAsTheirValues_data();
    void wholeStepsPrintAsTheirValues();
};

void TestWzGlobalParamGenerators::generatedValues_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<int>("invariant");
    QTest::addColumn<QString>("expected");

    // Definitions pass through fromUtf8 because some contain characters beyond ASCII, such as the
    // U+201A that separates marked items.
    const auto row = [](const char *name, const char *definition, Invariant invariant,
                         const char *expected = "") {
        QTest::newRow(name) << QString::fromUtf8(definition) << int(invariant)
                            << QString::fromUtf8(expected);
    };
    row("full deck", "$a=deck()", Invariant::FullDeck);
    // Ranks end at 13, so 10 to 15 becomes 10 to 13: four ranks in four suits are 16 cards.
    row("deck of high ranks", "$a=deck(10,15)", Invariant::Count, "16");
    // A single rank gives one card of each suit, even when the number asked for lies beyond the
    // table.
    row("one-argument rank beyond the table", "$a=deck(20)", Invariant::Count, "4");
    row("hand of five", "$a=hand(5)", Invariant::DistinctCards, "5");
    // Two decks hold 104 cards, so a hand of 100 is possible, though cards may repeat and only the
    // count is checked.
    row("hand of two decks", "$a=hand(100,2)", Invariant::Count, "100");
    // One deck cannot deal 60 cards; the size falls back to five, not to 52.
    row("too big a hand", "$a=hand(60,1)", Invariant::DistinctCards, "5");
    row("divided into three", "$a=divideinto(10,3)", Invariant::PositivePartsSumTo, "3 10");
    row("divided into one", "$a=divideinto(10,1)", Invariant::ExactValues, "10");
    // Although 1 + 1 would be 2, a total no larger than the number of parts is expected to give no
    // values.
    row("total too small", "$a=divideinto(2,2)", Invariant::Count, "0");
    row("negative total kept as read", "$a=divideinto(-7,2)", Invariant::Count, "0");
    // With one argument the total loses its sign and is split in two, so -7 gives two parts that
    // sum to 7. With two arguments, in the row above, the sign stays and no values come out.
    row("one-argument total", "$a=divideinto(-7)", Invariant::PositivePartsSumTo, "2 7");
    row("divided into many", "$a=divideinto(1000,7)", Invariant::PositivePartsSumTo, "7 1000");
    row("all anions", "$a=anion()", Invariant::Count, "23");
    row("anions of charge 2", "$a=anion(2)", Invariant::Count, "8");
    row("all cations", "$a=cation()", Invariant::Count, "18");
    row("no cation of charge 5", "$a=cation(5)", Invariant::Count, "0");
    // 20000 is cut to the limit of 10000 values. The time series row further down meets the same
    // limit.
    row("count beyond the limit", "$a=randbetween(1,6,20000)", Invariant::CountWithin, "10000 1 6");
    row("count of zero", "$a=randbetween(1,6,0)", Invariant::Count, "0");
    // A lone bound of 10 is joined by a second bound of 6, and the count is 30.
    row("one randbetween bound", "$a=randbetween(10)", Invariant::CountWithin, "30 6 10");
    row("coprimes to a hundred", "$a=coprimes(1,100)", Invariant::PairwiseCoprime, "100");
    row("coprimes with signs", "$a=coprimesex(1,100)", Invariant::PairwiseCoprime, "100");
    // $l is defined first because $a takes its items from it.
    row("selectfrom a list", "$l=3,5,7,9,11<br>$a=selectfrom($l,3)", Invariant::FromTheList,
        "3 3,5,7,9,11");
    row("selectfrom marked items", "$a=selectfrom(\"x\u201Ay\u201Az\",2)", Invariant::FromTheList,
        "2 x,y,z");
    // The list is given out of order, so ascending output cannot come from the order of the items
    // alone.
    row("selectfrom sorts what it keeps", "$l=11,3,9,5,7<br>$a=selectfrom($l,3)",
        Invariant::AscendingFromTheList, "3 11,3,9,5,7");
    row("selectfrom keeps six of ten in order",
        "$l=40,8,15,23,4,16,42,1,30,12<br>$a=selectfrom($l,6)", Invariant::AscendingFromTheList,
        "6 40,8,15,23,4,16,42,1,30,12");
    row("selectfrom sorts marked numbers", "$a=selectfrom(\"9\u201A2\u201A7\u201A4\",3)",
        Invariant::AscendingFromTheList, "3 9,2,7,4");
    row("shuffle of a range", "$a=shuffle(1,5)", Invariant::Permutation, "1,2,3,4,5");
    row("shuffle of a list", "$l=3,5,7<br>$a=shuffle($l)", Invariant::Permutation, "3,5,7");
    // Each value comes with its negative. Zero's negative also reads as 0, hence the two zeros.
    row("shuffleex", "$a=shuffleex(0,1)", Invariant::Permutation, "0,0,1,-1");
    row("explode", "$a=explode(\"abc\")", Invariant::ExactValues, "a,b,c");
    // 12 is 2 * 2 * 3, so what remains from 1 to 20 are the numbers divisible by neither 2 nor 3.
    row("no common factor", "$a=nocommonfactor(12,1,20)", Invariant::ExactValues,
        "1,5,7,11,13,17,19");
    row("letters", "$a=char()", Invariant::Count, "26");
    row("normal", "$a=randnormal(50,10,100,0)", Invariant::CountWithin, "100 -1000 1000");
    row("binomial", "$a=randbinomial(10,0.5,50)", Invariant::CountWithin, "50 0 10");
    // The lowest value is 3, the number of successes asked for, so the draw counts trials and not
    // failures. The geometric row starts at 1 for the same reason.
    row("negative binomial", "$a=randnegbinomial(3,0.5,50)", Invariant::AtLeast, "50 3");
    row("exponential", "$a=randexponential(1,40,3)", Invariant::AtLeast, "40 0");
    row("geometric", "$a=randgeometric(0.5,40)", Invariant::AtLeast, "40 1");
    // The result cannot exceed the first argument, 5, whatever the size of the sample.
    row("hypergeometric", "$a=randhypergeometric(5,20,8,40)", Invariant::CountWithin, "40 0 5");
    row("poisson", "$a=randpoisson(4,40)", Invariant::AtLeast, "40 0");
    row("time series beyond the limit", "$a=timeseries(4,10,0.5,20000)", Invariant::Count, "10000");
    row("time series of no values", "$a=timeseries(4,10,0.5,0)", Invariant::Count, "0");
    row("time series without periods", "$a=timeseries(0,10,0.5,5)", Invariant::Count, "0");
    row("flat time series", "$a=timeseries(1,10,0,5)", Invariant::ExactValues, "10,10,10,10,10");
    row("bivariate data", "$a=randbivariate(10,40,0.5,10,0.9,30)", Invariant::Correlation,
        "30 0.9");
    // A correlation above 1 cannot be reached, so the draw is expected to aim at 0.9 in its place.
    row("correlation beyond 1 aims at 0.9", "$a=randbivariate(10,40,0.5,10,1.5,40)",
        Invariant::Correlation, "40 0.9");
}

void TestWzGlobalParamGenerators::generatedValues()
{
    QFETCH(QString, definition);
    QFETCH(int, invariant);
    QFETCH(QString, expected);
    WzGlobalParameters record;
    WzGlobalParamWorker *worker = drawn(record, definition);
    QVERIFY(worker);
    // Texts are compared without markers, so a row can state plain numbers and letters.
    const QStringList texts = valueTexts(*worker);
    // The words are the fields of the expected text, split at blanks. The items come from the last
    // word, which also works when the list is the only word, as in "a,b,c".
    const QStringList words = expected.split(u' ');
    const QStringList items = words.last().split(u',');

    switch (Invariant(invariant)) {
    case Invariant::FullDeck: {
        // Suits follow one another in blocks of 13: spades from 0, hearts from 13, clubs from 26
        // and diamonds from 39 to 51. The sampled positions are the ends of such blocks and one
        // step inside the first.
        QCOMPARE(texts.size(), 52);
        QCOMPARE(texts.at(0), QStringLiteral("A\u2660"));
        QCOMPARE(texts.at(1), QStringLiteral("2\u2660"));
        QCOMPARE(texts.at(12), QStringLiteral("K\u2660"));
        QCOMPARE(texts.at(13), QStringLiteral("A\u2665"));
        QCOMPARE(texts.at(26), QStringLiteral("A\u2663"));
        QCOMPARE(texts.at(51), QStringLiteral("K\u2666"));
        break;
    }
    case Invariant::DistinctCards:
        QCOMPARE(texts.size(), expected.toInt());
        // A set drops duplicates, so equal sizes mean that no card came twice.
        QCOMPARE(QSet<QString>(texts.cbegin(), texts.cend()).size(), texts.size());
        break;
    case Invariant::PositivePartsSumTo: {
        QCOMPARE(texts.size(), words.at(0).toInt());
        double sum = 0.0;
        for (const QString &text : texts) {
            QVERIFY2(number(text) > 0.0, qPrintable(text));
            sum += number(text);
        }
        // QCOMPARE compares doubles with a relative tolerance, so the order of the additions does
        // not matter.
        QCOMPARE(sum, words.at(1).toDouble());
        break;
    }
    case Invariant::ExactValues:
        QCOMPARE(texts, items);
        break;
    case Invariant::Count:
        QCOMPARE(texts.size(), expected.toInt());
        break;
    // Both cases share the checks of count and lower bound; the upper bound applies only when the
    // row gives a third word.
    case Invariant::CountWithin:
    case Invariant::AtLeast:
        QCOMPARE(texts.size(), words.at(0).toInt());
        for (const QString &text : texts) {
            QVERIFY2(number(text) >= words.at(1).toDouble(), qPrintable(text));
            if (words.size() > 2)
                QVERIFY2(number(text) <= words.at(2).toDouble(), qPrintable(text));
        }
        break;
    case Invariant::PairwiseCoprime: {
        QVERIFY(texts.size() >= 2 && texts.size() <= 10);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            QVERIFY(std::abs(number(texts.at(i))) <= expected.toDouble());
            // Each pair is tested once, starting at i + 1. Signs are removed first because
            // coprimesex draws negative values as well.
            for (qsizetype j = i + 1; j < texts.size(); ++j)
                QCOMPARE(IntegerMaths::greatestCommonDivisor(std::abs(int(number(texts.at(i)))),
                             std::abs(int(number(texts.at(j))))),
                    1);
        }
        break;
    }
    case Invariant::FromTheList:
    case Invariant::AscendingFromTheList:
        QCOMPARE(texts.size(), words.at(0).toInt());
        // Drawing without replacement must not take an item twice. The lists in these rows hold no
        // duplicates, so distinct texts are the right test.
        QCOMPARE(QSet<QString>(texts.cbegin(), texts.cend()).size(), texts.size());
        for (const QString &text : texts)
            QVERIFY2(items.contains(text), qPrintable(text));
        // Numbers come out in ascending order, whatever order the list gives them in.
        for (qsizetype i = 1;
             Invariant(invariant) == Invariant::AscendingFromTheList && i < texts.size(); ++i)
            QVERIFY2(number(texts.at(i - 1)) < number(texts.at(i)), qPrintable(texts.join(u' ')));
        break;
    case Invariant::Permutation: {
        QStringList sorted = texts;
        QStringList wanted = items;
        // Both sides are sorted as texts. That is not numeric order, but it is the same order for
        // both, which is all the comparison needs.
        sorted.sort();
        wanted.sort();
        QCOMPARE(sorted, wanted);
        break;
    }
    case Invariant::Correlation: {
        QCOMPARE(texts.size(), words.at(0).toInt());
        WzCalcValue data;
        data.setFromText(texts.join(QChar(u'\u201A')));
        QVERIFY(worker->_values.first().toText().contains(QChar(u'\u201B'))
            || texts.first().contains(QChar(u'\u201B')));
        // The pairs as drawn, read back: their r lies near the target (not a number when a
        // text is not a pair).
        const double r = correlationOfPairs(texts);
        // The tolerance is wider than the 0.03 used in bivariateDrawStopsNearItsTarget(), since
        // these rows use small samples and the number of passes is not looked at here.
        QVERIFY2(std::abs(r - words.at(1).toDouble()) < 0.1, qPrintable(QString::number(r)));
        // Drawn in rising x.
        double previous = -std::numeric_limits<double>::infinity();
        for (const QString &text : texts) {
            const double x = number(text.section(QChar(u'\u201B'), 0, 0));
            QVERIFY(previous <= x);
            previous = x;
        }
        break;
    }
    }
}

void TestWzGlobalParamGenerators::builderParameters_data()
{
    QTest::addColumn<QString>("definition");
    // The four numbers are compared right after the load, without a draw. deck(10,15) in the first
    // row gives 10, 13 and a count of 13 - 10 + 1 = 4.
    QTest::addColumn<QList<double>>("fields");

    // _rangestart, _rangeend, _rangecount, _int2
    QTest::newRow("deck clamps its ranks")
        << QStringLiteral("$a=deck(10,15)") << QList<double> {10, 13, 4, 0};
    // Rank 0 is raised to 1, the ace, and the count follows the corrected start: 1 to 5 is five
    // ranks.
    QTest::newRow("deck from rank 0")
        << QStringLiteral("$a=deck(0,5)") << QList<double> {1, 5, 5, 0};
    // Reversed bounds are put in order, and the count here is the number of steps, 5 - 2 = 3,
    // where a deck counts its ranks.
    QTest::newRow("coprimes swapped")
        << QStringLiteral("$a=coprimes(5,2)") << QList<double> {2, 5, 3, 0};
    // The randbetween bounds use _rangecount and _int2, not the range fields. A lone bound keeps
    // the first place with 6 in the second, although 6 is smaller; two reversed bounds are
    // swapped, as the next row shows.
    QTest::newRow("randbetween keeps one bound")
        << QStringLiteral("$a=randbetween(10)") << QList<double> {0, 0, 10, 6};
    QTest::newRow("randbetween swapped")
        << QStringLiteral("$a=randbetween(9,2)") << QList<double> {0, 0, 2, 9};
    // The size is checked against 52 cards only when the number of decks is given. The next row
    // keeps 60 with one deck as the default.
    QTest::newRow("hand within its decks")
        << QStringLiteral("$a=hand(60,1)") << QList<double> {0, 0, 5, 1};
    QTest::newRow("hand of one argument")
        << QStringLiteral("$a=hand(60)") << QList<double> {0, 0, 60, 1};
    // _rangecount holds the number of parts and _int2 the total, which keeps its sign when both
    // arguments are given.
    QTest::newRow("divideinto without absolute value")
        << QStringLiteral("$a=divideinto(-7,2)") << QList<double> {0, 0, 2, -7};
    QTest::newRow("divideinto swapped")
        << QStringLiteral("$a=divideinto(3,10)") << QList<double> {0, 0, 10, 3};
    // Letters are held as character codes: A is 65 and E is 69. Without arguments the range is a
    // to z, 97 to 122.
    QTest::newRow("char from A to E")
        << QStringLiteral("$a=char(A,E)") << QList<double> {0, 0, 65, 69};
    QTest::newRow("char alone") << QStringLiteral("$a=char()") << QList<double> {0, 0, 97, 122};
    QTest::newRow("nocommonfactor of two")
        << QStringLiteral("$a=nocommonfactor(12,99)") << QList<double> {0, 0, 12, 1};
    // A count of 0 is replaced by 2 here, unlike randbetween(1,6,0), which gives no values.
    QTest::newRow("randnormal of count 0")
        << QStringLiteral("$a=randnormal(50,10,0)") << QList<double> {50, 10, 2, 0};
}

void TestWzGlobalParamGenerators::builderParameters()
{
    QFETCH(QString, definition);
    QFETCH(QList<double>, fields);
    WzGlobalParameters record;
    record.loadDefinition(typed(definition), QString(), false);
    // Null if the definition was not understood, hence the check before any field is read.
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$a"));
    QVERIFY(worker);
    QCOMPARE(worker->_rangestart, fields.at(0));
    QCOMPARE(worker->_rangeend, fields.at(1));
    QCOMPARE(double(worker->_rangecount), fields.at(2));
    QCOMPARE(double(worker->_int2), fields.at(3));
}

void TestWzGlobalParamGenerators::drawsHaveTheirDistributionsMoments_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("variance");
    // The fourth central moment, which gives the spread of the sample variance.
    QTest::addColumn<double>("fourthMoment");

    // Four decimals keep the rounding's own variance (10^-8 / 12) out of the comparison.
    QTest::newRow("normal") << QStringLiteral("$a=randnormal(50,10,10000,4)") << 50.0 << 100.0
                            << 3.0 * 100.0 * 100.0;
    // With a mean of 4 the variance is also 4 and the fourth moment is 4 * (1 + 12) = 52.
    const double lambda = 4.0;
    QTest::newRow("poisson") << QStringLiteral("$a=randpoisson(4,10000)") << lambda << lambda
                             << lambda * (1.0 + 3.0 * lambda);
    // 20 trials at 0.3 give a mean of 6 and a variance of 4.2. The fourth moment is 4.2 * (1 + 3 *
    // 18 * 0.21) = 51.828.
    const double n = 20.0;
    const double pq = 0.3 * 0.7;
    QTest::newRow("binomial") << QStringLiteral("$a=randbinomial(20,0.3,10000)") << n * 0.3
                              << n * pq << n * pq * (1.0 + 3.0 * (n - 2.0) * pq);
}

void TestWzGlobalParamGenerators::drawsHaveTheirDistributionsMoments()
{
    QFETCH(QString, definition);
    QFETCH(double, mean);
    QFETCH(double, variance);
    QFETCH(double, fourthMoment);
    WzGlobalParameters record;
    WzGlobalParamWorker *worker = drawn(record, definition);
    QVERIFY(worker);
    const QStringList texts = valueTexts(*worker);
    // 10000 is also the most values a list may hold, so the sample is as large as it can be and
    // the allowed errors as small.
    QCOMPARE(texts.size(), 10000);
    const double count = double(texts.size());
    double sum = 0.0;
    for (const QString &text : texts)
        sum += number(text);
    const double sampleMean = sum / count;
    double squares = 0.0;
    for (const QString &text : texts)
        squares += (number(text) - sampleMean) * (number(text) - sampleMean);
    // Dividing by one less than the count corrects for using the sample's own mean.
    const double sampleVariance = squares / (count - 1.0);

    // Three standard errors each way: of the mean, and of the sample variance.
    const double meanError = std::sqrt(variance / count);
    // The usual large-sample error of a variance. For the normal row it is the root of (30000 -
    // 10000) / 10000, about 1.41, so the variance may be off by about 4.24; the mean may be off by
    // 0.3.
    const double varianceError = std::sqrt((fourthMoment - variance * variance) / count);
    QVERIFY2(std::abs(sampleMean - mean) <= 3.0 * meanError,
        qPrintable(QStringLiteral("mean %1, allowed %2 ± %3")
                       .arg(sampleMean)
                       .arg(mean)
                       .arg(3.0 * meanError)));
    QVERIFY2(std::abs(sampleVariance - variance) <= 3.0 * varianceError,
        qPrintable(QStringLiteral("variance %1, allowed %2 ± %3")
                       .arg(sampleVariance)
                       .arg(variance)
                       .arg(3.0 * varianceError)));
}

void TestWzGlobalParamGenerators::bivariateDrawStopsNearItsTarget_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<double>("target");

    QTest::newRow("strong") << QStringLiteral("$a=randbivariate(10,40,0.5,10,0.9,200)") << 0.9;
    QTest::newRow("moderate") << QStringLiteral("$a=randbivariate(10,40,0.5,10,0.5,200)") << 0.5;
    // The last two arguments set the decimals of x and y, so this row meets the target with
    // rounded values.
    QTest::newRow("weak, two decimals")
        << QStringLiteral("$a=randbivariate(0,10,1,0,0.2,500,2,2)") << 0.2;
    // The target is given without its sign because the check compares the magnitude of r.
    QTest::newRow("falling line") << QStringLiteral("$a=randbivariate(10,40,-0.5,10,-0.7,300)")
                                  << 0.7;
    QTest::newRow("beyond 1 aims at 0.9")
        << QStringLiteral("$a=randbivariate(10,40,0.5,10,1.5,100)") << 0.9;
    QTest::newRow("few points") << QStringLiteral("$a=randbivariate(10,40,0.5,10,0.8,8)") << 0.8;
    QTest::newRow("whole numbers")
        << QStringLiteral("$a=randbivariate(0,100,2,5,0.95,1000,0,0)") << 0.95;
    QTest::newRow("largest count")
        << QStringLiteral("$a=randbivariate(10,40,0.5,10,0.9,10000)") << 0.9;
}

void TestWzGlobalParamGenerators::bivariateDrawStopsNearItsTarget()
{
    QFETCH(QString, definition);
    QFETCH(double, target);
    WzGlobalParameters record;
    // Loaded outside the recorder's scope, so the messages of this first draw are not counted with
    // those of the pick below.
    record.loadDefinition(typed(definition), QString(), false);
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$a"));
    QVERIFY(worker);
    QList<QPair<int, double>> passes;
    {
        const PassRecorder recorder;
        QList<double> used;
        int pronumeral = -1;
        int greek = -1;
        worker->pickRandomValue(used, pronumeral, greek);
        passes = PassRecorder::passes();
    }
    // One hundred passes is the ceiling that keeps a draw from adjusting for ever.
    QVERIFY2(passes.size() <= 100, qPrintable(QString::number(passes.size())));
    // Numbers running from 1 without a gap show that the recorded messages belong to a single
    // draw.
    for (qsizetype i = 0; i < passes.size(); ++i)
        QCOMPARE(passes.at(i).first, int(i) + 1);
    // A draw that used every pass may stop short of its target; any other reached it.
    if (passes.size() == 100 && passes.last().second > 0.03)
        return;
    // Calculated from the printed pairs, so the rounding of the displayed numbers is part of what
    // must stay near the target.
    const double r = correlationOfPairs(valueTexts(*worker));
    // 0.03 is the distance at which a draw may stop. The tiny extra allows for a border case in
    // which this calculation differs in its last digits.
    QVERIFY2(std::abs(std::abs(r) - target) <= 0.03 + 1e-9,
        qPrintable(QStringLiteral("r %1 after %2 passes").arg(r).arg(passes.size())));
}

void TestWzGlobalParamGenerators::recordOfEveryTypeRegenerates()
{
    // One variable of every type the record knows, each drawing from the others where it can.
    const QString definition = typed("$a=range(2,9,1)<br>$b=list(1,2,3)<br>$c=$a*3<br>"
                                     "$d=\"mol\"<br>$e=rangeex(1,5)<br>$f=pronumeral()<br>"
                                     "$g=greek()<br>$h=sequence(1,4)<br>$i=shuffle(1,6)<br>"
                                     "$j=deck(2,10)<br>$k=coprimes(1,100)<br>$l=shuffleex(0,3)<br>"
                                     "$m=randnormal(50,10,20,1)<br>$n=data(1,2,3)<br>"
                                     "$o=randbetween(10)<br>$p=randbinomial(10,0.5,20)<br>"
                                     "$q=randexponential(1,40,3)<br>$r=randgeometric(0.5,10)<br>"
                                     "$s=randhypergeometric(5,20,8,10)<br>"
                                     "$t=randnegbinomial(3,0.5,10)<br>$u=randpoisson(4,10)<br>"
                                     "$v=char(A,E)<br>$w=explode(\"abc\")<br>"
                                     "$x=multi(\"p,q\",r)<br>$y=timeseries(4,10,0.5,20)<br>"
                                     "$z=randbivariate(10,40,0.5,10,0.9,20)<br>"
                                     "$aa=coprimesex(2,5)<br>$ab=nocommonfactor(12,1,20)<br>"
                                     "$ac=selectfrom($b,2)<br>$ad=divideinto(10,3)<br>"
                                     "$ae=cation()<br>$af=anion(2)<br>$ag=hand(5)<br>"
                                     "$ah=$ah+1");
    WzGlobalParameters record;
    record.loadDefinition(definition, QString(), false);
    // The set must match the whole run of types from Constant to Hand, so a type added in between
    // fails here until the definition has a variable for it.
    QSet<int> types;
    for (const WzGlobalParamWorker *worker : std::as_const(record.workers))
        types.insert(worker->_type);
    QSet<int> every;
    for (int type = ParamType::Constant; type <= ParamType::Hand; ++type)
        every.insert(type);
    QCOMPARE(types, every);

    // Minutes of work, not milliseconds, are what this bound catches.
    CpuTimer timer;
    // Twenty rounds let variables that read others, such as $c and $ac, see changed values. $ah
    // names itself, so each round must also get past that loop.
    for (int round = 0; round < 20; ++round) {
        QVERIFY(record.regenerateIfDue());
        for (const WzGlobalParamWorker *worker : std::as_const(record.workers))
            QVERIFY2(!worker->_valueText.isEmpty(), qPrintable(worker->_name));
        QVERIFY(!record.substituteValues(QStringLiteral("$a $j $z $ad $ag"), true, 20).isEmpty());
    }
    QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
}

void TestWzGlobalParamGenerators::regenerationDrawsAsAFullDrawWould()
{
    // A regeneration skips making the bivariate list that its pick replaces at once; the
    // generators must still stand where a full draw leaves them, or stored seeds move.
    const QString definition = typed("$a=randbivariate(10,40,0.5,10,0.7,50)<br>"
                                     "$b=timeseries(4,10,0.5,6)<br>$c=randnormal(0,1,5)");
    // Collects the values of all workers and then takes one more number from the shared generator,
    // which shows how far its sequence has moved. That number is used up, so the helper is called
    // just once for each run.
    const auto state = [](WzGlobalParameters &record) {
        QStringList texts;
        for (const WzGlobalParamWorker *worker : std::as_const(record.workers))
            texts.append(valueTexts(*worker).join(u'|'));
        texts.append(QString::number(WzRuntimeRandom::shared().next()));
        return texts;
    };

    // Both generators are seeded before the load, because the load draws from them as well.
    seedRandomValues(5);
    WzRuntimeRandom::shared().seed(3);
    WzGlobalParameters regenerated;
    regenerated.loadDefinition(definition, QString(), false);
    QVERIFY(regenerated.regenerateIfDue());
    // Taken before the generators are seeded again, since afterwards the position reached by the
    // regeneration would be lost.
    const QStringList afterRegeneration = state(regenerated);

    seedRandomValues(5);
    WzRuntimeRandom::shared().seed(3);
    WzGlobalParameters drawnByHand;
    drawnByHand.loadDefinition(definition, QString(), false);
    // Declared outside the loop because the workers of one regeneration share what has been used
    // and picked.
    QList<double> used;
    int pronumeral = -1;
    int greek = -1;
    for (WzGlobalParamWorker *worker : std::as_const(drawnByHand.workers)) {
        // Building may start an index again, so it is put back before the pick, which has to know
        // the old index to avoid repeating it. Building, generating, restoring and picking must
        // stay in this order.
        const int previous = worker->_valueRef;
        worker->buildPossibleValues();
        worker->generateValues();
        worker->_valueRef = previous;
        worker->pickRandomValue(used, pronumeral, greek);
    }
    QCOMPARE(afterRegeneration, state(drawnByHand));
}

void TestWzGlobalParamGenerators::wholeListTextFollowsEveryChange()
{
    // The whole-list text is kept between calls; every way of changing the list must show.
    WzGlobalParameters record;
    record.loadDefinition(typed("$a=randbetween(1,6,4)"), QString(), false);
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$a"));
    QVERIFY(worker);
    // The index -1 asks for the whole list instead of one value.
    const auto shown = [worker] { return withoutMarkers(worker->evaluateText(-1, QString())); };
    const auto listOf = [](const QStringList &items) {
        QList<WzCalcValue> values;
        for (const QString &item : items)
            values.append(WzCalcValue(item));
        return values;
    };
    // The stored state reuses the printing of the whole-list text while the list is unchanged;
    // it must read as the list printed afresh.
    const auto stateFollows = [worker, &shown] {
        // The expected state is put together from parts: name, index -1, set index 0, then the
        // values joined by U+2020 with their commas escaped, and a closing comma.
        const QString afresh = worker->_name + QStringLiteral(":-1:0:")
            + calcValuesText(worker->_values.toList(), QStringLiteral("\u2020"), true)
            + QLatin1Char(',');
        // Before the list is shown again the kept text is out of date; after, it is current.
        const bool before = worker->stateText() == afresh;
        // Called for its effect: showing the list brings the kept text up to date, so the second
        // comparison goes through the reuse and the first does not.
        shown();
        return before && worker->stateText() == afresh;
    };
    // The changes that follow go through different doors: assigning a list, writing one element,
    // appending, removing, writing through first() and clearing. Each has to make the kept text
    // count as outdated.
    worker->_values = listOf({"1", "2", "3"});
    QVERIFY(stateFollows());
    const QString first = shown();
    QVERIFY2(first.contains(u'1') && first.contains(u'3'), qPrintable(first));
    QCOMPARE(shown(), first);

    worker->_values[1] = WzCalcValue(QStringLiteral("5"));
    QVERIFY2(shown().contains(u'5') && !shown().contains(u'2'), qPrintable(shown()));
    QVERIFY(stateFollows());
    worker->_values.append(WzCalcValue(QStringLiteral("7")));
    QVERIFY2(shown().contains(u'7'), qPrintable(shown()));
    QVERIFY(stateFollows());
    // A comma inside a value is escaped in the state but not in the whole-list text.
    worker->_values.append(WzCalcValue(QStringLiteral("\u2514a,b\u2518")));
    QVERIFY(stateFollows());
    // U+2021 stands in for the comma of "a,b", which would otherwise end the stored entry in the
    // middle of a value.
    QVERIFY2(worker->stateText().contains(u'\u2021'), qPrintable(worker->stateText()));
    // Removes "a,b" and then 7, leaving 1, 5, 3 before the first value is changed to a text.
    worker->_values.removeLast();
    worker->_values.removeLast();
    worker->_values.first() = WzCalcValue(QStringLiteral("x"));
    // A text among the numbers makes the whole list a text run.
    QVERIFY2(worker->evaluateText(-1, QString()).startsWith(QChar(u'\u2514')),
        qPrintable(worker->evaluateText(-1, QString())));
    QVERIFY(stateFollows());
    worker->_values.clear();
    QVERIFY2(!shown().contains(u'x') && !shown().contains(u'5'), qPrintable(shown()));
    QVERIFY(stateFollows());
}

namespace {

// A number as the bivariate draw prints it, in the system locale.
QString drawnNumberText(double number)
{
    // Goes through the value class with its display form set, so the text carries the decimal sign
    // of the running locale and not a fixed point.
    WzCalcValue value(number);
    value.setDisplayForm(17, false);
    return value.m_elements.constFirst().toText();
}

QStringList everyField(const WzCalcValue &value)
{
    // Seventeen significant digits tell any two different doubles apart. Comparing texts also lets
    // two fields that are not a number count as equal, which comparing the doubles would not.
    const auto real = [](double v) { return QString::number(v, 'g', 17); };
    QStringList fields = {QString::number(value.m_single), QString::number(value.m_bivariate),
        QString::number(value.m_error), QString::number(value.m_isSet),
        QString::number(value.isDataSet()), QString::number(value.m_form), value.m_text,
        QString::number(value.m_frequencyStyle), value.toText()};
    for (const QList<WzCalcNumber> *list : {&value.m_elements, &value.m_yElements}) {
        // The size goes in front of the numbers, so a difference in length shows up as such and
        // elements cannot pass from one list to the other unnoticed.
        fields.append(QString::number(list->size()));
        for (const WzCalcNumber &n : *list) {
            fields << real(n.m_coefficient) << real(n.m_radicand) << real(n.m_denominator)
                   << real(n.m_imagCoefficient) << real(n.m_imagDenominator)
                   << real(n.m_imagRadicand) << real(n.m_lower) << real(n.m_upper)
                   << QString::number(n.m_decimalPlaces) << QString::number(n.m_frequency)
                   << n.m_text << QString::number(n.m_undefined)
                   << QString::number(n.m_explicitForm) << QString::number(n.m_form);
        }
    }
    return fields;
}

} // namespace

void TestWzGlobalParamGenerators::bivariatePairsReadAsTheirTexts_data()
{
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    // Printed by the draw in the running locale (a decimal comma under German).
    QTest::newRow("negative") << drawnNumberText(-3.25) << drawnNumberText(-0.5);
    // Covers both signs of zero, whose texts and fields might be built differently.
    QTest::newRow("zero") << drawnNumberText(0.0) << drawnNumberText(-0.0);
    QTest::newRow("decimals") << drawnNumberText(12.345) << drawnNumberText(0.001);
    QTest::newRow("large") << drawnNumberText(123456789.0) << drawnNumberText(-98765.4321);
    // At these sizes the number may be printed with an exponent, which the pair has to read back.
    QTest::newRow("very large and small") << drawnNumberText(1e20) << drawnNumberText(1e-7);
    QTest::newRow("whole") << drawnNumberText(10.0) << drawnNumberText(40.0);
    // Written out: the comma is the decimal comma under German, the list separator in English.
    QTest::newRow("decimal comma") << QStringLiteral("1,5") << QStringLiteral("-2,75");
    QTest::newRow("decimal point") << QStringLiteral("1.5") << QStringLiteral("-2.75");
    QTest::newRow("exponent") << QStringLiteral("1e5") << QStringLiteral("2E-3");
    QTest::newRow("plus sign") << QStringLiteral("+4") << QStringLiteral("5");
    // Several separators in one text cannot all be decimal signs, so reading them depends on the
    // locale's rules for grouping.
    QTest::newRow("grouped") << QStringLiteral("1,000,000") << QStringLiteral("1.000.000");
    // Texts the plain reading must leave to the pair reader.
    QTest::newRow("empty") << QString() << QStringLiteral("1");
    QTest::newRow("word") << QStringLiteral("abc") << QStringLiteral("1");
    QTest::newRow("space") << QStringLiteral("1 000") << QStringLiteral("2");
    // U+2212 is the typographic minus, not the hyphen that number parsing expects.
    QTest::newRow("minus sign") << QStringLiteral("\u22122") << QStringLiteral("3");
    QTest::newRow("dot alone") << QStringLiteral(".") << QStringLiteral("-");
    QTest::newRow("semicolon") << QStringLiteral("1;2") << QStringLiteral("3");
}

void TestWzGlobalParamGenerators::bivariatePairsReadAsTheirTexts()
{
    // The draw builds each pair's value from its two texts; it must be the value that reading
    // the pair text back gives, field for field.
    QFETCH(QString, x);
    QFETCH(QString, y);
    // The reference value comes from the full text form: both parts in brackets with U+201B
    // between them.
    const WzCalcValue read(QLatin1Char('(') + x + QChar(u'\u201B') + y + QLatin1Char(')'));
    QCOMPARE(everyField(WzGlobalParamWorker::bivariatePairValue(x, y)), everyField(read));
}

void TestWzGlobalParamGenerators::characterRanges()
{
    // A worker without a record is enough here, as the list depends only on the two codes.
    WzGlobalParamWorker worker;
    const QStringList wide = worker.charRangeList(0, 500);
    // 0 to 500 is cut to 32 to 132, which is 132 - 32 + 1 = 101 characters, starting at the blank.
    QCOMPARE(wide.size(), 101);
    QCOMPARE(wide.first(), QStringLiteral(" "));
    QCOMPARE(wide.last(), QString(QChar(char16_t(132))));
    // Codes given in reverse are swapped: 70 and 65 still read A to F.
    QCOMPARE(worker.charRangeList(70, 65).join(QString()), QStringLiteral("ABCDEF"));
    const QStringList greek = worker.charRangeList(0x3A0, 0x3C5);
    // U+03A2 is unassigned in Unicode and U+03C2 is the final form of sigma. Leaving out both
    // takes the 38 codes of the range down to 36.
    QVERIFY(!greek.contains(QString(QChar(char16_t(0x3A2)))));
    QVERIFY(!greek.contains(QString(QChar(char16_t(0x3C2)))));
    QCOMPARE(greek.size(), 0x3C5 - 0x3A0 + 1 - 2);
}

void TestWzGlobalParamGenerators::primesBeyondTheFirstThousand()
{
    WzGlobalParameters record;
    record.loadDefinition(
        typed("$a=prime(7900,8001)<br>$b=composite(7920,7999)"), QString(), false);
    const QStringList primes = valueTexts(*record.findWorker(QStringLiteral("$a")));
    // The thousandth prime is 7919, so the range runs from inside the first thousand to beyond it,
    // and a gap or a repeat at that point would show.
    QCOMPARE(primes,
        QStringList(
            {"7901", "7907", "7919", "7927", "7933", "7937", "7949", "7951", "7963", "7993"}));
    const QStringList composites = valueTexts(*record.findWorker(QStringLiteral("$b")));
    // 7927 and 7993 are primes past the thousandth, which a test of divisors could mistake for
    // composites. 7995 is divisible by 5.
    QVERIFY(!composites.contains(QStringLiteral("7927")));
    QVERIFY(!composites.contains(QStringLiteral("7993")));
    QVERIFY(composites.contains(QStringLiteral("7995")));
}

void TestWzGlobalParamGenerators::shufflingReportsWhereTheFirstValueWent()
{
    WzGlobalParameters record;
    record.loadDefinition(typed("$a=list(1,2)"), QString(), false);
    WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$a"));
    for (int round = 0; round < 20; ++round) {
        // Starting again from a, b, c each round means that the returned position always refers to
        // "a".
        worker->_values = {WzCalcValue(QStringLiteral("a")), WzCalcValue(QStringLiteral("b")),
            WzCalcValue(QStringLiteral("c"))};
        const int at = worker->shuffleValues();
        QVERIFY(at >= 0 && at < 3);
        QCOMPARE(withoutMarkers(worker->_values.at(at).toText()), QStringLiteral("a"));
    }
    worker->_values.clear();
    // -1 says that there is no first value to follow.
    QCOMPARE(worker->shuffleValues(), -1);
    // Without a record a worker has nothing to draw with, so it reports -1 even for a list that
    // has a value, and gives no integers.
    WzGlobalParamWorker orphan;
    orphan._values = {WzCalcValue(QStringLiteral("a"))};
    QCOMPARE(orphan.shuffleValues(), -1);
    QVERIFY(orphan.drawUniformIntegers(1, 6, 5).isEmpty());
}

void TestWzGlobalParamGenerators::remainingItemsComeOutAsRemovalTakesThem()
{
    // Shuffles and hands take the drawn rank out of a tree of counts; the positions must be
    // those that taking the item out of a plain list gives, or a stored seed deals other cards.
    QRandomGenerator generator(7);
    // The sizes include 0 and 1 and lie on and around powers of two, where the shape of a binary
    // tree changes: 63, 64, 65 and 128, 129.
    for (const int count : {0, 1, 2, 3, 5, 8, 63, 64, 65, 100, 128, 129, 1000, 4097}) {
        QList<int> list(count);
        for (int i = 0; i < count; ++i)
            list[i] = i;
        RemainingItems items(count);
        while (!list.isEmpty()) {
            QCOMPARE(items.size(), int(list.size()));
            const int rank = int(generator.bounded(int(list.size())));
            // A rank counts only the items still present. After 1 is taken from 0, 1, 2, rank 1
            // means item 2.
            QCOMPARE(items.takeAt(rank), list.takeAt(rank));
        }
        QCOMPARE(items.size(), 0);
    }
    // Taking from the front and from the back follows the two outer edges of the tree, which
    // random ranks seldom do all the way.
    RemainingItems first(6);
    for (int expected = 0; expected < 6; ++expected)
        QCOMPARE(first.takeAt(0), expected);
    RemainingItems last(6);
    for (int expected = 5; expected >= 0; --expected)
        QCOMPARE(last.takeAt(last.size() - 1), expected);
}

void TestWzGlobalParamGenerators::fixedSeedsRepeatTheirSequences()
{
    // The runtime's sequence from seed 1, the same on every platform.
    WzRuntimeRandom generator;
    QList<int> first;
    for (int i = 0; i < 5; ++i)
        first.append(generator.next());
    QCOMPARE(first, QList<int>({41, 18467, 6334, 26500, 19169}));
    // Seeding discards the five numbers already taken: the same seed has to give the same next
    // number from whatever position.
    generator.seed(77);
    const int a = generator.next();
    generator.seed(77);
    QCOMPARE(generator.next(), a);

    const auto drawTwice = [](const char *definition) {
        QStringList runs;
        for (int run = 0; run < 2; ++run) {
            // Both generators are set in each run, since hands, normal draws and series need not
            // all use the same one.
            seedRandomValues(42);
            WzRuntimeRandom::shared().seed(9);
            WzGlobalParameters record;
            runs.append(valueTexts(*drawn(record, QString::fromUtf8(definition))).join(u'|'));
        }
        return runs;
    };
    for (const char *definition :
        {"$a=hand(7)", "$a=randnormal(0,1,20)", "$a=timeseries(4,10,0.5,12)",
            "$a=randbivariate(10,40,0.5,10,0.8,12)", "$a=coprimes(1,50)"}) {
        const QStringList runs = drawTwice(definition);
        // Two empty runs would be equal as well, so the comparison means something only if values
        // came out.
        QVERIFY2(!runs.first().isEmpty(), definition);
        QCOMPARE(runs.at(0), runs.at(1));
    }
}

void TestWzGlobalParamGenerators::undefinedWholeArgumentGivesNoValues()
{
    WzGlobalParameters record;
    // Dividing by zero leaves the count undefined. The list must then be empty, not fall back to a
    // count of its own, and building again has to report failure.
    WzGlobalParamWorker *worker = drawn(record, QStringLiteral("$a=randbetween(1,6,1/0)"));
    QVERIFY(worker);
    QVERIFY(worker->_values.isEmpty());
    QVERIFY(!worker->buildPossibleValues());
}

void TestWzGlobalParamGenerators::stepListsReadAsTheirPlainLists_data()
{
    QTest::addColumn<QString>("definition");
    // States whether the list is expected to be held as steps, not whether its values are evenly
    // spaced.
    QTest::addColumn<bool>("steps");
    QTest::newRow("shuffle of whole numbers") << QStringLiteral("$a=shuffle(1,40)") << true;
    QTest::newRow("shuffle through zero") << QStringLiteral("$a=shuffle(-3,3)") << true;
    QTest::newRow("shuffle of halves") << QStringLiteral("$a=shuffle(0.5,7.5,0.5)") << true;
    QTest::newRow("shuffle of one step") << QStringLiteral("$a=shuffle(5)") << true;
    QTest::newRow("shuffleex from zero") << QStringLiteral("$a=shuffleex(0,1)") << true;
    QTest::newRow("shuffleex of halves") << QStringLiteral("$a=shuffleex(-2,2,0.5)") << true;
    QTest::newRow("shuffleex of quarters") << QStringLiteral("$a=shuffleex(0.25,5,0.25)") << true;
    QTest::newRow("long shuffleex") << QStringLiteral("$a=shuffleex(1,3000)") << true;
    QTest::newRow("selectfrom of steps") << QStringLiteral("$a=selectfrom(1,50,0.5)") << true;
    // The values run from just below to just above 10^15, so the two ways of printing whole
    // numbers meet within one list.
    QTest::newRow("steps across the plain whole limit")
        << QStringLiteral("$a=shuffleex(999999999999990,1000000000000005)") << true;
    QTest::newRow("shuffle of a list")
        << QStringLiteral("$a=shuffle(\"x\u201Ay\u201Az\")") << false;
}

void TestWzGlobalParamGenerators::stepListsReadAsTheirPlainLists()
{
    // Arithmetic steps are kept as numbers and made into values only when read; a list made
    // into plain values at any point must read, print, store and shuffle exactly the same.
    QFETCH(QString, definition);
    QFETCH(bool, steps);
    // What a run read at each step, and whether the list held steps when it was read.
    struct Run
    {
        QStringList trace;
        QList<bool> steps;
    };
    // Both runs do the same things from the same seeds. The one difference is that the plain run
    // turns its steps into values before each pick, so any gap between the traces comes from that.
    const auto run = [&definition](bool plain) {
        seedRandomValues(31);
        WzRuntimeRandom::shared().seed(5);
        WzGlobalParameters record;
        record.loadDefinition(typed(definition), QString(), false);
        WzGlobalParamWorker *worker = record.findWorker(QStringLiteral("$a"));
        Run result;
        QStringList &trace = result.trace;
        if (!worker)
            return result;
        // Adds five entries per call: state, current text, values, second value and count. The
        // values are thus third from the end right after a call, which the index size() - 3 below
        // relies on.
        const auto note = [&trace, &worker] {
            QStringList values;
            for (const WzCalcValue &value : worker->_values)
                values.append(value.toText());
            trace << worker->stateText() << worker->currentValueText(true, QString())
                  << values.join(u'|') << worker->evaluateText(1, QString())
                  << QString::number(worker->valueCount());
        };
        trace << record.current;
        for (int pick = 0; pick < 3; ++pick) {
            if (plain)
                worker->_values.materialised();
            // Noted before the reads, so the second and third entries also show that the reads and
            // picks of the round before left the steps as they were.
            result.steps << worker->_values.holdsSteps();
            note();
            QList<double> used;
            int pronumeral = -1;
            int greek = -1;
            worker->pickRandomValue(used, pronumeral, greek);
            note();
        }
        // A change in the middle of the list makes it plain, every other value as it was.
        const QStringList before = trace.at(trace.size() - 3).split(u'|');
        const qsizetype middle = worker->_values.size() / 2;
        // Writing one element cannot be expressed as a step, so the list has to give up its steps
        // here, in both runs.
        worker->_values[middle] = WzCalcValue(QStringLiteral("x"));
        result.steps << worker->_values.holdsSteps();
        note();
        QStringList after = trace.at(trace.size() - 3).split(u'|');
        if (after.size() != before.size()
            || after.at(middle) != WzCalcValue(QStringLiteral("x")).toText())
            trace << QStringLiteral("changed wrongly");
        // The old text is put back in the changed place; after that the two lists must match,
        // which shows that no neighbour moved.
        after[middle] = before.at(middle);
        if (after != before)
            trace << QStringLiteral("other values changed");
        // A regeneration builds the list anew and so brings the steps back, in the plain run too.
        record.regenerateIfDue();
        trace << record.current;
        result.steps << worker->_values.holdsSteps();
        note();
        // The stored state reads back as the same values.
        const QString values = trace.at(trace.size() - 3);
        record.loadDefinition(typed(definition), record.current, true);
        // Loading sets up the workers again, so the worker has to be looked up before it is read.
        worker = record.findWorker(QStringLiteral("$a"));
        if (!worker)
            return result;
        note();
        if (trace.at(trace.size() - 3) != values)
            trace << QStringLiteral("stored state reads otherwise");
        return result;
    };
    const Run kept = run(false);
    const Run plain = run(true);
    QVERIFY(!kept.trace.isEmpty());
    // Three picks, the change in the middle, the regeneration.
    QCOMPARE(kept.steps, QList<bool>({steps, steps, steps, false, steps}));
    // The plain run holds steps only after the regeneration, the one point that no conversion or
    // change comes between.
    QCOMPARE(plain.steps, QList<bool>({false, false, false, false, steps}));
    for (const QStringList &trace : {kept.trace, plain.trace}) {
        QVERIFY(!trace.contains(QStringLiteral("changed wrongly")));
        QVERIFY(!trace.contains(QStringLiteral("other values changed")));
        QVERIFY(!trace.contains(QStringLiteral("stored state reads otherwise")));
    }
    // Both runs read alike at every step.
    QCOMPARE(kept.trace, plain.trace);
}

void TestWzGlobalParamGenerators::wholeStepsPrintAsTheirValues_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("step");
    // The number of steps, so a list has one value more, and twice as many when negatives are
    // included.
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withNegatives");
    QTest::newRow("from one") << 1.0 << 1.0 << 30 << false;
    QTest::newRow("zero and its negative") << 0.0 << 1.0 << 3 << true;
    // Start and negative swap roles here: the first value is -0 and its negative is +0, and both
    // must print as the value class prints them.
    QTest::newRow("negative zero") << -0.0 << 2.0 << 2 << true;
    QTest::newRow("negative steps") << -1000.0 << 7.0 << 300 << true;
    QTest::newRow("downwards") << 5.0 << -3.0 << 8 << false;
    // The last value is 999999999999999, one below 10^15, so this row stays just inside the limit
    // that "across the limit" passes.
    QTest::newRow("below the plain whole limit") << 999999999999990.0 << 1.0 << 9 << true;
    QTest::newRow("lowest below the limit") << -999999999999999.0 << 1.0 << 2 << true;
    QTest::newRow("across the limit") << 999999999999995.0 << 1.0 << 9 << true;
    QTest::newRow("beyond the limit") << 1e15 << 1e15 << 3 << true;
    // Twelve steps of 10^14 reach 1.2 * 10^15, so the limit is crossed by the steps although the
    // start is 0.
    QTest::newRow("large steps") << 0.0 << 1e14 << 12 << false;
    QTest::newRow("halves") << 0.5 << 0.5 << 6 << true;
    QTest::newRow("whole start, fractional step") << 2.0 << 0.25 << 9 << true;
    QTest::newRow("tiny steps") << 0.0 << 1e-7 << 3 << false;
    // A count of -1 means an empty list. Zero would still leave one value, the start.
    QTest::newRow("no steps") << 1.0 << 1.0 << -1 << true;
}

void TestWzGlobalParamGenerators::wholeStepsPrintAsTheirValues()
{
    // Whole-number steps print straight from their numbers; the texts must be exactly those of
    // the values that the generators made before, under either decimal point.
    QFETCH(double, start);
    QFETCH(double, step);
    QFETCH(int, count);
    QFETCH(bool, withNegatives);
    WzParamValueList list;
    list.setSteps(start, step, count, withNegatives);
    QList<WzCalcValue> made;
    // The limit is included: a count of 3 from 0 gives 0, 1, 2, 3. Each value is calculated from
    // the start and not added up, so rounding errors do not build up.
    for (int k = 0; k <= count; ++k) {
        const double v = start + k * step;
        made.append(WzCalcValue(numberToText(v)));
        if (withNegatives)
            made.append(WzCalcValue(numberToText(-v)));
    }
    QCOMPARE(list.size(), made.size());
    // An empty list has no steps to hold, so the answer follows the sign of the count.
    QCOMPARE(list.holdsSteps(), count >= 0);
    for (qsizetype i = 0; i < made.size(); ++i)
        QCOMPARE(everyField(list.at(i)), everyField(made.at(i)));
    // The first separator belongs to the stored state, where commas are escaped, and the second to
    // the text shown to the reader, where they are not.
    const QString state = QStringLiteral("\u2020");
    const QString shown = QStringLiteral("\u201A\u2008");
    QCOMPARE(list.text(state, true), calcValuesText(made, state, true));
    QCOMPARE(list.text(shown, false), calcValuesText(made, shown, false));
    QCOMPARE(list.text(QStringLiteral(","), true), calcValuesText(made, QStringLiteral(","), true));
    QString prefix = QStringLiteral("$a:0:0:");
    // The text is added behind what the string already holds, so a caller can build a stored entry
    // in one string.
    list.appendText(prefix, state, true);
    QCOMPARE(prefix, QStringLiteral("$a:0:0:") + calcValuesText(made, state, true));
    QString plain;
    QString escaped;
    // Fills both texts in one call, each with its own separator; the results must equal those of
    // two separate calls.
    list.texts(shown, plain, state, escaped);
    QCOMPARE(plain, calcValuesText(made, shown, false));
    QCOMPARE(escaped, calcValuesText(made, state, true));
    // Printing reads the steps; it does not make the values.
    QCOMPARE(list.holdsSteps(), count >= 0);
    // toList() hands out the made values, which must print the same as the steps did.
    QCOMPARE(calcValuesText(list.toList(), state, true), calcValuesText(made, state, true));
}

QTEST_GUILESS_MAIN(TestWzGlobalParamGenerators)
#include "tst_wzglobalparamgenerators.moc"
