/*
 * Checks how WzCalcValue is built, queried, calculated with, printed and read back from text.
 * Small builders make values field by field, and the describe functions turn a result into a short
 * string, so one comparison covers elements, forms and flags together. Most groups come as a data
 * slot that fills a table and a test slot that runs once for each row. Expected texts are written
 * with "." and ",", then adapted to the system's decimal point and list separator before or during
 * the check. The tests share only the constant marker strings, so they do not depend on each
 * other's order.
 */
#include "WzCalcValue.h"
#include "CalcOperation.h"

#include "EngineMarkers.h"
#include "NumberText.h"

#include <QList>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <random>

namespace {

// The markers are held as QString so that they concatenate with literals in the rows. These
// constants are initialised from top to bottom, so the joint built from listMark and keptSpace has
// to stay below both.
const QString valueOpen = QChar(EngineMarker::ValueOpen);
const QString valueClose = QChar(EngineMarker::ValueClose);
const QString keptSpace = QChar(EngineMarker::KeptSpace);
const QString listMark = QChar(EngineMarker::ListSeparator);
const QString pairMark = QChar(EngineMarker::SecondListSeparator);
const QString frequencyMark = QChar(EngineMarker::FrequencySeparator);
const QString runOpen = QChar(EngineMarker::TextRunOpen);
const QString runClose = QChar(EngineMarker::TextRunClose);
const QString quoteOpen = QChar(EngineMarker::EquationTextOpen);
const QString quoteClose = QChar(EngineMarker::EquationTextClose);
// How a printed list separates its items.
const QString listJoint = listMark + keptSpace;

// Fills the fields directly, so nothing is reduced: exactNumber(4, 1, 2) stays 4/2. The value is
// coefficient times the root of radicand over denominator, so exactNumber(1, 2, 5) is the root of
// 2 over 5 and describes as "1sr2/5 f25".
WzCalcNumber exactNumber(double coefficient, double radicand = 1.0, double denominator = 1.0,
    int form = CalcForm::ExactUnsimplified)
{
    WzCalcNumber number;
    number.m_coefficient = coefficient;
    number.m_radicand = radicand;
    number.m_denominator = denominator;
    number.m_form = form;
    return number;
}

// The real part sits in the ordinary coefficient with radicand and denominator at 1. The default
// form is decimal here, unlike exactNumber, so complexNumber(3, 4) describes as "3+4i f0".
WzCalcNumber complexNumber(double real, double imaginary, int form = CalcForm::Decimal)
{
    WzCalcNumber number = exactNumber(real, 1.0, 1.0, form);
    number.m_imagCoefficient = imaginary;
    return number;
}

WzCalcNumber textNumber(const QString &text, int form = CalcForm::Text)
{
    WzCalcNumber number = exactNumber(1.0, 1.0, 1.0, form);
    number.m_text = text;
    return number;
}

// Goes through appendNumber rather than the constructor for one number, so the result is a list:
// decimalList({1.0, 2.0}) describes as "1 f0, 2 f0" without "single".
WzCalcValue decimalList(const QList<double> &values)
{
    WzCalcValue value;
    for (const double item : values)
        value.appendNumber(WzCalcNumber(item));
    return value;
}

// Each element keeps the form it came with, so one list can mix fractions, intervals and texts.
WzCalcValue listOf(const QList<WzCalcNumber> &numbers)
{
    WzCalcValue value;
    for (const WzCalcNumber &number : numbers)
        value.appendNumber(number);
    return value;
}

// Gives the fewest digits that read back as the same double, so equal strings mean equal doubles.
// QString::number ignores the locale and writes ".", which keeps descriptions the same on every
// system.
QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// One element in a few characters: "5/6 f25", "'abc' f7", "u" for undefined.
QString describe(const WzCalcNumber &number)
{
    // Returns before any other field is looked at, so an undefined element shows no form, as in "2
    // f25, u".
    if (number.m_undefined)
        return QStringLiteral("u");
    QString text;
    // Texts are sorted out first and intervals second, because the coefficient does not say what
    // either of them holds. In the last branch a radicand or denominator of 1 is left out, so 2.5
    // is just "2.5" and not "2.5sr1/1".
    if (!number.isArithmetic())
        text = QLatin1Char('\'') + number.m_text + QLatin1Char('\'');
    else if (number.isInterval())
        text = shortest(number.m_lower) + QLatin1Char('~') + shortest(number.m_upper);
    else
        text = shortest(number.m_coefficient)
            + (number.m_radicand != 1.0 ? QLatin1String("sr") + shortest(number.m_radicand)
                                        : QString())
            + (number.m_denominator != 1.0 ? QLatin1Char('/') + shortest(number.m_denominator)
                                           : QString());
    // The sign is part of the number that follows, so an imaginary part of -4 would show as
    // "+-4i".
    if (number.m_imagCoefficient != 0.0)
        text += QLatin1Char('+') + shortest(number.m_imagCoefficient) + QLatin1Char('i');
    // A frequency of 1 is the ordinary case and stays invisible; 5 counted three times becomes
    // "5x3 f0".
    if (number.m_frequency != 1)
        text += QLatin1Char('x') + QString::number(number.m_frequency);
    return text + QLatin1String(" f") + QString::number(number.m_form);
}

// The elements, "|" and the y elements, then the flags that are set.
QString describe(const WzCalcValue &value)
{
    QStringList elements;
    for (const WzCalcNumber &number : value.m_elements)
        elements << describe(number);
    // An empty list joins to an empty string, so a value with no elements and no flags describes
    // as "". The arithmetic rows with an empty operand rely on this.
    QString text = elements.join(QLatin1String(", "));
    if (!value.m_yElements.isEmpty()) {
        QStringList yElements;
        for (const WzCalcNumber &number : value.m_yElements)
            yElements << describe(number);
        text += QLatin1String(" | ") + yElements.join(QLatin1String(", "));
    }
    // The order of the flags is fixed, and expected strings must follow it: single, pairs, set,
    // error. The literals decay to pointers inside std::pair, which gives all four entries the one
    // type that a braced list needs.
    for (const auto &[flag, name] :
        {std::pair {value.m_single, "single"}, std::pair {value.m_bivariate, "pairs"},
            std::pair {value.m_isSet, "set"}, std::pair {value.m_error, "error"}}) {
        if (flag)
            text += QLatin1Char(' ') + QLatin1String(name);
    }
    return text;
}

// Rows write decimals with "." and lists with ","; the system locale may use "," and ";".
QString localized(QString text)
{
    // Commas have to go first. With "," as decimal point and ";" as separator, "1.5, 2.5" becomes
    // "1.5; 2.5" and then "1,5; 2,5". The other way round the new decimal commas would be replaced
    // as well, giving "1;5; 2;5".
    const QChar separator = systemListSeparator();
    text.replace(QLatin1Char(','), separator);
    return text.replace(QLatin1Char('.'), systemDecimalPoint());
}

} // namespace

