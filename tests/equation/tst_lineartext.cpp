/*
 * Checks the one-line text that toLinearText writes for token trees, among other things where it
 * adds a product sign that the tree leaves implied. The trees are put together directly with
 * EquationTreeBuilder, so no parser affects the outcome. Each table row stores a function instead
 * of a finished tree; linearText calls it with a factory and list of its own and then writes the
 * list twice, without and with the calculator flag. A separate test covers how deep that flag
 * reaches and the kinds whose text depends on the locale.
 */
#include "EquationTreeBuilder.h"
#include "WzLocaleInfo.h"
#include "WzQTokenKind.h"

#include <QTest>

#include <functional>

using TreeMaker = std::function<void(EquationTreeBuilder &, WzQTokenList &)>;
// Lets Qt Test keep the function in a data column; addColumn<TreeMaker> does not compile for a
// type unknown to the meta-type system.
Q_DECLARE_METATYPE(TreeMaker)

class TestLinearText : public QObject
{
    Q_OBJECT
private slots:
    void linearText_data();
    void linearText();
    void calculatorFlagReachesTheTopLevelOnly();
};

namespace {

// Makes a token with both of its forms: text is the sign shown, secondText the word typed for it.
// The builder's token call takes only the first, so the second is set here.
WzQToken *symbol(EquationTreeBuilder &b, int kind, const QString &text, const QString &typed)
{
    WzQToken *t = b.token(kind, text);
    t->secondText = typed;
    return t;
}

} // namespace

