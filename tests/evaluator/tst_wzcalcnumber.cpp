/*
 * Tests how a calculator number is built, read from text, combined, ordered, negated, made exact
 * and printed. Many checks are table driven: a data slot fills rows of inputs and expected values,
 * and its partner fetches a row, runs the operation and compares. Small builders set the number's
 * fields directly, so a row can hold a state such as 2/2 without going through the reader. Results
 * are often compared through a one-line description that joins value, frequency and form, so a
 * changed form fails like a wrong value. Random fractions are checked against separate integer
 * arithmetic, and printed texts are read back to tie writer and reader together.
 */
#include "WzCalcNumber.h"
#include "CalcOperation.h"

#include "EngineMarkers.h"
#include "NumberText.h"

#include <QList>
#include <QLocale>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

// The markers are kept as QStrings so that adding a plain literal, as in valueOpen + "(2)/5", is
// QString concatenation. The rows then name a marker instead of repeating its character.
const QString valueOpen = QChar(EngineMarker::ValueOpen);
const QString valueClose = QChar(EngineMarker::ValueClose);
const QString keptSpace = QChar(EngineMarker::KeptSpace);
const QString frequencyMark = QChar(EngineMarker::FrequencySeparator);
const QString runOpen = QChar(EngineMarker::TextRunOpen);
const QString runClose = QChar(EngineMarker::TextRunClose);
const QString quoteOpen = QChar(EngineMarker::EquationTextOpen);
const QString quoteClose = QChar(EngineMarker::EquationTextClose);

// Stands for coefficient * sqrt(radicand) / denominator, stored just as given: exactNumber(2, 1,
// 2) stays 2/2. The bounds are left at their defaults, so this builder is unfit for intervals.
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

// The real part comes first, then the imaginary part in the same three fields. complexNumber(0, 1,
// 1, 1, 1, 1) is i, and complexNumber(0, 1, 1, 1, 2, 1) is sqrt 2 times i.
WzCalcNumber complexNumber(double coefficient, double radicand, double denominator,
    double imagCoefficient, double imagRadicand, double imagDenominator,
    int form = CalcForm::ExactUnsimplified)
{
    WzCalcNumber number = exactNumber(coefficient, radicand, denominator, form);
    number.m_imagCoefficient = imagCoefficient;
    number.m_imagRadicand = imagRadicand;
    number.m_imagDenominator = imagDenominator;
    return number;
}

// The coefficient is set to 0 so that a result taken from it instead of from the bounds shows up:
// 2 to 4 must count as 3, not as 0.
WzCalcNumber intervalNumber(double lower, double upper, int frequency = 1)
{
    WzCalcNumber number;
    number.m_coefficient = 0.0;
    number.m_lower = lower;
    number.m_upper = upper;
    number.m_frequency = frequency;
    number.m_form = CalcForm::Interval;
    return number;
}

// The value parts are an ordinary 1, so arithmetic that overlooked the form would give a plausible
// number instead of the expected zero.
WzCalcNumber textNumber(const QString &text, int form = CalcForm::Text)
{
    WzCalcNumber number = exactNumber(1.0, 1.0, 1.0, form);
    number.m_text = text;
    return number;
}

// Goes through the constructor from double, which also sets both bounds to the value, and then
// replaces the form. The default of 6 places equals what that constructor sets.
WzCalcNumber formNumber(double value, int form, int places = 6)
{
    WzCalcNumber number(value);
    number.m_form = form;
    number.m_decimalPlaces = places;
    return number;
}

// Writes the fewest digits that read back as the same double, so comparing two such texts is as
// strict as comparing the values: 0.1 + 0.2 shows as 0.30000000000000004, not as 0.3.
QString shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Factors of 1 are left out of the radicand and denominator, but the coefficient is written even
// when it is 1: (1, 2, 3) gives "1sr2/3" and (5, 1, 1) gives "5". A negative denominator keeps its
// sign, as in "2/-3".
QString partText(double coefficient, double radicand, double denominator)
{
    QString text = shortest(coefficient);
    if (radicand != 1.0)
        text += QLatin1String("sr") + shortest(radicand);
    if (denominator != 1.0)
        text += QLatin1Char('/') + shortest(denominator);
    return text;
}

// One number in one line: "5/6 f25", "3sr3 f25", "-1 + 0i f25", "[3~5] f16", "'abc' f7".
QString describe(const WzCalcNumber &number)
{
    // This test comes first because an undefined number still holds a coefficient and bounds,
    // which would otherwise be described as if they were a value.
    if (number.m_undefined)
        return QStringLiteral("undefined");
    QString text;
    // Non-arithmetic forms are shown by their stored text, so a text and a number of the same look
    // stay apart: '2~4' f7 against [2~4] f16.
    if (!number.isArithmetic())
        text = QLatin1Char('\'') + number.m_text + QLatin1Char('\'');
    else if (number.isInterval())
        text = QLatin1Char('[') + shortest(number.m_lower) + QLatin1Char('~')
            + shortest(number.m_upper) + QLatin1Char(']');
    else
        text = partText(number.m_coefficient, number.m_radicand, number.m_denominator);
    // The imaginary part is skipped just when it is the plain 0, with radicand and denominator 1.
    // A leftover radicand or denominator is written even beside a zero coefficient, so i x i must
    // come back with all three fields reset to match "-1 f25".
    if (number.m_imagCoefficient != 0.0 || number.m_imagRadicand != 1.0
        || number.m_imagDenominator != 1.0)
        text += QLatin1String(" + ")
            + partText(number.m_imagCoefficient, number.m_imagRadicand, number.m_imagDenominator)
            + QLatin1Char('i');
    // A frequency of 1 is the default and is left out, so a row without "x" also asserts that the
    // result has frequency 1.
    if (number.m_frequency != 1)
        text += QLatin1String(" x") + QString::number(number.m_frequency);
    return text + QLatin1String(" f") + QString::number(number.m_form);
}

// Decimal texts of the rows are written with "."; the system locale may write ",".
QString localized(QString text)
{
    // Replaces every point in the text, so it suits expected texts whose points are all decimal
    // points. The argument is taken by value because replace changes it in place.
    return text.replace(QLatin1Char('.'), systemDecimalPoint());
}

// Reference fraction in 64-bit integers. Its arithmetic has no rounding, which makes it an
// independent measure for results held in doubles.
struct Rational
{
    qint64 numerator;
    qint64 denominator;
};