// Lets these types travel through test table columns and QFETCH. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(WzCalcValue)
Q_DECLARE_METATYPE(Operation)

class TestWzCalcValue : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test. A slot ending in _data is not run as a test itself
    // but called first to fill the table for the slot of the same name, so the two names must
    // match exactly.
    void construction();
    void assignKeepsTheTargetsOwnFields();
    void setFromDoubleKeepsSetAndText();
    void queries_data();
    void queries();
    void wholeNumbers_data();
    void wholeNumbers();
    void takesDisplayType_data();
    void takesDisplayType();

    void arithmetic_data();
    void arithmetic();
    void arithmeticTakesOnlyTheElements();
    void elementFunctions();
    void exactConversions();

    void toText_data();
    void toText();
    void displayFormAndPlaces();

    void decimalCommaInAGermanLocale();
    void setFromText_data();
    void setFromText();
    void parsingKeepsTheSetFlag();
    void parseListLeavesAFailedValueAlone();
    void roundTrip_data();
    void roundTrip();
    void splitText();
    void fromFormula_data();
    void fromFormula();
    void setSourceText();

    void badText_data();
    void badText();
    void randomTextsNeverBreakTheReader();
    void longListsReadAndPrint();
};

// Covers the constructors and the values that hold no elements. An empty value still answers
// firstNumber with a usable default number instead of failing, although it counts as undefined.
void TestWzCalcValue::construction()
{
    const WzCalcValue empty;
    QVERIFY(empty.isUndefined());
    QCOMPARE(describe(empty.firstNumber()), QStringLiteral("0 f25"));
    QCOMPARE(empty.toText(), QStringLiteral("Undefined"));

    // The set flag alone makes a value without elements defined. With no element to ask, the
    // display form comes from the value's own m_form, and the print is a fixed quoted text rather
    // than "Undefined".
    WzCalcValue emptySet;
    emptySet.m_isSet = true;
    emptySet.m_form = CalcForm::QuotedText;
    QVERIFY(!emptySet.isUndefined());
    QCOMPARE(emptySet.displayForm(), CalcForm::QuotedText);
    QCOMPARE(emptySet.toText(), quoteOpen + QStringLiteral("!! !!") + quoteClose);

    // undefinedNumber is an ordinary double used as a marker. A value built from it does hold an
    // element, yet counts as undefined.
    const WzCalcValue marker(undefinedNumber);
    QVERIFY(marker.isUndefined());
    QCOMPARE(marker.toText(), QStringLiteral("Undefined"));

    const WzCalcValue number(2.5);
    QCOMPARE(describe(number), QStringLiteral("2.5 f0 single"));
    const WzCalcValue copied(exactNumber(3, 1, 4));
    QCOMPARE(describe(copied), QStringLiteral("3/4 f25 single"));
    const WzCalcValue parsed(QStringLiteral("7"));
    QCOMPARE(describe(parsed), QStringLiteral("7 f0 single"));

    // The copy is taken before the write, so this shows that elementRef does not reach into a list
    // another value still holds: list turns to 5 while shared keeps 2.
    WzCalcValue list = decimalList({1.0, 2.0});
    const WzCalcValue shared = list;
    list.elementRef(1).m_coefficient = 5.0;
    QCOMPARE(describe(list), QStringLiteral("1 f0, 5 f0"));
    QCOMPARE(describe(shared), QStringLiteral("1 f0, 2 f0"));
    // Both elements have form 0, but a value that is not single does not take its display form
    // from them.
    QCOMPARE(list.displayForm(), CalcForm::ExactUnsimplified);
}

// assign copies the elements, the y elements, the flags for pairs, set and error, the form, the
// text and the frequency style. It leaves out m_number, the sums, the count and the data set flag,
// which belong to the target.
void TestWzCalcValue::assignKeepsTheTargetsOwnFields()
{
    WzCalcValue source = decimalList({1.0, 2.0});
    source.m_error = true;
    source.m_isSet = true;
    source.m_form = CalcForm::Exact;
    source.m_text = QStringLiteral("source");
    source.m_frequencyStyle = true;
    source.m_isDataSet = true;
    source.m_sum = 7.0;
    source.m_yElements.append(WzCalcNumber(3.0));
    source.m_bivariate = true;

    // The target's own fields get values that differ from the source's, such as a sum of 1 against
    // 7, so that a field copied by mistake would show up below.
    WzCalcValue target;
    target.m_number = WzCalcNumber(9.0);
    target.m_sum = 1.0;
    target.m_sum2 = 2.0;
    target.m_count = 3;
    target.assign(source);
    QCOMPARE(describe(target), QStringLiteral("1 f0, 2 f0 | 3 f0 pairs set error"));
    QCOMPARE(target.m_form, CalcForm::Exact);
    QCOMPARE(target.m_text, QStringLiteral("source"));
    QVERIFY(target.m_frequencyStyle);
    QVERIFY(!target.m_isDataSet);
    QCOMPARE(describe(target.m_number), QStringLiteral("9 f0"));
    QCOMPARE(target.m_sum, 1.0);
    QCOMPARE(target.m_sum2, 2.0);
    QCOMPARE(target.m_count, 3);
}

// setFromDouble replaces the elements and clears the error, pairs and data set flags, but keeps
// the set flag, the source text and the form. The new element is "4 f0" while m_form remains
// Roman: the form of the value and the forms of its elements are separate.
void TestWzCalcValue::setFromDoubleKeepsSetAndText()
{
    WzCalcValue value = decimalList({1.0, 2.0});
    value.m_isSet = true;
    value.m_text = QStringLiteral("kept");
    value.m_form = CalcForm::Roman;
    value.m_error = true;
    value.m_isDataSet = true;
    value.m_bivariate = true;
    value.setFromDouble(4.0);
    QCOMPARE(describe(value), QStringLiteral("4 f0 single set"));
    QCOMPARE(value.m_text, QStringLiteral("kept"));
    QCOMPARE(value.m_form, CalcForm::Roman);
    QVERIFY(!value.m_isDataSet);
}

