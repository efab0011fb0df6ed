/*
 * Feeds typed texts and hand-built token lists to the equation parser and compares the trees that
 * come out with expected dumps. Most tests go through parse(), which loads the text as one raw
 * token into a Quenra and runs the numbered passes up to a chosen one; dump() then writes the root
 * list as a single line. scanTree(), firstOneSidedGroup() and parenthesesBalance() check rules
 * that hold whatever the text, such as no unpaired inserted bracket. Other tests skip the parser
 * and call one grouping or lookup function on a list made by fillPattern() or EquationTreeBuilder.
 * The random-text tests reuse one Quenra for many texts, which relies on parse() emptying it
 * first.
 */
#include "BracketGrouping.h"
#include "EngineMarkers.h"
#include "EquationKeywords.h"
#include "NumberLetterPasses.h"
#include "OperandBracketing.h"
#include "TokenSpans.h"
#include "OperatorGrouping.h"
#include "ParsePasses.h"
#include "Quenra.h"
#include "TablePasses.h"
#include "TokenDump.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include "EquationTreeBuilder.h"
#include "CpuTimer.h"

#include <QRandomGenerator>
#include <QTest>

// Qt Test calls the private slots in the order they are declared here. A slot whose name ends in
// _data is not a test itself: it fills the table for the slot with the same name before the
// suffix, which then runs once per row. Renaming one of the two without the other separates the
// test from its rows, and its QFETCH calls then find no data.
class TestParserPasses : public QObject
{
    Q_OBJECT
private slots:
    void wholeParse_data();
    void wholeParse();
    void singlePasses_data();
    void singlePasses();
    void optionGates_data();
    void optionGates();
    void badInputEndsInATree_data();
    void badInputEndsInATree();
    void balancedTextGivesBalancedTree();
    void anyTextEndsInATree();
    void bracketQueries_data();
    void bracketQueries();
    void parenthesisInText_data();
    void parenthesisInText();
    void columnStacks();
    void impliedProductKinds_data();
    void impliedProductKinds();
    void scientificNotationIsMarked();
    void marksOnBracketGroups_data();
    void marksOnBracketGroups();
    void bigOperatorLimits_data();
    void bigOperatorLimits();
    void bracketLimitsUpperEntry();
    void matrixHeightIsCapped();
    void oldStyleMatrixFactor_data();
    void oldStyleMatrixFactor();
    void passOrder();
    void deepTreesAreWalkedToTheBottom();
};

namespace {

// Replaces the contents of the equation with the text and runs passes 1 to lastPass on it. The
// default of 91 is the number of the last pass, which passOrder() checks; a smaller number leaves
// the tree as it stands between two passes, so a test can look at one step before later ones
// rewrite it.
void parse(Quenra &e, const QString &text, const WzQOptions &options, int lastPass = 91,
    bool examMode = false)
{
    // Tables that are already built are kept, so a Quenra used for several texts works with the
    // tables made from the options of its first call. The tests that reuse one pass default
    // options each round. A test that changes options between calls needs a fresh Quenra. The
    // tables are built from a local copy because options is const here.
    if (!e.tablesBuilt) {
        WzQOptions tableOptions = options;
        e.buildTranslationTables(tableOptions);
    }
    // Tokens of the text before must go from both the factory and the root list, otherwise a
    // second call on the same Quenra would parse the new text behind the old tree.
    e.factory.clear();
    e.rootList.clear();
    e.text = text;
    WzQToken *raw = e.factory.createToken(TK_RAW);
    raw->text = text;
    e.rootList.append(raw);
    // The last context field is worked out from the typed text before a pass has run, and tells
    // whether a ValueOpen marker stands anywhere in it.
    runParsePasses(e,
        ParsePassContext {options, examMode, text.contains(QChar(EngineMarker::ValueOpen))}, 1,
        lastPass);
}

// How to read a dump: a token of the root list is "position - kind", with its text in quotes
// unless that is empty. A child has one "+n" per level, n being the child list counted from 1, and
// then its position in that list with nothing between. So "+1+20" is list 1, then list 2, position
// 0, and "+1+110" is position 10. Children follow their parent directly. List 1 of the dump is
// m_tokenlist[0] in code. Some kinds, such as implied products and integrals, print as
// TK_CONFUSED, so a dump alone does not tell them apart.
QString dump(const WzQTokenList &list)
{
    QString out;
    dumpTokenList(list, out, QString());
    return out;
}

// Whether any open or close token is left anywhere in the tree, and the deepest nesting.
void scanTree(const WzQTokenList &list, int depth, int &strayBrackets, int &maxDepth)
{
    // The caller must set both counters to zero, since the walk only adds to strayBrackets and
    // raises maxDepth. Empty child lists are entered too and count as a level.
    maxDepth = qMax(maxDepth, depth);
    for (const WzQToken *token : list.tokens) {
        // QVERIFY leaves the function it stands in with a plain return, so it needs a void
        // function, and the results come back through references. A null token ends the walk of
        // this one list; the callers carry on, but the test is already recorded as failed.
        QVERIFY(token);
        if (token->kind == TK_OPEN || token->kind == TK_CLOSE)
            ++strayBrackets;
        for (const WzQTokenList &child : token->m_tokenlist)
            scanTree(child, depth + 1, strayBrackets, maxDepth);
    }
}

// A bracket group whose text shows a bracket on one side only: a typed bracket that was paired
// with one the passes inserted.
QString firstOneSidedGroup(const WzQTokenList &list)
{
    // Looks at a token before its children and stops at the first hit. An empty result means that
    // no such group exists; a hit cannot be empty, because its text holds at least the comma and
    // one bracket.
    for (const WzQToken *token : list.tokens) {
        if (token->kind == TK_BRACKETS) {
            const qsizetype comma = token->text.indexOf(QLatin1Char(','));
            // The comma parts the opening glyph from the closing one. In "(," it is at 1, the last
            // place but not the first, so one side is missing; in ",)" it is first but not last.
            // In "(,)" it is neither and in "," it is both, so the two comparisons agree and the
            // group passes. Text without a comma, as on a group under a bar, is skipped.
            if (comma >= 0 && (comma == 0) != (comma == token->text.size() - 1))
                return token->text;
        }
        for (const WzQTokenList &child : token->m_tokenlist) {
            const QString inner = firstOneSidedGroup(child);
            if (!inner.isEmpty())
                return inner;
        }
    }
    return QString();
}

// Counts round parentheses alone. A close that comes before its open fails at once, so ")(" is
// refused although its counts are equal.
bool parenthesesBalance(const QString &text)
{
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            return false;
    }
    // Opens that were not closed are still counted here: "(()" ends at 1 and fails.
    return depth == 0;
}

// A flat list from a pattern: "(" and "[" opens, ")" and "]" closes, "," a separator, " " a space,
// "-" a minus, "S" a sum, "@" a big operator with the text "@", "I" an integral, "L" a limit; any
// other character a variable.
void fillPattern(WzQTokenList &list, WzQTokenFactory &factory, const QString &pattern)
{
    struct Symbol
    {
        char character;
        int kind;
        const char *text;
    };
    // Round and square brackets share the kinds TK_OPEN and TK_CLOSE and differ in their text
    // alone. The text matters to the callers: the body of a sum ends at a square bracket, and the
    // operator with the text "@" is treated unlike "sum" although both are TK_CODEDRAW2.
    static const Symbol symbols[] = {{'(', TK_OPEN, "("}, {')', TK_CLOSE, ")"}, {'[', TK_OPEN, "["},
        {']', TK_CLOSE, "]"}, {',', TK_SEPARATOR, ","}, {' ', TK_SPACE, " "},
        {'-', TK_SUBTRACT, "-"}, {'S', TK_CODEDRAW2, "sum"}, {'@', TK_CODEDRAW2, "@"},
        {'I', TK_INTEGRAL, "int"}, {'L', TK_LIMIT, "lim"}};
    // One character gives exactly one token, so a position in the pattern is also the index in the
    // list. The index columns of bracketQueries_data() depend on that: in "(a(b)c)" the inner pair
    // is at 2 and 4.
    for (const QChar c : pattern) {
        WzQToken *token = factory.createToken(TK_VARIABLE);
        token->text = c;
        // The token starts as a variable with its own character as text, and a matching symbol
        // overwrites both kind and text. The characters in the table are distinct, so at most one
        // entry matches and the loop needs no early exit.
        for (const Symbol &symbol : symbols) {
            if (c == QLatin1Char(symbol.character)) {
                token->kind = symbol.kind;
                token->text = QLatin1String(symbol.text);
            }
        }
        list.append(token);
    }
}

} // namespace

