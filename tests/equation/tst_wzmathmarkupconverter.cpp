/*
 * Checks how pasted LaTeX and MathML become equation text, from the two detectors, the argument
 * reader, the symbol step and the element reader up to whole formulas. The tables latexRows and
 * mathMLRows feed the conversion tests and also serve as seeds for the mutation test. formulaRows
 * is used twice: to compare texts, and to pass the converted text through Quenra and a node
 * process and compare values. Further tests put bounds on time, result size and counted work for
 * nested, broken and very long input. The slots share no data, so none depends on another having
 * run.
 */
#include "WzMathMarkupConverter.h"

#include "EngineMarkers.h"
#include "MarkupRewriting.h"
#include "NumberText.h"
#include "Quenra.h"
#include "TestData.h"
#include "WzLatexReader.h"
#include "WzMathMLReader.h"
#include "WzQOptions.h"
#include "CpuTimer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr QChar groupOpen(EngineMarker::ValueOpen);
constexpr QChar groupClose(EngineMarker::ValueClose);

// Braces written as the group markers that the LaTeX steps work on.
QString marked(QString text)
{
    // Each brace is replaced by a single character, so positions in a marked text are the same as
    // in the text with braces. The end positions in readLatexArguments_data rely on this.
    text.replace(QLatin1Char('{'), groupOpen);
    text.replace(QLatin1Char('}'), groupClose);
    return text;
}

QString math(const QString &body)
{
    // The wrapper matters because a text without a math element converts to nothing, as the first
    // row of mathMLRows shows.
    return QLatin1String("<math>") + body + QLatin1String("</math>");
}

// Arguments as one line: each argument's kind followed by its text, "|" between arguments.
QString describe(const QList<WzLatexArgument> &arguments)
{
    // The kind of a braced argument is the opening marker, and its text leaves out the closing
    // one. That is why {a}{b} is described as {a|{b, with markers for the braces.
    QStringList parts;
    for (const WzLatexArgument &argument : arguments)
        parts.append(argument.kind + argument.text);
    return parts.join(QLatin1Char('|'));
}

QString recordingHandler(
    const QList<WzLatexArgument> &arguments, const QString &, const QString &extra)
{
    // The leading letter completes the command again when "\\a" stands in front of it.
    return QLatin1String("b<") + extra + describe(arguments) + QLatin1Char('>');
}

// Like the upright-text handler: the argument texts alone, so they can complete the command with
// the text behind them.
QString joiningHandler(const QList<WzLatexArgument> &arguments, const QString &, const QString &)
{
    // An example is "\\ab{\\a}b": the command is replaced by its argument's text "\\a", which
    // joins the b behind the group and forms "\\ab" once more. The text gets shorter with each
    // replacement, so repeating the search comes to an end.
    QString joined;
    for (const WzLatexArgument &argument : arguments)
        joined += argument.text;
    return joined;
}

// One conversion: the pasted text and the equation text it gives.
struct ConversionRow
{
    // The name serves as the Qt Test row name, so it should differ from the others in its table to
    // identify a failure.
    const char *name;
    QString input;
    QString expected;
};