void TestWzCalcValue::queries_data()
{
    QTest::addColumn<WzCalcValue>("value");
    QTest::addColumn<bool>("undefined");
    QTest::addColumn<bool>("negative");
    QTest::addColumn<bool>("complex");
    QTest::addColumn<bool>("textKind");
    QTest::addColumn<bool>("kind18");
    QTest::addColumn<bool>("allNumeric");
    QTest::addColumn<double>("number");

    WzCalcValue error(2.0);
    error.m_error = true;
    WzCalcValue textSet;
    textSet.m_isSet = true;
    textSet.m_form = CalcForm::Text;
    WzCalcValue quotedSet;
    quotedSet.m_isSet = true;
    quotedSet.m_form = CalcForm::QuotedText;
    // The x element is a number and the y element a text, so allNumeric can only be false here if
    // it looks at the y elements too.
    WzCalcValue mixedPairs;
    mixedPairs.m_elements = {WzCalcNumber(1.0)};
    mixedPairs.m_yElements = {textNumber("y")};
    mixedPairs.m_single = true;
    mixedPairs.m_bivariate = true;

    // The columns run undefined, negative, complex, textKind, kind18, allNumeric, number. For -1/2
    // only negative and allNumeric hold, and the number is -1 divided by 2.
    QTest::newRow("negative fraction") << WzCalcValue(exactNumber(-1, 1, 2)) << false << true
                                       << false << false << false << true << -0.5;
    QTest::newRow("error") << error << true << false << false << false << false << true
                           << undefinedNumber;
    QTest::newRow("marker") << WzCalcValue(undefinedNumber) << true << false << false << false
                            << false << true << undefinedNumber;
    // The sign and the double come from the real part -1 alone; the imaginary 2 only makes the
    // value complex.
    QTest::newRow("complex") << WzCalcValue(complexNumber(-1, 2)) << false << true << true << false
                             << false << true << -1.0;
    QTest::newRow("text") << WzCalcValue(textNumber("a")) << false << false << false << true
                          << false << false << 1.0;
    QTest::newRow("quoted") << WzCalcValue(textNumber(quoteOpen + "a" + quoteClose, 18)) << false
                            << false << false << false << true << false << 1.0;
    // With no element to decide the kind, the value's m_form does. allNumeric is true because no
    // element contradicts it, and the double is 0.
    QTest::newRow("empty text set")
        << textSet << false << false << false << true << false << true << 0.0;
    QTest::newRow("empty quoted set")
        << quotedSet << false << false << false << false << true << true << 0.0;
    // A list that is not single answers from m_number.
    QTest::newRow("list") << decimalList({-3.0, 4.0}) << false << false << false << false << false
                          << true << 0.0;
    QTest::newRow("pairs with a text y")
        << mixedPairs << false << false << false << false << false << false << 1.0;
}

void TestWzCalcValue::queries()
{
    QFETCH(WzCalcValue, value);
    QFETCH(double, number);
    QTEST(value.isUndefined(), "undefined");
    QTEST(value.isNegative(), "negative");
    QTEST(value.isComplex(), "complex");
    QTEST(value.isTextKind(), "textKind");
    QTEST(value.isKind18(), "kind18");
    QTEST(value.allNumeric(), "allNumeric");
    QCOMPARE(value.toDouble(), number);
    // Near the marker doubles are 1e-4 apart; the tolerance is absolute.
    QVERIFY(value.equals(number + 1e-9));
    // The offset grows with the number, so that it stays clearly above the tolerance and above the
    // spacing of doubles: 1.5e-6 for -0.5, about 1e6 for the marker. Adding 1 keeps it from
    // vanishing when the number is 0.
    QVERIFY(!value.equals(number + (std::abs(number) + 1) * 1e-6));
}

// Sets two questions apart: whether the value itself is whole, and whether the parts it is stored
// in are. The root of 2 has whole parts without being whole, and 2.5 fails both because its
// coefficient is not whole.
void TestWzCalcValue::wholeNumbers_data()
{
    QTest::addColumn<WzCalcNumber>("number");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("wholeParts");

    QTest::newRow("3") << WzCalcNumber(3.0) << true << true;
    QTest::newRow("3 within the tolerance") << WzCalcNumber(3.0 + 1e-9) << true << true;
    QTest::newRow("1/2") << exactNumber(1, 1, 2) << false << true;
    // A denominator other than 1 is enough to rule out a whole number, even where the division
    // works out to 2.
    QTest::newRow("4/2 is not reduced") << exactNumber(4, 1, 2) << false << true;
    QTest::newRow("sqrt 2") << exactNumber(1, 2, 1) << false << true;
    // The root is worked out before the check: 2 times the root of 4 is 4, which is whole.
    QTest::newRow("2 sqrt 4") << exactNumber(2, 4, 1) << true << true;
    QTest::newRow("2.5") << WzCalcNumber(2.5) << false << false;
}

void TestWzCalcValue::wholeNumbers()
{
    QFETCH(WzCalcNumber, number);
    const WzCalcValue value(number);
    QTEST(value.isWholeNumber(), "whole");
    QTEST(value.hasWholeParts(), "wholeParts");
}

void TestWzCalcValue::takesDisplayType_data()
{
    QTest::addColumn<WzCalcValue>("value");
    QTest::addColumn<bool>("takes");

    // Starts from a decimal 2 and changes only the form and the explicit flag, so the answers in
    // these rows depend on nothing else.
    const auto single = [](int form, bool explicitForm) {
        WzCalcNumber number(2.0);
        number.m_form = form;
        number.m_explicitForm = explicitForm;
        return WzCalcValue(number);
    };
    QTest::newRow("decimal") << single(CalcForm::Decimal, false) << true;
    QTest::newRow("explicit exact") << single(CalcForm::Exact, true) << false;
    QTest::newRow("scientific") << single(CalcForm::Scientific, false) << false;
    QTest::newRow("words") << single(CalcForm::Words, false) << false;
    QTest::newRow("capitalised words") << single(CalcForm::CapitalisedWords, false) << false;
    QTest::newRow("roman") << single(CalcForm::Roman, false) << false;
    QTest::newRow("clock") << single(CalcForm::ClockMinutes, false) << false;
    QTest::newRow("clock with seconds") << single(CalcForm::ClockSeconds, false) << false;
    QTest::newRow("binary") << single(CalcForm::Binary, false) << true;
    // Both elements are Roman, and a single Roman number gives false. The list still gives true,
    // so the answer for a list is not taken from its elements.
    WzCalcValue list = decimalList({1.0, 2.0});
    list.setDisplayForm(CalcForm::Roman, false);
    QTest::newRow("list counts as decimal") << list << true;
}

void TestWzCalcValue::takesDisplayType()
{
    QFETCH(WzCalcValue, value);
    QTEST(value.takesDisplayType(), "takes");
}