// The rows run through all passes with default options. The dump pins the tree token by token,
// hidden groups included; the linear text pins how that tree reads as a formula. A change to one
// pass can move positions in many rows, so compare the linear text first to see whether the
// meaning changed or only the structure.
void TestParserPasses::wholeParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedDump");
    QTest::addColumn<QString>("expectedLinear");

    // The second fraction sits inside the denominator of the first, so a/b/c means a/(b/c). With
    // 8, 4 and 2 that is 8/(4/2) = 4, where working from the left would give 1.
    QTest::newRow("a/b/c nests to the right")
        << "a/b/c"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_VARIABLE \"a\" | +1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_FRACTION \"/\" "
           "| "
           "+1+2+1+10 - TK_BRACKETS \",\" | +1+2+1+1+10 - TK_VARIABLE \"b\" | "
           "+1+2+1+20 - TK_BRACKETS \",\" | +1+2+1+2+10 - TK_VARIABLE \"c\" | "
        << "(((a)/(((b)/(c)))))";
    // Brackets typed around a whole operand become the operand group itself, and their text turns
    // from "(,)" into "R,L" on the left and "L,R" on the right. The linear text still writes
    // parentheses, because it needs them for any group.
    QTest::newRow("typed operand brackets are hidden")
        << "(a+b)/(c+d)"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \"R,L\" | "
           "+1+1+10 - TK_VARIABLE \"a\" | +1+1+11 - TK_ADD \"+\" | +1+1+12 - TK_VARIABLE \"b\" | "
           "+1+20 - TK_BRACKETS \"L,R\" | +1+2+10 - TK_VARIABLE \"c\" | +1+2+11 - TK_ADD \"+\" | "
           "+1+2+12 - TK_VARIABLE \"d\" | "
        << "(((a+b)/(c+d)))";
    // The space after the keyword stays as the first token of the argument. It must not end the
    // argument, and the linear text leaves it out while it writes the product 2*x.
    QTest::newRow("square root takes the product after the space")
        << "sqrt 2x"
        << "0 - TK_BRACKETS \",\" | +10 - TK_SQRT \"sqrt\" | +1+10 - TK_BRACKETS \"L,R\" | "
           "+1+1+10 - TK_SPACE \" \" | +1+1+11 - TK_NUMBER \"2\" | +1+1+12 - TK_VARIABLE \"x\" | "
        << "(sqrt(2*x))";
    // The power stands between the function and its argument, so function, power and argument get
    // a group of their own inside the outer one. The argument starts at the space after the
    // exponent.
    QTest::newRow("power of a function before its argument")
        << "sin^2 x"
        << "0 - TK_BRACKETS \",\" | +10 - TK_BRACKETS \",\" | +1+10 - TK_FUNCTION \"sin\" | "
           "+1+11 - TK_POWER | +1+1+10 - TK_BRACKETS \",\" | +1+1+1+10 - TK_NUMBER \"2\" | "
           "+1+12 - TK_BRACKETS \",\" | +1+1+10 - TK_SPACE \" \" | +1+1+11 - TK_VARIABLE \"x\" | "
        << "((sin^(2)*(x)))";
    QTest::newRow("power of a function before a product with a typed group")
        << "sin^2 x(y+1)"
        << "0 - TK_BRACKETS \",\" | +10 - TK_BRACKETS \",\" | +1+10 - TK_FUNCTION \"sin\" | "
           "+1+11 - TK_POWER | +1+1+10 - TK_BRACKETS \",\" | +1+1+1+10 - TK_NUMBER \"2\" | "
           "+1+12 - TK_BRACKETS \",\" | +1+1+10 - TK_SPACE \" \" | +1+1+11 - TK_VARIABLE \"x\" | "
           "+1+1+12 - TK_BRACKETS \"(,)\" | +1+1+1+10 - TK_VARIABLE \"y\" | "
           "+1+1+1+11 - TK_ADD \"+\" | +1+1+1+12 - TK_NUMBER \"1\" | "
        << "((sin^(2)*(x*(y+1))))";
    QTest::newRow("logarithm with a base")
        << "log\\2 8"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FUNCTION \"log\" | +11 - TK_SUBSCRIPT | "
           "+1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"2\" | +12 - TK_BRACKETS \",\" | "
           "+1+10 - TK_SPACE \" \" | +1+11 - TK_NUMBER \"8\" | "
        << "(log\\(2)(8))";
    QTest::newRow("number straight after log is its base")
        << "log2 8"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FUNCTION \"log\" | +11 - TK_SUBSCRIPT | "
           "+1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"2\" | +12 - TK_BRACKETS \",\" | "
           "+1+10 - TK_SPACE \" \" | +1+11 - TK_NUMBER \"8\" | "
        << "(log\\(2)(8))";
    // The space becomes TK_ERROR and the fraction TK_SMALLFRACTION, and the linear text writes no
    // "*" between them. That keeps 2 3/4 apart from a product: 2.75, not 1.5. The rows with "2.5
    // 3/4" and "2 x/4" in singlePasses_data() show when this does not happen.
    QTest::newRow("mixed number")
        << "2 3/4"
        << "0 - TK_NUMBER \"2\" | 1 - TK_ERROR | 2 - TK_BRACKETS \",\" | "
           "+10 - TK_SMALLFRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"3\" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"4\" | "
        << "2(((3)/(4)))";
    // Bars have no direction of their own, so they take turns: the first opens, the second closes,
    // the third opens again. The third has no partner and takes the rest of the text, here
    // nothing, so its group holds a space and its text is "|," with an empty right side.
    QTest::newRow("bars open, close, open")
        << "|a|b|"
        << "0 - TK_BRACKETS \"|,|\" | +10 - TK_VARIABLE \"a\" | 1 - TK_VARIABLE \"b\" | "
           "2 - TK_BRACKETS \"|,\" | +10 - TK_SPACE \" \" | "
        << "(abs(a))*b*()";
    QTest::newRow("unit vectors make vectors")
        << "a=3i+2j"
        << "0 - TK_LCVECTOR \"a\" | 1 - TK_EQUAL \"=\" | 2 - TK_NUMBER \"3\" | "
           "3 - TK_LCVECTOR \"i\" | 4 - TK_ADD \"+\" | 5 - TK_NUMBER \"2\" | "
           "6 - TK_LCVECTOR \"j\" | "
        << "a=3i+2j";
    // The whole number becomes one group, 3.2*10^(-5), so that an operator beside it takes it as
    // one operand. The minus after the E is part of the number "-5", not a token of its own.
    QTest::newRow("scientific notation is one bracketed operand")
        << "3.2E-5"
        << "0 - TK_BRACKETS \",\" | +10 - TK_NUMBER \"3.2\" | +11 - TK_MULTIPLY \"*\" | "
           "+12 - TK_NUMBER \"10\" | +13 - TK_POWER | +1+10 - TK_BRACKETS \"L,R\" | "
           "+1+1+10 - TK_NUMBER \"-5\" | "
        << "(3.2*10^(-5))";
    QTest::newRow("number in scientific notation as numerator")
        << "1E5/2"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \"R,L\" | "
           "+1+1+10 - TK_NUMBER \"1\" | +1+1+11 - TK_MULTIPLY \"*\" | +1+1+12 - TK_NUMBER \"10\" | "
           "+1+1+13 - TK_POWER | +1+1+1+10 - TK_BRACKETS \"L,R\" | +1+1+1+1+10 - TK_NUMBER \"5\" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"2\" | "
        << "(((1*10^(5))/(2)))";
    QTest::newRow("number in scientific notation as exponent")
        << "2^1E5"
        << "0 - TK_NUMBER \"2\" | 1 - TK_POWER | +10 - TK_BRACKETS \"L,R\" | "
           "+1+10 - TK_NUMBER \"1\" | +1+11 - TK_MULTIPLY \"*\" | +1+12 - TK_NUMBER \"10\" | "
           "+1+13 - TK_POWER | +1+1+10 - TK_BRACKETS \"L,R\" | +1+1+1+10 - TK_NUMBER \"5\" | "
        << "2^(1*10^(5))";
    // After a value the minus stays an operator outside the group: 3-2E5 is 3-200000 = -199997. In
    // the next row it follows a division sign, where no left operand exists, and so becomes part
    // of the number "-2".
    QTest::newRow("minus before scientific notation after a value subtracts")
        << "3-2E5"
        << "0 - TK_NUMBER \"3\" | 1 - TK_SUBTRACT \"-\" | 2 - TK_BRACKETS \",\" | "
           "+10 - TK_NUMBER \"2\" | +11 - TK_MULTIPLY \"*\" | +12 - TK_NUMBER \"10\" | "
           "+13 - TK_POWER | +1+10 - TK_BRACKETS \"L,R\" | +1+1+10 - TK_NUMBER \"5\" | "
        << "3-(2*10^(5))";
    QTest::newRow("minus after a sign joins the number in scientific notation")
        << "a/-2E5"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_VARIABLE \"a\" | +1+20 - TK_BRACKETS \"L,R\" | +1+2+10 - TK_NUMBER \"-2\" "
           "| +1+2+11 - TK_MULTIPLY \"*\" | +1+2+12 - TK_NUMBER \"10\" | +1+2+13 - TK_POWER | "
           "+1+2+1+10 - TK_BRACKETS \"L,R\" | +1+2+1+1+10 - TK_NUMBER \"5\" | "
        << "(((a)/(-2*10^(5))))";
    // The factorial sign belongs to the denominator together with the group before it. With n = 2
    // the row means 3/3! = 0.5, while a factorial of the whole fraction would give 1.
    QTest::newRow("factorial of a group in the denominator")
        << "3/(n+1)!"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"3\" | +1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_BRACKETS \"(,)\" "
           "| "
           "+1+2+1+10 - TK_VARIABLE \"n\" | +1+2+1+11 - TK_ADD \"+\" | +1+2+1+12 - TK_NUMBER \"1\" "
           "| "
           "+1+2+11 - TK_RAW \"!\" | "
        << "(((3)/((n+1)!)))";
    QTest::newRow("minus leads an exponent group")
        << "e^-(x+1)"
        << "0 - TK_VARIABLE \"e\" | 1 - TK_POWER | +10 - TK_BRACKETS \",\" | "
           "+1+10 - TK_SUBTRACT \"-\" | +1+11 - TK_BRACKETS \"(,)\" | +1+1+10 - TK_VARIABLE \"x\" "
           "| "
           "+1+1+11 - TK_ADD \"+\" | +1+1+12 - TK_NUMBER \"1\" | "
        << "e^(-(x+1))";
    // The group around the sum closes before the space, so the space and the "i" stay outside and
    // the linear text multiplies by i. In the next row nothing parts the limits from "i^2", and
    // those tokens go into the third list of the sum, shown as "+1+30" and "+1+31".
    QTest::newRow("sum with limits")
        << "sum(i=1,n) i"
        << "0 - TK_BRACKETS \",\" | +10 - TK_CODEDRAW2 \"sum\" | +1+10 - TK_VARIABLE \"i\" | "
           "+1+11 - TK_EQUAL \"=\" | +1+12 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"1\" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_VARIABLE \"n\" | 1 - TK_SPACE \" \" | "
           "2 - TK_VARIABLE \"i\" | "
        << "(sum(i=(1),(n)))*i";
    QTest::newRow("sum takes its body")
        << "sum(i=1,n)i^2"
        << "0 - TK_BRACKETS \",\" | +10 - TK_CODEDRAW2 \"sum\" | +1+10 - TK_VARIABLE \"i\" | "
           "+1+11 - TK_EQUAL \"=\" | +1+12 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"1\" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_VARIABLE \"n\" | +1+30 - TK_VARIABLE \"i\" | "
           "+1+31 - TK_POWER | +1+3+10 - TK_BRACKETS \",\" | +1+3+1+10 - TK_NUMBER \"2\" | "
        << "(sum(i=(1),(n)))";
    QTest::newRow("body stops at the bracket around the sum")
        << "(sum(i=1,n)i)+3"
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_BRACKETS \",\" | +1+10 - TK_CODEDRAW2 \"sum\" | "
           "+1+1+10 - TK_VARIABLE \"i\" | +1+1+11 - TK_EQUAL \"=\" | +1+1+12 - TK_BRACKETS \",\" | "
           "+1+1+1+10 - TK_NUMBER \"1\" | +1+1+20 - TK_BRACKETS \",\" | "
           "+1+1+2+10 - TK_VARIABLE \"n\" | +1+1+30 - TK_VARIABLE \"i\" | 1 - TK_ADD \"+\" | "
           "2 - TK_NUMBER \"3\" | "
        << "((sum(i=(1),(n))))+3";
    // The comma inside the braces belongs to the typed group and makes a column there. At the
    // level of the limits themselves no separator is left, so the first list holds everything, the
    // second stays empty, and "x" still goes into the third list as the body.
    QTest::newRow("separator in a typed group of the limits does not split them")
        << "sum({a,b})x"
        << "0 - TK_BRACKETS \",\" | +10 - TK_CODEDRAW2 \"sum\" | +1+10 - TK_BRACKETS \"{,}\" | "
           "+1+1+10 - TK_COLUMN | +1+1+1+10 - TK_BRACKETS \",\" | +1+1+1+1+10 - TK_VARIABLE \"a\" "
           "| "
           "+1+1+1+20 - TK_BRACKETS \",\" | +1+1+1+2+10 - TK_VARIABLE \"b\" | "
           "+1+30 - TK_VARIABLE \"x\" | "
        << "(sum((((a)))))";
    QTest::newRow("integral inside the limits of a sum")
        << "sum[int(x) y,]"
        << "0 - TK_BRACKETS \",\" | +10 - TK_CODEDRAW2 \"sum\" | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_CONFUSED \"int\" | +1+1+1+10 - TK_VARIABLE \"x\" | +1+11 - TK_SPACE \" \" "
           "| "
           "+1+12 - TK_BRACKETS \",\" | +1+1+10 - TK_VARIABLE \"y\" | +1+20 - TK_BRACKETS \",\" | "
           "+1+2+10 - TK_SPACE \" \" | "
        << "(sum((TK_CONFUSED)*(y),()))";
    QTest::newRow("one-sided limit raises its sign")
        << "lim(x-->0+) f"
        << "0 - TK_BRACKETS \",\" | +10 - TK_CONFUSED \"lim\" | +1+10 - TK_VARIABLE \"x\" | "
           "+1+11 - TK_IVRIGHT \"-->\" | +1+1+10 - TK_NUMBER \"0\" | +1+12 - TK_POWER | "
           "+1+1+10 - TK_ADD \"+\" | 1 - TK_SPACE \" \" | 2 - TK_VARIABLE \"f\" | "
        << "(TK_CONFUSED)*f";
    // The four backslashes are two in the typed text, which is the mark for a new row; the
    // ampersand starts a new cell. The tree has one TK_TABLEROW per row with a TK_TABLECELL per
    // cell in it.
    QTest::newRow("table rows and cells")
        << "table(a&b\\\\c&d)"
        << "0 - TK_BRACKETS \",\" | +10 - TK_TABLE \"table\" | +1+10 - TK_TABLEROW | "
           "+1+1+10 - TK_TABLECELL | +1+1+1+10 - TK_VARIABLE \"a\" | +1+1+11 - TK_TABLECELL | "
           "+1+1+1+10 - TK_VARIABLE \"b\" | +1+11 - TK_TABLEROW | +1+1+10 - TK_TABLECELL | "
           "+1+1+1+10 - TK_VARIABLE \"c\" | +1+1+11 - TK_TABLECELL | +1+1+1+10 - TK_VARIABLE \"d\" "
           "| "
        << "(tableTK_CONFUSEDTK_CONFUSED)";
    // A comma stacks entries and a space starts the next column, so the cells are stored column
    // after column: 1 and 2 are the first column, 3 and 4 the second. Separator tokens stand
    // between the cells, TK_CONFUSED inside a column and the typed space between columns.
    QTest::newRow("old-style matrix with gaps")
        << "(1,2 3,4)"
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_MATRIX | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"1\" | +1+11 - TK_CONFUSED | +1+12 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"2\" | +1+13 - TK_SPACE \" \" | +1+14 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"3\" | +1+15 - TK_CONFUSED | +1+16 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"4\" | "
        << "()";
    // Five entries make six cells: the second column is filled up with an empty group at position
    // 10, so that both columns have three entries. Without it the column-by-column order could not
    // be read back as a grid.
    QTest::newRow("shorter column is padded")
        << "(1,2,3 4,5)"
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_MATRIX | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"1\" | +1+11 - TK_CONFUSED | +1+12 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"2\" | +1+13 - TK_CONFUSED | +1+14 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"3\" | +1+15 - TK_SPACE \" \" | +1+16 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"4\" | +1+17 - TK_CONFUSED | +1+18 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"5\" | +1+19 - TK_CONFUSED | +1+110 - TK_BRACKETS | "
        << "()";
    // List 1 of the root is the radicand and list 2 the index, the reverse of the typed order. The
    // linear text turns them into a power: 8^(1/2).
    QTest::newRow("index before the root, radicand after the space")
        << "2root 8"
        << "0 - TK_BRACKETS \",\" | +10 - TK_ROOT \"root\" | +1+10 - TK_BRACKETS \"L,R\" | "
           "+1+1+10 - TK_SPACE \" \" | +1+1+11 - TK_NUMBER \"8\" | +1+20 - TK_BRACKETS \"L,R\" | "
           "+1+2+10 - TK_NUMBER \"2\" | "
        << "((8)^((1)/(2)))";
    QTest::newRow("number before a typed bracket")
        << "2(x+1)"
        << "0 - TK_NUMBER \"2\" | 1 - TK_CONFUSED | 2 - TK_BRACKETS \"(,)\" | "
           "+10 - TK_VARIABLE \"x\" | +11 - TK_ADD \"+\" | +12 - TK_NUMBER \"1\" | "
        << "2*(x+1)";
    // The brackets around a letter with nothing but its subscript are dropped from display once a
    // power follows: the group stays for its structure, but with an empty text. Three neighbours
    // mark the borders of the rule: bars stay, "(x\1)" without a power stays, and "(x\1+y)^2"
    // stays.
    QTest::newRow("bracket around a subscripted base is hidden")
        << "(x\\1)^2"
        << "0 - TK_BRACKETS \",\" | +10 - TK_BRACKETS | +1+10 - TK_VARIABLE \"x\" | "
           "+1+11 - TK_SUBSCRIPT | +1+1+10 - TK_BRACKETS \",\" | +1+1+1+10 - TK_NUMBER \"1\" | "
           "+11 - TK_POWER | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"2\" | "
        << "((x\\(1))^(2))";
    QTest::newRow("absolute-value bars stay")
        << "|x\\1|^2"
        << "0 - TK_BRACKETS \",\" | +10 - TK_BRACKETS \"|,|\" | +1+10 - TK_VARIABLE \"x\" | "
           "+1+11 - TK_SUBSCRIPT | +1+1+10 - TK_BRACKETS \",\" | +1+1+1+10 - TK_NUMBER \"1\" | "
           "+11 - TK_POWER | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"2\" | "
        << "((abs(x\\(1)))^(2))";
    // The denominator takes the power along with its base. For a = 4 and x = 2 the row means
    // 4/(2^2) = 1, not (4/2)^2 = 4.
    QTest::newRow("power in a denominator stays with its exponent")
        << "a/x^2"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_VARIABLE \"a\" | +1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_VARIABLE \"x\" "
           "| "
           "+1+2+11 - TK_POWER | +1+2+1+10 - TK_BRACKETS \",\" | +1+2+1+1+10 - TK_NUMBER \"2\" | "
        << "(((a)/(x^(2))))";
    QTest::newRow("powered bracket in a denominator")
        << "a/(b)^2"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_VARIABLE \"a\" | +1+20 - TK_BRACKETS \",\" | "
           "+1+2+10 - TK_BRACKETS \"(,)\" | +1+2+1+10 - TK_VARIABLE \"b\" | +1+2+11 - TK_POWER | "
           "+1+2+1+10 - TK_BRACKETS \",\" | +1+2+1+1+10 - TK_NUMBER \"2\" | "
        << "(((a)/((b)^(2))))";
    // The second power goes into the exponent of the first, so x^2^3 is x^8 and not x^6.
    QTest::newRow("powers nest to the right")
        << "x^2^3"
        << "0 - TK_VARIABLE \"x\" | 1 - TK_POWER | +10 - TK_BRACKETS \",\" | "
           "+1+10 - TK_NUMBER \"2\" | +1+11 - TK_POWER | +1+1+10 - TK_BRACKETS \",\" | "
           "+1+1+1+10 - TK_NUMBER \"3\" | "
        << "x^(2^(3))";
    // Position decides the meaning of a plain number beside a typed bracket: after it the number
    // is a power, so (a+b)2 is 9 when a+b is 3, while before it, as in "2(x+1)", it is a factor.
    QTest::newRow("number after a bracket is its power")
        << "(a+b)2"
        << "0 - TK_BRACKETS \",\" | +10 - TK_BRACKETS \"(,)\" | +1+10 - TK_VARIABLE \"a\" | "
           "+1+11 - TK_ADD \"+\" | +1+12 - TK_VARIABLE \"b\" | +11 - TK_POWER | "
           "+1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"2\" | "
        << "((a+b)^(2))";
    // The right operand is stored in list 1 and the left one in list 2. The linear text puts them
    // back in the typed order, n before r.
    QTest::newRow("combination between letters")
        << "nCr"
        << "0 - TK_BRACKETS \",\" | +10 - TK_COMBINATION \"C\" | +1+10 - TK_BRACKETS \"L,R\" | "
           "+1+1+10 - TK_VARIABLE \"r\" | +1+20 - TK_BRACKETS \"L,R\" | +1+2+10 - TK_VARIABLE "
           "\"n\" | "
        << "(combination((n),(r)))";
    // The space before the keyword parts the 4 from it, so the 4 is not taken as an operand. The
    // second list gets a space instead of staying empty.
    QTest::newRow("long division without a left operand shows a space")
        << "4 div 2"
        << "0 - TK_NUMBER \"4\" | 1 - TK_SPACE \" \" | 2 - TK_BRACKETS \",\" | "
           "+10 - TK_LONGDIV \"div\" | +1+10 - TK_BRACKETS \"L,R\" | +1+1+10 - TK_SPACE \" \" | "
           "+1+1+11 - TK_NUMBER \"2\" | +1+20 - TK_SPACE \" \" | "
        << "4*((2)div)";
    // The prime in the dump comes from the modifier of the group; the text of the token is still
    // "(,)", which marksOnBracketGroups() checks.
    QTest::newRow("prime after a bracket group")
        << "(a)'"
        << "0 - TK_BRACKETS \"(,)'\" | +10 - TK_VARIABLE \"a\" | "
        << "(a)";
    // A run of exactly two capitals becomes one TK_ABVECTOR. In a run of three the letters stay
    // single variables, and the linear text multiplies them.
    QTest::newRow("pairs of capitals only")
        << "AB+ABC"
        << "0 - TK_ABVECTOR \"AB\" | 1 - TK_ADD \"+\" | 2 - TK_VARIABLE \"A\" | "
           "3 - TK_VARIABLE \"B\" | 4 - TK_VARIABLE \"C\" | "
        << "AB+A*B*C";
    QTest::newRow("substituted value takes a power")
        << QString::fromUtf8("x├3┤")
        << "0 - TK_VARIABLE \"x\" | 1 - TK_POWER | +10 - TK_BRACKETS \"├,┤\" | "
           "+1+10 - TK_NUMBER \"3\" | "
        << "x^(3)";
}