void TestLinearText::linearText_data()
{
    QTest::addColumn<TreeMaker>("make");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("calculator");

    using B = EquationTreeBuilder;
    // The values must be streamed in the order of the columns above: the maker, then the text
    // without the calculator flag, then the text with it.
    auto row
        = [](const char *name, TreeMaker make, const QString &plain, const QString &calculator) {
              QTest::newRow(name) << make << plain << calculator;
          };

    row(
        "empty list", [](B &, WzQTokenList &) {}, "", "");
    // Spaces and the no-space mark write nothing, so a list made only of them gives the same
    // result as an empty one.
    row(
        "spaces only",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_SPACE, " "), b.token(TK_NOSPACE), b.token(TK_SPACE, " ")});
        },
        "", "");
    row(
        "number and variable",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_NUMBER, "2"), b.token(TK_VARIABLE, "x")});
        },
        "2*x", "2*x");
    // The space is skipped when neighbours are compared, so 2 and x still count as adjacent and
    // get their sign.
    row(
        "a space keeps the implied product",
        [](B &b, WzQTokenList &l) {
            B::fill(
                l, {b.token(TK_NUMBER, "2"), b.token(TK_SPACE, " "), b.token(TK_VARIABLE, "x")});
        },
        "2*x", "2*x");
    row(
        "two variables",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_VARIABLE, "x"), b.token(TK_VARIABLE, "y")});
        },
        "x*y", "x*y");
    // The sign goes between the number and the group, while the content of the group is written by
    // the same rules inside its parentheses.
    row(
        "number and bracket group",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_NUMBER, "3"),
                    b.token(TK_BRACKETS, "(,)",
                        {b.token(TK_VARIABLE, "a"), b.token(TK_ADD), b.token(TK_NUMBER, "1")})});
        },
        "3*(a+1)", "3*(a+1)");
    // The text of a group names its opening and closing bracket around a comma. Square brackets
    // and an empty text both come out as round parentheses.
    row(
        "two bracket groups",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_BRACKETS, "[,]", {b.token(TK_VARIABLE, "a")}),
                    b.token(TK_BRACKETS, "", {b.token(TK_VARIABLE, "b")})});
        },
        "(a)*(b)", "(a)*(b)");
    // The exponent is a child of the power token, so x^2 is complete before y follows; without the
    // sign the y would run into the exponent.
    row(
        "power then variable",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_VARIABLE, "x"), b.token(TK_POWER, "^", {b.token(TK_NUMBER, "2")}),
                    b.token(TK_VARIABLE, "y")});
        },
        "x^2*y", "x^2*y");
    // The token holds the letter p, and the Greek letter is written in its place. It takes the
    // product sign just as a variable does.
    row(
        "Greek letter after a number",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_NUMBER, "2"), b.token(TK_GREEK, "p")});
        },
        QString::fromUtf8("2*π"), QString::fromUtf8("2*π"));
    // The parentheses keep the quotient together, so the product with x applies to the whole
    // fraction.
    row(
        "fraction then variable",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_FRACTION, "", {b.token(TK_NUMBER, "1")}, {b.token(TK_NUMBER, "2")}),
                    b.token(TK_VARIABLE, "x")});
        },
        "(1/2)*x", "(1/2)*x");
    // Whether a sign is added depends on both neighbours: after this fraction a variable gets one
    // and a number does not.
    row(
        "fraction then number gets no sign",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_FRACTION, "", {b.token(TK_NUMBER, "1")}, {b.token(TK_NUMBER, "2")}),
                    b.token(TK_NUMBER, "3")});
        },
        "(1/2)3", "(1/2)3");
    // The bracket holds the argument of the function, so no product sign may come between them.
    row(
        "function and its bracket",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_FUNCTION, "sin"),
                    b.token(TK_BRACKETS, "(,)", {b.token(TK_VARIABLE, "x")})});
        },
        "sin(x)", "sin(x)");
    // Written like a fraction but a kind of its own: here not even a following variable brings a
    // sign.
    row(
        "small fraction then variable gets no sign",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(
                     TK_SMALLFRACTION, "", {b.token(TK_NUMBER, "1")}, {b.token(TK_NUMBER, "2")}),
                    b.token(TK_VARIABLE, "x")});
        },
        "(1/2)x", "(1/2)x");
    // The first list is the numerator. When it is empty the denominator is dropped as well, so no
    // half-written quotient such as (/2) appears.
    row(
        "fraction without numerator writes nothing",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_FRACTION, "", {}, {b.token(TK_NUMBER, "2")})});
        },
        "", "");
    // The minus is split off as a factor of -1 so that the power applies to 5 alone: the value is
    // -25, where (-5)^2 would be 25.
    row(
        "negative number raised to a power",
        [](B &b, WzQTokenList &l) {
            B::fill(
                l, {b.token(TK_NUMBER, "-5"), b.token(TK_POWER, "^", {b.token(TK_NUMBER, "2")})});
        },
        "-1*5^2", "-1*5^2");
    // The split also happens before a bracket power, and the subtraction in front stays as it is.
    // The text reads as 3 - (-1*5^2), which is 28.
    row(
        "negative number after a subtraction",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_NUMBER, "3"), b.token(TK_SUBTRACT), b.token(TK_NUMBER, "-5"),
                    b.token(TK_BRACKETPOWER, "^", {b.token(TK_NUMBER, "2")})});
        },
        "3--1*5^2", "3--1*5^2");
    row(
        "positive number raised to a power",
        [](B &b, WzQTokenList &l) {
            B::fill(
                l, {b.token(TK_NUMBER, "5"), b.token(TK_POWER, "^", {b.token(TK_NUMBER, "2")})});
        },
        "5^2", "5^2");
    // The root adds no parentheses of its own to the word; the pair comes from the bracket group
    // inside it.
    row(
        "square root",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(
                    TK_SQRT, "sqrt", {b.token(TK_BRACKETS, "", {b.token(TK_VARIABLE, "x")})})});
        },
        "sqrt(x)", "sqrt(x)");
    // A root is written as a power with the reciprocal of its index, and a missing index counts as
    // 2.
    row(
        "root without index",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_ROOT, "root", {b.token(TK_VARIABLE, "x")})});
        },
        "x^((1)/(2))", "x^((1)/(2))");
    // Brackets with nothing in them count as no index, so the 2 is used here too, not an empty
    // denominator.
    row(
        "root with an empty bracket index",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(
                    TK_ROOT, "root", {b.token(TK_VARIABLE, "x")}, {b.token(TK_BRACKETS, "(,)")})});
        },
        "x^((1)/(2))", "x^((1)/(2))");
    // The index is the second list. Its brackets are not doubled: 3 ends up in a single pair.
    row(
        "root with index",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_ROOT, "root", {b.token(TK_VARIABLE, "x")},
                    {b.token(TK_BRACKETS, "(,)", {b.token(TK_NUMBER, "3")})})});
        },
        "x^((1)/(3))", "x^((1)/(3))");
    // The lists are the lower limit, the upper limit and the body. The 0 and the y are both left
    // out for this word.
    row(
        "limit writes its lower limit only",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_CODEDRAW2, "lim", {b.token(TK_VARIABLE, "x")},
                    {b.token(TK_NUMBER, "0")}, {b.token(TK_VARIABLE, "y")})});
        },
        "lim(x)", "lim(x)");
    // Same lists as for the limit, but this word also writes the second one. The body y is still
    // left out.
    row(
        "sum writes both limits",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_CODEDRAW2, "sum", {b.token(TK_VARIABLE, "i")},
                    {b.token(TK_VARIABLE, "n")}, {b.token(TK_VARIABLE, "y")})});
        },
        "sum(i,n)", "sum(i,n)");
    // Without the lower limit nothing is put in parentheses, and the upper limit n is lost with
    // it.
    row(
        "big operator without limits",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_CODEDRAW2, "sum", {}, {b.token(TK_VARIABLE, "n")})});
        },
        "sum", "sum");
    // Bars become a call of abs, with one more pair of parentheses around the whole, so the group
    // still reads as a bracketed factor.
    row(
        "absolute value bars",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_BRACKETS, "|,|", {b.token(TK_VARIABLE, "x")})});
        },
        "(abs(x))", "(abs(x))");
    row(
        "double bars",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_BRACKETS, "|[,]|", {b.token(TK_VARIABLE, "x")})});
        },
        "(abs(x))", "(abs(x))");
    // The order of the characters decides: [| stands for the greatest integer, while |[ in the row
    // above is another form of the absolute value.
    row(
        "greatest integer",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_BRACKETS, "[|,|]", {b.token(TK_VARIABLE, "x")})});
        },
        "(gint(x))", "(gint(x))");
    // Quoted text is not part of a calculation, so the calculator text leaves it out, quotes
    // included.
    row(
        "quoted text", [](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_QUOTED, "abc")}); },
        "\"abc\"", "");
    row(
        "quoted text already in quotes",
        [](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_QUOTED, "\"abc\"")}); }, "\"abc\"", "");
    // The corner characters already enclose the text, so no quotes are added around them.
    row(
        "typed-text run is not wrapped again",
        [](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_QUOTED, QString::fromUtf8("└abc┘"))}); },
        QString::fromUtf8("└abc┘"), "");
    row(
        "empty quoted text", [](B &b, WzQTokenList &l) { B::fill(l, {b.token(TK_QUOTED, "")}); },
        "\"\"", "");
    // The five special characters between the letters are removed one by one, and the letters
    // around them stay.
    row(
        "value markers leave quoted text",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_QUOTED, QString::fromUtf8("a├b┤c╒d╕e․"))});
        },
        "\"abcde\"", "");
    // The typed word is written and not the sign, with or without the flag. No product signs are
    // added between these kinds.
    row(
        "symbols write the typed word",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {symbol(b, TK_SYMBOL, QString::fromUtf8("∞"), "inf"),
                    symbol(b, TK_UNBOLDSYMBOL, QString::fromUtf8("°"), "`"),
                    symbol(b, TK_CARD, "AC", "AC")});
        },
        "inf`AC", "inf`AC");
    // Here the flag matters: the plain text has the typed >=, the calculator text the single
    // character.
    row(
        "spaced symbol",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_VARIABLE, "a"),
                    symbol(b, TK_SPACEDSYMBOL, QString::fromUtf8("≥"), ">="),
                    b.token(TK_VARIABLE, "b")});
        },
        "a>=b", QString::fromUtf8("a≥b"));
    // The -1 in the token's text marks the inverse and is written as the prefix arc, so it cannot
    // be read as a subtraction.
    row(
        "inverse function",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_ARCSINCOSTAN, "cos-1"),
                    b.token(TK_BRACKETS, "", {b.token(TK_VARIABLE, "x")})});
        },
        "arccos(x)", "arccos(x)");
    // These tokens have no text, so each character comes from the kind alone. The logical brackets
    // write the same parentheses as the ordinary ones.
    row(
        "operators",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_ADD), b.token(TK_SUBTRACT), b.token(TK_MULTIPLY), b.token(TK_DIVIDE),
                    b.token(TK_EQUAL), b.token(TK_GREATER), b.token(TK_LESS), b.token(TK_ABS),
                    b.token(TK_OPEN), b.token(TK_CLOSE), b.token(TK_OPENLOGICAL),
                    b.token(TK_CLOSELOGICAL)});
        },
        "+-*/=><|()()", "+-*/=><|()()");
    // Each of the three product kinds writes a star of its own. No implied sign is added beside
    // them, so 2 and the group are joined by one star, not two.
    row(
        "invisible products",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_NUMBER, "2"), b.token(TK_NUMBERBRACKETPRODUCT),
                    b.token(TK_BRACKETS, "(,)", {b.token(TK_VARIABLE, "x")}),
                    b.token(TK_BRACKETPAIRPRODUCT), b.token(TK_NUMBERGROUPPRODUCT)});
        },
        "2*(x)**", "2*(x)**");
    row(
        "subscript",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_VARIABLE, "x"),
                    b.token(TK_SUBSCRIPT, "\\", {b.token(TK_NUMBER, "1")})});
        },
        "x\\1", "x\\1");
    // Only the first list is written, so the 2 does not appear.
    row(
        "column",
        [](B &b, WzQTokenList &l) {
            B::fill(
                l, {b.token(TK_COLUMN, "", {b.token(TK_NUMBER, "1")}, {b.token(TK_NUMBER, "2")})});
        },
        "(1)", "(1)");
    // The operands change places: r is the first list but is written last.
    row(
        "permutation",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(
                    TK_PERMUTATION, "", {b.token(TK_VARIABLE, "r")}, {b.token(TK_VARIABLE, "n")})});
        },
        "permutation(n,r)", "permutation(n,r)");
    // With the first list empty the comma goes too, leaving the second operand alone.
    row(
        "combination without first operand",
        [](B &b, WzQTokenList &l) {
            B::fill(l, {b.token(TK_COMBINATION, "", {}, {b.token(TK_VARIABLE, "n")})});
        },
        "combination(n)", "combination(n)");
    row(
        "long division",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(
                    TK_LONGDIV, "div", {b.token(TK_NUMBER, "7")}, {b.token(TK_NUMBER, "84")})});
        },
        "7div84", "7div84");
    // The tokens have no text, so the keyword comes from the kind and is followed directly by the
    // content, with no space or parentheses.
    row(
        "decorations keep their keyword",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_BOX, "", {b.token(TK_VARIABLE, "x")}),
                    b.token(TK_ARC, "", {b.token(TK_VARIABLE, "AB")}),
                    b.token(TK_BRACKETOVER, "", {b.token(TK_VARIABLE, "y")}),
                    b.token(TK_TEXTUNDER, "", {b.token(TK_VARIABLE, "z")})});
        },
        "boxxarcABbracketoverytextunderz", "boxxarcABbracketoverytextunderz");
    // Two rows, one row and no row give two marks, one and none after the keyword. The cell inside
    // the first row adds nothing.
    row(
        "built table writes one confused mark per row",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_TABLEC, "",
                     {b.token(TK_TABLEROW, "", {b.token(TK_TABLECELL)}), b.token(TK_TABLEROW)}),
                    b.token(TK_RLABELMATRIX, "", {b.token(TK_TABLEROW)}), b.token(TK_GRIDN)});
        },
        "tableTK_CONFUSEDTK_CONFUSEDmatrixTK_CONFUSEDgrid",
        "tableTK_CONFUSEDTK_CONFUSEDmatrixTK_CONFUSEDgrid");
    // The word opt is left out together with the brackets, so only the content remains.
    row(
        "options lose their brackets",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_OPTIONS, "opt",
                    {b.token(TK_OPEN), b.token(TK_VARIABLE, "a"), b.token(TK_CLOSE)})});
        },
        "a", "a");
    // Each such token writes the same mark, including one whose kind is the plain number 400, so
    // it stays visible in the text instead of vanishing.
    row(
        "kinds without a linear form",
        [](B &b, WzQTokenList &l) {
            B::fill(
                l, {b.token(TK_INTEGRAL, "int"), b.token(TK_UNAMBIGUOUSSEPARATOR), b.token(400)});
        },
        "TK_CONFUSEDTK_CONFUSEDTK_CONFUSED", "TK_CONFUSEDTK_CONFUSEDTK_CONFUSED");
    // Even a token that has a text, such as e or #, adds nothing here, unlike the row above.
    row(
        "silent kinds",
        [](B &b, WzQTokenList &l) {
            B::fill(l,
                {b.token(TK_ERROR, "e"), b.token(TK_DELTA), b.token(TK_TAB), b.token(TK_NEWLINE),
                    b.token(TK_NEWCELL), b.token(TK_FORCELARGEBRACKET),
                    b.token(TK_EQUATIONMARKER, "#")});
        },
        "", "");
    // The last two write the name of their kind; the apostrophe held by the modifier is not used.
    row(
        "rule and markers",
        [](B &b, WzQTokenList &l) {
            B::fill(
                l, {b.token(TK_HORIZONTALLINE), b.token(TK_ROOTBASE), b.token(TK_MODIFIER, "'")});
        },
        "hlTK_ROOTBASETK_MODIFIER", "hlTK_ROOTBASETK_MODIFIER");
}

