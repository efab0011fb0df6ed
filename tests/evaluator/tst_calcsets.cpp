/*
 * Tests the set and list operations of CalcSets: counting, membership, intersection, complement,
 * subsets, joining, merging, frequency tables and prime factors. Inputs come from the
 * CalcTestValues builders, and list results are compared through dump, which puts order, values
 * and frequencies into one text. Several rows fix the difference between an empty set and an
 * undefined value, which are easily confused as neither has elements. A last test runs the
 * operations that look for equal elements on a long list and limits the time they take.
 */
#include "CalcSets.h"
#include "CalcTestValues.h"

#include "EngineMarkers.h"
#include "NumberText.h"
#include "CpuTimer.h"

#include <QTest>

using namespace CalcTestValues;

class TestCalcSets : public QObject
{
    Q_OBJECT

private slots:
    void countsByValue_data();
    void countsByValue();
    void membership_data();
    void membership();
    void intersectionAndComplement_data();
    void intersectionAndComplement();
    void subsets_data();
    void subsets();
    void joinAndPairs();
    void consonantsAreWholeLetters_data();
    void consonantsAreWholeLetters();
    void mergeKeepsFirstOccurrences();
    void frequencyTable();
    void mostCommon_data();
    void mostCommon();
    void primeFactors_data();
    void primeFactors();
    void longListsStayFast();
};

void TestCalcSets::countsByValue_data()
{
    QTest::addColumn<WzCalcValue>("container");
    QTest::addColumn<WzCalcValue>("item");
    QTest::addColumn<double>("expected");

    QTest::newRow("two twos") << numbers({1, 2, 2, 3}) << WzCalcValue(2.0) << 2.0;
    // Frequencies are added up rather than elements counted: one plain 2 and one 2 with frequency
    // 3 make 4.
    QTest::newRow("frequency counts")
        << elements({WzCalcNumber(1), WzCalcNumber(2), withFrequency(WzCalcNumber(2), 3)})
        << WzCalcValue(2.0) << 4.0;
    // An undefined item acts as "no filter", so the result is the size of the whole list and not
    // 0.
    QTest::newRow("undefined item counts all") << numbers({1, 2, 3}) << WzCalcValue() << 3.0;
    QTest::newRow("the value itself") << numbers({5}) << WzCalcValue(5.0) << 1.0;
    QTest::newRow("none") << numbers({1, 2}) << WzCalcValue(7.0) << 0.0;
    QTest::newRow("empty container") << WzCalcValue() << WzCalcValue(7.0) << 0.0;
    QTest::newRow("texts by print")
        << texts({"a", "b", "a"}) << WzCalcValue(textElement("a")) << 2.0;
}

void TestCalcSets::countsByValue()
{
    QFETCH(WzCalcValue, container);
    QFETCH(WzCalcValue, item);
    QFETCH(double, expected);
    QCOMPARE(CalcSets::count(container, item).toDouble(), expected);
}

void TestCalcSets::membership_data()
{
    QTest::addColumn<WzCalcValue>("container");
    QTest::addColumn<WzCalcValue>("item");
    QTest::addColumn<bool>("expected");

    // Equality is approximate: a difference of 0.000000001 still matches, while 0.001 in the next
    // row does not.
    QTest::newRow("within tolerance") << numbers({1, 2, 3}) << WzCalcValue(2.000000001) << true;
    QTest::newRow("outside tolerance") << numbers({1, 2, 3}) << WzCalcValue(2.001) << false;
    QTest::newRow("texts are case-sensitive")
        << texts({"a", "b"}) << WzCalcValue(textElement("A")) << false;
    QTest::newRow("text found") << texts({"a", "b"}) << WzCalcValue(textElement("b")) << true;
    // The item is "b" wrapped in the text run markers, while the container holds a bare "b". They
    // must match, so the markers may not take part in the comparison.
    QTest::newRow("markers stripped from the item")
        << texts({"a", "b"})
        << WzCalcValue(textElement(QChar(EngineMarker::TextRunOpen) + QStringLiteral("b")
               + QChar(EngineMarker::TextRunClose)))
        << true;
    QTest::newRow("empty container") << WzCalcValue() << WzCalcValue(1.0) << false;
}