void TestParserPasses::wholeParse()
{
    QFETCH(QString, text);
    QFETCH(QString, expectedDump);
    QFETCH(QString, expectedLinear);
    Quenra equation;
    parse(equation, text, WzQOptions());
    QCOMPARE(dump(equation.rootList), expectedDump);
    QCOMPARE(equation.rootList.toLinearText(false), expectedLinear);

    // These checks run on top of the exact comparison, so a wrong expectation copied from a faulty
    // tree is still caught: a paired-up text must leave no open or close token, and its linear
    // text must balance.
    int strayBrackets = 0;
    int depth = 0;
    scanTree(equation.rootList, 0, strayBrackets, depth);
    QCOMPARE(strayBrackets, 0);
    QVERIFY2(parenthesesBalance(expectedLinear), qPrintable(expectedLinear));
}

// The column lastPass stops the parser early. Rows that stop at 56 or before still show paired
// brackets as separate TK_OPEN and TK_CLOSE tokens, with no text when a pass inserted them; from
// 80 on they show as TK_BRACKETS groups with children. A pass that is renumbered changes what
// these rows stop after.
void TestParserPasses::singlePasses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lastPass");
    QTest::addColumn<QString>("expectedDump");

    // Looking left for the numerator stops at the unpaired close, so "a" is not taken. The
    // numerator is empty and holds a space, and the close remains as a token in the root list.
    QTest::newRow("close that nothing opens is no numerator")
        << "a)/b" << 91
        << "0 - TK_VARIABLE \"a\" | 1 - TK_CLOSE \")\" | 2 - TK_BRACKETS \",\" | "
           "+10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_SPACE \" \" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_VARIABLE \"b\" | ";
    QTest::newRow("empty brackets hold a space")
        << "()" << 80 << "0 - TK_BRACKETS \"(,)\" | +10 - TK_SPACE \" \" | ";
    QTest::newRow("unclosed bracket takes the rest")
        << "(a" << 80 << "0 - TK_BRACKETS \"(,\" | +10 - TK_VARIABLE \"a\" | ";
    QTest::newRow("inner brackets nest in the outer ones")
        << "((a)b)" << 80
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_BRACKETS \"(,)\" | +1+10 - TK_VARIABLE \"a\" | "
           "+11 - TK_VARIABLE \"b\" | ";
    // The raised dot between digits acts as the exponent mark. At pass 37 the result is still
    // flat: textless brackets surround the whole number and the exponent, at positions 0 and 8 and
    // at 5 and 7.
    QTest::newRow("exponent dot of scientific display")
        << QString::fromUtf8("3.2•5") << 37
        << "0 - TK_OPEN | 1 - TK_NUMBER \"3.2\" | 2 - TK_MULTIPLY \"*\" | 3 - TK_NUMBER \"10\" | "
           "4 - TK_POWER \"^\" | 5 - TK_OPEN | 6 - TK_NUMBER \"5\" | 7 - TK_CLOSE | 8 - TK_CLOSE "
           "| ";
    QTest::newRow("space after a single column is no matrix")
        << "(1,2 )" << 91
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_COLUMN | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"1\" | +1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"2\" | "
           "+11 - TK_SPACE \" \" | ";
    // The same ampersand gets another kind depending on the bracket it stands in: directly in a
    // table body it becomes TK_NEWCELL, and in the next row, behind a plain letter, it stays a
    // separator.
    QTest::newRow("ampersand in a table body separates cells")
        << "table(a&b)" << 43
        << "0 - TK_TABLE \"table\" | 1 - TK_OPEN \"(\" | 2 - TK_VARIABLE \"a\" | "
           "3 - TK_NEWCELL \"&&\" | 4 - TK_VARIABLE \"b\" | 5 - TK_CLOSE \")\" | ";
    QTest::newRow("ampersand in other brackets stays a separator")
        << "x(a&b)" << 43
        << "0 - TK_VARIABLE \"x\" | 1 - TK_OPEN \"(\" | 2 - TK_VARIABLE \"a\" | "
           "3 - TK_UNAMBIGUOUSSEPARATOR \"&\" | 4 - TK_VARIABLE \"b\" | 5 - TK_CLOSE \")\" | ";
    QTest::newRow("denominator ends before a minus")
        << "a/b-c" << 91
        << "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_VARIABLE \"a\" | +1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_VARIABLE \"b\" "
           "| "
           "1 - TK_SUBTRACT \"-\" | 2 - TK_VARIABLE \"c\" | ";
    QTest::newRow("denominator may start with a minus")
        << "a/-b" << 91
        << "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_VARIABLE \"a\" | +1+20 - TK_BRACKETS \",\" | "
           "+1+2+10 - TK_SUBTRACT \"-\" | +1+2+11 - TK_VARIABLE \"b\" | ";
    // A minus at the level of the fraction would end the numerator, but this one lies between the
    // value markers. The whole run x├-2┤y is therefore the numerator, and the value itself is the
    // power of x.
    QTest::newRow("substituted negative value stays in the numerator")
        << QString::fromUtf8("x├-2┤y/b") << 91
        << QString::fromUtf8(
               "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
               "+1+1+10 - TK_VARIABLE \"x\" | +1+1+11 - TK_POWER | "
               "+1+1+1+10 - TK_BRACKETS \"├,┤\" | +1+1+1+1+10 - TK_NUMBER \"-2\" | "
               "+1+1+12 - TK_VARIABLE \"y\" | +1+20 - TK_BRACKETS \",\" | "
               "+1+2+10 - TK_VARIABLE \"b\" | ");
    // The markers bound the fraction from both sides, so "a" stays out of the numerator. Unlike
    // the value "-2" in the row above, this value stands beside the letter as a group and not as
    // its power.
    QTest::newRow("substituted fraction stays inside its markers")
        << QString::fromUtf8("a├1/2┤") << 91
        << QString::fromUtf8(
               "0 - TK_VARIABLE \"a\" | 1 - TK_BRACKETS \"├,┤\" | +10 - TK_BRACKETS \",\" | "
               "+1+10 - TK_FRACTION \"/\" | +1+1+10 - TK_BRACKETS \",\" | "
               "+1+1+1+10 - TK_NUMBER \"1\" | +1+1+20 - TK_BRACKETS \",\" | "
               "+1+1+2+10 - TK_NUMBER \"2\" | ");
    QTest::newRow("substituted value in scientific notation is one operand")
        << QString::fromUtf8("├1.5E3┤x/2") << 91
        << QString::fromUtf8(
               "0 - TK_BRACKETS \",\" | +10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
               "+1+1+10 - TK_BRACKETS \"├,┤\" | +1+1+1+10 - TK_BRACKETS \",\" | "
               "+1+1+1+1+10 - TK_NUMBER \"1.5\" | +1+1+1+1+11 - TK_MULTIPLY \"*\" | "
               "+1+1+1+1+12 - TK_NUMBER \"10\" | +1+1+1+1+13 - TK_POWER | "
               "+1+1+1+1+1+10 - TK_BRACKETS \"L,R\" | +1+1+1+1+1+1+10 - TK_NUMBER \"3\" | "
               "+1+1+11 - TK_VARIABLE \"x\" | "
               "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"2\" | ");
    QTest::newRow("minus after a sign and a space joins")
        << "3* -2" << 46
        << "0 - TK_NUMBER \"3\" | 1 - TK_MULTIPLY \"*\" | 2 - TK_SPACE \" \" | "
           "3 - TK_NUMBER \"-2\" | ";
    QTest::newRow("square root takes a typed group inside its argument")
        << "sqrt 2(x+1)" << 91
        << "0 - TK_BRACKETS \",\" | +10 - TK_SQRT \"sqrt\" | +1+10 - TK_BRACKETS \"L,R\" | "
           "+1+1+10 - TK_SPACE \" \" | +1+1+11 - TK_NUMBER \"2\" | +1+1+12 - TK_CONFUSED | "
           "+1+1+13 - TK_BRACKETS \"(,)\" | +1+1+1+10 - TK_VARIABLE \"x\" | "
           "+1+1+1+11 - TK_ADD \"+\" | +1+1+1+12 - TK_NUMBER \"1\" | ";
    // The argument begins with the space, so the typed bracket is a group inside it and keeps its
    // "(,)". Where the typed bracket touches the operator, as in "x-->(y)" or "(a+b)root 8", it
    // becomes the operand group itself and its text changes to "L,R".
    QTest::newRow("root takes a typed group after a space")
        << "2root (x+1)" << 91
        << "0 - TK_BRACKETS \",\" | +10 - TK_ROOT \"root\" | +1+10 - TK_BRACKETS \"L,R\" | "
           "+1+1+10 - TK_SPACE \" \" | +1+1+11 - TK_BRACKETS \"(,)\" | +1+1+1+10 - TK_VARIABLE "
           "\"x\" | "
           "+1+1+1+11 - TK_ADD \"+\" | +1+1+1+12 - TK_NUMBER \"1\" | +1+20 - TK_BRACKETS \"L,R\" | "
           "+1+2+10 - TK_NUMBER \"2\" | ";
    QTest::newRow("subscripted letter keeps its brackets without a power")
        << "(x\\1)" << 91
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_VARIABLE \"x\" | +11 - TK_SUBSCRIPT | "
           "+1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"1\" | ";
    QTest::newRow("typed group before a root is its index")
        << "(a+b)root 8" << 91
        << "0 - TK_BRACKETS \",\" | +10 - TK_ROOT \"root\" | +1+10 - TK_BRACKETS \"L,R\" | "
           "+1+1+10 - TK_SPACE \" \" | +1+1+11 - TK_NUMBER \"8\" | +1+20 - TK_BRACKETS \"L,R\" | "
           "+1+2+10 - TK_VARIABLE \"a\" | +1+2+11 - TK_ADD \"+\" | +1+2+12 - TK_VARIABLE \"b\" | ";
    QTest::newRow("arrow takes a typed group and hides it")
        << "x-->(y)" << 91
        << "0 - TK_VARIABLE \"x\" | 1 - TK_IVRIGHT \"-->\" | +10 - TK_BRACKETS \"L,R\" | "
           "+1+10 - TK_VARIABLE \"y\" | ";
    QTest::newRow("bracket around more than a subscripted letter stays")
        << "(x\\1+y)^2" << 91
        << "0 - TK_BRACKETS \",\" | +10 - TK_BRACKETS \"(,)\" | +1+10 - TK_VARIABLE \"x\" | "
           "+1+11 - TK_SUBSCRIPT | +1+1+10 - TK_BRACKETS \",\" | +1+1+1+10 - TK_NUMBER \"1\" | "
           "+1+12 - TK_ADD \"+\" | +1+13 - TK_VARIABLE \"y\" | +11 - TK_POWER | "
           "+1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"2\" | ";
    QTest::newRow("integral without limits keeps its space apart")
        << "int x" << 91
        << "0 - TK_BRACKETS \",\" | +10 - TK_CONFUSED \"int\" | 1 - TK_NOSPACE | "
           "2 - TK_SPACE \" \" | 3 - TK_VARIABLE \"x\" | ";
    QTest::newRow("Z without an equals sign keeps letters plain")
        << "Z+3i" << 51
        << "0 - TK_VARIABLE \"Z\" | 1 - TK_ADD \"+\" | 2 - TK_NUMBER \"3\" | "
           "3 - TK_VARIABLE \"i\" | ";
    QTest::newRow("option word becomes its text")
        << "opt(x+1)y" << 91 << "0 - TK_OPTIONS \"x+1\" | 1 - TK_VARIABLE \"y\" | ";
    // At pass 13 the letters are not yet split out of the raw text, so "x" is still TK_RAW. A lone
    // bar is no bracket at this point and gets the kind TK_ABS.
    QTest::newRow("one bar stays a bar") << "|x" << 13 << "0 - TK_ABS \"|\" | 1 - TK_RAW \"x\" | ";
    QTest::newRow("double bars nest")
        << "||x||" << 13
        << "0 - TK_OPEN \"|\" | 1 - TK_OPEN \"|\" | 2 - TK_RAW \"x\" | 3 - TK_CLOSE \"|\" | "
           "4 - TK_CLOSE \"|\" | ";
    // The modifier takes over the digit before it as its child. The number token that held the
    // digit stays in the list with an empty text.
    QTest::newRow("modifier takes the last digit")
        << "5'" << 36 << "0 - TK_NUMBER | 1 - TK_MODIFIER \"'\" | +10 - TK_NUMBER \"5\" | ";
    QTest::newRow("modifier takes a Greek letter")
        << "al'" << 36 << QString::fromUtf8("0 - TK_MODIFIER \"'\" | +10 - TK_GREEK \"α\" | ");
    QTest::newRow("second modifier gets a space")
        << "x'^^" << 36
        << "0 - TK_MODIFIER \"'\" | +10 - TK_VARIABLE \"x\" | 1 - TK_MODIFIER \"^^\" | "
           "+10 - TK_SPACE \" \" | ";
    // Here the mark stands before the digit it covers: the "6" after the "_" moves below the
    // modifier, while "0.1" stays as it is. The row means 0.1666 and so on.
    QTest::newRow("bar over repeating digits")
        << "0.1_6" << 36
        << "0 - TK_NUMBER \"0.1\" | 1 - TK_MODIFIER \"_\" | +10 - TK_NUMBER \"6\" | ";
    QTest::newRow("exponent mark needs a number before it")
        << "xE5" << 37 << "0 - TK_VARIABLE \"x\" | 1 - TK_VARIABLE \"E\" | 2 - TK_NUMBER \"5\" | ";
    QTest::newRow("exponent mark alone")
        << "E5" << 37 << "0 - TK_VARIABLE \"E\" | 1 - TK_NUMBER \"5\" | ";
    QTest::newRow("C at the start is a letter")
        << "Cr" << 38 << "0 - TK_VARIABLE \"C\" | 1 - TK_VARIABLE \"r\" | ";
    QTest::newRow("trailing power inserts nothing")
        << "x^" << 39 << "0 - TK_VARIABLE \"x\" | 1 - TK_POWER \"^\" | ";
    QTest::newRow("exponent run with a letter")
        << "x^2y" << 39
        << "0 - TK_VARIABLE \"x\" | 1 - TK_POWER \"^\" | 2 - TK_OPEN | 3 - TK_NUMBER \"2\" | "
           "4 - TK_VARIABLE \"y\" | 5 - TK_CLOSE | ";
    // Three tokens become nine: one pair around each operand and one around the whole fraction.
    // The outer pair is what later lets an operator beside the fraction take it as one operand.
    QTest::newRow("division inserts six brackets")
        << "a/b" << 42
        << "0 - TK_OPEN | 1 - TK_OPEN | 2 - TK_VARIABLE \"a\" | 3 - TK_CLOSE | "
           "4 - TK_DIVIDE \"/\" | 5 - TK_OPEN | 6 - TK_VARIABLE \"b\" | 7 - TK_CLOSE | "
           "8 - TK_CLOSE | ";
    QTest::newRow("division at the start has an empty numerator")
        << "/b" << 42
        << "0 - TK_OPEN | 1 - TK_OPEN | 2 - TK_CLOSE | 3 - TK_DIVIDE \"/\" | 4 - TK_OPEN | "
           "5 - TK_VARIABLE \"b\" | 6 - TK_CLOSE | 7 - TK_CLOSE | ";
    // The sign cannot start the argument of the keyword, so an empty pair is inserted for it.
    // Later passes can then count on an argument group behind the function.
    QTest::newRow("keyword before a sign gets an empty argument")
        << "sin+x" << 48
        << "0 - TK_OPEN | 1 - TK_FUNCTION \"sin\" | 2 - TK_OPEN | 3 - TK_CLOSE | 4 - TK_CLOSE | "
           "5 - TK_ADD \"+\" | 6 - TK_VARIABLE \"x\" | ";
    // The three rows after this one show the other side of the rule: at the start, after "=" and
    // after "*" there is no left operand, so the minus joins the number. After a value it has to
    // stay an operator, or "a-2" would turn into two values side by side.
    QTest::newRow("minus after a letter stays a subtraction")
        << "a-2" << 46 << "0 - TK_VARIABLE \"a\" | 1 - TK_SUBTRACT \"-\" | 2 - TK_NUMBER \"2\" | ";
    QTest::newRow("minus after equals joins")
        << "a=-2" << 46 << "0 - TK_VARIABLE \"a\" | 1 - TK_EQUAL \"=\" | 2 - TK_NUMBER \"-2\" | ";
    QTest::newRow("leading minus joins") << "-2" << 46 << "0 - TK_NUMBER \"-2\" | ";
    QTest::newRow("minus after times joins")
        << "3*-2" << 46 << "0 - TK_NUMBER \"3\" | 1 - TK_MULTIPLY \"*\" | 2 - TK_NUMBER \"-2\" | ";
    // One capital Z anywhere in the text turns the vector reading off, even for letters before it.
    // The same letters without it are vectors, as in the row "a=3i+2j" of wholeParse_data().
    QTest::newRow("Z keeps letters plain")
        << "a=3i+Z" << 51
        << "0 - TK_VARIABLE \"a\" | 1 - TK_EQUAL \"=\" | 2 - TK_NUMBER \"3\" | "
           "3 - TK_VARIABLE \"i\" | 4 - TK_ADD \"+\" | 5 - TK_VARIABLE \"Z\" | ";
    QTest::newRow("x is no vector") << "x=3i" << 51
                                    << "0 - TK_VARIABLE \"x\" | 1 - TK_EQUAL \"=\" | "
                                       "2 - TK_NUMBER \"3\" | 3 - TK_VARIABLE \"i\" | ";
    QTest::newRow("power at the end takes nothing")
        << "x^" << 52 << "0 - TK_VARIABLE \"x\" | 1 - TK_POWER | ";
    QTest::newRow("triangle without a bracket stays")
        << "tri x" << 91
        << "0 - TK_CONFUSED \"tri\" | 1 - TK_SPACE \" \" | 2 - TK_VARIABLE \"x\" | ";
    QTest::newRow("triangle takes its bracket")
        << "tri(x)" << 91
        << "0 - TK_CONFUSED \"tri\" | +10 - TK_BRACKETS \"L,R\" | +1+10 - TK_VARIABLE \"x\" | ";
    // The plus sign is no index, so the root has its radicand in list 1 and no second list. At the
    // start of the text, in the next row, the second list exists but holds an empty "L" and "R"
    // pair.
    QTest::newRow("root without an index")
        << "1+root 8" << 56
        << "0 - TK_NUMBER \"1\" | 1 - TK_ADD \"+\" | 2 - TK_OPEN | 3 - TK_ROOT \"root\" | "
           "+10 - TK_OPEN \"L\" | +11 - TK_SPACE \" \" | +12 - TK_NUMBER \"8\" | "
           "+13 - TK_CLOSE \"R\" | 4 - TK_CLOSE | ";
    QTest::newRow("root at the start gets an empty index")
        << "root 8" << 56
        << "0 - TK_OPEN | 1 - TK_ROOT \"root\" | +10 - TK_OPEN \"L\" | +11 - TK_SPACE \" \" | "
           "+12 - TK_NUMBER \"8\" | +13 - TK_CLOSE \"R\" | +20 - TK_OPEN \"L\" | "
           "+21 - TK_CLOSE \"R\" | 2 - TK_CLOSE | ";
    // A mixed number needs a whole number before the space; with "2.5" the space and the ordinary
    // fraction stay as they are. The next row shows that a letter in the fraction prevents it too.
    QTest::newRow("not a mixed number with a decimal")
        << "2.5 3/4" << 91
        << "0 - TK_NUMBER \"2.5\" | 1 - TK_SPACE \" \" | 2 - TK_BRACKETS \",\" | "
           "+10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"3\" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"4\" | ";
    QTest::newRow("not a mixed number with a letter")
        << "2 x/4" << 91
        << "0 - TK_NUMBER \"2\" | 1 - TK_SPACE \" \" | 2 - TK_BRACKETS \",\" | "
           "+10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_VARIABLE \"x\" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"4\" | ";
    QTest::newRow("two typed groups get a product")
        << "(a)(b)" << 91
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_VARIABLE \"a\" | 1 - TK_CONFUSED | "
           "2 - TK_BRACKETS \"(,)\" | +10 - TK_VARIABLE \"b\" | ";
    QTest::newRow("number before an inserted group")
        << "2sqrt x" << 91
        << "0 - TK_NUMBER \"2\" | 1 - TK_CONFUSED | 2 - TK_BRACKETS \",\" | +10 - TK_SQRT \"sqrt\" "
           "| "
           "+1+10 - TK_BRACKETS \"L,R\" | +1+1+10 - TK_SPACE \" \" | +1+1+11 - TK_VARIABLE \"x\" "
           "| ";
    QTest::newRow("table without separators is one cell")
        << "table x" << 91
        << "0 - TK_BRACKETS \",\" | +10 - TK_TABLE \"table\" | +1+10 - TK_TABLEROW | "
           "+1+1+10 - TK_TABLECELL | +1+1+1+10 - TK_SPACE \" \" | +1+1+1+11 - TK_VARIABLE \"x\" | ";
    QTest::newRow("line break at the end gives an empty row")
        << "table(a\\\\)" << 91
        << "0 - TK_BRACKETS \",\" | +10 - TK_TABLE \"table\" | +1+10 - TK_TABLEROW | "
           "+1+1+10 - TK_TABLECELL | +1+1+1+10 - TK_VARIABLE \"a\" | +1+11 - TK_TABLEROW | "
           "+1+1+10 - TK_TABLECELL | ";
    // A column of two entries straight after a typed group becomes the limits of that bracket.
    // They move into its second list with the lower entry first, so "b" comes before "a", and
    // TK_FORCELARGEBRACKET is added behind the contents.
    QTest::newRow("column of two rows becomes bracket limits")
        << "(x)a,b" << 91
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_VARIABLE \"x\" | +11 - TK_FORCELARGEBRACKET | "
           "+20 - TK_BRACKETS \",\" | +2+10 - TK_VARIABLE \"b\" | +21 - TK_BRACKETS \",\" | "
           "+2+10 - TK_VARIABLE \"a\" | ";
    // A taller column is a chain: the second list of a TK_COLUMN holds the next TK_COLUMN. This
    // one has three entries, so it stays beside the bracket.
    QTest::newRow("column of three rows is not attached")
        << "(x)a,b,c" << 83
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_VARIABLE \"x\" | 1 - TK_COLUMN | "
           "+10 - TK_BRACKETS \",\" | +1+10 - TK_VARIABLE \"a\" | +20 - TK_COLUMN | "
           "+2+10 - TK_BRACKETS \",\" | +2+1+10 - TK_VARIABLE \"b\" | +2+20 - TK_BRACKETS \",\" | "
           "+2+2+10 - TK_VARIABLE \"c\" | ";
}

