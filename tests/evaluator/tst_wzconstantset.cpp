/*
 * Checks how a constant set steps its values under animation, how it is copied and stored as text,
 * and how the number texts beneath it are added, read, classified and reduced. The animation tests
 * set a name in _currentlyAnimated, call animateTimer() by hand instead of waiting for the timer,
 * and compare the texts found after the ticks. The table-driven tests come in pairs, where a slot
 * ending in _data fills the rows and the slot of the same name fetches one row per run. Tests that
 * need a set build their own, so no state passes between tests.
 */
#include "WzConstantSet.h"

#include "ConstantValueText.h"
#include "NumberText.h"
#include "WzConstant.h"
#include "WzKeyedArchive.h"
#include "WzNumberText.h"
#include "WzVariable.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// Decimal texts as the locale writes them.
QString local(const char *text)
{
    // Where the system writes a decimal comma, "9.75" becomes "9,75" here, so the expected texts
    // hold on such a machine too.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), systemDecimalPoint());
}

// The text is read after the tick, so the start value is not in the list and entry 0 is the result
// of the first tick.
QStringList animate(WzConstantSet &set, int index, int ticks)
{
    QStringList values;
    for (int i = 0; i < ticks; ++i) {
        set.animateTimer();
        values.append(set.constants[index]->value);
    }
    return values;
}

} // namespace

// QtTest runs the private slots in the order of their declaration and finds a table by name, so a
// test and its _data slot must be renamed together.
class TestWzConstantSet : public QObject
{
    Q_OBJECT

private slots:
    void newSetHoldsStartValues();
    void animatingVCountsWholeSteps();
    void animatingAConstantRunsItsSteps();
    void animatingAConstantTurnsBack();
    void animatingAVariable_data();
    void animatingAVariable();
    void unknownNameOnlyCounts();
    void copyingAConstantKeepsItsLabel();
    void keyedTextRoundTrip();

    void constantValueText_data();
    void constantValueText();
    void numberTextSums_data();
    void numberTextSums();
    void textToDouble_data();
    void textToDouble();
    void numberTextKind_data();
    void numberTextKind();
    void reduceFraction_data();
    void reduceFraction();
};

void TestWzConstantSet::newSetHoldsStartValues()
{
    WzConstantSet set;
    const QStringList labels = {"a", "b", "c", "d", "m", "k", "v"};
    for (int i = 0; i < WzConstantSet::constantCount; ++i) {
        QCOMPARE(set.constants[i]->label, labels.at(i));
        // Index 6 is v, the one constant that starts at 36 instead of 1.
        QCOMPARE(set.constants[i]->value, i == 6 ? QStringLiteral("36") : QStringLiteral("1"));
        QCOMPARE(set.constants[i]->savedValue, set.constants[i]->value);
        QCOMPARE(set.constants[i]->delta, QStringLiteral("1"));
        QCOMPARE(set.constants[i]->owner, &set);
    }
    const QStringList names = {"x", "y", "z", "r", "t", "th", "ph"};
    for (int i = 0; i < WzConstantSet::variableCount; ++i) {
        QCOMPARE(set.variables[i]->name, names.at(i));
        QCOMPARE(set.variables[i]->value, QStringLiteral("0"));
        QCOMPARE(set.variables[i]->step, 0.25);
    }
    // A new set must not tick by itself; the tests below rely on this when they count their own
    // ticks.
    QVERIFY(!set.timer.isActive());
}

// With Reverse left at its start value the count turns at both ends: 36 ticks up to 36, 36 ticks
// down to 0, then 1 and 2 again, which makes 74. The count starts at 1 although v itself holds 36.
void TestWzConstantSet::animatingVCountsWholeSteps()
{
    WzConstantSet set;
    set._currentlyAnimated = QStringLiteral("v");
    QStringList upAndBack;
    for (int i = 1; i <= 36; ++i)
        upAndBack.append(QString::number(i));
    for (int i = 35; i >= 0; --i)
        upAndBack.append(QString::number(i));
    upAndBack.append({"1", "2"});
    QCOMPARE(animate(set, 6, 74), upAndBack);

    WzConstantSet once;
    once._currentlyAnimated = QStringLiteral("v");
    // Without turning back, the tick after 36 goes to 1 and not to 0, so a round is 36 ticks long
    // and 0 does not appear.
    once.Reverse = false;
    const QStringList values = animate(once, 6, 38);
    QCOMPARE(values.at(35), QStringLiteral("36"));
    QCOMPARE(values.at(36), QStringLiteral("1"));
    QCOMPARE(values.at(37), QStringLiteral("2"));
}