QList<ConversionRow> latexRows()
{
    // Only braced groups count as arguments of a fraction, so "\\frac12" loses the command and
    // leaves "12". Nested commands give nested brackets: "\\frac{\\frac{a}{b}}{c}" becomes
    // ((a)/(b))/(c). Broken input still gives text: an unclosed "\\frac{a" leaves "a", and stray
    // closing braces disappear.
    return {
        {"fraction", QStringLiteral("\\frac{1}{2}"), QStringLiteral("(1)/(2)")},
        {"display fraction", QStringLiteral("\\dfrac{a}{b}"), QStringLiteral("(a)/(b)")},
        {"fraction without braces", QStringLiteral("\\frac12"), QStringLiteral("12")},
        {"nested fraction", QStringLiteral("\\frac{\\frac{a}{b}}{c}"),
            QStringLiteral("((a)/(b))/(c)")},
        {"cube root", QStringLiteral("\\sqrt[3]{x}"), QStringLiteral("(3)root(x)")},
        {"square root of fraction", QStringLiteral("\\sqrt{\\frac{1}{2}}"),
            QStringLiteral("sr((1)/(2))")},
        {"sum with limits", QStringLiteral("\\sum_{i=1}^{n}"), QStringLiteral("sum(i=1,n)")},
        {"integral alone", QStringLiteral("\\int"), QStringLiteral("int(,)")},
        {"integral with limits and body", QStringLiteral("\\int_{0}^{1} x dx"),
            QStringLiteral("int(0,1)\u2008x\u2008dx")},
        {"product", QStringLiteral("\\prod_{k}^{m}"), QStringLiteral("product(k,m)")},
        {"limit with arrow", QStringLiteral("\\lim_{x\\to 0}"), QStringLiteral("lim(x->\u20080)")},
        {"limit to infinity", QStringLiteral("\\lim_{x \\to \\infty} f(x)"),
            QStringLiteral("lim(x\u2008->\u2008inf)\u2008f(x)")},
        {"limits modifier is layout only", QStringLiteral("\\sum\\limits_{i=1}^{n}"),
            QStringLiteral("sum(i=1,n)")},
        {"no-limits modifier is layout only", QStringLiteral("\\int\\nolimits_{0}^{1}"),
            QStringLiteral("int(0,1)")},
        {"binomial", QStringLiteral("\\binom{n}{k}"), QStringLiteral("(n&k)")},
        {"text", QStringLiteral("\\text{abc}"), QStringLiteral("\"abc\"")},
        {"roman text", QStringLiteral("\\textrm{abc}"), QStringLiteral("\"abc\"")},
        {"upright letter", QStringLiteral("\\mathrm{d}x"), QStringLiteral("dx")},
        {"upright letter with power", QStringLiteral("\\mathrm{e}^{x}"), QStringLiteral("e^x")},
        {"cancel", QStringLiteral("\\cancel{x}"), QStringLiteral("cancel(x)")},
        {"pmatrix", QStringLiteral("\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}"),
            QStringLiteral("(gridc(a\u2008&\u2008b\u2008\\\\c\u2008&\u2008d\u2008))")},
        {"bmatrix over lines", QStringLiteral("\\begin{bmatrix}\n1 & 0\\\\\n0 & 1\n\\end{bmatrix}"),
            QStringLiteral("matrix(1\u2008&\u20080\\\\0\u2008&\u20081)")},
        {"array with column alignments", QStringLiteral("\\begin{array}{cc} a & b \\end{array}"),
            QStringLiteral("grid(opt(cc)\u2008a\u2008&\u2008b\u2008)")},
        {"equation environment and aligned equals",
            QStringLiteral("\\begin{equation}\\displaystyle y&=2\\end{equation}"),
            QStringLiteral("\u2008y=2")},
        {"braced subscript", QStringLiteral("x_{1}"), QStringLiteral("x\\1")},
        {"braced power", QStringLiteral("x^{2}"), QStringLiteral("x^2")},
        {"escaped braces", QStringLiteral("\\{a\\}"), QStringLiteral("!{a}!")},
        {"tilde is a space", QStringLiteral("a~b"), QStringLiteral("a b")},
        {"space is a punctuation space", QStringLiteral("a b"), QStringLiteral("a\u2008b")},
        {"degree as braced power", QStringLiteral("90^{\\circ}"), QStringLiteral("90`")},
        {"greek", QStringLiteral("\\alpha+\\beta=\\Gamma"), QStringLiteral("al+be=GA")},
        {"vector arrow", QStringLiteral("\\overrightarrow{AB}"), QStringLiteral("-->AB")},
        {"left and right vanish", QStringLiteral("\\left( x \\right)"),
            QStringLiteral("(\u2008x\u2008)")},
        {"negation", QStringLiteral("\\neg p"), QStringLiteral("\u2008_not\u2008p")},
        {"approximately", QStringLiteral("a \\approx b"), QStringLiteral("a\u2008~~\u2008b")},
        {"congruent", QStringLiteral("a\\cong b"), QStringLiteral("a~=\u2008b")},
        {"division left to the parser", QStringLiteral("a \\div b"),
            QStringLiteral("a\u2008\\div\u2008b")},
        {"inline dollars pass through", QStringLiteral("$x^2$"), QStringLiteral("$x^2$")},
        {"empty", QString(), QString()},
        {"unclosed group keeps its text", QStringLiteral("\\text{a{b}"), QStringLiteral("ab")},
        // An unknown command never glues onto its braced argument.
        {"style command leaves its argument", QStringLiteral("\\textbf{bold}"),
            QStringLiteral("bold")},
        {"style command inside a sum", QStringLiteral("\\mathbf{v}+\\emph {w}"),
            QStringLiteral("v+w")},
        {"unknown command kept apart", QStringLiteral("\\foo{bar}"),
            QStringLiteral("\\foo\u2008bar")},
        {"unknown command without argument", QStringLiteral("\\foo bar"),
            QStringLiteral("\\foo\u2008bar")},
        {"unclosed fraction", QStringLiteral("\\frac{a"), QStringLiteral("a")},
        {"unclosed optional root", QStringLiteral("\\sqrt[3"), QStringLiteral("[3")},
        {"unterminated environment", QStringLiteral("\\begin{pmatrix} a"),
            QStringLiteral("(gridc(a")},
        {"stray closing braces", QStringLiteral("}}\\frac{a}{b}{{"), QStringLiteral("(a)/(b)")},
        // Braced exponents and indices keep their grouping where a bare one would read more.
        {"braced sum as exponent", QStringLiteral("2^{3+1}"), QStringLiteral("2^(3+1)")},
        {"braced negative exponent", QStringLiteral("10^{-3}"), QStringLiteral("10^(-3)")},
        {"braced power before a letter", QStringLiteral("x^{2}y"), QStringLiteral("x^(2)y")},
        {"braced power before a command", QStringLiteral("x^{2}\\alpha"),
            QStringLiteral("x^(2)al")},
        {"braced power before a group", QStringLiteral("{x^{2}}y"), QStringLiteral("x^(2)y")},
        {"braced number before an operator", QStringLiteral("x^{10} + 1"),
            QStringLiteral("x^10\u2008+\u20081")},
        {"braced power before a spaced letter", QStringLiteral("x^{2} y"),
            QStringLiteral("x^(2)\u2008y")},
        {"braced fraction as exponent", QStringLiteral("e^{\\frac{1}{2}}"),
            QStringLiteral("e^((1)/(2))")},
        {"nested braced powers", QStringLiteral("a^{x^{2}}"), QStringLiteral("a^(x^2)")},
        {"braced power inside a root", QStringLiteral("\\sqrt{x^{2}+1}"),
            QStringLiteral("sr(x^2+1)")},
        {"braced index of two letters", QStringLiteral("x_{n+1}"), QStringLiteral("x\\(n+1)")},
        {"braced index then power", QStringLiteral("x_{1}^{2}"), QStringLiteral("x\\(1)^2")},
        // Command names are whole: a row never eats the start of a longer name.
        {"left right arrow stays whole", QStringLiteral("a\\leftrightarrow b"),
            QStringLiteral("a\\leftrightarrow\u2008b")},
        {"equilibrium arrow stays whole", QStringLiteral("\\rightleftharpoons"),
            QStringLiteral("\\rightleftharpoons")},
        {"subset or equal stays for the parser", QStringLiteral("A\\subseteq B"),
            QStringLiteral("A\\subseteq\u2008B")},
        {"limit superior stays whole", QStringLiteral("\\limsup_{n}"),
            QStringLiteral("\\limsup\\n")},
        {"left and right before brackets still vanish", QStringLiteral("\\left[x\\right]"),
            QStringLiteral("[x]")},
        // A last row that ends with a row mark adds no row, and the environment still closes.
        {"pmatrix with a closing row mark",
            QStringLiteral("\\begin{pmatrix} a & b \\\\ c & d \\\\ \\end{pmatrix}"),
            QStringLiteral("(gridc(a\u2008&\u2008b\u2008\\\\c\u2008&\u2008d\u2008))")},
        {"bmatrix with a closing row mark over lines",
            QStringLiteral("\\begin{bmatrix}\n1 & 0\\\\\n0 & 1\\\\\n\\end{bmatrix}"),
            QStringLiteral("matrix(1\u2008&\u20080\\\\0\u2008&\u20081)")},
        {"array with a closing row mark",
            QStringLiteral("\\begin{array}{cc} a & b \\\\ \\end{array}"),
            QStringLiteral("grid(opt(cc)\u2008a\u2008&\u2008b\u2008)")},
        {"row mark before a brace group", QStringLiteral("\\begin{matrix} a \\\\{b} \\end{matrix}"),
            QStringLiteral("gridc(a\u2008\\\\b\u2008)")},
        // Function names, and an inverse written as the power -1.
        {"inverse sine", QStringLiteral("\\sin^{-1} x"), QStringLiteral("sin-1\u2008x")},
        {"inverse cosine of a group", QStringLiteral("\\cos^{-1}(x)"), QStringLiteral("cos-1(x)")},
        {"inverse cosecant", QStringLiteral("\\csc^{-1} x"), QStringLiteral("arccosec\u2008x")},
        {"sine", QStringLiteral("\\sin x"), QStringLiteral("sin\u2008x")},
        {"sine squared", QStringLiteral("\\sin^{2} x"), QStringLiteral("sin^(2)\u2008x")},
        {"hyperbolic sine is its own name", QStringLiteral("\\sinh x"),
            QStringLiteral("sinh\u2008x")},
        {"logarithm to a base", QStringLiteral("\\log_{2} 8"), QStringLiteral("log\\(2)\u20088")},
    };
}