void TestParserPasses::singlePasses()
{
    QFETCH(QString, text);
    QFETCH(int, lastPass);
    QFETCH(QString, expectedDump);
    Quenra equation;
    parse(equation, text, WzQOptions(), lastPass);
    QCOMPARE(dump(equation.rootList), expectedDump);
}

// The option column names an entry of the settings table in optionGates(), not a field that is
// looked up. A new row needs its name there as well. The expected dumps show the same texts as in
// the default rows with one step switched on or off.
void TestParserPasses::optionGates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("expectedDump");

    QTest::newRow("plain mode still joins a leading minus") << "-2"
                                                            << "PlainTextMode"
                                                            << "0 - TK_NUMBER \"-2\" | ";
    // Because the caret stays raw text in this mode, it also bounds the fraction: the numerator is
    // the 2 alone and not x^2.
    QTest::newRow("plain mode keeps the caret as text but builds fractions")
        << "x^2/a"
        << "PlainTextMode"
        << "0 - TK_VARIABLE \"x\" | 1 - TK_RAW \"^\" | 2 - TK_BRACKETS \",\" | "
           "+10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"2\" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_VARIABLE \"a\" | ";
    QTest::newRow("whole number marked instead of shrinking")
        << "2 3/4"
        << "MarkWholeNumbers"
        << "0 - TK_WHOLENUMBER \"2\" | 1 - TK_ERROR | 2 - TK_BRACKETS \",\" | "
           "+10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"3\" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"4\" | ";
    QTest::newRow("flagged letters are vectors")
        << "b+c"
        << "Letters b"
        << "0 - TK_LCVECTOR \"b\" | 1 - TK_ADD \"+\" | 2 - TK_VARIABLE \"c\" | ";
    // With the exponent mark switched off, E is an ordinary letter, and a number straight after a
    // letter is its power. The text then means 3 times E to the fifth and no longer 300000.
    QTest::newRow("without scientific notation E takes a power")
        << "3E5"
        << "no ExpandScientificNotation"
        << "0 - TK_NUMBER \"3\" | 1 - TK_VARIABLE \"E\" | 2 - TK_POWER | "
           "+10 - TK_BRACKETS \",\" | +1+10 - TK_NUMBER \"5\" | ";
    QTest::newRow("macro word replaced") << "pv7"
                                         << "defaults"
                                         << "0 - TK_NUMBER \"3.1415927\" | ";
    QTest::newRow("examination mode keeps macro words")
        << "pv7"
        << "examination mode"
        << "0 - TK_VARIABLE \"p\" | 1 - TK_VARIABLE \"v\" | 2 - TK_POWER | "
           "+10 - TK_BRACKETS \",\" | +1+10 - TK_NUMBER \"7\" | ";
    QTest::newRow("no column detection")
        << "a,b"
        << "no DetectColumnVectors"
        << "0 - TK_VARIABLE \"a\" | 1 - TK_SEPARATOR \",\" | 2 - TK_VARIABLE \"b\" | ";
    QTest::newRow("no permutations leaves C a letter")
        << "nCr"
        << "no UsePermutations"
        << "0 - TK_VARIABLE \"n\" | 1 - TK_VARIABLE \"C\" | 2 - TK_VARIABLE \"r\" | ";
    QTest::newRow("no column brackets leaves the column beside the group")
        << "(x)a,b"
        << "no MarkColumnBrackets"
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_VARIABLE \"x\" | 1 - TK_COLUMN | "
           "+10 - TK_BRACKETS \",\" | +1+10 - TK_VARIABLE \"a\" | +20 - TK_BRACKETS \",\" | "
           "+2+10 - TK_VARIABLE \"b\" | ";
    QTest::newRow("no matrix gaps leaves adjacent columns")
        << "(1,2 3,4)"
        << "no InsertMatrixGaps"
        << "0 - TK_BRACKETS \"(,)\" | +10 - TK_COLUMN | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"1\" | +1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"2\" | "
           "+11 - TK_SPACE \" \" | +12 - TK_COLUMN | +1+10 - TK_BRACKETS \",\" | "
           "+1+1+10 - TK_NUMBER \"3\" | +1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"4\" | ";
    QTest::newRow("no shrinking keeps the space and the fraction")
        << "2 3/4"
        << "no ShrinkNonAlgebraicFractions"
        << "0 - TK_NUMBER \"2\" | 1 - TK_SPACE \" \" | 2 - TK_BRACKETS \",\" | "
           "+10 - TK_FRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"3\" | "
           "+1+20 - TK_BRACKETS \",\" | +1+2+10 - TK_NUMBER \"4\" | ";
    QTest::newRow("no automatic vectors")
        << "a=3i+2j"
        << "no UseAutomaticVectors"
        << "0 - TK_VARIABLE \"a\" | 1 - TK_EQUAL \"=\" | 2 - TK_NUMBER \"3\" | "
           "3 - TK_VARIABLE \"i\" | 4 - TK_ADD \"+\" | 5 - TK_NUMBER \"2\" | "
           "6 - TK_VARIABLE \"j\" | ";
    // The base that a number after "log" becomes is a subscript even without subscript marks;
    // it takes its group only when subscripts are grouped.
    QTest::newRow("no subscript marks leaves a logarithm base ungrouped")
        << "log2 8"
        << "no UseSubscriptMarks"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FUNCTION \"log\" | +11 - TK_SUBSCRIPT | "
           "+12 - TK_BRACKETS \",\" | +1+10 - TK_NUMBER \"2\" | +13 - TK_BRACKETS \",\" | "
           "+1+10 - TK_SPACE \" \" | +1+11 - TK_NUMBER \"8\" | ";
    QTest::newRow("grouped subscripts without subscript marks")
        << "log2 8"
        << "no UseSubscriptMarks, GroupSubscripts"
        << "0 - TK_BRACKETS \",\" | +10 - TK_FUNCTION \"log\" | +11 - TK_SUBSCRIPT | "
           "+1+10 - TK_BRACKETS \",\" | +1+1+10 - TK_NUMBER \"2\" | +12 - TK_BRACKETS \",\" | "
           "+1+10 - TK_SPACE \" \" | +1+11 - TK_NUMBER \"8\" | ";
}