void TestWzConstantSet::animatingAConstantRunsItsSteps()
{
    // Steps -5 to 5 around the start value 1, then from -5 again.
    WzConstantSet set;
    set._currentlyAnimated = QStringLiteral("a");
    set.Reverse = false;
    // Five ticks lead from 2 to 6, the next eleven run from -4 to 6, and the seventeenth starts
    // the round again. The default of five steps to each side is therefore part of what is
    // checked.
    QCOMPARE(animate(set, 0, 17),
        QStringList({"2", "3", "4", "5", "6", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5",
            "6", "-4"}));
}

// Two steps to each side of pi/4 reach 5pi/12 at the top and pi/12 at the bottom. The end values
// come once per turn, and the texts stay reduced multiples of pi: pi/4 + pi/12 is 4pi/12, written
// pi/3.
void TestWzConstantSet::animatingAConstantTurnsBack()
{
    WzConstantSet set;
    set._currentlyAnimated = QStringLiteral("b");
    set.NumberOfSteps = 2;
    // The steps are counted from savedValue, so the start is set there. The constant's value still
    // holds 1 and has no effect on the expected texts.
    set.constants[1]->savedValue = QStringLiteral("pi/4");
    set.constants[1]->delta = QStringLiteral("pi/12");
    QCOMPARE(animate(set, 1, 9),
        QStringList({"pi/3", "5pi/12", "pi/3", "pi/4", "pi/6", "pi/12", "pi/6", "pi/4", "pi/3"}));
}

void TestWzConstantSet::animatingAVariable_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("descending");

    // One step up from 9.9 would be 10.15. The expected 9.75 is one step down from 10, not from
    // 9.9, which would give 9.65, so the turn happens at the limit itself.
    QTest::newRow("turns below the top")
        << local("9.9") << true << QStringList {local("9.75"), local("9.5")} << true;
    // The tick that passes the top lands on -10 exactly, and the 0.15 by which it went too far is
    // not carried over.
    QTest::newRow("starts again at the bottom")
        << local("9.9") << false << QStringList {"-10", local("-9.75")} << false;
    QTest::newRow("climbs") << "0" << true << QStringList {local("0.25"), local("0.5")} << false;
}

void TestWzConstantSet::animatingAVariable()
{
    QFETCH(QString, start);
    QFETCH(bool, reverse);
    QFETCH(QStringList, values);
    QFETCH(bool, descending);

    WzConstantSet set;
    set._currentlyAnimated = QStringLiteral("x");
    set.Reverse = reverse;
    set.variables[0]->value = start;
    QStringList seen;
    for (int i = 0; i < values.size(); ++i) {
        set.animateTimer();
        seen.append(set.variables[0]->value);
    }
    QCOMPARE(seen, values);
    // The direction is kept in the variable, so after a turn the next tick goes on downwards.
    QCOMPARE(set.variables[0]->descending, descending);
}

// A name that matches no constant or variable must still advance the counter and emit the signal
// once per tick, with the name as its first argument, while the values stay as they were.
void TestWzConstantSet::unknownNameOnlyCounts()
{
    WzConstantSet set;
    set._currentlyAnimated = QStringLiteral("q");
    QSignalSpy ticks(&set, &WzConstantSet::animateTick);
    set.animateTimer();
    set.animateTimer();
    QCOMPARE(set.currentAnimateInc, 2);
    QCOMPARE(ticks.size(), 2);
    QCOMPARE(ticks.at(0).at(0).toString(), QStringLiteral("q"));
    for (const WzConstant *constant : set.constants)
        QCOMPARE(constant->value, constant->savedValue);
    QCOMPARE(set.variables[0]->value, QStringLiteral("0"));
}

// The two ways of copying differ. The copy constructor takes the label and the owner along but
// leaves savedValue empty, while copyFrom() keeps the target's own label and savedValue and takes
// over the value.
void TestWzConstantSet::copyingAConstantKeepsItsLabel()
{
    WzConstantSet set;
    WzConstant &b = *set.constants[1];
    b.value = QStringLiteral("pi");
    b.delta = QStringLiteral("pi/2");
    b.active = true;
    const WzConstant copy(b);
    QCOMPARE(copy.label, QStringLiteral("b"));
    QCOMPARE(copy.value, QStringLiteral("pi"));
    QCOMPARE(copy.delta, QStringLiteral("pi/2"));
    QCOMPARE(copy.active, true);
    QCOMPARE(copy.owner, &set);
    QCOMPARE(copy.savedValue, QString());

    WzConstant &c = *set.constants[2];
    c.copyFrom(b);
    QCOMPARE(c.label, QStringLiteral("c"));
    QCOMPARE(c.savedValue, QStringLiteral("1"));
    QCOMPARE(c.value, QStringLiteral("pi"));
}

