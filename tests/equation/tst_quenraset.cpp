/*
 * Parses equation texts with Quenra::Set and holds the results to exact expectations: a dump of
 * the token tree, the linear text and the calculator text. One table of rows covers the grammar.
 * The remaining tests cover state kept between calls, namely when an unchanged text is parsed
 * again, what clear() leaves behind, and what becomes of random, hostile or over-long input. The
 * message handler and the examination mode are global to the process, so tests that change them
 * put them back for the tests that follow.
 */
#include "AdminFlags.h"
#include "DebugLines.h"
#include "EngineMarkers.h"
#include "Quenra.h"
#include "TokenDump.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QTest>

#include <random>

// Qt Test runs the private slots in the order declared here. A slot whose name ends in _data is
// not a test itself but fills the rows for the slot of the same name without the suffix.
class TestQuenraSet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parsesToTree_data();
    void parsesToTree();
    void unchangedTextIsNotParsedAgain();
    void preReplacedTextIsParsedEveryTime();
    void longTextsAreLogged_data();
    void longTextsAreLogged();
    void examinationModeKeepsMacroWords();
    void clearLeavesNoEarlierToken();
    void clearLeavesWhatAnEmptyParseLeaves_data();
    void clearLeavesWhatAnEmptyParseLeaves();
    void evaluatorPlaceholdersPassOneForOne();
    void anyTextParses();
    void overLongTextStaysOneUntypedToken_data();
    void overLongTextStaysOneUntypedToken();
};

namespace {

// Turns a row's mode into parser options. A mode that matches none of the names, such as
// "default", gives the options built with 0. The options are only half of the evaluator setup: a
// caller that wants the evaluator's parse also passes true as the fourth argument of Set.
WzQOptions optionsFor(const QString &mode)
{
    WzQOptions options(mode == QLatin1String("evaluator") ? 7 : 0);
    options.PlainTextMode = mode == QLatin1String("plain");
    if (mode == QLatin1String("cards"))
        options.lastContext = 5;
    return options;
}

// Flattens the tree into one line. Each label is a path of list prefixes followed by the item's
// index, so "+10" is prefix "+1" and item 0, not item ten. Under a fraction the numerator's list
// adds "+1" and the denominator's "+2": in "a^2/b" the 2 is "+1+1+10" and the b is "+1+2+10".
QString dumpOf(const Quenra &equation)
{
    QString dump;
    dumpTokenList(equation.rootList, dump, QString());
    return dump;
}

} // namespace

// Qt Test calls this once before the first test, so the setting already holds when
// longTextsAreLogged looks for its logged line.
void TestQuenraSet::initTestCase()
{
    showDebugLines(QStringLiteral("wz.equation"));
}