QList<ConversionRow> mathMLRows()
{
    // These operands are wrapped in mrow because the fraction needs it: the row with bare mi
    // operands expects an empty result. The wrapped ones are joined into the larger elements
    // below.
    const QString a = QStringLiteral("<mrow><mi>a</mi></mrow>");
    const QString b = QStringLiteral("<mrow><mi>b</mi></mrow>");
    const QString x = QStringLiteral("<mrow><mi>x</mi></mrow>");
    const QString two = QStringLiteral("<mrow><mn>2</mn></mrow>");
    // Limits are written with a comma here and adapted to the system's separator in
    // mathMLToEquationText. Two rows deal with comments: taking out the inner one of "<!<!-- inner
    // -->-- outer -->" joins the rest into a new comment, which must go too. In "<!-->x-->" the
    // closing mark has to be found behind the full opener, so x is part of the comment.
    return {
        {"no math element", QStringLiteral("<mi>x</mi>"), QString()},
        {"empty", QString(), QString()},
        {"fraction of rows", math(QLatin1String("<mfrac>") + a + b + "</mfrac>"),
            QStringLiteral("(a)/(b)")},
        {"fraction of bare tokens", math(QStringLiteral("<mfrac><mi>a</mi><mi>b</mi></mfrac>")),
            QString()},
        {"nested fraction",
            math(QLatin1String("<mfrac><mrow><mfrac>") + two + two + "</mfrac></mrow>" + x
                + "</mfrac>"),
            QStringLiteral("((2)/(2))/(x)")},
        {"power", math(QLatin1String("<msup>") + x + two + "</msup>"), QStringLiteral("x^(2)")},
        {"subscript", math(QLatin1String("<msub>") + x + two + "</msub>"),
            QStringLiteral("x\\(2)")},
        {"root with index", math(QLatin1String("<mroot>") + x + "<mrow><mn>3</mn></mrow></mroot>"),
            QStringLiteral("(3)root(x)")},
        {"square root", math(QStringLiteral("<msqrt><mi>x</mi></msqrt>")), QStringLiteral("sr(x)")},
        {"integral with limits",
            math(QStringLiteral("<msubsup><mo>\u222B</mo><mrow><mn>0</mn></mrow><mrow><mn>1</mn>"
                                "</mrow></msubsup><mi>x</mi>")),
            QStringLiteral("int(0,1) x")},
        {"integral with limit elements",
            math(QStringLiteral("<msubsup><mo>\u222B</mo><msub><mn>0</mn></msub><msup><mi>a</mi>"
                                "</msup></msubsup>")),
            QStringLiteral("int(0,a) ")},
        {"sum with limits",
            math(QStringLiteral("<munderover><mo>\u2211</mo><mrow><mi>i</mi><mo>=</mo><mn>1</mn>"
                                "</mrow><mi>n</mi></munderover>")),
            QStringLiteral("sum(i=1,n) ")},
        {"other big operator keeps its sign",
            math(QStringLiteral("<munderover><mo>\u22C3</mo><mrow><mi>i</mi></mrow><mrow><mi>n</mi>"
                                "</mrow></munderover>")),
            QStringLiteral("\u22C3(i,n) ")},
        {"base that is no operator",
            math(QStringLiteral("<munderover><mi>F</mi><mrow><mi>i</mi></mrow><mrow><mi>n</mi>"
                                "</mrow></munderover>")),
            QStringLiteral("(i,n) ")},
        {"limit with arrow",
            math(QStringLiteral("<munder><mrow><mi>lim</mi></mrow><mrow><mi>x</mi><mo>\u2192</mo>"
                                "<mn>0</mn></mrow></munder><mi>f</mi>")),
            QStringLiteral("lim(x\u21920) f")},
        {"boxed", math(QLatin1String("<menclose notation=\"circle\">") + x + "</menclose>"),
            QStringLiteral("box(x)")},
        {"braces fence",
            math(QStringLiteral("<mfenced open=\"{\" close=\"}\"><mi>x</mi></mfenced>")),
            QStringLiteral("!{x}!")},
        {"default fence", math(QStringLiteral("<mfenced><mi>x</mi></mfenced>")),
            QStringLiteral("(x)")},
        {"vector accent",
            math(QLatin1String("<mover>") + x + "<mrow><mo>\u2192</mo></mrow></mover>"),
            QStringLiteral("-->(x)")},
        {"dot accent", math(QLatin1String("<mover>") + x + "<mrow><mo>\u02D9</mo></mrow></mover>"),
            QStringLiteral("x:")},
        {"degree power",
            math(QStringLiteral("<msup><mrow><mn>90</mn></mrow><mrow>"
                                "<mo>\u2218</mo></mrow></msup>")),
            QStringLiteral("90`")},
        {"matrix table",
            math(QStringLiteral("<mtable><mtr><mtd><mn>1</mn></mtd><mtd><mn>2</mn></mtd></mtr>"
                                "<mtr><mtd><mn>3</mn></mtd><mtd><mn>4</mn></mtd></mtr></mtable>")),
            QStringLiteral("grid(1&&2\\\\3&&4)")},
        {"symbols become words",
            math(QStringLiteral("<mi>\u03B1</mi><mo>\u2264</mo><mi>\u03B2</mi><mo>\u00F7</mo>"
                                "<mi>sin</mi><mo>\u2061</mo>")),
            QStringLiteral("al<=be\\divsin")},
        {"text element", math(QStringLiteral("<mtext>if\u00A0x</mtext>")), QStringLiteral("if x")},
        {"namespace prefix and lines",
            QStringLiteral("<mml:math>\n\t<mml:mi>x</mml:mi>\n</mml:math>"), QStringLiteral("x")},
        {"comment before a tag", math(QStringLiteral("<!-- note --><mi>x</mi>")),
            QStringLiteral("x")},
        {"comment formed by removing another",
            math(QStringLiteral("<mi>a</mi><!<!-- inner -->-- outer --><mi>b</mi>")),
            QStringLiteral("ab")},
        {"comment closer must follow the opener", math(QStringLiteral("<!-->x--><mi>y</mi>")),
            QStringLiteral("y")},
        {"entities",
            math(QStringLiteral("<mo>&lt;</mo><mo>&gt;</mo><mo>&amp;</mo>"
                                "<mo>&#x222B;</mo><mi>&#x221E;</mi>")),
            QStringLiteral("<&gt;&amp;intinf")},
        {"unterminated fraction and math", QStringLiteral("<math><mfrac><mrow><mi>a</mi></mrow>"),
            QStringLiteral("a")},
        {"unterminated comment", math(QStringLiteral("<!-- x <mi>y</mi>")), QStringLiteral(" x y")},
        {"token without end tag", QStringLiteral("<math><mi>x"), QStringLiteral("x")},
        {"tag without its close", QStringLiteral("<math><mi"), QString()},
        {"self-closing token", math(QStringLiteral("<mi/><mn>2</mn>")), QStringLiteral("2")},
        {"minus sign is subtraction", math(QStringLiteral("<mn>5</mn><mo>\u2212</mo><mn>3</mn>")),
            QStringLiteral("5-3")},
        {"minus sign in an exponent",
            math(QStringLiteral("<msup><mrow><mn>10</mn></mrow><mrow><mo>\u2212</mo><mn>3</mn>"
                                "</mrow></msup>")),
            QStringLiteral("10^(-3)")},
        {"dot operator is the product dot",
            math(QStringLiteral("<mn>2</mn><mo>\u22C5</mo><mn>3</mn>")), QStringLiteral("2dp3")},
    };
}

// The calculator text that the expression evaluator compiles from a pasted text: it drops the
// punctuation spaces, reads the text in small letters and parses it with its own options.
QString evaluatorCalculatorText(const QString &equationText)
{
    QString text = equationText;
    text.remove(QChar(EngineMarker::KeptSpace));
    Quenra equation;
    WzQOptions options(7);
    // Lower case reaches the parser here, so pasted words that differ only in capitals, such as GA
    // for the capital Greek letter, arrive in their small form.
    equation.Set(text.toLower(), options, nullptr, true);
    return equation.toCalculatorText(true);
}

// A real-looking pasted formula, the equation text it gives and, when it is arithmetic, its value
// worked out by hand from the LaTeX.
struct FormulaRow
{
    // A row is used for both its text and its value, so a new one needs a value worked out
    // independently of the converter, or notArithmetic.
    const char *name;
    QString latex;
    QString equationText;
    double value;
};

// NaN does not compare equal to anything, itself included, so rows with this value must be picked
// out with std::isnan and not with ==.
constexpr double notArithmetic = std::numeric_limits<double>::quiet_NaN();