// Euclid's algorithm on absolute values: for -6 and 4 the pair goes (6, 4), (4, 2), (2, 0) and
// gives 2. With one argument zero it returns the size of the other, and with both zero it returns
// 0.
qint64 gcd64(qint64 a, qint64 b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const qint64 rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

Rational reduced(qint64 numerator, qint64 denominator)
{
    // Moves the sign into the numerator, so 2/-3 becomes -2/3 and equal fractions get one
    // representation.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const qint64 divisor = gcd64(numerator, denominator);
    // Divides only by a divisor above 1, which also keeps a divisor of 0 out of the division when
    // both parts are zero.
    return divisor > 1 ? Rational {numerator / divisor, denominator / divisor}
                       : Rational {numerator, denominator};
}

// Computes the result by the textbook rule and reduces it: 1/2 + 1/2 is (1*2 + 1*2)/(2*2) = 4/4,
// reduced to 1/1. With the parts of at most 1000 used here, the products stay far inside 64 bits.
Rational exactly(Operation operation, Rational a, Rational b)
{
    switch (operation) {
    case Operation::Add:
        return reduced(a.numerator * b.denominator + b.numerator * a.denominator,
            a.denominator * b.denominator);
    case Operation::Subtract:
        return reduced(a.numerator * b.denominator - b.numerator * a.denominator,
            a.denominator * b.denominator);
    case Operation::Multiply:
        return reduced(a.numerator * b.numerator, a.denominator * b.denominator);
    // Multiplies by the reciprocal, so b must not have a zero numerator; the caller skips that
    // case. A negative b makes the new denominator negative, which reduced then turns round.
    case Operation::Divide:
        return reduced(a.numerator * b.denominator, a.denominator * b.numerator);
    }
    // The four enumerators return above; this line gives the function a result for any other value
    // of the enum.
    return a;
}

} // namespace

// Lets QVariant carry these types, which the columns of the test tables and QFETCH rely on. The
// macro specialises a template of the global namespace, so it has to stand outside the unnamed
// one.
Q_DECLARE_METATYPE(WzCalcNumber)
Q_DECLARE_METATYPE(Operation)

class TestWzCalcNumber : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots through the meta-object and runs them as test functions. A slot
    // named like another plus "_data" is not run as a test of its own; it fills the table of its
    // namesake, so both names must be changed together.
    void numberFromDouble();
    void assignmentKeepsDecimalPlaces();
    void fromText_data();
    void fromText();
    void queries();

    void arithmetic_data();
    void arithmetic();
    void randomFractionsMatchRationalArithmetic();
    void resultsTakeNothingFromTheOperands();
    void lessThan_data();
    void lessThan();
    void lessThanIsAStrictWeakOrder();

    void elementFunctions_data();
    void elementFunctions();
    void makeExact_data();
    void makeExact();

    void toText_data();
    void toText();
    void printingKeepsTheStoredText();
    void textReadsBack_data();
    void textReadsBack();
};

void TestWzCalcNumber::numberFromDouble()
{
    // A double sets the bounds as well as the coefficient, and the form becomes Decimal even for
    // values with a simple fraction such as 5/2.
    const WzCalcNumber number(2.5);
    QCOMPARE(number.m_coefficient, 2.5);
    QCOMPARE(number.m_lower, 2.5);
    QCOMPARE(number.m_upper, 2.5);
    QCOMPARE(number.m_form, CalcForm::Decimal);
    QCOMPARE(number.m_decimalPlaces, 6);
    QCOMPARE(number.m_frequency, 1);
    QVERIFY(!number.m_undefined);

    // The marker is flagged rather than carried as a value.
    const WzCalcNumber undefined(undefinedNumber);
    // The coefficient falls back to 1, while the bounds and both value queries still yield the
    // marker. Callers that work on plain doubles can therefore recognise the undefined state too.
    QVERIFY(undefined.m_undefined);
    QCOMPARE(undefined.m_coefficient, 1.0);
    QCOMPARE(undefined.m_lower, undefinedNumber);
    QCOMPARE(undefined.m_upper, undefinedNumber);
    QCOMPARE(undefined.toDouble(), undefinedNumber);
    QCOMPARE(undefined.imaginaryPart(), undefinedNumber);
    QVERIFY(undefined.isUndefined());

    // The default constructor differs from the one taking a double: it gives zero in form 25, the
    // unsimplified exact form, not form 0.
    const WzCalcNumber zero;
    QCOMPARE(describe(zero), QStringLiteral("0 f25"));
}

void TestWzCalcNumber::assignmentKeepsDecimalPlaces()
{
    // Unlike the 6 places of the target, the source has 2, so it is visible which side wins.
    WzCalcNumber source = exactNumber(3.0, 1.0, 4.0);
    source.m_decimalPlaces = 2;
    source.m_text = QStringLiteral("three quarters");

    WzCalcNumber target(1.0);
    // assign takes over value, form and text but leaves the target's own number of decimal places.
    // The copy constructor below takes the places as well, so the two are not interchangeable.
    target.assign(source);
    QCOMPARE(target.m_decimalPlaces, 6);
    QCOMPARE(describe(target), QStringLiteral("3/4 f25"));
    QCOMPARE(target.m_text, source.m_text);

    const WzCalcNumber copy(source);
    QCOMPARE(copy.m_decimalPlaces, 2);
}