void TestParserPasses::optionGates()
{
    QFETCH(QString, text);
    QFETCH(QString, option);
    QFETCH(QString, expectedDump);
    // The entries hold plain function pointers. A lambda converts to one only if it captures
    // nothing, so a setting must be written with constants and the options it is given.
    struct Setting
    {
        const char *name;
        void (*apply)(WzQOptions &options);
    };
    static const Setting settings[] = {
        {"defaults", [](WzQOptions &) {}},
        {"PlainTextMode", [](WzQOptions &o) { o.PlainTextMode = true; }},
        {"MarkWholeNumbers", [](WzQOptions &o) { o.MarkWholeNumbers = true; }},
        {"Letters b",
            [](WzQOptions &o) {
                // Letters[1] is the letter b, counted from a at 0. The row has a "c" as well,
                // which must stay a plain variable.
                o.LowerCase = 2;
                o.Letters[1] = true;
            }},
        {"no ExpandScientificNotation", [](WzQOptions &o) { o.ExpandScientificNotation = false; }},
        {"no DetectColumnVectors", [](WzQOptions &o) { o.DetectColumnVectors = false; }},
        {"no UsePermutations", [](WzQOptions &o) { o.UsePermutations = false; }},
        {"no MarkColumnBrackets", [](WzQOptions &o) { o.MarkColumnBrackets = false; }},
        {"no InsertMatrixGaps", [](WzQOptions &o) { o.InsertMatrixGaps = false; }},
        {"no ShrinkNonAlgebraicFractions",
            [](WzQOptions &o) { o.ShrinkNonAlgebraicFractions = false; }},
        {"no UseAutomaticVectors", [](WzQOptions &o) { o.UseAutomaticVectors = false; }},
        {"no UseSubscriptMarks",
            [](WzQOptions &o) {
                o.UseSubscriptMarks = false;
                o.GroupSubscripts = false;
            }},
        {"no UseSubscriptMarks, GroupSubscripts",
            [](WzQOptions &o) {
                o.UseSubscriptMarks = false;
                o.GroupSubscripts = true;
            }},
    };
    WzQOptions options;
    // Examination mode is the administrator's switch, not an option.
    const bool examMode = option == QLatin1String("examination mode");
    // Guards against a misspelt name in the rows. Without this flag such a row would run with
    // default options and could pass without testing its option at all.
    bool known = examMode;
    for (const Setting &setting : settings) {
        if (option == QLatin1String(setting.name)) {
            setting.apply(options);
            known = true;
        }
    }
    QVERIFY2(known, qPrintable(option));
    Quenra equation;
    parse(equation, text, options, 91, examMode);
    QCOMPARE(dump(equation.rootList), expectedDump);
}