// The last two columns hold toLinearText(false) and toCalculatorText(true). They part mainly over
// minus signs, which the calculator text writes as a factor of -1, and over quoted text, which it
// drops at the top level.
void TestQuenraSet::parsesToTree_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QString>("linear");
    QTest::addColumn<QString>("calculator");

    // The streaming order must match the order of the columns above, since Qt Test pairs values
    // with columns by position.
    auto row = [](const char *name, const char *mode, const char *text, const char *dump,
                   const char *linear, const char *calculator) {
        QTest::newRow(name) << QString::fromUtf8(mode) << QString::fromUtf8(text)
                            << QString::fromUtf8(dump) << QString::fromUtf8(linear)
                            << QString::fromUtf8(calculator);
    };
    // A substituted value puts the terms into TK_TERMGROUP tokens. The typed plus and the value's
    // minus merge into one TK_SUBTRACT, and the number is left as a bare 2. The space before the
    // sign stays between the groups, the one after it moves inside.
    row("plus a negative value, spaced", "default", "3x + ├-2┤y",
        "0 - TK_TERMGROUP | +10 - TK_NUMBER \"3\" | +11 - TK_VARIABLE \"x\" | 1 - TK_SPACE \" \" | "
        "2 - TK_TERMGROUP | +10 - TK_SUBTRACT \"-\" | +11 - TK_SPACE \" \" | +12 - TK_NUMBER \"2\" "
        "| +13 - TK_VARIABLE \"y\" | ",
        "3*x-2*y", "3*x-1*2*y");
    row("plus a negative value, unspaced", "default", "3x+├-2┤y",
        "0 - TK_TERMGROUP | +10 - TK_NUMBER \"3\" | +11 - TK_VARIABLE \"x\" | 1 - TK_TERMGROUP | "
        "+10 - TK_SUBTRACT \"-\" | +11 - TK_NUMBER \"2\" | +12 - TK_VARIABLE \"y\" | ",
        "3*x-2*y", "3*x-1*2*y");
    // A hidden leading plus stays in the tree as TK_CONFUSED but is written to neither text. The
    // coefficient 1 leaves no token at all.
    row("hidden first plus and coefficient", "default", "+ ├1┤x",
        "0 - TK_TERMGROUP | +10 - TK_CONFUSED \"+\" | +11 - TK_SPACE \" \" | +12 - TK_VARIABLE "
        "\"x\" | ",
        "x", "x");
    // An exponent of 1 stays in the tree under TK_CONFUSED instead of TK_POWER, which keeps it out
    // of both texts. The zero term becomes an empty group and takes its plus with it, so x^1 + 0y
    // is written as x.
    row("unit coefficient, unit exponent, zero term", "default", "├1┤x^├1┤ + ├0┤y",
        "0 - TK_TERMGROUP | +10 - TK_VARIABLE \"x\" | +11 - TK_CONFUSED | +1+10 - TK_TERMGROUP | "
        "+1+1+10 - TK_BRACKETS \"L,R\" | +1+1+1+10 - TK_TERMGROUP | +1+1+1+1+10 - TK_NUMBER \"1\" "
        "| 1 - TK_SPACE \" \" | 2 - TK_TERMGROUP | ",
        "x", "x");
    // Two minus signs cancel into a TK_ADD and the 1 disappears: 2x - (-1)y becomes 2x + y.
    row("minus a negative unit coefficient", "default", "├2┤x - ├-1┤y",
        "0 - TK_TERMGROUP | +10 - TK_NUMBER \"2\" | +11 - TK_VARIABLE \"x\" | 1 - TK_SPACE \" \" | "
        "2 - TK_TERMGROUP | +10 - TK_ADD \"+\" | +11 - TK_SPACE \" \" | +12 - TK_VARIABLE \"y\" | ",
        "2*x+y", "2*x+y");
    // Division by 1 drops the fraction token. Only the numerator remains, inside two nested
    // brackets, which is why the texts show double parentheses.
    row("unit denominator", "default", "x/├1┤",
        "0 - TK_TERMGROUP | +10 - TK_BRACKETS \",\" | +1+10 - TK_TERMGROUP | +1+1+10 - TK_BRACKETS "
        "\",\" | +1+1+1+10 - TK_TERMGROUP | +1+1+1+1+10 - TK_VARIABLE \"x\" | ",
        "((x))", "((x))");
    // Here the minus signs must not merge, because the power applies to the negative value first:
    // x - (-2)^2 is x - 4, while merging would give x + 4. The value therefore gets visible "(,)"
    // brackets and keeps its sign in the number token.
    row("negative value raised to a power", "default", "x - ├-2┤^2",
        "0 - TK_TERMGROUP | +10 - TK_VARIABLE \"x\" | 1 - TK_SPACE \" \" | 2 - TK_TERMGROUP | +10 "
        "- "
        "TK_SUBTRACT \"-\" | +11 - TK_SPACE \" \" | +12 - TK_BRACKETS \",\" | +1+10 - TK_TERMGROUP "
        "| "
        "+1+1+10 - TK_BRACKETS \"(,)\" | +1+1+1+10 - TK_TERMGROUP | +1+1+1+1+10 - TK_NUMBER \"-2\" "
        "| +1+1+11 - TK_POWER | +1+1+1+10 - TK_TERMGROUP | +1+1+1+1+10 - TK_BRACKETS \",\" | "
        "+1+1+1+1+1+10 - TK_TERMGROUP | +1+1+1+1+1+1+10 - TK_NUMBER \"2\" | ",
        "x-((-2)^(2))", "x-1*((-1*2)^(2))");
    // A value placed directly after a variable, with no caret between them, is read as its
    // exponent.
    row("negative value as an implied exponent", "default", "x├-2┤",
        "0 - TK_TERMGROUP | +10 - TK_VARIABLE \"x\" | +11 - TK_POWER | +1+10 - TK_TERMGROUP | "
        "+1+1+10 - TK_BRACKETS \"L,R\" | +1+1+1+10 - TK_TERMGROUP | +1+1+1+1+10 - TK_NUMBER \"-2\" "
        "| ",
        "x^(-2)", "x^(-1*2)");
    // With no operator before it to merge with, the first value keeps its minus inside the number
    // token.
    row("negative first value", "default", "├-3┤+x",
        "0 - TK_TERMGROUP | +10 - TK_NUMBER \"-3\" | 1 - TK_TERMGROUP | +10 - TK_ADD \"+\" | +11 - "
        "TK_VARIABLE \"x\" | ",
        "-3+x", "-1*3+x");
    // Without value markers the terms stay flat in the root list, which is the shape the other
    // rows without markers have as well.
    row("no substituted value, no term groups", "default", "y = 3x + 2",
        "0 - TK_VARIABLE \"y\" | 1 - TK_SPACE \" \" | 2 - TK_EQUAL \"=\" | 3 - TK_SPACE \" \" | 4 "
        "- TK_NUMBER \"3\" | 5 - TK_VARIABLE \"x\" | 6 - TK_SPACE \" \" | 7 - TK_ADD \"+\" | 8 - "
        "TK_SPACE \" \" | 9 - TK_NUMBER \"2\" | ",
        "y=3*x+2", "y=3*x+2");
    // The bracket token's text tells how a group came about: "," for one the parser added around
    // an exponent or a fraction part, "L,R" for the typed parentheses taken up by the root.
    row("powers, roots and fractions", "default", "x^2 + sqrt(2x) = 3/4",
        "0 - TK_VARIABLE \"x\" | 1 - TK_POWER | +10 - TK_BRACKETS \",\" | +1+10 - TK_NUMBER \"2\" "
        "| 2 - TK_SPACE \" \" | 3 - TK_ADD \"+\" | 4 - TK_SPACE \" \" | 5 - TK_BRACKETS \",\" | "
        "+10 - TK_SQRT \"sqrt\" | +1+10 - TK_BRACKETS \"L,R\" | +1+1+10 - TK_NUMBER \"2\" | "
        "+1+1+11 - TK_VARIABLE \"x\" | 6 - TK_SPACE \" \" | 7 - TK_EQUAL \"=\" | 8 - TK_SPACE \" "
        "\" | 9 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
        "+1+1+10 - TK_NUMBER \"3\" | +1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"4\" | ",
        "x^(2)+(sqrt(2*x))=(((3)/(4)))", "x^(2)+(sqrt(2*x))=(((3)/(4)))");
    // The letter o between f and g becomes the composition sign. As g is a variable and not a
    // function token, (x) after it is written as a product.
    row("function composition", "default", "fog(x)",
        "0 - TK_VARIABLE \"f\" | 1 - TK_RAW \"∘\" | 2 - TK_VARIABLE \"g\" | 3 - TK_BRACKETS "
        "\"(,)\" | +10 - TK_VARIABLE \"x\" | ",
        "f∘g*(x)", "f∘g*(x)");
    // The TK_NOSPACE token between r and h lives in the tree only; both texts still write a plain
    // product.
    row("pirh keeps pi and rh apart", "default", "pirh",
        "0 - TK_GREEK \"π\" | 1 - TK_VARIABLE \"r\" | 2 - TK_NOSPACE \"!!\" | 3 - TK_VARIABLE "
        "\"h\" | ",
        "π*r*h", "π*r*h");
    // The typed mark opens a bracket around what follows it. The token remembers this in its "╬,"
    // text, while the written texts use ordinary parentheses.
    row("typed bracket mark", "default", "a!#b",
        "0 - TK_VARIABLE \"a\" | 1 - TK_BRACKETS \"╬,\" | +10 - TK_VARIABLE \"b\" | ", "a*(b)",
        "a*(b)");
    row("LaTeX spacing command", "default", "\\quad x",
        "0 - TK_SPACE \"╴\" | 1 - TK_SPACE \" \" | 2 - TK_VARIABLE \"x\" | ", "x", "x");
    // A run of words becomes one quoted token that the calculator text leaves out. The next two
    // rows mark the limits of this: a run that reads as mathematics is parsed as such, and quoted
    // text inside brackets does reach the calculator.
    row("prose run is quoted", "default", "└the cat┘ = 2",
        "0 - TK_QUOTED \"\"the cat\"\" | 1 - TK_SPACE \" \" | 2 - TK_EQUAL \"=\" | 3 - TK_SPACE \" "
        "\" | 4 - TK_NUMBER \"2\" | ",
        "\"the cat\"=2", "=2");
    row("mathematics run is parsed", "default", "└b┘ + 1",
        "0 - TK_VARIABLE \"b\" | 1 - TK_SPACE \" \" | 2 - TK_ADD \"+\" | 3 - TK_SPACE \" \" | 4 - "
        "TK_NUMBER \"1\" | ",
        "b+1", "b+1");
    row("quoted text in brackets reaches the calculator", "default", "(└a-b┘)-c",
        "0 - TK_BRACKETS \"(,)\" | +10 - TK_QUOTED \"\"a-b\"\" | 1 - TK_SUBTRACT \"-\" | 2 - "
        "TK_VARIABLE \"c\" | ",
        "(\"a-b\")-c", "(\"a-b\")-1*c");
    // The tree and the linear text keep the power next to the function's name. The calculator text
    // moves it outside the call, so cosec^2 x becomes (cosec(x))^(2).
    row("function power", "default", "(cosec^2 x)",
        "0 - TK_BRACKETS \"(,)\" | +10 - TK_BRACKETS \",\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - "
        "TK_FUNCTION \"cosec\" | +1+1+11 - TK_POWER | +1+1+1+10 - TK_BRACKETS \",\" | +1+1+1+1+10 "
        "- TK_NUMBER \"2\" | +1+1+12 - TK_BRACKETS \",\" | +1+1+1+10 - TK_SPACE \" \" | +1+1+1+11 "
        "- TK_VARIABLE \"x\" | ",
        "(((cosec^(2)*(x))))", "((((cosec(x))^(2))))");
    // The calculator text changes the base by division: log(100)/log(10) is 2/1 = 2.
    row("logarithm to a base", "default", "log\\(10)(100)",
        "0 - TK_BRACKETS \",\" | +10 - TK_FUNCTION \"log\" | +11 - TK_SUBSCRIPT | +1+10 - "
        "TK_BRACKETS \"L,R\" | +1+1+10 - TK_NUMBER \"10\" | +12 - TK_BRACKETS \"(,)\" | +1+10 - "
        "TK_NUMBER \"100\" | ",
        "(log\\(10)(100))", "(log(100))/(log(10))");
    // With the caret left as a raw character, only the 2 becomes the numerator, and the text reads
    // a^(2/b). For a = 4 and b = 2 that is 4, whereas (a^2)/b would be 8.
    row("plain mode keeps the power sign", "plain", "a^2/b",
        "0 - TK_VARIABLE \"a\" | 1 - TK_RAW \"^\" | 2 - TK_BRACKETS \",\" | +10 - TK_FRACTION "
        "\"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"2\" | +1+20 - TK_BRACKETS \",\" "
        "| +1+2+10 - TK_VARIABLE \"b\" | ",
        "a^(((2)/(b)))", "a^(((2)/(b)))");
    // The same two letters give a card token under lastContext 5 and a TK_ABVECTOR token
    // otherwise. The card is written to neither text.
    row("card names in context 5", "cards", "KH", "0 - TK_CARD \"KH\" | ", "", "");
    row("card names elsewhere", "default", "KH", "0 - TK_ABVECTOR \"KH\" | ", "KH", "KH");
    // In this mode the quoted token holds the bare words. In the default mode the quotation marks
    // are part of the token's text.
    row("evaluator leaves runs to the passes", "evaluator", "└the cat┘+1",
        "0 - TK_QUOTED \"the cat\" | 1 - TK_ADD \"+\" | 2 - TK_NUMBER \"1\" | ", "\"the cat\"+1",
        "+1");
    // The backslash is read as a subscript sign here, and the letters after it as a product of
    // four variables.
    row("evaluator without LaTeX symbols", "evaluator", "\\quad x",
        "0 - TK_SUBSCRIPT | +10 - TK_BRACKETS \",\" | +1+10 - TK_VARIABLE \"q\" | +1+11 - "
        "TK_VARIABLE \"u\" | +1+12 - TK_VARIABLE \"a\" | +1+13 - TK_VARIABLE \"d\" | 1 - TK_SPACE "
        "\" \" | 2 - TK_VARIABLE \"x\" | ",
        "\\(q*u*a*d)x", "\\(q*u*a*d)x");
    // Texts that calculators and computer-algebra programs read one way and users mean that way.
    row("factorial keeps its numerator", "evaluator", "5!/3",
        "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - "
        "TK_NUMBER \"5\" | +1+1+11 - TK_RAW \"!\" | +1+20 - TK_BRACKETS \",\" | +1+2+10 - "
        "TK_NUMBER \"3\" | ",
        "(((5!)/(3)))", "(((5!)/(3)))");
    // The factorial sign must travel with the whole group before it into the numerator. For n = 3
    // this gives 24/6 = 4.
    row("factorials of a group and of a letter", "evaluator", "(n+1)!/n!",
        "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - "
        "TK_BRACKETS \"(,)\" | +1+1+1+10 - TK_VARIABLE \"n\" | +1+1+1+11 - TK_ADD \"+\" | "
        "+1+1+1+12 - TK_NUMBER \"1\" | +1+1+11 - TK_RAW \"!\" | +1+20 - TK_BRACKETS \",\" | "
        "+1+2+10 - TK_VARIABLE \"n\" | +1+2+11 - TK_RAW \"!\" | ",
        "((((n+1)!)/(n!)))", "((((n+1)!)/(n!)))");
    row("negative exponent without brackets", "evaluator", "2^-2",
        "0 - TK_NUMBER \"2\" | 1 - TK_POWER | +10 - TK_BRACKETS \",\" | +1+10 - TK_NUMBER \"-2\" "
        "| ",
        "2^(-2)", "2^(-1*2)");
    // The notation is expanded into 1*10^5 inside one bracket, so that it acts as a single value.
    row("small e between digits is scientific notation", "evaluator", "1e5",
        "0 - TK_BRACKETS \",\" | +10 - TK_NUMBER \"1\" | +11 - TK_MULTIPLY \"*\" | +12 - TK_NUMBER "
        "\"10\" | +13 - TK_POWER | +1+10 - TK_BRACKETS \"L,R\" | +1+1+10 - TK_NUMBER \"5\" | ",
        "(1*10^(5))", "(1*10^(5))");
    row("scientific notation with a negative exponent", "evaluator", "2.5E-3",
        "0 - TK_BRACKETS \",\" | +10 - TK_NUMBER \"2.5\" | +11 - TK_MULTIPLY \"*\" | +12 - "
        "TK_NUMBER "
        "\"10\" | +13 - TK_POWER | +1+10 - TK_BRACKETS \"L,R\" | +1+1+10 - TK_NUMBER \"-3\" | ",
        "(2.5*10^(-3))", "(2.5*10^(-1*3))");
    // The whole expanded number has to land in the denominator: 2/(1*10^5) is 0.00002, while
    // (2/1)*10^5 would be 200000.
    row("division by a number in scientific notation", "evaluator", "2/1E5",
        "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - "
        "TK_NUMBER \"2\" | +1+20 - TK_BRACKETS \"L,R\" | +1+2+10 - TK_NUMBER \"1\" | +1+2+11 - "
        "TK_MULTIPLY \"*\" | +1+2+12 - TK_NUMBER \"10\" | +1+2+13 - TK_POWER | +1+2+1+10 - "
        "TK_BRACKETS \"L,R\" | +1+2+1+1+10 - TK_NUMBER \"5\" | ",
        "(((2)/(1*10^(5))))", "(((2)/(1*10^(5))))");
    // The space after e is what decides: this is 2e minus 3, not 0.002.
    row("e before a space stays Euler's number", "evaluator", "2e -3",
        "0 - TK_NUMBER \"2\" | 1 - TK_VARIABLE \"e\" | 2 - TK_SPACE \" \" | 3 - TK_SUBTRACT \"-\" "
        "| "
        "4 - TK_NUMBER \"3\" | ",
        "2*e-3", "2*e-1*3");
    row("e without digits before it takes a power", "evaluator", "e5",
        "0 - TK_VARIABLE \"e\" | 1 - TK_POWER | +10 - TK_BRACKETS \",\" | +1+10 - TK_NUMBER \"5\" "
        "| ",
        "e^(5)", "e^(5)");
    // The placeholders must come through as raw characters, even ° after a bracket or an operator.
    // evaluatorPlaceholdersPassOneForOne checks their count and order.
    row("evaluator placeholders", "evaluator", "sin(®)+2*¯-(°)",
        "0 - TK_BRACKETS \",\" | +10 - TK_FUNCTION \"sin\" | +11 - TK_BRACKETS \"(,)\" | +1+10 - "
        "TK_RAW \"®\" | 1 - TK_ADD \"+\" | 2 - TK_NUMBER \"2\" | 3 - TK_MULTIPLY \"*\" | 4 - "
        "TK_RAW \"¯\" | 5 - TK_SUBTRACT \"-\" | 6 - TK_BRACKETS \"(,)\" | +10 - TK_RAW \"°\" | ",
        "(sin(®))+2*¯-(°)", "(sin(®))+2*¯-1*(°)");
}