void TestCalcSets::membership()
{
    QFETCH(WzCalcValue, container);
    QFETCH(WzCalcValue, item);
    QFETCH(bool, expected);
    QCOMPARE(CalcSets::contains(container, item), expected);
}

void TestCalcSets::intersectionAndComplement_data()
{
    QTest::addColumn<WzCalcValue>("a");
    QTest::addColumn<WzCalcValue>("b");
    QTest::addColumn<QString>("intersection");
    QTest::addColumn<QString>("complement");

    // The two operations treat an empty outcome differently. An intersection without elements is
    // the empty set "{}", but a complement without elements is undefined, as the row with equal
    // lists shows.
    QTest::newRow("disjoint") << numbers({1, 2}) << numbers({3, 4}) << "{}"
                              << "1 2";
    QTest::newRow("equal") << numbers({1, 2}) << numbers({1, 2}) << "1 2"
                           << "Undefined";
    // The order of b has no influence: b lists 1 before 3, yet the intersection is "3 1" because a
    // has them that way round.
    QTest::newRow("overlap keeps a's order") << numbers({4, 3, 2, 1}) << numbers({1, 3, 5}) << "3 1"
                                             << "4 2";
    QTest::newRow("one-element b") << numbers({1, 2, 3}) << numbers({2}) << "2"
                                   << "1 3";
    QTest::newRow("texts") << texts({"x", "y"}) << texts({"y"}) << "y"
                           << "x";
    QTest::newRow("empty a") << WzCalcValue() << numbers({1}) << "{}"
                             << "Undefined";
}

void TestCalcSets::intersectionAndComplement()
{
    QFETCH(WzCalcValue, a);
    QFETCH(WzCalcValue, b);
    QFETCH(QString, intersection);
    QFETCH(QString, complement);
    const WzCalcValue common = CalcSets::intersection(a, b);
    QCOMPARE(dump(common), intersection);
    // dump shows the set flag just for an empty result, so it is checked here for rows with
    // elements too.
    QVERIFY(common.m_isSet);
    const WzCalcValue rest = CalcSets::complement(a, b);
    QCOMPARE(dump(rest), complement);
    QCOMPARE(rest.isUndefined(), complement == QLatin1String("Undefined"));
}

void TestCalcSets::subsets_data()
{
    QTest::addColumn<WzCalcValue>("container");
    QTest::addColumn<WzCalcValue>("candidate");
    QTest::addColumn<bool>("subset");
    QTest::addColumn<bool>("proper");

    // The container is the first argument and the candidate the second. Order within the lists
    // does not matter.
    QTest::newRow("reordered part") << numbers({1, 2, 3}) << numbers({3, 1}) << true << true;
    QTest::newRow("same elements") << numbers({1, 2}) << numbers({2, 1}) << true << false;
    QTest::newRow("outsider") << numbers({1, 2}) << numbers({2, 5}) << false << false;
    // A candidate without elements is a subset, and a proper one as the container has elements,
    // although the same default value counts as undefined elsewhere.
    QTest::newRow("no elements") << numbers({1, 2}) << WzCalcValue() << true << true;
}

void TestCalcSets::subsets()
{
    QFETCH(WzCalcValue, container);
    QFETCH(WzCalcValue, candidate);
    QFETCH(bool, subset);
    QFETCH(bool, proper);
    QCOMPARE(CalcSets::isSubset(container, candidate), subset);
    QCOMPARE(CalcSets::isProperSubset(container, candidate), proper);
}