// The second column is the exact number of open and close tokens that may be left in the tree. It
// counts typed closes without an open; an open without a close leaves nothing behind, because it
// takes the rest of the text as its contents.
void TestParserPasses::badInputEndsInATree_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typedStrays");

    QTest::newRow("close without open") << "a)" << 1;
    // The close comes first and finds no open, so it stays as the one stray token. The open after
    // it becomes a group to the end of the text.
    QTest::newRow("close before open") << ")(" << 1;
    QTest::newRow("opens without close") << "(((" << 0;
    QTest::newRow("division without operands") << "/" << 0;
    QTest::newRow("division without right operand") << "a/" << 0;
    QTest::newRow("signs only") << "+/-" << 0;
    QTest::newRow("caret alone") << "^" << 0;
    QTest::newRow("table without body") << "table" << 0;
    QTest::newRow("empty table") << "table()" << 0;
    QTest::newRow("empty matrix") << "matrix(,)" << 0;
    QTest::newRow("four bars") << "||||" << 0;
    QTest::newRow("sum without close") << "sum(" << 0;
    QTest::newRow("limit without close") << "lim(" << 0;
    QTest::newRow("integral alone") << "int" << 0;
    QTest::newRow("root alone") << "root" << 0;
    QTest::newRow("long division alone") << "div" << 0;
    QTest::newRow("option word") << "opt(x" << 0;
    // Value markers the wrong way round leave no stray token, unlike the parentheses of ")("
    // above.
    QTest::newRow("stray value markers") << QString::fromUtf8("┤x├") << 0;
    QTest::newRow("stray text marker") << QString::fromUtf8("└") << 0;
    QTest::newRow("separator at the start of a sum") << "sum(,)x" << 0;
    QTest::newRow("unclosed exponent in a denominator") << "a/(b)^(2" << 0;
    QTest::newRow("separators only") << ",,,&&&" << 0;
    QTest::newRow("power with nothing after it in a denominator") << "a/^" << 0;
    // The last rows go for depth. A thousand opens each hold the rest and make a chain of a
    // thousand groups, which the passes, scanTree() and toLinearText() have to walk to the bottom.
    // The closes make no depth at all: each of them stays as a stray token in a flat list.
    QTest::newRow("thousand opens") << QString(1000, QLatin1Char('(')) << 0;
    QTest::newRow("thousand closes") << QString(1000, QLatin1Char(')')) << 1000;
    QTest::newRow("thousand nested fractions")
        << QString(1000, QLatin1Char('(')) + QLatin1String("a/b") + QString(1000, QLatin1Char(')'))
        << 0;
    QTest::newRow("thousand powers") << QStringLiteral("x^").repeated(1000) + QLatin1Char('2') << 0;
}

void TestParserPasses::badInputEndsInATree()
{
    QFETCH(QString, text);
    QFETCH(int, typedStrays);
    CpuTimer timer;
    timer.start();
    Quenra equation;
    parse(equation, text, WzQOptions());
    // The time is read before the walk and the linear text below, so the bound covers building the
    // tables and the parse alone.
    QVERIFY(timer.elapsed() < 20000);
    int strayBrackets = 0;
    int depth = 0;
    scanTree(equation.rootList, 0, strayBrackets, depth);
    // Only typed closes that nothing opens are left over; every inserted bracket found its
    // partner.
    QCOMPARE(strayBrackets, typedStrays);
    // The result is not compared. The call shows that writing the text also comes to an end on
    // trees with missing operands.
    equation.rootList.toLinearText(false);
}

namespace {

// Random equation text whose typed brackets pair up: words, signs and keywords, with bracket
// pairs nested a few levels deep.
QString balancedText(QRandomGenerator &random, int depth)
{
    // The atoms hold no bracket and no bar, since a bar opens or closes depending on what stands
    // around it and the text could not be known to pair up. Atoms are joined without a gap, so
    // neighbours can form something new: "2", "E" and "2" in a row are a number in scientific
    // notation.
    static const QStringList atoms = {"a", "b", "x", "2", "3.5", "+", "-", "*", "/", "^", "\\", " ",
        "sqrt", "sin", "log", "root", "sum", "lim", "int", "table", "matrix", "&", ",", "=", "'",
        "_", "E", "C", "div", "tri", "box", "\\\\", "-->", "<", "ul", "AB", "i", "j", "!!", "0.1"};
    static const QStringList pairs = {"()", "[]", "{}", QString::fromUtf8("├┤")};
    QString text;
    // The upper bound of bounded() is not included, so a text has one to six pieces.
    const int count = static_cast<int>(random.bounded(1, 7));
    for (int i = 0; i < count; ++i) {
        // Below depth 4 about one piece in four is a bracket pair around a further random text.
        // The limit ends the recursion: pairs nest at most four deep.
        if (depth < 4 && random.bounded(4) == 0) {
            const QString pair = pairs.at(random.bounded(static_cast<int>(pairs.size())));
            text += pair.at(0) + balancedText(random, depth + 1) + pair.at(1);
        } else {
            text += atoms.at(random.bounded(static_cast<int>(atoms.size())));
        }
    }
    return text;
}

} // namespace

void TestParserPasses::balancedTextGivesBalancedTree()
{
    // Every bracket the passes insert finds its partner, so text whose typed brackets pair up
    // leaves no open or close token behind, no typed bracket paired with an inserted one, and
    // its linear text balances too.
    QRandomGenerator random(20261217);
    // The fixed seed gives the same texts on each run, and a failure prints the text, so it can be
    // copied into a row of its own. One Quenra serves all rounds, which also shows that nothing of
    // the tree before survives parse().
    Quenra equation;
    for (int round = 0; round < 1500; ++round) {
        const QString text = balancedText(random, 0);
        parse(equation, text, WzQOptions());
        int strayBrackets = 0;
        int depth = 0;
        scanTree(equation.rootList, 0, strayBrackets, depth);
        QVERIFY2(strayBrackets == 0, qPrintable(text));
        // The stray count alone would miss a wrong pairing. If a typed close pairs with an
        // inserted open, both are used up and no token is left, but the group then shows a bracket
        // on one side.
        const QString oneSided = firstOneSidedGroup(equation.rootList);
        QVERIFY2(oneSided.isEmpty(), qPrintable(text + QLatin1String(" -> ") + oneSided));
        const QString linear = equation.rootList.toLinearText(false);
        QVERIFY2(parenthesesBalance(linear), qPrintable(text + QLatin1String(" -> ") + linear));
    }
}