QList<FormulaRow> formulaRows()
{
    // Values are written as the arithmetic behind them where that helps, such as 5.0 / 6.0 for 1/2
    // + 1/3. Several rows would give another number if grouping were lost: 2^(3+1) is 16, but
    // 2^3+1 is 9, and 5-2^2 is 1, but (5-2)^2 is 9.
    const double pi = 3.14159265358979323846;
    return {
        {"sum of fractions", QStringLiteral("\\frac{1}{2}+\\frac{1}{3}"),
            QStringLiteral("(1)/(2)+(1)/(3)"), 5.0 / 6.0},
        {"braced sum as exponent", QStringLiteral("2^{3+1}"), QStringLiteral("2^(3+1)"), 16.0},
        {"negative power of ten", QStringLiteral("10^{-3}"), QStringLiteral("10^(-3)"), 0.001},
        {"negative power", QStringLiteral("2^{-2}"), QStringLiteral("2^(-2)"), 0.25},
        {"square root", QStringLiteral("\\sqrt{16}"), QStringLiteral("sr(16)"), 4.0},
        {"cube root", QStringLiteral("\\sqrt[3]{27}"), QStringLiteral("(3)root(27)"), 3.0},
        {"times", QStringLiteral("3 \\times 4"), QStringLiteral("3\u2008*\u20084"), 12.0},
        {"scientific notation", QStringLiteral("6\\times 10^{23}"), QStringLiteral("6*\u200810^23"),
            6e23},
        {"bracket squared", QStringLiteral("\\left(1+\\frac{1}{2}\\right)^{2}"),
            QStringLiteral("(1+(1)/(2))^2"), 2.25},
        {"nested brackets", QStringLiteral("\\left[\\left(2+3\\right)\\times 4\\right]"),
            QStringLiteral("[(2+3)*\u20084]"), 20.0},
        {"inverse sine of a half", QStringLiteral("\\sin^{-1}\\left(\\frac{1}{2}\\right)"),
            QStringLiteral("sin-1((1)/(2))"), pi / 6},
        {"inverse cosine of zero", QStringLiteral("\\cos^{-1}(0)"), QStringLiteral("cos-1(0)"),
            pi / 2},
        {"inverse tangent of one", QStringLiteral("\\tan^{-1} 1"), QStringLiteral("tan-1\u20081"),
            pi / 4},
        {"two pi", QStringLiteral("2\\pi"), QStringLiteral("2pi"), 2 * pi},
        {"pi squared", QStringLiteral("\\pi^{2}"), QStringLiteral("pi^2"), pi * pi},
        {"root over two", QStringLiteral("\\frac{\\sqrt{2}}{2}"), QStringLiteral("(sr(2))/(2)"),
            std::sqrt(2.0) / 2},
        {"fraction as exponent", QStringLiteral("4^{\\frac{1}{2}}"), QStringLiteral("4^((1)/(2))"),
            2.0},
        {"powers in a fraction", QStringLiteral("\\frac{10^{3}}{2^{3}}"),
            QStringLiteral("(10^3)/(2^3)"), 125.0},
        {"negative power in a denominator", QStringLiteral("\\frac{1}{2^{-1}}"),
            QStringLiteral("(1)/(2^(-1))"), 2.0},
        {"logarithm to base ten", QStringLiteral("\\log_{10}(1000)"),
            QStringLiteral("log\\10(1000)"), 3.0},
        {"leading minus", QStringLiteral("-\\frac{3}{4}+1"), QStringLiteral("-(3)/(4)+1"), 0.25},
        {"power binds before minus", QStringLiteral("5-2^{2}"), QStringLiteral("5-2^2"), 1.0},
        {"area of a circle", QStringLiteral("\\pi r^{2}"), QStringLiteral("pi\u2008r^2"),
            notArithmetic},
        // The dot stays the product dot of the equation text; the calculator text writes that
        // symbol as its word, so this row has no value to compare.
        {"centred dot", QStringLiteral("2 \\cdot 3"), QStringLiteral("2\u2008dp\u20083"),
            notArithmetic},
    };
}

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once for each
// row; the slots without such a partner run once. The class has no data members, so a row cannot
// leave anything behind for the next one.
class TestWzMathMarkupConverter : public QObject
{
    Q_OBJECT
private slots:
    void nestedMathMLCostsWorkInProportion_data();
    void nestedMathMLCostsWorkInProportion();
    void isLatex_data();
    void isLatex();
    void isMathML_data();
    void isMathML();
    void latexToEquationText_data();
    void latexToEquationText();
    void latexSymbols_data();
    void latexSymbols();
    void readLatexArguments_data();
    void readLatexArguments();
    void replaceLatexCommandMatchesPlainRescan();
    void mathMLToEquationText_data();
    void mathMLToEquationText();
    void splitGroups_data();
    void splitGroups();
    void elementContent_data();
    void elementContent();
    void unicodeToEquationWord_data();
    void unicodeToEquationWord();
    void pastedFormulas_data();
    void pastedFormulas();
    void pastedFormulaValues();
    void pastedTextCalculatesAsTyped_data();
    void pastedTextCalculatesAsTyped();
    void hugeInputsFinishQuickly_data();
    void hugeInputsFinishQuickly();
    void mutatedInputsFinishQuicklyAndLeakNoMarkers();

private:
    // The list is put together from the tables anew at each call and needs no object, so it can be
    // static. Being outside the slots section keeps Qt Test from running it as a test.
    static QStringList seedInputs();
};

void TestWzMathMarkupConverter::isLatex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dollar both ends") << QStringLiteral("$x+1$") << true;
    // The one character is both the first and the last, so it passes as a dollar at both ends.
    QTest::newRow("single dollar") << QStringLiteral("$") << true;
    // The dollar stands inside the sentence and not at both ends, so a price in ordinary text is
    // not taken for LaTeX.
    QTest::newRow("dollar at one end only") << QStringLiteral("costs $5 today") << false;
    QTest::newRow("word latex any case") << QStringLiteral("pasted from LaTeX") << true;
    QTest::newRow("environment") << QStringLiteral("see \\begin{matrix} for this one") << true;
    // The search for an environment minds capitals. The words around it are needed: in a shorter
    // text the backslash or the braces could make up a large enough share to count by themselves.
    QTest::newRow("environment in capitals")
        << QStringLiteral("so \\BEGIN{x} is not it now") << false;
    QTest::newRow("closing inline math") << QStringLiteral("\\)") << true;
    QTest::newRow("command in long prose")
        << QStringLiteral("take the \\sqrt of the sum of all") << true;
    // Unlike the environment above, a known command is found in any mix of capitals.
    QTest::newRow("command in capitals")
        << QStringLiteral("take the \\SQRT of the sum of all") << true;
    // The detector looks only for the start of a command: "\\tomato" begins with "\\to", and that
    // is enough. The conversion is stricter and works with whole names.
    QTest::newRow("longer command starting with to")
        << QStringLiteral("the \\tomato sauce is red and hot") << true;
    QTest::newRow("backslash share of a third") << QStringLiteral("a\\b") << true;
    // One backslash in ten characters is exactly a tenth and gives false, so the share has to be
    // greater than that. In the row above, one in three is enough.
    QTest::newRow("backslash share exactly a tenth") << QStringLiteral("abcdefghi\\") << false;
    QTest::newRow("one pair of braces") << QStringLiteral("{}") << true;
    // One pair of braces in eleven characters is too small a share, while "{}" consists of nothing
    // else and counts.
    QTest::newRow("brace share below limit") << QStringLiteral("a{bcdefghi}") << false;
    QTest::newRow("plain power") << QStringLiteral("x^2") << false;
    QTest::newRow("plain sum") << QStringLiteral("x = 3 + y") << false;
}

void TestWzMathMarkupConverter::isLatex()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(WzMathMarkupConverter::isLatex(text), expected);
}

void TestWzMathMarkupConverter::isMathML_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    QTest::newRow("empty") << QString() << false;
    QTest::newRow("whole math element") << math(QStringLiteral("<mi>x</mi>")) << true;
    // An opening tag alone is not enough, although mathMLToEquationText can still convert text
    // whose math element has no end.
    QTest::newRow("opening tag only") << QStringLiteral("<math><mi>x</mi>") << false;
    // The word counts only with these capitals; the lower-case row gives false.
    QTest::newRow("the word MathML") << QStringLiteral("MathML Presentation") << true;
    QTest::newRow("the word in lower case") << QStringLiteral("mathml") << false;
    QTest::newRow("end tag in capitals") << QStringLiteral("<MATH>x</MATH>") << false;
}

void TestWzMathMarkupConverter::isMathML()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(WzMathMarkupConverter::isMathML(text), expected);
}

void TestWzMathMarkupConverter::latexToEquationText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // The rows come from the shared table, so a case added there is tested here and becomes a seed
    // for the mutation test as well.
    for (const ConversionRow &row : latexRows())
        QTest::newRow(row.name) << row.input << row.expected;
}

void TestWzMathMarkupConverter::latexToEquationText()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(WzMathMarkupConverter::latexToEquationText(input), expected);
}

void TestWzMathMarkupConverter::latexSymbols_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // This step runs on text whose braces are already group markers, so rows with braces go
    // through marked. The whole power, markers included, turns into the one degree sign.
    QTest::newRow("braced circle power is the degree word")
        << marked(QStringLiteral("90^{\\circ}")) << QStringLiteral("90`");
    // Both names begin with a shorter command for the same sign. A leftover "slant" in the result
    // would show that the shorter one had matched first.
    QTest::newRow("slanted before plain")
        << QStringLiteral("\\geqslant\\leqslant") << QStringLiteral(">=<=");
    QTest::newRow("infinity before element") << QStringLiteral("\\infty") << QStringLiteral("inf");
    // The name starts with "\\in" but has more letters behind it, so the row for the shorter
    // command must not touch it.
    QTest::newRow("longer unknown command stays whole")
        << QStringLiteral("\\inner") << QStringLiteral("\\inner");
    QTest::newRow("left and right keep longer arrows whole")
        << QStringLiteral("\\leftrightarrow\\rightleftharpoons\\left(\\right)")
        << QStringLiteral("\\leftrightarrow\\rightleftharpoons()");
    // A digit ends a command name, so "\\cdot2" is replaced. In "\\cdots" a letter follows, which
    // makes it another command that stays as it is.
    QTest::newRow("row before a non-letter")
        << QStringLiteral("\\cdot2\\cdots") << QStringLiteral("dp2\\cdots");
    // The power -1 belongs to the function name and is taken in with it: sine and tangent give
    // sin-1 and tan-1, the secant gives arcsec. Any power other than -1, like the 2 here, stays
    // marked for the later steps.
    QTest::newRow("inverse functions")
        << marked(QStringLiteral("\\sin^{-1}\\tan^{-1}\\sec^{-1}\\sin^{2}"))
        << marked(QStringLiteral("sin-1tan-1arcsecsin^{2}"));
    QTest::newRow("double arrows")
        << QStringLiteral("\\Leftrightarrow\\Leftarrow\\Rightarrow") << QStringLiteral("<=><===>");
    // The set R disappears with its braces and leaves only the word for the element sign. The next
    // row shows that a letter such as X, which is not a known set, keeps its command and markers.
    QTest::newRow("known number sets vanish")
        << marked(QStringLiteral("x\\in\\mathbb{R}")) << QStringLiteral("x!!element");
    QTest::newRow("other double-struck letters stay")
        << marked(QStringLiteral("\\mathbb{X}")) << marked(QStringLiteral("\\mathbb{X}"));
    QTest::newRow("capital delta") << QStringLiteral("\\Delta\\delta") << QStringLiteral("DEde");
    QTest::newRow("quad space and tilde")
        << QStringLiteral("\\qquad\\sim") << QStringLiteral("    ~");
    QTest::newRow("escaped signs") << QStringLiteral("50\\%\\#") << QStringLiteral("50%#");
    QTest::newRow("division not in the table")
        << QStringLiteral("\\div") << QStringLiteral("\\div");
}