void TestQuenraSet::parsesToTree()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(QString, dump);
    QFETCH(QString, linear);
    QFETCH(QString, calculator);

    Quenra equation;
    WzQOptions options = optionsFor(mode);
    QVERIFY(equation.Set(text, options, nullptr, mode == QLatin1String("evaluator")));
    QCOMPARE(dumpOf(equation), dump);
    QCOMPARE(equation.rootList.toLinearText(false), linear);
    QCOMPARE(equation.toCalculatorText(true), calculator);
    // Parsing settles the text but not the layout, so the equation is no longer dirty while its
    // measurements are still due.
    QVERIFY(!equation.dirty);
    QVERIFY(equation.needsRemeasure);
    QVERIFY(equation.rootList.dirty);
}

// Set returns whether it parsed. It may skip the work only if the text is the same, AlwaysReparse
// is off and the equation is not dirty; the steps below break these conditions one after another.
void TestQuenraSet::unchangedTextIsNotParsedAgain()
{
    Quenra equation;
    WzQOptions options;
    options.AlwaysReparse = false;
    // The first parse builds the tables even so: a new equation's options ask for reparsing.
    QVERIFY(equation.Set(QStringLiteral("x+1"), options));
    QVERIFY(equation.tablesBuilt);
    QVERIFY(!options.RebuildTables);
    // The same token address after the second Set shows that the tree was kept, not rebuilt with
    // equal content.
    const WzQToken *first = equation.rootList.GetAt(0);
    // Reset by hand, since the first parse left it set and a skipped parse must not raise it
    // again.
    equation.needsRemeasure = false;

    QVERIFY(!equation.Set(QStringLiteral("x+1"), options));
    QCOMPARE(equation.rootList.GetAt(0), first);
    QVERIFY(!equation.needsRemeasure);

    equation.dirty = true;
    QVERIFY(equation.Set(QStringLiteral("x+1"), options));
    QVERIFY(equation.Set(QStringLiteral("x+2"), options));

    options.AlwaysReparse = true;
    QVERIFY(equation.Set(QStringLiteral("x+2"), options));
    // Neither text nor options differ from the call before, so only AlwaysReparse accounts for
    // this parse.
    QVERIFY(equation.Set(QStringLiteral("x+2"), options));
}