void TestParserPasses::anyTextEndsInATree()
{
    // Unpaired brackets, bars, markers and operators anywhere: every text gives a tree in
    // bounded time, and only typed closes that nothing opens are left over.
    static const QStringList pieces
        = {"(", ")", "[", "]", "{", "}", "|", "#", QString(QChar(EngineMarker::ValueOpen)),
            QString(QChar(EngineMarker::ValueClose)), QString(QChar(EngineMarker::TextRunOpen)),
            QString(QChar(EngineMarker::EquationTextOpen)), "\"", "a", "2", "/", "^", "\\", ",",
            "&", "&&", "\\\\", " ", "sqrt", "root", "sum", "int", "lim", "table", "matrix", "div",
            "opt", "tri", "'", "_", "E", "C", "-", "+", "=", "-->", "!!", "!#", "AB"};
    // A second fixed seed, again for texts that can be repeated. In contrast to balancedText(),
    // the pieces include single brackets, bars and markers, so the rounds make no claim about
    // one-sided groups or balanced linear text.
    QRandomGenerator random(4242);
    Quenra equation;
    CpuTimer timer;
    timer.start();
    for (int round = 0; round < 1500; ++round) {
        QString text;
        const int count = static_cast<int>(random.bounded(1, 40));
        for (int i = 0; i < count; ++i)
            text += pieces.at(random.bounded(static_cast<int>(pieces.size())));
        parse(equation, text, WzQOptions());
        int strayBrackets = 0;
        int depth = 0;
        scanTree(equation.rootList, 0, strayBrackets, depth);
        // Counts the characters that can be a typed close, with or without a partner. That makes
        // it an upper bound and not the expected number: "a)(b)" has two of them and one stray.
        int typedCloses = 0;
        for (const QChar c : text)
            typedCloses
                += QStringLiteral(")]}#").contains(c) || c == QChar(EngineMarker::ValueClose) ? 1
                                                                                              : 0;
        // Bars are added to the bound because a bar may turn out to be a close, which its
        // character does not tell. An inserted bracket that lost its partner can push the count
        // above the bound, most easily in texts with few closes.
        QVERIFY2(strayBrackets <= typedCloses + text.count(QLatin1Char('|')), qPrintable(text));
        equation.rootList.toLinearText(false);
    }
    // One bound for all 1500 rounds together, with making the texts, walking the trees and writing
    // the linear texts included.
    QVERIFY(timer.elapsed() < 60000);
}

// The columns close and open are the answers for the token at index; innerOpen and innerClose
// belong to the whole list and do not depend on index. That is why the first three rows repeat 2
// and 4 for the same pattern.
void TestParserPasses::bracketQueries_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("close");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("innerOpen");
    QTest::addColumn<int>("innerClose");

    QTest::newRow("nested pair") << "(a(b)c)" << 0 << 6 << -1 << 2 << 4;
    QTest::newRow("inner close") << "(a(b)c)" << 4 << 4 << 2 << 2 << 4;
    QTest::newRow("outer close") << "(a(b)c)" << 6 << 6 << 0 << 2 << 4;
    // Without a partner the answer is -1. A token that is not an open gets its own index back from
    // matchingClose(), as the next row shows, so a caller can go on from the result without asking
    // first. matchingOpen() answers -1 for such a token.
    QTest::newRow("unmatched open") << "(a(b)" << 0 << -1 << -1 << 2 << 4;
    QTest::newRow("not a bracket") << "a(b)" << 0 << 0 << -1 << 1 << 3;
    QTest::newRow("close before any open is skipped") << ")(a)" << 0 << 0 << -1 << 1 << 3;
    // With no close in the list, the innermost pair is the last open together with -1. The second
    // value has to be checked before it is used as an index.
    QTest::newRow("only opens") << "((a" << 1 << -1 << -1 << 1 << -1;
    QTest::newRow("past the end") << "(a)" << 3 << -1 << -1 << 0 << 2;
    QTest::newRow("negative index") << "(a)" << -1 << -1 << -1 << 0 << 2;
}

void TestParserPasses::bracketQueries()
{
    QFETCH(QString, pattern);
    QFETCH(int, index);
    QFETCH(int, close);
    QFETCH(int, open);
    QFETCH(int, innerOpen);
    QFETCH(int, innerClose);
    WzQTokenFactory factory;
    WzQTokenList list;
    fillPattern(list, factory, pattern);
    QCOMPARE(TokenSpans::matchingClose(list, index), close);
    QCOMPARE(TokenSpans::matchingOpen(list, index), open);
    const auto pair = TokenSpans::innermostBracketPair(list, 0);
    QCOMPARE(pair.first, innerOpen);
    QCOMPARE(pair.second, innerClose);
}

// The same rules as for tokens, on plain characters: a "(" gives the position of its close,
// another character gives its own position, and an unclosed "(" or a position outside the text
// gives -1. In "f((a)b)" the outer pair is at 1 and 6 and the inner one at 2 and 4.
void TestParserPasses::parenthesisInText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");
    QTest::newRow("nested") << "f((a)b)" << 1 << 6;
    QTest::newRow("inner") << "f((a)b)" << 2 << 4;
    QTest::newRow("other character") << "f(a)" << 0 << 0;
    QTest::newRow("unclosed") << "((a)" << 0 << -1;
    QTest::newRow("past the end") << "(a)" << 3 << -1;
    QTest::newRow("negative") << "(a)" << -2 << -1;
}

void TestParserPasses::parenthesisInText()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, expected);
    QCOMPARE(TokenSpans::matchingParenthesisInText(text, position), expected);
}

void TestParserPasses::columnStacks()
{
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQToken *a = b.token(TK_VARIABLE, "a");
    WzQToken *bee = b.token(TK_VARIABLE, "b");
    WzQToken *c = b.token(TK_VARIABLE, "c");
    // A column of three is built from the bottom: b over c first, then a over that column. List 1
    // is the upper entry, and list 2 is the last entry or the next column.
    WzQToken *lower = b.token(TK_COLUMN, QString(), {bee}, {c});
    WzQToken *top = b.token(TK_COLUMN, QString(), {a}, {lower});
    QCOMPARE(columnRowCount(top), 3);
    QCOMPARE(columnRowCount(lower), 2);
    QCOMPARE(columnRowCount(a), 0);
    // The row count and the lookup differ for a column without a second part. It counts as 0 rows,
    // the same as a token that is no column, while columnChild() still finds its one entry.
    QCOMPARE(columnRowCount(b.token(TK_COLUMN, QString(), {a})), 0);
    QCOMPARE(columnChild(top, 0), a);
    QCOMPARE(columnChild(top, 1), bee);
    QCOMPARE(columnChild(top, 2), c);
    // A row past the end gives the last entry, not null. Code that walks the rows must therefore
    // stop at columnRowCount() and cannot wait for a null result.
    QCOMPARE(columnChild(top, 7), c);
    QCOMPARE(columnChild(top, -1), nullptr);
    QCOMPARE(columnChild(a, 0), nullptr);
    // A column whose second part is empty has one entry: every row gives it.
    QCOMPARE(columnChild(b.token(TK_COLUMN, QString(), {a}), 3), a);
}

void TestParserPasses::impliedProductKinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");

    QTest::newRow("number before a typed group") << "2(x+1)" << int(TK_NUMBERBRACKETPRODUCT);
    QTest::newRow("number before an inserted group") << "2sqrt x" << int(TK_NUMBERGROUPPRODUCT);
    QTest::newRow("two typed groups") << "(a)(b)" << int(TK_BRACKETPAIRPRODUCT);
}

void TestParserPasses::impliedProductKinds()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    Quenra equation;
    parse(equation, text, WzQOptions());
    // The product is a token of its own between the two factors, so each text gives three tokens
    // and the product is at position 1.
    QCOMPARE(equation.rootList.count(), 3);
    QCOMPARE(tokenKindName(equation.rootList.GetAt(1)->kind), tokenKindName(kind));
}

void TestParserPasses::scientificNotationIsMarked()
{
    // The "*" and "10" that stand for the exponent mark carry a format of their own, so the
    // display can tell them from a typed product.
    Quenra equation;
    parse(equation, QStringLiteral("3.2E-5"), WzQOptions());
    QCOMPARE(equation.rootList.count(), 1);
    // The number is one group at the root, with four tokens in it: 3.2, the product sign, 10 and
    // the power that holds the exponent. The format -1 on the typed 3.2 is the contrast to the -2
    // on the two tokens the pass added.
    const WzQTokenList &number = equation.rootList.GetAt(0)->m_tokenlist[0];
    QCOMPARE(number.count(), 4);
    QCOMPARE(number.GetAt(0)->m_formatIndex, -1);
    QCOMPARE(number.GetAt(1)->m_formatIndex, -2);
    QCOMPARE(number.GetAt(2)->m_formatIndex, -2);
}

void TestParserPasses::marksOnBracketGroups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mark");
    QTest::addColumn<QString>("groupText");

    // A bar or hat replaces the bracket glyphs; primes stand beside them.
    QTest::newRow("bar") << "(a)_" << int(WzQToken::BarModifier) << QString();
    QTest::newRow("hat") << "(a)^^" << int(WzQToken::HatModifier) << QString();
    QTest::newRow("bar over absolute-value bars")
        << "|a|_" << int(WzQToken::BarModifier) << QString();
    QTest::newRow("prime") << "(a)'" << int(WzQToken::PrimeModifier) << "(,)";
    QTest::newRow("double prime") << "(a)''" << int(WzQToken::DoublePrimeModifier) << "(,)";
    QTest::newRow("triple prime") << "(a)'''" << int(WzQToken::TriplePrimeModifier) << "(,)";
    QTest::newRow("colon is no group mark") << "(a):" << int(WzQToken::NoModifier) << "(,)";
}

void TestParserPasses::marksOnBracketGroups()
{
    QFETCH(QString, text);
    QFETCH(int, mark);
    QFETCH(QString, groupText);
    Quenra equation;
    parse(equation, text, WzQOptions());
    const WzQToken *group = equation.rootList.GetAt(0);
    QVERIFY(group);
    QCOMPARE(tokenKindName(group->kind), tokenKindName(TK_BRACKETS));
    QCOMPARE(EquationKeywords::modifierName(group->modifier), EquationKeywords::modifierName(mark));
    QCOMPARE(group->text, groupText);
    // A mark that belongs to the group is taken into it and disappears from the list. The colon is
    // not taken, so it remains as a second token.
    QCOMPARE(equation.rootList.count(), mark == WzQToken::NoModifier ? 2 : 1);
}