void TestWzMathMarkupConverter::latexSymbols()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(WzLatexReader::latexSymbolsToEquationText(text), expected);
}

void TestWzMathMarkupConverter::readLatexArguments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxArguments");
    QTest::addColumn<QString>("expected");
    // The end is the position behind what was read, counted from 0. Markers are single characters,
    // so in {a}{b}c the two groups fill positions 0 to 5 and the end is 6.
    QTest::addColumn<int>("end");

    QTest::newRow("two braced") << marked(QStringLiteral("{a}{b}c")) << 2
                                << marked(QStringLiteral("{a|{b")) << 6;
    // The limit is reached at position 7, right behind {b}. The space there is left alone, because
    // the spaces are skipped only while another argument may still follow.
    QTest::newRow("stops at the limit without skipping spaces")
        << marked(QStringLiteral("{a} {b} {c}")) << 2 << marked(QStringLiteral("{a|{b")) << 7;
    // With one argument read and another still allowed, the two spaces are skipped in the search
    // for it. The x ends the list, so the position is 5 and not 3.
    QTest::newRow("spaces before a stop are consumed")
        << marked(QStringLiteral("{a}  x")) << 2 << marked(QStringLiteral("{a")) << 5;
    QTest::newRow("optional then braced")
        << marked(QStringLiteral("[3]{x}")) << 2 << marked(QStringLiteral("[3|{x")) << 6;
    QTest::newRow("subscript and superscript")
        << marked(QStringLiteral("_{0}^{1}")) << 2 << QStringLiteral("_0|^1") << 8;
    QTest::newRow("nested groups kept inside")
        << marked(QStringLiteral("{a{b}c}")) << 1 << marked(QStringLiteral("{a{b}c")) << 7;
    // The first closing marker stands inside quotes and is passed over; the one at position 4
    // closes the group, which gives the end 5.
    QTest::newRow("quoted close does not count")
        << marked(QStringLiteral("{\"}\"}")) << 1 << marked(QStringLiteral("{\"}\"")) << 5;
    // A power without a braced group is not an argument: nothing is read and the position stays at
    // 0.
    QTest::newRow("power without braces") << QStringLiteral("^2") << 2 << QString() << 0;
    // The first group and the space behind it are consumed, then the group without an end stops
    // the reading at its opening marker, position 4. Its text stays available to the caller.
    QTest::newRow("unclosed group ends the list")
        << marked(QStringLiteral("{a} {b")) << 2 << marked(QStringLiteral("{a")) << 4;
    QTest::newRow("unclosed optional") << QStringLiteral("[3") << 2 << QString() << 0;
    QTest::newRow("end of text") << QString() << 2 << QString() << 0;
}

void TestWzMathMarkupConverter::readLatexArguments()
{
    QFETCH(QString, text);
    QFETCH(int, maxArguments);
    QFETCH(QString, expected);
    QFETCH(int, end);
    // The list starts with an old entry, so the rows that expect no arguments show that the reader
    // clears the list even when it finds nothing.
    QList<WzLatexArgument> arguments {{QLatin1Char('x'), QStringLiteral("stale")}};
    QCOMPARE(WzLatexReader::readLatexArguments(arguments, text, 0, maxArguments), end);
    QCOMPARE(describe(arguments), expected);
}

// The rewrite from the end only rescans near each replacement; it must give what rescanning
// the whole text after every replacement gives.
void TestWzMathMarkupConverter::replaceLatexCommandMatchesPlainRescan()
{
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(4142);
    // The pieces are picked to create new commands by accident: "\\a" followed by "b" forms the
    // command, and "\\ab" followed by "b" or "x" is a longer name that must stay. The brackets,
    // quote and script signs exercise the argument reader.
    const QStringList pieces {
        marked("{"), marked("}"), "[", "]", "^", "_", " ", "\\a", "\\ab", "b", "\"", "x"};
    const QString command = QStringLiteral("\\ab");
    for (int round = 0; round < 2000; ++round) {
        QString text;
        // Up to 23 pieces, and 0 is possible, so the empty text is covered too.
        const int length = int(random() % 24);
        for (int i = 0; i < length; ++i)
            text += pieces.at(int(random() % pieces.size()));

        // Both handlers are tried on each text because they can form new commands in different
        // ways: one through the letter it puts in front, the other through the argument text it
        // passes on.
        for (const auto handler : {recordingHandler, joiningHandler}) {
            QString expected = text;
            QList<WzLatexArgument> arguments;
            qsizetype p = expected.lastIndexOf(command);
            while (p >= 0) {
                // Followed by a letter, it is the start of a longer command name.
                const qsizetype after = p + command.size();
                if (after < expected.size() && expected.at(after).isLetter()) {
                    // The search goes on to the left of the skipped name. At position 0 it has to
                    // stop by itself, because lastIndexOf takes -1 as the last character and would
                    // start from the end again.
                    p = p > 0 ? expected.lastIndexOf(command, p - 1) : -1;
                    continue;
                }
                const int end = WzLatexReader::readLatexArguments(
                    arguments, expected, int(p + command.size()), 2);
                // Everything from the command to the end of its arguments is exchanged. With "\\a"
                // in front, "\\a\\ab" first becomes "\\ab<!>", which is a command again, and then
                // "b<!><!>".
                expected = expected.left(p) + handler(arguments, command, QStringLiteral("!"))
                    + expected.mid(end);
                // The search starts again from the end of the whole text, since the new text may
                // have formed a command with what stands on either side of it. It is slow but
                // simple, which makes it a good reference.
                p = expected.lastIndexOf(command);
            }

            QString actual = text;
            // The rewrite must also return true for these short texts; a correct text with a false
            // result still fails the test.
            QVERIFY(WzLatexReader::replaceLatexCommand(
                actual, command, QStringLiteral("!"), handler, 2));
            QVERIFY2(actual == expected, qPrintable(text));
        }
    }
}

void TestWzMathMarkupConverter::mathMLToEquationText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    for (const ConversionRow &row : mathMLRows())
        QTest::newRow(row.name) << row.input << row.expected;
}

void TestWzMathMarkupConverter::mathMLToEquationText()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // Limits are separated by the system list separator, which the German run changes.
    expected.replace(QLatin1String(",1) "), systemListSeparator() + QLatin1String("1) "));
    // The closing bracket and space in the pattern keep the change to the limits of big operators,
    // whose results have that space. Commas elsewhere in an expected text stay. A new row whose
    // last limit is not 1, a or n needs its own replacement.
    expected.replace(QLatin1String(",a) "), systemListSeparator() + QLatin1String("a) "));
    expected.replace(QLatin1String(",n) "), systemListSeparator() + QLatin1String("n) "));
    QCOMPARE(WzMathMarkupConverter::mathMLToEquationText(input), expected);
}