void TestCalcSets::joinAndPairs()
{
    // Joining appends the second list to the first, keeps the frequency 2 and allows numbers and
    // texts side by side.
    const WzCalcValue joined
        = CalcSets::join(elements({withFrequency(WzCalcNumber(1), 2)}), texts({"a", "b"}));
    QCOMPARE(dump(joined), QStringLiteral("1:2 a b"));

    // Pairs need equally long lists; with 3 against 2 elements the result is undefined and nothing
    // is cut off.
    QVERIFY(CalcSets::toBivariate(numbers({1, 2, 3}), numbers({4, 5})).isUndefined());
    const WzCalcValue pairs = CalcSets::toBivariate(numbers({1, 2}), numbers({4, 5}));
    QVERIFY(pairs.m_bivariate);
    QCOMPARE(dump(pairs), QStringLiteral("1 2"));
    // dump prints the x elements alone, so the y elements need checks of their own.
    QCOMPARE(pairs.m_yElements.size(), 2);
    QCOMPARE(pairs.m_yElements.at(1).toDouble(), 5.0);
}

void TestCalcSets::consonantsAreWholeLetters_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("expected");

    // Vowels are left out in Greek as well as Latin, which removes Ω but keeps β, and y does not
    // count as a consonant.
    QTest::newRow("example") << QStringList {"a", "b", "y", QString::fromUtf16(u"β"),
        QString::fromUtf16(u"Ω")}
                             << QString::fromUtf16(u"b β");
    // An element has to be exactly one letter. "bc" consists of consonants but is dropped, while
    // capitals are accepted.
    QTest::newRow("two letters are no consonant") << QStringList {"bc", "xz", "B", "Z"} << "B Z";
    QTest::newRow("empty and digits") << QStringList {"", "1"} << "Undefined";
}

void TestCalcSets::consonantsAreWholeLetters()
{
    QFETCH(QStringList, items);
    QFETCH(QString, expected);
    WzCalcValue value = texts(items);
    // A number is added to each row and appears in no expected text, so elements that are not text
    // must be skipped.
    value.appendNumber(WzCalcNumber(4.0));
    QCOMPARE(dump(CalcSets::consonants(value)), expected);
}

void TestCalcSets::mergeKeepsFirstOccurrences()
{
    // The three values near 3 merge into "3:3" and the two ones into "1:2". The result follows the
    // first occurrences and is not sorted.
    WzCalcValue value = numbers({3, 1, 3.000000001, 2, 1, 3});
    value.m_elements[1].m_decimalPlaces = 2;
    CalcSets::mergeEqualElements(value);
    QCOMPARE(dump(value), QStringLiteral("3:3 1:2 2"));
    // Positions keep their own places: the second position held places 2 before and after.
    QCOMPARE(value.m_elements.at(1).m_decimalPlaces, 2);
    // Index 2 held 3.000000001 before the merge and holds 2 after it. Its places must be 6, not
    // the 2 given to its neighbour.
    QCOMPARE(value.m_elements.at(2).m_decimalPlaces, 6);

    WzCalcValue empty;
    CalcSets::mergeEqualElements(empty);
    QVERIFY(empty.m_elements.isEmpty());

    // The frequencies themselves become the elements: 7 with frequency 3 and a single 8 give "3
    // 1".
    QCOMPARE(
        dump(CalcSets::frequencies(elements({withFrequency(WzCalcNumber(7), 3), WzCalcNumber(8)}))),
        QStringLiteral("3 1"));
}

void TestCalcSets::frequencyTable()
{
    // Unlike mergeEqualElements, the table is sorted by value, so 3 moves to the end although it
    // came first.
    QCOMPARE(dump(CalcSets::frequencyTable(numbers({3, 1, 3, 2}))), QStringLiteral("1 2 3:2"));
    // The 5 with frequency 0 disappears from the table, and the two entries for 4 add up to 2 + 1
    // = 3.
    QCOMPARE(dump(CalcSets::frequencyTable(elements({withFrequency(WzCalcNumber(5), 0),
                 withFrequency(WzCalcNumber(4), 2), WzCalcNumber(4)}))),
        QStringLiteral("4:3"));
    QCOMPARE(dump(CalcSets::frequencyTable(WzCalcValue())), QStringLiteral("Undefined"));
}