// Results carry form 25 even when the operands were decimals with form 0, and fractions are left
// unreduced.
void TestWzCalcValue::arithmetic_data()
{
    QTest::addColumn<WzCalcValue>("a");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<WzCalcValue>("b");
    QTest::addColumn<QString>("result");

    const WzCalcValue oneTwoThree = decimalList({1.0, 2.0, 3.0});
    QTest::newRow("list plus 10") << oneTwoThree << Operation::Add << WzCalcValue(10.0)
                                  << "11 f25, 12 f25, 13 f25";
    // The single number is repeated for each list item and stays on the left: 10-1, 10-2, 10-3.
    QTest::newRow("10 minus list")
        << WzCalcValue(10.0) << Operation::Subtract << oneTwoThree << "9 f25, 8 f25, 7 f25";
    // Two lists are paired item by item up to the shorter one: 1*4 and 2*5, while the 3 has no
    // partner and is dropped.
    QTest::newRow("longer list is cut")
        << oneTwoThree << Operation::Multiply << decimalList({4.0, 5.0}) << "4 f25, 10 f25";
    // A list of one element is repeated like a single number instead of cutting the other list
    // down to one item. Note that 2/2 is not reduced to 1.
    QTest::newRow("list by a one-element list")
        << oneTwoThree << Operation::Divide << decimalList({2.0}) << "1/2 f25, 2/2 f25, 3/2 f25";
    // An empty operand wins over repeating the other one, so nothing is calculated and the result
    // is empty on either side.
    QTest::newRow("empty plus 5") << WzCalcValue() << Operation::Add << WzCalcValue(5.0) << "";
    QTest::newRow("5 plus empty") << WzCalcValue(5.0) << Operation::Add << WzCalcValue() << "";
    // Over the common denominator 6 this is 3/6 + 2/6. Two single operands give a single result; a
    // list on either side does not.
    QTest::newRow("single result") << WzCalcValue(exactNumber(1, 1, 2)) << Operation::Add
                                   << WzCalcValue(exactNumber(1, 1, 3)) << "5/6 f25 single";
    // A text counts as 0 in the result although its coefficient is 1, which would otherwise have
    // given 3.
    QTest::newRow("text element gives zero")
        << listOf({WzCalcNumber(1.0), textNumber("a")}) << Operation::Multiply << WzCalcValue(3.0)
        << "3 f25, 0 f25";
    QTest::newRow("undefined element stays undefined")
        << decimalList({1.0, undefinedNumber}) << Operation::Add << WzCalcValue(1.0) << "2 f25, u";
}

void TestWzCalcValue::arithmetic()
{
    QFETCH(WzCalcValue, a);
    QFETCH(Operation, operation);
    QFETCH(WzCalcValue, b);
    QFETCH(QString, result);
    const WzCalcValue value = calculate(operation, a, b);
    QCOMPARE(describe(value), result);
    // A list is undefined only when it is empty, whatever its elements.
    QCOMPARE(value.isUndefined(), value.m_elements.isEmpty());
}

// Each field that could leak from an operand is set beforehand, the error flag included. The sum
// keeps none of them: only the element 4 and the single flag remain.
void TestWzCalcValue::arithmeticTakesOnlyTheElements()
{
    WzCalcValue a(2.0);
    a.m_text = QStringLiteral("a");
    a.m_isSet = true;
    a.m_form = CalcForm::Roman;
    a.m_frequencyStyle = true;
    a.m_yElements = {WzCalcNumber(5.0)};
    a.m_bivariate = true;
    a.m_error = true;
    const WzCalcValue sum = WzCalcValue::add(a, a);
    QCOMPARE(describe(sum), QStringLiteral("4 f25 single"));
    QVERIFY(sum.m_text.isEmpty());
    QVERIFY(!sum.m_frequencyStyle);
}

// Covers the functions that work on one value. Those applied to a list go through it element by
// element and carry each element's decimal places over.
void TestWzCalcValue::elementFunctions()
{
    WzCalcNumber interval;
    interval.m_lower = 2.0;
    interval.m_upper = 4.0;
    interval.m_form = CalcForm::Interval;
    WzCalcValue list = listOf({exactNumber(2, 1, 3), interval, textNumber("a")});
    list.setDecimalPlaces(3);
    const WzCalcValue negated = list.negated();
    // Negating an interval also swaps its bounds, so that the lower one stays lower: 2 to 4
    // becomes -4 to -2. The text passes through unchanged.
    QCOMPARE(describe(negated), QStringLiteral("-2/3 f25, -4~-2 f16, 'a' f7"));
    QCOMPARE(negated.m_elements.at(0).m_decimalPlaces, 3);
    QCOMPARE(describe(WzCalcValue().negated()), QString());

    WzCalcValue negatives = listOf({exactNumber(-2, 1, 3, CalcForm::Exact), WzCalcNumber(-1.5)});
    negatives.setDecimalPlaces(2);
    const WzCalcValue absolute = negatives.absolute();
    // Unlike arithmetic, absolute keeps each element's form, here 4 and 0.
    QCOMPARE(describe(absolute), QStringLiteral("2/3 f4, 1.5 f0"));
    QCOMPARE(absolute.m_elements.at(1).m_decimalPlaces, 2);
    // The absolute value of a complex number is its modulus: the root of 9 + 16 is 5, with no
    // imaginary part left.
    QCOMPARE(describe(WzCalcValue(complexNumber(3, 4)).absolute()), QStringLiteral("5 f0 single"));

    const WzCalcValue threeFourI(complexNumber(3, 4));
    QCOMPARE(threeFourI.conjugate().toText(), QStringLiteral("3-4i"));
    QCOMPARE(describe(threeFourI.imaginaryValue()), QStringLiteral("4 f0 single"));
    QCOMPARE(describe(WzCalcValue::imaginaryUnit()), QStringLiteral("0+1i f25 single"));
    // i times i is -1. The product has an exact form, so its print is enclosed in value markers,
    // unlike the decimal "3-4i" above.
    const WzCalcValue squared
        = WzCalcValue::multiply(WzCalcValue::imaginaryUnit(), WzCalcValue::imaginaryUnit());
    QCOMPARE(squared.toText(), valueOpen + QStringLiteral("-1") + valueClose);

    // The decimal is turned into the exact fraction 3/4 first, and its two parts come back as
    // single exact numbers.
    QCOMPARE(describe(WzCalcValue(0.75).numeratorValue()), QStringLiteral("3 f4 single"));
    QCOMPARE(describe(WzCalcValue(0.75).denominatorValue()), QStringLiteral("4 f4 single"));

    // An interval stands for its midpoint, (2 + 4) / 2 = 3. The frequency of 5 is not carried into
    // the result, and a list of two numbers gives no data value at all.
    WzCalcNumber counted = interval;
    counted.m_frequency = 5;
    QCOMPARE(describe(WzCalcValue(counted).dataValue()), QStringLiteral("3 f0 single"));
    QVERIFY(decimalList({1.0, 2.0}).dataValue().m_elements.isEmpty());
}

