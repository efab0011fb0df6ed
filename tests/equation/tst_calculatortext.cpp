/*
 * Checks two conversions with table-driven tests: linear equation text rewritten for a calculator,
 * and a token list written out as numeric text. The first table holds plain strings that go
 * straight to calculatorTextFromLinear. The second holds a function in each row, which builds its
 * tokens only when the row runs, because tokens need a builder and a factory and these are created
 * afresh for each row. Both tests compare the whole result exactly, so brackets, spaces and
 * separators count.
 */
#include "CalculatorText.h"
#include "EquationTreeBuilder.h"
#include "WzLocaleInfo.h"
#include "WzQTokenKind.h"

#include <QTest>

#include <functional>

using TreeMaker = std::function<void(EquationTreeBuilder &, WzQTokenList &)>;
// Lets a std::function travel through a QVariant, which is how Qt Test stores and fetches the
// cells of a data table.
Q_DECLARE_METATYPE(TreeMaker)

class TestCalculatorText : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row, so
    // the two must be renamed together.
    void calculatorText_data();
    void calculatorText();
    void numericText_data();
    void numericText();
};

void TestCalculatorText::calculatorText_data()
{
    QTest::addColumn<QString>("linear");
    QTest::addColumn<bool>("minusAsProduct");
    QTest::addColumn<QString>("calculator");

    // These two characters mark a substituted value in the linear text; the rows below expect them
    // to come out as parentheses.
    const QString valueOpen(QChar(0x251C));
    const QString valueClose(QChar(0x2524));
    QTest::newRow("plain text") << "(a+b)*c" << true << "(a+b)*c";
    // The exponent moves behind the finished call: sin^(2) applied to (x) becomes (sin(x)) raised
    // to (2).
    QTest::newRow("sine squared") << "(sin^(2)*(x))" << true << "((sin(x))^(2))";
    QTest::newRow("cosecant squared") << "(cosec^(2)*(x))" << true << "((cosec(x))^(2))";
    QTest::newRow("two function powers")
        << "(cos^(3)*(a))+(tan^(2)*(b))" << false << "((cos(a))^(3))+((tan(b))^(2))";
    // The bracket in "a(" has no partner. If it were counted, the end of the argument would be
    // missed and the power left as it was.
    QTest::newRow("bracket inside quoted text does not count")
        << "(sin^(2)*(\"a(\"))" << false << "((sin(\"a(\"))^(2))";
    // This row and the next two lack a part the rewrite needs, such as a bracketed exponent, a
    // bracketed argument or a closing bracket, and expect the text back unchanged.
    QTest::newRow("exponent without brackets") << "(sin^2*(x))" << true << "(sin^2*(x))";
    QTest::newRow("function power without argument bracket")
        << "(sin^(2)x)" << true << "(sin^(2)x)";
    QTest::newRow("unclosed function power") << "(sin^(2" << false << "(sin^(2";
    // A base after the backslash turns into a quotient: base 10 of 100 gives log(100) over
    // log(10).
    QTest::newRow("logarithm to a base") << "(log\\(10)(100))" << true << "(log(100))/(log(10))";
    QTest::newRow("logarithm with unclosed base") << "(log\\(2" << true << "(log\\(2";
    // With minusAsProduct set, a free minus is written as -1*, so a-b reads a-1*b; an em dash is
    // treated alike.
    QTest::newRow("free minus") << "a-b" << true << "a-1*b";
    QTest::newRow("em dash") << QString("a") + QChar(0x2014) + "b" << true << "a-1*b";
    QTest::newRow("two minus signs") << "--" << true << "-1*-1*";
    QTest::newRow("minus in quotes") << "\"a-b\"-c" << true << "\"a-b\"-1*c";
    QTest::newRow("minus in equation text") << QString(QChar(0x250C)) + "a-b"
            + QChar(0x2510) << true << QString(QChar(0x250C)) + "a-b" + QChar(0x2510);
    // The minus stays a plain sign here although minusAsProduct is true, because it stands between
    // value markers.
    QTest::newRow("minus in a substituted value")
        << valueOpen + "-2" + valueClose + "x" << true << "(-2)x";
    QTest::newRow("minus kept") << "a-b" << false << "a-b";
    QTest::newRow("value markers become parentheses")
        << valueOpen + "2" + valueClose << false << "(2)";
    // The evaluator puts its protected parts back at these placeholders, one for each, in order.
    QTest::newRow("placeholders pass one for one")
        << QString::fromUtf8("®+¯-°*§") << true << QString::fromUtf8("®+¯-1*°*§");
    // Exponent and base change places with their arguments, yet each placeholder must still occur
    // exactly once in the result.
    QTest::newRow("placeholders inside rewritten forms")
        << QString::fromUtf8("(sin^(®)*(§))+(log\\(¯)(°))") << true
        << QString::fromUtf8("((sin(§))^(®))+(log(°))/(log(¯))");
}

void TestCalculatorText::calculatorText()
{
    QFETCH(QString, linear);
    QFETCH(bool, minusAsProduct);
    QFETCH(QString, calculator);
    QCOMPARE(calculatorTextFromLinear(linear, minusAsProduct), calculator);
}