void TestWzConstantSet::keyedTextRoundTrip()
{
    WzConstantSet set;
    set.constants[4]->value = QStringLiteral("3pi/4");
    set.constants[4]->delta = QStringLiteral("pi/8");
    set.NumberOfSteps = 9;
    set._currentlyAnimated = QStringLiteral("m");
    // The 7 differs from the start value 1, so the last check can tell a constant that was stored
    // from one that was left out.
    set.constants[5]->value = QStringLiteral("7");

    WzConstantSet read;
    read.fromKeyedText(set.toKeyedText(WzKeyedArchive::WriteVerbose));
    QCOMPARE(read.constants[4]->value, QStringLiteral("3pi/4"));
    QCOMPARE(read.constants[4]->delta, QStringLiteral("pi/8"));
    QCOMPARE(read.constants[4]->label, QStringLiteral("m"));
    QCOMPARE(read.NumberOfSteps, 9);
    QCOMPARE(read._currentlyAnimated, QStringLiteral("m"));
    // Only a to m are stored.
    QCOMPARE(read.constants[5]->value, QStringLiteral("1"));
}

// The expected value is start + steps * step, kept exact where both share the same constant
// factors: 2/3 - 4 * 1/3 = -2/3, and a + 2 * a/2 = 2a. Where the factors differ, as with pi and e,
// the sum becomes a decimal, and a start that cannot be read gives an empty text.
void TestWzConstantSet::constantValueText_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("value");

    QTest::newRow("multiples of pi reduce") << "pi/4"
                                            << "pi/12" << 2 << "5pi/12";
    QTest::newRow("decimal step") << "1" << local("0.5") << 3 << local("2.5");
    QTest::newRow("decimal step with a dot") << "1"
                                             << "0.5" << 3 << local("2.5");
    QTest::newRow("pi and e give a decimal") << "pi"
                                             << "e" << 1 << numberToFixedText(M_PI + M_E, -1);
    QTest::newRow("steps back") << "2/3"
                                << "1/3" << -4 << "-2/3";
    QTest::newRow("no steps") << "3pi/4"
                              << "pi" << 0 << "3pi/4";
    QTest::newRow("fraction steps to a whole number") << "1/2"
                                                      << "1/2" << 3 << "2";
    QTest::newRow("constant factor") << "a"
                                     << "a/2" << 2 << "2a";
    QTest::newRow("start that is not a number") << "x"
                                                << "1" << 1 << "";
    // The markers around the start are accepted on input but do not come back in the result.
    QTest::newRow("start in value markers")
        << QStringLiteral("\u251Cpi\u2524") << "pi" << 1 << "2pi";
}

void TestWzConstantSet::constantValueText()
{
    QFETCH(QString, start);
    QFETCH(QString, step);
    QFETCH(int, steps);
    QFETCH(QString, value);

    WzConstantSet set;
    WzConstant &constant = *set.constants[0];
    constant.savedValue = start;
    constant.delta = step;
    // The leading colons are needed because the slot of the same name hides the free function
    // inside the class. The other table tests below do the same.
    QCOMPARE(::constantValueText(constant, steps), value);
}

// A zero has no factors of its own and takes those of the other side, but a sum that cancels keeps
// them: pi/4 - pi/4 is written 0pi, not 0.
void TestWzConstantSet::numberTextSums_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<bool>("isNumber");

    QTest::newRow("zero takes the other's factors") << "0"
                                                    << "pi/3"
                                                    << "pi/3" << true;
    QTest::newRow("quarters of pi") << "pi/4"
                                    << "pi/4"
                                    << "pi/2" << true;
    QTest::newRow("to zero") << "pi/4"
                             << "-pi/4"
                             << "0pi" << true;
    QTest::newRow("different constants have no exact sum") << "a/2"
                                                           << "b/2"
                                                           << "" << false;
    QTest::newRow("two slashes") << "1"
                                 << "1/2/3"
                                 << "" << false;
    QTest::newRow("exact and decimal") << "1/2"
                                       << "0.25" << local("0.75") << true;
    // Numbers beyond the whole numbers of a term are added as decimals, never wrapped.
    QTest::newRow("huge numerator") << "4000000000"
                                    << "1/3" << numberToFixedText(4e9 + 1 / 3.0, -1) << true;
}

void TestWzConstantSet::numberTextSums()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, sum);
    QFETCH(bool, isNumber);

    WzNumberText text;
    text.setText(first);
    // add() reports whether the sum could be formed and replaces the text with it. On failure the
    // old text is not kept but emptied.
    QCOMPARE(text.add(second), isNumber);
    QCOMPARE(text.text, sum);
}