// makeExact recognises surds as well as fractions: the root of 0.5 becomes 1 times the root of 2
// over 2. Texts and undefined elements are left as they are, and y elements are converted too.
void TestWzCalcValue::exactConversions()
{
    WzCalcValue value = listOf({WzCalcNumber(0.5), textNumber("a"), WzCalcNumber(std::sqrt(0.5)),
        WzCalcNumber(undefinedNumber)});
    value.m_yElements = {WzCalcNumber(0.25)};
    value.makeExact();
    QCOMPARE(describe(value), QStringLiteral("1/2 f4, 'a' f7, 1sr2/2 f4, u | 1/4 f4"));

    // exactFractions rewrites only the parts and keeps each form, so the rounded 0.5 becomes 1/2
    // and stays rounded, where makeExact would set form 4. The whole number 2 has no fraction to
    // extract and is unchanged.
    WzCalcValue fractions = listOf({WzCalcNumber(0.5), exactNumber(0.75), WzCalcNumber(2.0)});
    fractions.m_elements[0].m_form = CalcForm::Rounded;
    fractions.exactFractions();
    QCOMPARE(describe(fractions), QStringLiteral("1/2 f12, 3/4 f25, 2 f0"));
}

void TestWzCalcValue::toText_data()
{
    QTest::addColumn<WzCalcValue>("value");
    QTest::addColumn<bool>("primeSurds");
    QTest::addColumn<QString>("text");

    // Exact forms are enclosed in value markers, with a kept space after the denominator. Decimals
    // in the rows below are printed bare.
    QTest::newRow("one fraction") << WzCalcValue(exactNumber(3, 1, 4)) << false
                                  << valueOpen + "(3)/4" + keptSpace + valueClose;
    // With primeSurds the radicand is split into prime factors, 6 = 2 * 3, each with its own root.
    QTest::newRow("prime surds") << WzCalcValue(exactNumber(1, 6)) << true
                                 << valueOpen + "sr(2)sr(3)" + valueClose;
    QTest::newRow("list") << decimalList({1.0, 2.0, 3.0}) << false
                          << "1" + listJoint + "2" + listJoint + "3";
    QTest::newRow("list of decimals")
        << decimalList({1.5, -2.25}) << false << "1.5" + listJoint + "-2.25";
    // A text inside a list gets its own run markers, and here the whole list is enclosed in a
    // second pair. In the next row the text comes first and the outer pair is absent.
    QTest::newRow("list with a text")
        << listOf({WzCalcNumber(1.0), textNumber("abc")}) << false
        << runOpen + "1" + listJoint + runOpen + "abc" + runClose + runClose;
    QTest::newRow("list starting with a text")
        << listOf({textNumber("abc"), WzCalcNumber(1.0)}) << false
        << runOpen + "abc" + runClose + listJoint + "1";
    // Pairs are joined by a kept space alone, without a list marker, because the brackets already
    // separate them.
    WzCalcValue pairs;
    pairs.m_elements = {WzCalcNumber(1.0), WzCalcNumber(3.0)};
    pairs.m_yElements = {WzCalcNumber(2.0), WzCalcNumber(4.0)};
    pairs.m_bivariate = true;
    QTest::newRow("pairs") << pairs << false
                           << "(1" + pairMark + "2)" + keptSpace + "(3" + pairMark + "4)";
    WzCalcValue onePair = pairs;
    onePair.m_elements.removeLast();
    onePair.m_yElements.removeLast();
    onePair.m_single = true;
    QTest::newRow("one pair") << onePair << false << "(1" + pairMark + "2)";
    // The same frequency prints in two ways: with the frequency marker by default, and as a quoted
    // "5^3" once the frequency style is set.
    WzCalcValue counted(5.0);
    counted.m_elements[0].m_frequency = 3;
    QTest::newRow("frequency") << counted << false << "5" + frequencyMark + "3";
    counted.m_frequencyStyle = true;
    QTest::newRow("frequency style") << counted << false << quoteOpen + "5^3" + quoteClose;
    // A value without elements prints its source text if it has one, and "Undefined" otherwise.
    WzCalcValue sourced;
    sourced.setSourceText(QStringLiteral("1/0"));
    QTest::newRow("undefined with its source") << sourced << false << "1/0";
    // Only an undefined value prints as a word. Inside a list the marker is printed as the number
    // it is stored as.
    QTest::newRow("list with an undefined element") << decimalList({1.0, undefinedNumber}) << false
                                                    << "1" + listJoint + "1000000000001.19995117";
}

void TestWzCalcValue::toText()
{
    QFETCH(WzCalcValue, value);
    QFETCH(bool, primeSurds);
    QFETCH(QString, text);
    // toText writes the system's decimal point while the rows use ".", so the column cannot be
    // compared directly.
    QString expected = text;
    QCOMPARE(value.toText(primeSurds), expected.replace(QLatin1Char('.'), systemDecimalPoint()));
}

// setDisplayForm changes numbers in both the x and the y elements, but leaves texts and formulas
// alone, since another form would turn them into numbers. Their explicit flag stays unset as well.
void TestWzCalcValue::displayFormAndPlaces()
{
    WzCalcNumber rounded(2.345);
    rounded.m_form = CalcForm::Rounded;
    WzCalcValue value = listOf({rounded, textNumber("a"), textNumber("H2O", CalcForm::Formula)});
    value.m_yElements = {WzCalcNumber(1.0)};
    value.setDisplayForm(CalcForm::Decimal, true);
    QCOMPARE(describe(value), QStringLiteral("2.345 f0, 'a' f7, 'H2O' f26 | 1 f0"));
    QVERIFY(value.m_elements.at(0).m_explicitForm);
    QVERIFY(!value.m_elements.at(1).m_explicitForm);
    QVERIFY(value.m_yElements.at(0).m_explicitForm);
    QCOMPARE(value.m_form, CalcForm::Decimal);

    // With no element to change, the form is still recorded on the value itself.
    WzCalcValue empty;
    empty.setDisplayForm(CalcForm::Exact, false);
    QCOMPARE(empty.m_form, CalcForm::Exact);

    // Decimal places reach only the x elements. The y elements and m_number stay at 6.
    value.setDecimalPlaces(2);
    QCOMPARE(value.m_elements.at(0).m_decimalPlaces, 2);
    QCOMPARE(value.m_yElements.at(0).m_decimalPlaces, 6);
    QCOMPARE(value.m_number.m_decimalPlaces, 6);
}