void TestWzMathMarkupConverter::splitGroups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("two groups") << marked(QStringLiteral("{a}{b}")) << QStringList {"a", "b"};
    // Text before and between groups is dropped, but what follows the last group is kept as an
    // entry of its own. The number of entries can therefore be greater than the number of groups.
    QTest::newRow("text between dropped, rest kept")
        << marked(QStringLiteral("x{a}y{b}z")) << QStringList {"a", "b", "z"};
    QTest::newRow("nested group stays whole")
        << marked(QStringLiteral("{a{b}}{c}")) << QStringList {marked("a{b}"), "c"};
    QTest::newRow("no groups") << QStringLiteral("<mi>a</mi><mi>b</mi>")
                               << QStringList {"<mi>a</mi><mi>b</mi>"};
    // Without one complete group the whole text comes back as a single entry, marker included. In
    // the next row the first group is complete, so only the unclosed rest is kept that way.
    QTest::newRow("unclosed first group")
        << marked(QStringLiteral("{a")) << QStringList {marked("{a")};
    QTest::newRow("unclosed later group")
        << marked(QStringLiteral("{a}{b")) << QStringList {"a", marked("{b")};
    // An empty text gives a list with one empty entry and not an empty list, so the first entry is
    // there to read.
    QTest::newRow("empty") << QString() << QStringList {QString()};
}

void TestWzMathMarkupConverter::splitGroups()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(WzMathMLReader::splitGroups(text), expected);
}

void TestWzMathMarkupConverter::elementContent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("position");

    // The tag is given without its closing angle bracket, so it also matches a start tag with
    // attributes.
    const QString mathTag = QStringLiteral("<math");
    const QString moTag = QStringLiteral("<mo");
    // The start tag fills positions 1 to 12, the content is at 13 and the end tag runs from 14 to
    // 20, so the position moves to 21, the d behind it.
    QTest::newRow("with attributes")
        << QStringLiteral("a<math x=\"1\">c</math>d") << mathTag << 0 << QStringLiteral("c") << 21;
    // Position 5 lies inside the first element, so the search finds the second one, which starts
    // at 10 and ends before 20.
    QTest::newRow("second element from a position")
        << QStringLiteral("<mo>+</mo><mo>-</mo>") << moTag << 5 << QStringLiteral("-") << 20;
    // When there is no such element, the position stays where it was. A caller that loops has to
    // notice this, or it would not get any further.
    QTest::newRow("missing") << QStringLiteral("<mi>x</mi>") << moTag << 0 << QString() << 0;
    // Without an end tag the content runs to the end of the text, and the position becomes its
    // length, 8.
    QTest::newRow("without end tag runs to the end")
        << QStringLiteral("<math>cd") << mathTag << 0 << QStringLiteral("cd") << 8;
    QTest::newRow("end tag without its close")
        << QStringLiteral("<mo>+</mo") << moTag << 0 << QStringLiteral("+") << 9;
    QTest::newRow("start tag without close")
        << QStringLiteral("<mo") << moTag << 0 << QString() << 0;
    // A self-closing element is empty and ends at its own bracket, position 5. Otherwise it would
    // swallow the x up to the next end tag.
    QTest::newRow("self-closing") << QStringLiteral("<mo/>x</mo>") << moTag << 0 << QString() << 5;
}

void TestWzMathMarkupConverter::elementContent()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(int, from);
    QFETCH(QString, expected);
    QFETCH(int, position);
    // The position is passed in as the start of the search and changed by the call, so it needs a
    // variable of its own that can be compared afterwards.
    int at = from;
    QCOMPARE(WzMathMLReader::elementContent(text, tag, at), expected);
    QCOMPARE(at, position);
}

void TestWzMathMarkupConverter::unicodeToEquationWord_data()
{
    QTest::addColumn<QChar>("character");
    QTest::addColumn<QString>("expected");

    QTest::newRow("letter") << QChar(u'a') << QStringLiteral("a");
    QTest::newRow("plus") << QChar(u'+') << QStringLiteral("+");
    // A character the table does not know comes back unchanged, so no pasted sign is lost for lack
    // of a row.
    QTest::newRow("capital sigma not in the table") << QChar(0x03A3) << QStringLiteral("\u03A3");
    // This character is invisible in the formula and gives an empty text, so it must not be
    // handled like one that is missing from the table.
    QTest::newRow("function application") << QChar(0x2061) << QString();
    QTest::newRow("element of keeps its spaces") << QChar(0x2208) << QStringLiteral(" !!element ");
    // The same letter gives another word when it comes from LaTeX: "\\Delta" becomes DE in
    // latexSymbols_data. The two tables are separate, so a change to one does not carry over to
    // the other.
    QTest::newRow("capital delta is the triangle") << QChar(0x0394) << QStringLiteral("tri");
    QTest::newRow("ring operator is the degree") << QChar(0x2218) << QStringLiteral("`");
    QTest::newRow("division sign") << QChar(0x00F7) << QStringLiteral("\\div");
    QTest::newRow("phi") << QChar(0x03C6) << QStringLiteral("ph");
    QTest::newRow("psi") << QChar(0x03C8) << QStringLiteral("ps");
    QTest::newRow("first row") << QChar(0x00B1) << QStringLiteral("+-");
    QTest::newRow("last row") << QChar(0x2265) << QStringLiteral(">=");
    QTest::newRow("almost equal") << QChar(0x2248) << QStringLiteral("~~");
    QTest::newRow("minus sign") << QChar(0x2212) << QStringLiteral("-");
    QTest::newRow("dot operator") << QChar(0x22C5) << QStringLiteral("dp");
}

void TestWzMathMarkupConverter::unicodeToEquationWord()
{
    QFETCH(QChar, character);
    QFETCH(QString, expected);
    QCOMPARE(WzMathMLReader::unicodeToEquationWord(character), expected);
}

void TestWzMathMarkupConverter::pastedFormulas_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("equationText");
    for (const FormulaRow &row : formulaRows())
        QTest::newRow(row.name) << row.latex << row.equationText;
}

void TestWzMathMarkupConverter::pastedFormulas()
{
    QFETCH(QString, latex);
    QFETCH(QString, equationText);
    QCOMPARE(WzMathMarkupConverter::latexToEquationText(latex), equationText);
}

// The value of each arithmetic formula, as mathjs works out the calculator text of its paste,
// against the value worked out by hand from the LaTeX.
void TestWzMathMarkupConverter::pastedFormulaValues()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // The values need node and the mathjs package. Where either is missing the test is skipped and
    // not failed, and pastedFormulas still checks the texts.
    if (node.isEmpty())
        QSKIP("node is not installed");
    const QString script
        = QFileInfo(testDataPath(QStringLiteral("../js/calculator-check.js"))).absoluteFilePath();
    if (!QFileInfo::exists(
            QFileInfo(script).absolutePath() + QStringLiteral("/node_modules/mathjs")))
        QSKIP("mathjs is missing: run scripts/install-deps.sh");

    // Rows and texts are filled together, so the same index stands for the same formula in both,
    // and later in the lines that the script returns.
    QList<FormulaRow> rows;
    QStringList texts;
    for (const FormulaRow &row : formulaRows()) {
        if (std::isnan(row.value))
            continue;
        rows.append(row);
        texts.append(
            evaluatorCalculatorText(WzMathMarkupConverter::latexToEquationText(row.latex)));
    }
    QProcess process;
    process.start(node, {script});
    QVERIFY(process.waitForStarted());
    // One formula goes on each line, and the last line gets its line break too. This works only as
    // long as no calculator text contains a line break.
    process.write(texts.join(QLatin1Char('\n')).toUtf8() + '\n');
    // Closing the channel tells the script that its input is complete; without it a script that
    // reads to the end would wait until the timeout.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    // The exit is checked before the output is read, and the script's error text becomes the
    // message, so a crash is not reported as a set of wrong values.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
        process.readAllStandardError().constData());
    const QStringList values
        = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // There may be more values than rows, because a line break at the end of the output adds an
    // empty entry when it is split. Fewer would make values.at(i) read past the list.
    QVERIFY(values.size() >= rows.size());

    // Differences are collected and reported together, so one run shows each formula that is wrong
    // and not just the first.
    QStringList wrong;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        bool ok = false;
        const double value = values.at(i).toDouble(&ok);
        const double expected = rows.at(i).value;
        // The tolerance grows with the value but does not fall below 1e-9: for 6e23 a difference
        // of 6e14 passes, for 0.001 one of 1e-9. A line that is no number counts as wrong too.
        if (!ok || std::abs(value - expected) > 1e-9 * std::max(1.0, std::abs(expected)))
            wrong.append(QStringLiteral("%1: %2 gives %3, not %4")
                             .arg(QLatin1String(rows.at(i).name), texts.at(i), values.at(i))
                             .arg(expected, 0, 'g', 17));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String("; "))));
}