// Two kinds of failure are kept apart: a text that is no number reads as 0, whereas a division by
// zero or a value too large for a double gives undefinedNumber. A value too small for a double is
// simply 0.
void TestWzConstantSet::textToDouble_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("fraction of pi") << "3pi/4" << 2.356194490192345;
    QTest::newRow("scientific notation") << "1e5" << 100000.0;
    QTest::newRow("scientific notation in capitals") << "2.5E-3" << 0.0025;
    // An e counts as an exponent mark only where an exponent follows it, so 1e5 is 100000 while 2e
    // is twice Euler's number.
    QTest::newRow("e as a factor") << "2e" << 2 * M_E;
    QTest::newRow("e as a factor before a fraction bar") << "e/2" << M_E / 2;
    QTest::newRow("40 nines") << QString(40, QLatin1Char('9')) << 1e40;
    QTest::newRow("decimal comma") << "2,5" << 2.5;
    QTest::newRow("minus alone") << "-pi" << -M_PI;
    QTest::newRow("brackets") << "(3)/4" << 0.75;
    QTest::newRow("value markers") << QStringLiteral("\u251C1/2\u2524") << 0.5;
    QTest::newRow("division by zero") << "1/0" << undefinedNumber;
    QTest::newRow("beyond a double") << "1e999" << undefinedNumber;
    QTest::newRow("below a double") << "1e-999" << 0.0;
    QTest::newRow("not a number") << "q" << 0.0;
    QTest::newRow("no infinity") << "inf" << 0.0;
    // Plain digits and points take a shorter way, which must read them as the general one does.
    QTest::newRow("plain negative decimal") << "-2.50" << -2.5;
    QTest::newRow("a second point ends the number") << "1.2.3" << 1.2;
    QTest::newRow("a point alone") << "." << 0.0;
    QTest::newRow("a minus alone is minus one") << "-" << -1.0;
    QTest::newRow("400 plain nines") << QString(400, QLatin1Char('9')) << undefinedNumber;
    QTest::newRow("plain decimal below a double")
        << QStringLiteral("0.") + QString(400, QLatin1Char('0')) + u'1' << 0.0;
}

void TestWzConstantSet::textToDouble()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // QCOMPARE allows doubles a small relative difference, but none where the expected value is 0,
    // so those rows must match exactly.
    QCOMPARE(::textToDouble(text, nullptr), value);
}

// The kinds expected here are 0 for a text that is not accepted, 1 for one with a decimal point,
// and 2 for a whole number or a fraction that may carry constants. A plain 0 is therefore of kind
// 2, and a p counts only as part of pi.
void TestWzConstantSet::numberTextKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");

    QTest::newRow("two slashes") << "1/2/3" << 0;
    QTest::newRow("decimal") << "0.5" << 1;
    QTest::newRow("locale decimal") << local("0.5") << 1;
    QTest::newRow("pi") << "pi" << 2;
    QTest::newRow("p alone") << "3p" << 0;
    QTest::newRow("zero") << "0" << 2;
    QTest::newRow("fraction of constants") << "-3ab/4" << 2;
    QTest::newRow("letter x") << "x" << 0;
}

void TestWzConstantSet::numberTextKind()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(::numberTextKind(text), kind);
}

void TestWzConstantSet::reduceFraction_data()
{
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<qint64>("reducedNumerator");
    QTest::addColumn<qint64>("reducedDenominator");

    QTest::newRow("10/24") << qint64(10) << qint64(24) << qint64(5) << qint64(12);
    QTest::newRow("sign stays with the numerator")
        << qint64(-4) << qint64(6) << qint64(-2) << qint64(3);
    QTest::newRow("to a whole number") << qint64(12) << qint64(4) << qint64(3) << qint64(1);
    // The common factor 1009 is left in place, so a reduced term may still share a prime above
    // 997.
    QTest::newRow("prime above 997 stays")
        << qint64(2 * 1009) << qint64(3 * 1009) << qint64(2 * 1009) << qint64(3 * 1009);
    // This is 6937/10901, with square roots of about 83 and 104. A search for factors that stopped
    // there would miss 991.
    QTest::newRow("common prime above both square roots")
        << qint64(991 * 7) << qint64(991 * 11) << qint64(7) << qint64(11);
    // Zero must end up over 1, whatever its denominator was.
    QTest::newRow("zero over a fraction") << qint64(0) << qint64(12) << qint64(0) << qint64(1);
}

// The term is changed in place, so both fields are read back after the call.
void TestWzConstantSet::reduceFraction()
{
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(qint64, reducedNumerator);
    QFETCH(qint64, reducedDenominator);

    SymbolicCoefficient term;
    term.numerator = numerator;
    term.denominator = denominator;
    ::reduceFraction(term);
    QCOMPARE(term.numerator, reducedNumerator);
    QCOMPARE(term.denominator, reducedDenominator);
}

// The tests need no windows, so a plain core application is enough. The moc file must be included
// after the class, because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestWzConstantSet)
#include "tst_wzconstantset.moc"