// These texts contain notation that is rewritten, such as fog or pirh, and the shortcut for
// unchanged text does not apply to them. A true result from Set therefore does not prove that the
// text changed.
void TestQuenraSet::preReplacedTextIsParsedEveryTime()
{
    Quenra equation;
    WzQOptions options;
    options.AlwaysReparse = false;
    for (const QString &text : {QStringLiteral("a!#b"), QStringLiteral("pirh"),
             QStringLiteral("\\quad x"), QStringLiteral("fog(x)")}) {
        QVERIFY(equation.Set(text, options));
        QVERIFY2(equation.Set(text, options), qPrintable(text));
    }
}

// The limit is exclusive: 20 characters stay silent, 21 are logged.
void TestQuenraSet::longTextsAreLogged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("logged");
    QTest::newRow("20 characters") << QString(20, QLatin1Char('x')) << false;
    QTest::newRow("21 characters") << QString(21, QLatin1Char('x')) << true;
}

void TestQuenraSet::longTextsAreLogged()
{
    QFETCH(QString, text);
    QFETCH(bool, logged);
    // A message handler is a plain function pointer, so the lambda can't capture; a static list is
    // reachable without that. It outlives a row and must be emptied for each.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
              messages.append(message);
          });
    Quenra equation;
    WzQOptions options;
    equation.Set(text, options);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the handler installed.
    qInstallMessageHandler(previous);
    QCOMPARE(messages.contains(QStringLiteral("Quenra Set ") + text), logged);
}