void TestWzCalcValue::decimalCommaInAGermanLocale()
{
    // The system locale cannot be assumed, so the test skips itself where the decimal point is not
    // a comma.
    if (systemDecimalPoint() != QLatin1Char(','))
        QSKIP("Runs where the system writes a decimal comma");
    const WzCalcValue list = decimalList({1.5, -2.25});
    QCOMPARE(list.toText(), QStringLiteral("1,5") + listJoint + QStringLiteral("-2,25"));
    QCOMPARE(describe(WzCalcValue(list.toText())), QStringLiteral("1.5 f0, -2.25 f0"));
    QCOMPARE(describe(WzCalcValue(QStringLiteral("1,5; 2,5"))), QStringLiteral("1.5 f0, 2.5 f0"));
    // The same ";" stands inside the brackets and between them, so the brackets decide what forms
    // a pair: (1.5, 2) and (3, 4.5).
    QCOMPARE(describe(WzCalcValue(QStringLiteral("(1,5;2);(3;4,5)"))),
        QStringLiteral("1.5 f0, 3 f0 | 2 f0, 4.5 f0 pairs"));
    QCOMPARE(WzCalcValue(exactNumber(1.5, 1, 4)).toText(),
        valueOpen + QStringLiteral("(1,5)/4") + keptSpace + valueClose);
}

void TestWzCalcValue::setFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    // Even an empty string yields one element, an empty text, so the value is single and not
    // undefined.
    QTest::newRow("empty") << ""
                           << "'' f7 single";
    // A lone quote marker is not a quoted text to the value; the number still reads it as one.
    QTest::newRow("lone quote marker") << QString(quoteOpen) << "'\u250C' f18 single";
    QTest::newRow("quoted with separators") << quoteOpen + localized("a, b") + quoteClose
                                            << "'\u250C" + localized("a, b") + "\u2510' f18 single";
    QTest::newRow("single number") << "7"
                                   << "7 f0 single";
    QTest::newRow("list") << localized("1, 2, 3") << "1 f0, 2 f0, 3 f0";
    // The gap becomes an empty text and is not dropped, so later items keep their positions.
    QTest::newRow("list with an empty item") << localized("1,,2") << "1 f0, '' f7, 2 f0";
    QTest::newRow("list marker whatever the locale") << "1" + QString(listMark) + "2"
                                                     << "1 f0, 2 f0";
    QTest::newRow("words lose their blanks")
        << localized("red apple, pear") << "'redapple' f7, 'pear' f7";
    // The middle item reads as the undefined marker, and that changes how the whole list is
    // stored: each item becomes a quoted text, even the readable 1. Blanks survive here, as in "
    // two words", whereas plain words lose them.
    QTest::newRow("unreadable number makes quoted items") << localized("1, ") + valueOpen
            + localized("1000000000001.2") + valueClose + localized(", two words")
                                                          << "'\u250C1\u2510' f18, '\u250C \u251C"
            + localized("1000000000001.2") + "\u2524\u2510' f18, '\u250C two words\u2510' f18";
    QTest::newRow("pairs") << localized("(1,2),(3,4)") << "1 f0, 3 f0 | 2 f0, 4 f0 pairs";
    QTest::newRow("one pair") << localized("(1,2)") << "1 f0 | 2 f0 single pairs";
    // A single pair may go without brackets when the pair marker is used, since that marker cannot
    // be mistaken for a list separator.
    QTest::newRow("pair marker") << "1" + QString(pairMark) + "2"
                                 << "1 f0 | 2 f0 single pairs";
    QTest::newRow("printed pairs")
        << "(1" + QString(pairMark) + "2)" + keptSpace + "(3" + pairMark + "4)"
        << "1 f0, 3 f0 | 2 f0, 4 f0 pairs";
    // Inside a pair the plain text 1/2 is evaluated to the decimal 0.5. Only the marked form
    // further down keeps its numerator and denominator.
    QTest::newRow("pairs of fractions")
        << localized("(1/2,3),(4,-5)") << "0.5 f0, 4 f0 | 3 f0, -5 f0 pairs";
    // Two items make a pair, three do not. The text is then split at the separators alone, and the
    // brackets stay attached to the first and last items, which makes those two texts.
    QTest::newRow("three in brackets is a list")
        << localized("(1,2,3)") << "'(1' f7, 2 f0, '3)' f7";
    QTest::newRow("unbracketed pair markers are no pairs")
        << "1" + QString(pairMark) + "2" + listMark + "3" + pairMark + "4"
        << "'1\u201B2' f7, '3\u201B4' f7";
    // The run covers the whole text, so the separator inside it does not split.
    QTest::newRow("text run") << runOpen + localized("a, b") + runClose
                              << "'\u2514" + localized("a, b") + "\u2518' f7 single";
    QTest::newRow("no text run when it closes early") << runOpen + "ab" + runClose + "c"
                                                      << "'\u2514ab\u2518c' f7 single";
    QTest::newRow("exact number") << valueOpen + "(3)/4" + keptSpace + valueClose
                                  << "3/4 f25 single";
    QTest::newRow("list of exact numbers") << valueOpen + "(3)/4" + keptSpace + valueClose
            + listJoint + valueOpen + "2sr(3)"
            + valueClose << "3/4 f25, 2sr3 f25";
    // The frequency is taken off the end of each item first, and what remains is read as a number
    // or as an interval.
    QTest::newRow("frequencies") << "5" + QString(frequencyMark) + "3" + listJoint + "2~4"
            + frequencyMark + "2"
                                 << "5x3 f0, 2~4x2 f16";
}

void TestWzCalcValue::setFromText()
{
    QFETCH(QString, text);
    WzCalcValue value;
    // These flags are set beforehand to show that setFromText clears them: no row expects "error",
    // and "pairs" may appear only where the text really holds pairs.
    value.m_bivariate = true;
    value.m_error = true;
    value.m_frequencyStyle = true;
    value.setFromText(text);
    QTEST(describe(value), "value");
    QVERIFY(!value.m_frequencyStyle);
    const WzCalcValue constructed(text);
    QTEST(describe(constructed), "value");
}