void TestWzCalcNumber::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("storedText");

    // The reader expects the decimal point of the system locale, so the rows build their input
    // with it, while the expected descriptions use "." from QString::number.
    const QString point = systemDecimalPoint();
    QTest::newRow("whole number") << "5"
                                  << "5 f0"
                                  << "";
    QTest::newRow("blanks around") << " 7 "
                                   << "7 f0"
                                   << "";
    QTest::newRow("decimal") << "2" + point + "5"
                             << "2.5 f0"
                             << "";
    // Without the value marks a fraction is evaluated to a decimal of form 0; the same kind of
    // text between the marks keeps its numerator and denominator and gets form 25.
    QTest::newRow("negative fraction") << "-3/4"
                                       << "-0.75 f0"
                                       << "";
    // A text with a frequency is kept in the stored text besides being parsed, whereas a plain
    // number leaves the stored text empty.
    QTest::newRow("frequency") << "3:5"
                               << "3 x5 f0"
                               << "3:5";
    QTest::newRow("frequency after the marker") << QString("3") + frequencyMark + "5"
                                                << "3 x5 f0" << QString("3") + frequencyMark + "5";
    QTest::newRow("braced frequency") << "{3}:5"
                                      << "3 x5 f0"
                                      << "{3}:5";
    QTest::newRow("interval with frequency") << "2~4:3"
                                             << "[2~4] x3 f16"
                                             << "2~4:3";
    QTest::newRow("frequency that is not a number") << "2:x"
                                                    << "'2:x' f7"
                                                    << "2:x";
    // 99999999999 does not fit the 32-bit range that ends at 2147483647. The whole text is then
    // kept as text; the 3 before the colon is not salvaged.
    QTest::newRow("frequency beyond an int") << "3:99999999999"
                                             << "'3:99999999999' f7"
                                             << "3:99999999999";
    QTest::newRow("frequency of no finite value") << "nan:3"
                                                  << "'nan:3' f7"
                                                  << "nan:3";
    // The frequency is what makes an interval: "2~4:3" is read as one, while "2~4" alone stays
    // text. Printing keeps to this by writing the frequency of an interval even when it is 1.
    QTest::newRow("interval without frequency") << "2~4"
                                                << "'2~4' f7"
                                                << "2~4";
    QTest::newRow("three colons") << "1:2:3"
                                  << "'1:2:3' f7"
                                  << "1:2:3";

    QTest::newRow("marked surd over 3") << valueOpen + "sr(2)/3" + valueClose << "1sr2/3 f25"
                                        << "";
    QTest::newRow("marked fraction") << valueOpen + "(2)/5" + valueClose << "2/5 f25"
                                     << "";
    QTest::newRow("printed fraction") << valueOpen + "(3)/4" + keptSpace + valueClose << "3/4 f25"
                                      << "";
    QTest::newRow("surd with coefficient") << valueOpen + "2sr(3)" + valueClose << "2sr3 f25"
                                           << "";
    QTest::newRow("negative surd") << valueOpen + "-sr(2)" + valueClose << "-1sr2 f25"
                                   << "";
    QTest::newRow("negative surd fraction")
        << valueOpen + "(-sr(2))/3" + keptSpace + valueClose << "-1sr2/3 f25"
        << "";
    // The radicands are multiplied into one, 2 * 3 = 6, so a root printed as separate prime roots
    // comes back as a single surd.
    QTest::newRow("prime surds multiply")
        << valueOpen + "(2sr(2)sr(3))/5" + valueClose << "2sr6/5 f25"
        << "";
    QTest::newRow("marked decimal") << valueOpen + "2" + point + "5" + valueClose << "2.5 f25"
                                    << "";
    QTest::newRow("marked with a dollar stays text")
        << valueOpen + "$x" + valueClose << "'" + valueOpen + "$x" + valueClose + "' f7"
        << valueOpen + "$x" + valueClose;
    // 400 nines exceed the largest double, about 1.8e308. Between the value marks this gives an
    // undefined number; the same digits without marks, further down, stay text.
    QTest::newRow("huge marked numerator is undefined")
        << valueOpen + QString(400, QLatin1Char('9')) + valueClose << "undefined"
        << "";
    QTest::newRow("marked infinity is undefined") << valueOpen + "inf" + valueClose << "undefined"
                                                  << "";

    QTest::newRow("word") << "apple"
                          << "'apple' f7"
                          << "apple";
    QTest::newRow("empty") << ""
                           << "'' f7"
                           << "";
    QTest::newRow("quoted") << quoteOpen + "a b" + quoteClose
                            << "'" + quoteOpen + "a b" + quoteClose + "' f18"
                            << quoteOpen + "a b" + quoteClose;
    // Exponent notation is refused as such, so the text is kept whatever the size of the exponent.
    QTest::newRow("exponent is no number") << "1e400"
                                           << "'1e400' f7"
                                           << "1e400";
    QTest::newRow("huge numerator is text")
        << QString(400, QLatin1Char('9')) << "'" + QString(400, QLatin1Char('9')) + "' f7"
        << QString(400, QLatin1Char('9'));
    // QString counts these characters as digits, but the reader takes them as text.
    QTest::newRow("arabic-indic digits")
        << QString::fromUtf16(u"\u0664\u0662") << QString::fromUtf16(u"'\u0664\u0662' f7")
        << QString::fromUtf16(u"\u0664\u0662");
}

void TestWzCalcNumber::fromText()
{
    QFETCH(QString, text);
    QFETCH(QString, number);
    QFETCH(QString, storedText);
    const WzCalcNumber read = WzCalcNumber::fromText(text);
    // The stored text is compared separately because the description shows it just for
    // non-arithmetic forms; for "3:5" it would go unnoticed here.
    QCOMPARE(describe(read), number);
    QCOMPARE(read.m_text, storedText);
    QCOMPARE(read.m_decimalPlaces, 6);
}

void TestWzCalcNumber::queries()
{
    const WzCalcNumber interval = intervalNumber(2.0, 4.0, 3);
    // The midpoint, (2 + 4) / 2 = 3; the frequency of 3 plays no part in it.
    QCOMPARE(interval.toDouble(), 3.0);

    const WzCalcNumber surd = complexNumber(2.0, 3.0, 4.0, 3.0, 2.0, 5.0);
    QVERIFY(surd.isComplex());
    QCOMPARE(surd.toDouble(), 2.0 * std::sqrt(3.0) / 4.0);
    QCOMPARE(surd.imaginaryPart(), 3.0 * std::sqrt(2.0) / 5.0);

    // An imaginary radicand alone makes a number complex; a text never is.
    QVERIFY(complexNumber(1.0, 1.0, 1.0, 0.0, 2.0, 1.0).isComplex());
    // The imaginary part is set to a full 1 here, so it is the form alone that makes isComplex
    // answer false.
    WzCalcNumber text = complexNumber(1.0, 1.0, 1.0, 1.0, 1.0, 1.0, CalcForm::Text);
    QVERIFY(!text.isComplex());
    QVERIFY(text.isTextKind());
    QVERIFY(!text.isArithmetic());
    QVERIFY(!textNumber("H2O", CalcForm::Formula).isTextKind());
    QVERIFY(!textNumber("H2O", CalcForm::Formula).isArithmetic());

    // Whole parts are judged with a small tolerance, so 2 + 1e-9 passes as 2. Coefficient and
    // denominator are both examined: a half in either one is enough to fail.
    QVERIFY(exactNumber(4.0, 2.0, 2.0 + 1e-9).hasWholeParts());
    QVERIFY(!exactNumber(4.5, 1.0, 2.0).hasWholeParts());
    QVERIFY(!exactNumber(4.0, 1.0, 2.5).hasWholeParts());
}