void TestQuenraSet::examinationModeKeepsMacroWords()
{
    // The default macro list turns "qf" into the quadratic formula.
    Quenra equation;
    WzQOptions options;
    equation.Set(QStringLiteral("qf"), options);
    QVERIFY(equation.rootList.toLinearText(false).startsWith(QLatin1String("x=")));

    // The text is the same as before, so the result also depends on Set parsing it again. The mode
    // is switched off ahead of the comparison so that a failure can't carry it into later tests.
    setExamModeOn(true);
    equation.Set(QStringLiteral("qf"), options);
    setExamModeOn(false);
    QCOMPARE(equation.rootList.toLinearText(false), QStringLiteral("q*f"));
}

void TestQuenraSet::clearLeavesNoEarlierToken()
{
    Quenra equation;
    WzQOptions options;
    equation.Set(QStringLiteral("(a+b)/(c+d) = sqrt(x^2)"), options);
    // Makes sure there is something to release, or the small count after clear() would prove
    // nothing.
    QVERIFY(equation.factory.count() > 10);
    equation.clear();
    QVERIFY(equation.rootList.isEmpty());
    QVERIFY(equation.text.isEmpty());
    QVERIFY(equation.factory.count() <= 1);
}

// With alwaysReparse false, the last step of the test depends on clear() having reset the stored
// text: if the old text were kept, setting it again would count as unchanged and leave the tree
// empty.
void TestQuenraSet::clearLeavesWhatAnEmptyParseLeaves_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("alwaysReparse");
    QTest::newRow("equation") << QString() << QStringLiteral("(a+b)/(c+d) = sqrt(x^2)") << true;
    QTest::newRow("kept parse") << QString() << QStringLiteral("x_1 + \\alpha") << false;
    QTest::newRow("evaluator") << QStringLiteral("evaluator") << QStringLiteral("if(3>2,1,0)")
                               << true;
    QTest::newRow("plain") << QStringLiteral("plain") << QStringLiteral("2^-2") << false;
    QTest::newRow("already empty") << QString() << QString() << false;
}