// A pasted formula computes as the same thing typed as equation text does: the calculator text
// of the paste equals that of the typed form, and both are the expected one.
void TestWzMathMarkupConverter::pastedTextCalculatesAsTyped_data()
{
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("calculator");

    QTest::newRow("braced sum as exponent") << "2^{3+1}"
                                            << "2^(3+1)"
                                            << "2^(3+1)";
    // The minus sign becomes a factor of -1 inside the exponent, so the brackets have to survive
    // from the braces to the calculator text.
    QTest::newRow("braced negative exponent") << "10^{-3}"
                                              << "10^(-3)"
                                              << "10^(-1*3)";
    // The brackets around 2 keep y out of the exponent, and the missing multiplication sign is
    // added between the two factors.
    QTest::newRow("braced power before a letter") << "x^{2}y"
                                                  << "x^(2)y"
                                                  << "x^(2)*y";
    QTest::newRow("braced index before a power") << "x_{1}^{2}"
                                                 << "x\\(1)^2"
                                                 << "x\\(1)^(2)";
    QTest::newRow("inverse sine") << "\\sin^{-1} x"
                                  << "sin-1 x"
                                  << "(arcsin(x))";
    // The paste gives sin-1 and the typed form says arcsin. Both have to end in the same call, so
    // this row compares two spellings of the function.
    QTest::newRow("inverse sine of a group") << "\\sin^{-1}(x)"
                                             << "arcsin(x)"
                                             << "(arcsin(x))";
    QTest::newRow("inverse tangent") << "\\tan^{-1} x"
                                     << "tan-1 x"
                                     << "(arctan(x))";
    QTest::newRow("inverse secant") << "\\sec^{-1} x"
                                    << "arcsec x"
                                    << "(arcsec(x))";
    // A power on the function's name moves behind the call: the sine of x is taken first and the
    // result is squared.
    QTest::newRow("sine squared") << "\\sin^{2} x"
                                  << "sin^2 x"
                                  << "(((sin(x))^(2)))";
    QTest::newRow("sine") << "\\sin x"
                          << "sin x"
                          << "(sin(x))";
}

void TestWzMathMarkupConverter::pastedTextCalculatesAsTyped()
{
    QFETCH(QString, latex);
    QFETCH(QString, typed);
    QFETCH(QString, calculator);
    const QString pasted = WzMathMarkupConverter::latexToEquationText(latex);
    // Each side is compared with the expected text and not only with the other, since a mistake
    // that both share would otherwise go unnoticed.
    QCOMPARE(evaluatorCalculatorText(pasted), calculator);
    QCOMPARE(evaluatorCalculatorText(typed), calculator);
}

// The slowest inputs a search over nested and repeated MathML elements found: elements of one
// kind nested inside each other, which each rewriting pass reads once per level. However deep,
// the conversion spends work in proportion to the text (characters scanned per character), from
// short texts, where a fixed allowance once let the work grow with the square of the length, to
// long ones.
void TestWzMathMarkupConverter::nestedMathMLCostsWorkInProportion_data()
{
    QTest::addColumn<QString>("text");
    struct Nesting
    {
        // The opening and closing parts are repeated equally often around a single x, so the text
        // is well formed at any depth.
        const char *name;
        QString open;
        QString close;
    };
    const Nesting nestings[] = {
        {"scripted integrals", QStringLiteral("<msubsup><mo>\u222B</mo><mrow>"),
            QStringLiteral("</mrow><mrow>1</mrow></msubsup>")},
        {"powers", QStringLiteral("<msup><mrow>"), QStringLiteral("</mrow><mn>2</mn></msup>")},
        {"fences", QStringLiteral("<mfenced>"), QStringLiteral("</mfenced>")},
        {"arrows over", QStringLiteral("<mover><mrow>"),
            QStringLiteral("</mrow><mo>\u2192</mo></mover>")},
        {"sums", QStringLiteral("<munderover><mo>\u2211</mo><mrow>"),
            QStringLiteral("</mrow><mrow>n</mrow></munderover>")},
        {"fractions", QStringLiteral("<mfrac><mrow>"),
            QStringLiteral("</mrow><mrow><mn>1</mn></mrow></mfrac>")},
    };
    for (const Nesting &nesting : nestings) {
        for (const int length : {1000, 7000, 15000, 30000}) {
            // The division rounds down, so the text stays a little under or near the length in the
            // row name. One level of powers takes 36 characters, so 1000 gives 27 levels.
            const int depth = length / int(nesting.open.size() + nesting.close.size());
            QTest::addRow("%s, %d characters", nesting.name, length) << math(
                nesting.open.repeated(depth) + QStringLiteral("x") + nesting.close.repeated(depth));
        }
    }
}

void TestWzMathMarkupConverter::nestedMathMLCostsWorkInProportion()
{
    QFETCH(QString, text);
    // The counter keeps adding up over conversions, so only the difference belongs to this one.
    // Counting work and not time makes the result independent of how fast or busy the machine is.
    const qint64 before = MarkupRewriting::spentWork();
    WzMathMarkupConverter::mathMLToEquationText(text);
    // This is an average over the text. If work grew with the square of the length, the rows with
    // longer texts would show a higher figure, which is why each nesting comes in four lengths.
    const qint64 perCharacter = (MarkupRewriting::spentWork() - before) / text.size();
    // A fixed allowance let texts of some thousand characters take up to 185.
    QVERIFY2(perCharacter < 120, qPrintable(QString::number(perCharacter)));
}

// Rows with a result show that long real pastes are converted whole; pathological ones get the
// fallback (LaTeX unchanged, MathML empty) instead of running for minutes.
void TestWzMathMarkupConverter::hugeInputsFinishQuickly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("latex");
    QTest::addColumn<bool>("checkResult");
    QTest::addColumn<QString>("expected");

    // About this many characters are wanted in each long text, so the number of repeats is n
    // divided by the length of the repeated piece: "\\frac{" has 6 characters and is repeated
    // 33333 times.
    const int n = 200000;
    const QString unclosedFractions = QStringLiteral("\\frac{").repeated(n / 6);
    const QString nestedRoots
        = QStringLiteral("\\sqrt{").repeated(n / 12) + QStringLiteral("}").repeated(n / 12);
    // A small formula that could be converted is put in front of this filler in the next two rows.
    // Getting the LaTeX back with its fraction untouched shows that the text was turned down as a
    // whole and not converted in part.
    const QString overLimit = QString(4 * 1024 * 1024, QLatin1Char(' '));
    QTest::newRow("LaTeX over the length limit") << QStringLiteral("\\frac{a}{b}")
            + overLimit << true << true << QStringLiteral("\\frac{a}{b}") + overLimit;
    QTest::newRow("MathML over the length limit")
        << math(QStringLiteral("<mi>x</mi>")) + overLimit << false << true << QString();
    QTest::newRow("many fractions") << QStringLiteral("\\frac{a}{b}+").repeated(n / 12) << true
                                    << true << QStringLiteral("(a)/(b)+").repeated(n / 12);
    // The whole text comes back with its braces, unlike the short unclosed fraction in latexRows,
    // where the command and brace disappear. The unchanged text is how a conversion that was given
    // up can be recognised.
    QTest::newRow("unclosed fractions") << unclosedFractions << true << true << unclosedFractions;
    QTest::newRow("deeply nested roots") << nestedRoots << true << true << nestedRoots;
    // Where the row says not to check the result, only the time and the size are tested, and the
    // empty expected text has no meaning.
    QTest::newRow("open brackets")
        << QStringLiteral("\\sqrt[").repeated(n / 6) << true << false << QString();
    QTest::newRow("quotes and braces")
        << QStringLiteral("\\text{\"").repeated(n / 7) << true << false << QString();
    QTest::newRow("many tokens") << math(QStringLiteral("<mi>x</mi><mo>+</mo>").repeated(n / 20))
                                 << false << true << QStringLiteral("x+").repeated(n / 20);
    // This is long but ordinary input, so the full result is required; a limit on work set too low
    // would show here as an empty text.
    QTest::newRow("many fractions of rows")
        << math(QStringLiteral("<mfrac><mrow><mn>1</mn></mrow><mrow><mn>2</mn></mrow></mfrac>")
                    .repeated(n / 60))
        << false << true << QStringLiteral("(1)/(2)").repeated(n / 60);
    QTest::newRow("unterminated tokens")
        << math(QStringLiteral("<mi>").repeated(n / 4)) << false << false << QString();
    QTest::newRow("tags without close")
        << QStringLiteral("<math>") + QStringLiteral("<mfrac").repeated(n / 6) << false << false
        << QString();
    QTest::newRow("unterminated comments")
        << math(QStringLiteral("<!--").repeated(n / 4)) << false << false << QString();
    QTest::newRow("nested rows") << math(QStringLiteral("<msup><mrow>").repeated(n / 12)) << false
                                 << false << QString();
}