void TestCalcSets::mostCommon_data()
{
    QTest::addColumn<WzCalcValue>("value");
    QTest::addColumn<QString>("expected");

    // All values that share the highest count are returned, without their frequency: the result is
    // "2 3", not "2:2 3:2". If no value repeats, the whole list comes back.
    QTest::newRow("two tied") << numbers({1, 2, 2, 3, 3}) << "2 3";
    QTest::newRow("one element") << numbers({4}) << "4";
    QTest::newRow("all distinct") << numbers({5, 6}) << "5 6";
    QTest::newRow("empty") << WzCalcValue() << "Undefined";
    // One element with frequency 3 beats two separate elements of 2.
    QTest::newRow("frequencies count")
        << elements({withFrequency(WzCalcNumber(1), 3), WzCalcNumber(2), WzCalcNumber(2)}) << "1";
    QTest::newRow("texts") << texts({"a", "b", "b"}) << "b";
}

void TestCalcSets::mostCommon()
{
    QFETCH(WzCalcValue, value);
    QFETCH(QString, expected);
    QCOMPARE(dump(CalcSets::mostCommon(value)), expected);
}

void TestCalcSets::primeFactors_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("listed");

    // Grouped output carries the exponent as frequency: 360 = 2^3 * 3^2 * 5 gives "2:3 3:2 5". The
    // listed form repeats the factor instead.
    QTest::newRow("360") << 360 << "2:3 3:2 5"
                         << "2 2 2 3 3 5";
    // 1 has no prime factors but yields itself, and negative input yields 1 as well, so the result
    // is not empty.
    QTest::newRow("1") << 1 << "1"
                       << "1";
    QTest::newRow("negative") << -12 << "1"
                              << "1";
    QTest::newRow("prime") << 7919 << "7919"
                           << "7919";
    // Beyond the first thousand primes the factors are still found.
    QTest::newRow("7927 x 2") << 7927 * 2 << "2 7927"
                              << "2 7927";
    // 46337 squared is 2147117569, just within int. A trial divisor squared in int would overflow
    // from 46341 on.
    QTest::newRow("square of a large prime") << 46337 * 46337 << "46337:2"
                                             << "46337 46337";
    // 2147483647 is prime, so the search has to end without finding a divisor, and without
    // overflowing at the top of the int range.
    QTest::newRow("largest int") << 2147483647 << "2147483647"
                                 << "2147483647";
}

void TestCalcSets::primeFactors()
{
    QFETCH(int, n);
    QFETCH(QString, grouped);
    QFETCH(QString, listed);
    QCOMPARE(dump(CalcSets::primeFactors(n, true)), grouped);
    QCOMPARE(dump(CalcSets::primeFactors(n, false)), listed);
}

void TestCalcSets::longListsStayFast()
{
    // Distinct elements in every operation that looks for equals: a walk over the list per
    // element would take minutes here.
    QList<double> items;
    // Steps of 0.5 are exact in binary and far wider than the tolerance for equality, so no two
    // elements may merge.
    for (int i = 0; i < 100000; ++i)
        items.append(i * 0.5);
    const WzCalcValue many = numbers(items);
    CpuTimer timer;
    timer.start();
    // mergeEqualElements changes its argument, so it works on a copy and the later calls still get
    // the untouched list.
    WzCalcValue merged = many;
    CalcSets::mergeEqualElements(merged);
    QCOMPARE(merged.m_elements.size(), 100000);
    // With distinct elements each occurs once and ties for the highest count, so the full list is
    // expected back.
    QCOMPARE(CalcSets::mostCommon(many).m_elements.size(), 100000);
    QCOMPARE(CalcSets::intersection(many, many).m_elements.size(), 100000);
    QCOMPARE(CalcSets::complement(many, many).m_elements.size(), 0);
    QVERIFY(CalcSets::isSubset(many, many));
    // One time limit covers the five operations together. The message prints the measured time
    // when the limit is exceeded.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_GUILESS_MAIN(TestCalcSets)
#include "tst_calcsets.moc"