void TestWzCalcNumber::arithmetic_data()
{
    QTest::addColumn<WzCalcNumber>("a");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<WzCalcNumber>("b");
    QTest::addColumn<QString>("result");

    const auto add = Operation::Add;
    const auto subtract = Operation::Subtract;
    const auto multiply = Operation::Multiply;
    const auto divide = Operation::Divide;
    const WzCalcNumber half = exactNumber(1, 1, 2);
    const WzCalcNumber third = exactNumber(1, 1, 3);
    const WzCalcNumber one = exactNumber(1);
    const WzCalcNumber i = complexNumber(0, 1, 1, 1, 1, 1);

    // Unlike denominators are multiplied out, (1*3 + 1*2)/(2*3) = 5/6. Equal ones are kept, so 1/2
    // + 1/2 gives 2/2 in the next row, and the result is left unreduced.
    QTest::newRow("1/2 + 1/3") << half << add << third << "5/6 f25";
    QTest::newRow("1/2 + 1/2 is not reduced") << half << add << half << "2/2 f25";
    QTest::newRow("1/2 - 1/3") << half << subtract << third << "1/6 f25";
    QTest::newRow("2 sqrt 3 + sqrt 3")
        << exactNumber(2, 3) << add << exactNumber(1, 3) << "3sr3 f25";
    // Unlike surds have no common single surd, so the sum cannot be held as coefficient, radicand
    // and denominator. It falls back to a decimal and says so with form 0.
    QTest::newRow("1 + sqrt 2 is a decimal")
        << one << add << exactNumber(1, 2) << "2.414213562373095 f0";
    // Both operands have form 0, yet the sum has form 25: the form of a result tells whether the
    // calculation kept exact parts, not what the operands looked like.
    QTest::newRow("0.1 + 0.2 stays exact")
        << WzCalcNumber(0.1) << add << WzCalcNumber(0.2) << "0.30000000000000004 f25";
    QTest::newRow("sqrt 2 x sqrt 2 is not reduced")
        << exactNumber(1, 2) << multiply << exactNumber(1, 2) << "1sr4 f25";
    QTest::newRow("2/3 x 3/4") << exactNumber(2, 1, 3) << multiply << exactNumber(3, 1, 4)
                               << "6/12 f25";
    QTest::newRow("3/4 / 2") << exactNumber(3, 1, 4) << divide << exactNumber(2) << "3/8 f25";
    // The fraction is widened by the root of the divisor, 1 * sqrt 2 / 2. The same step turns sqrt
    // 8 / sqrt 2 into sqrt 16 / 2, where the perfect square stays under the root.
    QTest::newRow("1 / sqrt 2 is rationalised")
        << one << divide << exactNumber(1, 2) << "1sr2/2 f25";
    QTest::newRow("sqrt 8 / sqrt 2")
        << exactNumber(1, 8) << divide << exactNumber(1, 2) << "1sr16/2 f25";
    QTest::newRow("by a negative number the sign stays below")
        << exactNumber(2) << divide << exactNumber(-3) << "2/-3 f25";
    // Division by zero is neither refused nor marked undefined at this point; the zero is kept
    // visibly in the denominator.
    QTest::newRow("by zero gives a zero denominator")
        << one << divide << exactNumber(0) << "1/0 f25";

    QTest::newRow("i x i") << i << multiply << i << "-1 f25";
    // Widened by the conjugate 3 - 4i: the numerator is (3 + 8) + (6 - 4)i = 11 + 2i and the
    // denominator is 9 + 16 = 25.
    QTest::newRow("(1 + 2i) / (3 + 4i)") << complexNumber(1, 1, 1, 2, 1, 1) << divide
                                         << complexNumber(3, 1, 1, 4, 1, 1) << "11/25 + 2/25i f25";
    QTest::newRow("(1/2 + i) + (1/3 + 1/2 i)")
        << complexNumber(1, 1, 2, 1, 1, 1) << add << complexNumber(1, 1, 3, 1, 1, 2)
        << "5/6 + 3/2i f25";
    // sqrt 2 + sqrt 3 is about 3.146 and has no single surd. The form belongs to the whole number,
    // so the real part 2 is marked as a decimal with it.
    QTest::newRow("imaginary surds that differ make a decimal") << complexNumber(1, 1, 1, 1, 2,
        1) << add << complexNumber(1, 1, 1, 1, 3, 1) << "2 + 3.1462643699419726i f0";
    // The partial products keep their radicands: sqrt 2 i x sqrt 3 i is -sqrt 6.
    QTest::newRow("sqrt 2 i x sqrt 3 i") << complexNumber(0, 1, 1, 1, 2, 1) << multiply
                                         << complexNumber(0, 1, 1, 1, 3, 1) << "-1sr6 f25";
    QTest::newRow("(1 + sqrt 2 i) x sqrt 2")
        << complexNumber(1, 1, 1, 1, 2, 1) << multiply << exactNumber(1, 2) << "1sr2 + 1sr4i f25";

    QTest::newRow("interval plus 1 is shifted")
        << intervalNumber(2, 4) << add << one << "[3~5] f16";
    // Subtracting turns the bounds round: 1 - 4 = -3 becomes the lower and 1 - 2 = -1 the upper
    // one. The frequency of 3 is not carried over to the result.
    QTest::newRow("1 minus an interval")
        << one << subtract << intervalNumber(2, 4, 3) << "[-3~-1] f16";
    QTest::newRow("interval plus sqrt 2") << intervalNumber(2, 4) << add << exactNumber(1, 2)
                                          << "[3.414213562373095~5.414213562373095] f16";
    // A negative factor also swaps the bounds, 4 * -2 = -8 and 2 * -2 = -4, so that lower stays
    // below upper.
    QTest::newRow("interval times -2")
        << intervalNumber(2, 4) << multiply << exactNumber(-2) << "[-8~-4] f16";
    QTest::newRow("interval by 2")
        << intervalNumber(2, 4) << divide << exactNumber(2) << "[1~2] f16";
    // The result is a plain number in exact form, 3 + 15 = 18, and no longer an interval. An
    // interval as divisor is likewise replaced by its midpoint, giving 6/3 in the next row.
    QTest::newRow("two intervals count by their midpoints")
        << intervalNumber(2, 4) << add << intervalNumber(10, 20) << "18 f25";
    QTest::newRow("number by an interval counts by its midpoint")
        << exactNumber(6) << divide << intervalNumber(2, 4) << "6/3 f25";

    QTest::newRow("text gives zero") << textNumber("apple") << add << one << "0 f25";
    QTest::newRow("formula gives zero")
        << one << multiply << textNumber("H2O", CalcForm::Formula) << "0 f25";
    QTest::newRow("undefined stays undefined")
        << WzCalcNumber(undefinedNumber) << add << one << "undefined";
    QTest::newRow("undefined divisor")
        << one << divide << WzCalcNumber(undefinedNumber) << "undefined";
    // Here the marker arrives as an ordinary coefficient, without the constructor that flags it.
    // The result must be recognised as undefined by its value.
    QTest::newRow("value of the marker is undefined")
        << one << multiply << exactNumber(undefinedNumber) << "undefined";

    // Exact parts stay below 2^53, where doubles stop holding every whole number.
    QTest::newRow("overflowing product falls back to a decimal")
        << exactNumber(1e300) << multiply << exactNumber(1e300) << "inf f0";
    // The common denominator would be 3e8 * 70000001, about 2.1e16, while 2^53 is about 9.0e15.
    QTest::newRow("denominators beyond 2^53 fall back to a decimal") << exactNumber(
        1, 1, 3e8) << add << exactNumber(1, 1, 7e7 + 1) << "1.761904741496599e-08 f0";
    // It is the radicand that grows too large here, 1e10 * 1e10 = 1e20, although the value of the
    // product is just 1e10.
    QTest::newRow("surd beyond 2^53 falls back to a decimal")
        << exactNumber(1, 1e10) << multiply << exactNumber(1, 1e10) << "1e+10 f0";
}