// Clearing is parsing the empty text under the options of the last parse: the same tree, flags
// and answer to the next parse.
void TestQuenraSet::clearLeavesWhatAnEmptyParseLeaves()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QFETCH(bool, alwaysReparse);
    WzQOptions options = optionsFor(mode);
    options.AlwaysReparse = alwaysReparse;

    Quenra cleared;
    Quenra parsedEmpty;
    for (Quenra *equation : {&cleared, &parsedEmpty}) {
        // Each equation gets its own copy, so nothing that Set changes in the options can pass
        // from one to the other.
        WzQOptions own = options;
        equation->Set(text, own);
        equation->needsRemeasure = false;
    }
    cleared.clear();
    // clear() takes no options, so its counterpart parses the empty text with those the equation
    // stored at its last parse.
    WzQOptions own = parsedEmpty.options;
    parsedEmpty.Set(QString(), own);

    QCOMPARE(dumpOf(cleared), dumpOf(parsedEmpty));
    QCOMPARE(cleared.text, parsedEmpty.text);
    QCOMPARE(cleared.dirty, parsedEmpty.dirty);
    QCOMPARE(cleared.needsRemeasure, parsedEmpty.needsRemeasure);
    QCOMPARE(cleared.rootList.dirty, parsedEmpty.rootList.dirty);
    for (Quenra *equation : {&cleared, &parsedEmpty}) {
        WzQOptions again = options;
        equation->Set(text, again);
    }
    QCOMPARE(dumpOf(cleared), dumpOf(parsedEmpty));
    QCOMPARE(cleared.toCalculatorText(true), parsedEmpty.toCalculatorText(true));
}