void TestWzMathMarkupConverter::hugeInputsFinishQuickly()
{
    QFETCH(QString, text);
    QFETCH(bool, latex);
    QFETCH(bool, checkResult);
    QFETCH(QString, expected);
    CpuTimer timer;
    timer.start();
    const QString result = latex ? WzMathMarkupConverter::latexToEquationText(text)
                                 : WzMathMarkupConverter::mathMLToEquationText(text);
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    // The limit on the size catches output that multiplies through nesting, which could use up
    // memory even when it is quick to produce.
    QVERIFY(result.size() <= 16 * text.size());
    // The texts are compared inside QVERIFY, so a failure reports the condition and not the
    // contents of two very long strings.
    if (checkResult)
        QVERIFY(result == expected);
}

// The inputs of both conversion tables, and a few that combine many of their forms.
QStringList TestWzMathMarkupConverter::seedInputs()
{
    QStringList seeds;
    // Rows with empty or already broken input are seeds as well, so some rounds start from text
    // that is not well formed.
    for (const ConversionRow &row : latexRows() + mathMLRows())
        seeds.append(row.input);
    return seeds
        + QStringList {
            QStringLiteral("\\frac{\\sqrt[3]{x}}{\\sum_{i=1}^{n} i}"),
            QStringLiteral("\\int_{0}^{\\infty} e^{-x^{2}} dx = \\frac{\\sqrt{\\pi}}{2}"),
            QStringLiteral("\\lim_{x\\to 0}\\frac{\\sin x}{x}"),
            QStringLiteral("\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}"),
            QStringLiteral("\\begin{array}{cc} \\text{a} & \\mathrm{d}x^{2} \\end{array}"),
            QStringLiteral("\\binom{n}{k}\\cancel{x}\\{\\alpha\\}\\left(\\geqslant\\right)"),
            math(QStringLiteral("<mfrac><mrow><mi>a</mi></mrow><mrow><msup><mrow><mi>x</mi></mrow>"
                                "<mrow><mn>2</mn></mrow></msup></mrow></mfrac>")),
            math(QStringLiteral(
                "<msubsup><mo>\u222B</mo><mrow><mn>0</mn></mrow><mrow><mn>1</mn>"
                "</mrow></msubsup><!-- c --><mfenced open=\"{\"><mi>x</mi></mfenced>")),
            math(QStringLiteral(
                "<munderover><mo>\u2211</mo><mrow><mi>i</mi></mrow><mi>n</mi>"
                "</munderover><munder><mrow><mi>lim</mi></mrow><mrow><mi>x</mi>"
                "</mrow></munder><mtable><mtr><mtd><mn>1</mn></mtd></mtr></mtable>")),
            math(QStringLiteral("<mover><mrow><mi>v</mi></mrow><mrow><mo>\u2192</mo></mrow></mover>"
                                "<menclose><mrow><mtext>t</mtext></mrow></menclose><mroot><mrow>"
                                "<mi>x</mi></mrow><mrow><mn>3</mn></mrow></mroot>")),
        };
}

// Mutations of well-formed inputs: every conversion ends quickly, and no working marker ever
// reaches the pasted text.
void TestWzMathMarkupConverter::mutatedInputsFinishQuicklyAndLeakNoMarkers()
{
    const QStringList seeds = seedInputs();
    // Besides the signs of both languages, the pieces include the characters that the converters
    // use as their own markers. A mutation can therefore paste in a marker that no step has put
    // there, and it must still not come out at the other end.
    const QString pieces = QStringLiteral("{}[]^_\\$&~ \"<>/!-=\n") + groupOpen + groupClose
        + QChar(EngineMarker::TextRunOpen) + QChar(EngineMarker::TextRunClose)
        + WzLatexReader::parkedOpenBrace + WzLatexReader::parkedCloseBrace;
    const QStringList fragments {"<mrow>", "</mrow>", "<mi>", "</mi>", "<!--", "-->", "\\frac",
        "\\sqrt", "\\begin{", "\\end{matrix}", "<mfrac>", "</math>", "<math>", "&lt;", "\\mathrm",
        "\\sum_{"};
    // The generator starts from a fixed number, so the rounds are the same on each run, and the
    // text printed on a failure is enough to repeat it.
    std::mt19937 random(20261217);
    CpuTimer total;
    total.start();
    for (int round = 0; round < 3000; ++round) {
        QString text = seeds.at(int(random() % seeds.size()));
        const int mutations = 1 + int(random() % 8);
        for (int m = 0; m < mutations; ++m) {
            // One is added to the length for two reasons: the position behind the last character
            // is allowed, and an earlier change may have emptied the text, where a remainder by 0
            // would be undefined.
            const int at = int(random() % (text.size() + 1));
            switch (random() % 5) {
            case 0:
                text.insert(at, pieces.at(int(random() % pieces.size())));
                break;
            case 1:
                // Between 0 and 11 characters go. QString cuts the count short at the end of the
                // text, so no check is needed here.
                text.remove(at, int(random() % 12));
                break;
            case 2:
                text.insert(at, fragments.at(int(random() % fragments.size())));
                break;
            case 3:
                // A piece of up to 29 characters from the text itself is copied to another place,
                // which gives repeated and wrongly nested groups that the fixed fragments would
                // rarely form.
                text.insert(at, text.mid(int(random() % (text.size() + 1)), int(random() % 30)));
                break;
            default:
                // Cutting the text leaves groups, elements and comments open. It can also empty
                // the text, and the mutations that follow then build on nothing.
                text.truncate(at);
                break;
            }
        }
        CpuTimer one;
        one.start();
        // Both converters get each text, whichever language the seed was in, so each also meets
        // input that was written for the other.
        const QString latex = WzMathMarkupConverter::latexToEquationText(text);
        const QString mathML = WzMathMarkupConverter::mathMLToEquationText(text);
        // The answers of the detectors do not matter here. They are called so that their time
        // counts towards the limit for this text.
        WzMathMarkupConverter::isLatex(text);
        WzMathMarkupConverter::isMathML(text);
        QVERIFY2(one.elapsed() < 2000, qPrintable(text));
        // The constant 16 is for very short texts, where a fixed word outweighs the input: "\\int"
        // has 4 characters and gives the 6 of "int(,)". An empty text may give at most 16
        // characters.
        QVERIFY2(latex.size() <= 4 * text.size() + 16, qPrintable(text));
        QVERIFY2(mathML.size() <= 16 * text.size() + 16, qPrintable(text));
        // Each converter is checked for its own set of markers: the parked braces belong to the
        // LaTeX reader, and the text run markers are looked for in the MathML result. A new
        // working marker should be added to the matching list and to the pieces above.
        for (const QChar marker : {groupOpen, groupClose, WzLatexReader::parkedOpenBrace,
                 WzLatexReader::parkedCloseBrace})
            QVERIFY2(!latex.contains(marker), qPrintable(text));
        for (const QChar marker : {groupOpen, groupClose, QChar(EngineMarker::TextRunOpen),
                 QChar(EngineMarker::TextRunClose)})
            QVERIFY2(!mathML.contains(marker), qPrintable(text));
    }
    // The limit for a single text would let 3000 rounds of just under 2000 each pass. The total
    // catches a conversion that has become slower on the whole without any one text standing out.
    QVERIFY(total.elapsed() < 120000);
}

// The tests work on strings and start one process, so an application object without a GUI is
// enough and no display is needed.
QTEST_GUILESS_MAIN(TestWzMathMarkupConverter)
#include "tst_wzmathmarkupconverter.moc"