void TestWzCalcNumber::arithmetic()
{
    QFETCH(WzCalcNumber, a);
    QFETCH(Operation, operation);
    QFETCH(WzCalcNumber, b);
    QFETCH(QString, result);
    QCOMPARE(describe(calculate(operation, a, b)), result);
}

void TestWzCalcNumber::randomFractionsMatchRationalArithmetic()
{
    // The fixed seed makes a failing row come back on the next run with the same library.
    std::mt19937 generator(20240926);
    std::uniform_int_distribution<int> numerators(-1000, 1000);
    std::uniform_int_distribution<int> denominators(1, 1000);
    const Operation operations[]
        = {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide};
    int checked = 0;
    for (int row = 0; row < 1000; ++row) {
        // Braces evaluate their initialisers from left to right, so the numerator is drawn before
        // the denominator. Denominators start at 1, which leaves a zero numerator of b as the one
        // way to divide by zero.
        const Rational a {numerators(generator), denominators(generator)};
        const Rational b {numerators(generator), denominators(generator)};
        for (const Operation operation : operations) {
            if (operation == Operation::Divide && b.numerator == 0)
                continue;
            const WzCalcNumber result
                = calculate(operation, exactNumber(double(a.numerator), 1, double(a.denominator)),
                    exactNumber(double(b.numerator), 1, double(b.denominator)));
            const Rational expected = exactly(operation, a, b);
            // Kept in a named array because QVERIFY2 takes a bare char pointer, which must stay
            // valid through all the checks below.
            const QByteArray where = QStringLiteral("%1/%2 op %3 %4/%5")
                                         .arg(a.numerator)
                                         .arg(a.denominator)
                                         .arg(int(operation))
                                         .arg(b.numerator)
                                         .arg(b.denominator)
                                         .toUtf8();
            QVERIFY2(result.m_form == CalcForm::ExactUnsimplified, where.constData());
            QVERIFY2(result.m_radicand == 1.0, where.constData());
            QVERIFY2(result.hasWholeParts(), where.constData());
            const auto numerator = qint64(result.m_coefficient);
            const auto denominator = qint64(result.m_denominator);
            // The round trip through an integer demands an exactly whole coefficient, which is
            // stricter than the tolerance of hasWholeParts.
            QVERIFY2(double(numerator) == result.m_coefficient, where.constData());
            // Cross-multiplying compares the values without asking for lowest terms or for a sign
            // above the line: 2/2 matches 1/1 by 2*1 = 1*2, and 2/-3 matches -2/3 by 2*3 = -2*-3.
            QVERIFY2(numerator * expected.denominator == expected.numerator * denominator,
                where.constData());
            ++checked;
        }
    }
    // At most 4000 combinations are counted, less one division for every b that is zero, which
    // happens about once in 2001 draws. The bound catches a loop that skips its work and would
    // otherwise pass without checking anything.
    QVERIFY(checked > 3900);
}

void TestWzCalcNumber::resultsTakeNothingFromTheOperands()
{
    // Every field set here differs from its default, so anything leaking from an operand into the
    // sum is noticed.
    WzCalcNumber a = exactNumber(1, 1, 2, CalcForm::Exact);
    a.m_decimalPlaces = 2;
    a.m_frequency = 4;
    a.m_text = QStringLiteral("half");
    a.m_explicitForm = true;
    const WzCalcNumber sum = WzCalcNumber::add(a, a);
    QCOMPARE(sum.m_decimalPlaces, 6);
    QCOMPARE(sum.m_frequency, 1);
    QVERIFY(sum.m_text.isEmpty());
    QVERIFY(!sum.m_explicitForm);
    QCOMPARE(sum.m_form, CalcForm::ExactUnsimplified);
    // The same object served as both operands; its frequency and form must still be what they
    // were.
    QCOMPARE(describe(a), QStringLiteral("1/2 x4 f4"));
}

void TestWzCalcNumber::lessThan_data()
{
    // Two answers are stored because lessThan is asked in both directions; false in both columns
    // means that the two numbers are equivalent for sorting.
    QTest::addColumn<WzCalcNumber>("a");
    QTest::addColumn<WzCalcNumber>("b");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("greater");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("by value") << exactNumber(1, 1, 3) << WzCalcNumber(0.5) << true << false;
    QTest::newRow("imaginary parts do not count")
        << complexNumber(1, 1, 1, 5, 1, 1) << WzCalcNumber(1.0) << false << false;
    QTest::newRow("interval by its midpoint")
        << intervalNumber(2, 4) << WzCalcNumber(3.5) << true << false;
    // The marker lies a little above 1e12, so undefined numbers sort between ordinary values:
    // below 1e15 but above 5.
    QTest::newRow("undefined sorts as the marker")
        << WzCalcNumber(undefinedNumber) << WzCalcNumber(1e15) << true << false;
    QTest::newRow("upper case before lower case")
        << textNumber("Banana") << textNumber("apple") << true << false;
    // The quote marks take part in the comparison. Their opening character has a higher code than
    // "b", so the quoted "a" comes second; without the marks it would come first.
    QTest::newRow("quoted and plain texts by their text")
        << textNumber("b") << textNumber(quoteOpen + "a" + quoteClose, CalcForm::QuotedText) << true
        << false;
    // By the stored text, not by its printed, escaped form ("&lt;x" would sort before "0").
    QTest::newRow("texts by their own text")
        << textNumber("0") << textNumber("<x") << true << false;
    QTest::newRow("number before text") << WzCalcNumber(5.0) << textNumber("1") << true << false;
    QTest::newRow("text before formula")
        << textNumber("zz") << textNumber("H2O", CalcForm::Formula) << true << false;
    QTest::newRow("formulas are equivalent")
        << textNumber("H2O", CalcForm::Formula) << textNumber("CO2", CalcForm::Formula) << false
        << false;
    // NaN needs a place of its own, after the numbers and before the texts. With a bare < it would
    // be equivalent to every number, and equivalence would no longer be transitive.
    QTest::newRow("NaN after every number")
        << WzCalcNumber(1e300) << WzCalcNumber(nan) << true << false;
    QTest::newRow("NaN before text") << WzCalcNumber(nan) << textNumber("a") << true << false;
}