// setText replaces the elements but leaves the set flag, the source text and the form as they
// were.
void TestWzCalcValue::parsingKeepsTheSetFlag()
{
    WzCalcValue value;
    value.m_isSet = true;
    value.m_text = QStringLiteral("source");
    value.m_form = CalcForm::Exact;
    value.setText(QStringLiteral("1") + listMark + QStringLiteral("2"));
    QCOMPARE(describe(value), QStringLiteral("1 f0, 2 f0 set"));
    QCOMPARE(value.m_text, QStringLiteral("source"));
    QCOMPARE(value.m_form, CalcForm::Exact);
}

// The first pair is readable and the second is not. Nothing of the first may remain behind, so the
// elements are only replaced once all pairs have been read.
void TestWzCalcValue::parseListLeavesAFailedValueAlone()
{
    WzCalcValue value = decimalList({1.0, 2.0});
    QVERIFY(!value.parseListText(localized("(1,2),(3,x)")));
    QCOMPARE(describe(value), QStringLiteral("1 f0, 2 f0"));
    QVERIFY(!value.parseNumberText(QStringLiteral("7")));
}

void TestWzCalcValue::roundTrip_data()
{
    QTest::addColumn<WzCalcValue>("value");
    QTest::addColumn<bool>("primeSurds");

    QTest::newRow("decimal") << WzCalcValue(-12.375) << false;
    QTest::newRow("fraction") << WzCalcValue(exactNumber(3, 1, 4)) << false;
    // Mixes negative, surd and plain whole numbers with one whose numerator is itself a decimal,
    // 0.5 over 3, so that reading cannot rely on whole numerators.
    QTest::newRow("exact list") << listOf({exactNumber(-7, 1, 3), exactNumber(2, 3),
        exactNumber(-1, 2, 5), exactNumber(0.5, 1, 3), exactNumber(4)})
                                << false;
    QTest::newRow("prime surd list") << listOf({exactNumber(5, 30, 7), exactNumber(1, 12)}) << true;
    QTest::newRow("decimals") << decimalList({1.5, -0.001, 1e6, 0.0}) << false;
    WzCalcNumber counted(4.5);
    counted.m_frequency = 12;
    WzCalcNumber interval;
    interval.m_lower = -1.5;
    interval.m_upper = 2.25;
    interval.m_frequency = 7;
    interval.m_form = CalcForm::Interval;
    QTest::newRow("frequencies and intervals") << listOf({counted, interval}) << false;
    QTest::newRow("texts and numbers")
        << listOf({WzCalcNumber(1.0), textNumber("abc"), WzCalcNumber(2.5)}) << false;
    QTest::newRow("quoted text") << WzCalcValue(textNumber(quoteOpen + "a, b" + quoteClose, 18))
                                 << false;
    // One x element is an exact fraction, so value markers appear inside the brackets of a pair.
    WzCalcValue pairs;
    pairs.m_elements = {WzCalcNumber(1.5), WzCalcNumber(-3.0), exactNumber(1, 1, 2)};
    pairs.m_yElements = {WzCalcNumber(2.0), WzCalcNumber(4.25), WzCalcNumber(7.0)};
    pairs.m_bivariate = true;
    QTest::newRow("pairs") << pairs << false;
}

void TestWzCalcValue::roundTrip()
{
    QFETCH(WzCalcValue, value);
    QFETCH(bool, primeSurds);
    const QString text = value.toText(primeSurds);
    const WzCalcValue read(text);
    // Printing the value read must give the same text again. Forms are not compared directly; a
    // difference shows only if it changes the print.
    QCOMPARE(read.toText(primeSurds), text);
    // The sizes are compared before the loop because a failed QCOMPARE leaves the function, so
    // at(i) is not reached with an index past the end.
    QCOMPARE(read.m_elements.size(), value.m_elements.size());
    QCOMPARE(read.m_yElements.size(), value.m_yElements.size());
    QCOMPARE(read.m_bivariate, value.m_bivariate);
    for (qsizetype i = 0; i < value.m_elements.size(); ++i)
        QCOMPARE(read.m_elements.at(i).toDouble(), value.m_elements.at(i).toDouble());
}

// Each section sign in the template is replaced by one of the strings, enclosed in run markers.
// Here x and y are used in order and the first string, w, does not appear. The filled template
// changes from quoted text to text, and the second value, which has no placeholder, is unchanged.
void TestWzCalcValue::splitText()
{
    WzCalcNumber template_ = textNumber(QStringLiteral("\u00A7 and \u00A7"), CalcForm::QuotedText);
    QList<WzCalcValue> values = {WzCalcValue(template_), WzCalcValue(QStringLiteral("5"))};
    WzCalcValue::splitText(values, {QStringLiteral("w"), QStringLiteral("x"), QStringLiteral("y")});
    QCOMPARE(describe(values.at(0)), QStringLiteral("'\u2514x\u2518 and \u2514y\u2518' f7 single"));
    QCOMPARE(describe(values.at(1)), QStringLiteral("5 f0 single"));
}

// The text is stored even when it is no formula, and only a recognised formula changes the form. A
// charge at the end, as in SO42-, still counts as part of one.
void TestWzCalcValue::fromFormula_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("formula");
    QTest::addColumn<QString>("numberText");
    QTest::addColumn<int>("form");

    QTest::newRow("water") << "H2O" << true << "H2O" << CalcForm::Formula;
    QTest::newRow("sulfate ion") << "SO42-" << true << "SO42-" << CalcForm::Formula;
    QTest::newRow("no formula") << "" << false << "" << CalcForm::ExactUnsimplified;
    QTest::newRow("digits") << "123" << false << "123" << CalcForm::ExactUnsimplified;
    // Angle brackets are escaped before the text is stored, so they are not taken for tags later.
    QTest::newRow("markup is escaped")
        << "<12>" << false << "&lt;12&gt;" << CalcForm::ExactUnsimplified;
}

void TestWzCalcValue::fromFormula()
{
    QFETCH(QString, text);
    WzCalcNumber number;
    QTEST(WzCalcValue::fromFormula(number, text), "formula");
    QTEST(number.m_text, "numberText");
    QTEST(number.m_form, "form");
}

// Braces and markers are removed and entities decoded, so "{2}", a marked x, "&lt;" and y in a run
// come out as "2x<y". With no elements present, toText prints this text.
void TestWzCalcValue::setSourceText()
{
    WzCalcValue value;
    value.setSourceText(QStringLiteral("{2}") + valueOpen + QStringLiteral("x") + valueClose
        + QStringLiteral("&lt;") + runOpen + QStringLiteral("y") + runClose);
    QCOMPARE(value.m_text, QStringLiteral("2x<y"));
    QCOMPARE(value.toText(), QStringLiteral("2x<y"));
}