void TestQuenraSet::evaluatorPlaceholdersPassOneForOne()
{
    // The evaluator takes its protected parts out as these placeholders before parsing and puts
    // them back, in order, into the calculator text.
    const QString placeholders = QString::fromUtf8("®¯°");
    const QStringList texts = {
        QString::fromUtf8("®+¯-°"),
        QString::fromUtf8("f(®;¯)*2-°^2"),
        QString::fromUtf8("(®+1)/2+sqrt(¯)-°"),
        QString::fromUtf8("-® = ¯ > °"),
    };
    for (const QString &text : texts) {
        Quenra equation;
        WzQOptions options(7);
        equation.Set(text, options, nullptr, true);
        QString kept = equation.toCalculatorText(true);
        // Dropping every other character leaves the placeholders in the order written.
        // "f(®;¯)*2-°^2" must reduce to ®¯°, so a lost, doubled or swapped one shows up.
        kept.removeIf([&](QChar c) { return !placeholders.contains(c); });
        QCOMPARE(kept, placeholders);
    }
}

void TestQuenraSet::anyTextParses()
{
    // Mixed typed text, markers and keywords, with a fixed seed, and a few inputs built to be
    // hard: the parse ends with some tree and its texts can be written.
    const QString alphabet = QString::fromUtf8(
        "ax1.2 +-*/^\\_=<>()[]{}|,;&#!\"'`§®¯°├┤└┘┌┐┍┑․╬⁍sqrtsinlogsumtablematrixroot@");
    QStringList texts = {
        QString(1000, QLatin1Char('(')),
        QString(1000, QLatin1Char(')')),
        QString(500, QChar(EngineMarker::ValueOpen)) + QLatin1Char('1'),
        QString(300, QLatin1Char('|')),
        QStringLiteral("x^").repeated(200),
        QStringLiteral("a/").repeated(200),
        QStringLiteral("sqrt").repeated(100),
        QStringLiteral("table(a&b@c&d)").repeated(20),
        QString::fromUtf8("├-1/2┤ ├ ┤ └ ┘ └"),
        QStringLiteral("matrix(1,2;3,4)^-1"),
    };
    // The seed fixes the generator's numbers, but the C++ standard leaves the distribution's
    // algorithm open, so another standard library may build different texts.
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> length(0, 60);
    // Both ends of the distribution are inclusive, hence the -1.
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    for (int i = 0; i < 1500; ++i) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text += alphabet.at(pick(random));
        texts.append(text);
    }

    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // Both equations serve the whole list, so each text meets whatever state the one before it
    // left. The written texts are discarded; it is enough that the calls return.
    Quenra equation;
    Quenra evaluatorEquation;
    WzQOptions options;
    WzQOptions evaluatorOptions(7);
    for (const QString &text : std::as_const(texts)) {
        QVERIFY(equation.Set(text, options));
        equation.rootList.toLinearText(false);
        equation.toCalculatorText(true);
        equation.rootList.toNumericText();
        QVERIFY(evaluatorEquation.Set(text, evaluatorOptions, nullptr, true));
        evaluatorEquation.toCalculatorText(true);
    }
    qInstallMessageHandler(previous);
}