void TestWzCalcNumber::lessThan()
{
    QFETCH(WzCalcNumber, a);
    QFETCH(WzCalcNumber, b);
    QTEST(WzCalcNumber::lessThan(a, b), "less");
    QTEST(WzCalcNumber::lessThan(b, a), "greater");
}

void TestWzCalcNumber::lessThanIsAStrictWeakOrder()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Mixes the kinds that lessThan treats differently and includes equal values, two NaNs and two
    // non-arithmetic elements, so that equivalent pairs occur as well as ordered ones.
    QList<WzCalcNumber> numbers = {WzCalcNumber(3.0), textNumber("b"), WzCalcNumber(nan),
        textNumber("H2O", CalcForm::Formula), exactNumber(1, 2), textNumber("a"),
        intervalNumber(1, 2), WzCalcNumber(undefinedNumber), WzCalcNumber(-1.0),
        textNumber("x", CalcForm::NonArithmetic), WzCalcNumber(nan), textNumber("B"),
        WzCalcNumber(3.0), textNumber(quoteOpen + "q" + quoteClose, CalcForm::QuotedText)};
    const auto less = WzCalcNumber::lessThan;
    for (const WzCalcNumber &a : numbers) {
        // The loops check the four demands that sorting makes: nothing precedes itself, no pair
        // precedes each other, order is transitive and so is equivalence. With 14 numbers that is
        // 14 * 14 * 14 = 2744 triples, few enough to try them all.
        QVERIFY(!less(a, a));
        for (const WzCalcNumber &b : numbers) {
            QVERIFY(!(less(a, b) && less(b, a)));
            for (const WzCalcNumber &c : numbers) {
                if (less(a, b) && less(b, c))
                    QVERIFY(less(a, c));
                const bool abEquivalent = !less(a, b) && !less(b, a);
                const bool bcEquivalent = !less(b, c) && !less(c, b);
                if (abEquivalent && bcEquivalent)
                    QVERIFY(!less(a, c) && !less(c, a));
            }
        }
    }
    // Stable, so the equivalent non-arithmetic elements keep their order.
    std::stable_sort(numbers.begin(), numbers.end(), less);
    QStringList order;
    for (const WzCalcNumber &number : numbers)
        order << describe(number);
    // The numbers go by value, sqrt 2 = 1.41 before the midpoint 1.5, and the undefined marker
    // comes last of them. "H2O" precedes "x" just because it did so in the list above.
    QCOMPARE(order.join(QLatin1String(", ")),
        QStringLiteral("-1 f0, 1sr2 f25, [1~2] f16, 3 f0, 3 f0, undefined, nan f0, nan f0, "
                       "'B' f7, 'a' f7, 'b' f7, '\u250Cq\u2510' f18, 'H2O' f26, 'x' f13"));
}

void TestWzCalcNumber::elementFunctions_data()
{
    QTest::addColumn<WzCalcNumber>("number");
    QTest::addColumn<QString>("negated");
    QTest::addColumn<QString>("absolute");

    // Negating gives a number in the unsimplified form 25, while taking the absolute value of a
    // real number keeps the form, here 4.
    QTest::newRow("fraction") << exactNumber(-2, 1, 3, CalcForm::Exact) << "2/3 f25"
                              << "2/3 f4";
    // Negating turns the coefficient alone, so 2/-3 becomes -2/-3. The absolute value clears the
    // sign from both parts.
    QTest::newRow("sign in the denominator") << exactNumber(2, 1, -3) << "-2/-3 f25"
                                             << "2/3 f25";
    QTest::newRow("decimal") << formNumber(-2.5, CalcForm::Rounded) << "2.5 f25"
                             << "2.5 f12";
    // The absolute value of a complex number is its modulus, sqrt(9 + 16) = 5, a real number in
    // decimal form. Negating turns the sign of both parts.
    QTest::newRow("complex") << complexNumber(3, 1, 1, 4, 1, 1, CalcForm::Decimal) << "-3 + -4i f25"
                             << "5 f0";
    // Negation swaps the bounds and resets the frequency to 1, whereas the absolute value keeps
    // the frequency of 3.
    QTest::newRow("interval keeps its width") << intervalNumber(2, 4, 3) << "[-4~-2] f16"
                                              << "[2~4] x3 f16";
    QTest::newRow("negative interval") << intervalNumber(-4, -2) << "[2~4] f16"
                                       << "[2~4] f16";
    // Absolute values of an interval that contains zero start at 0 and reach to the farther bound,
    // 4, so mirroring the two bounds alone would not do.
    QTest::newRow("interval around zero") << intervalNumber(-4, 2) << "[-2~4] f16"
                                          << "[0~4] f16";
    QTest::newRow("text stays") << textNumber("apple") << "'apple' f7"
                                << "'apple' f7";
    QTest::newRow("formula stays") << textNumber("H2O", CalcForm::Formula) << "'H2O' f26"
                                   << "'H2O' f26";
    QTest::newRow("undefined stays") << WzCalcNumber(undefinedNumber) << "undefined"
                                     << "undefined";
}

void TestWzCalcNumber::elementFunctions()
{
    QFETCH(WzCalcNumber, number);
    // Three differs from the default of 6, so the check below tells a kept setting from a fresh
    // one.
    number.m_decimalPlaces = 3;
    const WzCalcNumber negated = number.negated();
    QTEST(describe(negated), "negated");
    QCOMPARE(negated.m_decimalPlaces, 3);
    QTEST(describe(number.absolute()), "absolute");
}

void TestWzCalcNumber::makeExact_data()
{
    QTest::addColumn<WzCalcNumber>("number");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");

    QTest::newRow("decimal half") << WzCalcNumber(0.5) << "1/2 f4"
                                  << "1 f4"
                                  << "2 f4";
    QTest::newRow("decimal three quarters") << WzCalcNumber(0.75) << "3/4 f4"
                                            << "3 f4"
                                            << "4 f4";
    // The search covers surds as well as fractions: 0.7071... is recognised as sqrt 2 / 2, and the
    // root goes with the numerator.
    QTest::newRow("decimal surd") << WzCalcNumber(std::sqrt(2.0) / 2.0) << "1sr2/2 f4"
                                  << "1sr2 f4"
                                  << "2 f4";
    QTest::newRow("exact form is not searched again")
        << exactNumber(2, 1, 3, CalcForm::Exact) << "2/3 f4"
        << "2 f4"
        << "3 f4";
    QTest::newRow("surd over 3 keeps its surd above") << exactNumber(1, 2, 3) << "1sr2/3 f25"
                                                      << "1sr2 f25"
                                                      << "3 f25";
    // When no exact form is found the number stays a decimal, acts as its own numerator and gets 1
    // as its denominator.
    QTest::newRow("no fraction found") << WzCalcNumber(1e-7) << "1e-07 f0"
                                       << "1e-07 f0"
                                       << "1 f0";
}