// The list numbers in the dumps show the layout of a big operator: list 1 holds what is below,
// list 2 what is above, list 3 the body. The patterns go straight into groupBigOperatorLimits(),
// without the groups that earlier passes would put around the operator.
void TestParserPasses::bigOperatorLimits_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expectedDump");

    QTest::newRow("limits split at the separator, body after them")
        << "S(a,b)x"
        << "0 - TK_CODEDRAW2 \"sum\" | +10 - TK_VARIABLE \"a\" | +20 - TK_VARIABLE \"b\" | "
           "+30 - TK_VARIABLE \"x\" | ";
    // On this flat list the space behind the limits is skipped and "x" is still the body. In the
    // row "sum with limits" of wholeParse_data() the operator is already inside a group that ends
    // before the space, so the body stays out.
    QTest::newRow("space after the limits is dropped")
        << "S(a,b) x"
        << "0 - TK_CODEDRAW2 \"sum\" | +10 - TK_VARIABLE \"a\" | +20 - TK_VARIABLE \"b\" | "
           "+30 - TK_VARIABLE \"x\" | ";
    QTest::newRow("body stops at a square bracket")
        << "S(a,b)x[y]"
        << "0 - TK_CODEDRAW2 \"sum\" | +10 - TK_VARIABLE \"a\" | +20 - TK_VARIABLE \"b\" | "
           "+30 - TK_VARIABLE \"x\" | 1 - TK_OPEN \"[\" | 2 - TK_VARIABLE \"y\" | "
           "3 - TK_CLOSE \"]\" | ";
    QTest::newRow("body stops at a space")
        << "S(a,b)xy z"
        << "0 - TK_CODEDRAW2 \"sum\" | +10 - TK_VARIABLE \"a\" | +20 - TK_VARIABLE \"b\" | "
           "+30 - TK_VARIABLE \"x\" | +31 - TK_VARIABLE \"y\" | 1 - TK_SPACE \" \" | "
           "2 - TK_VARIABLE \"z\" | ";
    // With several separators the last one splits, and the ones before it stay in the lower part
    // as ordinary tokens.
    QTest::newRow("last separator splits")
        << "S(a,b,c)"
        << "0 - TK_CODEDRAW2 \"sum\" | +10 - TK_VARIABLE \"a\" | +11 - TK_SEPARATOR \",\" | "
           "+12 - TK_VARIABLE \"b\" | +20 - TK_VARIABLE \"c\" | ";
    QTest::newRow("at-sign operator keeps everything below")
        << "@(a,b)x"
        << "0 - TK_CODEDRAW2 \"@\" | +10 - TK_VARIABLE \"a\" | +11 - TK_SEPARATOR \",\" | "
           "+12 - TK_VARIABLE \"b\" | 1 - TK_VARIABLE \"x\" | ";
    QTest::newRow("unclosed limits take the rest and no body")
        << "S(a,b"
        << "0 - TK_CODEDRAW2 \"sum\" | +10 - TK_VARIABLE \"a\" | +20 - TK_VARIABLE \"b\" | ";
    // The second sum is the body of the first, and has to be grouped with its own limits and body
    // there: its parts are one level deeper, at "+3+10", "+3+20" and "+3+30".
    QTest::newRow("nested sums")
        << "S(a,b)S(c,d)x"
        << "0 - TK_CODEDRAW2 \"sum\" | +10 - TK_VARIABLE \"a\" | +20 - TK_VARIABLE \"b\" | "
           "+30 - TK_CODEDRAW2 \"sum\" | +3+10 - TK_VARIABLE \"c\" | "
           "+3+20 - TK_VARIABLE \"d\" | +3+30 - TK_VARIABLE \"x\" | ";
    // The space before the body stays in the list, unlike the one after limits. Taking "x" out
    // from between the two spaces leaves them side by side at positions 1 and 2.
    QTest::newRow("integral without limits takes the body up to a space")
        << "I x dx"
        << "0 - TK_CONFUSED \"int\" | +30 - TK_VARIABLE \"x\" | 1 - TK_SPACE \" \" | "
           "2 - TK_SPACE \" \" | 3 - TK_VARIABLE \"d\" | 4 - TK_VARIABLE \"x\" | ";
    QTest::newRow("limit from below raises its minus")
        << "L(x-)"
        << "0 - TK_CONFUSED \"lim\" | +10 - TK_VARIABLE \"x\" | +11 - TK_POWER | "
           "+1+10 - TK_SUBTRACT \"-\" | ";
    QTest::newRow("limit takes no body")
        << "L(x)y"
        << "0 - TK_CONFUSED \"lim\" | +10 - TK_VARIABLE \"x\" | 1 - TK_VARIABLE \"y\" | ";
}

void TestParserPasses::bigOperatorLimits()
{
    QFETCH(QString, pattern);
    QFETCH(QString, expectedDump);
    WzQTokenFactory factory;
    WzQTokenList list;
    fillPattern(list, factory, pattern);
    groupBigOperatorLimits(list, factory);
    QCOMPARE(dump(list), expectedDump);
}

void TestParserPasses::bracketLimitsUpperEntry()
{
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);

    // An upper entry that starts with a power shows the exponent alone.
    WzQTokenList list;
    list.append(b.token(TK_BRACKETS, "(,)", {b.token(TK_VARIABLE, "x")}));
    WzQToken *exponent = b.token(TK_BRACKETS, ",", {b.token(TK_VARIABLE, "b")});
    // The upper entry is a group that holds nothing but a power with "b" as its exponent. The
    // expected dump has the exponent group in its place, without the TK_POWER around it.
    WzQToken *upper = b.token(TK_BRACKETS, ",", {b.token(TK_POWER, QString(), {exponent})});
    WzQToken *lower = b.token(TK_BRACKETS, ",", {b.token(TK_VARIABLE, "a")});
    list.append(b.token(TK_COLUMN, QString(), {upper}, {lower}));
    attachBracketLimits(list, factory);
    QCOMPARE(dump(list),
        QString("0 - TK_BRACKETS \"(,)\" | +10 - TK_VARIABLE \"x\" | +11 - TK_FORCELARGEBRACKET | "
                "+20 - TK_BRACKETS \",\" | +2+10 - TK_VARIABLE \"a\" | +21 - TK_BRACKETS \",\" | "
                "+2+10 - TK_VARIABLE \"b\" | "));

    // An upper entry that is no group is left out; the lower one still hangs on the bracket.
    WzQTokenList plain;
    plain.append(b.token(TK_BRACKETS, "(,)", {b.token(TK_VARIABLE, "x")}));
    plain.append(
        b.token(TK_COLUMN, QString(), {b.token(TK_VARIABLE, "u")}, {b.token(TK_VARIABLE, "v")}));
    attachBracketLimits(plain, factory);
    QCOMPARE(dump(plain),
        QString("0 - TK_BRACKETS \"(,)\" | +10 - TK_VARIABLE \"x\" | +11 - TK_FORCELARGEBRACKET | "
                "+20 - TK_VARIABLE \"v\" | "));
}

void TestParserPasses::matrixHeightIsCapped()
{
    // A column of 25 rows beside one of 2: both are cut or padded to 20 entries.
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQToken *tall
        = b.token(TK_COLUMN, QString(), {b.token(TK_NUMBER, "24")}, {b.token(TK_NUMBER, "25")});
    // Each round puts one more entry on top, from 23 down to 1, over the pair 24 and 25 made
    // above. Read from the top, the column is 1 to 25.
    for (int row = 23; row >= 1; --row)
        tall = b.token(TK_COLUMN, QString(), {b.token(TK_NUMBER, QString::number(row))}, {tall});
    QCOMPARE(columnRowCount(tall), 25);
    WzQTokenList list;
    list.append(tall);
    list.append(
        b.token(TK_COLUMN, QString(), {b.token(TK_NUMBER, "a")}, {b.token(TK_NUMBER, "b")}));
    buildOldStyleMatrices(list, 1.0, factory);
    QCOMPARE(list.count(), 1);
    const WzQTokenList &cells = list.GetAt(0)->m_tokenlist[0];
    // Two columns of 20 entries, stored one after the other. Cell 19 is the last one kept of the
    // tall column, "20"; 21 to 25 are cut. Cells 20 and 21 are "a" and "b", and cell 22 is the
    // first of 18 empty groups that fill up the short column.
    QCOMPARE(cells.count(), 40);
    QCOMPARE(cells.GetAt(19)->text, QString("20"));
    QCOMPARE(cells.GetAt(20)->text, QString("a"));
    QCOMPARE(tokenKindName(cells.GetAt(22)->kind), tokenKindName(TK_BRACKETS));
}

// The single-column rows show what the factor decides: at 1 the column stays as it is, at 0 it
// becomes a matrix. Values outside that range behave like the nearer end.
void TestParserPasses::oldStyleMatrixFactor_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("expectedDump");
    QTest::newRow("single column stays")
        << 1.0 << 1 << "0 - TK_COLUMN | +10 - TK_NUMBER \"1\" | +20 - TK_NUMBER \"2\" | ";
    QTest::newRow("factor above one is clamped")
        << 7.0 << 2
        << "0 - TK_MATRIX | +10 - TK_NUMBER \"1\" | +11 - TK_NUMBER \"2\" | +12 - TK_NUMBER \"1\" "
           "| +13 - TK_NUMBER \"2\" | ";
    QTest::newRow("factor zero turns a single column")
        << 0.0 << 1 << "0 - TK_MATRIX | +10 - TK_NUMBER \"1\" | +11 - TK_NUMBER \"2\" | ";
    // A comparison with NaN is false whichever way it is written, so this value needs a row of its
    // own. The single column must stay a column, as with a factor of 1.
    QTest::newRow("factor that is not a number") << qQNaN() << 1
                                                 << "0 - TK_COLUMN | +10 - TK_NUMBER \"1\" | "
                                                    "+20 - TK_NUMBER \"2\" | ";
    QTest::newRow("negative factor is clamped")
        << -3.0 << 1 << "0 - TK_MATRIX | +10 - TK_NUMBER \"1\" | +11 - TK_NUMBER \"2\" | ";
}

void TestParserPasses::oldStyleMatrixFactor()
{
    QFETCH(double, factor);
    QFETCH(int, columns);
    QFETCH(QString, expectedDump);
    WzQTokenFactory factory;
    EquationTreeBuilder b(factory);
    WzQTokenList list;
    for (int i = 0; i < columns; ++i)
        list.append(
            b.token(TK_COLUMN, QString(), {b.token(TK_NUMBER, "1")}, {b.token(TK_NUMBER, "2")}));
    buildOldStyleMatrices(list, factor, factory);
    QCOMPARE(dump(list), expectedDump);
}

void TestParserPasses::passOrder()
{
    const auto passes = parsePasses();
    // Must come before the checks below, since front() and back() of an empty container are
    // undefined.
    QVERIFY(!passes.empty());
    // Strictly rising, so a number names one pass. parse() picks the passes by number, and a
    // doubled or misplaced number would make "up to pass n" ambiguous.
    for (size_t i = 1; i < passes.size(); ++i)
        QVERIFY(passes[i - 1].number < passes[i].number);
    QCOMPARE(passes.front().number, 1);
    // The same 91 is the default of lastPass in parse(). A pass added behind it would be left out
    // of the whole-parse tests without a word; this line fails instead and points to the default.
    QCOMPARE(passes.back().number, 91);
}

void TestParserPasses::deepTreesAreWalkedToTheBottom()
{
    // A mixed number three hundred brackets deep is still found.
    Quenra equation;
    parse(equation,
        QString(300, QLatin1Char('(')) + QLatin1String("2 3/4") + QString(300, QLatin1Char(')')),
        WzQOptions());
    // Steps down through the first list of each group. The pointer looks into tokens that belong
    // to the equation, so the equation must not be parsed again while it is in use.
    const WzQTokenList *inner = &equation.rootList;
    for (int level = 0; level < 300; ++level) {
        // Each level must hold one group and nothing else. This also protects the step below,
        // which reads token 0 of the list.
        QCOMPARE(inner->count(), 1);
        QCOMPARE(tokenKindName(inner->GetAt(0)->kind), tokenKindName(TK_BRACKETS));
        inner = &inner->GetAt(0)->m_tokenlist[0];
    }
    QCOMPARE(dump(*inner),
        QString("0 - TK_NUMBER \"2\" | 1 - TK_ERROR | 2 - TK_BRACKETS \",\" | "
                "+10 - TK_SMALLFRACTION \"/\" | +1+10 - TK_BRACKETS \",\" | "
                "+1+1+10 - TK_NUMBER \"3\" | +1+20 - TK_BRACKETS \",\" | "
                "+1+2+10 - TK_NUMBER \"4\" | "));

    // Marking for measuring reaches the bottom of a chain a thousand lists deep.
    WzQTokenFactory factory;
    // The chain is built by hand with its flags cleared, so a flag found set afterwards was set by
    // markTreeDirty(). Each round hangs a new group into the first list of the one before.
    WzQTokenList root;
    WzQTokenList *list = &root;
    WzQToken *deepest = nullptr;
    for (int level = 0; level < 1000; ++level) {
        deepest = factory.createToken(TK_BRACKETS);
        deepest->needsMeasure = false;
        list->dirty = false;
        list->append(deepest);
        list = &deepest->m_tokenlist[0];
    }
    // The second list of the deepest token lies beside the chain and not on it. A walk that
    // followed the first lists alone would leave it unmarked.
    deepest->m_tokenlist[1].dirty = false;
    markTreeDirty(root);
    QVERIFY(root.dirty);
    QVERIFY(deepest->needsMeasure);
    QVERIFY(deepest->m_tokenlist[1].dirty);
}

// Makes a main() with a core application alone, so the tests need no display. The generated moc
// file has to be included below because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestParserPasses)
#include "tst_parserpasses.moc"