void TestQuenraSet::overLongTextStaysOneUntypedToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");

    const qsizetype bound = Quenra::longestParsedText;
    const QString terms = QStringLiteral("ab+cd ");
    // The extra repetition makes up for the integer division. With a bound of 1001 and 6
    // characters per term, 1001 / 6 = 166 repeats give only 996 characters, while 167 give 1002,
    // enough for the row one past the bound too.
    QTest::newRow("at the bound") << terms.repeated(bound / terms.size() + 1).left(bound) << true;
    QTest::newRow("one past the bound")
        << terms.repeated(bound / terms.size() + 1).left(bound + 1) << false;
    // Fractions, powers and lists cost the most tokens and the most time per character.
    QTest::newRow("megabytes of fractions") << QStringLiteral("a/").repeated(1 << 20) << false;
    QTest::newRow("megabytes of powers and lists")
        << QStringLiteral("x^1,").repeated(1 << 19) << false;
    QTest::newRow("megabytes of unclosed function powers")
        << QStringLiteral("(sin^(").repeated(1 << 17) << false;
    QTest::newRow("megabytes of marked runs") << (QChar(EngineMarker::TextRunOpen)
        + QStringLiteral("the cat") + QChar(EngineMarker::TextRunClose))
                                                     .repeated(1 << 18)
                                              << false;
}

// A text past the bound still counts as a completed parse: Set returns true, dirty is cleared and
// measuring is due. Only the tree differs, being a single TK_RAW token that holds the text.
void TestQuenraSet::overLongTextStaysOneUntypedToken()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);

    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    Quenra equation;
    WzQOptions options;
    options.AlwaysReparse = false;
    const bool result = equation.Set(text, options);
    qInstallMessageHandler(previous);

    QVERIFY(result);
    QVERIFY(!equation.dirty);
    QVERIFY(equation.needsRemeasure);
    if (parsed) {
        QVERIFY(equation.rootList.count() > 1);
        // Comparing names instead of enum values lets a failure print which kind was found.
        QCOMPARE(tokenKindName(equation.rootList.GetAt(0)->kind), tokenKindName(TK_VARIABLE));
        return;
    }
    // Kept whole: written back as typed, and the unchanged-text shortcut still holds.
    QCOMPARE(equation.factory.count(), 1);
    QCOMPARE(equation.rootList.count(), 1);
    QCOMPARE(tokenKindName(equation.rootList.GetAt(0)->kind), tokenKindName(TK_RAW));
    QCOMPARE(equation.rootList.toLinearText(false), text);
    QCOMPARE(equation.toCalculatorText(true), text);
    QVERIFY(!equation.Set(text, options));
}

// The guiless main creates a QCoreApplication only, so tests added here can parse and write texts
// but must not measure or draw with fonts.
QTEST_GUILESS_MAIN(TestQuenraSet)
#include "tst_quenraset.moc"