void TestWzCalcNumber::makeExact()
{
    QFETCH(WzCalcNumber, number);
    // Both parts are read while the number is still in its first form, so the rows show that these
    // calls find the fraction for themselves. After makeExact they would merely split a fraction
    // that is already there.
    QTEST(describe(number.numeratorNumber()), "numerator");
    QTEST(describe(number.denominatorNumber()), "denominator");
    number.makeExact();
    QTEST(describe(number), "exact");
}

void TestWzCalcNumber::toText_data()
{
    QTest::addColumn<WzCalcNumber>("number");
    QTest::addColumn<bool>("primeSurds");
    QTest::addColumn<bool>("frequencyStyle");
    QTest::addColumn<QString>("text");

    // Differs from exactNumber in its default form, the simplified Exact, since these rows are
    // about how that form is printed.
    const auto exact = [](double c, double r, double d, int form = CalcForm::Exact) {
        return exactNumber(c, r, d, form);
    };
    const QString o = valueOpen;
    const QString c = valueClose;
    const QString k = keptSpace;

    // A fraction has its numerator in parentheses and a kept space before the closing mark; a
    // number without a denominator, such as 2sr(3), has neither.
    QTest::newRow("3/4") << exact(3, 1, 4) << false << false << o + "(3)/4" + k + c;
    QTest::newRow("2/2 is not reduced")
        << exact(2, 1, 2, CalcForm::ExactUnsimplified) << false << false << o + "(2)/2" + k + c;
    QTest::newRow("2 sqrt 3") << exact(2, 3, 1) << false << false << o + "2sr(3)" + c;
    QTest::newRow("minus sqrt 2") << exact(-1, 2, 1) << false << false << o + "-sr(2)" + c;
    QTest::newRow("sqrt 2 over 3") << exact(1, 2, 3) << false << false << o + "(sr(2))/3" + k + c;
    QTest::newRow("minus sqrt 2 over 3")
        << exact(-1, 2, 3) << false << false << o + "(-sr(2))/3" + k + c;
    QTest::newRow("2 sqrt 3 over 5")
        << exact(2, 3, 5) << false << false << o + "(2sr(3))/5" + k + c;
    QTest::newRow("whole exact") << exact(5, 1, 1) << false << false << o + "5" + c;
    QTest::newRow("decimal exact") << exact(2.5, 1, 1) << false << false << o + "2.5" + c;
    QTest::newRow("prime surds of 6") << exact(1, 6, 1) << true << false << o + "sr(2)sr(3)" + c;
    // Repeated primes are written as often as they occur, 8 = 2 * 2 * 2, and are not drawn out of
    // the root.
    QTest::newRow("prime surds of 8") << exact(1, 8, 1, CalcForm::ExactUnsimplified) << true
                                      << false << o + "sr(2)sr(2)sr(2)" + c;
    QTest::newRow("prime beyond the factor table")
        << exact(3, 2 * 7927, 1) << true << false << o + "3sr(2)sr(7927)" + c;
    // 0.5 is not whole and has no prime factors, so the radicand is printed undivided.
    QTest::newRow("prime surd of a fraction")
        << exact(1, 0.5, 1) << true << false << o + "sr(0.5)" + c;

    // 7 divided by 3 is 2 with 1 left over. This layout has no value marks, unlike the rows below,
    // where a proper, negative or non-whole fraction falls back to the ordinary one and 6/3 to a
    // plain 2.
    QTest::newRow("mixed 7/3") << exact(7, 1, 3, CalcForm::MixedNumber) << false << false
                               << "2 1/3" + k;
    QTest::newRow("mixed proper fraction")
        << exact(2, 1, 3, CalcForm::MixedNumber) << false << false << o + "(2)/3" + k + c;
    QTest::newRow("mixed negative")
        << exact(-7, 1, 3, CalcForm::MixedNumber) << false << false << o + "(-7)/3" + k + c;
    QTest::newRow("mixed whole") << exact(6, 1, 3, CalcForm::MixedNumber) << false << false
                                 << o + "2" + c;
    QTest::newRow("mixed by a negative denominator")
        << exact(7, 1, -3, CalcForm::MixedNumber) << false << false << o + "(7)/-3" + k + c;
    QTest::newRow("mixed of decimal parts")
        << exact(7.5, 1, 2, CalcForm::MixedNumber) << false << false << o + "(7.5)/2" + k + c;

    QTest::newRow("3 - 2i decimal")
        << complexNumber(3, 1, 1, -2, 1, 1, CalcForm::Decimal) << false << false << "3-2i";
    QTest::newRow("2i decimal") << complexNumber(0, 1, 1, 2, 1, 1, CalcForm::Decimal) << false
                                << false << "2i";
    // Complex numbers are printed without value marks. A denominator of the imaginary part gets
    // parentheses and a space before the i, while an imaginary part without one is followed by the
    // i directly.
    QTest::newRow("complex exact with surd") << complexNumber(1, 1, 2, 1, 3, 2, CalcForm::Exact)
                                             << false << false << "1/2+(sr(3))/(2) i";
    QTest::newRow("complex exact surds")
        << complexNumber(1, 2, 1, -1, 3, 1) << false << false << "sr(2)-sr(3)i";
    QTest::newRow("complex exact fraction")
        << complexNumber(0, 1, 1, 3, 1, 4) << false << false << "3/(4) i";
    // A zero real part is left out altogether, even with a denominator of 2.
    QTest::newRow("complex zero real part over 2")
        << complexNumber(0, 1, 2, 1, 1, 1) << false << false << "1i";
    QTest::newRow("complex prime surds")
        << complexNumber(2, 6, 1, 1, 6, 5) << true << false << "2sr(2)sr(3)+(sr(2)sr(3))/(5) i";
    QTest::newRow("complex mixed")
        << complexNumber(7, 1, 3, 1, 1, 1, CalcForm::MixedNumber) << false << false << "2 1/3+1i";
    QTest::newRow("complex fixed") << complexNumber(1, 1, 1, 0.5, 1, 1, CalcForm::FixedDecimals)
                                   << false << false << "1.000000+0.500000i";
    QTest::newRow("complex in words writes the real part")
        << complexNumber(12, 1, 1, 1, 1, 1, 9) << false << false << "twelve";

    QTest::newRow("frequency") << formNumber(5, CalcForm::Decimal) << false << false << "5";
    WzCalcNumber counted = formNumber(5, CalcForm::Decimal);
    // The row stores a copy of the number, so the frequency has to be set before the number is
    // streamed into the table.
    counted.m_frequency = 3;
    QTest::newRow("value with frequency") << counted << false << false << "5" + frequencyMark + "3";
    QTest::newRow("frequency style") << counted << false << true << quoteOpen + "5^3" + quoteClose;
    QTest::newRow("interval") << intervalNumber(10, 20, 4) << false << false
                              << "10~20" + frequencyMark + "4";
    QTest::newRow("interval of frequency 1")
        << intervalNumber(10, 20) << false << false << "10~20" + frequencyMark + "1";

    QTest::newRow("binary") << formNumber(255, CalcForm::Binary) << false << false
                            << runOpen + "11111111" + runClose;
    QTest::newRow("hexadecimal") << formNumber(255, CalcForm::Hexadecimal) << false << false
                                 << runOpen + "FF" + runClose;
    // The fraction is cut off towards zero, not rounded: -5.7 becomes -5, which is -101. The sign
    // is written in front instead of using a two's complement pattern.
    QTest::newRow("negative binary")
        << formNumber(-5.7, CalcForm::Binary) << false << false << runOpen + "-101" + runClose;
    // Beyond 64 bits the decimal text stands in, with only the digits the double carries.
    QTest::newRow("binary beyond 64 bits") << formNumber(1e30, CalcForm::Binary) << false << false
                                           << "1000000000000000000000000000000";
    QTest::newRow("roman") << formNumber(14, CalcForm::Roman) << false << false
                           << runOpen + "XIV" + runClose;
    // 70000 lies above 65535, so decimal digits stand in without the run marks; the half is cut
    // off here as well.
    QTest::newRow("roman beyond 16 bits")
        << formNumber(70000.5, CalcForm::Roman) << false << false << "70000";
    QTest::newRow("words") << formNumber(12, CalcForm::Words) << false << false << "twelve";
    QTest::newRow("capitalised words")
        << formNumber(12, CalcForm::CapitalisedWords) << false << false << "Twelve";
    QTest::newRow("words beyond 64 bits")
        << formNumber(1e20, CalcForm::Words) << false << false << "100000000000000000000";
    // 12345 is 1.2345 times 10 to the 4th, cut to two places. The escape takes exactly four
    // hexadecimal digits, so the last 4 in the literal is the exponent.
    QTest::newRow("scientific") << formNumber(12345, CalcForm::Scientific, 2) << false << false
                                << "1.23\u20224";
    QTest::newRow("fixed") << formNumber(2.5, CalcForm::FixedDecimals, 2) << false << false
                           << "2.50";
    QTest::newRow("rounded") << formNumber(3.14159, CalcForm::Rounded, 2) << false << false
                             << "3.14";
    QTest::newRow("significant figures")
        << formNumber(123.456, CalcForm::SignificantFigures, 4) << false << false << "123.5";
    QTest::newRow("clock") << formNumber(2.5, CalcForm::ClockMinutes) << false << false
                           << "2\":\"30";
    // The fraction is taken apart in steps of 60: 0.5125 * 60 = 30.75 minutes, and 0.75 * 60 = 45
    // seconds.
    QTest::newRow("clock with seconds")
        << formNumber(2.5125, CalcForm::ClockSeconds) << false << false << "2\":\"30\":\"45";
    QTest::newRow("year") << formNumber(2024, CalcForm::CurrentYear) << false << false
                          << runOpen + "2024" + runClose;
    QTest::newRow("generated") << formNumber(2.25, CalcForm::Generated) << false << false << "2.25";
    QTest::newRow("text") << textNumber("apple") << false << false << runOpen + "apple" + runClose;
    QTest::newRow("text escaped") << textNumber("a<b>") << false << false
                                  << runOpen + "a&lt;b&gt;" + runClose;
    QTest::newRow("quoted text") << textNumber(quoteOpen + "x" + quoteClose, CalcForm::QuotedText)
                                 << false << false << quoteOpen + "x" + quoteClose;
    QTest::newRow("formula") << textNumber("H2O", CalcForm::Formula) << false << false
                             << "\u250DH2O\u2511";
    // Undefined has no word of its own in the output; the digits of the marker are printed.
    QTest::newRow("undefined") << WzCalcNumber(undefinedNumber) << false << false
                               << "1000000000001.19995117";
}