void TestWzCalcValue::badText_data()
{
    QTest::addColumn<QString>("text");

    // A double ends near 1.8e308, so 5000 digits overflow it, as does 1e400 below. The 400-digit
    // frequency is likewise far beyond any integer type.
    QTest::newRow("huge numerator") << QString(5000, QLatin1Char('9'));
    QTest::newRow("huge marked numerator")
        << valueOpen + QString(5000, QLatin1Char('9')) + "/3" + valueClose;
    QTest::newRow("exponent") << "1e400";
    QTest::newRow("huge frequency") << "5:1" + QString(400, QLatin1Char('0'));
    QTest::newRow("huge interval") << "1~" + QString(400, QLatin1Char('9')) + ":2";
    QTest::newRow("unbalanced exact marker") << valueOpen + "(3)/";
    QTest::newRow("closing markers only") << QString(valueClose) + runClose + quoteClose;
    QTest::newRow("open surd") << valueOpen + "sr(sr(sr(" + valueClose;
    QTest::newRow("surd of a word") << valueOpen + "2sr(abc)" + valueClose;
    // 2000 brackets open and only 3 close, so matching them has to cope with both the depth and
    // the missing ends.
    QTest::newRow("brackets") << QString(2000, QLatin1Char('(')) + QString(3, QLatin1Char(')'));
    QTest::newRow("pair markers") << QString(1000, pairMark.at(0));
    QTest::newRow("list markers") << QString(1000, listMark.at(0));
    QTest::newRow("frequency markers") << QString(1000, frequencyMark.at(0));
    // QChar::isDigit accepts these digits from other scripts, although they are not the ASCII
    // digits a number is usually parsed from.
    QTest::newRow("other digits") << QString::fromUtf16(u"\u0661\u066B\u0665\u201A\u0968");
    QTest::newRow("fullwidth digits") << QString::fromUtf16(u"\uFF11\uFF12/\uFF13");
    // These digits lie outside the basic plane, so each takes two QChars; the next row has half of
    // such a pair on its own.
    QTest::newRow("surrogates") << QString::fromUtf16(u"\U0001D7D9\U0001D7DA\u201A\U0001F600");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "5";
    QTest::newRow("nul") << QString(QChar(0)) + "1" + QChar(0);
    // This word and the empty set text below are what toText itself prints, so both must be
    // readable again.
    QTest::newRow("undefined word") << "Undefined";
    QTest::newRow("empty set text") << quoteOpen + "!! !!" + quoteClose;
    // The radicand exceeds every 64-bit integer, and the test also prints it with prime surds,
    // where it would have to be factorised.
    QTest::newRow("huge prime surd") << valueOpen + "sr(1e300)" + valueClose;
    QTest::newRow("nan and infinity")
        << "nan" + QString(listMark) + "inf:2" + listMark + "-inf~2:1";
}

// Whatever the text, the value reads, prints, reads its print again and takes part in
// arithmetic.
void TestWzCalcValue::badText()
{
    QFETCH(QString, text);
    const WzCalcValue value(text);
    QVERIFY(!value.m_elements.isEmpty());
    for (const bool primeSurds : {false, true}) {
        const QString printed = value.toText(primeSurds);
        const WzCalcValue again(printed);
        QVERIFY(!again.m_elements.isEmpty());
        again.toText(primeSurds);
    }
    // The results are not compared with anything. They are printed only to run that code on
    // whatever elements the text produced, in both surd modes.
    const WzCalcValue sum = WzCalcValue::add(value, value);
    const WzCalcValue quotient = WzCalcValue::divide(value, WzCalcValue(3.0));
    sum.toText();
    quotient.toText(true);
    value.negated().absolute().toText();
}

void TestWzCalcValue::randomTextsNeverBreakTheReader()
{
    const QString alphabet = QStringLiteral("0123456789-./,;:~ ()sr{}\"$ex")
        + QString::fromUtf16(u"\u251C\u2524\u2514\u2518\u250C\u2510\u250D\u2511\u2552\u2555"
                             u"\u2008\u2024\u201A\u201B\u201C\u00A7");
    // The fixed seed makes a failing text come up again in the next run. The distributions may
    // differ between standard libraries, so the texts can vary from one toolchain to another.
    std::mt19937 generator(4242);
    // Both bounds are inclusive, hence size - 1. The length may be 0, so empty texts are drawn
    // too.
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int n = length(generator); n > 0; --n)
            text += alphabet.at(pick(generator));
        const WzCalcValue value(text);
        const WzCalcValue again(value.toText(round % 2 == 0));
        WzCalcValue::multiply(value, again).toText();
        // Counts the texts that gave at least one element. All 3000 must, since unreadable input
        // turns into a text element.
        read += value.m_elements.isEmpty() ? 0 : 1;
    }
    QCOMPARE(read, 3000);
}

// Large inputs show whether splitting, joining and element-wise arithmetic stay usable as lists
// grow.
void TestWzCalcValue::longListsReadAndPrint()
{
    QStringList items;
    // The remainder keeps the items at three digits or fewer while their values vary; the last one
    // is 99999 % 977 = 345.
    for (int i = 0; i < 100000; ++i)
        items << QString::number(i % 977);
    const WzCalcValue list(items.join(listMark));
    QCOMPARE(list.m_elements.size(), 100000);
    QCOMPARE(list.m_elements.at(99999).toDouble(), 99999 % 977);
    const QString printed = list.toText();
    QCOMPARE(WzCalcValue(printed).m_elements.size(), 100000);
    QCOMPARE(WzCalcValue::add(list, WzCalcValue(1.0)).m_elements.size(), 100000);

    QStringList pairs;
    // The pairs are built the way toText prints them, with the pair marker inside the brackets and
    // kept spaces between. Each arg call fills the lowest placeholder left, so the order of the
    // calls matters.
    for (int i = 0; i < 20000; ++i)
        pairs << QStringLiteral("(%1%2%3)").arg(i).arg(pairMark).arg(i + 1);
    const WzCalcValue pairList(pairs.join(keptSpace));
    // The y count shows that all pairs were split, rather than kept as texts in the x elements.
    QCOMPARE(pairList.m_yElements.size(), 20000);
    QVERIFY(pairList.m_bivariate);
    QCOMPARE(WzCalcValue(pairList.toText()).m_elements.size(), 20000);
}

// Starts the tests without a GUI, so no display is needed. The class with Q_OBJECT is defined in
// this source file, which is why its moc output has to be included below it.
QTEST_GUILESS_MAIN(TestWzCalcValue)
#include "tst_wzcalcvalue.moc"
