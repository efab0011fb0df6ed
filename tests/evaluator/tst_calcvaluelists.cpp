/*
 * Exercises the free functions that build, print, read back, search and sample lists of calculator
 * values. The slots make their own values in memory, so they can run in any order. Printing and
 * reading are checked as a pair: a list becomes separated text, the text is split, and the pieces
 * must give the same list. The random generator is shared state, so a sequence that has to repeat
 * is seeded immediately before it is drawn.
 */
#include "CalcTestValues.h"
#include "CalcValueLists.h"

#include "EngineMarkers.h"
#include "RandomValues.h"

#include <QSet>
#include <QTest>

using namespace CalcTestValues;

class TestCalcValueLists : public QObject
{
    Q_OBJECT

private slots:
    void appending();
    void textRoundTrip();
    void indexByText();
    void bivariateTexts_data();
    void bivariateTexts();
    void fieldValue();
    void randomElement();
};

void TestCalcValueLists::appending()
{
    WzCalcValue pair;
    appendNumberPair(pair, WzCalcNumber(1.0), WzCalcNumber(2.0));
    QVERIFY(pair.m_single);
    QVERIFY(pair.m_bivariate);
    appendNumberPair(pair, WzCalcNumber(3.0), WzCalcNumber(4.0));
    // One pair counts as both single and bivariate; the second pair clears only the single flag.
    QVERIFY(!pair.m_single);
    QCOMPARE(pair.m_yElements.size(), 2);

    QList<WzCalcValue> values;
    appendCalcValue(values, WzCalcValue(1.0));
    appendCalcValues(values, {WzCalcValue(2.0), WzCalcValue(3.0)});
    appendCalcValueFromText(values, QStringLiteral("7"));
    QCOMPARE(values.size(), 4);
    QCOMPARE(values.at(2).toDouble(), 3.0);
    QCOMPARE(values.at(3).toDouble(), 7.0);
    QVERIFY(values.at(3).m_single);
}

void TestCalcValueLists::textRoundTrip()
{
    const QString withComma = QStringLiteral("say \"a, b\"");
    const QList<WzCalcValue> values {
        WzCalcValue(2.5), WzCalcValue(textElement(withComma)), WzCalcValue(-4.0)};
    const QString text = calcValuesText(values, QStringLiteral(","), true);
    QCOMPARE(text.count(QLatin1Char(',')), 2);
    // The comma inside the text element is written as U+2021. Only the two separators remain as
    // commas, so a plain split yields three pieces.
    QVERIFY(text.contains(QChar(u'\u2021')));
    QCOMPARE(calcValuesText(values, QStringLiteral(";"), false).count(QLatin1Char(',')), 1);

    // The old entry 99 must vanish: reading replaces the list, giving three values and not four.
    QList<WzCalcValue> readBack {WzCalcValue(99.0)};
    setCalcValuesFromStrings(readBack, text.split(QLatin1Char(',')));
    QCOMPARE(readBack.size(), 3);
    QCOMPARE(readBack.at(0).toDouble(), 2.5);
    QCOMPARE(readBack.at(1).toText(), values.at(1).toText());
    QCOMPARE(readBack.at(2).toDouble(), -4.0);

    QCOMPARE(calcValuesText({}, QStringLiteral(","), true), QString());
    QCOMPARE(calcValuesText({WzCalcValue(1.0)}, QStringLiteral(","), true), QStringLiteral("1"));
}

void TestCalcValueLists::indexByText()
{
    const QList<WzCalcValue> values {WzCalcValue(textElement("x")), WzCalcValue(3.0),
        WzCalcValue(textElement("Abc")), WzCalcValue(3.0)};
    // The number 3 is found through its text, and of the equal entries at 1 and 3 the first wins.
    QCOMPARE(indexOfCalcValueText(values, QStringLiteral("3")), 1);
    QCOMPARE(indexOfCalcValueText(values, values.at(2).toText()), 2);
    QCOMPARE(indexOfCalcValueText(values, values.at(2).toText().toLower()), -1);
    QCOMPARE(indexOfCalcValueText({}, QStringLiteral("3")), -1);
}

void TestCalcValueLists::bivariateTexts_data()
{
    QTest::addColumn<WzCalcValue>("value");
    QTest::addColumn<QStringList>("expected");

    const QString mark = QChar(EngineMarker::SecondListSeparator);
    WzCalcValue pairs;
    appendNumberPair(pairs, WzCalcNumber(1.0), WzCalcNumber(2.0));
    appendNumberPair(pairs, WzCalcNumber(3.0), WzCalcNumber(4.5));
    QTest::newRow("two pairs") << pairs << QStringList {"(1" + mark + "2)", "(3" + mark + "4.5)"};
    WzCalcValue uneven = pairs;
    // Three x values against two y values: uneven lists give no texts at all, not the two complete
    // pairs.
    uneven.m_elements.append(WzCalcNumber(5.0));
    QTest::newRow("3 and 2") << uneven << QStringList {};
    QTest::newRow("plain list") << numbers({1, 2}) << QStringList {};
    WzCalcValue none;
    none.m_bivariate = true;
    QTest::newRow("no pairs") << none << QStringList {};
}

void TestCalcValueLists::bivariateTexts()
{
    QFETCH(WzCalcValue, value);
    QFETCH(QStringList, expected);
    // The leading :: is needed because the slot of the same name hides the free function.
    QCOMPARE(::bivariateTexts(value), expected);
}

void TestCalcValueLists::fieldValue()
{
    QCOMPARE(::fieldValue(WzCalcValue(6.0), QStringLiteral("a")), QStringLiteral("6"));
}

void TestCalcValueLists::randomElement()
{
    QCOMPARE(randomElementValue(WzCalcValue()), undefinedNumber);
    seedRandomValues(1);
    for (int i = 0; i < 20; ++i)
        QCOMPARE(randomElementValue(WzCalcValue(8.0)), 8.0);

    // Every element is drawn, frequencies do not weight the draw, and a seed repeats it.
    const WzCalcValue value
        = elements({withFrequency(WzCalcNumber(1), 1000), WzCalcNumber(2), WzCalcNumber(3)});
    seedRandomValues(29);
    QList<double> first;
    for (int i = 0; i < 300; ++i)
        first.append(randomElementValue(value));
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(QSet<double>(first.cbegin(), first.cend()), (QSet<double> {1, 2, 3}));
    // Equal chances give about 100 ones in 300 draws, while weighting by the frequency 1000 would
    // give about 299.
    QVERIFY(first.count(1.0) < 200);
    seedRandomValues(29);
    for (int i = 0; i < 300; ++i)
        QCOMPARE(randomElementValue(value), first.at(i));
}

QTEST_GUILESS_MAIN(TestCalcValueLists)
#include "tst_calcvaluelists.moc"