void TestWzCalcNumber::toText()
{
    QFETCH(WzCalcNumber, number);
    QFETCH(bool, primeSurds);
    QFETCH(bool, frequencyStyle);
    QFETCH(QString, text);
    // The expected text is converted to the local decimal point, not the result, so the printing
    // itself is compared unchanged.
    QCOMPARE(number.toText(primeSurds, frequencyStyle), localized(text));
}

void TestWzCalcNumber::printingKeepsTheStoredText()
{
    const WzCalcNumber number = textNumber("a<b");
    // Escaping is applied to the output alone. The stored text must stay raw, because sorting
    // compares it and a second printing would otherwise escape it twice.
    QCOMPARE(number.toText(), runOpen + QStringLiteral("a&lt;b") + runClose);
    QCOMPARE(number.m_text, QStringLiteral("a<b"));
}

void TestWzCalcNumber::textReadsBack_data()
{
    QTest::addColumn<WzCalcNumber>("number");
    QTest::addColumn<bool>("primeSurds");

    QTest::newRow("decimal") << WzCalcNumber(-12.375) << false;
    QTest::newRow("fraction") << exactNumber(3, 1, 4) << false;
    QTest::newRow("negative fraction") << exactNumber(-7, 1, 3) << false;
    QTest::newRow("decimal fraction") << exactNumber(0.5, 1, 3) << false;
    QTest::newRow("surd") << exactNumber(2, 3, 1) << false;
    QTest::newRow("surd fraction") << exactNumber(-1, 2, 3) << false;
    // Printed as roots of 2, 3 and 5, whose product 30 must be restored on reading.
    QTest::newRow("prime surds") << exactNumber(5, 30, 7) << true;
    // The lambda is called on the spot, which allows the frequency to be set within the row's
    // expression.
    QTest::newRow("frequency") << [] {
        WzCalcNumber counted(4.5);
        counted.m_frequency = 12;
        return counted;
    }() << false;
    QTest::newRow("interval") << intervalNumber(-1.5, 2.25, 7) << false;
}

void TestWzCalcNumber::textReadsBack()
{
    QFETCH(WzCalcNumber, number);
    QFETCH(bool, primeSurds);
    const QString text = number.toText(primeSurds);
    const WzCalcNumber read = WzCalcNumber::fromText(text);
    QCOMPARE(read.toText(primeSurds), text);
    QCOMPARE(read.toDouble(), number.toDouble());
    // Exact forms must also return with the same coefficient, radicand, denominator and form, not
    // merely with an equal value.
    if (CalcForm::isExact(number.m_form))
        QCOMPARE(describe(read), describe(number));
}

// Runs the tests with a core application and no GUI. The moc file is included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWzCalcNumber)
#include "tst_wzcalcnumber.moc"