void TestCalculatorText::numericText_data()
{
    QTest::addColumn<TreeMaker>("make");
    QTest::addColumn<QString>("numeric");

    using B = EquationTreeBuilder;
    // Expected texts take their decimal point and list separator from here, so the rows do not
    // depend on a fixed "." or ",".
    const WzLocaleInfo locale;
    const QString point(locale.decimalPoint());
    const QString separator(locale.listSeparator());
    // Taking the lambda as a TreeMaker converts it to the exact type of the "make" column, which a
    // bare lambda streamed into the row would not match.
    auto row = [](const char *name, TreeMaker make, const QString &numeric) {
        QTest::newRow(name) << make << numeric;
    };

    row(
        "decimal number", [](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_NUMBER, "2.5")}); },
        "2" + point + "5");
    // Only the two adjoining numbers get a "*"; between 3 and x, and between x and 4, nothing is
    // inserted.
    row(
        "numbers in a row",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_NUMBER, "2"), b.token(TK_NOSPACE), b.token(TK_NUMBER, "3"),
                    b.token(TK_VARIABLE, "x"), b.token(TK_NUMBER, "4")});
        },
        "2*3x4");
    row(
        "a space keeps numbers apart",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_NUMBER, "2"), b.token(TK_SPACE, " "), b.token(TK_NUMBER, "3")});
        },
        "2 3");
    row(
        "power and root",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_VARIABLE, "x"), b.token(TK_POWER, "^", {b.token(TK_NUMBER, "0.5")}),
                    b.token(TK_SQRT, "sqrt", {b.token(TK_VARIABLE, "y")})});
        },
        "x^(0" + point + "5)sqrt(y)");
    row(
        "big operator with body",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_CODEDRAW2, "sum", {b.token(TK_VARIABLE, "i")},
                    {b.token(TK_VARIABLE, "n")}, {b.token(TK_VARIABLE, "y")})});
        },
        "sum(i" + separator + "n) y");
    // The second list, 0, is dropped, but the space that would precede a body is still written.
    row(
        "limit writes its lower limit only",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(
                    TK_CODEDRAW2, "lim", {b.token(TK_VARIABLE, "x")}, {b.token(TK_NUMBER, "0")})});
        },
        "lim(x) ");
    // p gives "pi", q gives "th" and f stays "f", joined without separators.
    row(
        "Greek letters",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_GREEK, "p"), b.token(TK_GREEK, "q"), b.token(TK_GREEK, "f")});
        },
        "pithf");
    row(
        "quoted text keeps its markers",
        [](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_QUOTED, QString::fromUtf8("a├b┤"))}); },
        QString::fromUtf8("\"a├b┤\""));
    // The bracket text is an opening and a closing part split by a comma. Single bars gain square
    // brackets inside, the L,R pair writes its contents alone, and the value markers pass through
    // unchanged.
    row(
        "bracket pairs",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_BRACKETS, "|,|", {b.token(TK_VARIABLE, "a")}),
                    b.token(TK_BRACKETS, "[|,|]", {b.token(TK_VARIABLE, "b")}),
                    b.token(TK_BRACKETS, "L,R", {b.token(TK_VARIABLE, "c")}),
                    b.token(TK_BRACKETS, "[,]", {b.token(TK_VARIABLE, "d")}),
                    b.token(TK_BRACKETS, QString::fromUtf8("├,┤"), {b.token(TK_NUMBER, "2")})});
        },
        QString::fromUtf8("|[a]|[|b|]c[d]├2┤"));
    row(
        "fraction and long division",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_FRACTION, "", {b.token(TK_NUMBER, "1")}, {b.token(TK_NUMBER, "2")}),
                    b.token(TK_LONGDIV, "", {b.token(TK_NUMBER, "7")}, {b.token(TK_NUMBER, "3")})});
        },
        "(1)/(2)7/3");
    // The token holds r first and n second, while the written form names n first.
    row(
        "permutation",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_PERMUTATION, "P", {b.token(TK_VARIABLE, "r")},
                    {b.token(TK_VARIABLE, "n")})});
        },
        "permutation(n" + separator + "r)");
    // After "optc" the remaining three tokens add only TK_CONFUSED; the card's own text AC does
    // not appear.
    row(
        "options, logical marks and products",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_OPTIONS, "", {b.token(TK_VARIABLE, "c")}), b.token(TK_OPENLOGICAL),
                    b.token(TK_CARD, "AC"), b.token(TK_CLOSELOGICAL)});
        },
        "optcTK_CONFUSED");
    // Each nested number must use the locale's decimal point too. The parts are joined without
    // gaps, so subscript 1.5 followed by 2.5 reads 1.52.5.
    row(
        "children are written in the numeric form",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_VARIABLE, "a"), b.token(TK_SUBSCRIPT, "", {b.token(TK_NUMBER, "1.5")}),
                    b.token(
                        TK_TERMGROUP, "", {b.token(TK_NUMBER, "2.5"), b.token(TK_VARIABLE, "x")}),
                    b.token(TK_BOX, "", {b.token(TK_NUMBER, "0.1")})});
        },
        "a\\1" + point + "52" + point + "5xbox0" + point + "1");
}

void TestCalculatorText::numericText()
{
    QFETCH(TreeMaker, make);
    QFETCH(QString, numeric);
    // Declared first so that it is destroyed last, after the builder constructed on it and the
    // list of tokens.
    WzQTokenFactory factory;
    EquationTreeBuilder builder(factory);
    WzQTokenList list;
    make(builder, list);
    QCOMPARE(list.toNumericText(), numeric);
}

// No font or painting is involved, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestCalculatorText)
#include "tst_calculatortext.moc"