void TestLinearText::linearText()
{
    QFETCH(TreeMaker, make);
    QFETCH(QString, plain);
    QFETCH(QString, calculator);
    // Declared before the builder and the list, so it outlives both; the builder makes its tokens
    // with it.
    WzQTokenFactory factory;
    EquationTreeBuilder builder(factory);
    WzQTokenList list;
    make(builder, list);
    QCOMPARE(list.toLinearText(false), plain);
    // The same tree is written a second time, so the first pass must not have altered it in a way
    // that changes the text.
    QCOMPARE(list.toLinearText(true), calculator);
}

void TestLinearText::calculatorFlagReachesTheTopLevelOnly()
{
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQToken *inner = b.token(TK_SPACEDSYMBOL, QString::fromUtf8("≤"));
    inner->secondText = "<=";
    WzQToken *quoted = b.token(TK_QUOTED, "q");
    WzQTokenList list;
    // Both tokens react to the flag, but here they sit one level down, inside a bracket group.
    EquationTreeBuilder::fill(list, {b.token(TK_BRACKETS, "(,)", {inner, quoted})});
    // The group writes its children without the flag, so the typed <= and the quoted q both
    // appear. At the top level the q would be dropped.
    QCOMPARE(list.toLinearText(true), QString("(<=\"q\")"));
    QCOMPARE(list.GetAt(0)->toLinearText(true), QString("(<=\"q\")"));
    // Asked directly, the same token does follow the flag and gives its sign.
    QCOMPARE(inner->toLinearText(true), QString::fromUtf8("≤"));

    // Locale-dependent kinds follow the system locale.
    const WzLocaleInfo locale;
    WzQTokenList separated;
    EquationTreeBuilder::fill(separated,
        {b.token(TK_VARIABLE, "a"), b.token(TK_SEPARATOR, ","), b.token(TK_VARIABLE, "b"),
            b.token(TK_DOUBLEDOLLAR)});
    // The expected text is made from the same locale data, so the test holds under any system
    // setting. The comma stored in the separator token is not what decides the result.
    QCOMPARE(separated.toLinearText(false),
        "a" + QString(locale.listSeparator()) + "b" + locale.currencySymbol());
}

// Nothing is measured or painted here, so an application object without a GUI is enough and no
// display is needed.
QTEST_GUILESS_MAIN(TestLinearText)
#include "tst_lineartext.moc"
